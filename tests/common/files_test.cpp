/*
 * Tests that lookup and deletion take an empty path as no file, and that EscPressed follows a
 * substitute probe, cleared afterwards.
 */
#include <gtest/gtest.h>

#include "common/MyFunc.h"
#include "platform/Seams.h"

namespace {

TEST(FileHelpers, EmptyPathIsNoFile) {
  EXPECT_FALSE(FileExistsSafe(u""));
  EXPECT_FALSE(DeleteFileSafe(u""));
}

TEST(EscPressed, ReportsTheKeyProbe) {
  for (bool down : {true, false}) {
    platform::seams::SetEscKeyProbe([down] { return down; });
    EXPECT_EQ(EscPressed(), down);
  }
  platform::seams::SetEscKeyProbe({});
}

}  // namespace

// The Esc key: the probe seam, and the real probe when no key can be down.
#include "platform/Keyboard.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/MyFunc.h"
#include "platform/Seams.h"

namespace {

class EscKeyTest : public testing::Test {
 protected:
  void TearDown() override { platform::seams::SetEscKeyProbe({}); }
};

TEST_F(EscKeyTest, ProbeIsAskedOnEveryCall) {
  int calls = 0;
  platform::seams::SetEscKeyProbe([&calls] { return ++calls % 2 == 1; });
  EXPECT_TRUE(platform::EscKeyDown());
  EXPECT_FALSE(platform::EscKeyDown());
  EXPECT_TRUE(EscPressed());
  EXPECT_EQ(calls, 3);
}

TEST_F(EscKeyTest, EmptyProbeRestoresTheRealOne) {
  int calls = 0;
  platform::seams::SetEscKeyProbe([&calls] { return ++calls > 0; });
  platform::seams::SetEscKeyProbe({});
#ifndef _WIN32
  // No X server to ask, or one that cannot be reached: never down.
  ::unsetenv("DISPLAY");
  EXPECT_FALSE(platform::EscKeyDown());
  ::setenv("DISPLAY", ":4711", 1);
  EXPECT_FALSE(platform::EscKeyDown());
  EXPECT_FALSE(platform::EscKeyDown());
#else
  // Nobody holds Esc while the suite runs.
  EXPECT_FALSE(platform::EscKeyDown());
#endif
  EXPECT_EQ(calls, 0);
}

}  // namespace

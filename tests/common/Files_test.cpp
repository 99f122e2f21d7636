#include <gtest/gtest.h>

#include <string>

#include "common/MyFunc.h"
#include "platform/Seams.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace std::string_literals;

TEST(FileHelpers, EmptyPathIsNoFile) {
  EXPECT_FALSE(FileExistsSafe(u""));
  EXPECT_FALSE(DeleteFileSafe(u""));
}

// A path names one file or none; the file beside it is neither found nor deleted.
TEST(FileHelpers, OnlyTheNamedFile) {
  struct Case {
    std::u16string name;
    bool found;
  };
  const Case cases[] = {
      {u"f.txt", true},
      {u"f.txt\0.bak"s, false},  // a NUL cannot be part of a file name
      {u"f.txt\0"s, false},
      {u"g.txt", false},
  };
  for (const Case& c : cases) {
    const std::u16string dir = testfiles::FreshDir();
    testfiles::WriteBytes(dir + u"f.txt", "x");
    SCOPED_TRACE(testfiles::U8(c.name));
    EXPECT_EQ(FileExistsSafe(dir + c.name), c.found);
    EXPECT_EQ(DeleteFileSafe(dir + c.name), c.found);
    EXPECT_EQ(testfiles::Exists(dir + u"f.txt"), !c.found);
  }
}

TEST(EscPressed, ReportsTheKeyProbe) {
  for (bool down : {true, false}) {
    platform::seams::SetEscKeyProbe([down] { return down; });
    EXPECT_EQ(EscPressed(), down);
  }
  platform::seams::SetEscKeyProbe({});
}

}  // namespace

// Whether reading and writing the exchange file worked, and what a write
// that cannot be done leaves for the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Seams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WriteSeams.h"

namespace {

namespace fs = std::filesystem;

// The result tells whether the file was read, not whether it held anything, so an empty file
// counts as a success while a missing file, a directory and an empty name do not.
TEST(OpenTempFileResult, TrueOnlyWhenTheFileWasRead) {
  const std::u16string dir = testfiles::FreshDir();
  testfiles::WriteBytes(dir + u"lines.txt", "hp1 1 2\r\n");
  testfiles::WriteBytes(dir + u"empty.txt", "");
  fs::create_directory(fs::path(dir + u"sub"));
  // The length 11 in the last case keeps the embedded null and the x after it; a name cut at the
  // null would be lines.txt, which exists, and would wrongly succeed.
  const struct {
    std::u16string fn;
    bool read;
  } cases[] = {
      {dir + u"lines.txt", true},
      {dir + u"empty.txt", true},
      {dir + u"none.txt", false},
      {dir + u"sub", false},
      {u"", false},
      {dir + std::u16string(u"lines.txt\0x", 11), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testfiles::U8(c.fn));
    TJGdata d;
    // Set beforehand so that the check after the call shows it being cleared, on the failing names
    // too.
    d.MojiCode = true;
    EXPECT_EQ(d.OpenTempFile(c.fn), c.read);
    EXPECT_FALSE(d.MojiCode);
  }
}

const std::string kInput = "hd\r\nhp1 0 0\r\nhp2 1 1\r\n";  // 22 bytes

struct SaveFailureCase {
  std::string name;
  // googletest finds this by argument lookup and prints the case name instead of the raw bytes of
  // the struct.
  friend void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.name; }
  bool input;  // the host's input is there
  bool readOnly;
  bool locked;
  std::optional<std::size_t> limit;
  std::vector<std::u16string> mem;
  bool written;
  // The bytes expected in the file after the save; an empty string means the file exists with
  // nothing in it, unlike nullopt.
  std::optional<std::string> after;  // nullopt: no file
};

const std::vector<std::u16string> kShort{u"lg1", u"0 0 1 1"};  // 14 bytes
// 33 bytes once each entry has its line break, so it outgrows the 22 bytes of kInput, while kShort
// fits inside them. The full-disk cases turn on that difference.
const std::vector<std::u16string> kLong{u"lg1", u"ly2", u"lc3", u"0 0 1 1", u"2 2 3 3"};

std::vector<SaveFailureCase> SaveFailureCases() {
  const std::string shortAnswer = "lg1\r\n0 0 1 1\r\n";
  const std::string longAnswer = "lg1\r\nly2\r\nlc3\r\n0 0 1 1\r\n2 2 3 3\r\n";
  return {
      {"Written", true, false, false, std::nullopt, kLong, true, longAnswer},
      {"LockedDirectoryInPlace", true, false, true, std::nullopt, kLong, true, longAnswer},
      {"LockedDirectoryNoInput", false, false, true, std::nullopt, kShort, false, std::nullopt},
      {"FullDiskShorterAnswerInPlace", true, false, false, 0, kShort, true, shortAnswer},
      {"FullDiskLongerAnswerDeletes", true, false, false, 0, kLong, false, std::nullopt},
      {"FullDiskNoInput", false, false, false, 0, kShort, false, std::nullopt},
      // Neither written nor deleted: empty rather than the input.
      {"LockedAndFullLeavesEmpty", true, false, true, 0, kLong, false, ""},
  // A file that may not be written is deleted where that is allowed, as
  // on POSIX; Windows refuses to delete it too.
#ifdef _WIN32
      {"ReadOnlyInputStays", true, true, false, std::nullopt, kShort, false, kInput},
#else
      {"ReadOnlyInputDeleted", true, true, false, std::nullopt, kShort, false, std::nullopt},
#endif
      {"ReadOnlyInLockedDirectoryStays", true, true, true, std::nullopt, kShort, false, kInput},
  };
}

class SaveFailureTest : public testfiles::WriteSeamsTest<SaveFailureCase> {};

TEST_P(SaveFailureTest, ResultAndFile) {
  const SaveFailureCase& c = GetParam();
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string fn = dir + u"JWC_TEMP.TXT";
  if (c.input) testfiles::WriteBytes(fn, kInput);
  if (c.readOnly) fs::permissions(fs::path(fn), fs::perms::owner_write, fs::perm_options::remove);
  TJGdata d;
  for (const auto& m : c.mem) d.SendMem(m);
  // Both seams are set only now, after the input is in place, so that they bear on the save alone.
  platform::seams::SetWriteLimit(c.limit);
  platform::seams::SetDirectoryLocked(c.locked);
  EXPECT_EQ(d.SaveTempFile(fn), c.written);
  // Lifted before the checks, since the settings outlive this case and the next one would run
  // under them.
  platform::seams::SetWriteLimit(std::nullopt);
  platform::seams::SetDirectoryLocked(false);

  EXPECT_EQ(testfiles::Exists(fn), c.after.has_value());
  if (c.after) {
    EXPECT_EQ(testfiles::ReadBytes(fn), *c.after);
  }
  // A save leaves the entries in memory as they were, whether it worked or not.
  EXPECT_EQ(d.t_MemN, static_cast<int32_t>(c.mem.size()));
  // A file that is expected to stay gets its write permission back, because Windows does not
  // delete a read-only file.
  if (c.readOnly && c.after) {
    fs::permissions(fs::path(fn), fs::perms::owner_write, fs::perm_options::add);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SaveFailureTest, testing::ValuesIn(SaveFailureCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

// Files, atomic replacement, the executable's path and path text.
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Seams.h"
#include "platform/TestPlaces.h"
#include "platform/TextFile.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WriteSeams.h"

using testfiles::FsPath;
using testfiles::U16;
using testfiles::U8;

namespace {

#ifdef _WIN32
// Needed only below directories the tests name themselves; what FreshDir returns already ends in a
// separator, as the plain dir + name shows.
const std::u16string kSep = u"\\";
#else
const std::u16string kSep = u"/";
#endif

// Gives bare names in the order of the directory iterator, which is unspecified, so a caller
// expecting more than one name has to sort them.
std::vector<std::string> Listing(const std::u16string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(FsPath(dir))) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

TEST(FileTest, ExistsReadAndRemove) {
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string file = dir + u"f.bin";
  const std::u16string sub = dir + u"sub";
  // The length is given because the NUL would otherwise end the string at 4 bytes. On Windows,
  // text mode would also turn CR LF into LF and stop reading at 0x1A.
  const std::string bytes("a\r\nb\0\x1A\xFF\n", 8);  // no text-mode translation
  testfiles::WriteBytes(file, bytes);
  testfiles::WriteBytes(dir + u"empty", "");
  std::filesystem::create_directory(FsPath(sub));

  EXPECT_TRUE(platform::FileExists(file));
  EXPECT_FALSE(platform::FileExists(sub));
  EXPECT_FALSE(platform::FileExists(dir + u"none"));

  // Old content in the output string shows that reading replaces it and does not append. The empty
  // file is read into the same string for the same reason: it must clear the 8 bytes left there.
  std::string read = "stale";
  ASSERT_TRUE(platform::ReadFileBytes(file, read));
  EXPECT_EQ(read, bytes);
  ASSERT_TRUE(platform::ReadFileBytes(dir + u"empty", read));
  EXPECT_EQ(read, "");
  EXPECT_FALSE(platform::ReadFileBytes(dir + u"none", read));
  EXPECT_FALSE(platform::ReadFileBytes(sub, read));

  // The directory is empty, so a call that also deletes empty directories, as the C function
  // remove does on POSIX, would wrongly succeed here.
  EXPECT_FALSE(platform::RemoveFile(sub));
  EXPECT_TRUE(std::filesystem::is_directory(FsPath(sub)));
  EXPECT_TRUE(platform::RemoveFile(file));
  EXPECT_FALSE(testfiles::Exists(file));
  EXPECT_FALSE(platform::RemoveFile(file));  // gone already, not by this call
}

TEST(FileTest, NamesOutsideTheCodePage) {
  // A surrogate pair and characters code page 932 lacks: the path must reach
  // the OS in Unicode.
  const std::u16string dir = testfiles::FreshDir() + U16("線色é\U0001F600");
  std::filesystem::create_directory(FsPath(dir));
  const std::u16string file = dir + kSep + u"x.txt";
  // There is no file yet, so the replacement has to create it; the empty directory at the end
  // shows that no helper file stayed behind.
  ASSERT_TRUE(platform::ReplaceFileBytes(file, "data"));
  EXPECT_TRUE(platform::FileExists(file));
  std::string read;
  ASSERT_TRUE(platform::ReadFileBytes(file, read));
  EXPECT_EQ(read, "data");
  EXPECT_TRUE(platform::RemoveFile(file));
  EXPECT_TRUE(std::filesystem::is_empty(FsPath(dir)));
}

class ReplaceTest : public testing::Test {
 protected:
  // The limit outlives a single test, so it is lifted here even when a fatal assertion or an
  // exception leaves the test body early.
  void TearDown() override { platform::seams::SetWriteLimit(std::nullopt); }
};

TEST_F(ReplaceTest, FullDiskKeepsTheOldFile) {
  const std::string old = "old content\r\n";
  const std::string next = "new content, longer than the old\r\n";
  // The limit is the number of bytes that can still be written, nullopt for no limit. A
  // replacement needs room for the whole new content beside the old: one byte less than
  // next.size() fails and keeps the old file, exactly next.size() succeeds.
  const struct {
    std::optional<std::size_t> limit;
    bool existed;
    bool ok;
  } cases[] = {
      {std::nullopt, true, true}, {std::nullopt, false, true},
      {0, true, false},           {3, true, false},
      {3, false, false},          {next.size() - 1, true, false},
      {next.size(), true, true},  {next.size() + 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "limit " << (c.limit ? int(*c.limit) : -1) << " existed " << c.existed);
    const std::u16string dir = testfiles::FreshDir();
    const std::u16string target = dir + u"JWC_TEMP.TXT";
    if (c.existed) testfiles::WriteBytes(target, old);
    // Set only after the old content is in place and lifted before the checks, so that it bears on
    // the replacement alone.
    platform::seams::SetWriteLimit(c.limit);
    EXPECT_EQ(platform::ReplaceFileBytes(target, next), c.ok);
    platform::seams::SetWriteLimit(std::nullopt);
    if (c.ok) {
      EXPECT_EQ(testfiles::ReadBytes(target), next);
    } else if (c.existed) {
      EXPECT_EQ(testfiles::ReadBytes(target), old);
    } else {
      EXPECT_FALSE(testfiles::Exists(target));
    }
    // Nothing but the target, if any, is left behind.
    const std::vector<std::string> expected =
        c.ok || c.existed ? std::vector<std::string>{"JWC_TEMP.TXT"} : std::vector<std::string>{};
    // Also covers a failed first write: with a limit of 3 and no old file, the directory must end
    // up empty, without the three bytes under some other name.
    EXPECT_EQ(Listing(dir), expected);
  }
}

// What a write leaves where the replacement cannot be done: no file may be
// created in the directory, or there is no room for a second copy.
struct WriteCase {
  // Becomes the test's name through the lambda at the instantiation, so it has to be unique and
  // free of spaces and punctuation.
  std::string name;
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
  std::optional<std::string> before;  // nullopt: no file
  std::string next;
  // Room for new bytes only: what fits in the space the file already holds does not count against
  // it when writing in place.
  std::optional<std::size_t> limit;
  // No file can be created in the directory or removed from it, though an existing one can still
  // be written.
  bool locked;
  bool readOnly;
  platform::WriteResult result;
  // Nullopt means there must be no file, which differs from "", a file that is there but empty.
  std::optional<std::string> after;
};

const std::string kOld = "old content\r\n";
const std::string kLonger = "new content, longer than the old\r\n";
const std::string kShorter = "new\r\n";

// Written means the new content is complete, by replacement or in place. Unchanged means nothing
// was touched, so a file that was missing is still missing. Emptied means that writing in place
// began and failed: the old content was already lost, and the file is cut to nothing rather than
// left as a mixture.
std::vector<WriteCase> WriteCases() {
  using R = platform::WriteResult;
  // The old content has 13 bytes and the longer one 34, so growth is 21. With a limit of 21 a
  // second copy of 34 bytes does not fit, but the old 13 bytes can be overwritten and 21 added.
  // With 20 the last byte fails, and the file ends up empty.
  const std::size_t growth = kLonger.size() - kOld.size();
  return {
      {"Replaces", kOld, kLonger, std::nullopt, false, false, R::Written, kLonger},
      {"Creates", std::nullopt, kOld, std::nullopt, false, false, R::Written, kOld},
      {"LockedGrowsInPlace", kOld, kLonger, std::nullopt, true, false, R::Written, kLonger},
      {"LockedShrinksInPlace", kOld, kShorter, std::nullopt, true, false, R::Written, kShorter},
      {"LockedCannotCreate", std::nullopt, kOld, std::nullopt, true, false, R::Unchanged,
       std::nullopt},
      {"FullDiskShrinksInPlace", kOld, kShorter, 0, false, false, R::Written, kShorter},
      {"FullDiskGrowsWithinTheRoomLeft", kOld, kLonger, growth, false, false, R::Written, kLonger},
      {"FullDiskCutsAFailedGrowth", kOld, kLonger, growth - 1, false, false, R::Emptied, ""},
      {"FullDiskCannotCreate", std::nullopt, kOld, 3, false, false, R::Unchanged, std::nullopt},
      {"LockedAndFullCutsAFailedGrowth", kOld, kLonger, 0, true, false, R::Emptied, ""},
      {"ReadOnlyStays", kOld, kLonger, std::nullopt, false, true, R::Unchanged, kOld},
      {"ReadOnlyStaysInALockedDirectory", kOld, kShorter, std::nullopt, true, true, R::Unchanged,
       kOld},
  };
}

class WriteFileTest : public testfiles::WriteSeamsTest<WriteCase> {};

TEST_P(WriteFileTest, EndsInAUsableState) {
  const WriteCase& c = GetParam();
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string target = dir + u"k274.dat";
  // The order matters: the old file is written first, while nothing hinders it, and only then made
  // read-only and put under the limit and the lock.
  if (c.before) testfiles::WriteBytes(target, *c.before);
  namespace fs = std::filesystem;
  if (c.readOnly) fs::permissions(FsPath(target), fs::perms::owner_write, fs::perm_options::remove);
  platform::seams::SetWriteLimit(c.limit);
  platform::seams::SetDirectoryLocked(c.locked);
  EXPECT_EQ(platform::WriteFileBytes(target, c.next), c.result);
  // Both seams are lifted before the checks, so these see the directory as it really is.
  platform::seams::SetWriteLimit(std::nullopt);
  platform::seams::SetDirectoryLocked(false);
  EXPECT_EQ(testfiles::Exists(target), c.after.has_value());
  if (c.after) {
    EXPECT_EQ(testfiles::ReadBytes(target), *c.after);
  }
  if (c.readOnly) {
    // Read-only by its attribute on Windows, by its mode on POSIX.
    EXPECT_EQ(fs::status(FsPath(target)).permissions() & fs::perms::owner_write, fs::perms::none);
    // Gives back the write permission, since Windows does not delete a read-only file and the
    // directory could not be cleared later.
    fs::permissions(FsPath(target), fs::perms::owner_write, fs::perm_options::add);
  }
  // Nothing but the target, if any, is left behind.
  const std::vector<std::string> expected =
      c.after ? std::vector<std::string>{"k274.dat"} : std::vector<std::string>{};
  EXPECT_EQ(Listing(dir), expected);
}

// ValuesIn copies the cases from the temporary vector, so they outlive this statement.
INSTANTIATE_TEST_SUITE_P(Places, WriteFileTest, testing::ValuesIn(WriteCases()),
                         [](const auto& info) { return info.param.name; });

// A file that failed part-way is deleted, or left empty where it cannot be;
// one that could not be written at all stays whole.
TEST_F(ReplaceTest, SaveTextLinesDeletesWhatItCouldNotFinish) {
  // The mark and two lines of 4 bytes make 11. With no room for new bytes, whether a save succeeds
  // depends on this size alone: 600 and 700 need 13 and fail, 6 and 7 need 9 and fit.
  const std::string old =
      "\xEF\xBB\xBF"
      "50\r\n50\r\n";
  const struct {
    const char* name;
    bool locked;
    bool exists;
    std::string after;
  } cases[] = {{"deleted", false, false, ""}, {"emptied in a locked directory", true, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string target = testfiles::FileOfBytes(u"k274.dat", old);
    platform::seams::SetWriteLimit(0);
    // Deleting a file changes its directory, so under the lock the emptied file has to stay.
    platform::seams::SetDirectoryLocked(c.locked);
    // The last argument chooses UTF-8 with a mark, as the old file has and the successful save
    // below shows.
    EXPECT_FALSE(platform::SaveTextLines(target, {u"600", u"700"}, true));
    platform::seams::SetDirectoryLocked(false);
    platform::seams::SetWriteLimit(std::nullopt);
    // Existence is checked on its own because the content reads as "" both for a deleted and for
    // an emptied file.
    EXPECT_EQ(testfiles::Exists(target), c.exists);
    EXPECT_EQ(testfiles::ReadBytes(target), c.after);
  }
  // Shorter lines fit into the file's own space.
  const std::u16string target = testfiles::FileOfBytes(u"k274.dat", old);
  platform::seams::SetWriteLimit(0);
  EXPECT_TRUE(platform::SaveTextLines(target, {u"6", u"7"}, true));
  platform::seams::SetWriteLimit(std::nullopt);
  EXPECT_EQ(testfiles::ReadBytes(target),
            "\xEF\xBB\xBF"
            "6\r\n7\r\n");
}

TEST_F(ReplaceTest, UnwritablePlacesFail) {
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string sub = dir + u"sub";
  std::filesystem::create_directory(FsPath(sub));
  // With a file inside, the directory cannot be cleared away as an empty one to make room for the
  // target.
  testfiles::WriteBytes(sub + kSep + u"inside", "x");
  // A directory in the way, and a directory that does not exist.
  EXPECT_FALSE(platform::ReplaceFileBytes(sub, "data"));
  EXPECT_TRUE(std::filesystem::is_directory(FsPath(sub)));
  EXPECT_FALSE(platform::ReplaceFileBytes(dir + u"none" + kSep + u"x.txt", "data"));
  // Neither failure may leave a helper file or create the missing directory.
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"sub"});
}

#ifndef _WIN32
// The same places for real: a directory without write permission, a full
// filesystem, and a link in the file's place.
TEST(RealPlaceTest, LockedDirectoryIsWrittenInPlace) {
  namespace fs = std::filesystem;
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string target = dir + u"k274.dat";
  testfiles::WriteBytes(target, kOld);
  // The file itself is open to every user, so a refusal can only come from its directory.
  fs::permissions(FsPath(target), fs::perms::others_write | fs::perms::group_write,
                  fs::perm_options::add);
  {
    // The lock lasts until the end of this block; the content and the listing are checked after it
    // is gone.
    platform::testplaces::LockedDirectory lock(dir);
    if (!lock.Locked()) GTEST_SKIP() << "this system cannot lock a directory";
    // Replacing needs a new file in the directory and so fails, while WriteFileBytes goes on to
    // overwrite the file where it is. Removing fails as well, since on POSIX that takes write
    // permission on the directory and not on the file.
    EXPECT_FALSE(platform::ReplaceFileBytes(target, kLonger));
    EXPECT_EQ(platform::WriteFileBytes(target, kLonger), platform::WriteResult::Written);
    EXPECT_EQ(platform::WriteFileBytes(dir + u"new.txt", kOld), platform::WriteResult::Unchanged);
    EXPECT_FALSE(platform::RemoveFile(target));
  }
  EXPECT_EQ(testfiles::ReadBytes(target), kLonger);
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"k274.dat"});
}

// Writes pages until the stream fails. The flush after each page passes it to the system at once,
// so a full filesystem is noticed at that page. The bound of 10000 pages, about 41 MB, ends the
// loop even where the space does not run out.
void FillUp(const std::u16string& path) {
  std::ofstream f(FsPath(path), std::ios::binary);
  const std::string page(4096, 'x');
  for (int i = 0; i < 10000 && f; ++i) f.write(page.data(), page.size()).flush();
}

TEST(RealPlaceTest, FullFilesystemIsWrittenInPlace) {
  const std::u16string dir = testfiles::FreshDir();
  // Lives to the end of the test, so everything below takes place on the small filesystem.
  const platform::testplaces::SmallFilesystem small(dir, 64 * 1024);
  if (!small.Mounted()) {
    GTEST_SKIP() << "mounting a filesystem needs root";
  }
  const std::u16string target = dir + u"JWC_TEMP.TXT";
  // Written before the filler takes the rest. The 34 new bytes then have to go into the space this
  // file already holds, as there is none for a second copy.
  testfiles::WriteBytes(target, kOld);
  FillUp(dir + u"filler");
  // Checks the setup too: if this replacement succeeds, the filler left room and the results below
  // would prove nothing.
  EXPECT_FALSE(platform::ReplaceFileBytes(target, kLonger)) << "the filesystem is not full";
  EXPECT_EQ(platform::WriteFileBytes(target, kLonger), platform::WriteResult::Written);
  EXPECT_EQ(platform::WriteFileBytes(dir + u"new.txt", kOld), platform::WriteResult::Unchanged);
  EXPECT_EQ(testfiles::ReadBytes(target), kLonger);
  std::vector<std::string> names = Listing(dir);
  // Byte order puts capitals first, so JWC_TEMP.TXT comes before filler.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"JWC_TEMP.TXT", "filler"}));
}

TEST(RealPlaceTest, LinksAreReplacedNotFollowed) {
  namespace fs = std::filesystem;
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string real = dir + u"real.txt";
  const std::u16string link = dir + u"k274.dat";
  testfiles::WriteBytes(real, kOld);
  fs::create_symlink(FsPath(real), FsPath(link));
  // The new file takes the link's name, so the link is gone afterwards and the file it pointed to
  // keeps its old content.
  EXPECT_EQ(platform::WriteFileBytes(link, kLonger), platform::WriteResult::Written);
  EXPECT_FALSE(fs::is_symlink(FsPath(link)));
  EXPECT_EQ(testfiles::ReadBytes(link), kLonger);
  EXPECT_EQ(testfiles::ReadBytes(real), kOld);

  // Where the link cannot be replaced it is not written through either.
  fs::remove(FsPath(link));
  fs::create_symlink(FsPath(real), FsPath(link));
  // With replacement ruled out, writing in place would go through the link and change real.txt, so
  // the call has to refuse and report Unchanged.
  platform::seams::SetDirectoryLocked(true);
  EXPECT_EQ(platform::WriteFileBytes(link, kLonger), platform::WriteResult::Unchanged);
  platform::seams::SetDirectoryLocked(false);
  EXPECT_TRUE(fs::is_symlink(FsPath(link)));
  EXPECT_EQ(testfiles::ReadBytes(real), kOld);
}
#endif

TEST(ExecutablePathTest, NamesThisTestProgram) {
  const std::u16string exe = platform::ExecutablePath();
  ASSERT_TRUE(platform::FileExists(exe)) << U8(exe);
  const std::u16string dir = platform::DirectoryOf(exe);
  ASSERT_FALSE(dir.empty());
  // The directory keeps its final separator, so cutting off its length leaves the bare file name.
  // rfind from position 0 tests for a prefix, which lets a suffix such as .exe follow.
  EXPECT_EQ(U8(exe.substr(dir.size())).rfind("platform_tests", 0), 0u) << U8(exe);
  EXPECT_TRUE(FsPath(exe).is_absolute()) << U8(exe);
}

struct PathCase {
  std::u16string path;
  // Everything up to and including the last separator, or empty where there is none, so that
  // directory + name always gives back the path.
  std::u16string directory;
  std::u16string datFile;
};

TEST(PathTextTest, DirectoryAndExtension) {
  // Only a dot after the last separator starts an extension: /opt/k2.74/k274 gets .dat added,
  // while /opt/k274.tar.gz loses just .gz. A final dot counts as an empty extension, so k274.
  // becomes k274.dat and not k274..dat. An empty name simply yields .dat. On Windows both slashes
  // separate, even mixed in one path.
  const PathCase cases[] = {
      {u"/opt/k274/k274", u"/opt/k274/", u"/opt/k274/k274.dat"},
      {u"/opt/k274/k274.exe", u"/opt/k274/", u"/opt/k274/k274.dat"},
      {u"/opt/k2.74/k274", u"/opt/k2.74/", u"/opt/k2.74/k274.dat"},
      {u"/opt/k274.tar.gz", u"/opt/", u"/opt/k274.tar.dat"},
      {u"/opt/k274.", u"/opt/", u"/opt/k274.dat"},
      {u"/k274", u"/", u"/k274.dat"},
      {u"k274.exe", u"", u"k274.dat"},
      {u"/opt/", u"/opt/", u"/opt/.dat"},
      {u"", u"", u".dat"},
      {U16("/線色/ﾂｰﾙ.exe"), U16("/線色/"), U16("/線色/ﾂｰﾙ.dat")},
#ifdef _WIN32
      {u"C:\\Jww\\k274.exe", u"C:\\Jww\\", u"C:\\Jww\\k274.dat"},
      {u"C:\\Jw.w\\k274", u"C:\\Jw.w\\", u"C:\\Jw.w\\k274.dat"},
      {u"C:\\a/b.c\\d", u"C:\\a/b.c\\", u"C:\\a/b.c\\d.dat"},
      {u"\\\\?\\C:\\a.b/c", u"\\\\?\\C:\\a.b/", u"\\\\?\\C:\\a.b/c.dat"},
#else
      {u"/opt/a\\b.c", u"/opt/", u"/opt/a\\b.dat"},  // a backslash is a name character
#endif
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(platform::DirectoryOf(c.path), c.directory) << U8(c.path);
    EXPECT_EQ(platform::ChangeExtension(c.path, u".dat"), c.datFile) << U8(c.path);
  }
}

TEST(PathTextTest, Utf8Conversions) {
  const struct {
    std::u16string path;
    std::string utf8;
  } cases[] = {
      {u"/tmp/a b", "/tmp/a b"},
      {U16("/線色/ｱ"), "/\xE7\xB7\x9A\xE8\x89\xB2/\xEF\xBD\xB1"},
      {u"/\U0001F600", "/\xF0\x9F\x98\x80"},
  };
  // Well-formed text has to survive both directions unchanged, including half-width kana and a
  // surrogate pair.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::PathToUtf8(c.path), c.utf8);
    EXPECT_EQ(platform::PathFromUtf8(c.utf8), c.path);
  }
  // Ill-formed input does not come back: a lone surrogate and a stray byte both turn into U+FFFD,
  // so a path holding one no longer names the same file after conversion.
  EXPECT_EQ(platform::PathToUtf8(u"/\xD800"), "/\xEF\xBF\xBD");
  EXPECT_EQ(platform::PathFromUtf8("/\xFF"), u"/\uFFFD");
}

}  // namespace

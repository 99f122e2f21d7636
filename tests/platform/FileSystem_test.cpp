// Files, atomic replacement, the executable's path and path text.
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Seams.h"
#include "platform/TextFile.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;
using testfiles::U8;

namespace {

#ifdef _WIN32
const std::u16string kSep = u"\\";
#else
const std::u16string kSep = u"/";
#endif

std::filesystem::path Fs(const std::u16string& p) {
#ifdef _WIN32
  return std::filesystem::path(std::wstring(p.begin(), p.end()));
#else
  return std::filesystem::path(platform::PathToUtf8(p));
#endif
}

std::vector<std::string> Listing(const std::u16string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Fs(dir))) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

TEST(FileTest, ExistsReadAndRemove) {
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string file = dir + u"f.bin";
  const std::u16string sub = dir + u"sub";
  const std::string bytes("a\r\nb\0\x1A\xFF\n", 8);  // no text-mode translation
  testfiles::WriteBytes(file, bytes);
  testfiles::WriteBytes(dir + u"empty", "");
  std::filesystem::create_directory(Fs(sub));

  EXPECT_TRUE(platform::FileExists(file));
  EXPECT_FALSE(platform::FileExists(sub));
  EXPECT_FALSE(platform::FileExists(dir + u"none"));

  std::string read = "stale";
  ASSERT_TRUE(platform::ReadFileBytes(file, read));
  EXPECT_EQ(read, bytes);
  ASSERT_TRUE(platform::ReadFileBytes(dir + u"empty", read));
  EXPECT_EQ(read, "");
  EXPECT_FALSE(platform::ReadFileBytes(dir + u"none", read));
  EXPECT_FALSE(platform::ReadFileBytes(sub, read));

  EXPECT_FALSE(platform::RemoveFile(sub));
  EXPECT_TRUE(std::filesystem::is_directory(Fs(sub)));
  EXPECT_TRUE(platform::RemoveFile(file));
  EXPECT_FALSE(testfiles::Exists(file));
  EXPECT_FALSE(platform::RemoveFile(file));  // gone already, not by this call
}

TEST(FileTest, NamesOutsideTheCodePage) {
  // A surrogate pair and characters code page 932 lacks: the path must reach
  // the OS in Unicode.
  const std::u16string dir = testfiles::FreshDir() + U16("線色é\U0001F600");
  std::filesystem::create_directory(Fs(dir));
  const std::u16string file = dir + kSep + u"x.txt";
  ASSERT_TRUE(platform::ReplaceFileBytes(file, "data"));
  EXPECT_TRUE(platform::FileExists(file));
  std::string read;
  ASSERT_TRUE(platform::ReadFileBytes(file, read));
  EXPECT_EQ(read, "data");
  EXPECT_TRUE(platform::RemoveFile(file));
  EXPECT_TRUE(std::filesystem::is_empty(Fs(dir)));
}

class ReplaceTest : public testing::Test {
 protected:
  void TearDown() override { platform::seams::SetWriteLimit(std::nullopt); }
};

TEST_F(ReplaceTest, FullDiskKeepsTheOldFile) {
  const std::string old = "old content\r\n";
  const std::string next = "new content, longer than the old\r\n";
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
    EXPECT_EQ(Listing(dir), expected);
  }
}

TEST_F(ReplaceTest, SaveTextLinesGoesThroughTheSameReplacement) {
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string target = dir + u"k274.dat";
  const std::string old =
      "\xEF\xBB\xBF"
      "50\r\n50\r\n";
  testfiles::WriteBytes(target, old);
  platform::seams::SetWriteLimit(5);
  for (bool utf8 : {true, false}) {
    EXPECT_FALSE(platform::SaveTextLines(target, {u"60", u"70"}, utf8));
    EXPECT_EQ(testfiles::ReadBytes(target), old);
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"k274.dat"});
  }
}

TEST_F(ReplaceTest, UnwritablePlacesFail) {
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string sub = dir + u"sub";
  std::filesystem::create_directory(Fs(sub));
  testfiles::WriteBytes(sub + kSep + u"inside", "x");
  // A directory in the way, and a directory that does not exist.
  EXPECT_FALSE(platform::ReplaceFileBytes(sub, "data"));
  EXPECT_TRUE(std::filesystem::is_directory(Fs(sub)));
  EXPECT_FALSE(platform::ReplaceFileBytes(dir + u"none" + kSep + u"x.txt", "data"));
  EXPECT_EQ(Listing(dir), std::vector<std::string>{"sub"});
}

TEST(ExecutablePathTest, NamesThisTestProgram) {
  const std::u16string exe = platform::ExecutablePath();
  ASSERT_TRUE(platform::FileExists(exe)) << U8(exe);
  const std::u16string dir = platform::DirectoryOf(exe);
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(U8(exe.substr(dir.size())).rfind("platform_FileSystem_test", 0), 0u) << U8(exe);
  EXPECT_TRUE(Fs(exe).is_absolute()) << U8(exe);
}

struct PathCase {
  std::u16string path;
  std::u16string directory;
  std::u16string datFile;
};

TEST(PathTextTest, DirectoryAndExtension) {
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
  for (const auto& c : cases) {
    EXPECT_EQ(platform::PathToUtf8(c.path), c.utf8);
    EXPECT_EQ(platform::PathFromUtf8(c.utf8), c.path);
  }
  EXPECT_EQ(platform::PathToUtf8(u"/\xD800"), "/\xEF\xBF\xBD");
  EXPECT_EQ(platform::PathFromUtf8("/\xFF"), u"/\uFFFD");
}

}  // namespace

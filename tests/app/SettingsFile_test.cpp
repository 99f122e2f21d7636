// A settings file of 100 MB is read in little memory, and every value reads
// as from the seven lines alone: the real tool run by the host, its peak
// memory as its own process shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Sanitizers.h"
#include "tests/support/TestFiles.h"

#if defined(K274_TOOL)
#include "host/process/Process.h"
#endif

namespace {

#if defined(K274_TOOL)

using testfiles::ReadBytes;
using testfiles::WriteBytes;

constexpr size_t kMiB = size_t{1} << 20;

struct ToolRun {
  std::string answer;
  std::string settings;
  size_t peakMemory = 0;
};

// A settings file of its parts in order, a part (bytes, times) written a
// mebibyte at a time: the test's own memory stays small, which matters as a
// started program's peak counts what its starter held.
using Parts = std::vector<std::pair<std::string, size_t>>;

void WriteParts(const std::u16string& path, const Parts& parts) {
  std::ofstream f(testfiles::FsPath(path), std::ios::binary);
  for (const auto& [bytes, times] : parts) {
    std::string chunk;
    size_t left = times;
    while (left > 0) {
      const size_t n = std::min(left, std::max<size_t>(1, kMiB / bytes.size()));
      if (chunk.size() != n * bytes.size()) {
        chunk.clear();
        for (size_t i = 0; i < n; ++i) chunk += bytes;
      }
      f.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      left -= n;
    }
  }
}

// The tool copied into a directory of its own with these settings and an
// exchange file of one indicated point, run with /R2: it draws from the
// last point the settings hold, and saves the settings back.
ToolRun RunWith(const Parts& settings) {
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string exe = dir + u"k274";
  std::filesystem::copy_file(K274_TOOL, testfiles::FsPath(exe));
  WriteParts(dir + u"k274.dat", settings);
  WriteBytes(dir + u"JWC_TEMP.TXT", "hp1 10 20\r\n");
  const k274host::os::ProcessResult r = k274host::os::RunProcess(exe, {u"/R2"}, {}, 120'000);
  EXPECT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 0);
  ToolRun run{ReadBytes(dir + u"JWC_TEMP.TXT"), ReadBytes(dir + u"k274.dat"), r.peakMemory};
  std::filesystem::remove_all(testfiles::FsPath(dir));
  return run;
}

TEST(SettingsFile, HundredMegabytesReadInLittleMemory) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string seven = "120\r\n80\r\n15.5\r\n-2.25\r\n3\r\n4\r\n5\r\n";
  const ToolRun small = RunWith({{bom + seven, 1}});
  ASSERT_EQ(small.settings, bom + "120\r\n80\r\n10\r\n20\r\n3\r\n4\r\n5\r\n");
  ASSERT_NE(small.answer.find("15.5 -2.25 10 20\r\n"), std::string::npos) << small.answer;

  const Parts big[] = {
      // The seven lines, then 50 million empty ones.
      {{bom + seven, 1}, {"\r\n", 50'000'000}},
      // Line 3 one huge line of blanks and leading zeros before its 15.5.
      {{bom + "120\r\n80\r\n", 1},
       {" ", 50 * kMiB},
       {"0", 50 * kMiB},
       {"15.5\r\n-2.25\r\n3\r\n4\r\n5\r\n", 1}},
  };
  for (const Parts& parts : big) {
    const ToolRun run = RunWith(parts);
    EXPECT_EQ(run.answer, small.answer);
    EXPECT_EQ(run.settings, small.settings);
#if K274_UNDER_ASAN
    (void)run.peakMemory;  // the sanitizers' own memory would be measured
#else
    if (run.peakMemory == 0) GTEST_SKIP() << "this system tells no peak memory";
    EXPECT_LT(run.peakMemory, 32 * kMiB);
#endif
  }
}

#else

TEST(SettingsFile, HundredMegabytesReadInLittleMemory) {
  GTEST_SKIP() << "the native tool alone is measured";
}

#endif

}  // namespace

// Writes that never end: a tool killed while it writes its answer in place,
// and the temporary files that killed writers leave beside the answer. The
// tool is a program of its own (interrupted_writer), beside this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "host/process/Process.h"
#include "platform/FileSystem.h"
#include "platform/Seams.h"
#include "tests/support/TestFiles.h"

using testfiles::FsPath;

namespace {

std::u16string Writer() {
#ifdef _WIN32
  return platform::DirectoryOf(platform::ExecutablePath()) + u"platform_interrupted_writer.exe";
#else
  return platform::DirectoryOf(platform::ExecutablePath()) + u"platform_interrupted_writer";
#endif
}

std::u16string Text(const std::string& s) {
  return platform::PathFromUtf8(s);
}

std::vector<std::string> Listing(const std::u16string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(FsPath(dir))) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool IsTemp(const std::string& name) {
  static const std::regex pattern("~k274-[0-9a-f]{16}\\.tmp");
  return std::regex_match(name, pattern);
}

#ifndef _WIN32
// The tool writes its answer in place (no file may be created beside it)
// over a longer exchange file and is killed by SIGKILL at random moments of
// its save. Whatever moment the kill hits, the file is the host's input
// untouched (the write had not begun) or the first part of the answer: never
// the answer's start followed by the input's tail.
TEST(InterruptedWriteTest, AKilledWriteInPlaceLeavesAPrefixOfTheAnswer) {
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string target = dir + u"JWC_TEMP.TXT";
  const std::string lines = "120000";  // an answer of about 4 MB

  // The answer as an uninterrupted save writes it, and how long its write in
  // place takes.
  testfiles::WriteBytes(target, "hq\r\n");
  const k274host::os::ProcessResult whole =
      k274host::os::RunProcess(Writer(), {target, Text(lines), u"in-place"}, {}, 0, true);
  ASSERT_TRUE(whole.started) << whole.error;
  ASSERT_EQ(whole.exitCode, 0) << whole.errorOutput;
  const std::string answer = testfiles::ReadBytes(target);
  ASSERT_GT(answer.size(), 3'000'000u);
  ASSERT_EQ(answer.substr(answer.size() - 2), "\r\n");
  const long writeUs = std::max(1000L, std::atol(whole.errorOutput.c_str()));

  // Input lines unlike any line of the answer, and more of them.
  std::string input;
  for (int i = 0; input.size() < answer.size() * 3 / 2; ++i) {
    input += "hp" + std::to_string(i % 99 + 1) + " 12345.678 -98765.4321\r\n";
  }

  // Each kill lands at a random moment from the start of the write in place;
  // the window narrows to where the file's bytes change, from what earlier
  // kills found there.
  std::mt19937 random(274);
  long from = 0, to = writeUs * 2;
  int attempts = 0, kills = 0, partial = 0;
  for (; attempts < 400 && partial < 30; ++attempts) {
    SCOPED_TRACE(testing::Message() << "attempt " << attempts);
    testfiles::WriteBytes(target, input);
    const long delay = std::uniform_int_distribution<long>(from, std::max(from, to))(random);
    const k274host::os::ProcessResult r = k274host::os::RunProcess(
        Writer(), {target, Text(lines), u"in-place", Text(std::to_string(delay))});
    ASSERT_TRUE(r.started) << r.error;
    const std::string left = testfiles::ReadBytes(target);
    if (r.signal == 0) {
      // Done before the kill: the whole answer.
      ASSERT_EQ(r.exitCode, 0);
      ASSERT_EQ(left.size(), answer.size());
      ASSERT_TRUE(left == answer);
      to = delay;
    } else {
      ++kills;
      const bool untouched = left.size() == input.size() && left == input;
      const bool prefix = left.size() <= answer.size() && answer.compare(0, left.size(), left) == 0;
      ASSERT_TRUE(untouched || prefix)
          << "killed after " << delay << " us: " << left.size() << " bytes, neither the input ("
          << input.size() << ") nor a prefix of the answer (" << answer.size() << ")";
      if (untouched) {
        from = delay;
      } else if (left.size() == answer.size()) {
        to = delay;
      } else {
        ++partial;
      }
    }
    if (from >= to) {
      // The moments drift from run to run: widen the window around where
      // the write was last seen.
      const long at = (from + to) / 2;
      from = at - at / 4;
      to = at + at / 4 + 1000;
    }
  }
  EXPECT_GE(partial, 30) << kills << " kills, " << partial << " of them inside the write";
  std::printf("%d runs, %d kills, %d inside the write, write %ld us\n", attempts, kills, partial,
              writeUs);
}
#endif

// A run removes the temporary files that killed writers left beside the
// file it writes: only files of the writer's own name, only regular ones,
// and never one that a write in progress holds.
TEST(InterruptedWriteTest, LeftTemporaryFilesAreRemovedHeldAndForeignOnesStay) {
  const std::u16string dir = testfiles::FreshDir();
  const std::u16string target = dir + u"JWC_TEMP.TXT";
  testfiles::WriteBytes(target, "hq\r\n");

  // A writer that died holding its temporary file, written in full.
  const k274host::os::ProcessResult died =
      k274host::os::RunProcess(Writer(), {target, u"1000", u"die-held"});
  ASSERT_TRUE(died.started) << died.error;
  ASSERT_NE(died.exitCode, 0);
  std::vector<std::string> names = Listing(dir);
  ASSERT_EQ(names.size(), 2u);
  const std::string left = names[0] == "JWC_TEMP.TXT" ? names[1] : names[0];
  ASSERT_TRUE(IsTemp(left)) << left;
  EXPECT_GT(testfiles::ReadBytes(dir + Text(left)).size(), 10'000u);
  EXPECT_EQ(testfiles::ReadBytes(target), "hq\r\n");

  // Names that only look like the writer's, and a directory of its name.
  const std::vector<std::string> foreign = {
      "~k274-0123.tmp",
      "~k274-0123456789abcdeg.tmp",
      "~k274-0123456789ABCDEF.tmp",
      "~k274-0123456789abcdef.tmp.bak",
      "x~k274-0123456789abcdef.tmp",
      "~k274-00000000000000aa.tmp",
#ifndef _WIN32
      "~k274-00000000000000bb.tmp",
#endif
  };
  for (const std::string& name : foreign) {
    if (name == "~k274-00000000000000aa.tmp") {
      std::filesystem::create_directory(FsPath(dir + Text(name)));
    } else if (name == "~k274-00000000000000bb.tmp") {
      testfiles::WriteBytes(dir + u"linked", "x");
      std::filesystem::create_symlink(FsPath(dir + u"linked"), FsPath(dir + Text(name)));
    } else {
      testfiles::WriteBytes(dir + Text(name), "x");
    }
  }

  // While one write holds its temporary file, another write in the same
  // directory sweeps it.
  std::string held;
  std::vector<std::string> during;
  platform::seams::SetHeldTempHook([&](const std::u16string& temp) {
    if (!held.empty()) return;
    held = std::filesystem::path(FsPath(temp)).filename().string();
    EXPECT_EQ(platform::WriteFileBytes(dir + u"k274.dat", "50\r\n"),
              platform::WriteResult::Written);
    during = Listing(dir);
  });
  EXPECT_EQ(platform::WriteFileBytes(target, "lg0\r\n"), platform::WriteResult::Written);
  platform::seams::SetHeldTempHook({});

  ASSERT_TRUE(IsTemp(held)) << held;
  std::vector<std::string> expected = foreign;
  expected.insert(expected.end(), {"JWC_TEMP.TXT", "k274.dat", held});
#ifndef _WIN32
  expected.push_back("linked");
#endif
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(during, expected) << "the left file " << left << " must be gone, the held one kept";
  expected.erase(std::find(expected.begin(), expected.end(), held));
  EXPECT_EQ(Listing(dir), expected);
  EXPECT_EQ(testfiles::ReadBytes(target), "lg0\r\n");
}

}  // namespace

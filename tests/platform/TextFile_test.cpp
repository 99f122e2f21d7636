// Text files: the fixtures in every encoding loaded and saved back, saving, missing files.
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Seams.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WriteSeams.h"

using platform::TextEncoding;
using namespace std::string_literals;
using testfiles::U16;

namespace {

// The lines every fixture under data/platform holds, each with CR LF.
const std::vector<std::u16string> kFixtureLines = {
    U16("線色 線種 線幅"),
    U16("ｶﾀｶﾅ ｦｯﾟ｡"),
    u"",
    U16("hp 1.5 -2 C:\\jww ～①"),
};

// Each fixture with the encoding it is in.
using FixtureCase = testcases::FileCase<TextEncoding>;

class FixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureTest, LoadsAndSavesBack) {
  const FixtureCase& c = GetParam();
  const std::u16string path = testfiles::DataDir() + u"platform/" + U16(c.file);
  std::vector<std::u16string> lines;
  TextEncoding encoding = TextEncoding::Utf16BE;
  ASSERT_TRUE(platform::LoadTextLines(path, lines, encoding));
  EXPECT_EQ(encoding, c.want);
  EXPECT_EQ(lines, kFixtureLines);

  // Saved again as the host's answer would be: UTF-8 input stays UTF-8, all
  // else goes to the ANSI code page.
  const bool utf8 = c.want == TextEncoding::Utf8;
  const std::u16string out = testfiles::FreshDir() + u"out.txt";
  ASSERT_TRUE(platform::SaveTextLines(out, lines, utf8));
  const std::u16string expected =
      testfiles::DataDir() + u"platform/" + (utf8 ? u"utf8bom.txt" : u"cp932.txt");
  EXPECT_EQ(testfiles::ReadBytes(out), testfiles::ReadBytes(expected));
}

INSTANTIATE_TEST_SUITE_P(Encodings, FixtureTest,
                         testing::Values(FixtureCase{"utf8bom.txt", TextEncoding::Utf8},
                                         FixtureCase{"utf16le.txt", TextEncoding::Utf16LE},
                                         FixtureCase{"utf16be.txt", TextEncoding::Utf16BE},
                                         FixtureCase{"cp932.txt", TextEncoding::Ansi}),
                         testing::PrintToStringParamName());

TEST(SaveTextLinesTest, WritesEveryLineWithCrLf) {
  const std::u16string dir = testfiles::FreshDir();
  const struct {
    std::vector<std::u16string> lines;
    bool utf8;
    std::string bytes;
  } cases[] = {
      {{U16("線色"), u"a", u""}, true, "\xEF\xBB\xBF\xE7\xB7\x9A\xE8\x89\xB2\r\na\r\n\r\n"},
      {{U16("線色"), u"a", u""}, false, "\x90\xFC\x90\x46\r\na\r\n\r\n"},
      {{}, true, "\xEF\xBB\xBF"},
      {{}, false, ""},
  };
  for (const auto& c : cases) {
    const std::u16string path = dir + u"save.txt";
    testfiles::WriteBytes(path, "previous content that is longer");
    ASSERT_TRUE(platform::SaveTextLines(path, c.lines, c.utf8));
    EXPECT_EQ(testfiles::ReadBytes(path), c.bytes);
  }
}

TEST(LoadTextLinesTest, MissingFileLeavesLinesAlone) {
  const std::u16string dir = testfiles::FreshDir();
  testfiles::WriteBytes(dir + u"f.txt", "other");
  // No file, and a name whose NUL would leave only the name of another file.
  const struct {
    std::u16string name;
    bool saves;
  } cases[] = {{u"none.txt", true}, {u"f.txt\0.txt"s, false}};
  for (const auto& c : cases) {
    std::vector<std::u16string> lines = {u"kept"};
    TextEncoding encoding = TextEncoding::Utf8;
    EXPECT_FALSE(platform::LoadTextLines(dir + c.name, lines, encoding));
    EXPECT_EQ(lines, std::vector<std::u16string>{u"kept"});
    EXPECT_EQ(encoding, TextEncoding::Ansi);
    EXPECT_EQ(platform::SaveTextLines(dir + c.name, {u"new"}, true), c.saves);
    EXPECT_EQ(testfiles::ReadBytes(dir + u"f.txt"), "other");
  }
  // A directory opens on POSIX but cannot be read.
  std::filesystem::create_directory(std::filesystem::u8path(testfiles::U8(dir + u"sub")));
  std::vector<std::u16string> lines = {u"kept"};
  TextEncoding encoding = TextEncoding::Utf8;
  EXPECT_FALSE(platform::LoadTextLines(dir + u"sub", lines, encoding));
  EXPECT_EQ(lines, std::vector<std::u16string>{u"kept"});
  EXPECT_EQ(encoding, TextEncoding::Ansi);
}

// Long lines come in pieces of about a block that join up to the lines the
// whole-line reading gives, in every encoding, whatever falls on the seams
// (multi-byte characters, surrogate pairs, CR LF).
TEST(ReadTextLinePiecesTest, LongLinesJoinUpToTheLines) {
  std::u16string text;
  for (int k = 0; k < 3; ++k) {
    std::u16string line;
    while (line.size() < 700'000) line += U16("12 線色 𠮷 x");
    text += line + (k == 0 ? u"\r\n" : k == 1 ? u"\n" : u"");
    text += u"short\r";
  }
  std::string utf16le;
  for (const char16_t c : text) {
    utf16le.push_back(static_cast<char>(c & 0xFF));
    utf16le.push_back(static_cast<char>(c >> 8));
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"utf-8", "\xEF\xBB\xBF" + platform::EncodeUtf8(text)},
      {"utf-16le", "\xFF\xFE" + utf16le},
      {"ansi", platform::EncodeAnsi(text)},
  };
  const std::u16string path = testfiles::FreshDir() + u"long.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testfiles::WriteBytes(path, c.bytes);
    std::vector<std::u16string> whole;
    TextEncoding encoding{};
    ASSERT_TRUE(platform::LoadTextLines(path, whole, encoding));
    std::vector<std::u16string> joined;
    std::u16string current;
    size_t pieces = 0;
    size_t largest = 0;
    bool ended = true;
    ASSERT_TRUE(
        platform::ReadTextLinePieces(path, encoding, [&](std::u16string_view piece, bool ends) {
          current += piece;
          ++pieces;
          largest = std::max(largest, piece.size());
          ended = ends;
          if (ends) joined.push_back(std::exchange(current, {}));
        }));
    EXPECT_TRUE(ended);
    EXPECT_EQ(joined, whole);
    EXPECT_GT(pieces, whole.size());  // the long lines did come in pieces
    EXPECT_LE(largest, size_t{1} << 19);
  }
}

// A text of several buffers: a line longer than the pieces an encoder takes
// at once, with a surrogate pair across a piece's end, multi-byte characters
// and a character code page 932 lacks (é) on either side of it.
std::vector<std::u16string> LongText() {
  std::u16string line(platform::kStreamPieceUnits - 1, u'7');
  line += U16("𠮷線色é");
  while (line.size() < 3 * platform::kStreamPieceUnits) line += U16("12 線色 x ");
  std::vector<std::u16string> lines = {line};
  for (int k = 0; lines.size() < 120'000; ++k) lines.push_back(U16("hp1 0.5 -2 線 ") + u"é");
  return lines;
}

// Keeps what it is given and the largest piece.
class Keep final : public platform::ByteSink {
 public:
  bool Put(std::string_view bytes) override {
    all.append(bytes);
    largest = std::max(largest, bytes.size());
    return true;
  }
  std::string all;
  std::size_t largest = 0;
};

// Through a sink the encoder makes the same bytes as without one, in pieces
// no larger than its buffer, and counts the same losses.
TEST(TextEncoderTest, ASinkGetsTheSameBytesThroughAFixedBuffer) {
  const std::vector<std::u16string> lines = LongText();
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "utf-8" : "ansi");
    platform::CodecLosses wholeLosses, streamedLosses;
    platform::TextEncoder whole(utf8);
    whole.TrackLosses(&wholeLosses);
    Keep sink;
    platform::TextEncoder streamed(utf8, &sink);
    streamed.TrackLosses(&streamedLosses);
    for (const std::u16string& line : lines) {
      for (platform::TextEncoder* e : {&whole, &streamed}) {
        e->Append(line);
        e->Append(u"\r\n");
      }
    }
    ASSERT_TRUE(streamed.Finish());
    EXPECT_EQ(sink.all, whole.Bytes());
    EXPECT_GT(sink.all.size(), 4 * platform::kStreamFlushBytes);
    EXPECT_LE(sink.largest, platform::kStreamBufferBytes);
    EXPECT_EQ(streamedLosses.count, wholeLosses.count);
    EXPECT_EQ(streamedLosses.firstLines, wholeLosses.firstLines);
  }
}

struct SaveCase {
  std::string name;
  friend void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }
  bool before;  // an older, longer file is there
  std::optional<std::size_t> limit;
  bool locked;
  bool readOnly;
  bool saved;
};

class SaveTextTest : public testfiles::WriteSeamsTest<SaveCase> {};

// However the file comes to be written (replaced, in place after the
// replacement failed part-way, not at all), it holds the whole text or is as
// the write contract says, and the losses are counted once.
TEST_P(SaveTextTest, WritesTheWholeTextOrNothingAndCountsLossesOnce) {
  const SaveCase& c = GetParam();
  const std::vector<std::u16string> lines = LongText();
  std::string expected;
  for (const std::u16string& line : lines) expected += platform::EncodeAnsi(line + u"\r\n");
  const std::string old(expected.size() + 10, 'o');
  const std::u16string path = testfiles::FreshDir() + u"JWC_TEMP.TXT";
  if (c.before) testfiles::WriteBytes(path, old);
  namespace fs = std::filesystem;
  const fs::path native = fs::u8path(testfiles::U8(path));
  if (c.readOnly) fs::permissions(native, fs::perms::owner_write, fs::perm_options::remove);
  platform::seams::SetWriteLimit(c.limit);
  platform::seams::SetDirectoryLocked(c.locked);
  platform::CodecLosses losses;
  EXPECT_EQ(platform::SaveTextLines(path, lines, false), c.saved);
  // The same text saved reporting its losses.
  if (c.before) testfiles::WriteBytes(path, old);
  EXPECT_EQ(platform::SaveText(
                path, false,
                [&](platform::TextEncoder& e) {
                  for (const std::u16string& line : lines) {
                    e.Append(line);
                    e.Append(u"\r\n");
                  }
                },
                &losses),
            c.saved);
  platform::seams::SetWriteLimit(std::nullopt);
  platform::seams::SetDirectoryLocked(false);
  if (c.readOnly) fs::permissions(native, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(testfiles::ReadBytes(path), c.saved ? expected : c.before ? old : "");
  EXPECT_EQ(losses.count, lines.size() + 1);  // one é a line, and 𠮷
  EXPECT_EQ(losses.firstLines, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaveTextTest,
    testing::Values(SaveCase{"Replaced", true, std::nullopt, false, false, true},
                    SaveCase{"Created", false, std::nullopt, false, false, true},
                    SaveCase{"InPlaceInALockedDirectory", true, std::nullopt, true, false, true},
                    SaveCase{"InPlaceAfterTheReplacementRanOutOfRoom", true, 300'000, false, false,
                             true},
                    SaveCase{"NotAtAllOverAReadOnlyFile", true, std::nullopt, false, true, false},
                    SaveCase{"NotAtAllWithoutRoom", false, 300'000, false, false, false}),
    [](const auto& info) { return info.param.name; });

// A text that throws while it is written leaves the file as it was, or,
// written in place, empty (the locked directory keeps it from being deleted).
TEST(SaveTextThrowTest, AThrowingTextIsAFailedWrite) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "in place" : "replaced");
    const std::u16string path = testfiles::FileOfBytes(u"k274.dat", "old\r\n");
    platform::seams::SetDirectoryLocked(locked);
    const bool saved = platform::SaveText(path, true, [](platform::TextEncoder& e) {
      // More than a buffer is written before the throw.
      e.Append(std::u16string(3 * platform::kStreamFlushBytes, u'x'));
      throw std::runtime_error("no more");
    });
    platform::seams::SetDirectoryLocked(false);
    EXPECT_FALSE(saved);
    EXPECT_EQ(testfiles::ReadBytes(path), locked ? "" : "old\r\n");
    // No temporary file is left beside it.
    const auto dir = std::filesystem::u8path(testfiles::U8(platform::DirectoryOf(path)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  }
}

}  // namespace

// The codecs: byte-order marks, replacement of bad input, line breaks,
// encoding, and the losses they count.
#include "platform/Codecs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestFiles.h"

using platform::TextEncoding;

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::u16string text;
  // PrintToStringParamName turns this output into the test's name, which googletest wants unique
  // within the suite and made of letters, digits and underscores.
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << testcases::CaseName(c.name); }
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, ReplacesAndGoesOn) {
  const DecodeCase& c = GetParam();
  // Starts at a value that even the empty input must overwrite, with Ansi.
  TextEncoding encoding = TextEncoding::Utf16BE;
  EXPECT_EQ(platform::DecodeText(c.bytes, encoding), c.text);
  EXPECT_EQ(encoding, c.encoding);
}

// The marks choose the encoding and are not part of the decoded text, so the expected strings
// leave them out.
const std::string kBom8 = "\xEF\xBB\xBF";
const std::string kLE = "\xFF\xFE";
const std::string kBE = "\xFE\xFF";

// A byte that can neither begin nor continue a sequence gives its own U+FFFD, while a valid start
// that breaks off gives one for the whole: E0 80 AF makes three, since 80 may not follow E0, but
// E7 B7 at the end makes one. The byte that broke a sequence is read again, so E7 B7 E7 B7 9A is
// U+FFFD and U+7DDA, and 90 20 in code page 932 keeps its space. Hex escapes run on over hex
// digits, hence the separate "a"; the explicit lengths keep the NUL bytes of the UTF-16 input.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    testing::Values(
        DecodeCase{"empty", "", TextEncoding::Ansi, u""},
        DecodeCase{"onlyMark", kBom8, TextEncoding::Utf8, u""},
        DecodeCase{"secondMarkIsText", kBom8 + kBom8 + "a", TextEncoding::Utf8, u"\uFEFFa"},
        DecodeCase{"fourBytes", kBom8 + "\xF0\x9F\x98\x80!", TextEncoding::Utf8, u"\U0001F600!"},
        DecodeCase{"overlong2", kBom8 + "\xC0\xAF" + "a", TextEncoding::Utf8, u"\uFFFD\uFFFDa"},
        DecodeCase{"overlong3", kBom8 + "\xE0\x80\xAF", TextEncoding::Utf8, u"\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"overlong4", kBom8 + "\xF0\x8F\xBF\xBF", TextEncoding::Utf8,
                   u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"surrogate", kBom8 + "\xED\xA0\x80" + "a", TextEncoding::Utf8,
                   u"\uFFFD\uFFFD\uFFFDa"},
        DecodeCase{"beyondMax", kBom8 + "\xF4\x90\x80\x80", TextEncoding::Utf8,
                   u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        DecodeCase{"badLead", kBom8 + "\xF8\xFF" + "a", TextEncoding::Utf8, u"\uFFFD\uFFFDa"},
        DecodeCase{"cutAtEnd", kBom8 + "a\xE7\xB7", TextEncoding::Utf8, u"a\uFFFD"},
        DecodeCase{"cutBeforeAscii", kBom8 + "\xE7\xB7" + "a", TextEncoding::Utf8, u"\uFFFDa"},
        DecodeCase{"cutBeforeLead", kBom8 + "\xE7\xB7\xE7\xB7\x9A", TextEncoding::Utf8,
                   u"\uFFFD\u7DDA"},
        DecodeCase{"strayContinuation", kBom8 + "\x80" + "a\xBF", TextEncoding::Utf8,
                   u"\uFFFDa\uFFFD"},
        DecodeCase{"le", kLE + std::string("A\0\x3D\xD8\x00\xDE", 6), TextEncoding::Utf16LE,
                   u"A\U0001F600"},
        DecodeCase{"leLoneHighAtEnd", kLE + std::string("A\0\x3D\xD8", 4), TextEncoding::Utf16LE,
                   u"A\uFFFD"},
        DecodeCase{"leHighThenText",
                   kLE + std::string("\x3D\xD8"
                                     "A\0",
                                     4),
                   TextEncoding::Utf16LE, u"\uFFFDA"},
        DecodeCase{"leLoneLow", kLE + std::string("\x00\xDE\x00\xDE", 4), TextEncoding::Utf16LE,
                   u"\uFFFD\uFFFD"},
        DecodeCase{"leOddByte", kLE + std::string("A\0B", 3), TextEncoding::Utf16LE, u"A\uFFFD"},
        DecodeCase{"be", kBE + std::string("\0A\xD8\x3D\xDE\x00", 6), TextEncoding::Utf16BE,
                   u"A\U0001F600"},
        DecodeCase{"beOddByte", kBE + std::string("\x7D\xDA\x00", 3), TextEncoding::Utf16BE,
                   u"\u7DDA\uFFFD"},
        DecodeCase{"beLoneLow", kBE + std::string("\xDE\x00\0A", 4), TextEncoding::Utf16BE,
                   u"\uFFFDA"},
        // Without a mark, code page 932.
        DecodeCase{"ansi", "\x90\xFC\xB1\xDF\xA1\\~", TextEncoding::Ansi,
                   u"\u7DDA\uFF71\uFF9F\uFF61\\~"},
        DecodeCase{"ansiLeadAtEnd", "a\x90", TextEncoding::Ansi, u"a\uFFFD"},
        DecodeCase{"ansiBadTrail", "\x90 \x90\xFC", TextEncoding::Ansi, u"\uFFFD \u7DDA"}),
    testing::PrintToStringParamName());

struct SplitCase {
  std::u16string text;
  std::vector<std::u16string> lines;
};

TEST(SplitLinesTest, BreaksAndEnds) {
  // A break ends a line rather than parting two, so text ending in one gets no empty last line,
  // and empty text has no lines at all. CR LF is one break, but a CR before it is another: a CR CR
  // LF b gives a, an empty line and b.
  const SplitCase cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
      {u"\r\n", {u""}},
      {u"\n\n", {u"", u""}},
      {u"a\n\r", {u"a", u""}},  // LF CR is two breaks
      {u"a\r\r\nb", {u"a", u"", u"b"}},
      {u"a\r\n\r\n", {u"a", u""}},
      {u" a \r", {u" a "}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(platform::SplitLines(c.text), c.lines) << testfiles::U8(c.text);
  }
}

struct EncodeCase {
  std::u16string text;
  std::string bytes;
};

TEST(EncodeTest, Utf8ReplacesUnpairedSurrogates) {
  const EncodeCase cases[] = {
      {u"a\u00E9\u7DDA\U0001F600", "a\xC3\xA9\xE7\xB7\x9A\xF0\x9F\x98\x80"},
      {u"\xD83D", "\xEF\xBF\xBD"},
      {u"\xDE00\xD83D"
       "a",
       "\xEF\xBF\xBD\xEF\xBF\xBD"
       "a"},
      {u"\uFFFF\u0800\u07FF", "\xEF\xBF\xBF\xE0\xA0\x80\xDF\xBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::EncodeUtf8(c.text), c.bytes);
}

TEST(EncodeTest, AnsiUsesDefaultCharacter) {
  // The default character is a question mark, one for each character lost rather than for each
  // UTF-16 unit: the two units of U+1F600 give one, two lone surrogates give two.
  const EncodeCase cases[] = {
      {u"\u7DDA\u8272 \uFF71\uFF9F\uFF61", "\x90\xFC\x90\x46 \xB1\xDF\xA1"},
      {u"C:\\a~", "C:\\a~"},
      {u"\u20AC\u00E9", "??"},   // not in the code page, and no look-alike either
      {u"\u301C\u00A5", "??"},   // look-alikes iconv would take one way
      {u"a\U0001F600b", "a?b"},  // a pair is one character
      {u"\xD83D"
       "a\xDE00",
       "?a?"},  // lone surrogates
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::EncodeAnsi(c.text), c.bytes) << testfiles::U8(c.text);
  }
}

// Losses counted by the line they are on, whatever the blocks the bytes come
// in; a U+FFFD that was in the text is none.
struct LossCase {
  const char* name;
  std::string bytes;
  // Bytes that were replaced, not replacement characters: a cut E7 B7 decodes to one U+FFFD but
  // counts as 2.
  std::size_t count;
  // Lines count from 1, each listed once however much it lost, and the list stops at five:
  // manyLines loses bytes on seven lines and lists 1 to 5.
  std::vector<std::size_t> lines;
};

TEST(CodecLossesTest, DecodingCountsBytesByLine) {
  const LossCase cases[] = {
      {"none", kBom8 + "a\r\n\xEF\xBF\xBD\r\n", 0, {}},
      {"utf8", kBom8 + "ok\r\na\xE7\xB7" + "b\r\n\xFF\xFE\r\n\xEF\xBF\xBD", 4, {2, 3}},
      {"utf8CutAtEnd", kBom8 + "\n\ra\xF0\x9F\x98", 3, {3}},
      {"le", kLE + std::string("\x3D\xD8\r\0\r\0\n\0\n\0A\0B", 13), 3, {1, 4}},
      {"be", kBE + std::string("\0a\0\n\xDE\x00\xDE\x00", 8), 4, {2}},
      {"ansi", "\x90 \r\n\n\x81\x7F\r\x81", 3, {1, 3, 4}},
      {"manyLines", kBom8 + "\xFF\n\xFF\n\xFF\n\xFF\xFF\n\xFF\n\xFF\n\xFF", 8, {1, 2, 3, 4, 5}},
  };
  for (const LossCase& c : cases) {
    // One byte at a time cuts every mark, multi-byte character and CR LF apart, so the decoder has
    // to carry its state from one Feed to the next.
    for (const std::size_t block : {std::size_t{1}, std::size_t{3}, c.bytes.size()}) {
      // Declared before the decoder that is given its address, so it outlives it.
      platform::CodecLosses losses;
      std::size_t lines = 0;
      platform::LineDecoder decoder([&](std::u16string_view) { ++lines; });
      decoder.TrackLosses(&losses);
      for (std::size_t at = 0; at < c.bytes.size(); at += block) {
        decoder.Feed(std::string_view(c.bytes).substr(at, block));
      }
      // Bytes still waiting for their rest can only be judged once the input ends, such as the F0
      // 9F 98 of utf8CutAtEnd and the odd last byte of le.
      decoder.Finish();
      EXPECT_EQ(losses.count, c.count) << c.name << " in blocks of " << block;
      EXPECT_EQ(losses.firstLines, c.lines) << c.name << " in blocks of " << block;
    }
  }
  // Through a file, and nothing counted where nobody asks.
  const std::u16string path = testfiles::FreshDir() + u"losses.txt";
  testfiles::WriteBytes(path, cases[1].bytes);
  platform::CodecLosses losses;
  TextEncoding encoding;
  ASSERT_TRUE(platform::ReadTextLines(
      path, encoding, [](std::u16string_view) {}, &losses));
  EXPECT_EQ(losses.count, 4u);
  EXPECT_EQ(losses.firstLines, (std::vector<std::size_t>{2, 3}));
  ASSERT_TRUE(platform::ReadTextLines(path, encoding, [](std::u16string_view) {}));
}

// A decoder given a LineSink hands on the lines and losses a LineFn gets,
// the ASCII ones as their bytes, in every encoding and whatever the blocks:
// ill-formed bytes, CR LF cut between blocks, lines longer than a block.
TEST(LineSinkTest, GivesTheLinesOfALineFn) {
  struct Sink final : platform::LineSink {
    void Ascii(std::string_view l) override {
      // A fatal assertion leaves only this method, so a line that fails is not stored and the
      // comparison of the lines fails as well. Below 0x80 a byte has the same value as its UTF-16
      // unit, which is why copying the bytes one by one widens them correctly.
      for (const char c : l) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "ASCII only";
      lines.emplace_back(l.begin(), l.end());
      ++ascii;
    }
    void Text(std::u16string_view l) override { lines.emplace_back(l); }
    std::vector<std::u16string> lines;
    std::size_t ascii = 0;
  };
  std::string ansi = "ok 1 2\r\n\x93\xfa\x96\x7b\r\n\x81\n\n\x82\r\x90\r\n";
  std::string utf8 = kBom8 + "a b\r\nx\xE7\xB7\r\n\xEF\xBB\r\r\n\xE6\x97\xA5 \xFF\n\n";
  std::string le = kLE + std::string("a\0 \0\r\0\n\0\xE5\x65\r\0\x3D\xD8\n\0z\0", 18);
  std::string be = kBE + std::string("\0a\0\r\0\r\0\n\x65\xE5\0\n\xDE\x00\0b", 16);
  for (std::string* text : {&ansi, &utf8, &le, &be}) {
    // The round to repeat is the text without its mark, 2 bytes in UTF-16 and 3 in UTF-8. The code
    // page text has no mark and merely loses its first "ok ", so its rounds begin at "1 2".
    const std::string unit = text->substr(text == &le || text == &be ? 2 : 3);
    // The shortest round is 16 bytes, so 200 of them give 3200 and pass the largest fixed block of
    // 1000. The end added after them has no line break, and in UTF-16 it is a single odd byte, so
    // Finish still has a line to hand on.
    for (int k = 0; k < 200; ++k) *text += unit;  // longer than the blocks below
    *text += text == &le || text == &be ? std::string("x", 1) : std::string("tail");
  }
  for (const std::string* text : {&ansi, &utf8, &le, &be}) {
    // Odd sizes cut UTF-16 units in half; the last size gives everything in one Feed.
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64},
                                    std::size_t{1000}, text->size()}) {
      std::vector<std::u16string> want;
      platform::CodecLosses wantLosses, gotLosses;
      platform::LineDecoder plain([&](std::u16string_view l) { want.emplace_back(l); });
      plain.TrackLosses(&wantLosses);
      Sink sink;
      platform::LineDecoder bytes(sink);
      bytes.TrackLosses(&gotLosses);
      for (std::size_t at = 0; at < text->size(); at += block) {
        plain.Feed(std::string_view(*text).substr(at, block));
        bytes.Feed(std::string_view(*text).substr(at, block));
      }
      plain.Finish();
      bytes.Finish();
      // Set after Finish, when the encoding it prints has been settled by the input.
      SCOPED_TRACE(testing::Message()
                   << "encoding " << static_cast<int>(bytes.Encoding()) << ", blocks of " << block);
      EXPECT_EQ(bytes.Encoding(), plain.Encoding());
      EXPECT_EQ(sink.lines, want);
      // Shows that the byte path is really used. In the UTF-16BE text only the first "a" and the
      // empty line of each of the 201 rounds are ASCII, 202 in all, so empty lines have to arrive
      // through Ascii too.
      EXPECT_GT(sink.ascii, 200u);
      EXPECT_LT(sink.ascii, want.size());
      EXPECT_EQ(gotLosses.count, wantLosses.count);
      // Equal counts would prove little if both were zero.
      EXPECT_GT(gotLosses.count, 0u);
      EXPECT_EQ(gotLosses.firstLines, wantLosses.firstLines);
      EXPECT_EQ(gotLosses.moreLines, wantLosses.moreLines);
    }
  }
}

TEST(CodecLossesTest, EncodingCountsCharactersByLine) {
  const struct {
    // True encodes as UTF-8 with a mark in front, false for code page 932 without one.
    bool utf8;
    std::vector<std::u16string> pieces;  // each LF in them ends a line
    std::string bytes;
    // Characters lost, not bytes: U+20AC, the pair U+1F600 and a lone D83D make 3. U+FFFD itself
    // is a loss in the code page, which lacks it, but not in UTF-8.
    std::size_t count;
    std::vector<std::size_t> lines;
  } cases[] = {
      {false,
       {u"a\u20ACb", u"\r\n", u"ok\r\n", u"\U0001F600\xD83D", u"\r\n"},
       "a?b\r\nok\r\n??\r\n",
       3,
       {1, 3}},
      {false, {u"\u7DDA\uFFFD\n\n\u00E9"}, "\x90\xFC?\n\n?", 2, {1, 3}},
      // A pair split between pieces is whole; a high surrogate left waiting
      // is lost on its line.
      {true,
       {u"a\xD83D", u"\xDE00\r\n", u"\xDE00\n\xD83D", u"\n"},
       "\xEF\xBB\xBF"
       "a\xF0\x9F\x98\x80\r\n\xEF\xBF\xBD\n\xEF\xBF\xBD\n",
       2,
       {2, 3}},
      {true, {u"\uFFFD\n\xD83D"}, "\xEF\xBB\xBF\xEF\xBF\xBD\n\xEF\xBF\xBD", 1, {2}},
  };
  for (const auto& c : cases) {
    platform::TextEncoder encoder(c.utf8);
    platform::CodecLosses losses;
    encoder.TrackLosses(&losses);
    for (const std::u16string& piece : c.pieces) encoder.Append(piece);
    // Asked for before the losses: in the last case nothing follows the D83D, so only at the end
    // of the text is it known to have no partner.
    EXPECT_EQ(encoder.Bytes(), c.bytes) << testfiles::U8(c.pieces[0]);
    EXPECT_EQ(losses.count, c.count) << testfiles::U8(c.pieces[0]);
    EXPECT_EQ(losses.firstLines, c.lines) << testfiles::U8(c.pieces[0]);
  }
}

}  // namespace

#include "exchange/Tokenizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/CaseNames.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;
using testfiles::U8;

namespace {

// Splits and copies the tokens out, so the result outlives the next Split on the same tokenizer.
// It also checks that the returned count and Count() agree.
std::vector<std::string> Tokens(JwwTokenizer& t, const std::u16string& line) {
  const int32_t n = t.Split(line);
  EXPECT_EQ(n, t.Count());
  std::vector<std::string> out;
  for (int32_t k = 0; k < n; ++k) out.push_back(U8(t[k]));
  return out;
}

struct Case {
  const char* name;
  const char* line;  // UTF-8
  std::vector<std::string> tokens;
  // The suite builds its test names from this printout, so it must yield a valid and distinct
  // name, not a dump of the members.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << testcases::CaseName(c.name); }
};

class TokenizerCases : public testing::TestWithParam<Case> {};

TEST_P(TokenizerCases, CutsLine) {
  JwwTokenizer t;
  EXPECT_EQ(Tokens(t, U16(GetParam().line)), GetParam().tokens) << GetParam().line;
}

// clang-format off
const Case kCases[] = {
    // Quote rule: the first quote is dropped and keeps the rest in one token.
    {"QuoteKeepsTheRest", "ch 1 2 3 4 \"two words\"", {"ch", "1", "2", "3", "4", "two words\""}},
    {"LaterQuotesAndEqualsAreText", "ch 1 2 3 4 \"a \"b\" c=d",
     {"ch", "1", "2", "3", "4", "a \"b\" c=d"}},
    {"QuoteInsideAToken", "0\"abc", {"0abc"}},
    {"QuoteThenBlank", "\" ", {" "}},
    // Equals rule: kept, and it ends the open state too.
    {"EqualsKeepsTheRest", "file=C:/my dir/a b.jww", {"file=C:/my dir/a b.jww"}},
    {"EqualsInSecondToken", "x y=1 2\t3", {"x", "y=1 23"}},
    // Separators: runs count once, leading ones are skipped, a trailing
    // one opens an empty last token.
    {"BlankAndTabRuns", "   a  \t b", {"a", "b"}},
    {"TrailingBlank", "hk 5 ", {"hk", "5", ""}},
    {"Tab", "a\tb", {"a", "b"}},
    {"TabInsideQuote", "ch 0 0 1 0 \"x\ty\"", {"ch", "0", "0", "1", "0", "xy\""}},
    {"ControlCharacters", "a\x01\x1f" "b\r", {"ab"}},
    // Characters outside ASCII are token text, blanks of full width too.
    {"FullWidthBlank", "日本　語 x", {"日本　語", "x"}},
    {"HalfWidthKana", "ｶﾅ ﾃﾞｰﾀ", {"ｶﾅ", "ﾃﾞｰﾀ"}},
    {"SurrogatePairs", "𠮷野 \xf0\x9f\x98\x80", {"𠮷野", "😀"}},
    // Nothing to dispatch.
    {"Empty", "", {}},
    {"Blanks", "    ", {}},
    {"TabsAndBlanks", "\t \t", {}},
    {"LoneQuote", "\"", {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lines, TokenizerCases, testing::ValuesIn(kCases),
                         testing::PrintToStringParamName());

// Builds n tokens with single blanks between them and none at the end: 3 gives "t0 t1 t2". A
// trailing blank would itself open another token.
std::u16string Numbered(int32_t n) {
  std::u16string line;
  for (int32_t k = 0; k < n; ++k) {
    if (k) line.push_back(u' ');
    line += u't';
    line += U16(std::to_string(k));
  }
  return line;
}

// The limit is met from both sides: 399 tokens and a blank open an empty 400th, while after 400 a
// blank, more words or quoted text are dropped and t399 stays last. A quote that opens the 400th
// token still takes the rest of the line.
TEST(Tokenizer, KeepsAtMost400Tokens) {
  struct {
    std::u16string line;
    int32_t count;
    std::string last;
  } cases[] = {
      {Numbered(399) + u" ", 400, ""},
      {Numbered(400), 400, "t399"},
      {Numbered(400) + u" ", 400, "t399"},
      {Numbered(450), 400, "t399"},
      {Numbered(400) + u" \"quoted text", 400, "t399"},
      {Numbered(399) + u" \"rest of the line", 400, "rest of the line"},
  };
  JwwTokenizer t;
  for (const auto& c : cases) {
    EXPECT_EQ(t.Split(c.line), c.count);
    EXPECT_EQ(U8(t[c.count - 1]), c.last);
    EXPECT_EQ(U8(t[0]), "t0");
    // Reading one past the last token gives an empty string, even at index 400, just beyond the
    // limit.
    EXPECT_TRUE(t[c.count].empty());
  }
}

TEST(Tokenizer, ReusedAcrossLinesKeepsNothing) {
  JwwTokenizer t;
  // Fills many slots first; without 300 old tokens the checks below would prove nothing.
  ASSERT_EQ(t.Split(Numbered(300)), 300);
  EXPECT_EQ(Tokens(t, u"a b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(t[2].empty());
  // Index 299 held "t299" a moment ago. Commands with optional arguments would otherwise pick up
  // leftovers of a longer line.
  EXPECT_TRUE(t[299].empty());
  EXPECT_EQ(t.Split(u"   "), 0);
  EXPECT_TRUE(t[0].empty());
  // A negative index is answered with an empty token too, not with an access before the first one.
  EXPECT_TRUE(t[-1].empty());
}

// A line of ASCII bytes is cut as the same line widened, wherever it
// holds only token text and separators; any other line is left to the
// full rules. The bytes are cut from a copy: the line itself may end
// anywhere, here right at the end of its own buffer.
TEST(Tokenizer, BytesCutAsTheLineWidened) {
  std::mt19937 rng(400);
  const std::string alphabet = "   \t\t12.5-eaZ\"=\x01\x1f~";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  JwwTokenizer bytes, units;
  for (int k = 0; k < 100'000; ++k) {
    // Mostly text and separators; every fourth line may hold the rest.
    const size_t letters = k % 4 == 0 ? alphabet.size() : alphabet.size() - 4;
    std::string line;
    const size_t len = std::uniform_int_distribution<size_t>(0, k % 50 == 0 ? 1200 : 40)(rng);
    for (size_t i = 0; i < len; ++i) line += alphabet[pick(rng) % letters];
    const auto exact = std::make_unique<char[]>(line.size() + 1);
    line.copy(exact.get(), line.size());
    const int32_t n = bytes.SplitBytes(std::string_view(exact.get(), line.size()));
    const std::u16string wide(line.begin(), line.end());
    const int32_t m = units.Split(wide);
    const bool plain = line.find_first_of("\"=\x01\x1f") == std::string::npos;
    ASSERT_EQ(n < 0, !plain) << line;
    if (n < 0) continue;
    ASSERT_EQ(n, m) << line;
    ASSERT_TRUE(line.empty() || bytes.Bytes());
    for (int32_t t = 0; t < n; ++t) {
      ASSERT_EQ(std::u16string(bytes[t]), std::u16string(units[t])) << line << " token " << t;
      ASSERT_EQ(std::string(bytes.Byte(t)), U8(units[t])) << line << " token " << t;
    }
  }
}

TEST(Tokenizer, BytesKeepAtMost400TokensAndDropTheRest) {
  JwwTokenizer t;
  const std::string line = U8(Numbered(400)) + " \"quoted text";
  EXPECT_EQ(t.SplitBytes(line), 400);
  EXPECT_EQ(t.Byte(399), "t399");
  EXPECT_EQ(U8(t[399]), "t399");
  EXPECT_EQ(t.SplitBytes("\xE6\x97\xA5 1"), -1);  // not ASCII: decoded instead
  EXPECT_FALSE(t.Bytes());
  EXPECT_EQ(t.Split(u"a b"), 2);
  EXPECT_FALSE(t.Bytes());
  EXPECT_TRUE(t.Byte(0).empty());
}

}  // namespace

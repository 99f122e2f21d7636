/*
 * Checks how one line of the exchange file is cut into tokens, including the quote and equals
 * rules, blank runs, control characters and text outside ASCII. A table of lines with their
 * expected tokens drives the parameterized test, and two further tests cover the limit of 400
 * tokens and the reuse of one tokenizer. Lines go in as UTF-16 and tokens are compared as UTF-8,
 * so failures print readably. Split has to run first, since Count and the index operator describe
 * the line split last.
 */
#include "exchange/Tokenizer.h"

#include <gtest/gtest.h>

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

}  // namespace

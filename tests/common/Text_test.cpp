/*
 * Tests the text helpers, which count and cut in UTF-16 code units, not characters. The cases
 * cover ordinary text and its edges: empty text, a start before 0 or past the end, embedded NULs,
 * and kMixed, whose units are 線 at 0, the surrogate pair at 1 and 2, a at 3 and b at 4. Positions
 * out of range are expected to give an empty text, and a search without a hit -1, not a failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/MyFunc.h"

namespace {

using namespace std::string_literals;

// Japanese text with a surrogate pair (U+20BB7) in the middle.
const std::u16string kMixed = u"線\U00020BB7ab";

TEST(TextLen, CountsCodeUnits) {
  EXPECT_EQ(TextLen(u""), 0);
  EXPECT_EQ(TextLen(u"abc"), 3);
  EXPECT_EQ(TextLen(kMixed), 5);
  EXPECT_EQ(TextLen(u"a\0b"s), 3);
}

TEST(CharAt, GivesOneCodeUnit) {
  EXPECT_EQ(CharAt(u"abc", 0), u"a");
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  EXPECT_EQ(CharAt(kMixed, 0), u"線");
  // Half of the pair comes back as it is. Alone it is no valid character, so a caller that shows
  // text must keep both halves together.
  EXPECT_EQ(CharAt(kMixed, 1), std::u16string(1, u'\xD842'));
  EXPECT_EQ(CharAt(kMixed, 2), std::u16string(1, u'\xDFB7'));
  EXPECT_EQ(CharAt(u"a\0b"s, 1), std::u16string(1, u'\0'));
  // Outside the text: nothing, rather than a read past the end.
  EXPECT_EQ(CharAt(u"abc", 3), u"");
  EXPECT_EQ(CharAt(u"abc", -1), u"");
  EXPECT_EQ(CharAt(u"", 0), u"");
}

TEST(TextPos, FindsTheFirstOccurrence) {
  struct Case {
    std::u16string sub, text;
    int32_t want;
  };
  // An empty sub is not found, unlike with std::u16string::find, which gives 0. The low surrogate
  // is found at 2, inside the pair, so a hit need not lie on a character boundary.
  const std::vector<Case> cases = {
      {u"a", u"abcabc", 0},
      {u"c", u"abcabc", 2},
      {u"bca", u"abcabc", 1},
      {u"abcabc", u"abcabc", 0},
      {u"abcabcd", u"abcabc", -1},
      {u"x", u"abcabc", -1},
      {u"", u"abc", -1},
      {u"a", u"", -1},
      {u"", u"", -1},
      {u"ab", kMixed, 3},
      {u"\xDFB7"s, kMixed, 2},
      {u"C", u"abc", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextPos(c.sub, c.text), c.want)
        << "sub of length " << c.sub.size() << " in text of length " << c.text.size();
  }
}

TEST(SubTextFrom, CutsFromTheStart) {
  struct Case {
    int32_t start;
    std::u16string want;
  };
  // A negative start counts as 0, even INT32_MIN, which has no positive counterpart to negate to.
  const std::vector<Case> cases = {
      {0, u"hello"},  {1, u"ello"},          {4, u"o"},        {5, u""}, {6, u""},
      {-3, u"hello"}, {INT32_MIN, u"hello"}, {INT32_MAX, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(SubTextFrom(u"hello", c.start), c.want) << c.start;
  EXPECT_EQ(SubTextFrom(u"", 0), u"");
  EXPECT_EQ(SubTextFrom(u"", -1), u"");
}

TEST(SubText, CutsCountUnitsAtMost) {
  struct Case {
    int32_t start, count;
    std::u16string want;
  };
  // With start and count both INT32_MAX, an end computed as their int32_t sum would overflow.
  const std::vector<Case> cases = {
      {0, 2, u"he"},        {1, 3, u"ell"},
      {3, 10, u"lo"},  // cut at the end
      {0, 5, u"hello"},     {0, INT32_MAX, u"hello"},
      {2, 0, u""},          {-2, 3, u"hel"},  // a negative start does not shorten the count
      {INT32_MIN, 1, u"h"}, {1, -1, u""},
      {-1, -1, u""},        {5, 1, u""},
      {9, 1, u""},          {INT32_MAX, INT32_MAX, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SubText(u"hello", c.start, c.count), c.want) << c.start << ", " << c.count;
  }
  EXPECT_EQ(SubText(u"", 0, 1), u"");
  EXPECT_EQ(SubText(kMixed, 1, 2), u"\U00020BB7");
}

TEST(StripBlanks, RemovesSpacesAndControlCodes) {
  struct Case {
    std::u16string text, want;
  };
  // Removed are units up to U+0020 and the full-width blank U+3000, wherever they stand. NUL is
  // one of them, hence the s suffix, which keeps the text behind it.
  const std::vector<Case> cases = {
      {u"", u""},
      {u" a b ", u"ab"},
      {u"\u3000線\u3000幅\u3000", u"線幅"},
      {u"\t1\r\n2\x1F"s, u"12"},
      {u"\0x\0"s, u"x"},
      {u"   \t\u3000", u""},
      // Neighbours of the removed code units stay.
      {u"!~\x7F\u00A0\u2002\u2FFF\u3001\uFEFF"s, u"!~\x7F\u00A0\u2002\u2FFF\u3001\uFEFF"s},
      {kMixed + u" ", kMixed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StripBlanks(c.text), c.want) << "text of length " << c.text.size();
  }
}

TEST(IsHalfWidth, CoversAsciiAndHalfWidthKana) {
  struct Case {
    char16_t c;
    bool want;
  };
  // The bounds are tested from both sides: 0x20 to 0x7E, and U+FF61 to U+FF9F for the kana.
  const Case cases[] = {
      {u'\x1F', false},   {u' ', true},     {u'A', true},      {u'~', true},
      {u'\x7F', false},   {u'\xA5', false}, {u'あ', false},    {u'\xFF60', false},
      {u'\xFF61', true},  {u'ｱ', true},     {u'\xFF9F', true}, {u'\xFFA0', false},
      {u'\xFF21', false},  // full-width A
      {u'\0', false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsHalfWidth(c.c), c.want) << "U+" << std::hex << static_cast<int>(c.c);
  }
}

TEST(SurrogateKind, TellsHighFromLow) {
  struct Case {
    char16_t c;
    int32_t want;
  };
  const Case cases[] = {
      {u'\xD7FF', 0}, {u'\xD800', 1}, {u'\xDBFF', 1}, {u'\xDC00', 2},
      {u'\xDFFF', 2}, {u'\xE000', 0}, {u'a', 0},      {u'\0', 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SurrogateKind(c.c), c.want) << "U+" << std::hex << static_cast<int>(c.c);
  }
  EXPECT_EQ(SurrogateKind(kMixed[1]), 1);
  EXPECT_EQ(SurrogateKind(kMixed[2]), 2);
}

}  // namespace

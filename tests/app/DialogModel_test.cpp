// The settings dialog's lists and its filling and OK rules.
#include "app/DialogModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

using testfiles::U16;

namespace {

// The colour list is the current colour, nine numbered ones and SXF-1 to SXF-256: 1 + 9 + 256 =
// 266 items, with SXF-100 at index 109. The line types are 1 + 9 + 5 random + 4 double-length + 32
// SXF = 51, so SXF starts at index 19. The settings store these indices, so moving an item changes
// what an existing settings file selects.
TEST(DialogItemsTest, TextsAtEveryBoundary) {
  const std::vector<std::u16string> colours = dialog::ColorItems();
  const std::vector<std::u16string> types = dialog::LineTypeItems();
  ASSERT_EQ(colours.size(), 266u);
  ASSERT_EQ(types.size(), 51u);
  const struct {
    const std::vector<std::u16string>& list;
    size_t index;
    const char* text;
  } cases[] = {
      {colours, 0, "現在線色"},   {colours, 1, "線色1"},      {colours, 9, "線色9"},
      {colours, 10, "SXF-1"},     {colours, 109, "SXF-100"},  {colours, 265, "SXF-256"},
      {types, 0, "現在線種"},     {types, 1, "線種1"},        {types, 9, "線種9"},
      {types, 10, "ランダム線1"}, {types, 14, "ランダム線5"}, {types, 15, "倍長線種1"},
      {types, 18, "倍長線種4"},   {types, 19, "SXF-1"},       {types, 50, "SXF-32"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.list[c.index], U16(c.text)) << c.index;
  // No item repeated or skipped inside a run of numbers.
  EXPECT_EQ(std::set<std::u16string>(colours.begin(), colours.end()).size(), colours.size());
  EXPECT_EQ(std::set<std::u16string>(types.begin(), types.end()).size(), types.size());
}

struct FillCase {
  int32_t col, ltp, wid;
  int32_t colourIndex, typeIndex;
  std::u16string width;
};

// An index outside its list selects nothing: 265 is the last colour, while 266 gives -1, as a
// negative index does. The width is free text: a negative value gives an empty box, 0 stays "0",
// and 30000 is shown as it is.
TEST(DialogFillTest, SelectionsAndWidthText) {
  const FillCase cases[] = {
      {0, 0, -1, 0, 0, u""},        {265, 50, 0, 265, 50, u"0"}, {266, 51, 25, -1, -1, u"25"},
      {300, 4, 100, -1, 4, u"100"}, {-1, -1, -5, -1, -1, u""},   {7, -2, 30000, 7, -1, u"30000"},
  };
  for (const FillCase& c : cases) {
    TComboBox colour, type, width;
    // Leftovers that Fill has to replace. A list appended to instead of rebuilt would differ from
    // the expected items, and the old width text would show up where an empty box is expected.
    colour.Add(u"stale");
    colour.ItemIndex = 0;
    width.Items = dialog::WidthSuggestions();
    width.Text = u"stale";
    dialog::Fill(colour, type, width, c.col, c.ltp, c.wid);
    SCOPED_TRACE(testing::Message() << c.col << " " << c.ltp << " " << c.wid);
    EXPECT_EQ(colour.Items, dialog::ColorItems());
    EXPECT_EQ(type.Items, dialog::LineTypeItems());
    EXPECT_EQ(width.Items, dialog::WidthSuggestions());
    EXPECT_EQ(colour.ItemIndex, c.colourIndex);
    EXPECT_EQ(type.ItemIndex, c.typeIndex);
    EXPECT_EQ(width.Text, c.width);
  }
}

struct OkCase {
  int32_t colourIndex, typeIndex;
  const char16_t* width;
  int32_t col, ltp, wid;
};

TEST(DialogOkTest, StoredValues) {
  // A leading blank is accepted and a trailing one is not: " 25" gives 25, "25 " gives 0. "$1A" is
  // hexadecimal and gives 26. Of these texts just the empty one gives -1.
  const OkCase cases[] = {
      {0, 0, u"", 0, 0, -1},          {12, 19, u"25", 12, 19, 25}, {-1, -1, u"abc", -1, -1, 0},
      {265, 50, u" 25", 265, 50, 25}, {3, 4, u"25 ", 3, 4, 0},     {3, 4, u"$1A", 3, 4, 26},
      {3, 4, u"-5", 3, 4, -5},        {3, 4, u"0", 3, 4, 0},
  };
  for (const OkCase& c : cases) {
    TComboBox colour, type, width;
    dialog::Fill(colour, type, width, 0, 0, -1);
    colour.ItemIndex = c.colourIndex;
    type.ItemIndex = c.typeIndex;
    width.Text = c.width;
    // No case expects 99, so a value that Read leaves unset fails its comparison.
    int32_t col = 99, ltp = 99, wid = 99;
    dialog::Read(colour, type, width, col, ltp, wid);
    SCOPED_TRACE(testfiles::U8(c.width));
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(ltp, c.ltp);
    EXPECT_EQ(wid, c.wid);
  }
}

// A width stored as -5 comes back as an empty box, which OK stores as -1.
TEST(DialogOkTest, NegativeWidthRoundTripsToHostWidth) {
  TComboBox colour, type, width;
  dialog::Fill(colour, type, width, 2, 3, -5);
  int32_t col = 0, ltp = 0, wid = 0;
  dialog::Read(colour, type, width, col, ltp, wid);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(ltp, 3);
  EXPECT_EQ(wid, -1);
}

}  // namespace

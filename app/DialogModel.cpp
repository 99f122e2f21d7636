/*
 * Builds the dialog's item lists and carries the settings into the combo boxes and back. An item's
 * position in its list is the number that gets stored, so inserting or reordering items changes
 * what existing settings files mean. An index outside its list comes back from Fill and Read as
 * -1.
 */
#include "app/DialogModel.h"

#include "common/MyFunc.h"

namespace {

void AddNumbered(std::vector<std::u16string>& items, const std::u16string& stem, int32_t last) {
  for (int32_t k = 1; k <= last; ++k) items.push_back(stem + IntToText(k));
}

void Select(TComboBox& box, int32_t index) {
  const bool has = index >= 0 && static_cast<size_t>(index) < box.Items.size();
  box.ItemIndex = has ? index : -1;
  box.Text = has ? box.Items[static_cast<size_t>(index)] : std::u16string();
}

int32_t Selected(const TComboBox& box) {
  const bool has = box.ItemIndex >= 0 && static_cast<size_t>(box.ItemIndex) < box.Items.size();
  return has ? box.ItemIndex : -1;
}

}  // namespace

namespace dialog {

// SXF-n sits at index 9 + n: SXF-1 is 10 and SXF-256 is 265.
std::vector<std::u16string> ColorItems() {
  std::vector<std::u16string> items{u"現在線色"};
  AddNumbered(items, u"線色", 9);
  AddNumbered(items, u"SXF-", 256);
  return items;
}

// The numbered groups start at 1, 10, 15 and 19, so SXF-32 is index 50.
std::vector<std::u16string> LineTypeItems() {
  std::vector<std::u16string> items{u"現在線種"};
  AddNumbered(items, u"線種", 9);
  AddNumbered(items, u"ランダム線", 5);
  AddNumbered(items, u"倍長線種", 4);
  AddNumbered(items, u"SXF-", 32);
  return items;
}

std::vector<std::u16string> WidthSuggestions() {
  return {u"", u"10", u"15", u"20", u"25", u"30", u"35", u"40", u"45", u"50", u"80", u"100"};
}

void Fill(TComboBox& colour, TComboBox& lineType, TComboBox& width, int32_t col, int32_t ltp,
          int32_t wid) {
  colour.Clear();
  for (auto& item : ColorItems()) colour.Add(std::move(item));
  lineType.Clear();
  for (auto& item : LineTypeItems()) lineType.Add(std::move(item));
  width.Text.clear();
  // Select checks the index against Items, so both lists must be full by now.
  Select(colour, col);
  Select(lineType, ltp);
  if (wid >= 0) width.Text = IntToText(wid);
}

void Read(const TComboBox& colour, const TComboBox& lineType, const TComboBox& width, int32_t& col,
          int32_t& ltp, int32_t& wid) {
  col = Selected(colour);
  ltp = Selected(lineType);
  wid = width.Text.empty() ? -1 : StrToIntSafe(width.Text);
}

}  // namespace dialog

#include "app/DialogModel.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "common/MyFunc.h"
#include "exchange/HostNumbers.h"

namespace {

// What the lists call each run of host numbers, beside the run of the same
// place in exchange/HostNumbers.h; a run that no list position reaches has
// none.
constexpr std::array<std::u16string_view, jwwgaibu::kHostColours.size()> kColourStems{u"線色", u"",
                                                                                      u"SXF-"};
constexpr std::array<std::u16string_view, jwwgaibu::kHostLineTypes.size()> kLineTypeStems{
    u"線種", u"ランダム線", u"倍長線種", u"SXF-"};

// Item 0 the host's current value, then every run that list positions reach,
// in their order, each numbered from 1: the item at a list position names
// the number ConvCol or ConvLtp makes of that position.
template <std::size_t N>
std::vector<std::u16string> ListItems(const std::array<jwwgaibu::HostNumberRun, N>& runs,
                                      std::u16string_view current,
                                      const std::array<std::u16string_view, N>& stems) {
  std::vector<std::u16string> items{std::u16string(current)};
  for (std::size_t i = 0; i < N; ++i) {
    if (runs[i].listFirst == 0) continue;
    for (int32_t k = 1; k <= runs[i].last - runs[i].first + 1; ++k) {
      items.push_back(std::u16string(stems[i]) + IntToText(k));
    }
  }
  return items;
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

std::vector<std::u16string> ColorItems() {
  return ListItems(jwwgaibu::kHostColours, u"現在線色", kColourStems);
}

std::vector<std::u16string> LineTypeItems() {
  return ListItems(jwwgaibu::kHostLineTypes, u"現在線種", kLineTypeStems);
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

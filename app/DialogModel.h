// The settings dialog without a window: its item lists and the rules that
// turn the stored values into a filled dialog and a confirmed dialog back
// into stored values. Every window presents these lists.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A drop-down list of the dialog: items, selected index (-1 for none), text.
struct TComboBox {
  std::vector<std::u16string> Items;
  int32_t ItemIndex = -1;
  std::u16string Text;

  void Clear() {
    Items.clear();
    ItemIndex = -1;
  }
  void Add(std::u16string item) { Items.push_back(std::move(item)); }
};

namespace dialog {

std::vector<std::u16string> ColorItems();        // 266 items, index = dialog colour
std::vector<std::u16string> LineTypeItems();     // 51 items, index = dialog line type
std::vector<std::u16string> WidthSuggestions();  // 12, the first one empty

// Fills the three lists from the stored values. An index the list lacks
// leaves it without a selection; a negative width leaves the box empty.
void Fill(TComboBox& colour, TComboBox& lineType, TComboBox& width, int32_t col, int32_t ltp,
          int32_t wid);

// What OK stores: the selected indices (-1 for none) and the width text as a
// number, -1 when it is empty.
void Read(const TComboBox& colour, const TComboBox& lineType, const TComboBox& width, int32_t& col,
          int32_t& ltp, int32_t& wid);

}  // namespace dialog

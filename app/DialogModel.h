// The settings dialog without a window: its item lists and the rules that
// turn the stored values into a filled dialog and a confirmed dialog back
// into stored values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Unit1.h"

std::vector<std::u16string> ColorItems();        // 266 items, index = dialog colour
std::vector<std::u16string> LineTypeItems();     // 51 items, index = dialog line type
std::vector<std::u16string> WidthSuggestions();  // 12, the first one empty

// Fills the three lists from the stored values. An index the list lacks
// leaves it without a selection; a negative width leaves the box empty.
void FillDialog(TComboBox& colour, TComboBox& lineType, TComboBox& width, int32_t col, int32_t ltp,
                int32_t wid);

// What OK stores: the selected indices (-1 for none) and the width text as a
// number, -1 when it is empty.
void ReadDialog(const TComboBox& colour, const TComboBox& lineType, const TComboBox& width,
                int32_t& col, int32_t& ltp, int32_t& wid);

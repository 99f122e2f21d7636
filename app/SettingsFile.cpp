#include "app/SettingsFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/MyFunc.h"
#include "common/NumberScan.h"
#include "platform/TextFile.h"

namespace {

// The lines in file order: each an integer or a decimal value.
using Field = std::variant<int32_t TSettings::*, double TSettings::*>;
constexpr std::array<Field, 7> kLines{
    &TSettings::left, &TSettings::top, &TSettings::LastPx, &TSettings::LastPy,
    &TSettings::col,  &TSettings::ltp, &TSettings::wid,
};

// A hand-edited number beyond the range of a double would be saved as "INF",
// which reads back as 0; take it as 0 right away.
double FiniteOr0(double v) {
  return std::isfinite(v) ? v : 0.0;
}

// A line's number as StrToIntSafe and StrToFloatSafe read it, taken in
// pieces, so that a line of any length is read in a few kilobytes.
struct LineNumber {
  IntScan whole;
  FloatScan decimal;
  void Append(std::u16string_view piece) {
    whole.Append(piece);
    decimal.Append(piece);
  }
};

}  // namespace

bool ReadSettings(const std::u16string& path, TSettings& s) {
  if (!FileExistsSafe(path)) return false;
  // Lines after the seventh are read only to the end of the file: a read
  // error anywhere leaves every value as it was.
  std::vector<LineNumber> lines(1);
  platform::TextEncoding encoding{};
  const bool read =
      platform::ReadTextLinePieces(path, encoding, [&](std::u16string_view piece, bool ends) {
        if (lines.size() > kLines.size()) return;
        lines.back().Append(piece);
        if (ends) lines.emplace_back();
      });
  if (!read) return false;
  // The last entry is a line not yet begun, unless the seventh is the last.
  const std::size_t n = std::min(lines.size() - 1, kLines.size());
  TSettings got = s;
  for (std::size_t i = 0; i < n; ++i) {
    std::visit(
        [&](auto field) {
          if constexpr (std::is_same_v<decltype(field), double TSettings::*>) {
            got.*field = FiniteOr0(lines[i].decimal.Value());
          } else {
            got.*field = lines[i].whole.Value();
          }
        },
        kLines[i]);
  }
  s = got;
  return true;
}

bool SaveSettings(const std::u16string& path, const TSettings& s) {
  std::vector<std::u16string> lines;
  for (const Field& f : kLines) {
    std::visit(
        [&](auto field) {
          if constexpr (std::is_same_v<decltype(field), double TSettings::*>) {
            lines.push_back(FloatToText(s.*field));
          } else {
            lines.push_back(IntToText(s.*field));
          }
        },
        f);
  }
  return platform::SaveTextLines(path, lines, true);
}

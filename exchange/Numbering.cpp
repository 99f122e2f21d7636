// The host's colour and line-type numbering: list positions to host numbers
// (ConvCol, ConvLtp) and host colours to RGB (ColToRGB).
#include <array>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

namespace {

// No upper bound applies; near the top of the range the sum wraps as 32-bit
// arithmetic does instead of overflowing.
int32_t Offset(int32_t n, int32_t by) {
  return static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(by));
}

}  // namespace

// Callers number colours by list position: 0 the host's current colour, 1 to 9
// the standard colours, from 10 on the SXF colours (host 101 onwards).
int32_t TJGdata::ConvCol(int32_t n) {
  if (n <= 0) return CurCol;
  if (n <= 9) return n;
  return Offset(n, 91);
}

// Line types by list position: 10 to 14 random lines (host 11 to 15), 15 to 18
// double-length types (host 16 to 19), from 19 on the SXF types (host 31 on).
int32_t TJGdata::ConvLtp(int32_t n) {
  if (n <= 0) return CurLtp;
  if (n <= 9) return n;
  if (n <= 18) return n + 1;
  return Offset(n, 12);
}

int32_t TJGdata::ColToRGB(int32_t col) {
  // As 0xRRGGBB.
  static constexpr std::array<int32_t, 9> kStandard{
      0x00C0C0, 0x000000, 0x00C000, 0xC0C000, 0xC000C0, 0x0000FF, 0x008080, 0xFF0080, 0xFF80FF};
  static constexpr std::array<int32_t, 16> kSxf{
      0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x000000,
      0xC00080, 0xC08040, 0xFF8000, 0x80C080, 0x0080FF, 0x8040FF, 0xC0C0C0, 0x808080};
  int32_t c = -1;
  if (col >= 1 && col <= 9) c = kStandard[static_cast<size_t>(col - 1)];
  if (col >= 101 && col <= 116) c = kSxf[static_cast<size_t>(col - 101)];
  return c >= 0 ? MakeRGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF) : 0;
}

// The host's colour and line-type numbering on TJGdata: list positions to
// host numbers (ConvCol, ConvLtp) and host colours to RGB (ColToRGB).
#include "common/MyFunc.h"
#include "exchange/HostNumbers.h"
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
  return jwwgaibu::ColourRgb(col);
}

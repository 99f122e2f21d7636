// The host's colour and line-type numbering on TJGdata: list positions to
// host numbers (ConvCol, ConvLtp) and host colours to RGB (ColToRGB). Both
// conversions read the runs of exchange/HostNumbers.h, the one place where
// the numbering is written down.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "common/MyFunc.h"
#include "exchange/HostNumbers.h"
#include "exchange/JwwGaibu.h"

namespace {

using jwwgaibu::HostNumberRun;

// The runs that list positions reach must follow on from position 1 without
// a gap, each in the order of its list positions, or a position would
// convert to no number or to two.
template <std::size_t N>
constexpr bool ListPositionsFollowOn(const std::array<HostNumberRun, N>& runs) {
  int32_t next = 1;
  for (const HostNumberRun& r : runs) {
    if (r.listFirst == 0) continue;
    if (r.listFirst != next || r.last < r.first) return false;
    next = r.listFirst + (r.last - r.first) + 1;
  }
  return next > 1;
}
static_assert(ListPositionsFollowOn(jwwgaibu::kHostColours));
static_assert(ListPositionsFollowOn(jwwgaibu::kHostLineTypes));

// List position `n` in the runs: 0 or less is the host's current value; the
// last run goes on past its last number without an upper bound. A position
// whose host number would not fit a 32-bit integer is out of range as one
// below 1 is, and gives the current value too: nothing here can overflow.
template <std::size_t N>
int32_t FromList(const std::array<HostNumberRun, N>& runs, int32_t n, int32_t current) {
  if (n <= 0) return current;
  const HostNumberRun* run = nullptr;
  for (const HostNumberRun& r : runs) {
    if (r.listFirst != 0 && r.listFirst <= n) run = &r;
  }
  if (!run) return current;
  const int64_t host = int64_t{run->first} + (int64_t{n} - run->listFirst);
  return host <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(host) : current;
}

}  // namespace

int32_t TJGdata::ConvCol(int32_t n) {
  return FromList(jwwgaibu::kHostColours, n, CurCol);
}

int32_t TJGdata::ConvLtp(int32_t n) {
  return FromList(jwwgaibu::kHostLineTypes, n, CurLtp);
}

int32_t TJGdata::ColToRGB(int32_t col) {
  return jwwgaibu::ColourRgb(col);
}

// libFuzzer entry for the line reader. The first byte picks how the rest
// becomes text: as UTF-16LE code units (any code unit, lone surrogates too)
// or byte by byte (ASCII-heavy, so command words come up often). Lines are
// split at LF and read by one object; afterwards the model must still be
// consistent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/EntityKinds.h"
#include "exchange/Internals.h"
#include "exchange/JwwGaibu.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckModel(const TJGdata& d) {
  int32_t seen[16] = {};
  Check(d.EntN >= 0 && static_cast<size_t>(d.EntN) <= d.EntNo.size());
  for (int32_t i = 0; i < d.EntN; ++i) {
    const TJwwEntNo e = d.EntNo[static_cast<size_t>(i)];
    Check(e.yn >= 1 && e.yn <= 15 && e.no == seen[e.yn]++);
  }
  jwwgaibu::ForEachKind([&](auto k) { Check(seen[k.kind] == d.*decltype(k)::count); });
  Check(d.IPoints.size() == 100 && !d.IPoints[0].flg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool wide = (data[0] & 1) == 0;
  std::u16string text;
  if (wide) {
    for (size_t i = 1; i + 1 < size; i += 2) {
      text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
  } else {
    for (size_t i = 1; i < size; ++i) text.push_back(data[i]);
  }
  TJGdata d;
  size_t from = 0;
  while (from <= text.size()) {
    size_t to = text.find(u'\n', from);
    if (to == std::u16string::npos) to = text.size();
    const int32_t row = TJGdataInternals::ParseLine(d, text.substr(from, to - from));
    Check(row >= 0 && row <= 43);
    from = to + 1;
  }
  Check(TJGdataInternals::LGrp(d) >= 0 && TJGdataInternals::LGrp(d) <= 15);
  Check(TJGdataInternals::Lay(d) >= 0 && TJGdataInternals::Lay(d) <= 15);
  CheckModel(d);
  return 0;
}

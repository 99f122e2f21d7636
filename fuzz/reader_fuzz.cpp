// libFuzzer entry for the line reader. The first byte picks how the rest
// becomes text: as UTF-16LE code units (any code unit, lone surrogates too)
// or byte by byte (ASCII-heavy, so command words come up often). Lines are
// split at LF and read by one object; afterwards the model must still be
// consistent. Each line also goes through the dispatch that tools use to
// check a file, into a second object: it must name the same row, with a
// token count that row takes, and build the same model.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/Dispatch.h"
#include "exchange/EntityKinds.h"
#include "exchange/Internals.h"
#include "exchange/JwwGaibu.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Every order entry names a record of its kind, and the entries of one kind
// come in array order.
void CheckModel(const TJGdata& d) {
  int32_t seen[jwwgaibu::kEntKindCount] = {};
  Check(d.EntN >= 0 && static_cast<size_t>(d.EntN) <= d.EntNo.size());
  for (int32_t i = 0; i < d.EntN; ++i) {
    const TJwwEntNo e = d.EntNo[static_cast<size_t>(i)];
    Check(jwwgaibu::VisitEnt(d, e, [&](auto k, const auto&) {
      Check(e.no == seen[k.kind - jwwgaibu::kEntKindFirst]++);
    }));
  }
  jwwgaibu::ForEachKind(
      [&](auto k) { Check(seen[k.kind - jwwgaibu::kEntKindFirst] == d.*decltype(k)::count); });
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
  TJGdata shadow;
  size_t from = 0;
  while (from <= text.size()) {
    size_t to = text.find(u'\n', from);
    if (to == std::u16string::npos) to = text.size();
    const std::u16string line = text.substr(from, to - from);
    const int32_t row = TJGdataInternals::ParseLine(d, line);
    Check(row >= 0 && row <= kJwwRowNone);
    const JwwDispatch dispatch = JwwDispatchLine(line, &shadow);
    Check(dispatch.row == row && (row == 0) == (dispatch.count == 0));
    Check(dispatch.tokens.size() == static_cast<size_t>(dispatch.count));
    auto fits = [&](int32_t r) {
      const JwwRowCount c = JwwRowTokens(r);
      return c.exactly ? dispatch.count == c.n : dispatch.count >= c.n;
    };
    if (row > 0 && row < kJwwRowNone) Check(fits(row));
    for (const int32_t missed : dispatch.missed) Check(!fits(missed));
    from = to + 1;
  }
  CheckModel(d);
  CheckModel(shadow);
  Check(shadow.EntN == d.EntN && shadow.IPointN == d.IPointN);
  // Whatever was read, a line appended now lies in a layer group and a
  // layer the host has.
  d.A_Line(0, 0, 1, 1);
  const TJwwEntAttr& att = d.EntLine[static_cast<size_t>(d.EntLineN) - 1].att;
  Check(att.LGrp >= 0 && att.LGrp <= 15 && att.Lay >= 0 && att.Lay <= 15);
  return 0;
}

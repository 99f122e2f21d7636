// The one place that tells the host's jobs apart by entity kind: a visit of
// entity i (in file order) with its kind and its record.
#pragma once

#include <cstdint>

#include "exchange/JwwGaibu.h"

namespace k274host {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Calls `v(kind, record)` for entity i of the order index; nothing for an
// index or kind outside the model.
template <class V>
void VisitEntity(const TJGdata& jg, int32_t i, V&& v) {
  if (i < 0 || i >= jg.EntN || static_cast<size_t>(i) >= jg.EntNo.size()) return;
  const int32_t yn = jg.EntNo[static_cast<size_t>(i)].yn;
  const size_t no = static_cast<size_t>(jg.EntNo[static_cast<size_t>(i)].no);
  auto visit = [&](const auto& arr) {
    if (no < arr.size()) v(yn, arr[no]);
  };
  switch (yn) {
    case kEntLine:
      visit(jg.EntLine);
      break;
    case kEntCircle:
      visit(jg.EntCirc);
      break;
    case kEntArc:
      visit(jg.EntArc);
      break;
    case kEntText:
      visit(jg.EntText);
      break;
    case kEntPnt:
      visit(jg.EntPnt);
      break;
    case kEntMark:
      visit(jg.EntMark);
      break;
    case kEntDim:
      visit(jg.EntDim);
      break;
    case kEntBlk:
      visit(jg.EntBlk);
      break;
    case kEntSld2:
      visit(jg.EntSld2);
      break;
    case kEntSld3:
      visit(jg.EntSld3);
      break;
    case kEntSld4:
      visit(jg.EntSld4);
      break;
    case kEntSldC:
      visit(jg.EntSldC);
      break;
    case kEntSldE:
      visit(jg.EntSldE);
      break;
    case kEntSldO:
      visit(jg.EntSldO);
      break;
    case kEntSldG:
      visit(jg.EntSldG);
      break;
    default:
      break;
  }
}

// Entities first to last, from index `from` on.
template <class V>
void ForEachEntity(const TJGdata& jg, V&& v, int32_t from = 0) {
  for (int32_t i = from; i < jg.EntN; ++i) VisitEntity(jg, i, v);
}

}  // namespace k274host

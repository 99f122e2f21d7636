// The host's jobs walk the entities through the exchange library's one
// definition of the kinds: a visit of entity i (in file order) with its kind
// number and its record.
#pragma once

#include <cstdint>

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"

namespace k274host {

using jwwgaibu::Overloaded;

// Calls `v(kind, record)` for entity i of the order index; nothing for an
// index or kind outside the model.
template <class V>
void VisitEntity(const TJGdata& jg, int32_t i, V&& v) {
  if (i < 0 || i >= jg.EntN || static_cast<size_t>(i) >= jg.EntNo.size()) return;
  jwwgaibu::VisitEnt(jg, jg.EntNo[static_cast<size_t>(i)],
                     [&](auto k, const auto& record) { v(decltype(k)::kind, record); });
}

// Entities first to last, from index `from` on.
template <class V>
void ForEachEntity(const TJGdata& jg, V&& v, int32_t from = 0) {
  for (int32_t i = from; i < jg.EntN; ++i) VisitEntity(jg, i, v);
}

}  // namespace k274host

// Read-only views of the held entities, bounded by their counts.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"

namespace {

// A count set by hand beyond the storage, or below 0, must not make a view
// reach outside the array.
template <class T>
std::span<const T> Held(const std::vector<T>& v, int32_t n) {
  // The sign is tested before the cast because a negative count cast to size_t turns huge and
  // would then pass for the whole vector.
  const std::size_t k = n > 0 ? static_cast<std::size_t>(n) : 0;
  // The smaller of count and storage wins: n = 5 over 3 records gives 3, n = 2 gives 2, n = -1
  // gives none. The span borrows the vector's storage, so a reallocation leaves it dangling.
  return {v.data(), k < v.size() ? k : v.size()};
}

}  // namespace

// Entries carry a kind and an index into that kind's array, so walking them visits records of
// mixed kinds in sequence, which the per-kind views cannot show.
std::span<const TJwwEntNo> TJGdata::Order() const {
  return Held(EntNo, EntN);
}

std::span<const TJwwEntLine> TJGdata::Lines() const {
  return Held(EntLine, EntLineN);
}

std::span<const TJwwEntCircle> TJGdata::Circles() const {
  return Held(EntCirc, EntCircN);
}

std::span<const TJwwEntArc> TJGdata::Arcs() const {
  return Held(EntArc, EntArcN);
}

std::span<const TJwwEntText> TJGdata::Texts() const {
  return Held(EntText, EntTextN);
}

std::span<const TJwwEntPnt> TJGdata::Points() const {
  return Held(EntPnt, EntPntN);
}

std::span<const TJwwEntMark> TJGdata::Marks() const {
  return Held(EntMark, EntMarkN);
}

std::span<const TJwwEntDim> TJGdata::Dims() const {
  return Held(EntDim, EntDimN);
}

std::span<const TJwwEntBlk> TJGdata::Blocks() const {
  return Held(EntBlk, EntBlkN);
}

std::span<const TJwwEntSld2> TJGdata::Solids2() const {
  return Held(EntSld2, EntSld2N);
}

std::span<const TJwwEntSld3> TJGdata::Solids3() const {
  return Held(EntSld3, EntSld3N);
}

std::span<const TJwwEntSld4> TJGdata::Solids4() const {
  return Held(EntSld4, EntSld4N);
}

std::span<const TJwwEntSldC> TJGdata::SolidsC() const {
  return Held(EntSldC, EntSldCN);
}

// Same record type as SolidsC(), so only the array a record sits in tells the two kinds apart.
std::span<const TJwwEntSldC> TJGdata::SolidsE() const {
  return Held(EntSldE, EntSldEN);
}

std::span<const TJwwEntSldD> TJGdata::SolidsO() const {
  return Held(EntSldO, EntSldON);
}

// Shares its record type with SolidsO() in the same way.
std::span<const TJwwEntSldD> TJGdata::SolidsG() const {
  return Held(EntSldG, EntSldGN);
}

namespace {

template <class K>
concept HasItsView = requires(const TJGdata& d) {
  { (d.*K::view)() } -> std::same_as<std::span<const typename K::record_type>>;
};

// A kind added to the table does not build until its row names its view,
// one of those above.
constexpr bool EveryKindHasItsView() {
  bool all = true;
  jwwgaibu::ForEachKind([&](auto k) { all = all && HasItsView<decltype(k)>; });
  return all;
}
static_assert(EveryKindHasItsView(), "every kind's row names its view, defined here");

}  // namespace

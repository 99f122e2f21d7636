// The fifteen entity kinds of TJGdata, defined once: for each kind its number
// (the `yn` of TJwwEntNo), record type, array and count, the words of the
// exchange file that bring it in, and a short name.
//
// Code that handles every kind walks this table instead of listing the kinds
// itself, so a kind left out is a compile error:
//
//   jwwgaibu::ForEachKind([&](auto k) {
//     using K = decltype(k);
//     total += d.*K::count;
//   });
//
//   jwwgaibu::VisitEnt(d, d.EntNo[i], jwwgaibu::Overloaded{
//       [](jwwgaibu::EntKind<kEntLine>, TJwwEntLine& l) { ... },
//       ...  // one overload for every kind, or a generic one
//   });
//
// Kinds 12 and 13 share TJwwEntSldC, kinds 14 and 15 TJwwEntSldD; the tag
// (the EntKind itself, passed first) tells them apart.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "exchange/JwwGaibu.h"

struct TJGdataInternals;  // the library's own, private

namespace jwwgaibu {

inline constexpr int32_t kEntKindFirst = kEntLine;
inline constexpr int32_t kEntKindLast = kEntSldG;
inline constexpr int32_t kEntKindCount = kEntKindLast - kEntKindFirst + 1;

namespace detail {

template <class... S>
constexpr auto Words(S... s) {
  return std::array<std::u16string_view, sizeof...(S)>{std::u16string_view(s)...};
}

template <class... I>
constexpr auto Overrides(I... i) {
  return std::array<int32_t, sizeof...(I)>{i...};
}

}  // namespace detail

template <int32_t K>
struct EntKind;

// `emit` re-emits one entity of the kind and is private to TJGdata;
// `overrides` lists which of the eight override parameters a1..a8 it takes
// after the array index, in its parameter order.
#define JWWGAIBU_ENT_KIND(K, REC, ARR, CNT, NAME, WORDS, EMIT, OVERRIDES) \
  template <>                                                             \
  struct EntKind<K> {                                                     \
    using record_type = REC;                                              \
    static constexpr int32_t kind = K;                                    \
    static constexpr std::string_view name = NAME;                        \
    static constexpr auto array = &TJGdata::ARR;                          \
    static constexpr auto count = &TJGdata::CNT;                          \
    static constexpr auto words = detail::Words WORDS;                    \
                                                                          \
   private:                                                               \
    friend struct ::TJGdataInternals;                                     \
    static constexpr auto emit = EMIT;                                    \
    static constexpr auto overrides = detail::Overrides OVERRIDES;        \
  }

// Reader words: the first token of the lines that make the entity. A line is
// any line of four numbers (no word); a dimension starts with "msg" and ends
// with its "cs" text line.
JWWGAIBU_ENT_KIND(kEntLine, TJwwEntLine, EntLine, EntLineN, "line", (), &TJGdata::S_EntLine,
                  (1, 2, 3, 4, 5));
JWWGAIBU_ENT_KIND(kEntCircle, TJwwEntCircle, EntCirc, EntCircN, "circle", (u"ci"),
                  &TJGdata::S_EntCirc, (1, 2, 3, 4, 5));
JWWGAIBU_ENT_KIND(kEntArc, TJwwEntArc, EntArc, EntArcN, "arc", (u"ci"), &TJGdata::S_EntArc,
                  (1, 2, 3, 4, 5));
JWWGAIBU_ENT_KIND(kEntText, TJwwEntText, EntText, EntTextN, "text",
                  (u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"),
                  &TJGdata::S_EntText, (1, 2, 6, 7));
JWWGAIBU_ENT_KIND(kEntPnt, TJwwEntPnt, EntPnt, EntPntN, "point", (u"pt"), &TJGdata::S_EntPnt,
                  (1, 2, 3, 5));
JWWGAIBU_ENT_KIND(kEntMark, TJwwEntMark, EntMark, EntMarkN, "mark", (u"pt"), &TJGdata::S_EntMark,
                  (1, 2, 3, 5));
JWWGAIBU_ENT_KIND(kEntDim, TJwwEntDim, EntDim, EntDimN, "dimension", (u"msg", u"cs"),
                  &TJGdata::S_EntDim, (1, 2, 3, 4, 5, 6, 7));
JWWGAIBU_ENT_KIND(kEntBlk, TJwwEntBlk, EntBlk, EntBlkN, "block", (u"BL"), nullptr, ());
JWWGAIBU_ENT_KIND(kEntSld2, TJwwEntSld2, EntSld2, EntSld2N, "two-point solid", (u"sl"),
                  &TJGdata::S_EntSld2, (1, 2, 3, 8, 5));
JWWGAIBU_ENT_KIND(kEntSld3, TJwwEntSld3, EntSld3, EntSld3N, "three-point solid", (u"sl"),
                  &TJGdata::S_EntSld3, (1, 2, 3, 8));
JWWGAIBU_ENT_KIND(kEntSld4, TJwwEntSld4, EntSld4, EntSld4N, "four-point solid", (u"sl"),
                  &TJGdata::S_EntSld4, (1, 2, 3, 8));
JWWGAIBU_ENT_KIND(kEntSldC, TJwwEntSldC, EntSldC, EntSldCN, "sc solid", (u"sc"),
                  &TJGdata::S_EntSldC, (1, 2, 3, 8));
JWWGAIBU_ENT_KIND(kEntSldE, TJwwEntSldC, EntSldE, EntSldEN, "se solid", (u"se"),
                  &TJGdata::S_EntSldE, (1, 2, 3, 8, 5));
JWWGAIBU_ENT_KIND(kEntSldO, TJwwEntSldD, EntSldO, EntSldON, "so solid", (u"so"),
                  &TJGdata::S_EntSldO, (1, 2, 3, 8));
JWWGAIBU_ENT_KIND(kEntSldG, TJwwEntSldD, EntSldG, EntSldGN, "sg solid", (u"sg"),
                  &TJGdata::S_EntSldG, (1, 2, 3, 8));

#undef JWWGAIBU_ENT_KIND

// Calls f(EntKind<K>{}) for every kind K in increasing order.
template <class F>
constexpr void ForEachKind(F&& f) {
  [&]<int32_t... I>(std::integer_sequence<int32_t, I...>) {
    (f(EntKind<kEntKindFirst + I>{}), ...);
  }
  (std::make_integer_sequence<int32_t, kEntKindCount>{});
}

// Calls f(EntKind<yn>{}) for the kind numbered `yn`; false, and no call, for
// a number that is no kind.
template <class F>
constexpr bool VisitKind(int32_t yn, F&& f) {
  return [&]<int32_t... I>(std::integer_sequence<int32_t, I...>) {
    return ((yn == kEntKindFirst + I ? (f(EntKind<kEntKindFirst + I>{}), true) : false) || ...);
  }
  (std::make_integer_sequence<int32_t, kEntKindCount>{});
}

// The record of kind K at array index `no`, or nullptr when `no` lies outside
// the kind's valid extent (the count, and the storage behind it).
template <int32_t K, class D>
requires std::same_as<std::remove_const_t<D>, TJGdata>
auto* RecordAt(D& d, int32_t no) {
  using K_ = EntKind<K>;
  auto& arr = d.*K_::array;
  const int32_t n = d.*K_::count;
  using Rec = std::conditional_t<std::is_const_v<D>, const typename K_::record_type,
                                 typename K_::record_type>;
  Rec* r = nullptr;
  if (no >= 0 && no < n && static_cast<size_t>(no) < arr.size()) r = &arr[static_cast<size_t>(no)];
  return r;
}

namespace detail {

template <class D, int32_t K>
using RecordRef = std::conditional_t<std::is_const_v<D>, const typename EntKind<K>::record_type&,
                                     typename EntKind<K>::record_type&>;

template <class F, class D, class Kinds>
inline constexpr bool kVisitsAll = false;
template <class F, class D, int32_t... I>
inline constexpr bool kVisitsAll<F, D, std::integer_sequence<int32_t, I...>> =
    (std::invocable<F&, EntKind<kEntKindFirst + I>, RecordRef<D, kEntKindFirst + I>> && ...);

}  // namespace detail

// A visitor that has an overload for the record of every kind; D is TJGdata
// or const TJGdata.
template <class F, class D>
concept EntVisitor = detail::kVisitsAll<F, D, std::make_integer_sequence<int32_t, kEntKindCount>>;

// Calls f(EntKind<e.yn>{}, record) for the entity that `e` names. Gives false,
// without a call, for an unknown kind or an index outside its array.
template <class D, class F>
requires std::same_as<std::remove_const_t<D>, TJGdata> && EntVisitor<F, D>
bool VisitEnt(D& d, const TJwwEntNo& e, F&& f) {
  bool seen = false;
  VisitKind(e.yn, [&](auto k) {
    if (auto* r = RecordAt<decltype(k)::kind>(d, e.no)) {
      f(k, *r);
      seen = true;
    }
  });
  return seen;
}

// Overload set from lambdas, for VisitEnt.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace jwwgaibu

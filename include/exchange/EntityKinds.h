// The fifteen entity kinds of TJGdata, defined once: for each kind its number
// (the `yn` of TJwwEntNo), record type, array and count, the words of the
// exchange file that bring it in, a short name, its read-only view and its
// A_ operation (nullptr for a kind that no A_ operation makes).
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
// VisitKind, ForEachKind and VisitEnt take only visitors that cover every
// kind (KindVisitor, EntVisitor), so a kind added here is a compile error
// wherever it is still missing.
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

namespace jwwgaibu {

inline constexpr int32_t kEntKindFirst = kEntLine;

template <int32_t K>
struct EntKind;

namespace detail {

// What every row of the table has besides its name and words.
template <int32_t K, class Rec, auto Array, auto Count>
struct KindRow {
  using record_type = Rec;
  static constexpr int32_t kind = K;
  static constexpr auto array = Array;
  static constexpr auto count = Count;
};

template <size_t N>
using Words = std::array<std::u16string_view, N>;

}  // namespace detail

// Reader words: the first token of the lines that make the entity. A line is
// any line of four numbers (no word); a dimension starts with "msg" and ends
// with its "cs" text line.
template <>
struct EntKind<kEntLine>
    : detail::KindRow<kEntLine, TJwwEntLine, &TJGdata::EntLine, &TJGdata::EntLineN> {
  static constexpr std::string_view name = "line";
  static constexpr detail::Words<0> words{};
  static constexpr auto view = &TJGdata::Lines;
  static constexpr auto append = &TJGdata::A_Line;
};
template <>
struct EntKind<kEntCircle>
    : detail::KindRow<kEntCircle, TJwwEntCircle, &TJGdata::EntCirc, &TJGdata::EntCircN> {
  static constexpr std::string_view name = "circle";
  static constexpr detail::Words<1> words{u"ci"};
  static constexpr auto view = &TJGdata::Circles;
  static constexpr auto append = &TJGdata::A_Circle;
};
template <>
struct EntKind<kEntArc>
    : detail::KindRow<kEntArc, TJwwEntArc, &TJGdata::EntArc, &TJGdata::EntArcN> {
  static constexpr std::string_view name = "arc";
  static constexpr detail::Words<1> words{u"ci"};
  static constexpr auto view = &TJGdata::Arcs;
  static constexpr auto append = &TJGdata::A_Arc;
};
template <>
struct EntKind<kEntText>
    : detail::KindRow<kEntText, TJwwEntText, &TJGdata::EntText, &TJGdata::EntTextN> {
  static constexpr std::string_view name = "text";
  // In the order of the text's command code `no`.
  static constexpr detail::Words<10> words{u"ch", u"cv", u"cs", u"cr", u"co",
                                           u"cp", u"ct", u"ck", u"cz", u"c2"};
  static constexpr auto view = &TJGdata::Texts;
  static constexpr auto append = &TJGdata::A_Text;
};
template <>
struct EntKind<kEntPnt>
    : detail::KindRow<kEntPnt, TJwwEntPnt, &TJGdata::EntPnt, &TJGdata::EntPntN> {
  static constexpr std::string_view name = "point";
  static constexpr detail::Words<1> words{u"pt"};
  static constexpr auto view = &TJGdata::Points;
  static constexpr auto append = &TJGdata::A_Ten;
};
template <>
struct EntKind<kEntMark>
    : detail::KindRow<kEntMark, TJwwEntMark, &TJGdata::EntMark, &TJGdata::EntMarkN> {
  static constexpr std::string_view name = "mark";
  static constexpr detail::Words<1> words{u"pt"};
  static constexpr auto view = &TJGdata::Marks;
  static constexpr auto append = &TJGdata::A_Mark;
};
template <>
struct EntKind<kEntDim>
    : detail::KindRow<kEntDim, TJwwEntDim, &TJGdata::EntDim, &TJGdata::EntDimN> {
  static constexpr std::string_view name = "dimension";
  static constexpr detail::Words<2> words{u"msg", u"cs"};
  static constexpr auto view = &TJGdata::Dims;
  static constexpr auto append = &TJGdata::A_Dim;
};
template <>
struct EntKind<kEntBlk>
    : detail::KindRow<kEntBlk, TJwwEntBlk, &TJGdata::EntBlk, &TJGdata::EntBlkN> {
  static constexpr std::string_view name = "block";
  static constexpr detail::Words<1> words{u"BL"};
  static constexpr auto view = &TJGdata::Blocks;
  static constexpr std::nullptr_t append = nullptr;  // no A_ operation makes one
};
template <>
struct EntKind<kEntSld2>
    : detail::KindRow<kEntSld2, TJwwEntSld2, &TJGdata::EntSld2, &TJGdata::EntSld2N> {
  static constexpr std::string_view name = "two-point solid";
  static constexpr detail::Words<1> words{u"sl"};
  static constexpr auto view = &TJGdata::Solids2;
  static constexpr auto append = &TJGdata::A_Solid2;
};
template <>
struct EntKind<kEntSld3>
    : detail::KindRow<kEntSld3, TJwwEntSld3, &TJGdata::EntSld3, &TJGdata::EntSld3N> {
  static constexpr std::string_view name = "three-point solid";
  static constexpr detail::Words<1> words{u"sl"};
  static constexpr auto view = &TJGdata::Solids3;
  static constexpr auto append = &TJGdata::A_Solid3;
};
template <>
struct EntKind<kEntSld4>
    : detail::KindRow<kEntSld4, TJwwEntSld4, &TJGdata::EntSld4, &TJGdata::EntSld4N> {
  static constexpr std::string_view name = "four-point solid";
  static constexpr detail::Words<1> words{u"sl"};
  static constexpr auto view = &TJGdata::Solids4;
  static constexpr auto append = &TJGdata::A_Solid4;
};
template <>
struct EntKind<kEntSldC>
    : detail::KindRow<kEntSldC, TJwwEntSldC, &TJGdata::EntSldC, &TJGdata::EntSldCN> {
  static constexpr std::string_view name = "sc solid";
  static constexpr detail::Words<1> words{u"sc"};
  static constexpr auto view = &TJGdata::SolidsC;
  static constexpr auto append = &TJGdata::A_SolidC;
};
template <>
struct EntKind<kEntSldE>
    : detail::KindRow<kEntSldE, TJwwEntSldC, &TJGdata::EntSldE, &TJGdata::EntSldEN> {
  static constexpr std::string_view name = "se solid";
  static constexpr detail::Words<1> words{u"se"};
  static constexpr auto view = &TJGdata::SolidsE;
  static constexpr auto append = &TJGdata::A_SolidD;
};
template <>
struct EntKind<kEntSldO>
    : detail::KindRow<kEntSldO, TJwwEntSldD, &TJGdata::EntSldO, &TJGdata::EntSldON> {
  static constexpr std::string_view name = "so solid";
  static constexpr detail::Words<1> words{u"so"};
  static constexpr auto view = &TJGdata::SolidsO;
  static constexpr auto append = &TJGdata::A_SolidO;
};
template <>
struct EntKind<kEntSldG>
    : detail::KindRow<kEntSldG, TJwwEntSldD, &TJGdata::EntSldG, &TJGdata::EntSldGN> {
  static constexpr std::string_view name = "sg solid";
  static constexpr detail::Words<1> words{u"sg"};
  static constexpr auto view = &TJGdata::SolidsG;
  static constexpr auto append = &TJGdata::A_SolidG;
};

namespace detail {

template <int32_t K>
concept InTable = requires {
  EntKind<K>::kind;
};

// The rows are numbered from kEntKindFirst without a gap; the last is the
// one with no row after it.
template <int32_t K>
consteval int32_t LastRowFrom() {
  if constexpr (InTable<K + 1>) {
    return LastRowFrom<K + 1>();
  } else {
    return K;
  }
}

}  // namespace detail

// The last kind and the number of kinds, as the table above has them.
inline constexpr int32_t kEntKindLast = detail::LastRowFrom<kEntKindFirst>();
inline constexpr int32_t kEntKindCount = kEntKindLast - kEntKindFirst + 1;

namespace detail {

template <class F, class Kinds, class... Args>
inline constexpr bool kTakesEveryKind = false;
template <class F, int32_t... I, class... Args>
inline constexpr bool kTakesEveryKind<F, std::integer_sequence<int32_t, I...>, Args...> =
    (std::invocable<F&, EntKind<kEntKindFirst + I>, Args...> && ...);

}  // namespace detail

// A callable with an overload for the tag of every kind (and `Args` after
// it): what VisitKind and ForEachKind call. A kind left out is no visitor.
template <class F, class... Args>
concept KindVisitor =
    detail::kTakesEveryKind<F, std::make_integer_sequence<int32_t, kEntKindCount>, Args...>;

// Calls f(EntKind<K>{}) for every kind K in increasing order.
template <class F>
requires KindVisitor<F>
constexpr void ForEachKind(F&& f) {
  [&]<int32_t... I>(std::integer_sequence<int32_t, I...>) {
    (f(EntKind<kEntKindFirst + I>{}), ...);
  }
  (std::make_integer_sequence<int32_t, kEntKindCount>{});
}

// Calls f(EntKind<yn>{}) for the kind numbered `yn`; false, and no call, for
// a number that is no kind.
template <class F>
requires KindVisitor<F>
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

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"

namespace {

using jwwgaibu::EntKind;

// A visitor must cover every kind; a missing one does not compile.
struct AllButBlock {
  template <int32_t K, class R>
  requires(K != kEntBlk) void operator()(EntKind<K>, const R&) const {}
};
struct Generic {
  void operator()(auto, const auto&) const {}
};
static_assert(!jwwgaibu::EntVisitor<AllButBlock, const TJGdata>);
static_assert(jwwgaibu::EntVisitor<Generic, const TJGdata>);

// Whatever kind a visitor leaves out, it is no visitor: a kind added to the
// table and forgotten where the kinds are walked (VisitKind, ForEachKind,
// VisitEnt) stops the build there.
template <int32_t Skip>
struct AllBut {
  template <int32_t K>
  requires(K != Skip) void operator()(EntKind<K>) const {}
  template <int32_t K, class R>
  requires(K != Skip) void operator()(EntKind<K>, const R&) const {}
};
static_assert(jwwgaibu::KindVisitor<AllBut<0>>);
static_assert(jwwgaibu::EntVisitor<AllBut<0>, const TJGdata>);
static_assert([]<int32_t... I>(std::integer_sequence<int32_t, I...>) {
  return ((!jwwgaibu::KindVisitor<AllBut<jwwgaibu::kEntKindFirst + I>> &&
           !jwwgaibu::EntVisitor<AllBut<jwwgaibu::kEntKindFirst + I>, const TJGdata>)&&...);
}(std::make_integer_sequence<int32_t, jwwgaibu::kEntKindCount>{}));

TEST(EntityKinds, NumbersNamesAndArraysAreOneEach) {
  std::vector<int32_t> kinds;
  std::set<std::string> names;
  TJGdata d;
  std::set<const void*> arrays;
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    kinds.push_back(K::kind);
    names.emplace(K::name);
    arrays.insert(&(d.*K::array));
  });
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(arrays.size(), 15u);
}

// The row's view shows the row's own array, as far as its count says; kinds
// that share a record type must not show each other's.
TEST(EntityKinds, EachRowsViewShowsItsArray) {
  TJGdata d;
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    (d.*K::array).resize(3);
    d.*K::count = 2;
  });
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    const auto view = (d.*K::view)();
    EXPECT_EQ(view.data(), (d.*K::array).data()) << K::name;
    EXPECT_EQ(view.size(), 2u) << K::name;
  });
  EXPECT_EQ(jwwgaibu::kEntKindLast, kEntSldG);
}

TEST(EntityKinds, VisitorSeesTheKindOfSharedRecords) {
  TJGdata d;
  d.A_SolidC(0, 0, 1, 1, 0, 0, 360, 0);
  d.A_SolidD(5, 0, 1, 1, 0, 0, 360, 0);
  std::vector<std::string> seen;
  const auto v = jwwgaibu::Overloaded{[&](EntKind<kEntSldC>, const TJwwEntSldC& s) {
                                        seen.push_back("sc " + std::to_string(s.cx));
                                      },
                                      [&](EntKind<kEntSldE>, const TJwwEntSldC& s) {
                                        seen.push_back("se " + std::to_string(s.cx));
                                      },
                                      [&](auto, const auto&) { seen.push_back("other"); }};
  for (int32_t i = 0; i < d.EntN; ++i) EXPECT_TRUE(jwwgaibu::VisitEnt(d, d.EntNo[i], v));
  EXPECT_EQ(seen, (std::vector<std::string>{"sc 0.000000", "se 5.000000"}));
}

TEST(EntityKinds, EntriesOutsideTheStoreAreNotVisited) {
  TJGdata d;
  d.A_Line(0, 0, 1, 1);
  int calls = 0;
  const auto count = [&](auto, const auto&) { ++calls; };
  // Unknown kinds, a negative index, an index at the count, an index within
  // the chunked storage but past the count.
  for (const TJwwEntNo e :
       {TJwwEntNo{0, 0}, TJwwEntNo{16, 0}, TJwwEntNo{-1, 0}, TJwwEntNo{kEntLine, -1},
        TJwwEntNo{kEntLine, 1}, TJwwEntNo{kEntLine, 999}, TJwwEntNo{kEntCircle, 0}}) {
    EXPECT_FALSE(jwwgaibu::VisitEnt(d, e, count)) << e.yn << "/" << e.no;
  }
  d.EntLineN = 5000;  // a count beyond the storage
  EXPECT_FALSE(jwwgaibu::VisitEnt(d, TJwwEntNo{kEntLine, 1000}, count));
  EXPECT_TRUE(jwwgaibu::VisitEnt(d, TJwwEntNo{kEntLine, 0}, count));
  EXPECT_EQ(calls, 1);
}

}  // namespace

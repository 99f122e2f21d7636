// The read-only views: each covers exactly the held entities of its own array.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "exchange/Dispatch.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"

namespace {

// Reads one to three lines of text per entity kind into a TJGdata and checks that the kind's view
// has the right length and starts at the first element of that kind's own array. Each case carries
// its input lines and a function that takes the view, and the type of a kind tag selects the case.
// Two further tests append entities directly or set the counts by hand, to pin that a view ends at
// the count or at the end of the storage, whichever comes first.
struct View {
  std::size_t size;
  const void* data;
  const void* array;  // the kind's own storage
};

// Both arguments must deduce the same T, so pairing a view with an array of another element type
// does not compile. A mix-up between arrays of one type is left to the pointer comparison in the
// test.
template <class T>
View Of(std::span<const T> view, const std::vector<T>& array) {
  return {view.size(), view.data(), array.data()};
}

struct KindCase {
  // Also the number of times the test reads the entity, which gives each kind a length of its own.
  int32_t kind;
  std::vector<std::u16string> lines;  // one entity
  std::function<View(const TJGdata&)> view;
};

using jwwgaibu::EntKind;

// One entity of the kind and the kind's view; a kind without its case does
// not build.
const auto kCaseOf = jwwgaibu::Overloaded{
    [](EntKind<kEntLine>) {
      return KindCase{
          kEntLine, {u"0 0 1 1"}, [](const TJGdata& d) { return Of(d.Lines(), d.EntLine); }};
    },
    [](EntKind<kEntCircle>) {
      return KindCase{
          kEntCircle, {u"ci 0 0 1"}, [](const TJGdata& d) { return Of(d.Circles(), d.EntCirc); }};
    },
    [](EntKind<kEntArc>) {
      return KindCase{
          kEntArc, {u"ci 0 0 1 0 90 1 0"}, [](const TJGdata& d) { return Of(d.Arcs(), d.EntArc); }};
    },
    [](EntKind<kEntText>) {
      return KindCase{kEntText, {u"ch 0 0 1 0 \"abc"}, [](const TJGdata& d) {
                        return Of(d.Texts(), d.EntText);
                      }};
    },
    [](EntKind<kEntPnt>) {
      return KindCase{
          kEntPnt, {u"pt 1 2"}, [](const TJGdata& d) { return Of(d.Points(), d.EntPnt); }};
    },
    [](EntKind<kEntMark>) {
      return KindCase{
          kEntMark, {u"pt 1 2 1 0 1"}, [](const TJGdata& d) { return Of(d.Marks(), d.EntMark); }};
    },
    [](EntKind<kEntDim>) {
      // A dimension takes three lines, and only together do they make one entity: the msg line,
      // the coordinates, then the cs line with the text.
      return KindCase{kEntDim, {u"msg", u"0 0 1 0", u"cs 0 0 1 0 \"1"}, [](const TJGdata& d) {
                        return Of(d.Dims(), d.EntDim);
                      }};
    },
    [](EntKind<kEntBlk>) {
      return KindCase{
          kEntBlk, {u"BL 0 0 name"}, [](const TJGdata& d) { return Of(d.Blocks(), d.EntBlk); }};
    },
    [](EntKind<kEntSld2>) {
      // The count of coordinates selects the kind: four after sl give this one, six give kEntSld3
      // and eight kEntSld4.
      return KindCase{
          kEntSld2, {u"sl 0 0 1 1"}, [](const TJGdata& d) { return Of(d.Solids2(), d.EntSld2); }};
    },
    [](EntKind<kEntSld3>) {
      return KindCase{kEntSld3, {u"sl 0 0 1 0 0 1"}, [](const TJGdata& d) {
                        return Of(d.Solids3(), d.EntSld3);
                      }};
    },
    [](EntKind<kEntSld4>) {
      return KindCase{kEntSld4, {u"sl 0 0 1 0 1 1 0 1"}, [](const TJGdata& d) {
                        return Of(d.Solids4(), d.EntSld4);
                      }};
    },
    [](EntKind<kEntSldC>) {
      return KindCase{kEntSldC, {u"sc 0 0 1 1 0 0 360 0"}, [](const TJGdata& d) {
                        return Of(d.SolidsC(), d.EntSldC);
                      }};
    },
    [](EntKind<kEntSldE>) {
      return KindCase{kEntSldE, {u"se 0 0 1 1 0 0 360 0"}, [](const TJGdata& d) {
                        return Of(d.SolidsE(), d.EntSldE);
                      }};
    },
    [](EntKind<kEntSldO>) {
      return KindCase{kEntSldO, {u"so 0 0 2 1 0 0 360 1"}, [](const TJGdata& d) {
                        return Of(d.SolidsO(), d.EntSldO);
                      }};
    },
    [](EntKind<kEntSldG>) {
      return KindCase{kEntSldG, {u"sg 0 0 2 1 0 0 360 1"}, [](const TJGdata& d) {
                        return Of(d.SolidsG(), d.EntSldG);
                      }};
    },
};

// Turns the compile-time tags into one list that can be looped over. Each k has its own type,
// which selects the overload in kCaseOf.
std::vector<KindCase> EveryKind() {
  std::vector<KindCase> cases;
  jwwgaibu::ForEachKind([&](auto k) { cases.push_back(kCaseOf(k)); });
  return cases;
}

// Kind k read k times: a view paired with the wrong array or count shows.
TEST(Views, CoverTheHeldEntitiesOfTheirOwnKind) {
  TJGdata d;
  std::vector<int32_t> order;
  const std::vector<KindCase> kinds = EveryKind();
  for (const KindCase& c : kinds) {
    for (int32_t n = 0; n < c.kind; ++n) {
      for (const std::u16string& line : c.lines) JwwDispatchLine(line, &d);
      // Once per entity, not per line, so a dimension's three lines add a single entry.
      order.push_back(c.kind);
    }
  }
  // Checked only after every kind is read, so an entity that landed in another kind's array makes
  // that array's length wrong too.
  for (const KindCase& c : kinds) {
    SCOPED_TRACE(c.kind);
    const View v = c.view(d);
    EXPECT_EQ(v.size, static_cast<std::size_t>(c.kind));
    EXPECT_EQ(v.data, v.array);
  }

  std::vector<int32_t> read;
  std::vector<int32_t> seen(jwwgaibu::kEntKindLast + 1, 0);
  for (const TJwwEntNo& e : d.Order()) {
    read.push_back(e.yn);
    // Numbers run from 0 within each kind: the first entity of a kind has no 0, the second no 1,
    // whatever was read before them.
    EXPECT_EQ(e.no, seen[static_cast<std::size_t>(e.yn)]++);
  }
  EXPECT_EQ(read, order);
  EXPECT_EQ(d.Order().data(), d.EntNo.data());
}

TEST(Views, FollowAppendingAndStopAtTheCount) {
  TJGdata d;
  EXPECT_TRUE(d.Lines().empty());
  EXPECT_TRUE(d.Order().empty());
  d.A_Line(0, 0, 1, 0);
  d.A_Circle(0, 0, 5);
  d.A_Line(0, 0, 0, 2);
  d.A_Line(3, 3, 3, 3);  // dropped
  // Storage is far larger than the two lines held, so a view over the whole vector would fail the
  // size check below.
  ASSERT_EQ(d.EntLine.size(), 1000u);

  double sum = 0;
  // The two kept lines give 1 + 0 and 0 + 2, so 3; the dropped one would add 6.
  for (const TJwwEntLine& l : d.Lines()) sum += l.x2 + l.y2;
  EXPECT_EQ(d.Lines().size(), 2u);
  EXPECT_EQ(sum, 3.0);
  ASSERT_EQ(d.Order().size(), 3u);
  EXPECT_EQ(d.Order()[1].yn, kEntCircle);
  EXPECT_EQ(d.Circles()[0].cr, 5.0);
}

TEST(Views, NeverReachPastTheStorage) {
  TJGdata d;
  d.A_Line(0, 0, 1, 0);
  d.EntLineN = 5000;  // more than the 1000 stored
  EXPECT_EQ(d.Lines().size(), 1000u);
  // A negative count must become 0 before it is used as an unsigned size, where -1 would be huge.
  d.EntLineN = -1;
  EXPECT_TRUE(d.Lines().empty());
  d.EntCircN = 3;  // nothing stored at all
  EXPECT_TRUE(d.Circles().empty());
}

}  // namespace

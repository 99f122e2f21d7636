#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "platform/Seams.h"
#include "tests/exchange/SentLines.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ReadLines.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;

using testmodels::ReadLines;

namespace {

using Lines = std::vector<std::string>;

// Counts Esc probes; the key is down from the `downFrom`-th probe on (1-based,
// 0 never).
class EscProbe {
 public:
  explicit EscProbe(int downFrom = 0) {
    platform::seams::SetEscKeyProbe(
        [this, downFrom] { return ++calls >= downFrom && downFrom > 0; });
  }
  ~EscProbe() { platform::seams::SetEscKeyProbe({}); }
  EscProbe(const EscProbe&) = delete;
  EscProbe& operator=(const EscProbe&) = delete;
  int calls = 0;
};

// The parts one after the other: the rich fixture and its answers are made
// of named runs that several of them share.
template <typename... Parts>
Lines Concat(const Parts&... parts) {
  Lines all;
  (all.insert(all.end(), parts.begin(), parts.end()), ...);
  return all;
}

// The fixture's solids; with their own colours they come back as they were
// read.
const Lines kSolidsAsRead = {"lc10 255",
                             "sl 0 0 1 0",
                             "sl 0 0 1 0 0 1",
                             "lc7",
                             "sl 0 0 2 0 2 2 0 2",
                             "sc 0 0 1 1 0 0 360 0",
                             "lc10 65280",
                             "se 0 0 1 1 0 0 360 0",
                             "lc8",
                             "so 0 0 2 1 0 0 360 1",
                             "sg 0 0 2 1 0 0 360 1"};

// One entity of every kind as the reader leaves them, with a polyline, a
// block between them and two loose lines alike at the end.
void RichFixture(TJGdata& d) {
  ReadLines(d, Concat(Lines{"bz",
                            "lw1",
                            "lg1",
                            "ly2",
                            "lc3",
                            "lt2",
                            "0 0 10 0",
                            "pl",
                            "1 1 2 2",
                            "2 2 3 3",
                            "#",
                            "ci 5 5 1",
                            "BL 0 0 blk",
                            "z1",
                            "ci 0 0 2 0 90 1 0",
                            "lc4",
                            "cn3",
                            "cc2",
                            "ch 1 2 1 0 \"abc",
                            "pn5",
                            "pt 3 3",
                            "z3",
                            "pt 4 4 2 45 3",
                            "lg3",
                            "ly4",
                            "lc6",
                            "lt3",
                            "msg",
                            "7 7 9 7",
                            "z2",
                            "cs 8 8 1 0 \"2"},
                      kSolidsAsRead,
                      Lines{"cn0 1.5 2.5 0.5 9", "ch 0 0 0 1 \"def", "lc2", "5 5 6 6", "6 6 7 7"}));
}

Lines EntAll(TJGdata& d, std::array<int32_t, 8> a, bool polylines) {
  d.StopJwwGaibu();
  d.S_Init();
  if (polylines) {
    d.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  } else {
    d.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  }
  return Sent(d);
}

struct OverrideCase {
  const char* name;
  bool polylines;
  std::array<int32_t, 8> a;
  Lines lines;
};

void PrintTo(const OverrideCase& c, std::ostream* os) {
  *os << c.name;
}

class Overrides : public testing::TestWithParam<OverrideCase> {};

TEST_P(Overrides, RichFixture) {
  const OverrideCase& c = GetParam();
  EscProbe esc;
  TJGdata d;
  RichFixture(d);
  EXPECT_EQ(EntAll(d, c.a, c.polylines), c.lines);
  // The model stays as it was: a second run writes the same again.
  EXPECT_EQ(EntAll(d, c.a, c.polylines), c.lines);
  // The overrides by name stand for the same parameters.
  const jwwgaibu::Overrides named{.group = c.a[0],
                                  .layer = c.a[1],
                                  .colour = c.a[2],
                                  .lineType = c.a[3],
                                  .width = c.a[4],
                                  .textColour = c.a[5],
                                  .textOption = c.a[6],
                                  .solidRgb = c.a[7]};
  d.StopJwwGaibu();
  d.S_Init();
  if (c.polylines) {
    d.S_EntAllp(named);
  } else {
    d.S_EntAll(named);
  }
  EXPECT_EQ(Sent(d), c.lines);
}

// Runs of the rich fixture's answer that several cases send unchanged.
const Lines kCurveLines = {"1 1 2 2", "2 2 3 3"};
const Lines kCircles = {"ci 5 5 1", "z1", "ci 0 0 2 0 90 1 0"};
const Lines kFirstText = {"cn\"$<ＭＳ ゴシック>", "ch 1 2 1 0 \"", "abc"};
const Lines kPoints = {"pt 3 3", "z3", "pt 4 4 2 45 3"};
const Lines kDimension = {"z2", "msg", "7 7 9 7", "cs 8 8 1 0 \"", "2"};
// The solids with one colour for all of them.
const Lines kSolids = {"sl 0 0 1 0",           "sl 0 0 1 0 0 1",       "sl 0 0 2 0 2 2 0 2",
                       "sc 0 0 1 1 0 0 360 0", "se 0 0 1 1 0 0 360 0", "so 0 0 2 1 0 0 360 1",
                       "sg 0 0 2 1 0 0 360 1"};
const Lines kLastText = {"ch 0 0 0 1 \"", "def"};
// The two loose lines and the closing pair back to group 1, layer 2.
const Lines kLooseLinesAndClose = {"5 5 6 6", "6 6 7 7", "lg1", "ly2"};

// Own values: an entity sends only what differs from the one before; the
// block is skipped; the closing pair restores group 1, layer 2.
const Lines kOwnValues =
    Concat(Lines{"bz", "lg1", "ly2", "lc3", "lt2", "lw1", "0 0 10 0"}, kCurveLines, kCircles,
           Lines{"cn3", "cc2"}, kFirstText, Lines{"pn5"}, kPoints,
           Lines{"lg3", "ly4", "lc6", "lt3"}, kDimension, kSolidsAsRead, Lines{"cn0 1.5 2.5 0.5 9"},
           kLastText, Lines{"lc2"}, kLooseLinesAndClose);

INSTANTIATE_TEST_SUITE_P(
    ReEmission, Overrides,
    testing::ValuesIn(std::vector<OverrideCase>{
        {"OwnValues", false, {-1, -1, -1, -1, -1, -1, -1, -1}, kOwnValues},
        // Every entity in group 0 on layer 15.
        {"Group0Layer15",
         false,
         {0, 15, -1, -1, -1, -1, -1, -1},
         Concat(Lines{"bz", "lg0", "lyF", "lc3", "lt2", "lw1", "0 0 10 0"}, kCurveLines, kCircles,
                Lines{"cn3", "cc2"}, kFirstText, Lines{"pn5"}, kPoints, Lines{"lc6", "lt3"},
                kDimension, kSolidsAsRead, Lines{"cn0 1.5 2.5 0.5 9"}, kLastText, Lines{"lc2"},
                kLooseLinesAndClose)},
        // And every one in group 15 on layer 0, the other ends of the range.
        {"Group15Layer0",
         false,
         {15, 0, -1, -1, -1, -1, -1, -1},
         Concat(Lines{"bz", "lgF", "ly0", "lc3", "lt2", "lw1", "0 0 10 0"}, kCurveLines, kCircles,
                Lines{"cn3", "cc2"}, kFirstText, Lines{"pn5"}, kPoints, Lines{"lc6", "lt3"},
                kDimension, kSolidsAsRead, Lines{"cn0 1.5 2.5 0.5 9"}, kLastText, Lines{"lc2"},
                kLooseLinesAndClose)},
        // -2 is no keep value: lines, points and solids all get colour -2.
        {"ColourMinus2",
         false,
         {-1, -1, -2, -1, -1, -1, -1, -1},
         Concat(Lines{"bz", "lg1", "ly2", "lc-2", "lt2", "lw1", "0 0 10 0"}, kCurveLines, kCircles,
                Lines{"cn3", "cc2"}, kFirstText, Lines{"pn-2"}, kPoints, Lines{"lg3", "ly4", "lt3"},
                kDimension, kSolids, Lines{"cn0 1.5 2.5 0.5 9"}, kLastText, kLooseLinesAndClose)},
        // Colour 10: lines a plain "lc10", every solid the RGB value a8.
        {"SolidRgbOverride",
         false,
         {-1, -1, 10, -1, -1, -1, -1, 0x123456},
         Concat(Lines{"bz", "lg1", "ly2", "lc10", "lt2", "lw1", "0 0 10 0"}, kCurveLines, kCircles,
                Lines{"cn3", "cc2"}, kFirstText, Lines{"pn10"}, kPoints, Lines{"lg3", "ly4", "lt3"},
                kDimension, Lines{"lc10 1193046"}, kSolids, Lines{"cn0 1.5 2.5 0.5 9"}, kLastText,
                kLooseLinesAndClose)},
        // Colour 3 for everything; solids too, whatever their own colour.
        {"Colour3",
         false,
         {-1, -1, 3, -1, -1, -1, -1, 99},
         Concat(Lines{"bz", "lg1", "ly2", "lc3", "lt2", "lw1", "0 0 10 0"}, kCurveLines, kCircles,
                Lines{"cn3", "cc2"}, kFirstText, Lines{"pn3"}, kPoints, Lines{"lg3", "ly4", "lt3"},
                kDimension, kSolids, Lines{"cn0 1.5 2.5 0.5 9"}, kLastText, kLooseLinesAndClose)},
        // Line type, width, text colour and text option: texts become text
        // kind 0 with their own sizes.
        {"StyleAndTextOverrides",
         false,
         {-1, -1, -1, 5, 7, 3, 6, -1},
         Concat(Lines{"bz", "lg1", "ly2", "lc3", "lt5", "lw7", "0 0 10 0"}, kCurveLines, kCircles,
                Lines{"cn0 3 3 0 3", "cc6"}, kFirstText, Lines{"pn5"}, kPoints,
                Lines{"lg3", "ly4", "lc6"}, kDimension, kSolidsAsRead, Lines{"cn0 1.5 2.5 0.5 3"},
                kLastText, Lines{"lc2"}, kLooseLinesAndClose)},
        // 16 is outside 0 to 15 and keeps each entity's group: the answer is
        // the own-values one.
        {"Group16Keeps", false, {16, -1, -1, -1, -1, -1, -1, -1}, kOwnValues},
        // And so does a layer of 16: every entity stays on its own layer.
        {"Layer16Keeps", false, {-1, 16, -1, -1, -1, -1, -1, -1}, kOwnValues},
        // The polyline joins the end, after every other entity.
        {"OwnValuesPolylines",
         true,
         {-1, -1, -1, -1, -1, -1, -1, -1},
         Concat(Lines{"bz", "lg1", "ly2", "lc3", "lt2", "lw1", "0 0 10 0"}, kCircles,
                Lines{"cn3", "cc2"}, kFirstText, Lines{"pn5"}, kPoints,
                Lines{"lg3", "ly4", "lc6", "lt3"}, kDimension, kSolidsAsRead,
                Lines{"cn0 1.5 2.5 0.5 9"}, kLastText, Lines{"lc2"}, kLooseLinesAndClose,
                Lines{"lc3", "lt2", "pl"}, kCurveLines, Lines{"#"})},
    }),
    testcases::OwnName());

TEST(ReEmission, EmptyIndexSendsBzAndTheLayerPairTheStateLacks) {
  EscProbe esc;
  TJGdata d;
  d.Zusun = true;
  d.CurLGrp = 2;
  d.CurLay = 0;
  d.S_Init();
  d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Sent(d), (Lines{"bz", "lg2", "ly0"}));
  d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);  // no S_Init: the pair is known now
  EXPECT_EQ(Sent(d), (Lines{"bz", "lg2", "ly0", "bz"}));
  EXPECT_EQ(esc.calls, 0);
}

// A dimension's colour, line type and width are those in force at its line,
// not those at its text line, which the dimension's own attributes hold.
TEST(ReEmission, DimensionStyleComesFromItsLine) {
  EscProbe esc;
  TJGdata d;
  ReadLines(d,
            {"lw1", "msg", "lc3", "lt2", "lw4", "0 0 10 0", "lc5", "lt6", "lw7", "cs 0 0 1 0 \"d"});
  ASSERT_EQ(d.EntDimN, 1);
  EXPECT_EQ(d.EntDim[0].att.Col, 5);  // the text line's
  d.S_Init();
  d.S_EntAll(jwwgaibu::Overrides{});
  EXPECT_EQ(Sent(d), (Lines{"lg0", "ly0", "lc3", "lt2", "lw4", "cn1", "cc0", "cn\"$<ＭＳ ゴシック>",
                            "msg", "0 0 10 0", "cs 0 0 1 0 \"", "d"}));
}

// What S_EntAllp writes reads back as the same entities: every kind but the
// block, and the polylines with their lines.
TEST(ReEmission, AnswerReadsBackAsTheSameEntities) {
  EscProbe esc;
  TJGdata d;
  RichFixture(d);
  EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, true);
  const std::u16string fn = testfiles::FreshDir() + u"JWC_TEMP.TXT";
  d.SaveTempFile(fn);
  TJGdata back;
  back.OpenTempFile(fn);
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    EXPECT_EQ(back.*K::count, K::kind == kEntBlk ? 0 : d.*K::count) << K::name;
  });
  using L = std::tuple<int32_t, double, double, double, double>;
  auto lines = [](const TJGdata& m) {
    std::vector<L> out;
    for (const TJwwEntLine& l : m.Lines()) out.emplace_back(l.CrvNo, l.x1, l.y1, l.x2, l.y2);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(lines(back), lines(d));
  EXPECT_TRUE(back.Zusun);
  ASSERT_EQ(back.EntTextN, 2);
  EXPECT_EQ(back.EntText[0].st, u"abc");
  EXPECT_EQ(back.EntDim[0].txt.st, u"2");
}

// --- polylines -----------------------------------------------------------------------

// Lines by program; `curves` gives each line's curve number, 0 for a circle
// at that place instead. Line k runs from (k, 0) to (k, 1).
struct CurveCase {
  const char* name;
  std::vector<int32_t> curves;
  Lines all;     // S_EntAll
  Lines allp;    // S_EntAllp
  int escCalls;  // probes of S_EntAllp
};

void PrintTo(const CurveCase& c, std::ostream* os) {
  *os << c.name;
}

void CurveModel(TJGdata& d, const std::vector<int32_t>& curves) {
  for (size_t k = 0; k < curves.size(); ++k) {
    const double x = static_cast<double>(k);
    if (curves[k] == 0) {
      d.A_Circle(x, 0, 1);
    } else {
      d.A_Line(x, 0, x, 1);
      d.EntLine[static_cast<size_t>(d.EntLineN) - 1].CrvNo = curves[k] < 0 ? 0 : curves[k];
    }
  }
}

class Curves : public testing::TestWithParam<CurveCase> {};

TEST_P(Curves, AllAndAllp) {
  const CurveCase& c = GetParam();
  TJGdata d;
  CurveModel(d, c.curves);
  const Lines head = {"lg0", "ly0", "lc1", "lt1"};
  auto withHead = [&](Lines body) {
    body.insert(body.begin(), head.begin(), head.end());
    return body;
  };
  {
    EscProbe esc;
    EXPECT_EQ(EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, false), withHead(c.all));
  }
  EscProbe esc;
  EXPECT_EQ(EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, true), withHead(c.allp));
  EXPECT_EQ(esc.calls, c.escCalls);
}

INSTANTIATE_TEST_SUITE_P(
    ReEmission, Curves,
    testing::Values(
        // A loose line (-1 stands for CrvNo 0), curve 1, a circle, curve 1 again.
        CurveCase{"CurveAroundACircle",
                  {-1, 1, 0, 1},
                  {"0 0 0 1", "1 0 1 1", "ci 2 0 1", "3 0 3 1"},
                  {"0 0 0 1", "ci 2 0 1", "pl", "1 0 1 1", "3 0 3 1", "#"},
                  2},
        CurveCase{"SingleLineCurve", {1}, {"0 0 0 1"}, {"pl", "0 0 0 1", "#"}, 2},
        CurveCase{"MissingCurveNumberWritesNothing",
                  {3, 1, 3},
                  {"0 0 0 1", "1 0 1 1", "2 0 2 1"},
                  {"pl", "1 0 1 1", "#", "pl", "0 0 0 1", "2 0 2 1", "#"},
                  4},
        CurveCase{"CurvesInIncreasingNumberWhateverTheIndexOrder",
                  {2, 2, 1, 0, 1, 2},
                  {"0 0 0 1", "1 0 1 1", "2 0 2 1", "ci 3 0 1", "4 0 4 1", "5 0 5 1"},
                  {"ci 3 0 1", "pl", "2 0 2 1", "4 0 4 1", "#", "pl", "0 0 0 1", "1 0 1 1",
                   "5 0 5 1", "#"},
                  3}),
    testcases::OwnName());

TEST(ReEmission, ZeroLengthLineInsideACurveKeepsTheBrackets) {
  EscProbe esc;
  TJGdata d;
  CurveModel(d, {1, 1, 2});
  d.EntLine[1].y2 = 0;  // the second line of curve 1 shrinks to a point
  d.EntLine[2].y2 = 0;  // and so does curve 2, its only line
  EXPECT_EQ(EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, true),
            (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 0 1", "#", "pl", "#"}));
}

TEST(ReEmission, SkipsBlocksUnknownKindsAndIndexesOutsideTheArrays) {
  EscProbe esc;
  TJGdata d;
  ReadLines(d, {"pl", "0 0 1 0", "BL 0 0 b", "1 0 2 0", "ci 0 0 1"});
  // An entry of kind 99, one past the lines, one with a negative index.
  d.EntNo.resize(1000);
  d.EntNo[static_cast<size_t>(d.EntN++)] = TJwwEntNo{99, 0};
  d.EntNo[static_cast<size_t>(d.EntN++)] = TJwwEntNo{kEntLine, 2};
  d.EntNo[static_cast<size_t>(d.EntN++)] = TJwwEntNo{kEntCircle, -1};
  EXPECT_EQ(EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, false),
            (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "1 0 2 0", "ci 0 0 1"}));
  // The block ended the polyline in the file: 1 0 2 0 is a loose line.
  EXPECT_EQ(EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, true),
            (Lines{"lg0", "ly0", "lc1", "lt1", "1 0 2 0", "ci 0 0 1", "pl", "0 0 1 0", "#"}));
  d.EntN = 5000;  // a count beyond the index storage
  EXPECT_EQ(EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, false).size(), 7u);
}

// --- Esc -------------------------------------------------------------------------------

// `lines` loose lines in group 1, layer 2, `curves` of them (the last ones)
// each a curve of its own.
void LineModel(TJGdata& d, int32_t lines, int32_t curves) {
  d.Zusun = true;
  d.CurLGrp = 3;
  d.A_LGrp(1);
  d.A_Lay(2);
  for (int32_t i = 0; i < lines; ++i) {
    d.A_Line(i, 0, i, 1);
    if (i >= lines - curves) d.EntLine[static_cast<size_t>(i)].CrvNo = i - (lines - curves) + 1;
  }
}

struct EscCase {
  const char* name;
  bool polylines;
  int32_t lines, curves;
  int downFrom;
  int calls;
  Lines sent;  // the whole buffer after the run, when Esc goes down
};

void PrintTo(const EscCase& c, std::ostream* os) {
  *os << c.name;
}

class Esc : public testing::TestWithParam<EscCase> {};

TEST_P(Esc, ProbesAndStops) {
  const EscCase& c = GetParam();
  TJGdata d;
  LineModel(d, c.lines, c.curves);
  EscProbe esc(c.downFrom);
  const Lines got = EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, c.polylines);
  EXPECT_EQ(esc.calls, c.calls);
  if (c.downFrom == 0) {
    EXPECT_EQ(got.front(), "bz");
    EXPECT_EQ(got.back(), "ly0");
  } else {
    EXPECT_EQ(got, c.sent);
  }
}

INSTANTIATE_TEST_SUITE_P(ReEmission, Esc,
                         testing::Values(
                             // Never down: every hundredth position, then once per curve number.
                             EscCase{"AllProbesEveryHundredth", false, 250, 0, 0, 3, {}},
                             EscCase{"AllHundredIsOneProbe", false, 100, 0, 0, 1, {}},
                             EscCase{"AllHundredAndOneIsTwo", false, 101, 0, 0, 2, {}},
                             EscCase{"AllpProbesPerCurveNumber", true, 250, 5, 0, 8, {}},
                             // Down from the start: "bz" goes too; the state is S_Init's, so the
                             // closing pair is written.
                             EscCase{"AllDownAtStart", false, 250, 0, 1, 1, {"lg3", "ly0"}},
                             EscCase{"AllpDownAtStart", true, 250, 5, 1, 1, {"lg3", "ly0"}},
                             // Down at position 100: the discarded lines had sent group 1,
                             // layer 2, so both closing lines are needed.
                             EscCase{"AllDownAt100", false, 250, 0, 2, 2, {"lg3", "ly0"}},
                             // Down at the second curve number: the pass stops there.
                             EscCase{"AllpDownInSecondPass", true, 250, 5, 5, 5, {"lg3", "ly0"}}),
                         testcases::OwnName());

TEST(ReEmission, StopWithTheClosingPairAlreadySentLeavesAnEmptyAnswer) {
  TJGdata d;
  LineModel(d, 150, 0);
  d.CurLGrp = 1;
  d.CurLay = 2;
  EscProbe esc(2);
  EXPECT_TRUE(EntAll(d, {-1, -1, -1, -1, -1, -1, -1, -1}, false).empty());
  const std::u16string fn = testfiles::FreshDir() + u"JWC_TEMP.TXT";
  d.SaveTempFile(fn);
  EXPECT_EQ(testfiles::ReadBytes(fn), "hq\r\n");
}

// --- the second pass against its plain reading ---------------------------------------

// The emitters of the kinds the generated models hold, as the table of
// re-emission reads, through the public commands.
int32_t OwnUnless(int32_t over, int32_t own) {
  return over != -1 ? over : own;
}

void PlainLayerAndStyle(TJGdata& d, const TJwwEntAttr& att, const std::array<int32_t, 8>& a) {
  d.S_LGrp(a[0] >= 0 && a[0] <= 15 ? a[0] : att.LGrp);
  d.S_Lay(a[1] >= 0 && a[1] <= 15 ? a[1] : att.Lay);
}

void PlainLineStyle(TJGdata& d, const TJwwEntAttr& att, const std::array<int32_t, 8>& a) {
  d.S_Col(OwnUnless(a[2], att.Col), 0);
  d.S_Ltp(OwnUnless(a[3], att.Ltp), 0);
  d.S_Wid(OwnUnless(a[4], att.Wid));
}

void PlainEmit(TJGdata& d, const TJwwEntNo& e, const std::array<int32_t, 8>& a) {
  using jwwgaibu::EntKind;
  jwwgaibu::VisitEnt(
      std::as_const(d), e,
      jwwgaibu::Overloaded{
          [&](EntKind<kEntCircle>, const TJwwEntCircle& c) {
            PlainLayerAndStyle(d, c.att, a);
            PlainLineStyle(d, c.att, a);
            d.S_Attr(c.att.Attr);
            d.S_Circle(c.cx, c.cy, c.cr);
          },
          [&](EntKind<kEntText>, const TJwwEntText& t) {
            PlainLayerAndStyle(d, t.att, a);
            if (a[5] == -1) {
              d.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
            } else {
              d.S_Mjs(0, t.mw, t.mh, t.md, a[5], 0);
            }
            d.S_Mbs(OwnUnless(a[6], t.cc));
            d.S_Font(t.fo);
            d.S_Attr(t.att.Attr);
            d.S_Text(t.no, t.x1, t.y1, t.x2, t.y2, t.st);
          },
          [](EntKind<kEntBlk>, const TJwwEntBlk&) {},
          [](auto k, const auto&) { ADD_FAILURE() << "no plain emitter for a " << k.name; },
      });
}

// S_EntAllp step by step: every curve number walks the whole index, and every
// curve line searches forward for the next line of its curve.
void PlainEntAllp(TJGdata& d, const std::array<int32_t, 8>& a) {
  auto curveLine = [&](int32_t i, int32_t c) {
    const TJwwEntNo& e = d.EntNo[static_cast<size_t>(i)];
    return e.yn == kEntLine && d.EntLine[static_cast<size_t>(e.no)].CrvNo == c;
  };
  // A line, opening its polyline; the polyline closes unless the entry after
  // `pos` is the next line of the same curve.
  auto pline = [&](int32_t no, int32_t pos, int32_t& open) {
    const TJwwEntLine& l = d.EntLine[static_cast<size_t>(no)];
    PlainLayerAndStyle(d, l.att, a);
    PlainLineStyle(d, l.att, a);
    if (l.CrvNo > 0 && l.CrvNo != open) {
      d.S_PLineStart();
      open = l.CrvNo;
    }
    d.S_Attr(l.att.Attr);
    d.S_Line(l.x1, l.y1, l.x2, l.y2);
    const bool goesOn = pos + 1 <= d.EntN - 1 && open > 0 && curveLine(pos + 1, open);
    if (!goesOn) {
      if (open > 0) d.S_PLineEnd();
      open = 0;
    }
  };
  if (d.Zusun) d.SendMem(u"bz");
  int32_t open = 0;
  int32_t highest = 0;
  bool stopped = false;
  for (int32_t i = 0; i < d.EntN; ++i) {
    if (i % 100 == 0 && EscPressed()) {
      stopped = true;
      break;
    }
    const TJwwEntNo e = d.EntNo[static_cast<size_t>(i)];
    if (e.yn == kEntLine) {
      const int32_t crv = d.EntLine[static_cast<size_t>(e.no)].CrvNo;
      if (crv <= 0) {
        pline(e.no, i, open);
      } else {
        highest = std::max(highest, crv);
      }
    } else {
      PlainEmit(d, e, a);
    }
  }
  if (!stopped && highest > 0) {
    for (int32_t c = 1; c <= highest; ++c) {
      if (EscPressed()) {
        stopped = true;
        break;
      }
      open = 0;
      for (int32_t i = 0; i < d.EntN; ++i) {
        if (!curveLine(i, c)) continue;
        int32_t p = i + 1;
        while (p < d.EntN && !curveLine(p, c)) ++p;
        pline(d.EntNo[static_cast<size_t>(i)].no, p < d.EntN ? p - 1 : d.EntN + 1, open);
      }
    }
  }
  if (stopped) d.StopJwwGaibu();
  d.S_LGrp(d.CurLGrp);
  d.S_Lay(d.CurLay);
}

// A model from a seed: lines of loose and numbered curves (numbers with
// gaps, in any order, lines of one curve far apart, some of zero length),
// circles, texts and blocks between them, attributes changing now and then.
void GeneratedModel(TJGdata& d, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
  };
  d.WidF = pick(0, 1) == 1;
  d.Zusun = pick(0, 1) == 1;
  d.CurLGrp = pick(0, 15);
  d.CurLay = pick(0, 15);
  const int32_t n = pick(0, 3) == 0 ? pick(0, 5) : pick(1, 400);
  const int32_t maxCurve = pick(0, 5) == 0 ? pick(1, 3000) : pick(1, 40);
  for (int32_t k = 0; k < n; ++k) {
    if (pick(0, 9) == 0) {
      d.A_LGrp(pick(0, 2));
      d.A_Lay(pick(0, 2));
      d.A_Col(pick(1, 3), 0);
      d.A_Ltp(pick(1, 2), 0);
      d.A_Wid(pick(0, 2));
    }
    if (pick(0, 15) == 0) d.A_Attr(pick(1, 31));
    const double x = k;
    switch (pick(0, 9)) {
      case 0:
        d.A_Circle(x, 1, 2);
        break;
      case 1:
        d.A_Text(0, x, 0, 1, 0, u"t");
        break;
      case 2: {
        ++d.EntBlkN;
        d.EntBlk.resize(static_cast<size_t>(d.EntBlkN));
        ++d.EntN;
        d.EntNo.resize(std::max(d.EntNo.size(), static_cast<size_t>(d.EntN)));
        d.EntNo[static_cast<size_t>(d.EntN) - 1] = TJwwEntNo{kEntBlk, d.EntBlkN - 1};
        break;
      }
      default: {
        d.A_Line(x, 0, x + 1, 0);
        TJwwEntLine& l = d.EntLine[static_cast<size_t>(d.EntLineN) - 1];
        l.CrvNo = pick(0, 2) == 0 ? pick(-1, 0) : pick(1, maxCurve);
        if (pick(0, 7) == 0) l.x2 = l.x1;
      }
    }
  }
}

TEST(ReEmission, SecondPassMatchesItsPlainReading) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    const std::array<int32_t, 8> a = seed % 3 == 0
                                         ? std::array<int32_t, 8>{-1, 5, 2, -1, 3, -1, -1, -1}
                                         : std::array<int32_t, 8>{-1, -1, -1, -1, -1, -1, -1, -1};
    // Esc never, or down at some probe of the run.
    const int downFrom = seed % 4 == 0 ? 0 : static_cast<int>(seed % 7) + 1;
    TJGdata fast, plain;
    GeneratedModel(fast, seed);
    GeneratedModel(plain, seed);
    fast.S_Init();
    plain.S_Init();
    int fastCalls = 0;
    {
      EscProbe esc(downFrom);
      fast.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
      fastCalls = esc.calls;
    }
    EscProbe esc(downFrom);
    PlainEntAllp(plain, a);
    ASSERT_EQ(Sent(fast), Sent(plain));
    ASSERT_EQ(fastCalls, esc.calls);
  }
}

}  // namespace

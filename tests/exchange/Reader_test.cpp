/*
 * Checks how exchange text becomes a TJGdata model, from the row a single line dispatches to,
 * through header fields, attributes, layers, polylines and indicated points, up to whole files in
 * several encodings. The dispatch cases look at the line text alone, while the other tests feed a
 * model through ReadLines or OpenTempFile and compare its fields. Running state is seen by reading
 * one more coordinate or text line and inspecting the entity it makes, so such a probe itself adds
 * to the model. State lives in the model between ReadLines calls, which lets a test read, probe
 * and read on. The Cur fields hold the first value a command named, whereas new entities take the
 * last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/Dispatch.h"
#include "exchange/JwwGaibu.h"
#include "tests/exchange/SentLines.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ReadLines.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;
using testfiles::U8;

using testmodels::ReadLines;

namespace {

// The record a coordinate line read next makes: what the running state puts
// into an entity.
const TJwwEntLine& NextLine(TJGdata& d) {
  // Must not be used while a "msg" dimension waits for its line: these coordinates would go to the
  // dimension, and the last record would be an older line or none.
  ReadLines(d, {"0 0 1 1"});
  return d.Lines().back();
}

const TJwwEntText& NextText(TJGdata& d) {
  ReadLines(d, {"ch 0 0 1 0 t"});
  return d.Texts().back();
}

// Gives the word followed by the numbers 1 to n, so n counts numbers and not tokens: Repeat("hs",
// 16) has 17 tokens. Each number equals its position, which lets a test compare a slot's content
// with its index.
std::string Repeat(const char* word, int32_t n) {
  std::string s = word;
  for (int32_t k = 1; k <= n; ++k) {
    s += ' ';
    s += std::to_string(k);
  }
  return s;
}

struct RowCase {
  std::string line;
  int32_t row;
  const char* name = nullptr;  // for a line without letters or digits, or one like another
  // PrintToStringParamName turns this output into the test's name, so it has to be unique in the
  // suite and made of letters, digits and underscores only.
  friend void PrintTo(const RowCase& c, std::ostream* os) {
    *os << (c.name ? c.name : testcases::CaseName(c.line));
  }
};

class Dispatch : public testing::TestWithParam<RowCase> {};

// Dispatch sees only the text, so a row cannot depend on earlier lines. A command word with the
// wrong count is judged by its tokens: "ch 1 2 3" has four and lands in row 42 with the coordinate
// lines, "ch 1 2 3 4" has five and lands in row 43.
TEST_P(Dispatch, ReachesRow) {
  EXPECT_EQ(JwwDispatchLine(U16(GetParam().line)).row, GetParam().row) << GetParam().line;
}

// clang-format off
const RowCase kRows[] = {
    {"", 0, "Empty"},
    {"    ", 0, "Blanks"},
    {"\"", 0, "Quote"},
    {"file=C:/a b.jww", 1},
    {"xfile=y 1 2 3", 1},
    {"hk 5", 2},
    {"hk 5 ", 2, "hk_5_TrailingBlank"},
    {Repeat("hs", 16), 3},
    {"hzs 1 2", 4},
    {Repeat("hcw", 10), 5},
    {Repeat("hch", 10), 6},
    {Repeat("hcd", 10), 7},
    {Repeat("hcc", 10), 8},
    {"bz", 9},
    {"bz 1 2 3", 9},
    {"hn 1 2 3 4", 10},
    {Repeat("hrgb", 8), 11},
    {"lgn", 12},
    {"lgnA 1 2 3", 12},
    {"lyn x", 13},
    {"lg1", 14},
    {"lgz 1 2 3", 14},
    {"ly2 1", 15},
    {"lc", 16},
    {"lt2", 17},
    {"lw1", 18},
    {"cn$<a b>", 19},
    {"cn3", 20},
    {"cn0 1 2 3", 20},
    {"cc2", 21},
    {"z1", 22},
    {"z5 1 2 3", 22},
    {"pn3", 23},
    {"pl 1 2 3", 24},
    {"msg", 25},
    {"#", 26, "Hash"},
    {"hp1 1 2", 27},
    {"hp1 1 2 3", 27},
    {"hhp5", 28},
    {"hhp 1 2 3", 28},
    {"ci 1 2 3", 29},
    {"ci 1 2 3 4 5 6 7", 30},
    {"ch 1 2 3 4 x", 31},
    {"c2 1 2 3 4 \"a b", 31},
    {"cs 1 2 3 4 x", 31},
    {"pt 1 2", 32},
    {"pt 1 2 3 4 5", 33},
    {"BL 1 2 n", 34},
    {"sl 1 2 3 4", 35},
    {"sl 1 2 3 4 5 6", 36},
    {Repeat("sl", 8), 37},
    {Repeat("sc", 8), 38},
    {Repeat("se", 8), 39},
    {Repeat("so", 8), 40},
    {Repeat("sg", 8), 41},
    {"1 2 3 4", 42},
    {"word 2 3 4", 42},
    // A command word that misses its count falls through.
    {"hn 1 2 3", 42},
    {"pt 1 2 3", 42},
    {"ci 1 2 3 4 5", 43},
    {"ci 1 2 3 4", 43},
    {"ci 1 2 3 4 5 6", 43},
    {"hk", 43},
    {Repeat("hs", 15), 43},
    {"hzs 1", 43},
    {Repeat("hrgb", 7), 43},
    {"hp1 2", 43},
    {"ch 1 2 3", 42},
    {"ch 1 2 3 4", 43},
    {"pt 1 2 3 4", 43},
    {"BL 1 2", 43},
    {"sl 1 2 3 4 5", 43},
    {"sl 1 2 3 4 5 6 7", 43},
    {"sc 1 2 3", 42},
    {"z6", 43},
    {"z1x", 43},
    {"Hk 1", 43},
    {"x", 43},
    {"1 2 3 4 5", 43},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, Dispatch, testing::ValuesIn(kRows),
                         testing::PrintToStringParamName());

TEST(Header, CommandsSetTheirFields) {
  TJGdata d;
  ReadLines(d, {"pl", "file=C:/My Drawings/plan 1.jww", "hk 5 6", Repeat("hs", 16).c_str(),
                "hzs 420 297", "hcw 1 2 3 4 5 6 7 8 9 10", "hch 11 12 13 14 15 16 17 18 19 20",
                "hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", "hcc 1 2 3 4 5 6 7 8 9 $A", "bz",
                "hn -1 -2 3.5 4e2"});
  EXPECT_EQ(U8(d.ZumenFile), "C:/My Drawings/plan 1.jww");
  EXPECT_EQ(d.Jikukaku, 5.0);
  for (int32_t g = 0; g < 16; ++g) EXPECT_EQ(d.LGrpScale[g], g + 1.0);
  EXPECT_EQ(d.ZumenXsize, 420.0);
  EXPECT_EQ(d.ZumenYsize, 297.0);
  // Text kinds are numbered from 1, so the first number of each line belongs to slot 1. The tenth
  // colour was written "$A", which reads as hexadecimal 10 and so still equals k.
  for (int32_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(d.Mojisyu[k].W, k);
    EXPECT_EQ(d.Mojisyu[k].H, k + 10.0);
    EXPECT_DOUBLE_EQ(d.Mojisyu[k].D, k / 10.0);
    EXPECT_EQ(d.Mojisyu[k].C, k);
  }
  EXPECT_TRUE(d.Zusun);
  EXPECT_EQ(d.AreaX1, -1.0);
  EXPECT_EQ(d.AreaY1, -2.0);
  EXPECT_EQ(d.AreaX2, 3.5);
  EXPECT_EQ(d.AreaY2, 400.0);
  EXPECT_EQ(d.EntN, 0);
  // Header lines leave the running state alone: the polyline is still open.
  EXPECT_EQ(NextLine(d).CrvNo, 1);
}

TEST(Header, WordsAndMissingValuesReadAsZero) {
  TJGdata d;
  ReadLines(d, {"hk abc", "hzs 1,5 x", "hk", "hn 1 2 3"});
  EXPECT_EQ(d.Jikukaku, 0.0);
  EXPECT_EQ(d.ZumenXsize, 0.0);
  EXPECT_EQ(d.ZumenYsize, 0.0);
  EXPECT_EQ(d.AreaX2, 0.0);
  ASSERT_EQ(d.EntLineN, 1);  // the short "hn" line is a coordinate line
  // The word "hn" is itself the first coordinate and reads as 0; the numbers 1, 2 and 3 then fill
  // y1, x2 and y2.
  EXPECT_EQ(d.EntLine[0].x1, 0.0);
  EXPECT_EQ(d.EntLine[0].y1, 1.0);
  EXPECT_EQ(d.EntLine[0].y2, 3.0);
}

TEST(Header, RgbFillsAtMostItsSlots) {
  TJGdata d;
  ReadLines(d, {Repeat("hrgb", 8)});
  EXPECT_EQ(d.RGB[1], 1);
  EXPECT_EQ(d.RGB[8], 8);
  EXPECT_EQ(d.RGB[9], 0);
  ReadLines(d, {Repeat("hrgb", 399)});  // 400 tokens: more numbers than slots
  // The first number goes to slot 1, so slot 0 stays 0 however long the line is.
  EXPECT_EQ(d.RGB[0], 0);
  EXPECT_EQ(d.RGB[200], 200);
  EXPECT_EQ(d.RGB[356], 356);
  // No "bz" was read, so true here would mean that surplus numbers had landed in another field.
  EXPECT_FALSE(d.Zusun);
}

// A shorter "hrgb" line fills its slots and leaves the later ones as an
// earlier line set them.
TEST(Header, ShorterRgbLineKeepsTheLaterSlots) {
  TJGdata d;
  ReadLines(d, {"hrgb 11 12 13 14 15 16 17 18 19 20", "hrgb 21 22 23 24 25 26 27 28"});
  EXPECT_EQ(d.RGB[1], 21);
  EXPECT_EQ(d.RGB[8], 28);
  EXPECT_EQ(d.RGB[9], 19);
  EXPECT_EQ(d.RGB[10], 20);
  EXPECT_EQ(d.RGB[11], 0);
}

TEST(FirstValue, FirstLineOfEachCommandIsTheCurrentAttribute) {
  TJGdata d;
  EXPECT_FALSE(d.WidF);
  // Each command comes at least twice with different values, so the first and the last can be told
  // apart: "lc4" decides CurCol, while "lc10 255" is what later entities get.
  ReadLines(d, {"lg3", "lg0", "ly5", "lyA", "lc4", "lc10 255", "lt2", "lt5", "lw3", "lw1",
                "cn0 1.5 2.5 0.5 7", "cn3", "cn$", "cn\"$<A B>", "cn$<C>"});
  EXPECT_EQ(d.CurLGrp, 3);
  EXPECT_EQ(d.CurLay, 5);
  EXPECT_EQ(d.CurCol, 4);
  EXPECT_EQ(d.CurLtp, 2);
  EXPECT_EQ(d.CurWid, 3);
  EXPECT_TRUE(d.WidF);
  EXPECT_EQ(d.CurMjs, 0);
  EXPECT_EQ(d.CurMjsW, 1.5);
  EXPECT_EQ(d.CurMjsH, 2.5);
  EXPECT_EQ(d.CurMjsD, 0.5);
  EXPECT_EQ(d.CurMjsC, 7);
  EXPECT_EQ(U8(d.CurFont), "<A B>");  // the empty name did not take the place

  // The last value of each is in force: without S_Init, setters of those
  // values send nothing.
  d.S_LGrp(0);
  d.S_Lay(10);
  d.S_Col(10, 0);
  d.S_Ltp(5, 0);
  d.S_Wid(1);
  // The zero sizes differ from the held 1.5, 2.5 and 0.5, yet nothing may be sent, because kind 3
  // is already in force and sizes count for kind 0 only.
  d.S_Mjs(3, 0, 0, 0, 0, 0);
  EXPECT_EQ(Sent(d), std::vector<std::string>{});
  const TJwwEntAttr& a = NextLine(d).att;
  EXPECT_EQ((std::vector<int32_t>{a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid}),
            (std::vector<int32_t>{0, 10, 10, 5, 1}));
  // The colour 255 came with "lc10 255" and is not part of the attributes compared above; it shows
  // only in a solid.
  ReadLines(d, {"sl 0 0 1 1"});
  EXPECT_EQ(d.Solids2().back().Color, 255);
  EXPECT_EQ(NextText(d).cn, 3);
  EXPECT_EQ(U8(d.Texts().back().fo), "<C>");
  // Kind 3 kept the explicit sizes for a later kind 0 without its own.
  ReadLines(d, {"cn0"});
  const TJwwEntText& t = NextText(d);
  EXPECT_EQ((std::vector<double>{t.mw, t.mh, t.md}), (std::vector<double>{1.5, 2.5, 0.5}));
  EXPECT_EQ(t.att.Col, 7);
}

TEST(FirstValue, UnnamedAttributesKeepTheirDefaults) {
  TJGdata d;
  ReadLines(d, {"lc10", "cn0 1 2", "cn5 9 9 9 9"});
  EXPECT_EQ(d.CurLGrp, 0);
  EXPECT_EQ(d.CurLay, 0);
  EXPECT_EQ(d.CurLtp, 1);
  EXPECT_EQ(d.CurWid, 0);
  EXPECT_EQ(d.CurMjs, 0);
  EXPECT_EQ(d.CurMjsW, 2.0);  // too few numbers for explicit sizes
  EXPECT_EQ(NextText(d).cn, 5);
  ReadLines(d, {"sl 0 0 1 1", "cn0"});
  EXPECT_EQ(d.Solids2().back().Color, 0);  // "lc10" without a value keeps the solid colour
  // The nines on the "cn5" line were not taken as sizes. A 9 here would mean that a kind other
  // than 0 had overwritten the sizes held for kind 0.
  EXPECT_EQ(NextText(d).mw, 2.0);
  // No group was named: the first "lg" line still is the current one.
  ReadLines(d, {"lg7", "lg8"});
  EXPECT_EQ(d.CurLGrp, 7);
}

TEST(Attributes, CommandsSetRunningStateAndEndPolyline) {
  using Get = int32_t (*)(TJGdata&);
  // These getters read a further line to see the state, so each call adds an entity. They capture
  // nothing, which is what lets them convert to the plain function pointer Get.
  const Get col = [](TJGdata& d) { return NextLine(d).att.Col; };
  const Get ltp = [](TJGdata& d) { return NextLine(d).att.Ltp; };
  const Get wid = [](TJGdata& d) { return NextLine(d).att.Wid; };
  const Get lgrp = [](TJGdata& d) { return NextLine(d).att.LGrp; };
  const Get lay = [](TJGdata& d) { return NextLine(d).att.Lay; };
  const Get mbs = [](TJGdata& d) { return NextText(d).cc; };
  const Get mjs = [](TJGdata& d) { return NextText(d).cn; };
  const Get ptcol = [](TJGdata& d) {
    ReadLines(d, {"pt 1 1"});
    return d.Points().back().att.Col;
  };
  // The value is what the next entity carries, which is not always the number as written: "cc10"
  // gives 1, "cc9" gives 0 and "lgFF" gives 15, while "cn11" and the hexadecimal "lt$1F" count in
  // full as 11 and 31.
  struct {
    const char* line;
    Get field;
    int32_t value;
  } cases[] = {
      {"lc", col, 0},    {"lc7", col, 7},   {"lcx", col, 0},    {"lt$1F", ltp, 31},
      {"lw-2", wid, -2}, {"pn6", ptcol, 6}, {"pn", ptcol, 0},   {"cc8", mbs, 8},
      {"cc9", mbs, 0},   {"cc10", mbs, 1},  {"cc", mbs, 0},     {"ccx", mbs, 0},
      {"cn11", mjs, 11}, {"lg", lgrp, 0},   {"lgf", lgrp, 15},  {"lgFF", lgrp, 15},
      {"lg9x", lgrp, 9}, {"ly-", lay, 0},   {"lyB 3", lay, 11},
  };
  for (const auto& c : cases) {
    TJGdata d;
    // Starting from "cc3" and "lc2" makes the zero cases meaningful: "cc9" and "lc" have to reset
    // the value to 0, not leave the 3 or 2 in place. The "pl" gives the tested line an open
    // polyline to end.
    ReadLines(d, {"cc3", "lc2", "pl", c.line});
    // The polyline has ended, and its number stays.
    EXPECT_EQ(NextLine(d).CrvNo, 0) << c.line;
    EXPECT_EQ(c.field(d), c.value) << c.line;
    ReadLines(d, {"pl"});
    EXPECT_EQ(NextLine(d).CrvNo, 2) << c.line;
  }
}

TEST(Attributes, BitsAccumulateWithoutCarry) {
  TJGdata d;
  ReadLines(d, {"pl", "z1", "z1", "z3", "z5"});
  const TJwwEntLine& l = NextLine(d);
  // "zN" sets bit N-1, so 1, 3 and 5 give 1, 4 and 16, together 21. The repeated "z1" must change
  // nothing; adding instead of combining bits would turn 1 + 1 into 2 and give 22.
  EXPECT_EQ(l.att.Attr, 1 | 4 | 16);
  EXPECT_EQ(l.CrvNo, 1);  // attribute bits leave the polyline open
}

TEST(Layers, StatesAndNames) {
  TJGdata d;
  // A layer's slot is group * 16 + layer, and changing the group keeps the layer. After "lg2" and
  // "ly4 9" the slot is 36; the bare "lg" then moves to group 0 with layer 4 still selected, so
  // "lyn X" and the clearing "lyn" act on slot 4. A quote after the command keeps double blanks in
  // a name; without it they shrink to one.
  ReadLines(d, {"ly3 7", "lgF 2", "lgz 3", "lg2", "ly4 9", "lyn\"Wall  A", "lgn Plan  B", "lg",
                "lyn X", "lyn", "lgA", "lgn X", "lgn\"", "lyF 1 2"});
  EXPECT_EQ(d.LayStat[3], 7);  // before any group: group 0
  EXPECT_EQ(d.LGrpStat[15], 2);
  EXPECT_EQ(d.LGrpStat[0], 3);
  EXPECT_EQ(d.LayStat[2 * 16 + 4], 9);
  EXPECT_EQ(U8(d.LayName[2 * 16 + 4]), "Wall  A");
  EXPECT_EQ(U8(d.LGrpName[2]), " Plan B");
  EXPECT_EQ(U8(d.LayName[0 * 16 + 4]), "");
  EXPECT_EQ(U8(d.LGrpName[10]), "");
  EXPECT_EQ(d.LayStat[10 * 16 + 15], 1);
  EXPECT_EQ(d.LGrpStat[2], 0);  // "lg2" without a state
}

// The appending setters take any group or layer; reading afterwards must
// not write outside the layer tables.
TEST(Layers, GroupOrLayerOutsideTablesWritesNoSlot) {
  // Checking the combined index alone would not be enough. Group 1 with layer 20 gives 1 * 16 + 20
  // = 36, which lies inside the table but belongs to group 2, layer 4. Group 16 with layer 15
  // gives 271, past the last slot 255, and the negative pairs fall before slot 0.
  for (const auto& [g, l] : {std::pair{99, 0}, std::pair{-1, 5}, std::pair{16, 15},
                             std::pair{1, 20}, std::pair{0, -1}}) {
    TJGdata d;
    d.A_LGrp(g);
    d.A_Lay(l);
    ReadLines(d, {"lyn y"});
    for (const std::u16string& n : d.LayName) EXPECT_EQ(U8(n), "") << g << "/" << l;
    // With a valid group the two lines below have real slots to write, so only the groups outside
    // 0 to 15 go on.
    if (g >= 0 && g <= 15) continue;
    ReadLines(d, {"lgn x", "ly3 5"});
    for (const std::u16string& n : d.LGrpName) EXPECT_EQ(U8(n), "") << g << "/" << l;
    for (int32_t s : d.LayStat) EXPECT_EQ(s, 0) << g << "/" << l;
  }
}

// What a coordinate line read after each sequence becomes: a line of a
// polyline, a loose line, or the pending line of a dimension.
TEST(PolylineAndDimension, StateChanges) {
  // Polyline and dimension exclude each other: "msg" after "pl" makes the next line the
  // dimension's, "pl" after "msg" makes it a polyline's again, and "#" ends both. Attribute and
  // "hp" lines between do not cancel a waiting dimension.
  struct {
    std::vector<std::string_view> lines;
    int32_t crvNo;  // -1: no line, the dimension's line
  } cases[] = {
      {{"pl", "pl"}, 2},
      {{"pl", "msg"}, -1},
      {{"msg", "lc3", "hp1 1 2", "z2"}, -1},  // the dimension waits on
      {{"msg", "pl"}, 1},
      {{"pl", "msg", "#"}, 0},
      {{"pl", "#"}, 0},
  };
  for (const auto& c : cases) {
    TJGdata d;
    ReadLines(d, c.lines);
    ReadLines(d, {"5 6 7 8"});
    SCOPED_TRACE(c.lines.back());
    if (c.crvNo < 0) {
      EXPECT_EQ(d.EntLineN, 0);
      EXPECT_EQ(d.EntSunLine.x1, 5.0);
    } else {
      ASSERT_EQ(d.EntLineN, 1);
      EXPECT_EQ(d.EntLine[0].CrvNo, c.crvNo);
    }
  }
}

TEST(IndicatedPoints, HpLines) {
  // Slots 1 to 99 are accepted, and the suffix gives sta: none 0, "-" 1, "ln" 2, "ci" 3, "ch" 4.
  // Two suffixes together store nothing. The number 4294967297 is 2^32 + 1 and would land in slot
  // 1 if it were cut to 32 bits.
  struct {
    const char* line;
    int32_t slot;  // 0: nothing stored
    double x, y;
    int32_t sta;
  } cases[] = {
      {"hp1 10 20", 1, 10, 20, 0},      {"hp2- 1 2", 2, 1, 2, 1},    {"hp3ln 1 2", 3, 1, 2, 2},
      {"hp4ci 1 2", 4, 1, 2, 3},        {"hp5ch 1 2 9", 5, 1, 2, 4}, {"hp6-ci 1 2", 0, 0, 0, 0},
      {"hp99 -1 x", 99, -1, 0, 0},      {"hp100 1 2", 0, 0, 0, 0},   {"hp0 1 2", 0, 0, 0, 0},
      {"hp-1 1 2", 0, 0, 0, 0},         {"hpx 1 2", 0, 0, 0, 0},     {"hp 1 2", 0, 0, 0, 0},
      {"hp4294967297 1 2", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TJGdata d;
    ReadLines(d, {c.line});
    EXPECT_EQ(d.IPointN, c.slot ? 1 : 0) << c.line;
    for (int32_t k = 0; k < 100; ++k) {
      const TJwwIndPoint& p = d.IPoints[k];
      // For a rejected line slot is 0, so the second condition demands that slot 0 is unset as
      // well. The loop then still compares its coordinates and sta with the zeros of the case.
      EXPECT_EQ(p.flg, k == c.slot && c.slot != 0) << c.line << " slot " << k;
      if (k != c.slot) continue;
      EXPECT_EQ(p.x, c.x) << c.line;
      EXPECT_EQ(p.y, c.y) << c.line;
      EXPECT_EQ(p.sta, c.sta) << c.line;
    }
  }
}

TEST(IndicatedPoints, RepeatedNumberOverwritesAndCountsAgain) {
  TJGdata d;
  ReadLines(d, {"pl", "hp1 1 2", "hp1ln 3 4"});
  // IPointN counts accepted lines, not filled slots: both lines went to slot 1, yet the count is
  // 2.
  EXPECT_EQ(d.IPointN, 2);
  EXPECT_EQ(d.IPoints[1].x, 3.0);
  EXPECT_EQ(d.IPoints[1].sta, 2);
  EXPECT_EQ(NextLine(d).CrvNo, 1);
}

TEST(IndicatedPoints, HhpSetsNumberOfNextEntity) {
  struct {
    const char* line;
    int32_t ipno;
  } cases[] = {
      {"hhp12ci", 12}, {"hhp7", 7},  {"hhp7ln", 7},   {"hhp-5", -5},    {"hhp", 0},
      {"hhpln5", 0},   {"hhpch", 0}, {"hhp300", 300}, {"hhp3ln4ch", 0}, {"hhp12 x y", 12},
  };
  for (const auto& c : cases) {
    TJGdata d;
    // The leading "hhp99" shows that a line without a usable number, such as "hhpln5", sets 0 and
    // does not keep the earlier number. Unlike "hp", the number has no limit of 99 and may be
    // negative.
    ReadLines(d, {"hhp99", c.line});
    EXPECT_EQ(NextLine(d).att.IPNo, c.ipno) << c.line;
  }
}

std::u16string Fixture(const char* name) {
#ifdef _WIN32
  // The parts are joined without a separator after DataDir(), so that path has to end in one
  // itself.
  return testfiles::DataDir() + u"reader\\" + U16(name);
#else
  return testfiles::DataDir() + u"reader/" + U16(name);
#endif
}

// Each file with the MojiCode it reads to.
using FileCase = testcases::FileCase<bool>;

class Encodings : public testing::TestWithParam<FileCase> {};

// The same Japanese exchange in four encodings reads to the same model.
TEST_P(Encodings, ReadToTheSameModel) {
  TJGdata d;
  // Starting from the opposite value proves that reading the file sets MojiCode and does not just
  // leave it as it was.
  d.MojiCode = !GetParam().want;
  d.OpenTempFile(Fixture(GetParam().file));
  EXPECT_EQ(d.MojiCode, GetParam().want);
  EXPECT_EQ(U8(d.ZumenFile), "C:/図面/平面 図.jww");
  EXPECT_EQ(d.CurLGrp, 1);
  EXPECT_EQ(d.LGrpStat[1], 2);
  EXPECT_EQ(U8(d.LGrpName[1]), "１階 平面図");
  EXPECT_EQ(d.CurLay, 2);
  // Slot 18 is group 1 * 16 + layer 2, the pair selected in the file.
  EXPECT_EQ(d.LayStat[18], 1);
  EXPECT_EQ(U8(d.LayName[18]), "壁 ｶﾍﾞ");
  EXPECT_EQ(U8(d.CurFont), "<ＭＳ 明朝>");
  EXPECT_EQ(d.IPointN, 1);
  EXPECT_TRUE(d.IPoints[1].flg);
  EXPECT_EQ(d.IPoints[1].x, 10.5);
  EXPECT_EQ(d.IPoints[1].y, -20.0);
  EXPECT_EQ(d.IPoints[1].sta, 4);
  ASSERT_EQ(d.EntN, 3);
  ASSERT_EQ(d.EntTextN, 1);
  EXPECT_EQ(U8(d.EntText[0].st), "日本語 テキスト ﾃｽﾄ");
  EXPECT_EQ(U8(d.EntText[0].fo), "<ＭＳ 明朝>");
  EXPECT_EQ(d.EntText[0].att.Lay, 2);
  ASSERT_EQ(d.EntBlkN, 1);
  EXPECT_EQ(U8(d.EntBlk[0].nam), "部品 Ａ");
  ASSERT_EQ(d.EntLineN, 1);
  EXPECT_EQ(d.EntLine[0].x2, 100.0);
  EXPECT_EQ(d.EntLine[0].y2, 50.0);
  EXPECT_EQ(d.EntLine[0].att.LGrp, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, Encodings,
                         testing::Values(FileCase{"ja_utf8bom.txt", true},
                                         FileCase{"ja_utf16le.txt", false},
                                         FileCase{"ja_utf16be.txt", false},
                                         FileCase{"ja_cp932.txt", false}),
                         testing::PrintToStringParamName());

TEST(OpenTempFile, MissingFileLeavesModelUnchanged) {
  const std::u16string dir = testfiles::FreshDir();
  // Three ways to fail: a file that does not exist in the new directory, an empty name, and the
  // directory itself.
  for (const std::u16string& fn : {dir + u"JWC_TEMP.TXT", std::u16string(), dir}) {
    TJGdata d;
    ReadLines(d, {"ci 1 2 3", "hk 5"});
    d.MojiCode = true;
    d.OpenTempFile(fn);
    // MojiCode is the one field seen to change: it is cleared even though nothing could be read,
    // while the entity and the header value stay.
    EXPECT_FALSE(d.MojiCode);
    EXPECT_EQ(d.EntN, 1);
    EXPECT_EQ(d.Jikukaku, 5.0);
  }
}

TEST(OpenTempFile, AddsToWhatIsThere) {
  const std::u16string fn =
      testfiles::FileOfBytes(u"JWC_TEMP.TXT", "hk 7\r\nlc3\n1 2 3 4\r\n\r\n   \rci 0 0 1\r\n");
  TJGdata d;
  d.MojiCode = true;
  d.OpenTempFile(fn);
  // The file mixes CR LF, LF and lone CR line ends and has empty and blank lines, which add
  // nothing. Each reading adds one line and one circle, so two readings make four entities.
  d.OpenTempFile(fn);
  EXPECT_FALSE(d.MojiCode);  // no mark: the ANSI code page
  EXPECT_EQ(d.Jikukaku, 7.0);
  ASSERT_EQ(d.EntN, 4);
  EXPECT_EQ(d.EntNo[2].yn, kEntLine);
  // Entry 2 is the first entity of the second reading. Its number counts within the lines, from 0,
  // so the second line has 1 although it is the third entity overall.
  EXPECT_EQ(d.EntNo[2].no, 1);
  EXPECT_EQ(d.EntLine[1].att.Col, 3);
  testfiles::WriteBytes(fn, "");
  d.OpenTempFile(fn);
  EXPECT_EQ(d.EntN, 4);
}

}  // namespace

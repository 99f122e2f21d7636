/*
 * Checks the part of TJGdata that stores drawing attributes and appends entities to its arrays.
 * Most tests are tables: a fresh TJGdata gets some setter or appender calls, and the result is
 * read back from the record appended next or from the counts. The A_ setters come first, with
 * their host fallbacks and number conversions, then the appenders, with what they reject,
 * normalise and copy. The last tests follow the order index EntNo across kinds and show that
 * appended entities continue after those read from a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/Dispatch.h"
#include "exchange/EntityKinds.h"
#include "exchange/HostNumbers.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/OneOfEach.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;
using testfiles::U8;

namespace {

using Act = std::function<void(TJGdata&)>;
using Get = std::function<int32_t(TJGdata&)>;

// The host's current attributes that the setters fall back to.
void HostState(TJGdata& d) {
  // The three numbers differ from each other and from the 1 that a fresh line colour has, so a
  // setter falling back to the wrong host value gives a wrong result instead of passing by chance.
  d.CurCol = 3;
  d.CurLtp = 4;
  d.CurWid = 7;
  d.CurFont = u"<host>";
}

// --- setters ---------------------------------------------------------------------

struct SetterCase {
  // One table row: act runs on a prepared TJGdata, then get reads back the number compared with
  // want. The name only labels the failure output.
  const char* name;
  Act act;
  Get get;
  int32_t want;
};

// What a setter stored, as the record appended next holds it.
const TJwwEntLine& NextLine(TJGdata& d) {
  // The line is long enough to be accepted, so a record is certain to exist. Index 0 is the new
  // record only while d holds no other line, which holds for the fresh object of each table row.
  // The reference points into d, so read it before appending again.
  d.A_Line(0, 0, 1, 1);
  return d.EntLine[0];
}

// The getters append a suitable entity and read the stored attribute from it, so a row tests both
// that the setter keeps the value and that the appender uses it.
TEST(Setters, StoreConvertAndReplaceValues) {
  const Get lgrp = [](TJGdata& d) { return NextLine(d).att.LGrp; };
  const Get lay = [](TJGdata& d) { return NextLine(d).att.Lay; };
  const Get col = [](TJGdata& d) { return NextLine(d).att.Col; };
  const Get ltp = [](TJGdata& d) { return NextLine(d).att.Ltp; };
  const Get wid = [](TJGdata& d) { return NextLine(d).att.Wid; };
  const Get attr = [](TJGdata& d) { return NextLine(d).att.Attr; };
  // The value set by A_Mbs shows up only in a text record, as cc, so this getter appends a text
  // rather than a line.
  const Get mbs = [](TJGdata& d) {
    d.A_Text(0, 0, 0, 1, 0, u"t");
    return d.EntText[0].cc;
  };
  // Points carry the colour of A_PCol, not that of A_Col, so the point colour needs its own probe
  // entity.
  const Get ptcol = [](TJGdata& d) {
    d.A_Ten(0, 0);
    return d.EntPnt[0].att.Col;
  };
  // The fill colour is a field of the solid record itself, apart from att.Col, which still holds
  // the line colour.
  const Get slcol = [](TJGdata& d) {
    d.A_Solid2(0, 0, 1, 1);
    return d.EntSld2[0].Color;
  };
  // aCol and aSCol are results the setters leave on the object, so nothing needs to be appended to
  // read them.
  const Get acol = [](TJGdata& d) { return d.aCol; };
  const Get ascol = [](TJGdata& d) { return d.aSCol; };

  // Only mode 1 converts list positions. Colours 1 to 9 stay and from 10 on 91 is added: 10 gives
  // 101, 19 gives 110. Line types 10 to 18 move up by 1 and from 19 on by 12: 19 gives 31, 50
  // gives 62. A_Attr keeps the low five bits and drops 8 when 16 is set, so 24 becomes 16 and 255
  // becomes 23. A_SColRGB replaces a part outside 0 to 255 by 0, so (300, 128, -1) gives 128 * 256
  // = 32768.
  const std::vector<SetterCase> cases = {
      {"A_LGrp any value", [](TJGdata& d) { d.A_LGrp(99); }, lgrp, 99},
      {"A_Lay any value", [](TJGdata& d) { d.A_Lay(-4); }, lay, -4},

      {"A_Col list 0 is the host's", [](TJGdata& d) { d.A_Col(0, 1); }, col, 3},
      {"A_Col list below 0", [](TJGdata& d) { d.A_Col(-2, 1); }, col, 3},
      {"A_Col list 1", [](TJGdata& d) { d.A_Col(1, 1); }, col, 1},
      {"A_Col list 9", [](TJGdata& d) { d.A_Col(9, 1); }, col, 9},
      {"A_Col list 10 is SXF 1", [](TJGdata& d) { d.A_Col(10, 1); }, col, 101},
      {"A_Col list 18", [](TJGdata& d) { d.A_Col(18, 1); }, col, 109},
      {"A_Col list 19", [](TJGdata& d) { d.A_Col(19, 1); }, col, 110},
      {"A_Col host number kept", [](TJGdata& d) { d.A_Col(12, 0); }, col, 12},
      {"A_Col host 0 kept", [](TJGdata& d) { d.A_Col(0, 0); }, col, 0},
      {"A_Col other mode is host", [](TJGdata& d) { d.A_Col(10, 2); }, col, 10},
      {"A_Col rgb standard", [](TJGdata& d) { d.A_Col(5, 0); }, acol, MakeRGB(192, 0, 192)},
      {"A_Col rgb solid colour", [](TJGdata& d) { d.A_Col(10, 0); }, acol, 0},
      {"A_Col rgb converted", [](TJGdata& d) { d.A_Col(11, 1); }, acol, MakeRGB(255, 0, 0)},
      {"A_Col rgb of host's", [](TJGdata& d) { d.A_Col(0, 1); }, acol, MakeRGB(0, 192, 0)},
      {"A_Col rgb beyond table", [](TJGdata& d) { d.A_Col(117, 0); }, acol, 0},

      {"A_Ltp list 0 is the host's", [](TJGdata& d) { d.A_Ltp(0, 1); }, ltp, 4},
      {"A_Ltp list 9", [](TJGdata& d) { d.A_Ltp(9, 1); }, ltp, 9},
      {"A_Ltp list 10 random 1", [](TJGdata& d) { d.A_Ltp(10, 1); }, ltp, 11},
      {"A_Ltp list 14 random 5", [](TJGdata& d) { d.A_Ltp(14, 1); }, ltp, 15},
      {"A_Ltp list 15 double 1", [](TJGdata& d) { d.A_Ltp(15, 1); }, ltp, 16},
      {"A_Ltp list 18 double 4", [](TJGdata& d) { d.A_Ltp(18, 1); }, ltp, 19},
      {"A_Ltp list 19 SXF 1", [](TJGdata& d) { d.A_Ltp(19, 1); }, ltp, 31},
      {"A_Ltp list 50 SXF 32", [](TJGdata& d) { d.A_Ltp(50, 1); }, ltp, 62},
      {"A_Ltp host number kept", [](TJGdata& d) { d.A_Ltp(10, 0); }, ltp, 10},
      {"A_Ltp other mode is host", [](TJGdata& d) { d.A_Ltp(19, 3); }, ltp, 19},

      {"A_Wid -1 is the host's", [](TJGdata& d) { d.A_Wid(-1); }, wid, 7},
      {"A_Wid host's out of range",
       [](TJGdata& d) {
         // The host's own width passes through the same range check as an argument: 30001 is one
         // past the limit, so the fallback ends as 0, not 30001.
         d.CurWid = 30001;
         d.A_Wid(-1);
       },
       wid, 0},
      {"A_Wid 30000", [](TJGdata& d) { d.A_Wid(30000); }, wid, 30000},
      {"A_Wid 30001", [](TJGdata& d) { d.A_Wid(30001); }, wid, 0},
      {"A_Wid -2", [](TJGdata& d) { d.A_Wid(-2); }, wid, 0},
      {"A_Wid without WidF", [](TJGdata& d) { d.A_Wid(12); }, wid, 12},

      {"A_Mbs 8", [](TJGdata& d) { d.A_Mbs(8); }, mbs, 8},
      {"A_Mbs 9", [](TJGdata& d) { d.A_Mbs(9); }, mbs, 0},
      {"A_Mbs -1", [](TJGdata& d) { d.A_Mbs(-1); }, mbs, 0},

      {"A_PCol list", [](TJGdata& d) { d.A_PCol(10, 1); }, ptcol, 101},
      {"A_PCol list 0", [](TJGdata& d) { d.A_PCol(0, 1); }, ptcol, 3},
      {"A_PCol host", [](TJGdata& d) { d.A_PCol(7, 0); }, ptcol, 7},
      {"A_PCol rgb", [](TJGdata& d) { d.A_PCol(13, 1); }, acol, MakeRGB(0, 0, 255)},
      {"A_PCol leaves the line colour", [](TJGdata& d) { d.A_PCol(7, 0); }, col, 1},

      {"A_SCol top value", [](TJGdata& d) { d.A_SCol(0xFFFFFF); }, slcol, 0xFFFFFF},
      {"A_SCol one above", [](TJGdata& d) { d.A_SCol(0x1000000); }, slcol, 0},
      {"A_SCol negative", [](TJGdata& d) { d.A_SCol(-1); }, slcol, 0},
      {"A_SCol result", [](TJGdata& d) { d.A_SCol(0x123456); }, ascol, 0x123456},
      {"A_SCol result replaced", [](TJGdata& d) { d.A_SCol(0x1000000); }, ascol, 0},
      {"A_SCol leaves the line colour", [](TJGdata& d) { d.A_SCol(5); }, col, 1},
      {"A_SColRGB parts replaced", [](TJGdata& d) { d.A_SColRGB(300, 128, -1); }, slcol, 32768},
      {"A_SColRGB result", [](TJGdata& d) { d.A_SColRGB(300, 128, -1); }, ascol, 32768},
      {"A_SColRGB packing", [](TJGdata& d) { d.A_SColRGB(1, 2, 3); }, slcol, 1 + 512 + 196608},
      {"A_SColRGB white", [](TJGdata& d) { d.A_SColRGB(255, 255, 255); }, slcol, 0xFFFFFF},
      {"A_SColRGB leaves the line colour", [](TJGdata& d) { d.A_SColRGB(1, 2, 3); }, col, 1},

      {"A_Attr z4 gives way to z5", [](TJGdata& d) { d.A_Attr(24); }, attr, 16},
      {"A_Attr all bits", [](TJGdata& d) { d.A_Attr(255); }, attr, 23},
      {"A_Attr z4 alone", [](TJGdata& d) { d.A_Attr(8); }, attr, 8},
      {"A_Attr z1 to z4", [](TJGdata& d) { d.A_Attr(15); }, attr, 15},
      {"A_Attr unknown bit", [](TJGdata& d) { d.A_Attr(32); }, attr, 0},
      {"A_Attr negative", [](TJGdata& d) { d.A_Attr(-1); }, attr, 23},
  };
  // A new object per row keeps one setter's value from leaking into the next row. The host values
  // are set before act runs, so a row can still override one of them, as the CurWid row does.
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata d;
    HostState(d);
    c.act(d);
    EXPECT_EQ(c.get(d), c.want);
  }
}

TEST(Setters, FontFallsBackToTheHostsFont) {
  // Only an empty name and an empty pair of brackets count as no font. A blank between the
  // brackets is already a name, and a name without brackets is stored as given.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"", u"<host>"}, {u"<>", u"<host>"}, {u"< >", u"< >"}, {u"<ＭＳ 明朝>", u"<ＭＳ 明朝>"},
      {u"x", u"x"},
  };
  for (const auto& [fnt, want] : cases) {
    TJGdata d;
    HostState(d);
    d.A_Font(fnt);
    d.A_Text(0, 0, 0, 1, 0, u"t");
    EXPECT_EQ(d.EntText[0].fo, want) << U8(fnt);
  }
}

// The fields up to mode are the arguments of A_Mjs, curMjs is the host's text kind, and the want
// fields are what the next text record must hold.
struct MjsCase {
  const char* name;
  int32_t mjs;
  double mw, mh, md;
  int32_t col, mode;
  int32_t curMjs;
  int32_t wantMjs;
  double wantW, wantH, wantD;
  int32_t wantC;
  int32_t wantRgb;  // aCol
};

// The text appended next takes the kind; a kind of the table brings its own
// sizes and colour (Mojisyu), kind 0 the ones given.
TEST(Setters, MjsStoresTextKindSizesAndColour) {
  const int32_t blue = MakeRGB(0, 0, 255);
  // aCol follows the colour argument even when the kind brings its own: kind 3 stores colour 8 in
  // the text, yet aCol is blue, the RGB of the passed 6. The last row differs: kind 11 is out of
  // range and the host's kind is 0, so sizes and colour all come from the host, and aCol is 0
  // because colour 13 has no RGB entry.
  const MjsCase cases[] = {
      {"kind 3 from the table", 3, 4, 5, 0.5, 6, 0, 1, 3, 3.5, 4.5, 0.25, 8, blue},
      {"kind 10 in range", 10, 4, 5, 0.5, 6, 0, 1, 10, 3.5, 4.5, 0.25, 8, blue},
      {"kind 0 explicit sizes", 0, 4, 5, 0.5, 6, 0, 1, 0, 4, 5, 0.5, 6, blue},
      {"list colour converted", 0, 4, 5, 0.5, 11, 1, 1, 0, 4, 5, 0.5, 102, MakeRGB(255, 0, 0)},
      {"list colour 0 is the host's", 0, 4, 5, 0.5, 0, 1, 1, 0, 4, 5, 0.5, 3, MakeRGB(0, 192, 0)},
      {"out of range takes host kind", -1, 4, 5, 0.5, 6, 0, 4, 4, 3.5, 4.5, 0.25, 8, blue},
      {"out of range, host sizes", 11, 4, 5, 0.5, 12, 1, 0, 0, 7, 8, 1, 13, 0},
  };
  for (const MjsCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata d;
    HostState(d);
    // This matters only for the two rows whose kind lies outside 0 to 10. The others pass 1 here,
    // a kind they must not end up with.
    d.CurMjs = c.curMjs;
    d.CurMjsW = 7;
    d.CurMjsH = 8;
    d.CurMjsD = 1;
    // As a list position 13 would become 104, so a stored 13 proves that the conversion was
    // skipped.
    d.CurMjsC = 13;  // not converted even with mode 1
    // All entries are alike, so the sizes tell only where they came from: 3.5 from the table, 4
    // from the arguments, 7 from the host. Which kind was chosen is checked through cn.
    for (TJwwMojisyu& k : d.Mojisyu) k = TJwwMojisyu{3.5, 4.5, 0.25, 8};
    d.A_Mjs(c.mjs, c.mw, c.mh, c.md, c.col, c.mode);
    EXPECT_EQ(d.aCol, c.wantRgb);
    d.A_Text(0, 0, 0, 1, 0, u"t");
    const TJwwEntText& t = d.EntText[0];
    EXPECT_EQ(t.cn, c.wantMjs);
    EXPECT_EQ(t.mw, c.wantW);
    EXPECT_EQ(t.mh, c.wantH);
    EXPECT_EQ(t.md, c.wantD);
    EXPECT_EQ(t.att.Col, c.wantC);
  }
}

// The A_ setters send nothing and ask for nothing to be sent: what they
// store, the S_ setters then take as sent. The indicated point stays.
TEST(Setters, NeitherSendNorTouchFlagsOrPointNumber) {
  TJGdata d;
  d.WidF = true;
  // Makes 6 the indicated point number, which the line appended at the end must still carry.
  JwwDispatchLine(u"hhp6", &d);
  d.S_Init();
  // This first round gives the S_ setters a sent value that differs from the one used later, so a
  // repeated send would be noticed below.
  d.S_LGrp(0);
  d.S_Lay(0);
  d.S_Col(1, 0);
  d.S_Ltp(1, 0);
  d.S_Wid(0);
  d.S_Mjs(1, 0, 0, 0, 0, 0);
  d.S_Mbs(0);
  d.S_Font(u"<e>");
  d.S_PCol(1, 0);
  // The baseline for both checks below: it must stay the same after the A_ calls and again after
  // the second round of S_ calls.
  const int32_t sent = d.t_MemN;
  d.A_LGrp(1);
  d.A_Lay(2);
  d.A_Col(10, 0);
  d.A_Ltp(4, 0);
  d.A_Wid(5);
  d.A_Mjs(0, 1, 1, 1, 1, 0);
  d.A_Mbs(2);
  d.A_Font(u"<f>");
  d.A_PCol(4, 0);
  d.A_SCol(9);
  // Packs to 9 + 0 + 0 = 9, the value A_SCol has just stored, so the S_SCol(9) further down meets
  // an equal value whichever of the two calls counted.
  d.A_SColRGB(9, 0, 0);
  d.A_Attr(1);
  EXPECT_EQ(d.t_MemN, sent);
  EXPECT_EQ(d.EntN, 0);
  // Each S_ call repeats the value its A_ partner stored. An S_ setter that still compared with
  // the first round, such as 0 for the layer group, would send here and raise t_MemN.
  d.S_LGrp(1);
  d.S_Lay(2);
  d.S_Col(10, 0);
  d.S_Ltp(4, 0);
  d.S_Wid(5);
  d.S_Mjs(0, 1, 1, 1, 1, 0);
  d.S_Mbs(2);
  d.S_Font(u"<f>");
  d.S_PCol(4, 0);
  d.S_SCol(9);
  EXPECT_EQ(d.t_MemN, sent);
  d.A_Line(0, 0, 1, 1);
  EXPECT_EQ(d.EntLine[0].att.IPNo, 6);
}

TEST(ColToRGB, FixedTableAndZeroElsewhere) {
  // 2, 101 and 108 are listed although their value is 0, the same result as for a number without
  // an entry, so the loop below cannot tell these two situations apart.
  const std::vector<std::pair<int32_t, int32_t>> table = {
      {1, MakeRGB(0, 192, 192)},
      {2, 0},
      {3, MakeRGB(0, 192, 0)},
      {4, MakeRGB(192, 192, 0)},
      {5, MakeRGB(192, 0, 192)},
      {6, MakeRGB(0, 0, 255)},
      {7, MakeRGB(0, 128, 128)},
      {8, MakeRGB(255, 0, 128)},
      {9, MakeRGB(255, 128, 255)},
      {101, 0},
      {102, MakeRGB(255, 0, 0)},
      {103, MakeRGB(0, 255, 0)},
      {104, MakeRGB(0, 0, 255)},
      {105, MakeRGB(255, 255, 0)},
      {106, MakeRGB(255, 0, 255)},
      {107, MakeRGB(0, 255, 255)},
      {108, 0},
      {109, MakeRGB(192, 0, 128)},
      {110, MakeRGB(192, 128, 64)},
      {111, MakeRGB(255, 128, 0)},
      {112, MakeRGB(128, 192, 128)},
      {113, MakeRGB(0, 128, 255)},
      {114, MakeRGB(128, 64, 255)},
      {115, MakeRGB(192, 192, 192)},
      {116, MakeRGB(128, 128, 128)},
  };
  TJGdata d;
  d.RGB.fill(0x777777);  // what the host sent plays no part
  // The range takes in negative numbers, zero, the gap from 10 to 100 and a stretch past 116, so
  // an index that runs off either end of the table would show up.
  for (int32_t c = -2; c <= 400; ++c) {
    int32_t want = 0;
    for (const auto& [n, rgb] : table) {
      if (n == c) want = rgb;
    }
    d.A_Col(c, 0);
    EXPECT_EQ(d.aCol, want) << c;
    EXPECT_EQ(jwwgaibu::ColourRgb(c), want) << c;  // the kit's public form
  }
}

// The number tables cover exactly what the list positions reach: each run's
// first list position converts to its first host number and its last to its
// last, and the positions between runs meet.
// A list position as appending converts it (mode 1), read from the record.
int32_t ListColour(TJGdata& d, int32_t n) {
  // Works on an object that already holds lines, unlike NextLine, because it reads the last record
  // in use. The end of EntLine itself would not do: its storage is 1000 long after a single
  // append.
  d.A_Col(n, 1);
  d.A_Line(0, 0, 1, 1);
  return d.Lines().back().att.Col;
}

// The counterpart of ListColour for line types. Each call leaves one more line in d.
int32_t ListLineType(TJGdata& d, int32_t n) {
  d.A_Ltp(n, 1);
  d.A_Line(0, 0, 1, 1);
  return d.Lines().back().att.Ltp;
}

TEST(HostNumbers, ListPositionsConvertOntoTheRuns) {
  TJGdata d;
  // Host values for position 0, which belongs to no run and must fall back to them in the checks
  // after the loops.
  d.CurCol = 7;
  d.CurLtp = 3;
  int32_t nextColour = 1, nextType = 1;
  for (const jwwgaibu::HostNumberRun& r : jwwgaibu::kHostColours) {
    // A run with listFirst 0 has no place in the colour list, so it is passed over and nextColour
    // stays where it was.
    if (r.listFirst == 0) continue;
    EXPECT_EQ(r.listFirst, nextColour) << r.name;
    EXPECT_EQ(ListColour(d, r.listFirst), r.first) << r.name;
    // The last position lies as far from listFirst as last lies from first. For a run from list
    // position 10 and host number 101, the host number 110 is reached at 10 + 110 - 101 = 19.
    EXPECT_EQ(ListColour(d, r.listFirst + r.last - r.first), r.last) << r.name;
    // The next run has to start one position further on. A gap or an overlap between two runs then
    // fails the listFirst check of the following round.
    nextColour = r.listFirst + r.last - r.first + 1;
  }
  for (const jwwgaibu::HostNumberRun& r : jwwgaibu::kHostLineTypes) {
    EXPECT_EQ(r.listFirst, nextType) << r.name;
    EXPECT_EQ(ListLineType(d, r.listFirst), r.first) << r.name;
    EXPECT_EQ(ListLineType(d, r.listFirst + r.last - r.first), r.last) << r.name;
    nextType = r.listFirst + r.last - r.first + 1;
  }
  EXPECT_EQ(ListColour(d, 0), 7);
  EXPECT_EQ(ListLineType(d, 0), 3);
}

// Past the lists the last run goes on; where its numbers would pass the
// 32-bit range, the position is out of range as one below 1 is.
TEST(HostNumbers, PositionsPastTheListsUpToTheIntegerRange) {
  TJGdata d;
  d.CurCol = 7;
  d.CurLtp = 3;
  // The offsets of the last runs, 91 for colours and 12 for line types, set the limits. Position
  // 266 gives 357 and 278. INT32_MAX - 91 is the last position whose colour still fits, and
  // INT32_MAX - 12 the last whose type does. One step further the sum would overflow, so the
  // host's 7 or 3 is expected instead.
  const struct {
    int32_t n, colour, type;
  } cases[] = {
      {INT32_MIN, 7, 3},
      {266, 357, 278},
      {INT32_MAX - 91, INT32_MAX, INT32_MAX - 79},
      {INT32_MAX - 90, 7, INT32_MAX - 78},
      {INT32_MAX - 12, 7, INT32_MAX},
      {INT32_MAX - 11, 7, 3},
      {INT32_MAX, 7, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListColour(d, c.n), c.colour) << c.n;
    EXPECT_EQ(ListLineType(d, c.n), c.type) << c.n;
  }
}

// --- appenders -------------------------------------------------------------------

// Count and storage length of EntNo (slot 0) and of each kind's array (1 to 15).
std::vector<std::pair<int32_t, size_t>> Store(const TJGdata& d) {
  std::vector<std::pair<int32_t, size_t>> store{{d.EntN, d.EntNo.size()}};
  // K is a tag type that names the count and the array of its kind through member pointers. The
  // callers use the slot number as the kind number, so this relies on ForEachKind visiting the
  // kinds in ascending order from 1.
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    store.emplace_back(d.*K::count, (d.*K::array).size());
  });
  return store;
}

// One appender call and the single kind it should add to.
struct AppendCase {
  const char* name;
  Act act;
  int32_t kind;  // 0: nothing may be appended
};

TEST(Appenders, AcceptOrRejectWithoutTrace) {
  // The tolerance of the appenders. Rows sit just below, on and just above it, because the limits
  // differ: a line of length e is accepted, while a radius of e is rejected.
  const double e = 1e-10;
  // Lines are judged per axis, not by length: (0.9e, -0.9e) is about 1.27e long and still
  // rejected. A flatness counts by its magnitude, so -1 passes and -e does not. A_SolidC takes
  // codes -1, 0, 5 and 100, A_SolidD only 0 and 100 of those tried. The inner radius of A_SolidO
  // must exceed e and stay below the outer one by more than the tolerance, and NaN is refused as
  // well.
  const std::vector<AppendCase> cases = {
      {"line of one point", [](TJGdata& d) { d.A_Line(1, 1, 1, 1); }, 0},
      {"line shorter than tolerance", [&](TJGdata& d) { d.A_Line(0, 0, 0.5 * e, 0); }, 0},
      {"line both axes within", [&](TJGdata& d) { d.A_Line(0, 0, 0.9 * e, -0.9 * e); }, 0},
      {"line of tolerance length", [&](TJGdata& d) { d.A_Line(0, 0, e, 0); }, kEntLine},
      {"line along y", [&](TJGdata& d) { d.A_Line(5, 5, 5, 5 - e); }, kEntLine},

      {"circle radius at tolerance", [&](TJGdata& d) { d.A_Circle(0, 0, e); }, 0},
      {"circle radius 0", [](TJGdata& d) { d.A_Circle(0, 0, 0); }, 0},
      {"circle negative radius", [](TJGdata& d) { d.A_Circle(0, 0, -5); }, 0},
      {"circle", [&](TJGdata& d) { d.A_Circle(0, 0, 1.1 * e); }, kEntCircle},

      {"arc radius at tolerance", [&](TJGdata& d) { d.A_Arc(0, 0, e, 0, 90, 1, 0); }, 0},
      {"arc negative radius", [](TJGdata& d) { d.A_Arc(0, 0, -1, 0, 90, 1, 0); }, 0},
      {"arc flat 0 is kept", [](TJGdata& d) { d.A_Arc(0, 0, 1, 0, 90, 0, 0); }, kEntArc},

      {"point", [](TJGdata& d) { d.A_Ten(0, 0); }, kEntPnt},
      {"mark", [](TJGdata& d) { d.A_Mark(0, 0, 0, 45, 12); }, kEntMark},

      {"text", [](TJGdata& d) { d.A_Text(0, 0, 0, 1, 0, u"A"); }, kEntText},
      {"text no direction", [&](TJGdata& d) { d.A_Text(0, 0, 0, e, -e, u"A"); }, 0},
      {"text one axis", [&](TJGdata& d) { d.A_Text(0, 0, 0, 0, 2 * e, u"A"); }, kEntText},
      {"text empty", [](TJGdata& d) { d.A_Text(0, 0, 0, 1, 0, u""); }, 0},
      {"text of blanks", [](TJGdata& d) { d.A_Text(0, 0, 0, 1, 0, u"\u3000 "); }, 0},
      {"text of controls", [](TJGdata& d) { d.A_Text(0, 0, 0, 1, 0, u"\t\r\n"); }, 0},

      {"dim", [](TJGdata& d) { d.A_Dim(0, 0, 3, 4, 1, 1, 1, 0, u""); }, kEntDim},
      {"dim of one point", [&](TJGdata& d) { d.A_Dim(0, 0, e / 2, 0, 1, 1, 1, 0, u""); }, 0},
      {"dim no text direction", [&](TJGdata& d) { d.A_Dim(0, 0, 3, 4, 1, 1, e, 0, u"x"); }, 0},

      {"solid2", [](TJGdata& d) { d.A_Solid2(0, 0, 1, 0); }, kEntSld2},
      {"solid2 one point", [&](TJGdata& d) { d.A_Solid2(0, 0, e / 2, 0); }, 0},
      {"solid3", [](TJGdata& d) { d.A_Solid3(0, 0, 1, 0, 0, 1); }, kEntSld3},
      {"solid3 p1 p2", [](TJGdata& d) { d.A_Solid3(0, 0, 0, 0, 0, 1); }, 0},
      {"solid3 p2 p3", [](TJGdata& d) { d.A_Solid3(0, 0, 1, 0, 1, 0); }, 0},
      {"solid3 p3 p1", [](TJGdata& d) { d.A_Solid3(0, 0, 1, 0, 0, 0); }, 0},
      {"solid4", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, kEntSld4},
      {"solid4 folds to three", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 1, 1, 0, 0); }, kEntSld3},

      {"sc code -1", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 360, -1); }, kEntSldC},
      {"sc code 0", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 360, 0); }, kEntSldC},
      {"sc code 5", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 360, 5); }, kEntSldC},
      {"sc code 100", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 360, 100); }, kEntSldC},
      {"sc code 1", [](TJGdata& d) { d.A_SolidC(0, 0, 1, 1, 0, 0, 360, 1); }, 0},
      {"sc radius", [&](TJGdata& d) { d.A_SolidC(0, 0, e, 1, 0, 0, 360, 0); }, 0},
      {"sc flat", [&](TJGdata& d) { d.A_SolidC(0, 0, 1, -e, 0, 0, 360, 0); }, 0},
      {"sc flat negative", [](TJGdata& d) { d.A_SolidC(0, 0, 1, -1, 0, 0, 360, 0); }, kEntSldC},

      {"se code 0", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 1, 0, 0, 360, 0); }, kEntSldE},
      {"se code 100", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 1, 0, 0, 360, 100); }, kEntSldE},
      {"se code 5", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 1, 0, 0, 360, 5); }, 0},
      {"se code -1", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 1, 0, 0, 360, -1); }, 0},
      {"se code 1", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 1, 0, 0, 360, 1); }, 0},
      {"se radius", [](TJGdata& d) { d.A_SolidD(0, 0, -1, 1, 0, 0, 360, 0); }, 0},
      {"se flat", [](TJGdata& d) { d.A_SolidD(0, 0, 1, 0, 0, 0, 360, 0); }, 0},

      {"so", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 360, 1); }, kEntSldO},
      {"so inner equals outer", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 360, 2); }, 0},
      {"so inner within tolerance of outer",
       [&](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 360, 2 - e / 2); }, 0},
      {"so inner above outer", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 360, 3); }, 0},
      {"so inner zero", [&](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 360, e); }, 0},
      {"so inner not a number", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 360, std::nan("")); },
       0},
      {"so inner negative", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 360, -1); }, 0},
      {"so radius", [](TJGdata& d) { d.A_SolidO(0, 0, 0, 1, 0, 0, 360, -1); }, 0},
      {"so flat", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 0, 0, 0, 360, 1); }, 0},
      {"sg", [](TJGdata& d) { d.A_SolidG(0, 0, 2, 1, 0, 0, 360, 1); }, kEntSldG},
      {"sg inner equals outer", [](TJGdata& d) { d.A_SolidG(0, 0, 2, 1, 0, 0, 360, 2); }, 0},
      {"sg inner zero", [](TJGdata& d) { d.A_SolidG(0, 0, 2, 1, 0, 0, 360, 0); }, 0},
      {"sg flat", [&](TJGdata& d) { d.A_SolidG(0, 0, 2, e, 0, 0, 360, 1); }, 0},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata d;
    c.act(d);
    const auto store = Store(d);
    for (int32_t k = 0; k < static_cast<int32_t>(store.size()); ++k) {
      // An accepted call may change only the order index in slot 0 and the array of its own kind.
      // A rejected call may change no slot.
      const bool touched = c.kind != 0 && (k == 0 || k == c.kind);
      EXPECT_EQ(store[k].first, touched ? 1 : 0) << "kind " << k;
      // Storage grows to 1000 on the first append, so a length of 0 shows that a rejected call did
      // not even reserve room.
      EXPECT_EQ(store[k].second, touched ? 1000u : 0u) << "kind " << k;
    }
    // The EXPECT checks above do not stop the test, so this guard keeps a failed row from reading
    // an empty EntNo.
    if (c.kind != 0 && d.EntN == 1) {
      EXPECT_EQ(d.EntNo[0].yn, c.kind);
      EXPECT_EQ(d.EntNo[0].no, 0);
    }
    EXPECT_EQ(d.t_MemN, 0);  // appending sends nothing
  }
}

// Finds the attributes of an entity of whatever kind by letting VisitEnt pass the matching record.
// The reference points into d.
const TJwwEntAttr& AttOf(const TJGdata& d, const TJwwEntNo& e) {
  const TJwwEntAttr* att = nullptr;
  jwwgaibu::VisitEnt(d, e, [&](auto, const auto& r) { att = &r.att; });
  // A null pointer means that VisitEnt called nothing for this kind. ASSERT macros cannot be used
  // in a function that returns a value, so the failure is recorded and the attributes of the first
  // line are returned, which requires d to hold a line.
  if (att == nullptr) {
    ADD_FAILURE() << "kind " << e.yn;
    return d.EntLine[0].att;
  }
  return *att;
}

int32_t SolidColorOf(const TJGdata& d, const TJwwEntNo& e) {
  int32_t color = -1;
  jwwgaibu::VisitEnt(d, e, [&](auto, const auto& r) {
    // Decided at compile time for each record type, since only some have a Color member. For the
    // others the -1 remains, which cannot be mistaken for a stored colour because A_SCol turns
    // negative values into 0.
    if constexpr (requires { r.Color; }) color = r.Color;
  });
  return color;
}

using testmodels::AppendOneOfEach;

TEST(Appenders, RecordsTakeTheAttributesInForce) {
  TJGdata d;
  JwwDispatchLine(u"hhp9", &d);
  // Every setter gets a different number, so an attribute that lands in the wrong field of a
  // record is noticed.
  d.A_LGrp(3);
  d.A_Lay(4);
  d.A_Col(5, 0);
  d.A_Ltp(6, 0);
  d.A_Wid(7);
  d.A_Attr(2);
  d.A_PCol(8, 0);
  d.A_SCol(0x123456);
  d.Mojisyu[1].C = 4;  // text kind 1 is in force
  AppendOneOfEach(d);
  // Fourteen entities for fifteen kinds, as blocks are not appended. It must hold before the loop,
  // which takes the expected kind from the position.
  ASSERT_EQ(d.EntN, 14);
  for (int32_t i = 0; i < d.EntN; ++i) {
    const TJwwEntNo& e = d.EntNo[static_cast<size_t>(i)];
    SCOPED_TRACE(e.yn);
    // Positions 0 to 6 are kinds 1 to 7. Kind 8 is the block, so position 7 already stands for
    // kind 9.
    EXPECT_EQ(e.yn, i < 7 ? i + 1 : i + 2);  // file order of the calls, block kind skipped
    EXPECT_EQ(e.no, 0);
    const TJwwEntAttr& a = AttOf(d, e);
    EXPECT_EQ(a.IPNo, 9);
    EXPECT_EQ(a.LGrp, 3);
    EXPECT_EQ(a.Lay, 4);
    EXPECT_EQ(a.Ltp, 6);
    EXPECT_EQ(a.Wid, 7);
    EXPECT_EQ(a.Attr, 2);
    // Three sources of colour: points and marks take the 8 of A_PCol, texts the 4 of their text
    // kind, and the rest, solids included, the 5 of A_Col.
    const int32_t wantCol = (e.yn == kEntPnt || e.yn == kEntMark) ? 8 : e.yn == kEntText ? 4 : 5;
    EXPECT_EQ(a.Col, wantCol);
    // The comparison works because the solid kinds have the highest numbers. Their fill colour is
    // stored in addition to att.Col.
    if (e.yn >= kEntSld2) {
      EXPECT_EQ(SolidColorOf(d, e), 0x123456);
    }
  }
  // A dimension holds a whole line record and a whole text record, both with attributes of their
  // own, so the line part must show the line colour and the text part that of the text kind.
  const TJwwEntDim& dim = d.EntDim[0];
  EXPECT_EQ(dim.lin.att.Col, 5);
  EXPECT_EQ(dim.lin.att.Ltp, 6);
  EXPECT_EQ(dim.txt.att.Col, 4);
  EXPECT_EQ(dim.txt.att.Wid, 7);
  EXPECT_EQ(d.EntLine[0].CrvNo, 0);

  // Values are copied when appending; later settings do not reach them.
  d.A_Col(2, 0);
  d.A_SCol(1);
  d.A_Line(0, 0, 2, 2);
  EXPECT_EQ(d.EntLine[0].att.Col, 5);
  EXPECT_EQ(d.EntLine[1].att.Col, 2);
  EXPECT_EQ(d.EntSld2[0].Color, 0x123456);
}

TEST(Appenders, StoreTheirGeometry) {
  // The numbers within a call are chosen so that swapped coordinates, angles or factors change the
  // compared list.
  TJGdata d;
  d.A_Line(1, 2, 3, 4);
  d.A_Circle(5, 6, 7);
  d.A_Arc(1, 2, 3, 10, 20, 0.5, 30);
  d.A_Ten(8, 9);
  d.A_Mark(1, 2, 3, 45, -7);
  d.A_Solid2(1, 2, 3, 4);
  d.A_Solid3(1, 2, 3, 4, 5, 6);
  d.A_Solid4(1, 2, 3, 4, 5, 6, 7, 8);
  d.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 5);
  // The solids of A_SolidD are kept in EntSldE under kind kEntSldE. The letters of the method and
  // the array do not match here.
  d.A_SolidD(4, 5, 6, 0.25, 11, 21, 31, 100);
  d.A_SolidO(1, 2, 3, 0.5, 10, 20, 30, 1.5);
  d.A_SolidG(4, 5, 6, 0.25, 11, 21, 31, 2.5);
  const auto store = Store(d);
  for (size_t k = 1; k < store.size(); ++k) {
    // Texts and dimensions have tests of their own below, and no block is appended. Their counts
    // must be 0, while a missing record of another kind stops the test before its array is read.
    const bool none = k == kEntText || k == kEntDim || k == kEntBlk;
    ASSERT_EQ(store[k].first, none ? 0 : 1) << k;
  }

  const auto& l = d.EntLine[0];
  EXPECT_EQ((std::vector<double>{l.x1, l.y1, l.x2, l.y2}), (std::vector<double>{1, 2, 3, 4}));
  const auto& c = d.EntCirc[0];
  EXPECT_EQ((std::vector<double>{c.cx, c.cy, c.cr}), (std::vector<double>{5, 6, 7}));
  const auto& a = d.EntArc[0];
  EXPECT_EQ((std::vector<double>{a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}),
            (std::vector<double>{1, 2, 3, 10, 20, 0.5, 30}));
  EXPECT_EQ((std::vector<double>{d.EntPnt[0].px, d.EntPnt[0].py}), (std::vector<double>{8, 9}));
  const auto& m = d.EntMark[0];
  EXPECT_EQ((std::vector<double>{m.px, m.py, m.bai, m.ang}), (std::vector<double>{1, 2, 3, 45}));
  EXPECT_EQ(m.cod, -7);
  const auto& s2 = d.EntSld2[0];
  EXPECT_EQ((std::vector<double>{s2.x1, s2.y1, s2.x2, s2.y2}), (std::vector<double>{1, 2, 3, 4}));
  const auto& s3 = d.EntSld3[0];
  EXPECT_EQ((std::vector<double>{s3.x1, s3.y1, s3.x2, s3.y2, s3.x3, s3.y3}),
            (std::vector<double>{1, 2, 3, 4, 5, 6}));
  const auto& s4 = d.EntSld4[0];
  EXPECT_EQ((std::vector<double>{s4.x1, s4.y1, s4.x2, s4.y2, s4.x3, s4.y3, s4.x4, s4.y4}),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  // EntSldC and EntSldE share one record type, so a single loop serves both, and the pointer
  // decides which list is expected.
  for (const auto* s : {&d.EntSldC[0], &d.EntSldE[0]}) {
    EXPECT_EQ((std::vector<double>{s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da}),
              s == &d.EntSldC[0] ? (std::vector<double>{1, 2, 3, 0.5, 10, 20, 30})
                                 : (std::vector<double>{4, 5, 6, 0.25, 11, 21, 31}));
  }
  EXPECT_EQ(d.EntSldC[0].fl, 5);
  EXPECT_EQ(d.EntSldE[0].fl, 100);
  // The same scheme for the two ring-shaped kinds, whose records also hold the inner radius ri.
  for (const auto* s : {&d.EntSldO[0], &d.EntSldG[0]}) {
    EXPECT_EQ((std::vector<double>{s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da, s->ri}),
              s == &d.EntSldO[0] ? (std::vector<double>{1, 2, 3, 0.5, 10, 20, 30, 1.5})
                                 : (std::vector<double>{4, 5, 6, 0.25, 11, 21, 31, 2.5}));
  }
}

TEST(Appenders, ArcAndMarkNormaliseTheirFactors) {
  const double e = 1e-10;
  // A flatness within the tolerance, of either sign, becomes 1. Twice the tolerance is kept, and
  // so is the sign of -0.5.
  const std::pair<double, double> flat[] = {{0, 1}, {e, 1}, {-e, 1}, {2 * e, 2 * e}, {-0.5, -0.5}};
  for (const auto& [ah, want] : flat) {
    TJGdata d;
    d.A_Arc(0, 0, 1, 0, 90, ah, 0);
    ASSERT_EQ(d.EntArcN, 1);
    EXPECT_EQ(d.EntArc[0].he, want) << ah;
  }
  struct MarkCase {
    double bai;
    int32_t cod;
    double wantBai;
    int32_t wantCod;
  };
  // A scale within the tolerance becomes 1. Codes 12 and -8 become -3, while -7 and 11, one step
  // inside them, are kept. A negative scale such as -2 stays as it is.
  const MarkCase marks[] = {
      {0, 12, 1, -3}, {-e, -8, 1, -3}, {2, -7, 2, -7}, {0.5, 11, 0.5, 11}, {-2, 0, -2, 0},
  };
  for (const MarkCase& c : marks) {
    TJGdata d;
    d.A_PCol(6, 0);
    d.A_Mark(0, 0, c.bai, 45, c.cod);
    ASSERT_EQ(d.EntMarkN, 1);
    EXPECT_EQ(d.EntMark[0].bai, c.wantBai) << c.bai;
    EXPECT_EQ(d.EntMark[0].cod, c.wantCod) << c.cod;
    EXPECT_EQ(d.EntMark[0].att.Col, 6);
  }
}

TEST(Appenders, PointTakesThePointColourNotTheLineColour) {
  TJGdata d;
  d.A_Col(5, 0);
  d.A_PCol(7, 0);
  d.A_Ten(1, 2);
  EXPECT_EQ(d.EntPnt[0].att.Col, 7);
}

TEST(Appenders, TextTakesKindCodeAndSizes) {
  struct Case {
    const char* name;
    int32_t ano, wantNo;
    int32_t mjs;  // text kind in force
    double wantW, wantH, wantD;
    int32_t wantC;
  };
  // A code outside 0 to 9 is stored as 0, as the rows with 10 and -1 show, and the text is still
  // appended.
  const Case cases[] = {
      {"kind 3 from its table entry", 3, 3, 3, 3.5, 4.5, 0.5, 6},
      {"kind 10", 9, 9, 10, 10.5, 11.5, 1.5, 7},
      {"kind 0 explicit sizes", 0, 0, 0, 9, 8, 7, 5},
      {"code 10 becomes ch", 10, 0, 3, 3.5, 4.5, 0.5, 6},
      {"negative code becomes ch", -1, 0, 3, 3.5, 4.5, 0.5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata d;
    d.Mojisyu[3] = TJwwMojisyu{3.5, 4.5, 0.5, 6};
    d.Mojisyu[10] = TJwwMojisyu{10.5, 11.5, 1.5, 7};
    // The sizes 9, 8, 7 and colour 5 are passed for every kind, but only kind 0 may use them.
    // Kinds 3 and 10 must show their own table entries.
    d.A_Mjs(c.mjs, 9, 8, 7, 5, 0);
    d.A_Mbs(4);
    d.A_Font(u"<ＭＳ 明朝>");
    // The line colour 2 is in no expected result, so a text that wrongly took it would fail.
    d.A_Col(2, 0);
    d.A_Text(c.ano, 1, 2, 0.5, 0.25, u" A ");
    ASSERT_EQ(d.EntTextN, 1);
    const TJwwEntText& t = d.EntText[0];
    EXPECT_EQ(t.no, c.wantNo);
    EXPECT_EQ(t.cn, c.mjs);
    EXPECT_EQ(t.cc, 4);
    EXPECT_EQ(t.mw, c.wantW);
    EXPECT_EQ(t.mh, c.wantH);
    EXPECT_EQ(t.md, c.wantD);
    EXPECT_EQ(t.att.Col, c.wantC);
    EXPECT_EQ(t.att.Ltp, 1);
    EXPECT_EQ((std::vector<double>{t.x1, t.y1, t.x2, t.y2}),
              (std::vector<double>{1, 2, 0.5, 0.25}));
    EXPECT_EQ(t.fo, u"<ＭＳ 明朝>");
    EXPECT_EQ(t.st, u" A ");  // blanks only decide, they stay
  }
}

TEST(Appenders, DimensionTextDefaultsToTheRoundedLength) {
  struct Case {
    double x1, y1, x2, y2;
    std::u16string m;
    std::u16string want;
  };
  // The length is rounded to ten decimals and trailing zeros are dropped: 0.12345678906 gives
  // 0.1234567891, while 0.12345678904 rounds to 0.1234567890 and is written 0.123456789. A given
  // text of nothing but blanks or controls counts as none, but blanks around real characters are
  // kept.
  const Case cases[] = {
      {0, 0, 3, 4, u"", u"5"},
      {1, 1, -2, -3, u"", u"5"},
      {0, 0, 1, 1, u"", u"1.4142135624"},
      {0, 0, 0.12345678906, 0, u"", u"0.1234567891"},
      {0, 0, 0.12345678904, 0, u"", u"0.123456789"},
      {0, 0, 3, 4, u"\u3000 \t", u"5"},
      {0, 0, 1e300, 0, u"", u"1E300"},
      {0, 0, 3, 4, u" 12 ", u" 12 "},
      {0, 0, 3, 4, u"寸法", u"寸法"},
  };
  for (const Case& c : cases) {
    TJGdata d;
    d.A_Dim(c.x1, c.y1, c.x2, c.y2, 1, 1, 1, 0, c.m);
    ASSERT_EQ(d.EntDimN, 1);
    EXPECT_EQ(d.EntDim[0].txt.st, c.want) << U8(c.want) << " for " << c.x2;
  }
}

TEST(Appenders, DimensionIsOneEntityWithLineAndCsText) {
  TJGdata d;
  d.Mojisyu[2] = TJwwMojisyu{6, 7, 1, 9};
  // Kind 2 ignores the zeros passed here and takes sizes 6, 7, 1 and colour 9 from the table entry
  // above.
  d.A_Mjs(2, 0, 0, 0, 0, 0);
  d.A_Col(5, 0);
  d.A_Mbs(3);
  d.A_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"");
  ASSERT_EQ(d.EntN, 1);
  EXPECT_EQ(d.EntNo[0].yn, kEntDim);
  // The line and the text live inside the dimension record and must not be counted among the
  // ordinary lines and texts as well.
  EXPECT_EQ(d.EntLineN + d.EntTextN, 0);
  const TJwwEntDim& m = d.EntDim[0];
  EXPECT_EQ(m.att.Col, 5);
  EXPECT_EQ(m.lin.CrvNo, 0);
  EXPECT_EQ((std::vector<double>{m.lin.x1, m.lin.y1, m.lin.x2, m.lin.y2}),
            (std::vector<double>{0, 0, 3, 4}));
  EXPECT_EQ(m.txt.no, 2);
  EXPECT_EQ(m.txt.cn, 2);
  EXPECT_EQ(m.txt.cc, 3);
  EXPECT_EQ((std::vector<double>{m.txt.mw, m.txt.mh, m.txt.md}), (std::vector<double>{6, 7, 1}));
  EXPECT_EQ(m.txt.att.Col, 9);
  EXPECT_EQ((std::vector<double>{m.txt.x1, m.txt.y1, m.txt.x2, m.txt.y2}),
            (std::vector<double>{1, 2, 1, 0}));
  // No A_Font call was made, so this is the font a new object starts with.
  EXPECT_EQ(m.txt.fo, u"<ＭＳ ゴシック>");
  EXPECT_EQ(m.txt.st, u"5");
}

TEST(Appenders, FourPointSolidRulesInOrder) {
  const double h = 0.6e-10;  // two such steps are apart, one step coincides
  struct Case {
    const char* name;
    std::vector<double> p;  // x1 y1 ... x4 y4
    int32_t kind;           // 0: nothing
    std::vector<double> stored;
  };
  // When neighbouring corners coincide, one of them is dropped and a triangle is left. When
  // opposite corners coincide, p3 on p1 or p4 on p2, nothing is appended. In the row with h, p2
  // lies h from p1 and p4 lies h from p2, but p4 is 2h = 1.2e-10 from p1. The first rule drops p2,
  // so p1, p3 and p4 remain as a triangle.
  const Case cases[] = {
      {"p2 on p1", {0, 0, 0, 0, 1, 0, 1, 1}, kEntSld3, {0, 0, 1, 0, 1, 1}},
      {"p3 on p1", {0, 0, 1, 0, 0, 0, 1, 1}, 0, {}},
      {"p4 on p1", {0, 0, 1, 0, 1, 1, 0, 0}, kEntSld3, {0, 0, 1, 0, 1, 1}},
      {"p3 on p2", {0, 0, 1, 0, 1, 0, 1, 1}, kEntSld3, {0, 0, 1, 0, 1, 1}},
      {"p4 on p2", {0, 0, 1, 0, 1, 1, 1, 0}, 0, {}},
      {"p4 on p3", {0, 0, 1, 0, 1, 1, 1, 1}, kEntSld3, {0, 0, 1, 0, 1, 1}},
      {"four corners", {0, 0, 1, 0, 1, 1, 0, 1}, kEntSld4, {0, 0, 1, 0, 1, 1, 0, 1}},
      {"all on one point", {0, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
      // Coincidence within the tolerance is not transitive, so the order of
      // the rules shows: p2 on p1 wins over p4 on p2 ...
      {"p2 on p1 before p4 on p2", {0, 0, h, 0, 5, 5, 2 * h, 0}, kEntSld3, {0, 0, 5, 5, 2 * h, 0}},
      // ... and p3 on p1 wins over p3 on p2.
      {"p3 on p1 before p3 on p2", {0, 0, 2 * h, 0, h, 0, 5, 5}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata d;
    const auto& p = c.p;
    d.A_Solid4(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    EXPECT_EQ(d.EntN, c.kind == 0 ? 0 : 1);
    EXPECT_EQ(d.EntSld3N, c.kind == kEntSld3 ? 1 : 0);
    EXPECT_EQ(d.EntSld4N, c.kind == kEntSld4 ? 1 : 0);
    // The count is tested again because a failed EXPECT goes on, and EntSld3 would then have no
    // record to read.
    if (c.kind == kEntSld3 && d.EntSld3N == 1) {
      const auto& s = d.EntSld3[0];
      EXPECT_EQ((std::vector<double>{s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}), c.stored);
      EXPECT_EQ(d.EntNo[0].yn, kEntSld3);
    }
    if (c.kind == kEntSld4 && d.EntSld4N == 1) {
      const auto& s = d.EntSld4[0];
      EXPECT_EQ((std::vector<double>{s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}), c.stored);
    }
  }
}

TEST(Appenders, OrderIndexFollowsTheCallsAcrossKinds) {
  TJGdata d;
  d.A_Line(0, 0, 1, 0);
  d.A_Circle(0, 0, 1);
  d.A_Circle(0, 0, 0);  // rejected: leaves no gap
  d.A_Line(0, 0, 2, 0);
  d.A_SolidD(0, 0, 1, 1, 0, 0, 360, 0);
  d.A_Text(0, 0, 0, 1, 0, u"x");
  std::vector<std::pair<int32_t, int32_t>> got;
  for (int32_t i = 0; i < d.EntN; ++i) got.emplace_back(d.EntNo[i].yn, d.EntNo[i].no);
  // The second number counts within the kind: the second line gets 1 although a circle lies
  // between the two, and the refused circle uses up no number.
  const std::vector<std::pair<int32_t, int32_t>> want = {
      {kEntLine, 0}, {kEntCircle, 0}, {kEntLine, 1}, {kEntSldE, 0}, {kEntText, 0}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(d.EntLine[1].x2, 2.0);
}

}  // namespace

namespace {

// Appended entities join what the reader filled: one order index, file
// entities first, with the running state the file left behind (after S_Init).
TEST(Appenders, FollowTheEntitiesReadFromTheFile) {
  // The z3 line comes last, so it leaves the file's own entities at Attr 0 and reaches only those
  // appended afterwards, which get 4.
  const std::u16string fn = testfiles::FileOfBytes(
      u"JWC_TEMP.TXT", "lc3\r\n1 2 3 4\r\nci 0 0 5\r\npt 1 1\r\n1 2 5 6\r\nz3\r\n");
  TJGdata d;
  d.OpenTempFile(fn);
  // S_Init runs between reading and appending. After it the colour 3 from the file is no longer in
  // force, so the appended line has colour 1, while the attribute bits stay.
  d.S_Init();
  d.A_Line(0, 0, 9, 9);
  d.A_Circle(0, 0, 2);
  d.A_Ten(3, 3);

  std::vector<std::pair<int32_t, int32_t>> got;
  for (int32_t i = 0; i < d.EntN; ++i) got.emplace_back(d.EntNo[i].yn, d.EntNo[i].no);
  // The first four entries come from the file, the other three from the calls. The numbers within
  // a kind run on: the appended line is 2 after the file's 0 and 1, and the circle and the point
  // are 1.
  const std::vector<std::pair<int32_t, int32_t>> want = {
      {kEntLine, 0}, {kEntCircle, 0}, {kEntPnt, 0}, {kEntLine, 1},
      {kEntLine, 2}, {kEntCircle, 1}, {kEntPnt, 1}};
  EXPECT_EQ(got, want);
  ASSERT_EQ(d.EntLineN, 3);
  EXPECT_EQ(d.EntLine[1].x2, 5.0);
  EXPECT_EQ(d.EntLine[1].att.Col, 3);
  EXPECT_EQ(d.EntLine[1].att.Attr, 0);
  EXPECT_EQ(d.EntLine[2].x2, 9.0);
  EXPECT_EQ(d.EntLine[2].att.Col, 1);
  EXPECT_EQ(d.EntLine[2].att.Attr, 4);
  ASSERT_EQ(d.EntCircN, 2);
  EXPECT_EQ(d.EntCirc[1].cr, 2.0);
  // Entities from the file and appended ones share the same block of 1000, so joining them must
  // not enlarge the storage.
  EXPECT_EQ(d.EntCirc.size(), 1000u);
}

}  // namespace

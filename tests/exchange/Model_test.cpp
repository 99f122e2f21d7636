/*
 * Checks the life of a TJGdata: its defaults, what DataInit, DataFree and S_Init each reset, how
 * its storage grows, and how SaveTempFile turns the sent lines into a file. Scramble moves the
 * fields off their defaults, and the Expect helpers then show which state came back. Those helpers
 * also append entities, send commands and read lines, because part of the state is visible only
 * through its effect, so plain field checks have to run before them. The save tests work on real
 * files and compare exact bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "platform/Seams.h"
#include "tests/exchange/SentLines.h"
#include "tests/support/OneOfEach.h"
#include "tests/support/ReadLines.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;

namespace {

// Every field away from its default, storage included: the running state
// through the setters (every must-send flag cleared) and the reader (a second
// polyline open, the point and the flag of the next entity).
void Scramble(TJGdata& d) {
  d.WidF = true;
  d.S_LGrp(3);
  d.S_Lay(4);
  d.S_SCol(0x123456);
  d.S_Col(7, 0);
  d.S_Ltp(8, 0);
  d.S_Wid(9);
  d.S_Mjs(0, 5.5, 6.5, 1.5, 6, 0);
  d.S_Mbs(7);
  d.S_Font(u"<x>");
  d.S_PCol(3, 0);
  // The first pl and # use up polyline number 1, so number 2 is the open one; hhp5 leaves point 5
  // and z3 leaves flag value 4 for the next entity.
  testmodels::ReadLines(d, {"pl", "#", "pl", "hhp5", "z3"});
  // Empties the send buffer filled by the setters but keeps the reading state, so the single
  // SendMem below leaves t_MemN at exactly 1.
  d.StopJwwGaibu();

  d.MojiCode = true;
  d.Jikukaku = 30.0;
  d.ZumenFile = u"a.jww";
  d.LGrpScale.fill(50.0);
  d.ZumenXsize = 420.0;
  d.ZumenYsize = 297.0;
  for (auto& m : d.Mojisyu) m = TJwwMojisyu{7.0, 8.0, 9.0, 4};
  d.Zusun = true;
  d.AreaX1 = d.AreaY1 = d.AreaX2 = d.AreaY2 = 1.0;
  d.CurLGrp = 2;
  d.CurLay = 3;
  d.CurCol = 4;
  d.CurLtp = 5;
  d.CurWid = 6;
  d.CurMjs = 7;
  d.CurMjsW = d.CurMjsH = d.CurMjsD = 9.0;
  d.CurMjsC = 8;
  d.CurFont = u"<f>";
  d.IPoints[3] = TJwwIndPoint{true, 1.0, 2.0, 3};
  d.IPointN = 1;
  d.WidF = true;
  d.LGrpStat[1] = 2;
  d.LGrpName[1].assign(u"group");
  d.LayStat[17] = 3;
  d.LayName[17].assign(u"layer");
  d.EntSunLine.x2 = 9.0;
  d.EntSunLine.att.Col = 5;
  d.aCol = d.aSCol = 99;

  testmodels::AppendOneOfEach(d);
  // The block is added by hand and gets no EntNo entry, which is why EntN is 14 although the count
  // of every kind is 1.
  d.EntBlkN = 1;
  d.EntBlk.resize(1000);
  d.SendMem(u"lg1");
  d.t_PLineN = 1;
  d.t_PLine.resize(1);
}

// The output state as S_Init leaves it, as callers meet it: what an entity
// appended now takes, and that the first call of every setter sends, also
// of the value in force. Appends and sends.
void ExpectOutputStateReset(TJGdata& d) {
  // Appended entities take their attributes from the state the S_ setters keep, not from the Cur
  // fields: after Scramble and S_Init, CurCol is still 4 while the new line gets colour 1.
  d.A_Line(0, 0, 1, 1);
  d.A_Text(0, 0, 0, 1, 0, u"t");
  d.A_Ten(0, 0);
  d.A_Solid2(0, 0, 1, 1);
  const TJwwEntAttr& l = d.Lines().back().att;
  EXPECT_EQ((std::vector<int32_t>{l.LGrp, l.Lay, l.Col, l.Ltp, l.Wid}),
            (std::vector<int32_t>{0, 0, 1, 1, 0}));
  const TJwwEntText& t = d.Texts().back();
  EXPECT_EQ(t.cn, 1);
  EXPECT_EQ(t.cc, 0);
  EXPECT_EQ(t.fo, u"<ＭＳ ゴシック>");
  EXPECT_EQ(d.Points().back().att.Col, 1);
  EXPECT_EQ(d.Solids2().back().Color, 0);

  // Drops lines that are already in the buffer, such as the lg1 from Scramble, so that Sent shows
  // just the calls below.
  d.StopJwwGaibu();
  d.WidF = true;
  d.S_LGrp(0);
  d.S_Lay(0);
  d.S_Col(1, 0);
  d.S_Ltp(1, 0);
  d.S_Wid(0);
  d.S_Mjs(1, 2, 2, 0, 1, 0);
  d.S_Mbs(0);
  d.S_Font(u"<ＭＳ ゴシック>");
  d.S_PCol(1, 0);
  // Nine setters give nine lines in call order; a must-send flag still cleared would leave its
  // line out, since the values equal those in force.
  EXPECT_EQ(Sent(d), (std::vector<std::string>{"lg0", "ly0", "lc1", "lt1", "lw0", "cn1", "cc0",
                                               "cn\"$<ＭＳ ゴシック>", "pn1"}));
}

// The reading state of a new object: no polyline numbered yet, none open, no
// dimension begun, no point or flag waiting for the next entity.
void ExpectReadingStateReset(TJGdata& d) {
  // With a dimension still begun, this coordinate line would go to EntSunLine and the count would
  // not grow.
  const int32_t n = d.EntLineN;
  testmodels::ReadLines(d, {"1 2 3 4"});
  ASSERT_EQ(d.EntLineN, n + 1);  // a line of its own, no dimension line
  const TJwwEntLine& l = d.Lines().back();
  EXPECT_EQ(l.CrvNo, 0);
  EXPECT_EQ(l.att.IPNo, 0);
  EXPECT_EQ(l.att.Attr, 0);
  testmodels::ReadLines(d, {"pl", "5 6 7 8"});
  // Numbering starts at 1 again: Scramble had already opened two polylines, so without a reset
  // this one would be 3.
  EXPECT_EQ(d.Lines().back().CrvNo, 1);
}

void ExpectDefaults(TJGdata& d) {
  EXPECT_FALSE(d.MojiCode);
  EXPECT_EQ(d.Jikukaku, 0.0);
  EXPECT_TRUE(d.ZumenFile.empty());
  for (double s : d.LGrpScale) EXPECT_EQ(s, 1.0);
  EXPECT_EQ(d.ZumenXsize, 1189.0);
  EXPECT_EQ(d.ZumenYsize, 841.0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(d.Mojisyu[k].W, 3.0) << k;
    EXPECT_EQ(d.Mojisyu[k].H, 3.0) << k;
    EXPECT_EQ(d.Mojisyu[k].D, 0.0) << k;
    EXPECT_EQ(d.Mojisyu[k].C, 2) << k;
  }
  EXPECT_FALSE(d.Zusun);
  EXPECT_EQ(d.AreaX1, 0.0);
  EXPECT_EQ(d.AreaY1, 0.0);
  EXPECT_EQ(d.AreaX2, 0.0);
  EXPECT_EQ(d.AreaY2, 0.0);

  EXPECT_EQ(d.CurLGrp, 0);
  EXPECT_EQ(d.CurLay, 0);
  EXPECT_EQ(d.CurCol, 1);
  EXPECT_EQ(d.CurLtp, 1);
  EXPECT_EQ(d.CurWid, 0);
  EXPECT_EQ(d.CurMjs, 1);
  EXPECT_EQ(d.CurMjsW, 2.0);
  EXPECT_EQ(d.CurMjsH, 2.0);
  EXPECT_EQ(d.CurMjsD, 0.0);
  EXPECT_EQ(d.CurMjsC, 1);
  EXPECT_TRUE(d.CurFont.empty());

  // These tables have their full size from the start, while the entity, order and buffer storage
  // checked further down starts empty and grows on demand.
  ASSERT_EQ(d.IPoints.size(), 100u);
  for (const TJwwIndPoint& p : d.IPoints) {
    EXPECT_FALSE(p.flg);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.sta, 0);
  }
  EXPECT_EQ(d.IPointN, 0);
  EXPECT_FALSE(d.WidF);
  ASSERT_EQ(d.LGrpStat.size(), 16u);
  ASSERT_EQ(d.LGrpName.size(), 16u);
  ASSERT_EQ(d.LayStat.size(), 256u);
  ASSERT_EQ(d.LayName.size(), 256u);
  for (int32_t v : d.LGrpStat) EXPECT_EQ(v, 0);
  for (const auto& v : d.LGrpName) EXPECT_TRUE(v.empty());
  for (int32_t v : d.LayStat) EXPECT_EQ(v, 0);
  for (const auto& v : d.LayName) EXPECT_TRUE(v.empty());

  EXPECT_EQ(d.EntN, 0);
  EXPECT_EQ(d.t_MemN, 0);
  EXPECT_EQ(d.t_PLineN, 0);
  EXPECT_EQ(d.EntNo.size(), 0u);
  EXPECT_EQ(d.t_Mem.size(), 0u);
  EXPECT_EQ(d.t_PLine.size(), 0u);
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    EXPECT_EQ(d.*K::count, 0) << K::name;
    EXPECT_EQ((d.*K::array).size(), 0u) << K::name;
  });

  // The pending dimension line defaults to a unit segment from (0, 0) to (1, 0), and a dimension
  // that gets no line of its own takes it.
  const TJwwEntLine& s = d.EntSunLine;
  EXPECT_EQ(s.att.IPNo, 0);
  EXPECT_EQ(s.att.LGrp, 0);
  EXPECT_EQ(s.att.Lay, 0);
  EXPECT_EQ(s.att.Col, 1);
  EXPECT_EQ(s.att.Ltp, 1);
  EXPECT_EQ(s.att.Wid, 0);
  EXPECT_EQ(s.att.Attr, 0);
  EXPECT_EQ(s.CrvNo, 0);
  EXPECT_EQ(s.x1, 0.0);
  EXPECT_EQ(s.y1, 0.0);
  EXPECT_EQ(s.x2, 1.0);
  EXPECT_EQ(s.y2, 0.0);

  EXPECT_EQ(d.aCol, 0);
  EXPECT_EQ(d.aSCol, 0);

  ExpectOutputStateReset(d);
  ExpectReadingStateReset(d);
}

TEST(DataInit, ANewObjectHoldsEveryDefault) {
  TJGdata d;
  ExpectDefaults(d);
  for (int32_t v : d.RGB) EXPECT_EQ(v, 0);
}

TEST(DataInit, StartsOverButKeepsTheRgbTable) {
  TJGdata d;
  Scramble(d);
  testmodels::ReadLines(d, {"msg"});  // and a dimension begun
  d.RGB[1] = 11;
  d.RGB[356] = 22;
  d.DataInit();
  ExpectDefaults(d);
  EXPECT_EQ(d.RGB[1], 11);
  EXPECT_EQ(d.RGB[356], 22);
}

// After DataFree the counts are larger than the storage behind them, so indexing by EntN or t_MemN
// would run out of range until DataInit has been called.
TEST(DataFree, ReleasesStorageAndLeavesCountsAlone) {
  TJGdata d;
  Scramble(d);
  d.DataFree();
  EXPECT_TRUE(d.IPoints.empty());
  EXPECT_TRUE(d.LGrpStat.empty());
  EXPECT_TRUE(d.LayName.empty());
  EXPECT_TRUE(d.EntNo.empty());
  EXPECT_TRUE(d.t_Mem.empty());
  EXPECT_TRUE(d.t_PLine.empty());
  EXPECT_EQ(d.EntN, 14);
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    EXPECT_TRUE((d.*K::array).empty()) << K::name;
    EXPECT_EQ(d.*K::count, 1) << K::name;  // one of each kind, the block by hand
  });
  EXPECT_EQ(d.t_MemN, 1);
  EXPECT_EQ(d.CurCol, 4);
  d.DataInit();  // fit for a new start
  ExpectDefaults(d);
}

TEST(S_Init, ResetsTheOutputStateOnly) {
  TJGdata d;
  Scramble(d);
  d.S_Init();

  // Untouched: the reading state and everything public.
  EXPECT_EQ(d.CurCol, 4);
  EXPECT_EQ(d.CurFont, u"<f>");
  EXPECT_EQ(d.CurMjs, 7);
  EXPECT_TRUE(d.WidF);
  EXPECT_TRUE(d.MojiCode);
  EXPECT_EQ(d.aCol, 99);
  EXPECT_EQ(d.EntN, 14);
  EXPECT_EQ(d.t_MemN, 1);
  EXPECT_EQ(d.t_Mem[0], u"lg1");

  ExpectOutputStateReset(d);
  // The point and the flag wait for the next entity; polyline 2 is open.
  EXPECT_EQ(d.Lines().back().att.IPNo, 5);
  // Both values reached the line appended by A_Line inside the helper: hhp5 gives IPNo 5 and z3
  // gives Attr 4.
  EXPECT_EQ(d.Lines().back().att.Attr, 4);
  testmodels::ReadLines(d, {"1 2 3 4"});
  EXPECT_EQ(d.Lines().back().CrvNo, 2);
}

TEST(CopyEntAttr, CopiesAllSevenFields) {
  TJGdata d;
  TJwwEntAttr to;
  const TJwwEntAttr from{1, 2, 3, 4, 5, 6, 7};
  d.CopyEntAttr(to, from);
  EXPECT_EQ((std::vector<int32_t>{to.IPNo, to.LGrp, to.Lay, to.Col, to.Ltp, to.Wid, to.Attr}),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

// Gives entry i a text from its last digit, so 999 becomes m9 and 1000 becomes m0.
std::u16string MemEntry(int32_t i) {
  std::u16string s = u"m";
  s.push_back(static_cast<char16_t>(u'0' + i % 10));
  return s;
}

// Storage grows only when an entry no longer fits: 1000 entries fill the first chunk exactly, and
// the 1001st brings the size to 2000.
TEST(Growth, StorageGrowsInChunksOfAThousandKeepingEntries) {
  TJGdata d;
  const struct {
    int32_t count;
    size_t storage;
  } checkpoints[] = {{1, 1000},    {999, 1000},  {1000, 1000},
                     {1001, 2000}, {2000, 2000}, {2001, 3000}};
  int32_t n = 0;
  for (const auto& [stop, storage] : checkpoints) {
    for (; n < stop; ++n) {
      d.A_Line(n, 0, n, 1);
      d.SendMem(MemEntry(n));
    }
    SCOPED_TRACE(stop);
    EXPECT_EQ(d.EntLineN, stop);
    EXPECT_EQ(d.EntN, stop);
    EXPECT_EQ(d.t_MemN, stop);
    ASSERT_EQ(d.EntLine.size(), storage);
    ASSERT_EQ(d.EntNo.size(), storage);
    ASSERT_EQ(d.t_Mem.size(), storage);
  }
  // Earlier entries survive every enlargement; entries past the count are zero.
  for (int32_t i : {0, 999, 1000, 2000}) {
    EXPECT_EQ(d.EntLine[static_cast<size_t>(i)].x1, i);
    EXPECT_EQ(d.EntNo[static_cast<size_t>(i)].yn, kEntLine);
    EXPECT_EQ(d.EntNo[static_cast<size_t>(i)].no, i);
    EXPECT_EQ(d.t_Mem[static_cast<size_t>(i)], MemEntry(i));
  }
  // Index 2001 is the first slot past the 2001 entries and still lies inside the storage of 3000.
  const TJwwEntLine& past = d.EntLine[2001];
  EXPECT_EQ(past.x1 + past.y2, 0.0);
  EXPECT_EQ(past.att.Col + past.att.Ltp, 0);
  EXPECT_TRUE(d.t_Mem[2001].empty());
  EXPECT_EQ(d.EntNo[2001].yn, 0);
}

// --- writing the answer -----------------------------------------------------------

std::filesystem::path Fs(const std::u16string& p) {
  return std::filesystem::path(p);
}

std::vector<std::string> DirEntries(const std::u16string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Fs(dir))) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

struct SaveCase {
  const char* name;
  std::vector<std::u16string> mem;
  bool utf8;
  std::string bytes;
};

// Every entry becomes a line ending in CR LF, except that an entry ending in a double quote takes
// the following entry, if there is one, onto its line. The joined entry is not looked at again: a"
// and b" give a"b", and c starts a new line. An empty buffer is written as hq, and UTF-8 output
// starts with a byte order mark while the other form has none.
TEST(SaveTempFile, WritesTheBufferAsLines) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::vector<SaveCase> cases = {
      {"empty buffer", {}, false, "hq\r\n"},
      {"empty buffer utf8", {}, true, bom + "hq\r\n"},
      {"plain lines", {u"lg1", u"ly2", u"", u"pl"}, false, "lg1\r\nly2\r\n\r\npl\r\n"},
      {"text joins its command",
       {u"lc1", u"ch 0 0 1 0 \"", u" ab ", u"lc2"},
       false,
       "lc1\r\nch 0 0 1 0 \" ab \r\nlc2\r\n"},
      {"joined entry is not joined again", {u"a\"", u"b\"", u"c"}, false, "a\"b\"\r\nc\r\n"},
      {"quote entry last stays alone",
       {u"lc1", u"cs 0 0 1 0 \""},
       false,
       "lc1\r\ncs 0 0 1 0 \"\r\n"},
      {"quote inside is no join", {u"a\"b", u"c"}, false, "a\"b\r\nc\r\n"},
      {"ansi code page", {u"ch 0 0 1 0 \"", U16("線ｱ")}, false, "ch 0 0 1 0 \"\x90\xFC\xB1\r\n"},
      {"utf8",
       {u"ch 0 0 1 0 \"", U16("線ｱ")},
       true,
       bom + "ch 0 0 1 0 \"\xE7\xB7\x9A\xEF\xBD\xB1\r\n"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The host's input, to be replaced.
    const std::u16string fn = testfiles::FileOfBytes(u"JWC_TEMP.TXT", std::string(5000, 'x'));
    TJGdata d;
    d.MojiCode = c.utf8;
    for (const auto& m : c.mem) d.SendMem(m);
    EXPECT_TRUE(d.SaveTempFile(fn));
    // The file held 5000 bytes before, more than any answer here, so an exact match also shows
    // that no old tail is left.
    EXPECT_EQ(testfiles::ReadBytes(fn), c.bytes);
    EXPECT_EQ(d.t_MemN, static_cast<int32_t>(c.mem.size()));
  }
}

TEST(SaveTempFile, RepeatsTheSameLinesAndAnswersHqAfterStop) {
  const std::u16string fn = testfiles::FreshDir() + u"JWC_TEMP.TXT";
  TJGdata d;
  d.SendMem(u"lg1");
  d.SendMem(u"sl 0 0 1 1");
  d.SaveTempFile(fn);
  // Overwriting the file shows that the second save writes everything again from the buffer, which
  // saving does not empty.
  testfiles::WriteBytes(fn, "changed");
  d.SaveTempFile(fn);
  EXPECT_EQ(testfiles::ReadBytes(fn), "lg1\r\nsl 0 0 1 1\r\n");

  d.StopJwwGaibu();
  EXPECT_EQ(d.t_MemN, 0);
  EXPECT_TRUE(d.t_Mem.empty());
  d.SaveTempFile(fn);
  EXPECT_EQ(testfiles::ReadBytes(fn), "hq\r\n");
}

// A write that fails part-way must not leave the host's own input in place,
// where it would be read back as the answer, nor a half-written file.
TEST(SaveTempFile, FailedWriteLeavesNoFileBehind) {
  struct Case {
    const char* name;
    bool existing;
    size_t limit;
  };
  const Case cases[] = {
      {"over the input, fails at once", true, 0},
      {"over the input, fails part-way", true, 3},
      {"no file before", false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string dir = testfiles::FreshDir();
    const std::u16string fn = dir + u"JWC_TEMP.TXT";
    if (c.existing) testfiles::WriteBytes(fn, "hd\r\nhp1 0 0\r\n");
    TJGdata d;
    d.SendMem(u"lg1");
    d.SendMem(u"sl 0 0 1 1");
    // With limit 0 the write fails at once, with 3 part-way; nullopt below lifts the limit again,
    // or the second save would fail too.
    platform::seams::SetWriteLimit(c.limit);
    d.SaveTempFile(fn);
    platform::seams::SetWriteLimit(std::nullopt);
    EXPECT_FALSE(testfiles::Exists(fn));
    // The whole directory has to be empty, so a partial file under another name would be caught as
    // well.
    EXPECT_EQ(DirEntries(dir), std::vector<std::string>{});
    EXPECT_EQ(d.t_MemN, 2);  // the buffer survives for another attempt

    d.SaveTempFile(fn);
    EXPECT_EQ(testfiles::ReadBytes(fn), "lg1\r\nsl 0 0 1 1\r\n");
  }
}

TEST(SaveTempFile, UnwritablePlaceIsAbsorbed) {
  const std::u16string fn = testfiles::FreshDir() + u"missing" + u"/" + u"JWC_TEMP.TXT";
  TJGdata d;
  d.SendMem(u"lg1");
  // The parent directory is missing, and the failure comes back as false with no exception.
  EXPECT_FALSE(d.SaveTempFile(fn));
  EXPECT_FALSE(testfiles::Exists(fn));
}

}  // namespace

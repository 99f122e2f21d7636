/*
 * Checks which lines the attribute setters of TJGdata put out and when they stay silent. Each
 * table case runs a sequence of calls on one object and lists the lines expected from the whole
 * sequence, so a call without a line in the list was suppressed. Order inside a case matters,
 * because setters that suppress repeats compare with what earlier calls stored. The separate tests
 * at the end cover that stored state across a stop and a new S_Init, and awkward characters in
 * comments and font names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/exchange/SentLines.h"
#include "tests/support/CallSequence.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;

namespace {

// One attribute call per (value, mode) pair, in order.
void Calls(TJGdata& d, void (TJGdata::*call)(int32_t, int32_t),
           std::initializer_list<std::pair<int32_t, int32_t>> args) {
  // The parentheses around d.*call are required, since a function call binds tighter than the .*
  // operator.
  for (const auto& [value, mode] : args) (d.*call)(value, mode);
}

const CallSequenceCase kCases[] = {
    {"line tool sequence",
     [](TJGdata& d) {
       d.CurLay = 3;
       d.WidF = true;
       d.CurWid = 5;
       d.S_LGrp(d.CurLGrp);
       d.S_Lay(d.CurLay);
       d.S_Col(2, 1);
       d.S_Ltp(0, 1);
       d.S_Wid(-1);
     },
     {"lg0", "ly3", "lc2", "lt1", "lw5"}},

    // Groups and layers in upper-case hexadecimal, whatever the value.
    {"layer group re-arms the layer",
     [](TJGdata& d) {
       d.S_LGrp(10);
       d.S_Lay(15);
       d.S_LGrp(10);
       d.S_Lay(15);
       // A new group forgets the layer: after lg3 the same S_Lay(15) puts out lyF again, while the
       // repeat under group A was silent.
       d.S_LGrp(3);
       d.S_Lay(15);
       d.S_Lay(11);
       d.S_LGrp(16);
       d.S_LGrp(-1);
       d.S_Lay(-2);
     },
     {"lgA", "lyF", "lg3", "lyF", "lyB", "lg10", "lgFFFFFFFF", "lyFFFFFFFE"}},
    {"layer without a group change stays suppressed",
     [](TJGdata& d) {
       d.S_Lay(0);
       d.S_LGrp(0);
       d.S_Lay(0);
       d.S_LGrp(0);
       d.S_Lay(0);
     },
     {"ly0", "lg0", "ly0"}},

    {"colour: first call sends the initial value, repeats are silent",
     [](TJGdata& d) {
       // Mode 1 converts: 0 becomes the host's 7, 12 becomes 103 and 9 stays. Mode 0 takes the
       // number as it is, so 0 gives lc0.
       d.CurCol = 7;
       Calls(d, &TJGdata::S_Col,
             {{1, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 0}, {12, 1}, {9, 1}, {103, 0}});
     },
     {"lc1", "lc2", "lc7", "lc0", "lc103", "lc9", "lc103"}},
    {"line type conversions",
     [](TJGdata& d) {
       // Mode 1 moves 10 to 11 and 18 to 19; the 19 that follows adds no line, and -4 falls back
       // to the host's 6.
       d.CurLtp = 6;
       Calls(d, &TJGdata::S_Ltp,
             {{1, 0}, {1, 0}, {9, 1}, {10, 1}, {18, 1}, {19, 1}, {31, 0}, {-4, 1}});
     },
     {"lt1", "lt9", "lt11", "lt19", "lt31", "lt6"}},

    {"width without a width in the file",
     [](TJGdata& d) {
       d.CurWid = 5;
       d.S_Wid(0);
       d.S_Wid(-1);
       d.S_Wid(7);
       // Nothing was consumed: the must-send flag still forces the initial 0.
       d.WidF = true;
       d.S_Wid(0);
     },
     {"lw0"}},
    {"width range",
     [](TJGdata& d) {
       d.WidF = true;
       d.CurWid = 5;
       // 0 to 30000 pass, -1 takes the host's 5, and the other values become 0. The first -2 is
       // silent because 30001 has already put 0 in force.
       for (const int32_t w : {-1, 30000, 30001, -2, 7, -2, 7}) d.S_Wid(w);
     },
     {"lw5", "lw30000", "lw0", "lw7", "lw0", "lw7"}},

    {"text kind out of range takes the host's kind",
     [](TJGdata& d) {
       d.CurMjs = 3;
       d.S_Mjs(11, 9, 9, 9, 9, 0);
       d.S_Mjs(-1, 9, 9, 9, 9, 0);
       d.S_Mjs(10, 9, 9, 9, 9, 0);
     },
     {"cn3", "cn10"}},
    {"text kind out of range takes the host's explicit sizes",
     [](TJGdata& d) {
       d.CurMjs = 0;
       d.CurMjsW = 4.5;
       d.CurMjsH = 5;
       d.CurMjsD = 0.25;
       // A passed 12 becomes 103 in mode 1, so converting the host's colour would show here.
       d.CurMjsC = 12;
       // The host's colour is used as it is, mode 1 or not.
       d.S_Mjs(11, 1, 1, 1, 3, 1);
     },
     {"cn0 4.5 5 0.25 12"}},
    {"explicit sizes compare every value",
     [](TJGdata& d) {
       // Kind 0 carries three sizes and a colour, and a change in one of them is enough for a new
       // line. Kind 5 goes out alone, so its changed sizes are silent.
       d.S_Mjs(0, 3, 3, 0.5, 2, 0);
       d.S_Mjs(0, 3, 3, 0.5, 2, 0);
       d.S_Mjs(0, 3, 3, 0.5, 4, 0);
       d.S_Mjs(0, 3.25, 3, 0.5, 4, 0);
       d.S_Mjs(0, 3.25, -1e-5, 0.5, 4, 0);
       d.S_Mjs(0, 3.25, -1e-5, 0, 4, 0);
       d.S_Mjs(0, 1, 1, 0, 12, 1);
       d.S_Mjs(5, 1, 1, 0, 12, 1);
       d.S_Mjs(5, 2, 2, 2, 2, 0);
     },
     {"cn0 3 3 0.5 2", "cn0 3 3 0.5 4", "cn0 3.25 3 0.5 4", "cn0 3.25 -1E-5 0.5 4",
      "cn0 3.25 -1E-5 0 4", "cn0 1 1 0 103", "cn5"}},
    {"initial text kind is sent once",
     [](TJGdata& d) {
       d.S_Mjs(1, 0, 0, 0, 0, 0);
       d.S_Mjs(1, 7, 7, 7, 7, 0);
     },
     {"cn1"}},

    {"cc value range",
     [](TJGdata& d) {
       d.S_Mbs(9);
       d.S_Mbs(-1);
       d.S_Mbs(8);
       d.S_Mbs(8);
       d.S_Mbs(-1);
     },
     {"cc0", "cc8", "cc0"}},

    {"font falls back to the host's font",
     [](TJGdata& d) {
       // An empty name and <> both resolve to CurFont, so the first three calls give one line. The
       // comparison is case-sensitive: arial black counts as a new font.
       d.CurFont = U16("<ＭＳ 明朝>");
       d.S_Font(u"");
       d.S_Font(u"<>");
       d.S_Font(U16("<ＭＳ 明朝>"));
       d.S_Font(u"<Arial Black>");
       d.S_Font(u"<arial black>");
     },
     {"cn\"$<ＭＳ 明朝>", "cn\"$<Arial Black>", "cn\"$<arial black>"}},
    {"font with no host font",
     [](TJGdata& d) {
       d.S_Font(U16("<ＭＳ ゴシック>"));
       d.S_Font(u"<>");
       d.S_Font(u"");
     },
     {"cn\"$<ＭＳ ゴシック>", "cn\"$"}},

    {"point colour",
     [](TJGdata& d) {
       d.CurCol = 4;
       d.S_PCol(1, 0);
       d.S_PCol(1, 0);
       d.S_PCol(12, 1);
       d.S_PCol(0, 1);
       d.S_PCol(4, 0);
     },
     {"pn1", "pn103", "pn4"}},

    {"solid colour range",
     [](TJGdata& d) {
       d.S_SCol(-1);
       d.S_SCol(16777216);
       d.S_SCol(16777215);
       d.S_SColRGB(255, 255, 255);
       // A component outside 0 to 255 counts as 0, so this gives 0 + 1 * 256 + 0 = 256. Red is the
       // lowest byte: 0x12, 0x34, 0x56 makes 0x563412 = 5649426.
       d.S_SColRGB(256, 1, -1);
       d.S_SColRGB(0x12, 0x34, 0x56);
     },
     {"lc10 0", "lc10 16777215", "lc10 256", "lc10 5649426"}},
    {"a line colour in between makes the solid colour be sent again",
     [](TJGdata& d) {
       d.S_SCol(255);
       d.S_Col(5, 0);
       d.S_SCol(255);
       d.S_Col(5, 0);
       d.S_SColRGB(255, 0, 0);
       d.S_SColRGB(255, 0, 0);
     },
     {"lc10 255", "lc5", "lc10 255", "lc5", "lc10 255"}},
    {"colour 10 without a value clears the solid flag",
     [](TJGdata& d) {
       d.S_Col(10, 0);
       // Silent because colour 10 is in force and the stored RGB is still 0; the next call changes
       // the RGB and must go out.
       d.S_SCol(0);
       d.S_SCol(1);
     },
     {"lc10", "lc10 1"}},
    {"solid colour clears the line colour flag",
     [](TJGdata& d) {
       d.S_SCol(0);
       d.S_Col(10, 0);
       d.S_Col(1, 0);
     },
     {"lc10 0", "lc1"}},

    {"attribute bits",
     [](TJGdata& d) {
       // Bit 0 gives z1, up to bit 4 for z5, and z5 displaces z4: 24 has bits 3 and 4 but gives z5
       // alone. The higher bit 32 is ignored, and repeats are sent again. In the five-argument
       // form a number such as 7 or -1 counts as set.
       d.S_Attr(24);
       d.S_Attr(15);
       d.S_Attr(0);
       d.S_Attr(32);
       d.S_Attr(1);
       d.S_Attr(1);
       d.S_Attr(true, false, true, true, true);
       d.S_Attr(false, true, false, true, false);
       d.S_Attr(0, 7, 0, -1, 0);
       d.S_Attr(5, 0, 0, 1, 1);
     },
     {"z5", "z1", "z2", "z3", "z4", "z1", "z1", "z1", "z3", "z5", "z2", "z4", "z2", "z4", "z1",
      "z5"}},

    {"comment and area are never suppressed",
     [](TJGdata& d) {
       d.AreaX1 = 0;
       d.AreaY1 = -10.5;
       d.AreaX2 = 1189;
       d.AreaY2 = 1.0 / 3;
       d.S_Comment(u"");
       d.S_Comment(u"");
       d.S_Comment(U16("図面 a=b"));
       d.S_Area();
       d.S_Area();
     },
     {"h#", "h#", "h#図面 a=b", "hn 0 -10.5 1189 0.333333333333333",
      "hn 0 -10.5 1189 0.333333333333333"}},
};

INSTANTIATE_TEST_SUITE_P(AttributeOutput, CallSequenceTest, testing::ValuesIn(kCases),
                         testing::PrintToStringParamName());

// What the setters remember decides what they suppress later, and the state
// survives an abandoned buffer.
TEST(AttributeOutput, StoredStateAndStop) {
  TJGdata d;
  d.S_Init();
  d.S_Mjs(0, 3, 4, 0.5, 6, 0);
  d.S_Mjs(0, 3, 4, 0.5, 6, 0);  // the same sizes and colour
  d.S_Mjs(5, 1, 1, 1, 1, 0);
  d.S_Mjs(5, 9, 9, 9, 9, 0);  // a kind of the table: sizes do not count
  d.S_Col(4, 0);
  d.S_SCol(77);
  d.S_Col(10, 0);  // the solid colour is in force, and its RGB too
  d.S_SCol(77);
  EXPECT_EQ(Sent(d), (std::vector<std::string>{"cn0 3 4 0.5 6", "cn5", "lc4", "lc10 77"}));

  d.StopJwwGaibu();
  // Both calls repeat values stored before the stop, so the buffer stays empty.
  d.S_SCol(77);
  d.S_Mjs(5, 0, 0, 0, 0, 0);
  EXPECT_EQ(d.t_MemN, 0);
  d.S_Init();
  // S_Init clears the stored values, so the colour that was just silent is sent again.
  d.S_SCol(77);
  EXPECT_EQ(Sent(d), std::vector<std::string>{"lc10 77"});
}

// A comment or font name must stay one line of the file: a line break would
// let the rest be read as commands, and a closing double quote would glue the
// next command onto it.
TEST(AttributeOutput, CommentAndFontStayOneLine) {
  TJGdata d;
  d.S_Init();
  d.S_Comment(u"a\r\n0 0 5 5\rb\nc");
  d.S_Font(u"<x\ny>");
  d.S_Font(u"<x\ny>");
  // When saved, a line ending in a double quote takes the next entry onto itself, as text commands
  // do with their text. The empty entry after this comment is taken instead, so 0 0 1 1 starts its
  // own line and the file shows no blank line.
  d.S_Comment(u"say \"hi\"");
  d.S_Line(0, 0, 1, 1);
  EXPECT_EQ(Sent(d), (std::vector<std::string>{"h#a 0 0 5 5 b c", "cn\"$<x y>", "h#say \"hi\"", "",
                                               "0 0 1 1"}));
  const std::u16string dir = testfiles::FreshDir();
  d.SaveTempFile(dir + u"JWC_TEMP.TXT");
  EXPECT_EQ(testfiles::ReadBytes(dir + u"JWC_TEMP.TXT"),
            "h#a 0 0 5 5 b c\r\ncn\"$<x y>\r\nh#say \"hi\"\r\n0 0 1 1\r\n");
}

}  // namespace

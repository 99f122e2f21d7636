/*
 * Checks the lines that the shape, text, dimension and solid calls of TJGdata put out, and which
 * degenerate calls vanish without a trace. Coincidence and zero are judged with a tolerance of
 * 1e-10, so many cases sit just on either side of it. Repeats are not suppressed here: a call
 * yields its complete lines or nothing. The final test saves one sequence in both encodings and
 * compares the bytes of the file, where a text joins the line of its command.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/CallSequence.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;

namespace {

const CallSequenceCase kCases[] = {
    {"circles",
     [](TJGdata& d) {
       d.S_Circle(1, 2, 0);
       d.S_Circle(1, 2, -5);
       // The radius must exceed 1e-10: the limit itself is dropped, 2e-10 passes.
       d.S_Circle(1, 2, 1e-10);
       d.S_Circle(1, 2, 2e-10);
       d.S_Circle(-1.5, 2, 1.0 / 3);
     },
     {"ci 1 2 2E-10", "ci -1.5 2 0.333333333333333"}},
    {"arcs",
     [](TJGdata& d) {
       // An arc is dropped when its sixth argument is within 1e-10 of zero; the sign is free, so
       // -1 passes.
       d.S_Arc(0, 0, 5, 0, 90, 0, 30);
       d.S_Arc(0, 0, 5, 0, 90, 1e-10, 30);
       d.S_Arc(0, 0, 5, 0, 90, -1e-10, 30);
       d.S_Arc(0, 0, 1e-10, 0, 90, 1, 30);
       d.S_Arc(0, 0, 5, 0, 90, -1, 30);
       d.S_Arc(0, 0, 5, 10, 350, 2e-10, -45.5);
     },
     {"ci 0 0 5 0 90 -1 30", "ci 0 0 5 10 350 2E-10 -45.5"}},

    {"text entries: command then the text",
     [](TJGdata& d) { d.S_Text(0, 10, 20, 1, 0, u"ABC"); },
     {"ch 10 20 1 0 \"", "ABC"}},
    {"text direction must not vanish",
     [](TJGdata& d) {
       d.S_Text(0, 10, 20, 0, 0, u"A");
       // A text is dropped only when both direction components are within 1e-10 of zero, so 0, -1
       // and 2e-10, 0 pass.
       d.S_Text(0, 10, 20, 1e-10, -1e-10, u"A");
       d.S_Text(0, 10, 20, 0, -1, u"A");
       d.S_Text(0, 10, 20, 2e-10, 0, u"B");
     },
     {"ch 10 20 0 -1 \"", "A", "ch 10 20 2E-10 0 \"", "B"}},
    {"blank texts are dropped, others keep their blanks",
     [](TJGdata& d) {
       d.S_Text(0, 0, 0, 1, 0, u"");
       // Tabs and ideographic blanks count as blank too, yet a text with other characters keeps
       // its leading and trailing blanks.
       d.S_Text(0, 0, 0, 1, 0, u" \u3000\t \u3000");
       d.S_Text(0, 0, 0, 1, 0, u"  a =\"b\"\u3000");
     },
     {"ch 0 0 1 0 \"", "  a =\"b\"\u3000"}},
    {"text codes",
     [](TJGdata& d) {
       for (int32_t no : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}) d.S_Text(no, 0, 0, 1, 0, u"x");
     },
     {"ch 0 0 1 0 \"", "x", "cv 0 0 1 0 \"", "x", "cs 0 0 1 0 \"", "x", "cr 0 0 1 0 \"", "x",
      "co 0 0 1 0 \"", "x", "cp 0 0 1 0 \"", "x", "ct 0 0 1 0 \"", "x", "ck 0 0 1 0 \"", "x",
      "cz 0 0 1 0 \"", "x", "c2 0 0 1 0 \"", "x", "ch 0 0 1 0 \"", "x", "ch 0 0 1 0 \"", "x"}},

    {"dimension entries",
     [](TJGdata& d) { d.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"100"); },
     {"msg", "0 0 3 4", "cs 1 2 1 0 \"", "100"}},
    {"blank dimension texts become the length",
     [](TJGdata& d) {
       d.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"");
       d.S_Dim(0, 0, 1, 1, 0, 0, 0, 1, u" \u3000 ");
       // Squaring 1e300 overflows a double, so a length taken as the root of a plain sum of
       // squares would be infinite here.
       d.S_Dim(0, 0, 1e300, 0, 0, 0, 1, 0, u"");
     },
     {"msg", "0 0 3 4", "cs 1 2 1 0 \"", "5", "msg", "0 0 1 1", "cs 0 0 0 1 \"", "1.4142135624",
      "msg", "0 0 1E300 0", "cs 0 0 1 0 \"", "1E300"}},
    {"degenerate dimensions are dropped",
     [](TJGdata& d) {
       // The whole entry goes, msg and line included, when the two points coincide or the text
       // direction vanishes.
       d.S_Dim(1, 1, 1, 1 + 5e-11, 0, 0, 1, 0, u"7");
       d.S_Dim(0, 0, 3, 4, 0, 0, 0, 0, u"7");
       d.S_Dim(0, 0, 3, 4, 0, 0, -1e-10, 1e-10, u"7");
     },
     {}},

    {"two-point solids",
     [](TJGdata& d) {
       d.S_Solid2(1, 1, 1 + 5e-11, 1);
       d.S_Solid2(0, 0, 1, 2);
     },
     {"sl 0 0 1 2"}},
    {"three-point solids",
     [](TJGdata& d) {
       d.S_Solid3(0, 0, 0, 0, 1, 1);
       d.S_Solid3(0, 0, 1, 1, 1, 1);
       d.S_Solid3(0, 0, 1, 1, 5e-11, 0);
       // Three distinct points on one straight line still pass; what drops a solid is two
       // coinciding corners.
       d.S_Solid3(0, 0, 1, 1, 2, 2);
     },
     {"sl 0 0 1 1 2 2"}},
    // Corners that coincide within 1e-10 need not coincide with each other,
    // which makes the order of the four-point tests visible.
    {"four-point solids: one rule each",
     [](TJGdata& d) {
       d.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1);  // P1 = P2: P1 P3 P4
       d.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1);  // P1 = P3: nothing
       d.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0);  // P1 = P4: P1 P2 P3
       d.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1);  // P2 = P3: P1 P2 P4
       d.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0);  // P2 = P4: nothing
       d.S_Solid4(0, 0, 1, 0, 2, 2, 2, 2);  // P3 = P4: P1 P2 P3
       d.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
     },
     {"sl 0 0 1 1 0 1", "sl 0 0 1 0 1 1", "sl 0 0 1 0 0 1", "sl 0 0 1 0 2 2",
      "sl 0 0 1 0 1 1 0 1"}},
    {"four-point solids: rule order",
     [](TJGdata& d) {
       // P2 lies 6e-11 from both P1 and P3, which are 1.2e-10 apart. Testing P2 = P3 first would
       // keep P1 and P2, and that triangle would be dropped as degenerate.
       d.S_Solid4(0, 0, 6e-11, 0, 1.2e-10, 0, 5, 5);  // P1 = P2 before P2 = P3
       d.S_Solid4(0, 0, 1.2e-10, 0, 6e-11, 0, 5, 5);  // P1 = P3 before P2 = P3
       d.S_Solid4(0, 0, 1.2e-10, 0, 5, 5, 6e-11, 0);  // P1 = P4 before P2 = P4
       d.S_Solid4(5, 5, 0, 0, 6e-11, 0, 1.2e-10, 0);  // P2 = P3 before P3 = P4
       // Testing P3 = P4 first would send P1 P2 P3, since P2 and P3 are 1.2e-10 apart.
       d.S_Solid4(5, 5, 0, 0, 1.2e-10, 0, 6e-11, 0);  // P2 = P4 before P3 = P4
       // The three corners left by a rule must still pass the three-point test, where P2 = P4
       // drops them.
       d.S_Solid4(0, 0, 1, 1, 1, 1, 1, 1);            // P2 = P3 = P4: P1 P2 P4, nothing
     },
     {"sl 0 0 1.2E-10 0 5 5", "sl 0 0 1.2E-10 0 5 5", "sl 5 5 0 0 1.2E-10 0"}},

    {"sc solids",
     [](TJGdata& d) {
       // Of these codes 0, 5, 100 and -1 pass; 1, 2 and -2 drop the solid.
       for (int32_t cod : {1, 0, 5, 100, -1, 2, -2}) d.S_SolidC(1, 2, 3, 0.5, 10, 0, 360, cod);
       d.S_SolidC(1, 2, 1e-10, 0.5, 10, 0, 360, 0);
       d.S_SolidC(1, 2, 3, 1e-10, 10, 0, 360, 0);
       d.S_SolidC(1, 2, 3, -2e-10, 10, 0, 360, 0);
     },
     {"sc 1 2 3 0.5 10 0 360 0", "sc 1 2 3 0.5 10 0 360 5", "sc 1 2 3 0.5 10 0 360 100",
      "sc 1 2 3 0.5 10 0 360 -1", "sc 1 2 3 -2E-10 10 0 360 0"}},
    {"se solids",
     [](TJGdata& d) {
       // Here 5 and -1 are refused, though S_SolidC takes them.
       for (int32_t cod : {5, -1, 0, 100}) d.S_SolidD(1, 2, 3, -1, 0, 90, 180, cod);
       d.S_SolidD(1, 2, -3, -1, 0, 90, 180, 0);
       d.S_SolidD(1, 2, 3, 0, 0, 90, 180, 0);
     },
     {"se 1 2 3 -1 0 90 180 0", "se 1 2 3 -1 0 90 180 100"}},
    {"so and sg solids",
     [](TJGdata& d) {
       // The last argument must lie between 0 and the radius 4, more than 1e-10 from both, so 2
       // alone passes: 4 - 5e-11 counts as 4, and 1e-10 as 0.
       for (double ri : {4.0, 4 - 5e-11, 5.0, 1e-10, 0.0, -1.0, 2.0}) {
         d.S_SolidO(0, 0, 4, 1, 0, 0, 360, ri);
         d.S_SolidG(0, 0, 4, 1, 0, 0, 360, ri);
       }
       d.S_SolidO(0, 0, 4, 0, 0, 0, 360, 2);
       d.S_SolidG(0, 0, 4, 5e-11, 0, 0, 360, 2);
       d.S_SolidO(0, 0, 1e-10, 1, 0, 0, 360, 1e-11);
       d.S_SolidG(0, 0, 1, 1, 0, 0, 360, 1 - 2e-10);
     },
     {"so 0 0 4 1 0 0 360 2", "sg 0 0 4 1 0 0 360 2", "sg 0 0 1 1 0 0 360 0.9999999998"}},

    // A line break would end the command, and the host would read what
    // follows it as commands of its own.
    {"line breaks in texts become one blank each",
     [](TJGdata& d) {
       // A \r\n pair is one break and gives one blank, while \n\r is two breaks and gives two, as
       // between c and d.
       d.S_Text(0, 0, 0, 1, 0, u"a\r\n0 0 5 5\rb\nc\n\rd\r\n");
       // A text of breaks alone counts as blank and vanishes; in the last dimension below it is
       // replaced by the length 5.
       d.S_Text(0, 0, 0, 1, 0, u"\r\n\n\r");
       d.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, u"12\n0 0 9 9");
       d.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, u"\r\n");
     },
     {"ch 0 0 1 0 \"", "a 0 0 5 5 b c  d ", "msg", "0 0 3 4", "cs 0 0 1 0 \"", "12 0 0 9 9", "msg",
      "0 0 3 4", "cs 0 0 1 0 \"", "5"}},
};

INSTANTIATE_TEST_SUITE_P(ShapeOutput, CallSequenceTest, testing::ValuesIn(kCases),
                         testing::PrintToStringParamName());

// The file the host gets: every text on the line of its command, in the
// encoding the exchange came in.
TEST(ShapeOutput, SavedFileBytes) {
  struct Enc {
    bool mojiCode;
    std::string expected;
  };
  // Plain ASCII, so both encodings share these bytes.
  const std::string tail =
      "cs 0 0 0 -1 \" a \"b\" = c \r\n"
      "msg\r\n0 0 3 4\r\ncs 1 2 1 0 \"5\r\n"
      "0 0 1 1\r\n";
  // The UTF-8 file starts with a byte order mark, the CP932 file does not. The first literal needs
  // UTF-8 as the execution character set.
  const Enc encodings[] = {
      {true, "\xEF\xBB\xBFlg0\r\nly3\r\ncn\"$<ＭＳ 明朝>\r\nch 10 20 1 0 \"ＡＢ日本語\r\n" + tail},
      {false,
       "lg0\r\nly3\r\ncn\"$<\x82\x6C\x82\x72 \x96\xBE\x92\xA9>\r\n"
       "ch 10 20 1 0 \"\x82\x60\x82\x61\x93\xFA\x96\x7B\x8C\xEA\r\n" +
           tail},
  };
  for (const Enc& e : encodings) {
    SCOPED_TRACE(e.mojiCode ? "UTF-8" : "CP932");
    TJGdata d;
    d.MojiCode = e.mojiCode;
    d.S_Init();
    d.S_LGrp(0);
    d.S_Lay(3);
    d.S_Font(U16("<ＭＳ 明朝>"));
    d.S_Text(0, 10, 20, 1, 0, U16("ＡＢ日本語"));
    d.S_Text(2, 0, 0, 0, -1, u" a \"b\" = c ");
    d.S_Dim(0, 0, 3, 4, 1, 2, 1, 0, u"");
    d.S_Line(0, 0, 1, 1);
    const std::u16string fn = testfiles::FreshDir() + u"JWC_TEMP.TXT";
    d.SaveTempFile(fn);
    EXPECT_EQ(testfiles::ReadBytes(fn), e.expected);
  }
}

}  // namespace

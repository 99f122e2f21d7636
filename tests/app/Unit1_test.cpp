// The run sequence of the line tool: drawing modes, the settings file and
// what is left on disk when a step fails.
#include "app/Unit1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Seams.h"
#include "platform/TestPlaces.h"
#include "tests/app/FormFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WriteSeams.h"

using testfiles::Lines;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

namespace {

// The attribute lines of an answer when the exchange file and the settings choose nothing else. A
// stored width of -1 adds no lw line unless the exchange file brings one, so there are four lines
// here and not five.
const std::vector<std::string> kAttrs{"lg0", "ly0", "lc1", "lt1"};
// Its 33 bytes are fewer than the 34 of the answer it leads to under /R0, and that difference
// matters to the full-disk cases further down.
const char* const kTwoPoints = "lg0\r\nly0\r\nhp1 0 0\r\nhp2 100 50.5\r\n";
// A previous run left its window at (60, 70) and its last point at (7, 8).
const std::vector<std::string> kPrev{"60", "70", "7", "8", "0", "0", "-1"};

// Takes a by value, so the shared kAttrs is copied and stays as it is. Plus(kAttrs, {"0 0 100
// 50.5"}) gives the four attribute lines followed by one drawn line.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One complete run: the files and arguments it starts with, then the exact bytes of the answer and
// the seven settings lines it must leave behind.
struct ModeCase {
  std::string name;
  // PrintToStringParamName builds the test's name from what this prints, so the names must be
  // unique within the suite and usable as gtest names.
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << testcases::CaseName(c.name); }
  // nullopt writes no exchange file at all, which is a different start from an empty file.
  std::optional<std::string> exchange;
  std::vector<std::u16string> args;
  std::vector<std::string> settings;  // empty: no settings file
  std::string answer;
  std::vector<std::string> saved;
};

// Two rules are easy to miss here. /R0 records point 2 even when it is absent, so the last point
// goes from 7 8 to 0 0, while /R1 with no link to follow leaves it at 7 8. An argument that is not
// exactly /R0, /R1 or /R2 still gets an answer, made of the attribute lines alone, and changes no
// setting.
std::vector<ModeCase> ModeCases() {
  // Each entry lists name, exchange file, arguments, settings before, answer, settings after.
  // Stored list positions are not always the host's numbers: colour 2 stays lc2, but 12 becomes
  // lc103 (12 + 91) and line type 19 becomes lt31 (19 + 12).
  std::vector<ModeCase> cases{
      {"R0TwoPoints",
       kTwoPoints,
       {u"/R0"},
       {},
       Lines(Plus(kAttrs, {"0 0 100 50.5"})),
       {"50", "50", "100", "50.5", "0", "0", "-1"}},
      {"R0LayerAndDialogAttributes",
       "lg3\r\nlyA\r\nlc5\r\nlt2\r\nlw7\r\nhp1 1 2\r\nhp2 3 4\r\n",
       {u"/R0"},
       {"60", "70", "0", "0", "12", "19", "-1"},
       Lines({"lg3", "lyA", "lc103", "lt31", "lw7", "1 2 3 4"}),
       {"60", "70", "3", "4", "12", "19", "-1"}},
      {"R0ExplicitWidth",
       "lw7\r\nhp1 1 2\r\nhp2 3 4\r\n",
       {u"/R0"},
       {"60", "70", "0", "0", "2", "0", "25"},
       Lines({"lg0", "ly0", "lc2", "lt1", "lw25", "1 2 3 4"}),
       {"60", "70", "3", "4", "2", "0", "25"}},
      {"R0NoPoints",
       "lg0\r\nly0\r\n",
       {u"/R0"},
       kPrev,
       Lines(kAttrs),
       {"60", "70", "0", "0", "0", "0", "-1"}},
      {"R0NoExchangeFile",
       std::nullopt,
       {u"/R0"},
       kPrev,
       Lines(kAttrs),
       {"60", "70", "0", "0", "0", "0", "-1"}},
      {"R0Utf8AnswerForUtf8Input",
       "\xEF\xBB\xBFhp1 0 0\r\nhp2 100 50.5\r\n",
       {u"/R0"},
       {},
       "\xEF\xBB\xBF" + Lines(Plus(kAttrs, {"0 0 100 50.5"})),
       {"50", "50", "100", "50.5", "0", "0", "-1"}},
      {"R1StopsAtFirstMissingPoint",
       "hp1 0 0\r\nhp2 10 0\r\nhp3 10 10\r\nhp5 50 50\r\n",
       {u"/R1"},
       {},
       Lines(Plus(kAttrs, {"0 0 10 0", "10 0 10 10"})),
       {"50", "50", "10", "10", "0", "0", "-1"}},
      {"R1PointOneOnly", "hp1 5 5\r\n", {u"/R1"}, kPrev, Lines(kAttrs), kPrev},
      {"R1WithoutPointOne",
       "hp2 10 0\r\nhp3 10 10\r\n",
       {u"/R1"},
       {},
       Lines(Plus(kAttrs, {"0 0 10 0", "10 0 10 10"})),
       {"50", "50", "10", "10", "0", "0", "-1"}},
      {"R1ZeroLengthLinkStillMovesLastPoint",
       "hp1 3 3\r\nhp2 3 3\r\n",
       {u"/R1"},
       kPrev,
       Lines(kAttrs),
       {"60", "70", "3", "3", "0", "0", "-1"}},
      {"R2FirstRun",
       "hp1 5 6\r\n",
       {u"/R2"},
       {},
       Lines(Plus(kAttrs, {"0 0 5 6"})),
       {"50", "50", "5", "6", "0", "0", "-1"}},
      {"R2FromLoadedPoint",
       "hp1 5 6\r\n",
       {u"/R2"},
       {"60", "70", "1.5", "-2", "0", "0", "-1"},
       Lines(Plus(kAttrs, {"1.5 -2 5 6"})),
       {"60", "70", "5", "6", "0", "0", "-1"}},
      {"LowerCaseMode", kTwoPoints, {u"/r0"}, kPrev, Lines(kAttrs), kPrev},
      {"ModeWithoutSlash", kTwoPoints, {u"R0"}, kPrev, Lines(kAttrs), kPrev},
      {"UnknownMode", kTwoPoints, {u"/R3"}, kPrev, Lines(kAttrs), kPrev},
      {"ModeWithTrailingBlank", kTwoPoints, {u"/R0 "}, kPrev, Lines(kAttrs), kPrev},
      {"EmptyArgument", kTwoPoints, {u""}, kPrev, Lines(kAttrs), kPrev},
      {"SecondArgumentIgnored",
       kTwoPoints,
       {u"/R0", u"/R2"},
       kPrev,
       Lines(Plus(kAttrs, {"0 0 100 50.5"})),
       {"60", "70", "100", "50.5", "0", "0", "-1"}},
  };

  // All 99 points, point k at (k, 100 - k): 98 lines through them.
  std::string all;
  std::vector<std::string> lines = kAttrs;
  for (int k = 1; k <= 99; ++k) {
    // The exchange text gets all 99 points, including the last one, which only ends a line.
    all +=
        "hp" + std::to_string(k) + " " + std::to_string(k) + " " + std::to_string(100 - k) + "\r\n";
    // Point 99 has no successor, so the last line is made at k = 98 and reads "98 2 99 1". The 99
    // - k below is the y of point k + 1, that is 100 - (k + 1).
    if (k < 99) {
      lines.push_back(std::to_string(k) + " " + std::to_string(100 - k) + " " +
                      std::to_string(k + 1) + " " + std::to_string(99 - k));
    }
  }
  // Added outside the list because its text is computed. The run ends on point 99, so 99 1 becomes
  // the stored last point.
  cases.push_back(
      {"R1AllPoints", all, {u"/R1"}, {}, Lines(lines), {"50", "50", "99", "1", "0", "0", "-1"}});
  return cases;
}

class ModeTest : public testing::TestWithParam<ModeCase> {};

// With an argument given, FormShow alone carries the run from loading to closing, and no button is
// clicked. The window is declared before the form that works on it, so it outlives the form.
TEST_P(ModeTest, AnswerAndSettings) {
  const ModeCase& c = GetParam();
  ToolDir d;
  if (c.exchange) WriteBytes(d.Temp(), *c.exchange);
  // An empty list must mean no file, as the first-run cases rely on the built-in defaults:
  // position 50 50, last point 0 0 and width -1.
  if (!c.settings.empty()) WriteBytes(d.Dat(), SettingsBytes(c.settings));
  FakeWindow w;
  TForm1 form(c.args, d.Exe(), w);
  form.FormShow();

  EXPECT_EQ(ReadBytes(d.Temp()), c.answer);
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes(c.saved));
  EXPECT_TRUE(w.minimized);
  // A host run is minimized and never shows its controls. It must also destroy the window exactly
  // once, as closing twice would be just as wrong as not closing.
  EXPECT_EQ(w.shows, 0);
  EXPECT_EQ(w.destroys, 1);
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(form.JG, nullptr);
}

// The printed case name becomes the end of the test name, so a failure reads as
// Modes/ModeTest.AnswerAndSettings/ and then the case.
INSTANTIATE_TEST_SUITE_P(Modes, ModeTest, testing::ValuesIn(ModeCases()),
                         testing::PrintToStringParamName());

// The two runs share nothing but the directory. Each has its own form and window, so the 5 6 that
// starts the second line can only have come through the settings file.
TEST(RunTest, SecondR2StartsWhereTheFirstEnded) {
  ToolDir d;
  const struct {
    const char* exchange;
    std::string answer;
  } runs[] = {{"hp1 5 6\r\n", Lines(Plus(kAttrs, {"0 0 5 6"}))},
              {"hp1 -1 2.25\r\n", Lines(Plus(kAttrs, {"5 6 -1 2.25"}))}};
  for (const auto& run : runs) {
    // Written anew for each run, because the previous run has put its answer in the place of the
    // exchange file.
    WriteBytes(d.Temp(), run.exchange);
    FakeWindow w;
    TForm1 form({u"/R2"}, d.Exe(), w);
    form.FormShow();
    EXPECT_EQ(ReadBytes(d.Temp()), run.answer);
  }
  // Only the last point has moved, to where the second line ended. The window position is still
  // the default one of the first run.
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes({"50", "50", "-1", "2.25", "0", "0", "-1"}));
}

// The exchange file lies in another tool's directory. The run must leave that one untouched and
// create an answer beside its own executable, holding only the attribute lines because it found no
// points.
TEST(RunTest, ExchangeFileIsLookedForBesideTheExecutableOnly) {
  ToolDir tool, elsewhere;
  WriteBytes(elsewhere.Temp(), kTwoPoints);
  FakeWindow w;
  TForm1 form({u"/R0"}, tool.Exe(), w);
  form.FormShow();
  EXPECT_EQ(ReadBytes(elsewhere.Temp()), kTwoPoints);
  EXPECT_EQ(ReadBytes(tool.Temp()), Lines(kAttrs));
}

// Bytes of a settings file, the values the form must hold after reading them, and the lines it
// must write back. The last two differ in form only: what was unreadable or missing comes back as
// a full set of seven lines.
struct DatCase {
  std::string name;
  friend void PrintTo(const DatCase& c, std::ostream* os) { *os << testcases::CaseName(c.name); }
  std::string bytes;  // empty: no settings file
  // Compared exactly, doubles included. The values used, such as 15.5 and -2.5, have exact binary
  // forms, so no tolerance is needed.
  struct {
    int32_t left, top;
    double x, y;
    int32_t col, ltp, wid;
  } loaded;
  std::vector<std::string> saved;
};

// Puts the byte order mark FF FE first and then each character as its byte and a zero byte, so "3"
// becomes 33 00. This holds for ASCII input only.
std::string Utf16LE(std::string_view ascii) {
  std::string s = "\xFF\xFE";
  for (char ch : ascii) {
    s += ch;
    // A char, not a string literal: appending "\0" as a C string would add nothing.
    s += '\0';
  }
  return s;
}

class DatFileTest : public testing::TestWithParam<DatCase> {};

// Loaded by the dialog start, saved again by Cancel.
TEST_P(DatFileTest, LoadAndRewrite) {
  const DatCase& c = GetParam();
  ToolDir d;
  if (!c.bytes.empty()) WriteBytes(d.Dat(), c.bytes);
  FakeWindow w;
  // No arguments means the dialog, which loads the settings on FormShow and then waits for a
  // button.
  TForm1 form({}, d.Exe(), w);
  form.FormShow();
  // The position is checked on the window, as loading applies it there. Cancel later reads it
  // back, and since nothing moves the window in between, the saved position equals the loaded one.
  EXPECT_EQ(w.left, c.loaded.left);
  EXPECT_EQ(w.top, c.loaded.top);
  EXPECT_EQ(form.LastPx, c.loaded.x);
  EXPECT_EQ(form.LastPy, c.loaded.y);
  EXPECT_EQ(form.col, c.loaded.col);
  EXPECT_EQ(form.ltp, c.loaded.ltp);
  EXPECT_EQ(form.wid, c.loaded.wid);
  form.Button2Click();
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes(c.saved));
}

// A line that is missing keeps its default, but a line that is there and is no number reads as 0.
// So a file of three lines leaves the width at -1, while an empty seventh line makes it 0. Leading
// blanks are accepted, a trailing blank is not: "120 " gives 0. A lone \n, a lone \r and \r\n each
// end one line.
INSTANTIATE_TEST_SUITE_P(
    Settings, DatFileTest,
    testing::ValuesIn(std::vector<DatCase>{
        {"Missing", "", {50, 50, 0, 0, 0, 0, -1}, {"50", "50", "0", "0", "0", "0", "-1"}},
        {"ThreeLines",
         "120\r\n80\r\n15.5\r\n",
         {120, 80, 15.5, 0, 0, 0, -1},
         {"120", "80", "15.5", "0", "0", "0", "-1"}},
        {"EmptySeventhLine",
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n\r\n",
         {1, 2, 3, 4, 5, 6, 0},
         {"1", "2", "3", "4", "5", "6", "0"}},
        {"NotANumber", "abc\r\n", {0, 50, 0, 0, 0, 0, -1}, {"0", "50", "0", "0", "0", "0", "-1"}},
        {"LeadingAndTrailingBlanks",
         "  120\r\n120 \r\n",
         {120, 0, 0, 0, 0, 0, -1},
         {"120", "0", "0", "0", "0", "0", "-1"}},
        {"LinesAfterTheSeventhDropped",
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n",
         {1, 2, 3, 4, 5, 6, 7},
         {"1", "2", "3", "4", "5", "6", "7"}},
        {"Utf16RewrittenAsUtf8",
         Utf16LE("300\r\n40\r\n-2.5\r\n"),
         {300, 40, -2.5, 0, 0, 0, -1},
         {"300", "40", "-2.5", "0", "0", "0", "-1"}},
        {"MixedLineEnds",
         "1\n2\r3\r\n4",
         {1, 2, 3, 4, 0, 0, -1},
         {"1", "2", "3", "4", "0", "0", "-1"}},
        {"PointBeyondDoubleRange",
         "1\r\n2\r\n1e400\r\n-1e400\r\n",
         {1, 2, 0, 0, 0, 0, -1},
         {"1", "2", "0", "0", "0", "0", "-1"}},
    }),
    testing::PrintToStringParamName());

// What is stored is a text of fifteen significant digits and not the full double, so a saved point
// may come back slightly changed.
TEST(DatFileTest, LastPointKeepsFifteenDigits) {
  ToolDir d;
  {
    FakeWindow w;
    TForm1 form({}, d.Exe(), w);
    form.FormShow();
    // This sum is 0.30000000000000004 as a double. Fifteen digits turn it into "0.3", which reads
    // back as the double nearest 0.3, a different value from the one set here.
    form.LastPx = 0.1 + 0.2;
    form.LastPy = -1.0 / 3.0;
    form.Button2Click();
  }
  EXPECT_EQ(ReadBytes(d.Dat()),
            SettingsBytes({"50", "50", "0.3", "-0.333333333333333", "0", "0", "-1"}));
  // A second start with a new form, so the value checked below comes from the file.
  FakeWindow w;
  TForm1 form({}, d.Exe(), w);
  form.FormShow();
  EXPECT_EQ(form.LastPx, 0.3);
}

// Each line of a hand-edited settings file at the extremes: the ends of the
// 32-bit range, a number beyond a double's, and the first list positions
// past the colour and line-type lists. A "/R2" run in a host whose current
// colour, line type and width are 5, 2 and 7 shows what reaches the answer.
struct ExtremeCase {
  // Counted from 1 as in the file. The test subtracts 1 to index the list of settings.
  int line;  // 1 to 7
  const char* value;
  const char* saved;  // what that line holds afterwards
  // The answer's colour, line type, width and line.
  const char* lc = "lc5";
  const char* lt = "lt2";
  const char* lw = "lw7";
  // A case that leaves the answer's fields out keeps these defaults: the host's current
  // attributes, and a line from the stored 0 0 to point 1 at 5 6.
  const char* segment = "0 0 5 6";
};

TEST(SettingsExtremesTest, EveryLineAtItsExtremes) {
  const char* const kMin = "-2147483648";
  const char* const kMax = "2147483647";
  // The limits follow from the offsets. Colour 2147483556 + 91 is exactly 2147483647, so it still
  // reaches the answer, and one more falls back to lc5. For line types the offset is 12, so
  // 2147483635 is the last that passes and 2147483636 gives lt2.
  const ExtremeCase cases[] = {
      // The window position reaches no answer; the run keeps it as read.
      {.line = 1, .value = kMin, .saved = kMin},
      {.line = 1, .value = kMax, .saved = kMax},
      {.line = 1, .value = "1e400", .saved = "0"},
      {.line = 1, .value = "266", .saved = "266"},
      {.line = 1, .value = "51", .saved = "51"},
      {.line = 2, .value = kMin, .saved = kMin},
      {.line = 2, .value = kMax, .saved = kMax},
      {.line = 2, .value = "1e400", .saved = "0"},
      {.line = 2, .value = "266", .saved = "266"},
      {.line = 2, .value = "51", .saved = "51"},
      // The last point starts the line; the run then records point 1.
      {.line = 3, .value = kMin, .saved = "5", .segment = "-2147483648 0 5 6"},
      {.line = 3, .value = kMax, .saved = "5", .segment = "2147483647 0 5 6"},
      {.line = 3, .value = "1e400", .saved = "5"},
      {.line = 3, .value = "-1e400", .saved = "5"},
      {.line = 3, .value = "266", .saved = "5", .segment = "266 0 5 6"},
      {.line = 3, .value = "51", .saved = "5", .segment = "51 0 5 6"},
      {.line = 4, .value = kMin, .saved = "6", .segment = "0 -2147483648 5 6"},
      {.line = 4, .value = kMax, .saved = "6", .segment = "0 2147483647 5 6"},
      {.line = 4, .value = "1e400", .saved = "6"},
      {.line = 4, .value = "266", .saved = "6", .segment = "0 266 5 6"},
      {.line = 4, .value = "51", .saved = "6", .segment = "0 51 5 6"},
      // Colour and line type: below 1, and where the host number would pass
      // the 32-bit range, the host's current one; past the lists, the
      // numbers the last run goes on to, unchecked.
      {.line = 5, .value = kMin, .saved = kMin},
      {.line = 5, .value = kMax, .saved = kMax},
      {.line = 5, .value = "2147483556", .saved = "2147483556", .lc = "lc2147483647"},
      {.line = 5, .value = "2147483557", .saved = "2147483557"},
      {.line = 5, .value = "1e400", .saved = "0"},
      {.line = 5, .value = "266", .saved = "266", .lc = "lc357"},
      {.line = 5, .value = "51", .saved = "51", .lc = "lc142"},
      {.line = 6, .value = kMin, .saved = kMin},
      {.line = 6, .value = kMax, .saved = kMax},
      {.line = 6, .value = "2147483635", .saved = "2147483635", .lt = "lt2147483647"},
      {.line = 6, .value = "2147483636", .saved = "2147483636"},
      {.line = 6, .value = "1e400", .saved = "0"},
      {.line = 6, .value = "266", .saved = "266", .lt = "lt278"},
      {.line = 6, .value = "51", .saved = "51", .lt = "lt63"},
      // The width: beyond 0 to 30000 the library's 0.
      {.line = 7, .value = kMin, .saved = kMin, .lw = "lw0"},
      {.line = 7, .value = kMax, .saved = kMax, .lw = "lw0"},
      {.line = 7, .value = "1e400", .saved = "0", .lw = "lw0"},
      {.line = 7, .value = "266", .saved = "266", .lw = "lw266"},
      {.line = 7, .value = "51", .saved = "51", .lw = "lw51"},
  };
  for (const ExtremeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << ": " << c.value);
    // The base each case starts from, with everything at its default. Only one line is then
    // replaced, so a difference in the answer belongs to that line.
    std::vector<std::string> settings{"50", "50", "0", "0", "0", "0", "-1"};
    const auto at = static_cast<size_t>(c.line - 1);
    settings[at] = c.value;
    // Copied after the replacement, so the other lines are expected back as they went in.
    std::vector<std::string> saved = settings;
    saved[2] = "5";
    saved[3] = "6";
    saved[at] = c.saved;
    ToolDir d;
    // The host's own attributes are 5, 2 and 7, none of them a default, so a fallback to the host
    // can be told from a fallback to 1 or 0.
    WriteBytes(d.Temp(), "lc5\r\nlt2\r\nlw7\r\nhp1 5 6\r\n");
    WriteBytes(d.Dat(), SettingsBytes(settings));
    FakeWindow w;
    TForm1 form({u"/R2"}, d.Exe(), w);
    form.FormShow();
    // There is a width line in every case here, because the exchange file has an lw line. A stored
    // width of -1 passes the host's 7 on.
    EXPECT_EQ(ReadBytes(d.Temp()), Lines({"lg0", "ly0", c.lc, c.lt, c.lw, c.segment}));
    EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes(saved));
  }
}

// The disk fills up, or the directory lets no file be created, while both
// files are written: each ends in a state the host and the next start can
// use, and the settings record the last point only with the answer that
// holds its line.
struct WriteFailureCase {
  // A run under simulated disk trouble and the state both files must be in afterwards.
  std::string name;
  friend void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }
  std::u16string mode;
  std::optional<std::string> exchange;
  std::vector<std::string> settings;  // empty: no settings file
  bool readOnlySettings;
  // Refuses new files in the directory, while files already there can still be written in place.
  bool locked;
  // nullopt sets no limit. With 0 a file can still be rewritten within the space it already has,
  // but it cannot grow.
  std::optional<std::size_t> limit;
  // An empty string is not the same as nullopt: it expects a file that exists with no bytes in it,
  // the outcome when the directory is locked and the disk is full.
  std::optional<std::string> answer;  // nullopt: no file
  std::optional<std::vector<std::string>> saved;
};

// The rule the cases share is one-sided. Where the answer is lost or left empty, the settings must
// still hold the old point 7 8. Where the answer stands, the settings may be new, unchanged
// because read-only, or gone.
std::vector<WriteFailureCase> WriteFailureCases() {
  const std::string answer = Lines(Plus(kAttrs, {"0 0 100 50.5"}));
  const std::string longInput = std::string(kTwoPoints) + "hzs 420 297\r\n";  // longer than answer
  // Sixteen bytes with bare \n ends. The answer to it adds four attribute lines and so cannot fit
  // into its space.
  const char* const shortInput = "hp1 1 2\nhp2 3 4\n";
  const std::string longAnswer = Lines(Plus(kAttrs, {"1 2 3 4"}));
  // The values grow from ten characters in kPrev to fifteen here, which is why the settings fail
  // with a limit of 0 and fit with 8.
  const std::vector<std::string> r0Saved{"60", "70", "100", "50.5", "0", "0", "-1"};
  return {
      {"LockedDirectoryWritesBothInPlace", u"/R0", kTwoPoints, kPrev, false, true, std::nullopt,
       answer, r0Saved},
      {"LockedDirectoryWithoutSettingsFile",
       u"/R0",
       kTwoPoints,
       {},
       false,
       true,
       std::nullopt,
       answer,
       std::nullopt},
      {"LockedDirectoryWithoutExchangeFile", u"/R2", std::nullopt, kPrev, false, true, std::nullopt,
       std::nullopt, kPrev},
      // The shorter answer fits into the input's space; the settings grow and
      // are lost part-way.
      {"FullDiskAnswerInPlaceSettingsGone", u"/R0", longInput, kPrev, false, false, 0, answer,
       std::nullopt},
      {"FullDiskRoomForBoth", u"/R0", kTwoPoints, kPrev, false, false, 8, answer, r0Saved},
      // No room for the longer answer: it goes, and so does its line's end.
      {"FullDiskAnswerGoneKeepsLastPoint", u"/R0", shortInput, kPrev, false, false, 0, std::nullopt,
       kPrev},
      {"FullDiskNoExchangeFileKeepsLastPoint", u"/R2", std::nullopt, kPrev, false, false, 0,
       std::nullopt, kPrev},
      {"LockedAndFullLeavesEmptyAnswer", u"/R0", shortInput, kPrev, false, true, 0, "", kPrev},
      {"ReadOnlySettingsStayAndAreUsed", u"/R2", "hp1 5 6\r\n", kPrev, true, false, std::nullopt,
       Lines(Plus(kAttrs, {"7 8 5 6"})), kPrev},
      {"ReadOnlySettingsInLockedDirectory", u"/R2", "hp1 5 6\r\n", kPrev, true, true, std::nullopt,
       Lines(Plus(kAttrs, {"7 8 5 6"})), kPrev},
  };
}

class WriteFailureTest : public testfiles::WriteSeamsTest<WriteFailureCase> {};

TEST_P(WriteFailureTest, BothFilesUsable) {
  namespace fs = std::filesystem;
  // The inputs are written first, then the trouble is switched on for the run alone, and it is
  // switched off again before anything is checked.
  const WriteFailureCase& c = GetParam();
  ToolDir d;
  if (c.exchange) WriteBytes(d.Temp(), *c.exchange);
  if (!c.settings.empty()) WriteBytes(d.Dat(), SettingsBytes(c.settings));
  if (c.readOnlySettings) {
    fs::permissions(fs::path(d.Dat()), fs::perms::owner_write, fs::perm_options::remove);
  }
  platform::seams::SetWriteLimit(c.limit);
  platform::seams::SetDirectoryLocked(c.locked);
  FakeWindow w;
  TForm1 form({c.mode}, d.Exe(), w);
  form.FormShow();
  // The seams are set through free functions and not through the form, so they have to be cleared
  // here or the trouble would outlast this run.
  platform::seams::SetWriteLimit(std::nullopt);
  platform::seams::SetDirectoryLocked(false);

  // Existence is compared on its own, so that a missing file and an empty one are told apart.
  EXPECT_EQ(testfiles::Exists(d.Temp()), c.answer.has_value());
  if (c.answer) {
    EXPECT_EQ(ReadBytes(d.Temp()), *c.answer);
  }
  EXPECT_EQ(testfiles::Exists(d.Dat()), c.saved.has_value());
  if (c.saved) {
    EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes(*c.saved));
  }
  // The run must respect the protection: a settings file that was read-only has to be read-only
  // still, not only unchanged in content.
  if (c.readOnlySettings) {
    // Read-only by its attribute on Windows, by its mode on POSIX.
    EXPECT_EQ(fs::status(fs::path(d.Dat())).permissions() & fs::perms::owner_write,
              fs::perms::none);
    fs::permissions(fs::path(d.Dat()), fs::perms::owner_write, fs::perm_options::add);
  }
  // Failed writes must not keep the window open, and must not close it twice.
  EXPECT_EQ(w.destroys, 1);
}

INSTANTIATE_TEST_SUITE_P(Places, WriteFailureTest, testing::ValuesIn(WriteFailureCases()),
                         [](const auto& info) { return info.param.name; });

#ifndef _WIN32
// The same for real: a directory without write permission and a full
// filesystem.
TEST(RealPlaceRunTest, LockedDirectory) {
  namespace fs = std::filesystem;
  ToolDir d;
  WriteBytes(d.Temp(), kTwoPoints);
  WriteBytes(d.Dat(), SettingsBytes(kPrev));
  // The files themselves are opened to everyone, so that the directory is the only obstacle the
  // run meets.
  for (const std::u16string& f : {d.Temp(), d.Dat()}) {
    fs::permissions(fs::path(f), fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::add);
  }
  {
    // Held in a block of its own, so the lock has ended before the files are read back.
    platform::testplaces::LockedDirectory lock(d.dir);
    if (!lock.Locked()) GTEST_SKIP() << "this system cannot lock a directory";
    FakeWindow w;
    TForm1 form({u"/R0"}, d.Exe(), w);
    form.FormShow();
  }
  // Both files are updated although no new file could be made beside them, which leaves writing in
  // place as the way.
  EXPECT_EQ(ReadBytes(d.Temp()), Lines(Plus(kAttrs, {"0 0 100 50.5"})));
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes({"60", "70", "100", "50.5", "0", "0", "-1"}));
}

// Takes up the free space with a file that stays behind. Each page is flushed, so a full disk
// shows in the stream at once and ends the loop. The cap of 10000 pages, about 41 MB, bounds the
// file if the disk never fills.
void FillUp(const std::u16string& path) {
  std::ofstream f(std::filesystem::path(path), std::ios::binary);
  const std::string page(4096, 'x');
  for (int i = 0; i < 10000 && f; ++i) f.write(page.data(), page.size()).flush();
}

TEST(RealPlaceRunTest, FullFilesystem) {
  ToolDir d;
  // Room for sixteen pages of 4096 bytes. It is declared after the directory and is therefore
  // destroyed before it.
  const platform::testplaces::SmallFilesystem small(d.dir, 64 * 1024);
  if (!small.Mounted()) {
    GTEST_SKIP() << "mounting a filesystem needs root";
  }
  // Both files must exist before the filler is written, as they then own the pages that the run
  // writes into later.
  WriteBytes(d.Dat(), SettingsBytes(kPrev));
  WriteBytes(d.Temp(), "hp1 1 2\nhp2 3 4\n");
  FillUp(d.dir + u"filler");
  // A longer answer and grown settings still fit into the files' own pages.
  {
    FakeWindow w;
    TForm1 form({u"/R0"}, d.Exe(), w);
    form.FormShow();
  }
  EXPECT_EQ(ReadBytes(d.Temp()), Lines(Plus(kAttrs, {"1 2 3 4"})));
  // Serves both halves of the test: the first run must produce these lines, and the second must
  // leave them alone.
  const std::vector<std::string> saved{"60", "70", "3", "4", "0", "0", "-1"};
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes(saved));

  // Without an exchange file there is no room for an answer: the last point
  // stays where the previous answer put it.
  std::filesystem::remove(std::filesystem::path(d.Temp()));
  // Removing the exchange file freed its space, so a second filler takes that up before the next
  // run.
  FillUp(d.dir + u"filler2");
  {
    FakeWindow w;
    TForm1 form({u"/R2"}, d.Exe(), w);
    form.FormShow();
  }
  EXPECT_FALSE(testfiles::Exists(d.Temp()));
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes(saved));
}
#endif

// A run in which one window call throws, with the state the exchange file must be left in.
struct ErrorCase {
  std::string name;
  friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << testcases::CaseName(c.name); }
  std::vector<std::u16string> args;
  // The name of the window call that fails. It picks the step, since each step of the run uses a
  // different call.
  std::string throwIn;
  // Gone, still the host's input, or already the finished answer, depending on how far the run
  // came before the error.
  enum { kDeleted, kInput, kAnswer } exchange;
};

class ErrorTest : public testing::TestWithParam<ErrorCase> {};

// An error escaping a step ends the run: no file is left half-done, the
// settings keep their previous content and the window still closes.
TEST_P(ErrorTest, NothingHalfWritten) {
  const ErrorCase& c = GetParam();
  ToolDir d;
  WriteBytes(d.Temp(), kTwoPoints);
  WriteBytes(d.Dat(), SettingsBytes(kPrev));
  FakeWindow w;
  w.throwIn = c.throwIn;
  TForm1 form(c.args, d.Exe(), w);
  form.FormShow();
  // Host runs and the dialog that fails while showing have closed by now. The other dialog cases
  // reach their failing call only when OK is clicked.
  if (!form.Closed()) form.Button1Click();

  switch (c.exchange) {
    // The run failed before it had an answer, so the exchange file is removed and the host cannot
    // take its own input for one.
    case ErrorCase::kDeleted:
      EXPECT_FALSE(testfiles::Exists(d.Temp()));
      break;
    case ErrorCase::kInput:
      EXPECT_EQ(ReadBytes(d.Temp()), kTwoPoints);
      break;
    // The answer is written before the settings are saved, so an error while saving leaves it
    // complete.
    case ErrorCase::kAnswer:
      EXPECT_EQ(ReadBytes(d.Temp()), Lines(Plus(kAttrs, {"0 0 100 50.5"})));
      break;
  }
  // Holds in every case, even when the answer stands: the old last point 7 8 is kept and not a
  // partly written file.
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes(kPrev));
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(form.JG, nullptr);
  EXPECT_EQ(w.destroys, 1);
}

// The calls mark the order of the steps: SetMinimized comes before the settings are loaded,
// SetPosition during loading and GetPosition during saving.
INSTANTIATE_TEST_SUITE_P(
    Steps, ErrorTest,
    testing::ValuesIn(std::vector<ErrorCase>{
        {"HostRunBeforeLoading", {u"/R0"}, "SetMinimized", ErrorCase::kDeleted},
        {"HostRunWhileLoadingSettings", {u"/R0"}, "SetPosition", ErrorCase::kDeleted},
        {"HostRunWhileSavingSettings", {u"/R0"}, "GetPosition", ErrorCase::kAnswer},
        {"DialogWhileShowing", {}, "ShowControls", ErrorCase::kInput},
        {"DialogWhileCollecting", {}, "CollectControls", ErrorCase::kInput},
        {"DialogWhileSaving", {}, "GetPosition", ErrorCase::kInput},
    }),
    testing::PrintToStringParamName());

// Without a settings file the dialog shows the defaults: the first entry in both lists, and an
// empty width text for -1. OK on an untouched dialog writes those same defaults as a full file.
TEST(DialogTest, FirstStartOkStoresDefaults) {
  ToolDir d;
  FakeWindow w;
  TForm1 form({}, d.Exe(), w);
  form.FormShow();
  EXPECT_FALSE(w.minimized);
  EXPECT_EQ(w.shows, 1);
  EXPECT_FALSE(form.Closed());
  EXPECT_EQ(form.ComboBox1.Items.size(), 266u);
  EXPECT_EQ(form.ComboBox2.Items.size(), 51u);
  EXPECT_EQ(form.ComboBox3.Items.size(), 12u);
  EXPECT_EQ(form.ComboBox1.ItemIndex, 0);
  EXPECT_EQ(form.ComboBox2.ItemIndex, 0);
  EXPECT_EQ(form.ComboBox3.Text, u"");
  form.Button1Click();
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(w.destroys, 1);
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes({"50", "50", "0", "0", "0", "0", "-1"}));
}

// A width picked from the box's suggestions is stored as its number; the
// empty first one stands for the host's width.
TEST(DialogTest, PickedWidthSuggestionIsStored) {
  const struct {
    int32_t item;
    const char* wid;
  } picks[] = {{0, "-1"}, {1, "10"}, {4, "25"}, {10, "80"}, {11, "100"}};
  for (const auto& p : picks) {
    ToolDir d;
    // The stored width 30 is none of the expected results, so a pick that was ignored would show.
    WriteBytes(d.Dat(), SettingsBytes({"10", "20", "0", "0", "3", "4", "30"}));
    FakeWindow w;
    TForm1 form({}, d.Exe(), w);
    // Runs when OK collects the controls and stands in for the user's choice. It sets both the
    // index and the text, as picking from a real box changes both.
    w.onCollect = [&] {
      form.ComboBox3.ItemIndex = p.item;
      form.ComboBox3.Text = form.ComboBox3.Items.at(static_cast<size_t>(p.item));
    };
    form.FormShow();
    form.Button1Click();
    EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes({"10", "20", "0", "0", "3", "4", p.wid}))
        << "item " << p.item;
  }
}

// The dialog reads the exchange file but never writes it.
TEST(DialogTest, OkStoresChoicesAndLeavesExchangeFile) {
  ToolDir d;
  const std::string exchange = std::string("\xEF\xBB\xBF") + kTwoPoints;
  WriteBytes(d.Temp(), exchange);
  // Colour 300 lies past the 266 entries of the list, so the dialog can show no selection for it.
  WriteBytes(d.Dat(), SettingsBytes({"10", "20", "1", "2", "300", "4", "25"}));
  FakeWindow w;
  TForm1 form({}, d.Exe(), w);
  // Line type and width change while the colour is left alone, so the saved line shows what OK
  // makes of a box with nothing selected.
  w.onCollect = [&] {
    form.ComboBox2.ItemIndex = 19;
    form.ComboBox3.Text = u"$1A";
  };
  form.FormShow();
  EXPECT_EQ(form.ComboBox1.ItemIndex, -1);
  EXPECT_EQ(form.ComboBox2.ItemIndex, 4);
  EXPECT_EQ(form.ComboBox3.Text, u"25");
  form.Button1Click();
  // OK stores what the controls hold: the colour without a selection turns 300 into -1, and the
  // width text $1A is read as hexadecimal 26. The last point 1 2 is not on the dialog and stays.
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes({"10", "20", "1", "2", "-1", "19", "26"}));
  EXPECT_EQ(ReadBytes(d.Temp()), exchange);
}

// Only an empty width text stands for the host's width: blanks are a text
// that is not a number, which OK stores as 0.
TEST(DialogTest, OkStoresBlankWidthAsZero) {
  // An empty text would give -1 here. The ideographic space U+3000 is included so that wide blanks
  // are treated like the others.
  for (const char16_t* blanks : {u" ", u"   ", u"\t", u"\u3000"}) {
    ToolDir d;
    WriteBytes(d.Dat(), SettingsBytes({"10", "20", "0", "0", "3", "4", "25"}));
    FakeWindow w;
    TForm1 form({}, d.Exe(), w);
    w.onCollect = [&] { form.ComboBox3.Text = blanks; };
    form.FormShow();
    form.Button1Click();
    SCOPED_TRACE(testfiles::U8(blanks));
    EXPECT_EQ(form.wid, 0);
    EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes({"10", "20", "0", "0", "3", "4", "0"}));
  }
}

// Cancel still saves, but from the values loaded at the start and not from the controls. Only the
// window position is taken afresh.
TEST(DialogTest, CancelKeepsValuesAndRecordsNewPosition) {
  ToolDir d;
  WriteBytes(d.Temp(), kTwoPoints);
  WriteBytes(d.Dat(), SettingsBytes({"10", "20", "0", "0", "3", "4", "25"}));
  FakeWindow w;
  TForm1 form({}, d.Exe(), w);
  form.FormShow();
  form.ComboBox1.ItemIndex = 7;  // changed on screen, then cancelled
  form.ComboBox3.Text = u"80";
  // The user has dragged the window. These two values are read when Cancel saves, so they must be
  // set before the click.
  w.left = 300;
  w.top = 400;
  form.Button2Click();
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes({"300", "400", "0", "0", "3", "4", "25"}));
  EXPECT_EQ(ReadBytes(d.Temp()), kTwoPoints);
  form.Button1Click();  // a late click after the close changes nothing
  EXPECT_EQ(w.destroys, 1);
  // The colour 7 and width 80 on screen must not reach the file through the late OK either.
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes({"300", "400", "0", "0", "3", "4", "25"}));
}

}  // namespace

// The settings dialog in a terminal, driven by scripted input.
#include "app/terminal/TerminalWindow.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/FormFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestFiles.h"

using testfiles::ReadBytes;
using testfiles::WriteBytes;

namespace {

// In file order: window left and top, last point x and y, colour index, line type index, width.
// The dialog's answers change the last three, so the first four come back unchanged in the cases
// that start from these lines.
const std::vector<std::string> kStored{"10", "20", "1", "2", "5", "6", "30"};

struct TermCase {
  std::string name;
  friend void PrintTo(const TermCase& c, std::ostream* os) { *os << testcases::CaseName(c.name); }
  std::vector<std::string> settings;  // empty: no settings file
  std::string input;
  std::vector<std::string> saved;
};

class TerminalTest : public testing::TestWithParam<TermCase> {};

// The form gets no arguments and so starts as a dialog; the script answers colour, line type,
// width and the confirmation in that order. Run returns 0 for a cancelled dialog too, so the saved
// file is what tells storing from cancelling.
TEST_P(TerminalTest, StoresWhatWasConfirmed) {
  const TermCase& c = GetParam();
  ToolDir d;
  if (!c.settings.empty()) WriteBytes(d.Dat(), SettingsBytes(c.settings));
  std::istringstream in(c.input);
  std::ostringstream out;
  TTerminalWindow window(in, out);
  TForm1 form({}, d.Exe(), window);
  EXPECT_EQ(window.Run(form), 0);
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(ReadBytes(d.Dat()), SettingsBytes(c.saved));
}

// In InvalidNumbersAskAgain, "abc", 266, -1 and "$1" are refused one after the other and " 7 " is
// taken as the colour; the two empty lines keep type 6 and width 30. A width of blanks is stored
// as -1 here, whereas the form's own width box turns blanks into 0. An Esc byte cancels even in
// the middle of a line, so the Y after it confirms nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, TerminalTest,
    testing::ValuesIn(std::vector<TermCase>{
        {"PickAll", kStored, "12\n3\n25\nY\n", {"10", "20", "1", "2", "12", "3", "25"}},
        {"EnterKeepsEverything", kStored, "\n\n\ny\n", kStored},
        {"No", kStored, "12\n3\n25\nN\n", kStored},
        {"EndOfInputCancels", kStored, "12\n3\n", kStored},
        {"EscCancels", kStored, "12\n\x1b\n25\nY\n", kStored},
        {"EscInsideALineCancels", kStored, "12\n3\nab\x1b[A\nY\n", kStored},
        {"InvalidNumbersAskAgain",
         kStored,
         "abc\n266\n-1\n$1\n 7 \n\n\nY\n",
         {"10", "20", "1", "2", "7", "6", "30"}},
        {"LastItems", kStored, "265\n50\n\nY\n", {"10", "20", "1", "2", "265", "50", "30"}},
        {"BlanksClearTheWidth", kStored, "\n\n  \nY\n", {"10", "20", "1", "2", "5", "6", "-1"}},
        {"WidthTextAsTyped", kStored, "\n\nabc\nY\n", {"10", "20", "1", "2", "5", "6", "0"}},
        {"OtherAnswersAskAgain", kStored, "\n\n\nyes\nok\n\nY\n", kStored},
        {"CrLfInput", kStored, "12\r\n3\r\n25\r\nY\r\n", {"10", "20", "1", "2", "12", "3", "25"}},
        {"OutOfRangeColourStaysUnselected",
         {"10", "20", "1", "2", "300", "6", "30"},
         "\n\n\nY\n",
         {"10", "20", "1", "2", "-1", "6", "30"}},
        {"FirstStart", {}, "\n\n\nY\n", {"50", "50", "0", "0", "0", "0", "-1"}},
    }),
    testing::PrintToStringParamName());

// The "?" is not used up as the colour choice: the 10 after it still picks SXF-1, which is item 10
// of the colours but item 19 of the line types. The stored type 12 shows as the third random line,
// and width -1 as no width.
TEST(TerminalOutputTest, ShowsCurrentChoicesInUtf8) {
  ToolDir d;
  WriteBytes(d.Dat(), SettingsBytes({"10", "20", "0", "0", "0", "12", "-1"}));
  std::istringstream in("?\n10\n\n\nY\n");
  std::ostringstream out;
  TTerminalWindow window(in, out);
  TForm1 form({}, d.Exe(), window);
  window.Run(form);
  const std::string shown = out.str();
  for (const char* text : {"k274 - ２点間線", "線色: 現在線色", "  265 SXF-256",
                           "線種: ランダム線3", "-> SXF-1", "線幅: (なし)"}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text;
  }
}

}  // namespace

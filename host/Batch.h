// Batch files as the host reads them: the REM #... directives that tell it
// what to ask the user (points, typed texts, a menu item) and what to hand
// over, menu sections wherever they stand, and the command lines the command
// interpreter runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace k274host {

// A point the host asks for: "#N PROMPT" (N 0 to 99), or "#N-", "#Nln",
// "#Nci", "#Nch" (the suffix the host writes behind N on its hp line).
struct PointAsk {
  int32_t line = 0;  // in the batch file, 1-based
  int32_t n = 0;
  std::string suffix;
  std::u16string written;  // the directive as written: "#1-"
  std::u16string prompt;
};

// A typed text ("#c PROMPT/_/LABEL", "#c&&") or a file option ("#f", "#f&&"),
// handed to the batch file as its next argument.
struct TextAsk {
  int32_t line = 0;
  std::u16string written;  // "#c", "#F&&"
  bool file = false;       // "#f"
  bool confirm = false;    // "&&": with a confirmation or addition step
  std::u16string prompt;
  std::u16string label;
};

// Any other directive: `word` is its name as written behind "#" ("hc",
// "HT10", "h/"), `text` the rest of its line; `what` tells what it asks of
// the host and what the stand-in does for it, empty for one that is not
// understood.
struct OtherDirective {
  int32_t line = 0;
  std::u16string word;
  std::u16string text;
  std::string what;
};

// The directives that apply to all menu items (before the first "#:N") or
// to the items of one section.
struct BatchSection {
  std::vector<PointAsk> points;
  int32_t runTo = 0;  // "#N#": more points in a row, up to point N
  int32_t runLine = 0;
  std::u16string runWritten;
  std::vector<TextAsk> texts;
  std::vector<OtherDirective> others;
};

// A menu section: the marks "#:N" in a row that open it, and what follows
// them up to the next mark or "#e".
struct MenuSection {
  std::vector<int32_t> marks;
  int32_t line = 0;  // of its first mark
  BatchSection asks;
};

struct BatchFile {
  std::u16string memo;  // the first line's REM text
  bool jww = false, jw = false, cd = false;
  std::u16string formWritten, cdWritten;
  bool ended = false;  // "#e" was seen
  int32_t endLine = 0;
  bool menu = false;
  int32_t menuLine = 0;
  std::u16string menuWritten;
  std::u16string menuTitle;
  std::vector<std::u16string> menuItems;  // item k is menuItems[k - 1]
  BatchSection common;
  std::vector<MenuSection> sections;     // in file order
  std::map<int32_t, std::size_t> items;  // item -> its section, by its first mark
  std::vector<OtherDirective> unknown;   // directives not understood, in file order
  struct Command {
    int32_t line = 0;
    std::u16string text;
  };
  std::vector<Command> commands;  // the lines that are no REM lines, wherever they stand
};

// Reads the text of a batch file (decoded from code page 932).
BatchFile ParseBatch(const std::u16string& text);

// What applies when menu item `item` (0: no menu) is chosen: the common
// directives followed by those of the item's section.
BatchSection SectionFor(const BatchFile& b, int32_t item);

// The point numbers the host asks for in this section, in order: the
// numbered points, then, for "#N#", the run from the next number up to N.
struct PointPlan {
  std::vector<PointAsk> asked;     // must all be given
  int32_t runFrom = 0, runTo = 0;  // further points allowed, numbered runFrom.. runTo; 0: none
  std::size_t Most() const {
    const int32_t run = runFrom > 0 && runTo >= runFrom ? runTo - runFrom + 1 : 0;
    return asked.size() + static_cast<std::size_t>(run);
  }
};
PointPlan PlanPoints(const BatchSection& s);

// The program the batch file's command lines start, the first one naming
// an .exe: the first word of the line behind "@", "call", "start [\"title\"]
// [/options]", its quotes and "%~dp0", with its subfolder ("sub\tool.exe").
// Lines of REM, echo, set and every other built-in never count. Empty when
// none does.
struct StartedProgram {
  std::u16string path;  // relative to the batch file's folder, '\' between folders
  int32_t line = 0;
};
StartedProgram StartedExe(const BatchFile& b);

// "" when `name` may name a file inside the tool's folder, else why not: a
// drive, a root, a ".." or an empty part.
std::string InsideFolder(const std::u16string& name);

// The settings file beside the program: its path with ".dat" for its
// extension.
std::u16string SettingsBeside(const std::u16string& program);

// The listing of `info` on a batch file.
std::string DescribeBatch(const BatchFile& b, const std::string& name);

}  // namespace k274host

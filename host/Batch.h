// Batch files as the host reads them: the REM #... directives before REM #e
// that tell it what to ask the user (points, typed texts, a menu item) and
// what to hand over, then the command lines the command interpreter runs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace k274host {

// A point the host asks for: "#N PROMPT", or "#N-", "#Nln", "#Nci", "#Nch"
// (the suffix the host writes behind N on its hp line).
struct PointAsk {
  int32_t line = 0;  // in the batch file, 1-based
  int32_t n = 0;
  std::string suffix;
  std::u16string prompt;
};

// A typed text: "#c PROMPT" or "#c PROMPT/_/LABEL".
struct TextAsk {
  int32_t line = 0;
  std::u16string prompt;
  std::u16string label;
};

// Any other directive, as written; `what` tells what it asks of the host,
// empty for one that is not understood.
struct OtherDirective {
  int32_t line = 0;
  std::u16string word;  // behind "#", as written
  std::u16string text;  // the rest of the line
  std::string what;
};

// The directives that apply to all menu items (before the first "#:N") or
// to one item.
struct BatchSection {
  std::vector<PointAsk> points;
  int32_t runTo = 0;  // "#N#": more points in a row, up to point N
  int32_t runLine = 0;
  std::vector<TextAsk> texts;
  std::vector<OtherDirective> others;
};

struct BatchFile {
  std::u16string memo;  // the first line's REM text
  bool jww = false, jw = false, cd = false;
  bool ended = false;  // "#e" was seen
  int32_t endLine = 0;
  bool menu = false;
  int32_t menuLine = 0;
  std::u16string menuTitle;
  std::vector<std::u16string> menuItems;  // item k is menuItems[k - 1]
  BatchSection common;
  std::map<int32_t, BatchSection> items;  // by "#:N"
  std::vector<OtherDirective> unknown;    // directives not understood, in file order
  struct Command {
    int32_t line = 0;
    std::u16string text;
  };
  std::vector<Command> commands;  // the lines after "#e"
};

// Reads the text of a batch file (decoded from code page 932).
BatchFile ParseBatch(const std::u16string& text);

// What applies when menu item `item` (0: no menu) is chosen: the common
// directives followed by the item's.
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

// The program the batch file starts: the first word ending in ".exe" of its
// command lines, as a file name without folder; empty when none.
std::u16string StartedExe(const BatchFile& b);

// The listing of `info` on a batch file.
std::string DescribeBatch(const BatchFile& b, const std::string& name);

// A description of a directive the host knows that asks it for data or a
// selection; empty for one it does not know.
std::string KnownDirective(const std::u16string& word);

}  // namespace k274host

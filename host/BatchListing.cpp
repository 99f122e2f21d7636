// The listing of `info` on a batch file: each directive named as written on
// its line, with what it asks of the host.
#include <sstream>

#include "host/Batch.h"
#include "host/Text.h"

namespace k274host {
namespace {

// Exact comparison is enough, because the parser stores the suffix in lower case. A point without
// a suffix adds nothing to the listing.
std::string PointHow(const std::string& suffix) {
  if (suffix == "-") return ", a temporary line shown to it";
  if (suffix == "ln") return ", picked on a line";
  if (suffix == "ci") return ", picked on a circle or arc";
  if (suffix == "ch") return ", picked on a text";
  return "";
}

// Lists one set of asks in the order points, run, texts, others. It goes through PlanPoints, the
// same plan the fitting of a run request uses, so the listing and the check of given points agree.
void Section(std::ostream& o, const BatchSection& s) {
  const PointPlan plan = PlanPoints(s);
  if (plan.asked.empty() && plan.runTo == 0) o << "  no points\n";
  for (const auto& p : plan.asked) {
    o << "  point " << p.n << " (" << U8(p.written) << PointHow(p.suffix) << "): " << U8(p.prompt)
      << " (line " << p.line << ")\n";
  }
  // A run can be written and still allow nothing: with points up to 3, "#3#" leaves plan.runTo at
  // 0 while s.runTo is 3. The second branch tells the user so instead of passing over the
  // directive.
  if (plan.runTo > 0) {
    o << "  points " << plan.runFrom << " to " << plan.runTo << " in a row, as many as wanted ("
      << U8(s.runWritten) << ", line " << s.runLine << ")\n";
  } else if (s.runTo > 0) {
    o << "  " << U8(s.runWritten) << " (line " << s.runLine
      << ") allows no further point: the numbered points reach it\n";
  }
  for (size_t k = 0; k < s.texts.size(); ++k) {
    // Texts are numbered by their place from 1, as in the error messages of FitTexts, not by
    // anything written in the batch file.
    const auto& t = s.texts[k];
    o << "  text " << k + 1 << " (" << U8(t.written) << (t.file ? ", a file option" : "")
      << (t.confirm ? ", with a confirmation step" : "") << "): " << U8(t.prompt);
    if (!t.label.empty()) o << " [label " << U8(t.label) << "]";
    o << " (line " << t.line << ")\n";
  }
  for (const auto& d : s.others) {
    o << "  #" << U8(d.word);
    if (!d.text.empty()) o << " " << U8(d.text);
    o << " (line " << d.line << "): " << d.what << "\n";
  }
}

void Header(std::ostream& o, const BatchFile& b, const std::string& name) {
  o << "batch file: " << name << " (code page 932)\n";
  o << "memo: " << U8(b.memo) << "\n";
  if (b.jww || b.jw) {
    o << "data form: " << U8(b.formWritten)
      << (b.jww ? ", the Windows form\n" : ", the old DOS form\n");
  } else {
    o << "data form: not stated; the Windows host expects #jww\n";
  }
  if (b.cd) {
    o << "folder: " << U8(b.cdWritten)
      << ", JWC_TEMP.TXT in the batch file's folder, the current folder of the run\n";
  } else {
    o << "folder: no #cd; the host would write JWC_TEMP.TXT into its own folder, where the tool "
         "does not look; the stand-in host has no folder of its own and uses the batch file's\n";
  }
}

void Menu(std::ostream& o, const BatchFile& b) {
  o << "menu: " << U8(b.menuTitle) << " (" << U8(b.menuWritten) << ", line " << b.menuLine << ")\n";
  for (size_t k = 0; k < b.menuItems.size(); ++k) {
    // The item number is also the argument the batch file receives, so it counts from 1 while
    // menuItems counts from 0.
    const auto item = static_cast<int32_t>(k + 1);
    o << "item " << item << ": " << U8(b.menuItems[k]) << " (argument " << item;
    if (const auto it = b.items.find(item); it != b.items.end()) {
      o << ", section #:" << item << " at line " << b.sections[it->second].line;
    } else {
      o << ", no section #:" << item;
    }
    o << ")\n";
    // SectionFor merges the common directives in, so they appear again under each item: every item
    // shows the full set of what choosing it asks for.
    Section(o, SectionFor(b, item));
  }
  // Finds marks that no menu item can reach, such as "#:0", or "#:4" in a menu of three. Testing n
  // < 1 first keeps a number below 1 out of the unsigned comparison. The map gives them in
  // ascending order.
  for (const auto& [n, index] : b.items) {
    if (n < 1 || static_cast<size_t>(n) > b.menuItems.size()) {
      o << "section #:" << n << " (line " << b.sections[index].line
        << ") belongs to no item of the menu\n";
    }
  }
}

}  // namespace

// With a menu, the asks are listed item by item. Without one only the common section is listed,
// and marked sections get a single note that they are not used.
std::string DescribeBatch(const BatchFile& b, const std::string& name) {
  std::ostringstream o;
  Header(o, b, name);
  if (b.menu) {
    Menu(o, b);
  } else {
    o << "asks:\n";
    Section(o, b.common);
    if (!b.sections.empty()) o << "sections #:N without a menu (#hm) are not used\n";
  }
  if (!b.unknown.empty()) {
    o << "not understood (the stand-in host does nothing for them):\n";
    for (const auto& d : b.unknown) {
      o << "  #" << U8(d.word);
      if (!d.text.empty()) o << " " << U8(d.text);
      o << " (line " << d.line << ")\n";
    }
  }
  if (!b.ended) {
    o << "no REM #e: the directives never end\n";
  } else {
    o << "end of the directives: line " << b.endLine << "\n";
  }
  o << "commands (the lines that are no REM lines):\n";
  for (const auto& c : b.commands) o << "  " << c.line << ": " << U8(c.text) << "\n";
  const StartedProgram exe = StartedExe(b);
  // The path is empty when no command line starts an .exe by a plain name; the listing then leaves
  // out the settings file.
  if (!exe.path.empty()) {
    o << "settings file: " << U8(SettingsBeside(exe.path)) << " (beside " << U8(exe.path)
      << ", which line " << exe.line << " starts)\n";
  }
  return o.str();
}

}  // namespace k274host

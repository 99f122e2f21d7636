// The program a batch file starts, for its settings file.
#include <string_view>

#include "host/Batch.h"
#include "host/BatchWords.h"

namespace k274host {
namespace {

using batchwords::Blank;
using batchwords::Lowered;
using batchwords::TrimFront;

// The next word of a command line: a quoted one without its quotes, or up
// to a blank.
std::u16string_view NextWord(std::u16string_view& s) {
  s = TrimFront(s);
  std::u16string_view w;
  if (!s.empty() && s[0] == u'"') {
    const size_t end = s.find(u'"', 1);
    w = s.substr(1, end == std::u16string_view::npos ? std::u16string_view::npos : end - 1);
    s.remove_prefix(end == std::u16string_view::npos ? s.size() : end + 1);
    return w;
  }
  size_t end = 0;
  while (end < s.size() && !Blank(s[end])) ++end;
  w = s.substr(0, end);
  s.remove_prefix(end);
  return w;
}

// The program a command line starts: its first word behind "@", "call" and
// "start" with its title and options.
std::u16string_view ProgramOf(std::u16string_view s) {
  s = TrimFront(s);
  while (!s.empty() && s[0] == u'@') s = TrimFront(s.substr(1));
  std::u16string_view w = NextWord(s);
  if (Lowered(w) == u"call") w = NextWord(s);
  if (Lowered(w) == u"start") {
    s = TrimFront(s);
    if (!s.empty() && s[0] == u'"') NextWord(s);  // the window's title
    do {
      w = NextWord(s);
    } while (!w.empty() && w[0] == u'/');
  }
  return w;
}

}  // namespace

StartedProgram StartedExe(const BatchFile& b) {
  for (const auto& c : b.commands) {
    std::u16string w(ProgramOf(c.text));
    // "%~dp0" is the batch file's folder with its closing backslash.
    if (Lowered(w).starts_with(u"%~dp0")) {
      w.erase(0, 5);
      while (!w.empty() && (w[0] == u'\\' || w[0] == u'/')) w.erase(0, 1);
    }
    if (w.size() <= 4 || Lowered(w.substr(w.size() - 4)) != u".exe") continue;
    if (w.find(u'%') != std::u16string::npos) continue;  // a variable of the batch file
    for (auto& ch : w) ch = ch == u'/' ? u'\\' : ch;
    return {w, c.line};
  }
  return {};
}

std::string InsideFolder(const std::u16string& name) {
  if (name.empty()) return "it is empty";
  if (name.size() >= 2 && name[1] == u':') return "it names a drive";
  if (name[0] == u'\\' || name[0] == u'/') return "it starts at a root";
  std::u16string_view s(name);
  for (;;) {
    const size_t at = s.find_first_of(u"\\/");
    const std::u16string_view part = s.substr(0, at);
    if (part == u"..") return "it goes up a folder (..)";
    if (part.empty()) return "it has an empty part";
    if (at == std::u16string_view::npos) return "";
    s.remove_prefix(at + 1);
  }
}

std::u16string SettingsBeside(const std::u16string& program) {
  const size_t slash = program.find_last_of(u"\\/");
  const size_t dot = program.find_last_of(u'.');
  const bool ext = dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash);
  return (ext ? program.substr(0, dot) : program) + u".dat";
}

}  // namespace k274host

// Reading a batch file's directives as the host does, and listing them.
#include "host/Batch.h"

#include <sstream>

#include "host/Text.h"
#include "platform/TextFile.h"

namespace k274host {
namespace {

bool Blank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u3000';
}

std::u16string_view TrimFront(std::u16string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  return s;
}

std::u16string Trim(std::u16string_view s) {
  s = TrimFront(s);
  while (!s.empty() && (Blank(s.back()) || s.back() == u'\r')) s.remove_suffix(1);
  return std::u16string(s);
}

char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string Lowered(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) c = Lower(c);
  return out;
}

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

bool IsAsciiWordChar(char16_t c) {
  return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The text behind REM of a REM line ("rem", "@REM", leading blanks allowed),
// or false for any other line.
bool RemText(std::u16string_view line, std::u16string& text) {
  std::u16string_view s = TrimFront(line);
  if (!s.empty() && s.front() == u'@') s = TrimFront(s.substr(1));
  if (s.size() < 3 || Lowered(s.substr(0, 3)) != u"rem") return false;
  s.remove_prefix(3);
  if (!s.empty() && !Blank(s.front())) return false;
  text = Trim(s);
  return true;
}

int32_t Digits(std::u16string_view s, size_t& at) {
  int32_t n = 0;
  size_t start = at;
  while (at < s.size() && IsDigit(s[at]) && at - start < 4) n = n * 10 + (s[at++] - u'0');
  return n;
}

std::vector<std::u16string> Split(std::u16string_view s, std::u16string_view sep) {
  std::vector<std::u16string> parts;
  for (;;) {
    const size_t at = s.find(sep);
    if (at == std::u16string_view::npos) {
      parts.emplace_back(s);
      return parts;
    }
    parts.emplace_back(s.substr(0, at));
    s.remove_prefix(at + sep.size());
  }
}

std::string WordOf(const OtherDirective& d) {
  std::string s(1, '#');
  s += U8(d.word);
  if (!d.text.empty()) s.append(1, ' ').append(U8(d.text));
  return s;
}

}  // namespace

std::string KnownDirective(const std::u16string& word) {
  const std::u16string w = Lowered(word);
  static constexpr char kData[] =
      "asks the host to write further data of the drawing into JWC_TEMP.TXT; here INPUT stands "
      "for what it would write";
  static constexpr char kSelect[] =
      "asks the host to have the user select the entities it hands over; here the entities of "
      "INPUT stand for the selection";
  if (w == u"hf" || w == u"zs" || w == u"zz" || w == u"zk" || w == u"zw" || w == u"zc" ||
      w == u"gn" || w == u"g0" || w == u"g1" || w == u"bz" || w == u"f") {
    return kData;
  }
  if (w == u"hc" || w == u"hp" || w == u"hr" ||
      (w.size() == 2 && w[0] == u'h' && w[1] >= u'0' && w[1] <= u'4')) {
    return kSelect;
  }
  if (w.starts_with(u"h/")) return kSelect;
  if (w.size() == 3 && w.starts_with(u"ht") && w[2] >= u'1' && w[2] <= u'4') {
    static constexpr const char* kSpared[] = {"blocks", "curves", "dimensions", "solids"};
    return std::string("asks the host not to erase the selected ") + kSpared[w[2] - u'1'] +
           " when it draws the answer; the stand-in host erases nothing";
  }
  return "";
}

BatchFile ParseBatch(const std::u16string& text) {
  BatchFile b;
  const auto lines = platform::SplitLines(text);
  BatchSection* section = &b.common;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t lineNo = static_cast<int32_t>(i + 1);
    const std::u16string& line = lines[i];
    if (b.ended) {
      if (!Trim(line).empty()) b.commands.push_back({lineNo, Trim(line)});
      continue;
    }
    std::u16string rem;
    if (!RemText(line, rem)) continue;
    if (i == 0) b.memo = rem;
    if (rem.empty() || rem[0] != u'#') continue;
    const std::u16string_view d = std::u16string_view(rem).substr(1);
    if (!d.empty() && IsDigit(d[0])) {
      size_t at = 0;
      const int32_t n = Digits(d, at);
      std::u16string_view rest = d.substr(at);
      if (n >= 1 && n <= 99 && !rest.empty() && rest[0] == u'#') {
        section->runTo = n;
        section->runLine = lineNo;
        continue;
      }
      PointAsk p;
      p.line = lineNo;
      p.n = n;
      const std::u16string low = Lowered(rest.substr(0, 2));
      if (!rest.empty() && rest[0] == u'-') {
        p.suffix = "-";
      } else if (low == u"ln" || low == u"ci" || low == u"ch") {
        p.suffix = U8(low);
      }
      p.prompt = Trim(rest.substr(p.suffix.size()));
      if (n >= 1 && n <= 99) {
        section->points.push_back(p);
      } else {
        b.unknown.push_back({lineNo, std::u16string(d.substr(0, at)), Trim(rest), ""});
      }
      continue;
    }
    if (!d.empty() && d[0] == u':') {
      size_t at = 1;
      const int32_t n = Digits(d, at);
      if (at > 1 && n >= 1) {
        section = &b.items[n];
        continue;
      }
    }
    size_t at = 0;
    while (at < d.size() && IsAsciiWordChar(d[at])) ++at;
    if (at == 1 && (d[0] == u'h' || d[0] == u'H') && at < d.size() && d[at] == u'/') {
      while (at < d.size() && !Blank(d[at])) ++at;
    }
    const std::u16string word(d.substr(0, at));
    const std::u16string low = Lowered(word);
    const std::u16string rest = Trim(d.substr(at));
    if (low == u"e") {
      b.ended = true;
      b.endLine = lineNo;
    } else if (low == u"jww") {
      b.jww = true;
    } else if (low == u"jw") {
      b.jw = true;
    } else if (low == u"cd") {
      b.cd = true;
    } else if (low == u"hm") {
      b.menu = true;
      b.menuLine = lineNo;
      auto parts = Split(rest, u"|");
      b.menuTitle = Trim(parts[0]);
      for (size_t k = 1; k < parts.size(); ++k) {
        if (k + 1 == parts.size() && Trim(parts[k]).empty()) break;
        b.menuItems.push_back(Trim(parts[k]));
      }
    } else if (low == u"c") {
      TextAsk t;
      t.line = lineNo;
      const size_t sep = rest.find(u"/_/");
      t.prompt = Trim(std::u16string_view(rest).substr(0, sep));
      if (sep != std::u16string::npos) t.label = Trim(std::u16string_view(rest).substr(sep + 3));
      section->texts.push_back(t);
    } else if (const std::string what = KnownDirective(word); !what.empty()) {
      section->others.push_back({lineNo, word, rest, what});
    } else {
      b.unknown.push_back({lineNo, word, rest, ""});
    }
  }
  return b;
}

BatchSection SectionFor(const BatchFile& b, int32_t item) {
  BatchSection s = b.common;
  const auto it = b.items.find(item);
  if (it == b.items.end()) return s;
  const BatchSection& own = it->second;
  s.points.insert(s.points.end(), own.points.begin(), own.points.end());
  s.texts.insert(s.texts.end(), own.texts.begin(), own.texts.end());
  s.others.insert(s.others.end(), own.others.begin(), own.others.end());
  if (own.runTo > 0) {
    s.runTo = own.runTo;
    s.runLine = own.runLine;
  }
  return s;
}

PointPlan PlanPoints(const BatchSection& s) {
  PointPlan plan;
  plan.asked = s.points;
  int32_t last = 0;
  for (const auto& p : s.points) last = std::max(last, p.n);
  if (s.runTo > last) {
    plan.runFrom = last + 1;
    plan.runTo = s.runTo;
  }
  return plan;
}

std::u16string StartedExe(const BatchFile& b) {
  for (const auto& c : b.commands) {
    const std::u16string low = Lowered(c.text);
    const size_t at = low.find(u".exe");
    if (at == std::u16string::npos) continue;
    size_t from = at;
    while (from > 0 && !Blank(c.text[from - 1]) && c.text[from - 1] != u'"' &&
           c.text[from - 1] != u'\\' && c.text[from - 1] != u'/' && c.text[from - 1] != u'%') {
      --from;
    }
    if (from == at) continue;
    std::u16string name = c.text.substr(from, at + 4 - from);
    // "%~dp0k274.exe": the batch file's own folder in front.
    while (!name.empty() && name[0] == u'~' && name.find(u'0') != std::u16string::npos) {
      name.erase(0, name.find(u'0') + 1);
    }
    if (!name.empty() && name.size() > 4) return name;
  }
  return u"";
}

std::string DescribeBatch(const BatchFile& b, const std::string& name) {
  std::ostringstream o;
  o << "batch file: " << name << " (code page 932)\n";
  o << "memo: " << U8(b.memo) << "\n";
  if (b.jww) {
    o << "data form: #jww, the Windows form\n";
  } else if (b.jw) {
    o << "data form: #jw, the old DOS form\n";
  } else {
    o << "data form: not stated; the Windows host expects #jww\n";
  }
  if (b.cd) {
    o << "folder: #cd, JWC_TEMP.TXT in the batch file's folder, the current folder of the run\n";
  } else {
    o << "folder: no #cd; the host would write JWC_TEMP.TXT into its own folder, where the tool "
         "does not look; the stand-in host has no folder of its own and uses the batch file's\n";
  }
  auto section = [&](const BatchSection& s) {
    const PointPlan plan = PlanPoints(s);
    if (plan.asked.empty() && plan.runTo == 0) o << "  no points\n";
    for (const auto& p : plan.asked) {
      o << "  point " << p.n << p.suffix << ": " << U8(p.prompt) << " (line " << p.line << ")\n";
    }
    if (plan.runTo > 0) {
      o << "  points " << plan.runFrom << " to " << plan.runTo << " in a row, as many as wanted (#"
        << s.runTo << "#, line " << s.runLine << ")\n";
    } else if (s.runTo > 0) {
      o << "  #" << s.runTo << "# (line " << s.runLine
        << ") allows no further point: the numbered points reach it\n";
    }
    for (size_t k = 0; k < s.texts.size(); ++k) {
      const auto& t = s.texts[k];
      o << "  text " << k + 1 << ": " << U8(t.prompt);
      if (!t.label.empty()) o << " [label " << U8(t.label) << "]";
      o << " (line " << t.line << ")\n";
    }
    for (const auto& d : s.others) {
      o << "  " << WordOf(d) << " (line " << d.line << "): " << d.what << "\n";
    }
  };
  if (b.menu) {
    o << "menu: " << U8(b.menuTitle) << " (line " << b.menuLine << ")\n";
    for (size_t k = 0; k < b.menuItems.size(); ++k) {
      o << "item " << k + 1 << ": " << U8(b.menuItems[k]) << " (argument " << k + 1 << ")\n";
      section(SectionFor(b, static_cast<int32_t>(k + 1)));
    }
    for (const auto& [n, s] : b.items) {
      if (n < 1 || static_cast<size_t>(n) > b.menuItems.size()) {
        o << "section #:" << n << " belongs to no item of the menu\n";
      }
    }
  } else {
    o << "asks:\n";
    section(b.common);
    if (!b.items.empty()) o << "sections #:N without a menu (#hm) are not used\n";
  }
  if (!b.unknown.empty()) {
    o << "not understood (the stand-in host does nothing for them):\n";
    for (const auto& d : b.unknown) o << "  " << WordOf(d) << " (line " << d.line << ")\n";
  }
  if (!b.ended) {
    o << "no REM #e: the directives never end\n";
  } else {
    o << "commands (after #e, line " << b.endLine << "):\n";
    for (const auto& c : b.commands) o << "  " << c.line << ": " << U8(c.text) << "\n";
  }
  const std::u16string exe = StartedExe(b);
  if (!exe.empty()) {
    std::u16string dat = exe.substr(0, exe.size() - 4) + u".dat";
    o << "settings file: " << U8(dat) << " (beside " << U8(exe) << ", which it starts)\n";
  }
  return o.str();
}

}  // namespace k274host

// Reading a batch file's directives as the host does.
#include "host/Batch.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "host/BatchWords.h"
#include "host/Text.h"

namespace k274host {
namespace {

using batchwords::Blank;
using batchwords::Lowered;
using batchwords::Trim;
using batchwords::TrimFront;

// Only ASCII digits count, so Digits can take the value by subtracting u'0'; a full-width digit
// ends the number.
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// The text behind REM of a REM line ("rem", "@REM", leading blanks allowed),
// or false for any other line.
bool RemText(std::u16string_view line, std::u16string& text) {
  // Blanks and "@" signs may alternate before the word, so " @ @REM x" is a REM line too.
  std::u16string_view s = TrimFront(line);
  while (!s.empty() && s.front() == u'@') s = TrimFront(s.substr(1));
  if (s.size() < 3 || Lowered(s.substr(0, 3)) != u"rem") return false;
  s.remove_prefix(3);
  // A blank or the end of the line must follow, so "REMARK" is a command line, while a bare "REM"
  // is a REM line with empty text.
  if (!s.empty() && !Blank(s.front())) return false;
  text = Trim(s);
  return true;
}

// Decimal digits at `at`, at most 9 of them read as a number; `count` gets
// how many there were.
int32_t Digits(std::u16string_view s, size_t& at, size_t& count) {
  int32_t n = 0;
  const size_t start = at;
  while (at < s.size() && IsDigit(s[at])) {
    // Nine digits always fit an int32_t. Further digits are still stepped over and counted, so
    // "1234567890" gives 123456789 with a count of 10 and `at` behind the last digit.
    if (at - start < 9) n = n * 10 + (s[at] - u'0');
    ++at;
  }
  count = at - start;
  return n;
}

// The reading of one file, line by line.
class Parser {
 public:
  explicit Parser(BatchFile& b) : b_(b) {}
  void Line(int32_t lineNo, std::u16string_view line);

 private:
  void Directive(int32_t lineNo, std::u16string_view d);
  bool Point(int32_t lineNo, std::u16string_view d);
  void Mark(int32_t lineNo, int32_t n);
  void Named(int32_t lineNo, std::u16string_view d);
  void Menu(int32_t lineNo, std::u16string_view written, const std::u16string& rest);
  void Unknown(int32_t lineNo, std::u16string_view d);

  BatchFile& b_;
  // Points into b_, either at the common directives or at the last element of b_.sections. Growing
  // that vector can move its elements, so Mark sets this pointer anew after each push_back.
  BatchSection* section_ = &b_.common;  // null after "#e", until the next mark
  bool afterMark_ = false;              // no directive since the last mark
};

void Parser::Line(int32_t lineNo, std::u16string_view line) {
  std::u16string rem;
  if (!RemText(line, rem)) {
    if (!Trim(line).empty()) b_.commands.push_back({lineNo, Trim(line)});
    return;
  }
  if (lineNo == 1) b_.memo = rem;
  if (rem.empty() || rem[0] != u'#') return;
  Directive(lineNo, std::u16string_view(rem).substr(1));
}

void Parser::Directive(int32_t lineNo, std::u16string_view d) {
  // Marks are tried before the null check on section_, since a mark is what opens directives again
  // after "#e". Anything but blanks behind the number, as in "#:3 x", makes the line unknown and
  // leaves the current section as it was.
  if (!d.empty() && d[0] == u':') {
    size_t at = 1, count = 0;
    const int32_t n = Digits(d, at, count);
    if (count > 0 && Trim(d.substr(at)).empty()) return Mark(lineNo, n);
    return Unknown(lineNo, d);
  }
  // After "#e" only a mark opens directives again.
  if (section_ == nullptr) return;
  // From here on section_ is not null, which Point, Named and Menu rely on. Even a directive that
  // turns out to be unknown ends a row of marks; command lines and plain REM remarks do not.
  afterMark_ = false;
  if (!d.empty() && IsDigit(d[0])) {
    if (!Point(lineNo, d)) Unknown(lineNo, d);
    return;
  }
  Named(lineNo, d);
}

bool Parser::Point(int32_t lineNo, std::u16string_view d) {
  size_t at = 0, count = 0;
  const int32_t n = Digits(d, at, count);
  if (n > 99) return false;
  std::u16string_view rest = d.substr(at);
  if (!rest.empty() && rest[0] == u'#') {
    // A run needs N of at least 2 and nothing behind the second "#". "#5#" sets runTo to 5, "#1#"
    // is refused and ends up in Unknown. A later run in the same section replaces an earlier one.
    if (n < 2 || !Trim(rest.substr(1)).empty()) return false;
    section_->runTo = n;
    section_->runLine = lineNo;
    section_->runWritten = u"#" + std::u16string(d.substr(0, at + 1));
    return true;
  }
  PointAsk p;
  p.line = lineNo;
  p.n = n;
  // The suffix is matched and stored in lower case, while `written` keeps the user's spelling:
  // "#2LN Pick" gives n 2, suffix "ln", written "#2LN" and prompt "Pick".
  const std::u16string low = Lowered(rest.substr(0, 2));
  if (!rest.empty() && rest[0] == u'-') {
    p.suffix.assign(1, '-');
  } else if (low == u"ln" || low == u"ci" || low == u"ch") {
    p.suffix = U8(low);
  }
  p.written = u"#" + std::u16string(d.substr(0, at + p.suffix.size()));
  p.prompt = Trim(rest.substr(p.suffix.size()));
  section_->points.push_back(p);
  return true;
}

// Marks in a row share one section: "#:1", "#:2", "#1 A" make a single section with marks 1 and 2,
// and both items map to it.
void Parser::Mark(int32_t lineNo, int32_t n) {
  if (!afterMark_ || b_.sections.empty()) {
    b_.sections.push_back({{}, lineNo, {}});
  }
  b_.sections.back().marks.push_back(n);
  // The first mark for an item wins. A repeated number is still listed in the marks of its later
  // section, but the item keeps pointing at the earlier one.
  b_.items.try_emplace(n, b_.sections.size() - 1);
  section_ = &b_.sections.back().asks;
  afterMark_ = true;
}

void Parser::Named(int32_t lineNo, std::u16string_view d) {
  const batchwords::Word* w = batchwords::Match(d);
  if (w == nullptr) return Unknown(lineNo, d);
  const size_t len = w->name.size();
  const std::u16string_view written = d.substr(0, len);
  const std::u16string rest = Trim(d.substr(len));
  switch (w->kind) {
    case batchwords::Kind::End:
      // A mark can reopen directives and a second "#e" close them again; endLine stays at the
      // first.
      if (!b_.ended) b_.endLine = lineNo;
      b_.ended = true;
      section_ = nullptr;
      return;
    case batchwords::Kind::Form:
      (w->name == u"jww" ? b_.jww : b_.jw) = true;
      if (b_.formWritten.empty()) b_.formWritten = u"#" + std::u16string(written);
      return;
    case batchwords::Kind::Folder:
      b_.cd = true;
      if (b_.cdWritten.empty()) b_.cdWritten = u"#" + std::u16string(written);
      return;
    case batchwords::Kind::Menu:
      return Menu(lineNo, written, rest);
    case batchwords::Kind::Text: {
      TextAsk t;
      t.line = lineNo;
      t.written = u"#" + std::u16string(written);
      t.file = w->name[0] == u'f';
      t.confirm = w->name.size() > 1;
      // "#c Width/_/W" gives prompt "Width" and label "W". Without the separator, sep is npos, so
      // the whole rest is the prompt and the label stays empty.
      const size_t sep = rest.find(u"/_/");
      t.prompt = Trim(std::u16string_view(rest).substr(0, sep));
      if (sep != std::u16string::npos) t.label = Trim(std::u16string_view(rest).substr(sep + 3));
      section_->texts.push_back(t);
      return;
    }
    case batchwords::Kind::Asks:
      section_->others.push_back({lineNo, std::u16string(written), rest, w->What()});
      return;
  }
}

// Called only while section_ is set. The first menu line fills the menu fields wherever it stands;
// later ones are only recorded among the current section's other directives.
void Parser::Menu(int32_t lineNo, std::u16string_view written, const std::u16string& rest) {
  if (b_.menu) {
    // A second menu line: the host shows the first.
    section_->others.push_back(
        {lineNo, std::u16string(written), rest,
         "a second menu; the host shows the first (line " + std::to_string(b_.menuLine) + ")"});
    return;
  }
  b_.menu = true;
  b_.menuLine = lineNo;
  b_.menuWritten = u"#" + std::u16string(written);
  // TITLE|ITEM|ITEM|...: a last item left empty by the closing bar is none.
  std::u16string_view s(rest);
  size_t bar = s.find(u'|');
  b_.menuTitle = Trim(s.substr(0, bar));
  // Only an empty item at the very end is dropped; one in the middle stays, so that the items
  // behind it keep their numbers. "T|A||B|" gives title "T" and the items "A", "" and "B".
  while (bar != std::u16string_view::npos) {
    s.remove_prefix(bar + 1);
    bar = s.find(u'|');
    std::u16string item = Trim(s.substr(0, bar));
    if (bar == std::u16string_view::npos && item.empty()) break;
    b_.menuItems.push_back(std::move(item));
  }
}

// The word runs up to the first blank and the rest is its text. `what` stays empty, which marks a
// directive as not understood.
void Parser::Unknown(int32_t lineNo, std::u16string_view d) {
  size_t at = 0;
  while (at < d.size() && !Blank(d[at])) ++at;
  b_.unknown.push_back({lineNo, std::u16string(d.substr(0, at)), Trim(d.substr(at)), ""});
}

}  // namespace

BatchFile ParseBatch(const std::u16string& text) {
  BatchFile b;
  Parser parser(b);
  // Lines end at CR LF, CR or LF, as SplitLines has them.
  std::u16string_view rest(text);
  // Blank lines are counted too, so the numbers match an editor's. A line break at the end of the
  // text leaves `rest` empty and adds no further line.
  for (int32_t n = 1; !rest.empty(); ++n) {
    const size_t end = rest.find_first_of(u"\r\n");
    parser.Line(n, rest.substr(0, end));
    if (end == std::u16string_view::npos) break;
    const size_t next =
        rest[end] == u'\r' && end + 1 < rest.size() && rest[end + 1] == u'\n' ? end + 2 : end + 1;
    rest.remove_prefix(next);
  }
  return b;
}

// Works on a copy, so `b` stays as parsed. The common directives come first, which fixes the order
// in which points and texts are asked for. An item without a section gets the common ones alone.
BatchSection SectionFor(const BatchFile& b, int32_t item) {
  BatchSection s = b.common;
  const auto it = b.items.find(item);
  if (it == b.items.end()) return s;
  const BatchSection& own = b.sections[it->second].asks;
  s.points.insert(s.points.end(), own.points.begin(), own.points.end());
  s.texts.insert(s.texts.end(), own.texts.begin(), own.texts.end());
  s.others.insert(s.others.end(), own.others.begin(), own.others.end());
  // A run is not added up: the section's own replaces the common one, and the common one stays
  // when the section has none.
  if (own.runTo > 0) {
    s.runTo = own.runTo;
    s.runLine = own.runLine;
    s.runWritten = own.runWritten;
  }
  return s;
}

// The run starts behind the highest numbered point, not behind the last one written. Points 1 and
// 2 with "#5#" give a run from 3 to 5, so Most() is 5. With no points, "#3#" gives 1 to 3; a run
// that ends at or below the highest point gives none.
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

}  // namespace k274host

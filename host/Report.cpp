// The parts of the JSON reports that run and info share.
#include "host/Report.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "common/MyFunc.h"
#include "host/Describe.h"
#include "host/Text.h"
#include "host/process/Process.h"
#include "platform/FileSystem.h"

namespace k274host {
namespace {

std::string DirectiveName(const OtherDirective& d) {
  std::string s(1, '#');
  return s.append(U8(d.word));
}

// Both outcomes keep the same keys: a section with no points in a row still gets "pointsInARow",
// written as null, so a reader can tell "none" from a missing field. The run's own line and
// directive come from the section, while its numbers come from the plan.
void JsonPoints(JsonWriter& j, const BatchSection& s) {
  const PointPlan plan = PlanPoints(s);
  j.Key("points").Array();
  for (const auto& p : plan.asked) {
    j.Object().Key("number").Int(p.n).Key("suffix").Str(p.suffix).Key("prompt").Str(U8(p.prompt));
    j.Key("directive").Str(U8(p.written)).Key("line").Int(p.line).End();
  }
  j.End();
  j.Key("pointsInARow");
  if (plan.runTo > 0) {
    j.Object().Key("from").Int(plan.runFrom).Key("to").Int(plan.runTo).Key("line").Int(s.runLine);
    j.Key("directive").Str(U8(s.runWritten)).End();
  } else {
    j.Null();
  }
  j.Key("texts").Array();
  for (const auto& t : s.texts) {
    j.Object().Key("prompt").Str(U8(t.prompt)).Key("label").Str(U8(t.label));
    j.Key("directive").Str(U8(t.written)).Key("file").Bool(t.file).Key("confirm").Bool(t.confirm);
    j.Key("line").Int(t.line).End();
  }
  j.End();
  j.Key("requested").Array();
  for (const auto& d : s.others) {
    j.Object().Key("directive").Str(DirectiveName(d)).Key("text").Str(U8(d.text));
    j.Key("line").Int(d.line).Key("what").Str(d.what).End();
  }
  j.End();
}

}  // namespace

std::string Readable(const std::string& bytes) {
  // The test covers the whole string. One sequence that is not UTF-8 sends all of it through the
  // code page 932 decoder, including stretches that were valid UTF-8 by themselves. Plain ASCII
  // passes the test and stays as it is.
  return ValidUtf8(bytes) ? bytes : U8(os::DecodeCp932(bytes));
}

void JsonFindings(JsonWriter& j, const std::vector<Finding>& findings) {
  int32_t errors = 0;
  for (const auto& f : findings) errors += f.error ? 1 : 0;
  j.Object().Key("errors").Int(errors);
  // The size is made signed before the subtraction. Five findings of which two are errors give
  // "errors" 2 and "warnings" 3.
  j.Key("warnings").Int(static_cast<int64_t>(findings.size()) - errors);
  j.Key("findings").Array();
  for (const auto& f : findings) {
    j.Object().Key("line").Int(f.line).Key("severity").Str(f.error ? "error" : "warning");
    j.Key("text").Str(f.text).Key("what").Str(f.what).End();
  }
  j.End().End();
}

void JsonEntity(JsonWriter& j, const TJGdata& jg, int32_t i, int32_t line) {
  const EntityView v = ViewOf(jg, i);
  j.Object().Key("line");
  if (line > 0) {
    j.Int(line);
  } else {
    j.Null();
  }
  j.Key("kind").Str(v.kindName).Key("kindNumber").Int(v.kind);
  j.Key("layerGroup").Int(v.att.LGrp).Key("layer").Int(v.att.Lay);
  j.Key("colour").Int(v.att.Col).Key("lineType").Int(v.att.Ltp).Key("width").Int(v.att.Wid);
  j.Key("flags").Int(v.att.Attr).Key("point").Int(v.att.IPNo);
  j.Key("numbers").Object();
  // The keys inside "numbers" and "texts" are whatever names ViewOf supplies for this entity, so a
  // new name there shows up in the JSON without a change here.
  for (const auto& [name, x] : v.numbers) j.Key(name).Num(x);
  j.End();
  j.Key("texts").Object();
  for (const auto& [name, t] : v.texts) j.Key(name).Str(t);
  j.End().End();
}

void JsonEntities(JsonWriter& j, const TJGdata& jg, const std::vector<int32_t>& lineOf,
                  int32_t from) {
  j.Array();
  // A negative `from` is raised to 0, and a `from` at or beyond EntN gives an empty array.
  for (int32_t i = std::max(from, 0); i < jg.EntN; ++i) {
    const bool known = static_cast<size_t>(i) < lineOf.size();
    JsonEntity(j, jg, i, known ? lineOf[static_cast<size_t>(i)] : 0);
  }
  j.End();
}

void JsonBatch(JsonWriter& j, const BatchFile& b, int32_t item) {
  j.Object().Key("memo").Str(U8(b.memo));
  j.Key("form");
  // When both flags are set, jww wins because it is tested first.
  if (b.jww) {
    j.Str("jww");
  } else if (b.jw) {
    j.Str("jw");
  } else {
    j.Null();
  }
  j.Key("cd").Bool(b.cd);
  j.Key("menu");
  if (b.menu) {
    j.Object().Key("title").Str(U8(b.menuTitle)).Key("line").Int(b.menuLine).Key("items").Array();
    for (const auto& i : b.menuItems) j.Str(U8(i));
    j.End().End();
  } else {
    j.Null();
  }
  // One section is written when an item was chosen or when there is no menu to choose from; then
  // "item" may be 0. A menu with item 0 takes the other branch and lists each menu item with its
  // own points, so the output has either "item" or "items".
  if (item > 0 || !b.menu) {
    j.Key("item").Int(item);
    JsonPoints(j, SectionFor(b, item));
  } else {
    j.Key("items").Array();
    for (size_t k = 0; k < b.menuItems.size(); ++k) {
      // Items are numbered from 1 while the vector starts at 0: menuItems[0] is looked up as item
      // 1.
      const auto n = static_cast<int32_t>(k + 1);
      j.Object().Key("item").Int(n).Key("name").Str(U8(b.menuItems[k]));
      j.Key("section");
      // A menu item may have no section of its own. Its "section" is then null, but its points are
      // still written from what SectionFor gives for that number.
      if (const auto it = b.items.find(n); it != b.items.end()) {
        j.Int(b.sections[it->second].line);
      } else {
        j.Null();
      }
      JsonPoints(j, SectionFor(b, n));
      j.End();
    }
    j.End();
  }
  j.Key("notUnderstood").Array();
  for (const auto& d : b.unknown) {
    j.Object().Key("directive").Str(DirectiveName(d)).Key("text").Str(U8(d.text));
    j.Key("line").Int(d.line).End();
  }
  j.End();
  j.Key("ended").Bool(b.ended);
  j.Key("commands").Array();
  for (const auto& c : b.commands)
    j.Object().Key("line").Int(c.line).Key("text").Str(U8(c.text)).End();
  j.End();
  const StartedProgram exe = StartedExe(b);
  j.Key("starts");
  if (exe.path.empty()) {
    j.Null();
  } else {
    j.Str(U8(exe.path));
  }
  j.End();
}

}  // namespace k274host

// Comparing two exchange files as the host would draw them: entity by
// entity, every number within a tolerance, and the attribute lines in order.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "common/MyFunc.h"
#include "exchange/Dispatch.h"
#include "host/Compare.h"
#include "host/Describe.h"
#include "host/Text.h"

namespace k274host {
namespace {

// Rows of the reader's table that set attributes: "lg" to "pn".
constexpr int32_t kFirstAttributeRow = 14, kLastAttributeRow = 23;

// An attribute-setting line kept with its 1-based line number, so that a difference can point into
// the file.
struct AttributeLine {
  int32_t line = 0;
  std::vector<std::u16string> tokens;
};

// One file after Load: the entities in jg, and beside them what a message needs to name its
// source. lineOf runs parallel to the entities of jg, and attributes keeps file order.
struct Loaded {
  TJGdata jg;
  std::vector<int32_t> lineOf;
  std::vector<AttributeLine> attributes;
};

// Feeds the lines in file order into one TJGdata and notes where each entity came from.
void Load(const std::vector<std::u16string>& lines, Loaded& l) {
  for (size_t n = 0; n < lines.size(); ++n) {
    const JwwDispatch d = JwwDispatchLine(lines[n], &l.jg);
    l.lineOf.resize(static_cast<size_t>(l.jg.EntN), static_cast<int32_t>(n + 1));
    if (d.row >= kFirstAttributeRow && d.row <= kLastAttributeRow) {
      l.attributes.push_back({static_cast<int32_t>(n + 1), d.tokens});
    }
  }
}

// The source line of entity i for a message, or "?" when lineOf does not reach that far.
std::string Line(const Loaded& l, int32_t i) {
  return static_cast<size_t>(i) < l.lineOf.size() ? std::to_string(l.lineOf[static_cast<size_t>(i)])
                                                  : "?";
}

// Tells whether a token is a number, leaving its value in v. A result of 0 is not enough, as text
// without a number may give it too, so a zero must be spelled as one: "0.00" and "-0" pass, while
// "-" and an empty token have no '0' digit.
bool IsNumberToken(const std::u16string& t, double& v) {
  v = StrToFloatSafe(t);
  if (v != 0) return true;
  return t.find_first_not_of(u"+-0.eE") == std::u16string::npos &&
         t.find(u'0') != std::u16string::npos;
}

// Numbers that are codes rather than measures agree only when equal.
bool Exact(std::string_view name) {
  // Matched as a suffix, so a longer name ending in one of these words counts as well. Under the
  // relative rule of Near, a tolerance of 0.001 would let rgb values near 16711680 differ by over
  // 16000, which is another colour.
  for (const char* code : {"code", "rgb", "textKind", "command", "option", "polyline"}) {
    if (name.ends_with(code)) return true;
  }
  return false;
}

std::string Tokens(const std::vector<std::u16string>& t) {
  std::string s;
  for (const auto& x : t) {
    if (!s.empty()) s += ' ';
    s += U8(x);
  }
  return s;
}

}  // namespace

// Equal values, two infinities of the same sign among them, pass before the arithmetic below; NaN
// equals nothing, not even itself.
bool Near(double a, double b, double tolerance) {
  if (a == b) return true;
  // Without this, an infinity against a finite number would pass for a positive tolerance, as both
  // the difference and the allowance would be infinite.
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  // With a tolerance of 0.001, 2000 and 2001.5 agree (1.5 against 2.0015 allowed), and so do 0.1
  // and 0.1005 (0.0005 against 0.001).
  return std::abs(a - b) <= tolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

// Entities are paired by index alone, without realigning: one left out early in the answer shifts
// those behind it, and each shifted pair is compared as it stands. CompareUnordered is the one to
// use when order is free.
std::vector<std::string> Compare(const std::vector<std::u16string>& expected,
                                 const std::vector<std::u16string>& answer, double tolerance) {
  Loaded e, a;
  Load(expected, e);
  Load(answer, a);
  std::vector<std::string> diffs;
  // One message per difference, not a hot path.
  // NOLINTBEGIN(performance-inefficient-string-concatenation)
  const int32_t n = std::min(e.jg.EntN, a.jg.EntN);
  for (int32_t i = 0; i < n; ++i) {
    const EntityView ve = ViewOf(e.jg, i), va = ViewOf(a.jg, i);
    const std::string where = "entity " + std::to_string(i + 1) + " (expected line " + Line(e, i) +
                              ", answer line " + Line(a, i) + "): ";
    // Entities of different kinds have no numbers worth pairing, so this one message stands for
    // the whole entity.
    if (ve.kind != va.kind) {
      diffs.push_back(where + "a " + ve.kindName + " expected, a " + va.kindName + " given");
      continue;
    }
    const std::pair<const char*, std::pair<int32_t, int32_t>> attrs[] = {
        {"layer group", {ve.att.LGrp, va.att.LGrp}}, {"layer", {ve.att.Lay, va.att.Lay}},
        {"colour", {ve.att.Col, va.att.Col}},        {"line type", {ve.att.Ltp, va.att.Ltp}},
        {"width", {ve.att.Wid, va.att.Wid}},         {"flags", {ve.att.Attr, va.att.Attr}},
        {"point", {ve.att.IPNo, va.att.IPNo}}};
    for (const auto& [name, values] : attrs) {
      if (values.first != values.second) {
        diffs.push_back(where + ve.kindName + " " + name + " " + std::to_string(values.first) +
                        " expected, " + std::to_string(values.second) + " given");
      }
    }
    // Only the positions both have are compared here; a difference in length gets its own message
    // after the loop. The names are checked before the values, since a value under another name
    // means something else.
    for (size_t k = 0; k < ve.numbers.size() && k < va.numbers.size(); ++k) {
      const double x = ve.numbers[k].second, y = va.numbers[k].second;
      if (ve.numbers[k].first != va.numbers[k].first) {
        diffs.push_back(where + ve.kindName + " " + ve.numbers[k].first + " expected, " +
                        va.numbers[k].first + " given");
      } else if (Exact(ve.numbers[k].first) ? x != y : !Near(x, y, tolerance)) {
        diffs.push_back(where + ve.kindName + " " + ve.numbers[k].first + " " + Num(x) +
                        " expected, " + Num(y) + " given");
      }
    }
    if (ve.numbers.size() != va.numbers.size()) {
      diffs.push_back(where + ve.kindName + " with other numbers (a polyline's line, or not)");
    }
    // This loop runs to the longer list, with a missing text read as "". An absent text and an
    // empty one therefore agree.
    for (size_t k = 0; k < ve.texts.size() || k < va.texts.size(); ++k) {
      const std::string x = k < ve.texts.size() ? ve.texts[k].second : "";
      const std::string y = k < va.texts.size() ? va.texts[k].second : "";
      const std::string name = k < ve.texts.size() ? ve.texts[k].first : va.texts[k].first;
      if (x != y) {
        diffs.push_back(where + ve.kindName + " " + name + " \"" + x + "\" expected, \"" + y +
                        "\" given");
      }
    }
  }
  // Since n is the smaller count, at most one of this loop and the next has entities left to
  // report.
  for (int32_t i = n; i < e.jg.EntN; ++i) {
    diffs.push_back("entity " + std::to_string(i + 1) + " (expected line " + Line(e, i) + "): a " +
                    KindName(ViewOf(e.jg, i).kind) + " expected, the answer has none");
  }
  for (int32_t i = n; i < a.jg.EntN; ++i) {
    diffs.push_back("entity " + std::to_string(i + 1) + " (answer line " + Line(a, i) + "): a " +
                    KindName(ViewOf(a.jg, i).kind) + " the expected file has not");
  }

  // Attribute lines are paired by their position among the attribute lines, whatever stands
  // between them in the file.
  const size_t m = std::min(e.attributes.size(), a.attributes.size());
  for (size_t k = 0; k < m; ++k) {
    const AttributeLine& x = e.attributes[k];
    const AttributeLine& y = a.attributes[k];
    // The command word must match exactly. The other tokens may differ in spelling when both are
    // numbers, so "1" and "1.0" agree; the first mismatch ends the check and the line gets one
    // message.
    bool same = x.tokens.size() == y.tokens.size() && x.tokens[0] == y.tokens[0];
    for (size_t t = 1; same && t < x.tokens.size(); ++t) {
      double u = 0, v = 0;
      if (IsNumberToken(x.tokens[t], u) && IsNumberToken(y.tokens[t], v)) {
        same = Near(u, v, tolerance);
      } else {
        same = x.tokens[t] == y.tokens[t];
      }
    }
    if (!same) {
      diffs.push_back("attribute line " + std::to_string(k + 1) + ": \"" + Tokens(x.tokens) +
                      "\" expected (line " + std::to_string(x.line) + "), \"" + Tokens(y.tokens) +
                      "\" given (line " + std::to_string(y.line) + ")");
    }
  }
  for (size_t k = m; k < e.attributes.size(); ++k) {
    diffs.push_back("attribute line " + std::to_string(k + 1) + ": \"" +
                    Tokens(e.attributes[k].tokens) + "\" expected (line " +
                    std::to_string(e.attributes[k].line) + "), the answer has none");
  }
  for (size_t k = m; k < a.attributes.size(); ++k) {
    diffs.push_back("attribute line " + std::to_string(k + 1) + ": \"" +
                    Tokens(a.attributes[k].tokens) + "\" given (line " +
                    std::to_string(a.attributes[k].line) + "), the expected file has none");
  }
  // NOLINTEND(performance-inefficient-string-concatenation)
  return diffs;
}

namespace {

// An entity in words, for a difference that names it whole.
std::string Described(const EntityView& v) {
  std::string s = "a " + v.kindName + " [group " + std::to_string(v.att.LGrp) + ", layer " +
                  std::to_string(v.att.Lay) + ", colour " + std::to_string(v.att.Col) +
                  ", line type " + std::to_string(v.att.Ltp) + ", width " +
                  std::to_string(v.att.Wid) + "]";
  for (const auto& [name, value] : v.numbers)
    s.append(" ").append(name).append(" ").append(Num(value));
  for (const auto& [name, text] : v.texts)
    s.append(" ").append(name).append(" \"").append(text) += '"';
  return s;
}

// The yes-or-no form of the entity check in Compare, with the same number rule. It is stricter on
// texts, whose names and count must agree too.
bool SameEntity(const EntityView& a, const EntityView& b, double tolerance) {
  const auto attrs = [](const TJwwEntAttr& t) {
    return std::array<int32_t, 7>{t.LGrp, t.Lay, t.Col, t.Ltp, t.Wid, t.Attr, t.IPNo};
  };
  // The equal sizes checked here are what lets the loop below index b.numbers by a's positions.
  if (a.kind != b.kind || attrs(a.att) != attrs(b.att) || a.texts != b.texts ||
      a.numbers.size() != b.numbers.size()) {
    return false;
  }
  for (size_t k = 0; k < a.numbers.size(); ++k) {
    const auto& [name, x] = a.numbers[k];
    const double y = b.numbers[k].second;
    if (name != b.numbers[k].first || (Exact(name) ? x != y : !Near(x, y, tolerance))) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> CompareUnordered(const std::vector<std::u16string>& expected,
                                          const std::vector<std::u16string>& answer,
                                          double tolerance) {
  Loaded e, a;
  Load(expected, e);
  Load(answer, a);
  std::vector<EntityView> given;
  given.reserve(static_cast<size_t>(std::max(a.jg.EntN, 0)));
  // The views are built once and in entity order, so an index into given is also the entity's
  // index in a.jg; the lookups of its line below rely on that.
  for (int32_t i = 0; i < a.jg.EntN; ++i) given.push_back(ViewOf(a.jg, i));
  // The answer's entities by kind and attributes, each matched at most once.
  std::map<std::pair<int32_t, std::array<int32_t, 7>>, std::vector<size_t>> byKind;
  // Indices go in ascending, so each list stays in file order. The key must hold the same fields
  // in the same order as the one looked up below, or nothing would be found.
  for (size_t i = 0; i < given.size(); ++i) {
    const TJwwEntAttr& t = given[i].att;
    byKind[{given[i].kind, {t.LGrp, t.Lay, t.Col, t.Ltp, t.Wid, t.Attr, t.IPNo}}].push_back(i);
  }
  // Marks the answer's entities already taken. Two identical expected entities thus need two in
  // the answer, and a surplus one stays unmarked and is reported at the end.
  std::vector<bool> used(given.size(), false);
  std::vector<std::string> diffs;
  // NOLINTBEGIN(performance-inefficient-string-concatenation)
  for (int32_t i = 0; i < e.jg.EntN; ++i) {
    const EntityView v = ViewOf(e.jg, i);
    const TJwwEntAttr& t = v.att;
    bool found = false;
    if (const auto it = byKind.find({v.kind, {t.LGrp, t.Lay, t.Col, t.Ltp, t.Wid, t.Attr, t.IPNo}});
        it != byKind.end()) {
      // Takes the first free entity in file order that agrees, not the nearest one.
      for (const size_t k : it->second) {
        if (used[k] || !SameEntity(v, given[k], tolerance)) continue;
        used[k] = found = true;
        break;
      }
    }
    if (!found) {
      diffs.push_back("expected line " + Line(e, i) + ": " + Described(v) +
                      ", which the answer has not");
    }
  }
  for (size_t k = 0; k < given.size(); ++k) {
    if (used[k]) continue;
    diffs.push_back("answer line " + Line(a, static_cast<int32_t>(k)) + ": " + Described(given[k]) +
                    ", which the expected file has not");
  }
  // NOLINTEND(performance-inefficient-string-concatenation)
  return diffs;
}

// A file counts as foreign only if it has filled lines and none is understood; a single known line
// is enough to let it through, and a file of blank lines gives "" as well. A NUL in any line ends
// the check at once, even after known commands.
std::string NoExchangeFile(const std::vector<std::u16string>& lines) {
  size_t filled = 0, understood = 0;
  for (const auto& l : lines) {
    if (l.find(u'\0') != std::u16string::npos) return "it holds NUL characters (a binary file?)";
    if (StripBlanks(l).empty()) continue;
    ++filled;
    const JwwDispatch d = JwwDispatchLine(l);
    // A line "hq" counts as understood even when the dispatch finds no row for it.
    if (d.row != kJwwRowNone || StripBlanks(l) == u"hq") ++understood;
  }
  if (filled > 0 && understood == 0) return "none of its lines is a command of the exchange file";
  return "";
}

}  // namespace k274host

// Auditing an exchange file or an answer: every line the reader ignores or
// reads other than its command word asks, and every shape the writer would
// drop. The dispatch is the reader's own.
#include <cmath>
#include <sstream>

#include "common/MyFunc.h"
#include "exchange/Dispatch.h"
#include "host/Audit.h"
#include "host/Entities.h"
#include "host/Text.h"

namespace k274host {
namespace {

constexpr double kTol = 1e-10;  // the writer's

// Each axis is compared by itself, not the distance: points 1e-11 apart in both x and y are the
// same, points 1e-9 apart in x alone are not.
bool Same(double x1, double y1, double x2, double y2) {
  return std::abs(x2 - x1) < kTol && std::abs(y2 - y1) < kTol;
}
bool NearZero(double v) {
  return std::abs(v) <= kTol;
}

// A token that reads as a number by what it says, not as the 0 of a word
// or of a number with a decimal comma.
bool IsNumber(std::u16string_view t) {
  // Any value other than zero settles it. A zero is believed only if the text holds a digit 0 and
  // otherwise nothing but blanks, signs, points and exponent letters: "-0.0" passes, while "0,5",
  // "-" and the empty token do not.
  if (StrToFloatSafe(std::u16string(t)) != 0.0) return true;
  bool digit = false;
  for (const char16_t c : t) {
    if (c == u'0') {
      digit = true;
    } else if (c != u' ' && c != u'+' && c != u'-' && c != u'.' && c != u'e' && c != u'E') {
      return false;
    }
  }
  return digit;
}

// Meant as a number (a decimal comma, a stray character), not as a word.
bool LooksNumeric(std::u16string_view t) {
  // Only the first character counts, so "1,5" looks numeric although IsNumber refuses it.
  // AuditLine uses the difference to tell a badly written coordinate from an unknown command word.
  return !t.empty() &&
         ((t[0] >= u'0' && t[0] <= u'9') || t[0] == u'-' || t[0] == u'+' || t[0] == u'.');
}

// The last token that a row reads as a number: all that its count asks for
// behind the command word, but for the text of a text line and the name of a
// block. 0 for rows that read no numbers, or names and flags.
int32_t NumbersUpTo(int32_t row) {
  constexpr int32_t kHeaderFirst = 2, kHeaderLast = 11, kBz = 9, kHp = 27, kEntityFirst = 29,
                    kText = 31, kBlock = 34, kEntityLast = 41;
  const bool header = row >= kHeaderFirst && row <= kHeaderLast && row != kBz;
  const bool entity = row >= kEntityFirst && row <= kEntityLast;
  if (!header && !entity && row != kHp) return 0;
  const int32_t n = JwwRowTokens(row).n;
  // The count includes token 0, so the last token has index n - 1. Text and block rows end in a
  // token that is no number, which moves the limit back by one more.
  return row == kText || row == kBlock ? n - 2 : n - 1;
}

// Joins the counts of several rows, as in "at least 5 or exactly 7 tokens". A row equal to the one
// just before it is skipped; equal rows further apart would both be listed.
std::string Needs(const std::vector<int32_t>& rows) {
  std::string s;
  int32_t last = 0;
  for (const int32_t row : rows) {
    if (row == last) continue;
    last = row;
    const JwwRowCount c = JwwRowTokens(row);
    if (!s.empty()) s += " or ";
    s += (c.exactly ? "exactly " : "at least ") + std::to_string(c.n);
  }
  return s + " tokens";
}

// Why the writer would drop the entity, or what it would change; empty when
// it would send it as it stands.
std::string WriterObjection(const TJGdata& jg, int32_t i) {
  std::string why;
  auto text = [](double dx, double dy, const std::u16string& st) -> std::string {
    if (NearZero(dx) && NearZero(dy)) return "a text whose direction (x2, y2) is (0, 0)";
    if (StripBlanks(st).empty()) return "a text of blanks only";
    return "";
  };
  // The lambda for the entity's own record type is chosen by overload. Kinds without one fall to
  // the generic lambda at the end, which leaves the answer empty, meaning no objection.
  VisitEntity(jg, i,
              Overloaded{
                  [&](int32_t, const TJwwEntLine& e) {
                    if (Same(e.x1, e.y1, e.x2, e.y2)) why = "a line of zero length";
                  },
                  [&](int32_t, const TJwwEntCircle& e) {
                    if (e.cr <= kTol) why = "a circle of radius " + Num(e.cr);
                  },
                  [&](int32_t, const TJwwEntArc& e) {
                    // These are two separate tests, so an arc with both a zero radius and a zero
                    // flatness is reported for its flatness.
                    if (e.cr <= kTol) why = "an arc of radius " + Num(e.cr);
                    if (NearZero(e.he)) why = "an arc of flatness 0";
                  },
                  [&](int32_t, const TJwwEntText& e) { why = text(e.x2, e.y2, e.st); },
                  [&](int32_t, const TJwwEntDim& e) {
                    if (Same(e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2)) {
                      why = "a dimension of zero length";
                    } else if (NearZero(e.txt.x2) && NearZero(e.txt.y2)) {
                      why = "a dimension whose text direction is (0, 0)";
                    }
                  },
                  [&](int32_t, const TJwwEntMark& e) {
                    if (e.cod < -7 || e.cod > 11) {
                      // AuditLine searches the answer for the words "sent again" and then leaves
                      // out "the writer would drop it". Keep them in both mark messages when
                      // rewording.
                      why = "a mark of code " + std::to_string(e.cod) + " (sent again as code -3)";
                    } else if (NearZero(e.bai)) {
                      why = "a mark of size factor 0 (sent again with factor 1)";
                    }
                  },
                  [&](int32_t, const TJwwEntSld2& e) {
                    if (Same(e.x1, e.y1, e.x2, e.y2)) why = "a solid of two equal corners";
                  },
                  [&](int32_t, const TJwwEntSld3& e) {
                    if (Same(e.x1, e.y1, e.x2, e.y2) || Same(e.x2, e.y2, e.x3, e.y3) ||
                        Same(e.x3, e.y3, e.x1, e.y1)) {
                      why = "a three-corner solid with two equal corners";
                    }
                  },
                  [&](int32_t, const TJwwEntSld4& e) {
                    // Corners 1 and 3 and corners 2 and 4 are compared, the diagonals.
                    // Neighbouring corners may coincide without an objection.
                    if (Same(e.x1, e.y1, e.x3, e.y3) || Same(e.x2, e.y2, e.x4, e.y4)) {
                      why = "a four-corner solid whose opposite corners meet";
                    }
                  },
                  [&](int32_t kind, const TJwwEntSldC& e) {
                    // This record type serves more than one kind, so the kind decides which codes
                    // pass: 5 and -1 are accepted for kEntSldC only, 0 and 100 for the others as
                    // well.
                    const bool codeOk = kind == kEntSldC
                                            ? (e.fl == 0 || e.fl == 5 || e.fl == 100 || e.fl == -1)
                                            : (e.fl == 0 || e.fl == 100);
                    if (e.cr <= kTol) {
                      why = "a round solid of radius " + Num(e.cr);
                    } else if (NearZero(e.he)) {
                      why = "a round solid of flatness 0";
                    } else if (!codeOk) {
                      why = "a round solid of code " + std::to_string(e.fl);
                    }
                  },
                  [&](int32_t, const TJwwEntSldD& e) {
                    if (e.cr <= kTol) {
                      why = "a ring solid of radius " + Num(e.cr);
                    } else if (e.ri <= kTol || e.ri >= e.cr - kTol) {
                      // The inner radius must lie strictly between 0 and the outer one, by more
                      // than the tolerance at both ends. For radius 10, inner radii 0 and 10 are
                      // both objected to.
                      why =
                          "a ring solid of inner radius " + Num(e.ri) + " for radius " + Num(e.cr);
                    } else if (NearZero(e.he)) {
                      why = "a ring solid of flatness 0";
                    }
                  },
                  [&](int32_t, const auto&) {},
              });
  return why;
}

bool HostColour(int32_t c) {
  return (c >= 1 && c <= 10) || (c >= 101 && c <= 356);
}
bool HostLineType(int32_t t) {
  return (t >= 1 && t <= 9) || (t >= 11 && t <= 19) || (t >= 31 && t <= 62);
}

// How the reader takes the number of an "lg", "ly", "lc" or "lt" line when
// that is not what it says: a layer (group) is one hexadecimal digit, and
// colours and line types have the host's ranges. Sets `error` for a number
// read as another one.
std::string AttributeMisread(int32_t row, const JwwDispatch& d, bool& error) {
  constexpr int32_t kLg = 14, kLy = 15, kLc = 16, kLt = 17;
  // Apart from picking the four rows, this makes sure that token 0 holds the two-letter word, so
  // that substr(2) below cannot throw.
  if (row < kLg || row > kLt || d.tokens.empty() || d.tokens[0].size() < 2) return "";
  const std::u16string& t0 = d.tokens[0];
  const std::u16string rest = t0.substr(2);
  std::string word(1, '"');
  word.append(U8(t0)).append(1, '"');
  if (row == kLg || row == kLy) {
    const char* what = row == kLg ? "layer group" : "layer";
    auto hex = [](char16_t c) {
      return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    };
    if (rest.empty()) return "";
    // Set ahead for the two misreadings that follow and cleared again when neither applies. "lgG"
    // reads as group 0 and "lg12" as group 1, both errors; "lgA" is fine.
    error = true;
    if (!hex(rest[0])) {
      return word + " reads as " + what + " 0: it is one hexadecimal digit, 0 to F";
    }
    if (rest.size() > 1) {
      const std::string digit = U8(rest.substr(0, 1));
      return word + " reads as " + what + " " + digit + ": it is one hexadecimal digit, 0 to F, " +
             "and what follows it is ignored";
    }
    error = false;
    return "";
  }
  if (rest.empty()) return "";
  const int32_t v = StrToIntSafe(rest);
  // An unreadable number also comes back as 0, so only the exact text "0" counts as a real zero.
  // "lcx" is an error here, while "lc0" goes on to the range check and gets a warning, because
  // error stays false.
  if (v == 0 && rest != u"0") {
    error = true;
    return word + " reads as " + (row == kLc ? "colour" : "line type") + " 0";
  }
  if (row == kLc && !HostColour(v)) {
    return "colour " + std::to_string(v) +
           " is none of the host's (1 to 9, 10 with an RGB value, 101 to 356)";
  }
  if (row == kLc && v == 10 && d.count < 2) return "colour 10 without its RGB value";
  if (row == kLt && !HostLineType(v)) {
    return "line type " + std::to_string(v) + " is none of the host's (1 to 9, 11 to 19, 31 to 62)";
  }
  return "";
}

std::string WhatTheCoordinateLineBecame(const TJGdata& jg, int32_t before) {
  // Must run after the dispatch, with the entity count taken before it. An unchanged count means
  // the line made no entity of its own; otherwise index before is the first new one.
  if (jg.EntN == before) return "the pending line of the dimension begun by \"msg\"";
  std::string s = "a line";
  VisitEntity(jg, before,
              Overloaded{[&](int32_t, const TJwwEntLine& e) {
                           s = "a line from " + Pt(e.x1, e.y1) + " to " + Pt(e.x2, e.y2);
                         },
                         [](int32_t, const auto&) {}});
  return s;
}

}  // namespace

// Only the start of the line is compared, behind any blanks and tabs, so every line beginning with
// "he" counts as a message, whatever follows. Comments ("h#") and "hq" give an empty result and go
// through the audit.
std::string AnswerMessage(std::u16string_view line) {
  size_t at = 0;
  while (at < line.size() && (line[at] == u' ' || line[at] == u'\t')) ++at;
  line.remove_prefix(at);
  if (line.starts_with(u"he")) return "he";
  if (line.starts_with(u"h/")) return "h/";
  return "";
}

void AuditLine(TJGdata& jg, int32_t n, const std::u16string& line, bool onlyLine,
               std::vector<Finding>& found, std::vector<int32_t>* lineOf) {
  // The messages are built once per line the audit objects to, not a hot path.
  // NOLINTBEGIN(performance-inefficient-string-concatenation)
  // The transform's own error message and the hand-over to another
  // transform: answers the host shows or follows, not drawing commands.
  if (!AnswerMessage(line).empty()) return;
  // The dispatch changes the model even when the line is then objected to. The count taken here is
  // what later tells the line's own entities from the earlier ones.
  const int32_t before = jg.EntN;
  const JwwDispatch d = JwwDispatchLine(line, &jg);
  if (lineOf) lineOf->resize(static_cast<size_t>(jg.EntN), n);
  if (d.count == 0) return;
  Finding f;
  f.line = n;
  f.text = U8(line);
  const std::u16string& t0 = d.tokens[0];
  // Appended rather than concatenated: GCC 12 at -O3 warns falsely
  // (-Wrestrict) on the concatenation of a literal and a temporary here.
  std::string word(1, '"');
  word.append(U8(t0)).append(1, '"');
  std::string counted = std::to_string(d.count) + (d.count == 1 ? " token" : " tokens");
  if (!line.empty() && (line.back() == u' ' || line.back() == u'\t')) {
    counted += " (the blank at the end of the line makes a token of its own)";
  }
  if (d.row == kJwwRowNone) {
    const bool comment = t0.starts_with(u"h#");
    const bool nothing = t0 == u"hq" && d.count == 1 && onlyLine;
    if (comment || nothing) return;
    f.error = true;
    // The missed rows come first, since a known word with a wrong token count deserves the count
    // it needs rather than a general message.
    if (!d.missed.empty()) {
      f.what = "ignored: " + word + " takes " + Needs(d.missed) + ", the line has " + counted;
    } else if (t0 == u"hq") {
      f.what = "ignored: \"hq\" answers \"nothing sent\" only as the one line of an answer";
    } else {
      f.what = "ignored: no command fits " + word + " with " + counted;
    }
    found.push_back(f);
    return;
  }
  if (d.row == kJwwRowCoordinateLine) {
    const std::string became = WhatTheCoordinateLineBecame(jg, before);
    // Four tokens that fit no command still draw something, so the finding also says what came of
    // them. The cases run from the most specific to the least: a known word with a wrong count, a
    // comment, an unknown word, and last a token that is no number.
    if (!d.missed.empty()) {
      f.error = true;
      f.what = word + " takes " + Needs(d.missed) + "; with 4 it is read as a coordinate line, " +
               became;
    } else if (t0.starts_with(u"h#")) {
      f.error = true;
      f.what = "a comment of 4 tokens is read as a coordinate line, " + became;
    } else if (!IsNumber(t0) && !LooksNumeric(t0)) {
      f.error = true;
      f.what =
          word + " is no command; the line of 4 tokens is read as a coordinate line, " + became;
    } else {
      // Starts at token 0, since a coordinate line has no command word. For "0 0 1,5 0" the
      // finding names "1,5". Only the first such token is reported.
      for (int32_t k = 0; k < d.count; ++k) {
        if (IsNumber(d.tokens[static_cast<size_t>(k)])) continue;
        f.error = true;
        f.what = "\"" + U8(d.tokens[static_cast<size_t>(k)]) +
                 "\" is no number and reads as 0: " + became;
        break;
      }
    }
    if (!f.what.empty()) found.push_back(f);
    if (f.error) return;
  }
  if (const int32_t last = NumbersUpTo(d.row); last > 0) {
    // Token 0 is left out here as the command word. The check against d.count keeps the index
    // inside the line, and the first bad token ends the audit of this line.
    for (int32_t k = 1; k <= last && k < d.count; ++k) {
      const std::u16string& t = d.tokens[static_cast<size_t>(k)];
      if (IsNumber(t)) continue;
      f.error = true;
      f.what = "token " + std::to_string(k) + " \"" + U8(t) + "\" is no number and reads as 0";
      found.push_back(f);
      break;
    }
    if (f.error) return;
  }
  {
    bool error = false;
    const std::string misread = AttributeMisread(d.row, d, error);
    if (!misread.empty()) {
      // A copy, because a mere warning such as an unknown colour does not end the audit, and f
      // must stay unmarked for the findings that may follow.
      Finding a = f;
      a.error = error;
      a.what = misread;
      found.push_back(a);
      if (error) return;
    }
  }
  if (d.fractionalIntegers > 0) {
    f.error = true;
    f.what = d.fractionalIntegers == 1
                 ? "a number with a fraction or exponent in an integer field reads as 0"
                 : std::to_string(d.fractionalIntegers) +
                       " numbers with a fraction or exponent in integer fields read as 0";
    found.push_back(f);
    return;
  }
  // Covers just the entities this line made, and runs no round when it made none. Each can add its
  // own warning; the earlier returns keep a line already found in error from being judged by its
  // shape too.
  for (int32_t i = before; i < jg.EntN; ++i) {
    const std::string why = WriterObjection(jg, i);
    if (why.empty()) continue;
    Finding w = f;
    w.error = false;
    w.what = why.find("sent again") == std::string::npos ? why + ": the writer would drop it" : why;
    found.push_back(w);
  }
  // NOLINTEND(performance-inefficient-string-concatenation)
}

std::vector<Finding> Audit(TJGdata& jg, const std::vector<std::u16string>& lines,
                           std::vector<int32_t>* lineOf) {
  std::vector<Finding> found;
  // Entities already in the model get 0, meaning no line of this answer made them. Without this
  // padding the first line read would be named as their origin.
  if (lineOf && lineOf->size() < static_cast<size_t>(jg.EntN)) {
    lineOf->resize(static_cast<size_t>(jg.EntN), 0);
  }
  size_t filled = 0;
  // Counted over the whole answer beforehand, because whether "hq" is acceptable depends on the
  // lines after it as well.
  for (const auto& l : lines) filled += StripBlanks(l).empty() ? 0U : 1U;
  for (size_t n = 0; n < lines.size(); ++n) {
    AuditLine(jg, static_cast<int32_t>(n + 1), lines[n], filled == 1, found, lineOf);
  }
  return found;
}

// Warnings alone give false, and so does an empty list.
bool HasError(const std::vector<Finding>& findings) {
  for (const auto& f : findings) {
    if (f.error) return true;
  }
  return false;
}

std::string FormatFindings(const std::vector<Finding>& findings) {
  std::ostringstream o;
  int32_t errors = 0, warnings = 0;
  // Findings keep the order in which they were added, and one line of the answer may appear
  // several times; the totals count findings, not lines.
  for (const auto& f : findings) {
    (f.error ? errors : warnings) += 1;
    o << "line " << f.line << ": " << (f.error ? "error" : "warning") << ": " << f.text << "\n"
      << "    " << f.what << "\n";
  }
  o << errors << (errors == 1 ? " error, " : " errors, ") << warnings
    << (warnings == 1 ? " warning\n" : " warnings\n");
  return o.str();
}

}  // namespace k274host

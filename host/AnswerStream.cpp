/*
 * Reads an answer in two passes. Summarize comes first, because ApplyEachLine needs its count of
 * filled lines to judge a lone "hq". Both number lines through ForEachLine, so their numbers
 * agree. ApplyEachLine then audits line by line and, unless told to keep them, empties the model's
 * entities along the way.
 */
#include "host/AnswerStream.h"

#include "common/MyFunc.h"
#include "exchange/EntityKinds.h"
#include "host/Audit.h"
#include "host/Text.h"
#include "platform/Codecs.h"

namespace k274host {
namespace {

// The model lets go of its entities once it holds this many.
constexpr int32_t kMostHeld = 4096;

void DropEntities(TJGdata& jg) {
  // The kinds' counts and the order count go to zero together, so no order entry names a record
  // beyond its kind's count.
  jwwgaibu::ForEachKind([&](auto k) {
    using K = decltype(k);
    jg.*K::count = 0;
  });
  jg.EntN = 0;
}

}  // namespace

void ForEachLine(std::string_view bytes,
                 const std::function<void(int32_t n, std::u16string_view line)>& f) {
  platform::TextEncoding enc = platform::TextEncoding::Ansi;
  int32_t n = 0;
  platform::DecodeLines(bytes, enc, [&](std::u16string_view line) { f(++n, line); });
}

AnswerSummary Summarize(std::string_view bytes) {
  AnswerSummary s;
  ForEachLine(bytes, [&](int32_t n, std::u16string_view line) {
    s.lines = n;
    const std::u16string l(line);
    const std::u16string bare = StripBlanks(l);
    if (!bare.empty()) {
      // filled is still 0 only at the first line that is not blank, so an "hq" further down leaves
      // the flag alone.
      if (s.filled == 0) s.unanswered = bare == u"hq";
      ++s.filled;
    }
    const std::string m = AnswerMessage(l);
    if (m.empty()) return;
    // Blanks may stand before the word, so the text starts two characters from the first h: "
    // heBad" gives "Bad".
    const std::string text = U8(line.substr(line.find(u'h') + 2));
    if (m == "he" && s.message.empty()) s.message = text.empty() ? "(no text)" : text;
    if (m == "h/" && s.handOver.empty()) s.handOver = text;
  });
  return s;
}

void ApplyEachLine(Applied& host, std::string_view bytes, const AnswerSummary& summary,
                   std::vector<Finding>& findings,
                   const std::function<void(int32_t line, int32_t from, int32_t to)>& made,
                   bool keep) {
  BeginAnswer(host);
  TJGdata& jg = host.model;
  if (!keep) DropEntities(jg);
  std::u16string line;
  ForEachLine(bytes, [&](int32_t n, std::u16string_view text) {
    line.assign(text);
    const int32_t before = jg.EntN;
    AuditLine(jg, n, line, summary.filled == 1, findings);
    // Reported before the drop below, so the indices are still good during the call.
    if (jg.EntN > before) made(n, before, jg.EntN);
    if (!keep && jg.EntN >= kMostHeld) DropEntities(jg);
  });
}

}  // namespace k274host

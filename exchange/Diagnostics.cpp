#include "exchange/Diagnostics.h"

#include "exchange/FileRuns.h"
#include "platform/TextFile.h"

namespace jwwgaibu {

namespace {

static_assert(Losses::kFirstLines == platform::CodecLosses::kFirstLines);

Losses From(const platform::CodecLosses& c) {
  return Losses{c.count, c.firstLines, c.moreLines};
}

// "3 lines that fit no command (lines 4, 9, 12)", with ", ..." where lines
// were left out; nothing for none.
std::string Line(const Losses& l, const char* one, const char* many, const char* what) {
  if (l.count == 0) return {};
  std::string s = std::to_string(l.count) + " " + (l.count == 1 ? one : many) + " " + what;
  s += l.firstLines.size() == 1 ? " (line " : " (lines ";
  for (std::size_t k = 0; k < l.firstLines.size(); ++k) {
    if (k > 0) s += ", ";
    s += std::to_string(l.firstLines[k]);
  }
  if (l.moreLines) s += ", ...";
  return s + ")\n";
}

}  // namespace

LoadReport OpenTempFileReporting(TJGdata& d, const std::u16string& fn) {
  platform::CodecLosses unknown, undecoded;
  LoadReport r;
  r.found = exchangefile::Load(d, fn, &unknown, &undecoded);
  r.unknownLines = From(unknown);
  r.undecodedBytes = From(undecoded);
  return r;
}

SaveReport SaveTempFileReporting(TJGdata& d, const std::u16string& fn) {
  platform::CodecLosses unwritable;
  SaveReport r;
  r.saved = exchangefile::Save(d, fn, &unwritable);
  r.unwritable = From(unwritable);
  return r;
}

std::string ReportText(const LoadReport& r) {
  if (!r.found) return "no exchange file could be read\n";
  return Line(r.unknownLines, "line", "lines", "that fit no command, ignored") +
         Line(r.undecodedBytes, "byte", "bytes", "that could not be decoded, read as U+FFFD");
}

std::string ReportText(const SaveReport& r) {
  std::string s = r.saved ? "" : "the answer could not be written\n";
  return s + Line(r.unwritable, "character", "characters",
                  "with no form in the answer's encoding, written as '?' (U+FFFD in UTF-8)");
}

}  // namespace jwwgaibu

/*
 * Runs the exchange file's load and save with loss counters attached, and turns the results into
 * English text. The two Reporting functions pass local counters to exchangefile, copy them into a
 * report through From, and give it back without printing. Each ReportText overload then joins
 * sentences built by Line, which all end in a newline, so a report with nothing to tell is an
 * empty string.
 */
#include "exchange/Diagnostics.h"

#include "exchange/FileRuns.h"
#include "exchange/Internals.h"
#include "platform/TextFile.h"

namespace jwwgaibu {

namespace {

// From hands firstLines over unchanged, so both types must keep the same limit; a difference stops
// the build.
static_assert(Losses::kFirstLines == platform::CodecLosses::kFirstLines);

Losses From(const platform::CodecLosses& c) {
  return Losses{c.count, c.firstLines, c.moreLines};
}

// "3 lines that fit no command (lines 4, 9, 12)", with ", ..." where lines
// were left out; nothing for none. `after` follows the line numbers.
std::string Line(const Losses& l, const char* one, const char* many, const char* what,
                 const char* after = "") {
  if (l.count == 0) return {};
  std::string s = std::to_string(l.count) + " " + (l.count == 1 ? one : many) + " " + what;
  if (!l.firstLines.empty()) {
    s += l.firstLines.size() == 1 ? " (line " : " (lines ";
    for (std::size_t k = 0; k < l.firstLines.size(); ++k) {
      if (k > 0) s += ", ";
      s += std::to_string(l.firstLines[k]);
    }
    if (l.moreLines) s += ", ...";
    s += ")";
  }
  return s + after + "\n";
}

// Block references are the host's own; no command writes them back.
std::string BlocksLine(const Losses& l) {
  return Line(l, "block reference", "block references", "not written",
              ": re-emission writes none, and the host erases them unless the batch file asks "
              "#ht1");
}

}  // namespace

LoadReport OpenTempFileReporting(TJGdata& d, const std::u16string& fn) {
  platform::CodecLosses unknown, undecoded, fractional;
  LoadReport r;
  r.found = exchangefile::Load(d, fn, &unknown, &undecoded, &fractional);
  r.unknownLines = From(unknown);
  r.undecodedBytes = From(undecoded);
  r.fractionalIntegers = From(fractional);
  return r;
}

SaveReport SaveTempFileReporting(TJGdata& d, const std::u16string& fn) {
  platform::CodecLosses unwritable;
  SaveReport r;
  r.saved = exchangefile::Save(d, fn, &unwritable);
  r.unwritable = From(unwritable);
  // Block references count only once re-emission has run on `d`; a save before that reports none.
  r.blocksLeftOut = TJGdataInternals::BlocksLeftOut(d);
  return r;
}

std::string ReportText(const LoadReport& r) {
  // A failed load reports this sentence alone, leaving its counters out.
  if (!r.found) return "no exchange file could be read\n";
  return Line(r.unknownLines, "line", "lines", "that fit no command, ignored") +
         Line(r.undecodedBytes, "byte", "bytes", "that could not be decoded, read as U+FFFD") +
         Line(r.fractionalIntegers, "number", "numbers",
              "with a fraction or exponent in an integer field, read as 0");
}

std::string ReportText(const SaveReport& r) {
  // Unlike a failed load, a failed save still lists its losses after this sentence.
  std::string s = r.saved ? "" : "the answer could not be written\n";
  return s +
         Line(r.unwritable, "character", "characters",
              "with no form in the answer's encoding, written as '?' (U+FFFD in UTF-8)") +
         BlocksLine(r.blocksLeftOut);
}

std::string ReportText(const ReemissionReport& r) {
  return (r.stopped ? std::string("Esc stopped the re-emission; the answer so far is dropped\n")
                    : std::string()) +
         BlocksLine(r.blocksLeftOut);
}

}  // namespace jwwgaibu

// Loading and saving with a report of what did not come through: the same
// as OpenTempFile and SaveTempFile, which stay silent by design (a tool run
// by the host has nobody to tell), plus counts a tool can print to standard
// error or keep in a log.
//
//   TJGdata jg;
//   const jwwgaibu::LoadReport in = jwwgaibu::OpenTempFileReporting(jg, path);
//   std::fputs(jwwgaibu::ReportText(in).c_str(), stderr);   // empty when all was read
//   ...
//   const jwwgaibu::SaveReport out = jwwgaibu::SaveTempFileReporting(jg, path);
//   std::fputs(jwwgaibu::ReportText(out).c_str(), stderr);
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace jwwgaibu {

// How many, and the first few lines they were on (numbered from 1 as lines
// of the file, increasing, each once).
struct Losses {
  static constexpr std::size_t kFirstLines = 5;
  std::size_t count = 0;
  std::vector<std::size_t> firstLines;  // at most kFirstLines
  bool moreLines = false;               // losses on lines after the last of firstLines
};

struct LoadReport {
  bool found = false;     // what OpenTempFile gives: the file was found and read
  Losses unknownLines;    // lines that fit no command and were ignored (blank ones aside)
  Losses undecodedBytes;  // bytes that decode to no character; each read as U+FFFD
  // Numbers with a fraction or an exponent ("4.0", "1e2") in a field that
  // takes an integer (a colour, a code, a count), where they read as 0.
  Losses fractionalIntegers;
};

struct SaveReport {
  bool saved = false;  // what SaveTempFile gives: the file holds the whole answer
  // Characters the answer's encoding has no form for: written as '?' in the
  // ANSI code page, or as U+FFFD for an unpaired surrogate in UTF-8.
  Losses unwritable;
  // Block references held but missing from the answer: re-emission writes
  // none, so once it has run every held one is counted, with the lines of
  // the file they were read from. The host erases them with the rest of
  // what it handed over, unless the batch file asks "#ht1".
  Losses blocksLeftOut;
};

// What one re-emission (jwwgaibu::Reemit) did not write.
struct ReemissionReport {
  bool stopped = false;  // Esc stopped it; the answer so far was thrown away
  Losses blocksLeftOut;  // block references, as in SaveReport
};

// d.OpenTempFile(fn), and what it could not take in.
LoadReport OpenTempFileReporting(TJGdata& d, const std::u16string& fn);
// d.SaveTempFile(fn), and what it could not write.
SaveReport SaveTempFileReporting(TJGdata& d, const std::u16string& fn);

// One English line for each thing worth saying, each ending in a line feed;
// empty when everything came through.
std::string ReportText(const LoadReport& r);
std::string ReportText(const SaveReport& r);
std::string ReportText(const ReemissionReport& r);

}  // namespace jwwgaibu

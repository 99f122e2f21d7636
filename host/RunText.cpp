// The plain report of a run, for eyes.
#include <ostream>
#include <sstream>

#include "host/Describe.h"
#include "host/Report.h"
#include "host/Text.h"

namespace k274host {
namespace {

// Each line gets two spaces in front. A last line without a newline still ends in one, and empty
// text prints nothing.
void Indented(std::ostream& out, std::string_view text) {
  std::istringstream lines{std::string(text)};
  for (std::string l; std::getline(lines, l);) {
    // getline cuts at the LF only, so text with CR LF line ends would leave a CR at the end of
    // each line.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out << "  " << l << "\n";
  }
}

std::string Joined(const std::vector<std::string>& words) {
  std::string s;
  for (const auto& w : words) {
    if (!s.empty()) s += ' ';
    // An empty word would vanish from the joined line and one with a space would read as two, so
    // both get quotes: the words a, "b c" and an empty one give a "b c" "".
    const bool quote = w.empty() || w.find_first_of(" \t\"") != std::string::npos;
    s += quote ? "\"" + w + "\"" : w;
  }
  return s;
}

std::string Names(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// Runs for failed runs as well as good ones, so each line is tied to a field being filled: a run
// that stopped early prints just the part it had reached.
void Before(const RunReport& rep, const RunRequest& req, std::ostream& out) {
  if (!rep.runFolder.empty()) {
    out << "run folder: " << rep.runFolder << (req.keep.empty() ? "" : " (kept)") << "\n";
  }
  for (const auto& n : rep.notCopied) out << "not copied into it: " << n << "\n";
  if (rep.batchFile) {
    const BatchFile& b = *rep.batchFile;
    out << "batch file: " << U8(b.memo);
    if (b.menu && req.menu > 0) {
      // The menu number counts from 1, so item 1 is menuItems[0], and 0 means that none was
      // chosen. It is not compared with the length of the list here; it must already fit.
      out << "; menu item " << req.menu << " "
          << U8(b.menuItems[static_cast<size_t>(req.menu - 1)]);
    }
    out << "\n";
    for (const auto& d : rep.section.others) {
      out << "asked of the host: #" << U8(d.word) << " (line " << d.line << "): " << d.what << "\n";
    }
    for (const auto& d : b.unknown) {
      out << "not understood, nothing done: #" << U8(d.word) << " (line " << d.line << ")\n";
    }
  }
  if (!rep.exchange.empty()) {
    out << "exchange file: " << rep.exchange << " (" << EncodingName(rep.encoding) << ")\n";
  }
  if (rep.pointsReplaced) {
    out << "indicated points, in place of the input's:";
    for (const auto& l : rep.pointLines) out << " " << U8(l) << ";";
    // Replacing the input's points with an empty list is a valid request, and it is said in words
    // so that the line does not end at its colon.
    if (rep.pointLines.empty()) out << " none";
    out << "\n";
  }
  for (const auto& n : rep.notes) out << "note: " << n << "\n";
  for (const auto& w : rep.warnings) out << "warning: " << w << "\n";
  if (rep.wine) out << "under Wine, locale " << rep.locale << "\n";
  if (rep.sandboxed) out << "confined with bubblewrap: only the run folder is writable\n";
  // Runner::Command fills the word list for batch files too, so the single string has to be tested
  // first or it would never be shown.
  if (!rep.commandLine.empty()) {
    out << "command: " << rep.commandLine << "\n";
  } else if (!rep.command.empty()) {
    out << "command: " << Joined(rep.command) << "\n";
  }
}

// What the tool printed, decoded; standard error where the failure is said.
void Printed(const RunReport& rep, std::ostream& out, std::ostream& err, bool failed) {
  const auto& r = rep.process;
  if (!r.started) return;
  const std::string who = rep.batch ? "the batch file" : "the tool";
  const std::string whose = " of " + who + (rep.wine ? " and Wine" : "");
  if (!r.output.empty()) {
    out << "standard output" << whose << ":\n";
    Indented(out, Readable(r.output));
  }
  // Standard output goes to out either way. On failure the error text joins the reason on err, and
  // an empty one is mentioned, so the reader knows there was nothing to see.
  std::ostream& to = failed ? err : out;
  if (r.errorOutput.empty()) {
    if (failed) to << "standard error" << whose << ": (empty)\n";
  } else {
    to << "standard error" << whose << ":\n";
    Indented(to, Readable(r.errorOutput));
  }
}

// Both failures printed here are set without touching the status: a run folder that stays behind
// or settings that were not copied do not undo an answer.
void After(const RunReport& rep, std::ostream& out, std::ostream& err) {
  if (!rep.ended.empty()) {
    out << "processes ended with the run: " << rep.ended.size() << " (" << Names(rep.ended)
        << ")\n";
  }
  if (rep.wineEnded > 0)
    out << "Wine's own processes ended with the run: " << rep.wineEnded << "\n";
  if (rep.settingsBack) {
    out << "settings: " << rep.settingsName << " copied back into " << rep.settings << "\n";
  }
  if (!rep.settingsFailure.empty()) err << "k274host: " << rep.settingsFailure << "\n";
  if (!rep.removal.empty()) err << "k274host: the run folder is left: " << rep.removal << "\n";
}

// A process that never started has no exit status and no output, so that case gives just the
// reason and the closing lines.
void NoAnswer(const RunReport& rep, std::ostream& out, std::ostream& err) {
  if (!rep.process.started) {
    err << "k274host: " << rep.failure << "\n";
    After(rep, out, err);
    return;
  }
  out << (rep.batch ? "batch file" : "tool") << " exit status: " << rep.process.exitCode << "\n";
  err << "k274host: no answer: " << rep.failure << "\n";
  // Set by Runner::Answer when the file did change but the run failed, for example when the tool
  // wrote it and then ended with status 3. It is shown as a hint and does not count as the answer.
  if (rep.answerLeft) {
    err << rep.answerFile << " holds all the same (" << Summarize(rep.answer).lines << " lines):\n";
    ForEachLine(rep.answer, [&](int32_t, std::u16string_view l) { err << "  " << U8(l) << "\n"; });
  }
  Printed(rep, out, err, true);
  After(rep, out, err);
}

}  // namespace

// Takes one of three ways: a usage error, a run without an answer, or the full report. The reading
// in a is used only on the third, after hasAnswer has been checked.
void ReportText(const RunReport& rep, const RunRequest& req, const RunReading& a, std::ostream& out,
                std::ostream& err) {
  // Nothing was run for a request that does not fit, so the rest of the report would be empty.
  if (rep.status == 2) {
    err << "k274host: " << rep.failure << "\n('k274host run --help' tells more)\n";
    return;
  }
  Before(rep, req, out);
  if (!rep.hasAnswer) return NoAnswer(rep, out, err);
  out << (rep.batch ? "batch file" : "tool") << " exit status: " << rep.process.exitCode << "\n";
  Printed(rep, out, err, false);
  out << "answer (" << a.summary.lines << " lines, " << EncodingName(a.encoding);
  // Answer keeps the name as it found it in the folder, so a tool that wrote jwc_temp.txt gets its
  // spelling shown here.
  if (rep.answerFile != "JWC_TEMP.TXT") out << ", written as " << rep.answerFile;
  out << "):\n";
  ForEachLine(rep.answer, [&](int32_t, std::u16string_view l) { out << "  " << U8(l) << "\n"; });
  const std::string& message = a.summary.message;
  if (!message.empty()) out << "the transform's own error message: " << message << "\n";
  if (!a.summary.handOver.empty()) {
    out << "hands over to another transform: " << a.summary.handOver << "\n";
  }
  out << "the host draws, starting in layer group " << Hex(a.layerGroup) << ", layer "
      << Hex(a.layer) << ", colour " << a.colour << ", line type " << a.lineType << ":\n";
  // Set inside the callback, so it stays false when no entity is handed over, and the heading is
  // then followed by "nothing".
  bool any = false;
  EachAnswerEntity(rep, [&](const TJGdata& jg, int32_t, int32_t from, int32_t to) {
    any = true;
    const std::string list = DrawList(jg, from, to);
    for (size_t at = 0; at < list.size();) {
      const size_t end = list.find('\n', at);
      out << "  " << std::string_view(list).substr(at, end - at + 1);
      at = end == std::string::npos ? list.size() : end + 1;
    }
  });
  if (!any) out << "  nothing\n";
  out << "audit of the answer:\n";
  Indented(out, FormatFindings(a.findings));
  After(rep, out, err);
  // One closing line at most goes to err, the host's own failure first. That can happen even with
  // an answer, when Runner::Answer could not write it to the requested file.
  if (!rep.failure.empty()) {
    err << "k274host: " << rep.failure << "\n";
  } else if (!message.empty()) {
    err << "k274host: the transform reports an error: " << message << "\n";
  } else if (HasError(a.findings)) {
    err << "k274host: the host would not read the whole answer (see the audit)\n";
  }
}

}  // namespace k274host

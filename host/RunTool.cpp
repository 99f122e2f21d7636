// Running the tool and reading its answer back.
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "host/RunFolder.h"
#include "host/Runner.h"
#include "host/Sandbox.h"
#include "host/Text.h"
#include "host/process/RegularFile.h"

namespace k274host::runner {
namespace {

// The numbers are Linux's. They are written out because the Windows headers define no SIGBUS or
// SIGKILL.
std::string SignalName(int sig) {
  switch (sig) {
    case 4:
      return "SIGILL";
    case 6:
      return "SIGABRT";
    case 7:
      return "SIGBUS";
    case 8:
      return "SIGFPE";
    case 9:
      return "SIGKILL";
    case 11:
      return "SIGSEGV";
    case 15:
      return "SIGTERM";
    default:
      return "signal " + std::to_string(sig);
  }
}

// The prefix is plain text, so its x stays small while the digits are upper case: 3221225477 gives
// 0xC0000005.
std::string Hex32(uint32_t v) {
  std::ostringstream s;
  s << "0x" << std::uppercase << std::hex << v;
  return s.str();
}

// The names of a file the sandbox's first process wrote, one a line.
std::vector<std::string> NamesIn(const fs::path& file) {
  std::string bytes;
  std::vector<std::string> names;
  // ReadRegularFile returns the reason for a failure, or an empty string. A missing list counts as
  // no names, not as a failed run.
  if (!os::ReadRegularFile(file.u16string(), bytes, 1 << 20).empty()) return names;
  std::istringstream in(bytes);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty()) names.push_back(l);
  }
  return names;
}

// The exit status the launcher wrote, whole; false when it wrote none.
bool StatusIn(const fs::path& file, int& status) {
  std::string bytes;
  if (!os::ReadRegularFile(file.u16string(), bytes, 64).empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(bytes.c_str(), &end, 10);
  // strtol leaves end at the start when it finds no digits, so an empty file counts as no status.
  // What follows the number, such as a line end, is ignored.
  if (end == bytes.c_str()) return false;
  status = static_cast<int>(v);
  return true;
}

}  // namespace

// Has to come before Execute, which wraps the program set here and depends on rep_.wine to know
// whether a prefix is needed.
Stop Runner::Command(os::ProcessRequest& pr) {
  pr.workingDir = run_.u16string();
  pr.captureErrors = true;
  pr.captureOutput = true;
  pr.emptyInput = true;
  pr.endAll = true;
  const fs::path toolInRun = run_ / tool_.filename();
  if (rep_.batch) {
    const std::u16string line = CommandLine(toolInRun, fit_.args);
    // Counted in UTF-16 units, before the launcher is written. A line of exactly the limit passes;
    // one unit more is a usage error with status 2.
    if (line.size() > kMostCommandLine) {
      return Usage("the command line is " + std::to_string(line.size()) +
                   " characters long; cmd takes " + std::to_string(kMostCommandLine) + " at most");
    }
    const fs::path launcher = control_ / "launch.bat";
    if (std::string e = os::WriteRegularFile(launcher.u16string(), Launcher(control_ / "status"));
        !e.empty()) {
      return Failed("cannot write the launcher: " + e);
    }
    // The line travels in the environment; the launcher itself is given only the path of the
    // status file.
    pr.env.push_back(u"K274HOST_COMMAND=" + line);
#ifdef _WIN32
    pr.program = u"cmd.exe";
    pr.args = {u"/c", WindowsPath(launcher)};
#else
    pr.program = u"wine";
    pr.args = {u"cmd", u"/c", WindowsPath(launcher)};
#endif
    rep_.commandLine = "cmd /c " + U8(line);
  } else {
    pr.program = toolInRun.u16string();
    pr.args = fit_.args;
  }
#ifndef _WIN32
  // Any other tool starts directly and leaves rep_.wine unset, so no locale is needed and no
  // prefix is made for it.
  if (rep_.batch || EndsWith(P8(tool_.filename()), ".exe")) {
    // A Japanese system, as the host's users have: Wine's ANSI code page
    // follows the locale, which must exist or Wine falls back to 1252.
    if (!os::LocaleInstalled(req_.locale)) {
      return Failed("the locale " + req_.locale +
                    " is not installed, so Wine would not run in its code page; install it "
                    "(locale-gen) or name another with --locale");
    }
    rep_.wine = true;
    rep_.locale = req_.locale;
    // A batch file already runs through wine. For an .exe the old program must move into the
    // arguments before it is overwritten: "tool.exe A" becomes "wine tool.exe A".
    if (!rep_.batch) {
      pr.args.insert(pr.args.begin(), pr.program);
      pr.program = u"wine";
    }
    // A value the user has set wins, and an empty one counts as unset. By default Wine's debug
    // messages are off, so they do not drown the tool's standard error.
    const char* debug = std::getenv("WINEDEBUG");
    pr.env.push_back(u"WINEDEBUG=" + W(debug && *debug ? debug : "-all"));
    pr.env.push_back(u"LANG=" + W(req_.locale));
    pr.env.push_back(u"LC_ALL=" + W(req_.locale));
  }
#endif
  // Recorded before Execute wraps the request, so the report shows the tool's command without
  // bubblewrap's options.
  rep_.command.push_back(U8(pr.program));
  for (const auto& a : pr.args) rep_.command.push_back(U8(a));
  return {};
}

Stop Runner::Execute(os::ProcessRequest& pr) {
  if (req_.sandbox && SandboxSupported()) {
    Confinement c{run_, control_, {}};
    if (rep_.wine) {
      // The prefix must exist before the sandbox starts, because inside it is mounted read-only.
      if (std::string why = WinePrefix(c.winePrefix, 300'000); !why.empty()) return Failed(why);
      pr.env.push_back(u"WINEPREFIX=" + W(c.winePrefix));
    }
    // Tried out first, so that trouble with bubblewrap is not taken for a failure of the tool.
    if (std::string why = SandboxWhyNot(); !why.empty()) {
      return Failed(why + "; --no-sandbox runs the tool unconfined");
    }
    // Moves the program and its arguments behind bwrap, so nothing may change them after this.
    Confine(pr, c);
    pr.uncounted = SandboxHelpers();
    rep_.sandboxed = true;
  }
  // The deadline was set in the constructor, so making a prefix and trying the sandbox have used
  // up part of it. The tool gets only what is left.
  if (Expired()) return Failed("the time limit ran out before the tool started");
  pr.timeoutMs = RemainingMs();
  rep_.process = os::RunProcess(pr);
  if (!rep_.process.started) {
    return Failed("cannot start " + U8(pr.program) + ": " + rep_.process.error);
  }
  std::vector<std::string> ended = rep_.process.ended;
  if (rep_.sandboxed) {
    // Processes ended inside the sandbox are known only from the list its first process writes;
    // they join those that RunProcess reports.
    for (auto& n : NamesIn(control_ / "ended")) ended.push_back(n);
    // The sandbox's shell gives a tool that a signal ended as 128 + the
    // signal, as shells do.
    auto& r = rep_.process;
    // Exit code 139 becomes signal 11, reported as SIGSEGV. Codes from 160 up stay ordinary exit
    // codes, and a batch file is left out because its status comes from the launcher's file.
    if (!rep_.batch && !r.timedOut && r.signal == 0 && r.exitCode > 128 && r.exitCode < 160) {
      r.signal = r.exitCode - 128;
      r.exitCode = -1;
    }
  }
  for (auto& n : ended) {
    if (rep_.wine && WinesOwn(n)) {
      ++rep_.wineEnded;
    } else {
      rep_.ended.push_back(std::move(n));
    }
  }
  int status = 0;
  // The process that ran here is cmd or wine, so the batch file's own status replaces its exit
  // code. If the launcher wrote none, the exit code stays.
  if (rep_.batch && !rep_.process.timedOut && StatusIn(control_ / "status", status)) {
    rep_.process.exitCode = status;
    // Windows exception codes have both top bits set, and as a signed number they are negative:
    // -1073741819 is 0xC0000005.
    rep_.process.exception =
        static_cast<uint32_t>(status) >= 0xC0000000u ? static_cast<uint32_t>(status) : 0;
  }
  return {};
}

// Needs the run folder, so it must come before Cleanup. If the tool left no settings file, FILE
// keeps what it had and no failure is noted.
void Runner::CopyBack() {
  // The settings the tool left go back into FILE, whatever the run gave.
  if (req_.settings.empty()) return;
  const fs::path settings = run_ / fs::path(settingsName_);
  const os::NodeKind k = os::KindAt(settings.u16string());
  if (k == os::NodeKind::File) {
    std::uint64_t copied = 0;
    const std::string why =
        os::CopyRegularFile(settings.u16string(), W(req_.settings), UINT64_MAX, copied);
    if (why.empty()) {
      rep_.settingsBack = true;
    } else {
      rep_.settingsFailure = "the settings were not copied back: " + why;
    }
  } else if (k != os::NodeKind::Absent) {
    rep_.settingsFailure = "the tool left " + U8(settingsName_) + " as " + os::KindName(k) +
                           ", not a regular file; not copied back";
  }
}

// First picks the file that holds the answer, then looks for a reason to refuse it. An empty
// rep_.failure after the chain of tests is what marks success.
void Runner::Answer() {
  const auto& r = rep_.process;
  const std::string who = rep_.batch ? "the batch file" : "the tool";
  // Windows matches names in any case: the answer is whichever the tool
  // wrote, the one changed when there are several.
  std::string unreadable;
  bool found = false;
  for (const fs::path& f : ExchangeFilesIn(run_)) {
    std::string bytes;
    const std::string why = os::ReadRegularFile(f.u16string(), bytes);
    // The first file is kept as a fallback even if unreadable or unchanged; a later one replaces
    // it only when it is readable and differs from what was handed over. With JWC_TEMP.TXT
    // unchanged and jwc_temp.txt new, the second one wins.
    if (found && (!why.empty() || bytes == rep_.handed)) continue;
    found = true;
    unreadable = why;
    rep_.answer = std::move(bytes);
    rep_.answerFile = P8(f.filename());
    if (why.empty() && rep_.answer != rep_.handed) break;
  }
  const bool changed = found && unreadable.empty() && rep_.answer != rep_.handed;
  // The first match wins, so causes come before their effects: a tool that was stopped or crashed
  // may also leave an unchanged file, and that would be the less useful reason.
  if (r.timedOut) {
    rep_.failure = who + " did not end within " + Num(req_.timeoutMs / 1000.0) +
                   " s and was stopped, with everything it started";
  } else if (r.signal != 0) {
    rep_.failure = who + " crashed (" + SignalName(r.signal) + ")";
  } else if (r.exception != 0) {
    rep_.failure = who + " crashed (exception " + Hex32(r.exception) + ")";
  } else if (r.exitCode != 0) {
    rep_.failure = who + " ended with exit status " + std::to_string(r.exitCode);
  } else if (!found) {
    rep_.failure = "JWC_TEMP.TXT is gone";
  } else if (!unreadable.empty()) {
    // The time limit covers reading the answer too, which is why it is tested once more after
    // this.
    rep_.failure = "the answer is not read: " + unreadable;
  } else if (Expired()) {
    rep_.failure = "the time limit ran out while the answer was read";
  } else if (!changed) {
    rep_.failure = "JWC_TEMP.TXT is unchanged";
  }
  if (!rep_.failure.empty()) {
    rep_.status = 1;
    rep_.outcome = "no answer";
    rep_.answerLeft = changed;
    // An unchanged file is just the input, so it is dropped rather than shown as something the
    // tool left.
    if (!changed) rep_.answer.clear();
    return;
  }
  rep_.hasAnswer = true;
  if (!req_.answer.empty()) {
    // hasAnswer stays true when this fails: the report still shows the whole answer, but the
    // status is 1.
    if (std::string why = os::WriteRegularFile(W(req_.answer), rep_.answer); !why.empty()) {
      rep_.status = 1;
      rep_.failure = "cannot write the answer: " + why;
    }
  }
}

// Called by RunTool and again by the destructor; the flag makes the second call do nothing.
// RunTool calls it before the report is printed, so that rep_.removal can appear there. The
// control folder goes even when the run folder is kept.
void Runner::Cleanup() {
  if (cleaned_) return;
  cleaned_ = true;
  if (!control_.empty()) RemoveFolder(control_);
  if (req_.keep.empty() && !run_.empty()) rep_.removal = RemoveFolder(run_);
}

}  // namespace k274host::runner

namespace k274host {

int RunTool(const RunRequest& req, std::ostream& out, std::ostream& err) {
  RunReport rep;
  // The runner holds a reference to rep, so rep is declared first and outlives it.
  runner::Runner r(req, rep);  // holds the batch file the report shows
  const runner::Stop s = r.Run();
  r.Cleanup();
  // A stop replaces whatever outcome was recorded so far, and clearing hasAnswer keeps the report
  // from showing an answer.
  if (s.Stopped()) {
    rep.status = s.status;
    rep.outcome = s.status == 2 ? "usage error" : "failed";
    rep.failure = s.why;
    rep.hasAnswer = false;
  }
  return Finish(rep, req, out, err);
}

}  // namespace k274host

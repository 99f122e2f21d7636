// Running a tool as the host does: a run folder of its own holding a copy of
// the tool's folder and the exchange file, one run with a time limit over
// the whole of it, the answer read back, applied on top of the input,
// audited. Batch files are read for their directives first.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>

#include "common/MyFunc.h"
#include "host/Batch.h"
#include "host/Host.h"
#include "host/Report.h"
#include "host/process/Process.h"
#include "host/process/RegularFile.h"
#include "platform/FileSystem.h"

namespace k274host {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return s;
}

bool EndsWith(const std::string& name, const char* tail) {
  const std::string t(tail);
  return name.size() >= t.size() && Lower(name.substr(name.size() - t.size())) == t;
}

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

std::string Hex32(uint32_t v) {
  std::ostringstream s;
  s << "0x" << std::uppercase << std::hex << v;
  return s.str();
}

std::u16string P16(const fs::path& p) {
  return p.u16string();
}
std::string P8(const fs::path& p) {
  return U8(p.u16string());
}

// A new folder under the system's temporary folder, only ours.
fs::path FreshRunFolder(std::string& why) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    why = "no temporary folder: " + ec.message();
    return {};
  }
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path dir = base / ("k274host-" + std::to_string(rd()) + std::to_string(rd()));
    if (fs::create_directory(dir, ec)) {
      fs::permissions(dir, fs::perms::owner_all, ec);
      return dir;
    }
  }
  why = "cannot create a run folder in " + P8(base);
  return {};
}

// The tool's folder, one level: its regular files (a link to one is copied
// as the file), not the exchange file, not subfolders, links to anything
// else or special files. Checks the deadline between files.
// A transform's folder is small; a tool in a shared folder (/usr/bin, a
// download folder) would copy it whole.
constexpr std::uintmax_t kMostCopied = std::uintmax_t{512} << 20;

std::string CopyToolFolder(const fs::path& from, const fs::path& to, Clock::time_point deadline,
                           std::vector<std::string>& skipped) {
  std::error_code ec;
  std::uintmax_t copied = 0;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    if (deadline != Clock::time_point{} && Clock::now() >= deadline) return "time";
    if (copied > kMostCopied) {
      return P8(from) + " holds more than 512 MiB; put the tool in a folder of its own";
    }
    const fs::path name = entry.path().filename();
    if (name == "JWC_TEMP.TXT") continue;
    const std::u16string src = P16(entry.path());
    os::NodeKind kind = os::KindAt(src);
    if (kind == os::NodeKind::Link) {
      std::error_code e2;
      const auto st = fs::status(entry.path(), e2);
      kind = fs::is_regular_file(st) ? os::NodeKind::File : os::NodeKind::Other;
      if (kind == os::NodeKind::File) {
        const fs::path target = fs::canonical(entry.path(), e2);
        if (e2) kind = os::NodeKind::Other;
        if (!e2) {
          std::string bytes;
          if (os::ReadRegularFile(P16(target), bytes).empty() &&
              os::WriteRegularFile(P16(to / name), bytes).empty()) {
            copied += bytes.size();
            fs::permissions(to / name, fs::status(target, e2).permissions(), e2);
            continue;
          }
        }
      }
    }
    if (kind != os::NodeKind::File) {
      if (kind != os::NodeKind::Folder) {
        skipped.push_back(P8(name) + " (" + os::KindName(kind) + ")");
      }
      continue;
    }
    std::string bytes;
    if (std::string why = os::ReadRegularFile(src, bytes); !why.empty()) {
      skipped.push_back(P8(name) + " (" + why + ")");
      continue;
    }
    if (std::string why = os::WriteRegularFile(P16(to / name), bytes); !why.empty()) {
      return why;
    }
    copied += bytes.size();
    fs::permissions(to / name, entry.status(ec).permissions(), ec);
  }
  if (ec) return "cannot list " + P8(from) + ": " + ec.message();
  return "";
}

std::u16string PointLine(int32_t n, const std::string& suffix, double x, double y) {
  return platform::PathFromUtf8("hp" + std::to_string(n) + suffix + " " + Num(x) + " " + Num(y));
}

// The usage error of a batch run, or "" when the request fits the chosen
// section; fills the hp lines and the arguments.
std::string FitBatch(const BatchFile& b, const RunRequest& req, BatchSection& section,
                     std::vector<std::u16string>& hp, std::vector<std::u16string>& args) {
  if (b.menu) {
    if (req.menu < 1 || static_cast<size_t>(req.menu) > b.menuItems.size()) {
      std::string s = "the batch file has a menu (" + U8(b.menuTitle) + "): --menu takes ";
      s += b.menuItems.empty() ? "no item, it lists none"
                               : "1 to " + std::to_string(b.menuItems.size());
      for (size_t k = 0; k < b.menuItems.size(); ++k) {
        s += (k == 0 ? " (" : ", ") + std::to_string(k + 1) + " " + U8(b.menuItems[k]);
      }
      return s + (b.menuItems.empty() ? "" : ")");
    }
    args.push_back(platform::PathFromUtf8(std::to_string(req.menu)));
  } else if (req.menu != 0) {
    return "the batch file has no menu (#hm), so --menu does not apply";
  }
  section = SectionFor(b, req.menu);
  const PointPlan plan = PlanPoints(section);
  const size_t given = req.points.size();
  if (given < plan.asked.size()) {
    const PointAsk& p = plan.asked[given];
    return "point " + std::to_string(p.n) + " is missing (" + U8(p.prompt) +
           "): the batch file asks " + std::to_string(plan.asked.size()) + " point" +
           (plan.asked.size() == 1 ? "" : "s") + ", " + std::to_string(given) + " given";
  }
  if (given > plan.Most()) {
    std::string s = "too many points: " + std::to_string(given) + " given, the batch file asks ";
    if (plan.Most() == 0) return s + "for none";
    s += std::to_string(plan.Most()) + " at most";
    if (plan.runTo > 0) {
      s += " (up to point " + std::to_string(plan.runTo) + ")";
    } else {
      const PointAsk& p = plan.asked.back();
      s += " (the last is point " + std::to_string(p.n) + ", " + U8(p.prompt) + ")";
    }
    return s;
  }
  for (size_t k = 0; k < given; ++k) {
    const auto [x, y] = req.points[k];
    if (k < plan.asked.size()) {
      hp.push_back(PointLine(plan.asked[k].n, plan.asked[k].suffix, x, y));
    } else {
      hp.push_back(PointLine(plan.runFrom + static_cast<int32_t>(k - plan.asked.size()), "", x, y));
    }
  }
  if (req.texts.size() < section.texts.size()) {
    const TextAsk& t = section.texts[req.texts.size()];
    return "text " + std::to_string(req.texts.size() + 1) + " is missing (" + U8(t.prompt) +
           "): the batch file asks " + std::to_string(section.texts.size()) + " typed text" +
           (section.texts.size() == 1 ? "" : "s") + ", --text gives them";
  }
  if (req.texts.size() > section.texts.size()) {
    return "too many texts: " + std::to_string(req.texts.size()) + " given, the batch file asks " +
           std::to_string(section.texts.size());
  }
  for (const auto& t : req.texts) {
    if (t.find('"') != std::string::npos) {
      return "a typed text with a double quote cannot reach a batch file intact: " + t;
    }
    args.push_back(platform::PathFromUtf8(t));
  }
  return "";
}

bool NeedsQuotes(const std::u16string& s) {
  return s.empty() || s.find_first_of(u" \t&|<>^(),;=") != std::u16string::npos;
}

}  // namespace

int RunTool(const RunRequest& req, std::ostream& out, std::ostream& err) {
  RunReport rep;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline =
      req.timeoutMs > 0 ? start + std::chrono::milliseconds(req.timeoutMs) : Clock::time_point{};
  auto expired = [&] { return req.timeoutMs > 0 && Clock::now() >= deadline; };
  auto remainingMs = [&]() -> int {
    if (req.timeoutMs <= 0) return 0;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 1));
  };
  auto fail = [&](int status, const std::string& why) {
    rep.status = status;
    rep.outcome = status == 2 ? "usage error" : "failed";
    rep.failure = why;
    return Finish(rep, req, out, err);
  };

  std::error_code ec;
  const fs::path tool = fs::absolute(fs::path(platform::PathFromUtf8(req.tool)), ec);
  if (ec || !fs::is_regular_file(tool, ec)) return fail(1, "no tool at " + req.tool);
  rep.tool = P8(tool);
  const std::string toolName = P8(tool.filename());
  const bool batch = EndsWith(toolName, ".bat") || EndsWith(toolName, ".cmd");
  rep.batch = batch;

  // The batch file's directives: what to ask, what to pass.
  BatchFile bf;
  BatchSection section;
  std::vector<std::u16string> hp;
  std::vector<std::u16string> args;
  if (batch) {
    std::string text;
    if (std::string why = os::ReadRegularFile(P16(tool), text); !why.empty()) {
      return fail(1, "cannot read the batch file: " + why);
    }
    bf = ParseBatch(os::DecodeCp932(text));
    if (std::string why = FitBatch(bf, req, section, hp, args); !why.empty()) return fail(2, why);
    rep.batchFile = &bf;
    rep.section = section;
  } else {
    if (req.menu != 0 || !req.texts.empty()) {
      return fail(2, "--menu and --text are for batch files; " + toolName + " is none");
    }
    for (size_t k = 0; k < req.points.size(); ++k) {
      const auto [x, y] = req.points[k];
      if (k >= 99) return fail(2, "too many points: the host has points 1 to 99");
      hp.push_back(PointLine(static_cast<int32_t>(k + 1), "", x, y));
    }
  }
  for (const auto& a : req.args) args.push_back(platform::PathFromUtf8(a));

  // What the run writes outside its folder must be a regular file or
  // nothing yet; said before anything runs, and checked again at the write.
  for (const auto& [option, path] :
       {std::pair<const char*, const std::string&>{"--answer", req.answer},
        {"--svg", req.svg},
        {"--settings", req.settings}}) {
    if (path.empty()) continue;
    const os::NodeKind k = os::KindAt(platform::PathFromUtf8(path));
    if (k != os::NodeKind::Absent && k != os::NodeKind::File) {
      return fail(
          1, std::string(option) + " " + path + " is " + os::KindName(k) + ", not a regular file");
    }
  }

  std::string input;
  if (std::string why = os::ReadRegularFile(platform::PathFromUtf8(req.input), input);
      !why.empty()) {
    return fail(1, "cannot read the input: " + why);
  }
  const Encoding encoding = req.encoding.value_or(EncodingOf(input));
  rep.encoding = encoding;
  rep.pointsReplaced = batch || !req.points.empty();
  rep.pointLines = hp;
  rep.handed = batch || !req.points.empty() ? EncodeLines(WithPoints(LinesOf(input), hp), encoding)
                                            : Reencode(input, encoding);
  if (encoding == Encoding::Cp932 && os::AnsiCodePage() != 932) {
    rep.notes.push_back("the system's ANSI code page is " + std::to_string(os::AnsiCodePage()) +
                        ", not 932: the tool reads and writes JWC_TEMP.TXT in code page " +
                        std::to_string(os::AnsiCodePage()) +
                        ", and so does this host; a Japanese host writes code page 932");
  }

  // The settings file the tool keeps beside its executable.
  std::u16string settingsName;
  if (batch) {
    const std::u16string exe = StartedExe(bf);
    settingsName =
        exe.empty() ? P16(tool.stem()) + u".dat" : exe.substr(0, exe.size() - 4) + u".dat";
  } else {
    settingsName = P16(tool.stem()) + u".dat";
  }

  // The run folder.
  fs::path run;
  if (!req.keep.empty()) {
    run = fs::absolute(fs::path(platform::PathFromUtf8(req.keep)), ec);
    const os::NodeKind k = os::KindAt(P16(run));
    if (k == os::NodeKind::Absent) {
      if (!fs::create_directories(run, ec)) return fail(1, "cannot create " + req.keep);
    } else if (k != os::NodeKind::Folder || !fs::is_empty(run, ec)) {
      return fail(1, "--keep " + req.keep + " must name a new or empty folder");
    }
  } else {
    std::string why;
    run = FreshRunFolder(why);
    if (run.empty()) return fail(1, why);
  }
  rep.runFolder = P8(run);
  struct Cleanup {
    fs::path dir;
    bool keep;
    ~Cleanup() {
      std::error_code e;
      if (!keep && !dir.empty()) fs::remove_all(dir, e);
    }
  } cleanup{run, !req.keep.empty()};

  if (std::string why = CopyToolFolder(tool.parent_path(), run, deadline, rep.notCopied);
      !why.empty()) {
    if (why == "time") return fail(1, "the time limit ran out while the tool's folder was copied");
    return fail(1, "cannot copy the tool's folder: " + why);
  }
  const fs::path settingsInRun = run / fs::path(settingsName);
  if (!req.settings.empty()) {
    rep.settings = req.settings;
    rep.settingsName = U8(settingsName);
    const std::u16string given = platform::PathFromUtf8(req.settings);
    const os::NodeKind k = os::KindAt(given);
    if (k == os::NodeKind::File) {
      std::string bytes;
      if (std::string why = os::ReadRegularFile(given, bytes); !why.empty()) {
        return fail(1, "cannot read the settings: " + why);
      }
      if (std::string why = os::WriteRegularFile(P16(settingsInRun), bytes); !why.empty()) {
        return fail(1, "cannot write the settings: " + why);
      }
    } else if (k == os::NodeKind::Absent) {
      fs::remove(settingsInRun, ec);  // the tool starts without settings
    } else {
      return fail(1,
                  "--settings " + req.settings + " is " + os::KindName(k) + ", not a regular file");
    }
  }
  const fs::path exchange = run / "JWC_TEMP.TXT";
  rep.exchange = P8(exchange);
  if (std::string why = os::WriteRegularFile(P16(exchange), rep.handed); !why.empty()) {
    return fail(1, "cannot write the exchange file: " + why);
  }
  if (batch && !bf.cd) {
    rep.notes.push_back(
        "the batch file has no REM #cd: the host would write JWC_TEMP.TXT into its own folder "
        "and run the batch file there, where the tool does not find it; this host has no folder "
        "of its own and uses the batch file's (its copy)");
  }

  // The command.
  os::ProcessRequest pr;
  pr.workingDir = P16(run);
  pr.captureErrors = true;
  pr.captureOutput = req.json;  // the report alone on standard output
  const fs::path toolInRun = run / tool.filename();
  if (batch) {
    std::u16string name = P16(tool.filename());
    std::vector<std::u16string> line{u"/c"};
    // "cmd /c" strips the quotes of a command line that begins with one.
    if (NeedsQuotes(name)) line.push_back(u"call");
    line.push_back(name);
    line.insert(line.end(), args.begin(), args.end());
#ifdef _WIN32
    pr.program = u"cmd.exe";
    pr.args = line;
#else
    pr.program = u"wine";
    pr.args = {u"cmd"};
    pr.args.insert(pr.args.end(), line.begin(), line.end());
#endif
  } else {
    pr.program = P16(toolInRun);
    pr.args = args;
  }
#ifndef _WIN32
  if (batch || EndsWith(toolName, ".exe")) {
    // A Japanese system, as the host's users have: Wine's ANSI code page
    // follows the locale, which must exist or Wine falls back to 1252.
    if (!os::LocaleInstalled(req.locale)) {
      return fail(1, "the locale " + req.locale +
                         " is not installed, so Wine would not run in its code page; install it "
                         "(locale-gen) or name another with --locale");
    }
    rep.wine = true;
    if (!batch) pr.args.insert(pr.args.begin(), pr.program);
    if (!batch) pr.program = u"wine";
    const char* debug = std::getenv("WINEDEBUG");
    pr.env.push_back(u"WINEDEBUG=" + platform::PathFromUtf8(debug && *debug ? debug : "-all"));
    pr.env.push_back(u"LANG=" + platform::PathFromUtf8(req.locale));
    pr.env.push_back(u"LC_ALL=" + platform::PathFromUtf8(req.locale));
    rep.locale = req.locale;
  }
#endif
  rep.command.push_back(U8(pr.program));
  for (const auto& a : pr.args) rep.command.push_back(U8(a));

  if (expired()) return fail(1, "the time limit ran out before the tool started");
  pr.timeoutMs = remainingMs();
  rep.process = os::RunProcess(pr);
  const auto& r = rep.process;
  if (!r.started) return fail(1, "cannot start " + U8(pr.program) + ": " + r.error);

  // The settings the tool left go back into FILE, whatever the run gave.
  if (!req.settings.empty()) {
    const os::NodeKind k = os::KindAt(P16(settingsInRun));
    if (k == os::NodeKind::File) {
      std::string bytes;
      std::string why = os::ReadRegularFile(P16(settingsInRun), bytes);
      if (why.empty()) why = os::WriteRegularFile(platform::PathFromUtf8(req.settings), bytes);
      if (!why.empty()) return fail(1, "cannot copy the settings back: " + why);
      rep.settingsBack = true;
    } else if (k != os::NodeKind::Absent) {
      return fail(1, "the tool left " + U8(settingsName) + " as " + os::KindName(k) +
                         ", not a regular file; not copied back");
    }
  }

  const std::string who = batch ? "the batch file" : "the tool";
  std::string answer;
  const os::NodeKind answerKind = os::KindAt(P16(exchange));
  std::string unreadable;
  if (answerKind != os::NodeKind::Absent) {
    unreadable = os::ReadRegularFile(P16(exchange), answer);
  }
  if (r.timedOut) {
    rep.failure = who + " did not end within " + Num(req.timeoutMs / 1000.0) +
                  " s and was stopped, with everything it started";
  } else if (r.signal != 0) {
    rep.failure = who + " crashed (" + SignalName(r.signal) + ")";
  } else if (r.exception != 0) {
    rep.failure = who + " crashed (exception " + Hex32(r.exception) + ")";
  } else if (r.exitCode != 0) {
    rep.failure = who + " ended with exit status " + std::to_string(r.exitCode);
  } else if (answerKind == os::NodeKind::Absent) {
    rep.failure = "JWC_TEMP.TXT is gone";
  } else if (!unreadable.empty()) {
    rep.failure = "the answer is not read: " + unreadable;
  } else if (expired()) {
    rep.failure = "the time limit ran out while the answer was read";
  } else if (answer == rep.handed) {
    rep.failure = "JWC_TEMP.TXT is unchanged";
  }
  if (!rep.failure.empty()) {
    rep.status = 1;
    rep.outcome = "no answer";
    return Finish(rep, req, out, err);
  }

  if (!req.answer.empty()) {
    if (std::string why = os::WriteRegularFile(platform::PathFromUtf8(req.answer), answer);
        !why.empty()) {
      return fail(1, "cannot write the answer: " + why);
    }
  }
  rep.hasAnswer = true;
  rep.answer = answer;
  return Finish(rep, req, out, err);
}

}  // namespace k274host

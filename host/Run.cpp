// Running a tool as the host does: a run folder of its own holding a copy of
// the tool's folder and the exchange file, one run with a time limit over
// the whole of it, confined on Linux, the answer read back, applied on top
// of the input, audited. Batch files are read for their directives first.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "host/RunFolder.h"
#include "host/Runner.h"
#include "host/Sandbox.h"
#include "host/Text.h"
#include "host/process/Process.h"
#include "host/process/RegularFile.h"
#include "platform/FileSystem.h"

namespace k274host::runner {
namespace {

std::string Lower(std::string s) {
  // Folds only A to Z, independent of the locale. The names are UTF-8, and bytes above 127 pass
  // through unchanged, so multibyte characters stay intact.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return s;
}

}  // namespace

// `tail` must be given in lower case, since only the end of the name is folded: "TOOL.BAT" matches
// ".bat". The size test comes first because the subtraction would wrap around for a name shorter
// than the tail.
bool EndsWith(const std::string& name, const char* tail) {
  const std::string t(tail);
  return name.size() >= t.size() && Lower(name.substr(name.size() - t.size())) == t;
}

std::u16string W(const std::string& s) {
  return platform::PathFromUtf8(s);
}
std::string P8(const fs::path& p) {
  return U8(p.u16string());
}

int Runner::RemainingMs() const {
  if (req_.timeoutMs <= 0) return 0;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
  // 0 is taken for "no limit", so a deadline that has already passed gives 1 ms instead. With 250
  // ms left the result is 250; at 40 ms past the deadline it is 1.
  return static_cast<int>(std::max<long long>(left, 1));
}

Stop Runner::Run() {
  // The order matters. Tool fills batch_ and fit_, which Input and SettingsName read; Input
  // prepares the bytes that CopyIn writes; Folders makes run_, which CopyIn fills. The first step
  // that stops ends the run, so a bad request is reported before a folder is made.
  for (Stop (Runner::*step)() : {&Runner::Tool, &Runner::Outputs, &Runner::Input,
                                 &Runner::SettingsName, &Runner::Folders, &Runner::CopyIn}) {
    if (Stop s = (this->*step)(); s.Stopped()) return s;
  }
  os::ProcessRequest pr;
  if (Stop s = Command(pr); s.Stopped()) return s;
  if (Stop s = Execute(pr); s.Stopped()) return s;
  // Reached when neither Command nor Execute stopped the run. A stop there skips both the copying
  // back of the settings and the reading of the answer.
  CopyBack();
  Answer();
  return {};
}

Stop Runner::Tool() {
  std::error_code ec;
  tool_ = fs::absolute(fs::path(W(req_.tool)), ec);
  if (ec || !fs::is_regular_file(tool_, ec)) return Failed("no tool at " + req_.tool);
  rep_.tool = P8(tool_);
  const std::string name = P8(tool_.filename());
  rep_.batch = EndsWith(name, ".bat") || EndsWith(name, ".cmd");
  if (rep_.batch) {
    std::string text;
    if (std::string why = os::ReadRegularFile(tool_.u16string(), text); !why.empty()) {
      return Failed("cannot read the batch file: " + why);
    }
    batch_ = ParseBatch(os::DecodeCp932(text));
    // A request that does not fit the directives is a usage error, kept apart from the failures
    // above, where the file itself is missing or cannot be read.
    if (std::string why = FitBatch(batch_, req_, fit_); !why.empty()) return Usage(why);
    rep_.batchFile = &batch_;
    rep_.section = fit_.section;
    rep_.warnings = fit_.warnings;
  } else {
    if (req_.menu != 0 || !req_.texts.empty()) {
      return Usage("--menu and --text are for batch files; " + name + " is none");
    }
    for (size_t k = 0; k < req_.points.size(); ++k) {
      const auto [x, y] = req_.points[k];
      // k counts from 0, so k = 98 writes point 99 and the hundredth point, k = 99, is refused.
      if (k >= 99) return Usage("too many points: the host has points 1 to 99");
      fit_.hp.push_back(PointLine(static_cast<int32_t>(k + 1), "", x, y));
    }
  }
  // Appended last, so the user's own arguments follow whatever FitBatch has already put into
  // fit_.args.
  for (const auto& a : req_.args) fit_.args.push_back(W(a));
  return {};
}

Stop Runner::Outputs() {
  // What the run writes outside its folder must be a regular file or
  // nothing yet; said before anything runs, and checked again at the write.
  for (const auto& [option, path] :
       {std::pair<const char*, const std::string&>{"--answer", req_.answer},
        {"--svg", req_.svg},
        {"--settings", req_.settings}}) {
    if (path.empty()) continue;
    const os::NodeKind k = os::KindAt(W(path));
    if (k != os::NodeKind::Absent && k != os::NodeKind::File) {
      return Failed(std::string(option) + " " + path + " is " + os::KindName(k) +
                    ", not a regular file");
    }
  }
  return {};
}

Stop Runner::Input() {
  std::string input;
  if (std::string why = os::ReadRegularFile(W(req_.input), input); !why.empty()) {
    return Failed("cannot read the input: " + why);
  }
  // An encoding asked for explicitly wins over the one detected from the input's bytes.
  const Encoding encoding = req_.encoding.value_or(EncodingOf(input));
  rep_.encoding = encoding;
  // A batch file replaces the input's hp lines even when fit_.hp is empty. An executable does so
  // only when points were given; otherwise the input keeps its lines and is merely encoded again.
  rep_.pointsReplaced = rep_.batch || !req_.points.empty();
  rep_.pointLines = fit_.hp;
  rep_.handed = rep_.pointsReplaced ? EncodeLines(WithPoints(LinesOf(input), fit_.hp), encoding)
                                    : Reencode(input, encoding);
  const uint32_t acp = os::AnsiCodePage();
  if (encoding == Encoding::Cp932 && acp != 932) {
    rep_.notes.push_back("the system's ANSI code page is " + std::to_string(acp) +
                         ", not 932: the tool reads and writes JWC_TEMP.TXT in code page " +
                         std::to_string(acp) +
                         ", and so does this host; a Japanese host writes code page 932");
  }
  return {};
}

Stop Runner::SettingsName() {
  std::u16string name = W(req_.settingsName);
  // The name is settled in steps: the one given, else the one beside the program the batch file
  // starts, else the tool's own stem. A bare ".dat" counts as no name too, so a tool called
  // draw.bat ends up with draw.dat.
  if (name.empty() && rep_.batch) name = SettingsBeside(StartedExe(batch_).path);
  if (name == u".dat") name = tool_.stem().u16string() + u".dat";
  if (name.empty()) name = tool_.stem().u16string() + u".dat";
  // A name outside the folder stops the run when the user typed it or when --settings needs it.
  // Otherwise it is let through, because CopyIn uses the name only if --settings is given.
  if (std::string why = InsideFolder(name); !why.empty()) {
    const std::string what = "the settings file " + U8(name);
    if (!req_.settingsName.empty()) {
      return Usage("--settings-name " + req_.settingsName +
                   " cannot name a file inside the "
                   "tool's folder: " +
                   why);
    }
    if (!req_.settings.empty()) {
      return Usage(what +
                   ", of the program the batch file starts, lies outside the tool's "
                   "folder (" +
                   why + "); name it with --settings-name");
    }
  }
  // On POSIX a backslash is an ordinary character in a file name. Without this step "sub\a.dat"
  // would be one odd name there instead of a.dat in the folder sub.
  for (auto& c : name) c = c == u'\\' ? u'/' : c;
  settingsName_ = name;
  return {};
}

Stop Runner::Folders() {
  std::error_code ec;
  if (!req_.keep.empty()) {
    run_ = fs::absolute(fs::path(W(req_.keep)), ec);
    const os::NodeKind k = os::KindAt(run_.u16string());
    if (k == os::NodeKind::Absent) {
      if (!fs::create_directories(run_, ec)) return Failed("cannot create " + req_.keep);
    } else if (k != os::NodeKind::Folder || !fs::is_empty(run_, ec)) {
      // A folder that already holds something is refused, so the copied tool and its results
      // cannot mix with older files.
      return Failed("--keep " + req_.keep + " must name a new or empty folder");
    }
  } else {
    std::string why;
    run_ = FreshFolder("k274host-", why);
    if (run_.empty()) return Failed(why);
  }
  rep_.runFolder = P8(run_);
  std::string why;
  // Made apart from the run folder, so nothing placed in it appears among the tool's copied files.
  control_ = FreshFolder("k274host-control-", why);
  if (control_.empty()) return Failed(why);
  return {};
}

Stop Runner::CopyIn() {
  FolderCopy copy;
  const std::string why = CopyToolFolder(tool_.parent_path(), run_, deadline_, copy);
  // Stored before the result is looked at, so the list of skipped entries is in the report even
  // when the copy failed part way.
  rep_.notCopied = copy.notCopied;
  // "time" is the fixed word CopyToolFolder returns for a passed deadline. It has to be tested
  // before the general case, which would print it as if it were a reason.
  if (why == "time") return Failed("the time limit ran out while the tool's folder was copied");
  if (!why.empty()) return Failed("cannot copy the tool's folder: " + why);
  // The settings are placed after the folder was copied, so the file given with --settings takes
  // precedence over one that came along with the tool.
  const fs::path settings = run_ / fs::path(settingsName_);
  if (!req_.settings.empty()) {
    rep_.settings = req_.settings;
    rep_.settingsName = P8(fs::path(settingsName_));
    const std::u16string given = W(req_.settings);
    const os::NodeKind k = os::KindAt(given);
    std::error_code ec;
    if (k == os::NodeKind::File) {
      // The settings name may contain subfolders, which need not exist in the copy yet.
      fs::create_directories(settings.parent_path(), ec);
      std::uint64_t copied = 0;
      if (std::string e = os::CopyRegularFile(given, settings.u16string(), UINT64_MAX, copied);
          !e.empty()) {
        return Failed("cannot copy the settings in: " + e);
      }
    } else if (k == os::NodeKind::Absent) {
      // The folder copy may have brought in a settings file of this name. An absent --settings
      // file means starting without one, so the copied one has to go.
      fs::remove(settings, ec);  // the tool starts without settings
    } else {
      return Failed("--settings " + req_.settings + " is " + os::KindName(k) +
                    ", not a regular file");
    }
  }
  const fs::path exchange = run_ / "JWC_TEMP.TXT";
  rep_.exchange = P8(exchange);
  // The folder copy left out exchange files at its top in any case of letters, so no stale
  // jwc_temp.txt lies beside this one on a file system that tells cases apart.
  if (std::string e = os::WriteRegularFile(exchange.u16string(), rep_.handed); !e.empty()) {
    return Failed("cannot write the exchange file: " + e);
  }
  if (rep_.batch && !batch_.cd) {
    rep_.notes.push_back(
        "the batch file has no REM #cd: the host would write JWC_TEMP.TXT into its own folder "
        "and run the batch file there, where the tool does not find it; this host has no folder "
        "of its own and uses the batch file's (its copy)");
  }
  return {};
}

}  // namespace k274host::runner

// Running a tool as the host does: the exchange file beside it, one run with
// a time limit, the answer read back, applied on top of the input, audited.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "common/MyFunc.h"
#include "host/Host.h"
#include "platform/FileSystem.h"
#include "platform/process/Process.h"

namespace k274host {
namespace {

namespace fs = std::filesystem;

[[maybe_unused]] bool EndsWithExe(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".exe";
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

void Indented(std::ostream& out, std::string_view text) {
  std::istringstream lines{std::string(text)};
  for (std::string l; std::getline(lines, l);) out << "  " << l << "\n";
}

}  // namespace

int RunTool(const RunRequest& req, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  const fs::path tool = fs::absolute(fs::path(platform::PathFromUtf8(req.tool)), ec);
  if (ec || !fs::is_regular_file(tool, ec)) {
    err << "k274host: no tool at " << req.tool << "\n";
    return 1;
  }
  std::string input;
  if (!ReadAll(req.input, input)) {
    err << "k274host: cannot read " << req.input << "\n";
    return 1;
  }
  const Encoding encoding = req.encoding.value_or(EncodingOf(input));
  const std::string handed = Reencode(input, encoding);
  const std::string exchange = U8((tool.parent_path() / "JWC_TEMP.TXT").u16string());
  if (!WriteAll(exchange, handed)) {
    err << "k274host: cannot write " << exchange << "\n";
    return 1;
  }

  std::vector<std::u16string> args;
  for (const auto& a : req.args) args.push_back(platform::PathFromUtf8(a));
  std::u16string program = tool.u16string();
  std::vector<std::u16string> env;
  bool wine = false;
#ifndef _WIN32
  if (EndsWithExe(U8(tool.filename().u16string()))) {
    // A Japanese system, as the host's users have: Wine's ANSI code page
    // follows the locale, which must exist or Wine falls back to 1252.
    if (!platform::LocaleInstalled(req.locale)) {
      err << "k274host: the locale " << req.locale
          << " is not installed, so Wine would not run in its code page; install it "
             "(locale-gen) or name another with --locale\n";
      return 1;
    }
    wine = true;
    args.insert(args.begin(), program);
    program = u"wine";
    const char* debug = std::getenv("WINEDEBUG");
    env.push_back(u"WINEDEBUG=" + platform::PathFromUtf8(debug && *debug ? debug : "-all"));
    env.push_back(u"LANG=" + platform::PathFromUtf8(req.locale));
    env.push_back(u"LC_ALL=" + platform::PathFromUtf8(req.locale));
  }
#endif
  out << "exchange file: " << exchange << " (" << EncodingName(encoding) << ")\n";
  if (wine) out << "under Wine, locale " << req.locale << "\n";
  const platform::ProcessResult run =
      platform::RunProcess(program, args, env, req.timeoutMs, /*captureErrors=*/true);

  std::string failure;
  std::string answer;
  const bool present = ReadAll(exchange, answer);
  if (!run.started) {
    err << "k274host: cannot start " << U8(program) << ": " << run.error << "\n";
    return 1;
  } else if (run.timedOut) {
    failure = "the tool did not end within " + Num(req.timeoutMs / 1000.0) + " s and was stopped";
  } else if (run.signal != 0) {
    failure = "the tool crashed (" + SignalName(run.signal) + ")";
  } else if (run.exception != 0) {
    failure = "the tool crashed (exception " + Hex32(run.exception) + ")";
  } else if (run.exitCode != 0) {
    failure = "the tool ended with exit status " + std::to_string(run.exitCode);
  } else if (!present) {
    failure = "JWC_TEMP.TXT is gone";
  } else if (answer == handed) {
    failure = "JWC_TEMP.TXT is unchanged";
  }
  if (!failure.empty()) {
    err << "k274host: no answer: " << failure << "\n";
    if (run.errorOutput.empty()) {
      err << "standard error" << (wine ? " of the tool and Wine" : " of the tool") << ": (empty)\n";
    } else {
      err << "standard error" << (wine ? " of the tool and Wine" : " of the tool") << ":\n";
      Indented(err, run.errorOutput);
    }
    return 1;
  }

  const auto lines = LinesOf(answer);
  const Encoding answered = EncodingOf(answer);
  out << "tool exit status: " << run.exitCode << "\n";
  out << "answer (" << lines.size() << " lines, " << EncodingName(answered) << "):\n";
  for (const auto& l : lines) out << "  " << U8(l) << "\n";

  Applied host;
  LoadInto(host.model, handed);
  std::vector<Finding> findings = ApplyAnswer(host, lines);
  // The tool answers in UTF-8 when the file it got was UTF-8, else in its
  // ANSI code page.
  const Encoding expected = encoding == Encoding::Utf8Bom ? Encoding::Utf8Bom : Encoding::Cp932;
  if (answered != expected) {
    Finding f;
    f.what = "the answer is in " + EncodingName(answered) + ", the host expects " +
             EncodingName(expected) + " for an exchange file in " + EncodingName(encoding);
    f.line = 1;
    f.text = lines.empty() ? "" : U8(lines[0]);
    findings.insert(findings.begin(), f);
  }
  if (std::all_of(lines.begin(), lines.end(),
                  [](const auto& l) { return StripBlanks(l).empty(); })) {
    Finding f;
    f.error = true;
    f.line = 1;
    f.what = "the answer is empty; a tool that sends nothing leaves the line \"hq\"";
    findings.insert(findings.begin(), f);
  }
  out << "the host draws, starting in layer group " << Hex(host.model.CurLGrp) << ", layer "
      << Hex(host.model.CurLay) << ", colour " << host.model.CurCol << ", line type "
      << host.model.CurLtp << ":\n";
  Indented(out, DrawList(host.model, host.inputEntities));
  out << "audit of the answer:\n";
  Indented(out, FormatFindings(findings));
  if (!req.svg.empty()) {
    DrawOptions opt;
    opt.greyBefore = host.inputEntities;
    if (!WriteAll(req.svg, Svg(host.model, opt))) {
      err << "k274host: cannot write " << req.svg << "\n";
      return 1;
    }
  }
  if (HasError(findings)) {
    err << "k274host: the host would not read the whole answer (see the audit)\n";
    return 1;
  }
  return 0;
}

}  // namespace k274host

// The commands of k274host over the host library, one function each.
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "host/Answer.h"
#include "host/Audit.h"
#include "host/Batch.h"
#include "host/CliTable.h"
#include "host/Compare.h"
#include "host/Describe.h"
#include "host/Draw.h"
#include "host/ExchangeFile.h"
#include "host/Json.h"
#include "host/Report.h"
#include "host/Run.h"
#include "host/Text.h"
#include "host/process/Process.h"
#include "host/process/RegularFile.h"
#include "platform/FileSystem.h"

namespace k274host::cli {
namespace {

// A command on one FILE with flags: the flags it knows and the file's
// bytes. Gives the exit status where the command ends there.
struct FileCommand {
  // The path as typed. Empty means not given yet, which ReadTheFile uses to tell the first operand
  // from a second one.
  std::string file;
  std::string bytes;
  bool json = false;
  bool verbose = false;
};

// Shared start of InfoCommand and AuditCommand. An empty result means that `c` is filled and the
// command goes on; a number is the exit status to return at once, with the message already
// written.
std::optional<int> ReadTheFile(const Command& cmd, const std::vector<std::string>& a,
                               FileCommand& c, std::ostream& err) {
  const std::string misuse = std::string(cmd.name) + " takes one FILE";
  for (size_t i = 1; i < a.size(); ++i) {
    const Option* o = OptionOf(cmd, a[i]);
    // The command's own table decides which flags exist, so "-v" works for info and is an unknown
    // option for audit. Comparing the found option's name rather than the typed word covers the
    // alias too.
    if (o != nullptr && std::string_view(o->name) == "--json") {
      c.json = true;
    } else if (o != nullptr && std::string_view(o->name) == "--verbose") {
      c.verbose = true;
    } else if (a[i].starts_with("-") && a[i].size() > 1) {
      return Usage(cmd, "unknown option " + a[i], err);
    } else if (c.file.empty()) {
      c.file = a[i];
    } else {
      return Usage(cmd, misuse, err);
    }
  }
  if (c.file.empty()) return Usage(cmd, misuse, err);
  if (!ReadAll(c.file, c.bytes)) {
    err << "k274host: cannot read " << c.file << "\n";
    return 1;
  }
  return std::nullopt;
}

// Judges by the last four characters alone, in any case of ASCII letters: "TOOL.BAT" is a batch
// name, whatever the file holds.
bool IsBatchName(const std::string& name) {
  // For a shorter name the subtraction below would wrap to a huge position and substr would throw.
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (auto& ch : tail) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return tail == ".bat" || tail == ".cmd";
}

}  // namespace

// The file's name, not its content, chooses between the batch-file report and the exchange-file
// report. Both give status 0 once the file has been read.
int InfoCommand(const Command& cmd, const std::vector<std::string>& a, std::ostream& out,
                std::ostream& err) {
  FileCommand c;
  if (auto status = ReadTheFile(cmd, a, c, err)) return *status;
  if (IsBatchName(c.file)) {
    const BatchFile b = ParseBatch(os::DecodeCp932(c.bytes));
    if (c.json) {
      JsonWriter j(&out);
      j.Object().Key("schema").Int(kJsonSchema).Key("command").Str("info");
      j.Key("file").Str(c.file).Key("type").Str("batch file").Key("batchFile");
      JsonBatch(j, b, 0);
      j.End();
      out << j.Text();
    } else {
      out << DescribeBatch(b, c.file);
    }
    return 0;
  }
  TJGdata jg;
  // Fills `jg` and gives the line numbers that the entity listings need, so both have to come from
  // the same load.
  const std::vector<int32_t> lineOf = LoadWithLines(jg, LinesOf(c.bytes));
  if (c.json) {
    JsonWriter j(&out);
    j.Object().Key("schema").Int(kJsonSchema).Key("command").Str("info");
    j.Key("file").Str(c.file).Key("type").Str("exchange file");
    j.Key("encoding").Str(EncodingName(EncodingOf(c.bytes)));
    j.Key("current").Object().Key("layerGroup").Int(jg.CurLGrp).Key("layer").Int(jg.CurLay);
    j.Key("colour").Int(jg.CurCol).Key("lineType").Int(jg.CurLtp).Key("width");
    // Without the flag there is no current width to show, so the report says null rather than a
    // number that could be taken for one.
    if (jg.WidF) {
      j.Int(jg.CurWid);
    } else {
      j.Null();
    }
    j.Key("textKind").Int(jg.CurMjs).Key("font").Str(U8(jg.CurFont)).End();
    j.Key("points").Array();
    for (size_t n = 0; n < jg.IPoints.size(); ++n) {
      const auto& p = jg.IPoints[n];
      // Unset points are skipped but the numbering is not closed up: with points 0 and 2 set, the
      // report gives the numbers 0 and 2.
      if (!p.flg) continue;
      j.Object().Key("number").Int(static_cast<int64_t>(n)).Key("x").Num(p.x).Key("y").Num(p.y);
      j.Key("how").Int(p.sta).End();
    }
    j.End().Key("entities");
    JsonEntities(j, jg, lineOf);
    j.End();
    out << j.Text();
    return 0;
  }
  out << Info(jg, c.bytes);
  if (c.verbose) out << EntityListing(jg, lineOf);
  return 0;
}

int AuditCommand(const Command& cmd, const std::vector<std::string>& a, std::ostream& out,
                 std::ostream& err) {
  FileCommand c;
  if (auto status = ReadTheFile(cmd, a, c, err)) return *status;
  TJGdata jg;
  const auto findings = Audit(jg, LinesOf(c.bytes));
  if (c.json) {
    JsonWriter j(&out);
    j.Object().Key("schema").Int(kJsonSchema).Key("command").Str("audit");
    j.Key("file").Str(c.file).Key("encoding").Str(EncodingName(EncodingOf(c.bytes)));
    // The same test gives the exit status below, so the report and the status agree. Findings
    // without an error leave both at 0.
    j.Key("status").Int(HasError(findings) ? 1 : 0).Key("audit");
    JsonFindings(j, findings);
    j.End();
    out << j.Text();
  } else {
    out << c.file << " (" << EncodingName(EncodingOf(c.bytes)) << "):\n"
        << FormatFindings(findings);
  }
  return HasError(findings) ? 1 : 0;
}

// Status 2 is for a wrong call; an unreadable file, a file of another kind and a difference all
// give 1.
int CompareCommand(const Command& cmd, const std::vector<std::string>& a, std::ostream& out,
                   std::ostream& err) {
  auto usage = [&](const std::string& why) { return Usage(cmd, why, err); };
  std::vector<std::string> files;
  double tolerance = 1e-9;
  bool unordered = false, json = false;
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--unordered") {
      unordered = true;
    } else if (a[i] == "--json") {
      json = true;
    } else if (a[i] == "--tolerance") {
      if (i + 1 >= a.size()) return usage("--tolerance needs a value");
      const std::string& v = a[++i];
      const auto r = std::from_chars(v.data(), v.data() + v.size(), tolerance);
      // The number has to use up the whole word, so "1e-6x" is refused. from_chars also reads
      // "nan" and "inf": the negated comparison catches NaN as well as negative values, and
      // isfinite catches infinity.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !(tolerance >= 0) ||
          !std::isfinite(tolerance)) {
        return usage("--tolerance takes a number from 0, not " + v);
      }
    } else if (a[i].starts_with("-") && a[i].size() > 1) {
      return usage("unknown option " + a[i]);
    } else {
      files.push_back(a[i]);
    }
  }
  if (files.size() != 2) return usage("compare takes EXPECTED and ANSWER");
  std::string expected, answer;
  // The pairs hold references, so ReadAll fills `expected` and `answer` themselves; the const of
  // the loop variable does not reach through them.
  for (const auto& [file, bytes] :
       {std::pair<const std::string&, std::string&>{files[0], expected}, {files[1], answer}}) {
    if (!ReadAll(file, bytes)) {
      err << "k274host: cannot read " << file << "\n";
      return 1;
    }
  }
  const std::vector<std::u16string> e = LinesOf(expected), g = LinesOf(answer);
  for (const auto& [file, lines] :
       {std::pair<const std::string&, const std::vector<std::u16string>&>{files[0], e},
        {files[1], g}}) {
    // The function gives the reason as text, and an empty text means the file is accepted.
    if (const std::string why = NoExchangeFile(lines); !why.empty()) {
      err << "k274host: " << file << " is no exchange file: " << why << "\n";
      return 1;
    }
  }
  const auto diffs = unordered ? CompareUnordered(e, g, tolerance) : Compare(e, g, tolerance);
  if (json) {
    JsonWriter j(&out);
    j.Object().Key("schema").Int(kJsonSchema).Key("command").Str("compare");
    j.Key("expected").Str(files[0]).Key("answer").Str(files[1]);
    j.Key("tolerance").Num(tolerance).Key("unordered").Bool(unordered);
    j.Key("agree").Bool(diffs.empty()).Key("differences").Array();
    for (const auto& d : diffs) j.Str(d);
    j.End().End();
    out << j.Text();
    return diffs.empty() ? 0 : 1;
  }
  if (diffs.empty()) {
    out << "the files agree within " << Num(tolerance) << "\n";
    return 0;
  }
  for (const auto& d : diffs) out << d << "\n";
  out << diffs.size() << (diffs.size() == 1 ? " difference\n" : " differences\n");
  return 1;
}

// The stream for standard output is left unnamed because the picture goes to a file and success
// prints nothing.
int DrawCommand(const Command& cmd, const std::vector<std::string>& a, std::ostream&,
                std::ostream& err) {
  auto usage = [&](const std::string& why) { return Usage(cmd, why, err); };
  const bool alias = a[0] == "svg";
  std::string file, svg;
  if (alias) {
    // The "svg" form is purely positional: exactly two words after the name, neither of them read
    // as an option.
    if (a.size() != 3) return usage("svg takes FILE and OUT.svg");
    file = a[1];
    svg = a[2];
  } else {
    for (size_t i = 1; i < a.size(); ++i) {
      if (a[i] == "-o" || a[i] == "--output") {
        if (i + 1 >= a.size()) return usage(a[i] + " needs a file name");
        svg = a[++i];
      } else if (a[i].starts_with("-") && a[i] != "-") {
        return usage("unknown option " + a[i]);
      } else if (file.empty()) {
        file = a[i];
      } else {
        return usage("draw takes one FILE");
      }
    }
    if (file.empty()) return usage("draw needs a FILE");
    if (svg.empty()) return usage("draw needs -o OUT.svg");
  }
  std::string bytes;
  // `bytes` is not used afterwards. This read is what reports an unreadable file, since
  // OpenTempFile below opens the file by itself and its outcome is not looked at here.
  if (!ReadAll(file, bytes)) {
    err << "k274host: cannot read " << file << "\n";
    return 1;
  }
  TJGdata jg;
  jg.OpenTempFile(platform::PathFromUtf8(file));
  if (const std::string why = os::WriteRegularFile(platform::PathFromUtf8(svg), Svg(jg));
      !why.empty()) {
    err << "k274host: cannot write the picture: " << why << "\n";
    return 1;
  }
  return 0;
}

// Turns the words into a RunRequest and leaves the run to RunTool, whose result is the exit
// status. Points and texts add up in the order given; for the other options with a value the last
// one counts.
int RunCommand(const Command& cmd, const std::vector<std::string>& a, std::ostream& out,
               std::ostream& err) {
  auto usage = [&](const std::string& why) { return Usage(cmd, why, err); };
  RunRequest req;
  std::vector<std::string> words;  // TOOL, INPUT, then the ARGs
  bool verbatim = false;
  for (size_t i = 1; i < a.size(); ++i) {
    const std::string& o = a[i];
    if (verbatim) {
      words.push_back(o);
      continue;
    }
    if (o == "--") {
      verbatim = true;
      continue;
    }
    const Option* known = OptionOf(cmd, o);
    if (known == nullptr) {
      // An unknown word with a dash is an error only until TOOL and INPUT are there. After them it
      // is an argument for the tool, so "run TOOL INPUT -x" passes -x on, while known options are
      // still taken as this program's own.
      if (o.starts_with("-") && o.size() > 1 && words.size() < 2) {
        return usage("unknown option " + o);
      }
      words.push_back(o);
      continue;
    }
    if (o == "--json") {
      req.json = true;
      continue;
    }
    if (o == "--no-sandbox") {
      req.sandbox = false;
      continue;
    }
    // From here on every option takes a value, so a new plain flag has to be handled above. The
    // next word is taken as it stands, which lets "--point -5,3" work.
    if (i + 1 >= a.size()) return usage(o + " needs a value (" + known->value + ")");
    const std::string& v = a[++i];
    if (o == "--encoding") {
      req.encoding = EncodingFromOption(v);
      if (!req.encoding) return usage("--encoding takes utf8, cp932 or utf16le, not " + v);
    } else if (o == "--locale") {
      if (v.empty()) return usage("--locale needs a name");
      req.locale = v;
    } else if (o == "--timeout") {
      double s = -1;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), s);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !(s >= 0) || s > 86400) {
        return usage("--timeout takes seconds from 0 to 86400, not " + v);
      }
      // Such a value could round to 0 milliseconds, which stands for no limit: 0.0004 s gives 0.4
      // and so 0.
      if (s > 0 && s < 0.001) {
        return usage("--timeout " + v + " is below one millisecond; 0 means no limit");
      }
      // 1.5 s gives 1500. The upper bound of 86400 s gives 86,400,000, which fits a 32-bit int.
      req.timeoutMs = static_cast<int>(std::lround(s * 1000));
    } else if (o == "--point") {
      const size_t comma = v.find(',');
      double x = 0, y = 0;
      auto number = [](const std::string& t, double& d) {
        const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() &&
               std::isfinite(d);
      };
      // Splits at the first comma, and both parts must be used up completely: "10,-2.5" gives x =
      // 10 and y = -2.5, while "1,2,3" fails because "2,3" is no single number.
      if (comma == std::string::npos || !number(v.substr(0, comma), x) ||
          !number(v.substr(comma + 1), y)) {
        return usage("--point takes X,Y, two numbers, not " + v);
      }
      req.points.emplace_back(x, y);
    } else if (o == "--menu") {
      int n = 0;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 1 || n > 99) {
        return usage("--menu takes an item number from 1, not " + v);
      }
      req.menu = n;
    } else if (o == "--text") {
      // Stands before the test for empty values because an empty typed text is allowed.
      req.texts.push_back(v);
    } else if (v.empty()) {
      return usage(o + " needs a file name");
    } else if (o == "--settings") {
      req.settings = v;
    } else if (o == "--settings-name") {
      req.settingsName = v;
    } else if (o == "--keep") {
      req.keep = v;
    } else if (o == "--answer") {
      req.answer = v;
    } else {
      // This is --svg, the one option left. A new option with a value needs a branch of its own
      // above, or its value would end up here.
      req.svg = v;
    }
  }
  if (words.size() < 2) return usage("run needs TOOL and INPUT");
  req.tool = words[0];
  req.input = words[1];
  // The check for two words above keeps begin() + 2 within the list; with exactly two the tool
  // gets no arguments.
  req.args.assign(words.begin() + 2, words.end());
  return RunTool(req, out, err);
}

}  // namespace k274host::cli

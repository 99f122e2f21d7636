// The command line: subcommands run, info, audit and draw, each with --help.
// Status 0 on success, 1 for a failed run or check, 2 for a usage error.
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "host/Batch.h"
#include "host/Host.h"
#include "host/Report.h"
#include "host/process/Process.h"
#include "host/process/RegularFile.h"
#include "platform/FileSystem.h"

#ifndef K274_VERSION
#define K274_VERSION "0"
#endif

namespace k274host {
namespace {

constexpr char kMain[] =
    "usage: k274host [--help] [--version] COMMAND ...\n"
    "\n"
    "Stands in for the host CAD program: hands an exchange file JWC_TEMP.TXT to an\n"
    "external-transform tool or batch file and reads its answer back, and\n"
    "describes, audits, compares and draws exchange files.\n"
    "\n"
    "commands:\n"
    "  run TOOL INPUT [ARG...]   run TOOL (an executable or a batch file) on INPUT as\n"
    "                            the host does, in a run folder of its own; show and\n"
    "                            check the answer\n"
    "  info [-v] FILE            an exchange file: encoding, header, current state,\n"
    "                            layers, points, entities (-v: each one); a batch\n"
    "                            file: its directives and commands\n"
    "  audit FILE                lines the host's reader ignores or misreads, dropped shapes\n"
    "  compare EXPECTED ANSWER   two answers entity by entity, within a tolerance\n"
    "  draw FILE -o OUT.svg      draw an exchange file as SVG\n"
    "\n"
    "run, info and audit take --json for a report in JSON. 'k274host COMMAND --help'\n"
    "tells more. Exit status: 0 success, 1 a failed run or check, 2 a usage error.\n";

constexpr char kRun[] =
    "usage: k274host run [OPTIONS] TOOL INPUT [OPTIONS] [ARG...] [-- ARG...]\n"
    "\n"
    "Copies TOOL's folder (its files, not its subfolders) into a run folder of its\n"
    "own, writes INPUT there as JWC_TEMP.TXT, starts TOOL there with the ARGs (the\n"
    "host passes one, such as /R0), waits, and reads JWC_TEMP.TXT back. The answer\n"
    "is listed line by line, then applied as the host applies it, starting from the\n"
    "input's current layer group, layer, colour, line type, width, text kind and\n"
    "font, and listed entity by entity; then it is audited (see 'audit --help').\n"
    "Any number of runs of one tool can go at once.\n"
    "\n"
    "A batch file (.bat, .cmd) is read as code page 932 for its REM # directives up\n"
    "to REM #e ('info TOOL.bat' lists them). The points given with --point fill the\n"
    "points it asks for, in order, then the points in a row that #N# allows, and\n"
    "are written as hp lines in place of INPUT's. It runs with the command\n"
    "interpreter (cmd /c, under Wine on POSIX), with the menu item and then the\n"
    "typed texts as its arguments, before the ARGs.\n"
    "\n"
    "A TOOL ending in .exe, and every batch file, runs under Wine on POSIX, with\n"
    "WINEDEBUG=-all (unless WINEDEBUG is set) and LANG and LC_ALL set to the locale\n"
    "below, so that Wine's ANSI code page is 932 as on a Japanese Windows. On\n"
    "Windows the tool is started directly.\n"
    "\n"
    "No answer (status 1): the tool cannot start, crashes, exits with a status\n"
    "other than 0, runs past the time limit (it is then killed with everything it\n"
    "started), deletes JWC_TEMP.TXT, leaves it byte for byte as it was handed over\n"
    "or leaves something else than a regular file. The tool's standard error, and\n"
    "Wine's, are shown then. An answer with an audit error (a line the host\n"
    "ignores) also gives status 1. A request that does not fit the batch file's\n"
    "directives (a point or text missing, too many) is a usage error (status 2).\n"
    "\n"
    "options:\n"
    "  --point X,Y             an indicated point; repeat for each, in order\n"
    "  --menu N                the batch file's menu item N (#hm)\n"
    "  --text S                a typed text (#c); repeat for each, in order\n"
    "  --settings FILE         FILE is copied in as the tool's settings file (its\n"
    "                          name with .dat for .exe; for a batch file, that of the\n"
    "                          first .exe its commands start) and the settings the tool\n"
    "                          left are copied back into FILE; a missing FILE: the\n"
    "                          tool starts without settings\n"
    "  --keep DIR              run in DIR (new or empty) and keep it\n"
    "  --answer OUT            copy the answer to OUT\n"
    "  --json                  the report in JSON (see docs/host.md)\n"
    "  --encoding utf8|cp932|utf16le  encoding of the exchange file written for the\n"
    "                          tool: UTF-8 with byte-order mark, code page 932, or\n"
    "                          UTF-16 little-endian with its mark; default: INPUT's own\n"
    "  --locale NAME           Wine's locale (default ja_JP.UTF-8: code page 932)\n"
    "  --timeout SECONDS       time limit of the whole run, 0 for none, at least\n"
    "                          0.001 otherwise (default 60)\n"
    "  --svg OUT.svg           draw the input in grey and the answer in its colours on top\n"
    "  -h, --help              this text\n"
    "Words after '--' go to the tool as they stand.\n";

constexpr char kInfo[] =
    "usage: k274host info [-v] [--json] FILE\n"
    "\n"
    "Shows what an exchange file holds: its encoding, the drawing file, sheet size\n"
    "and axis angle, the host's current layer group, layer, colour, line type,\n"
    "width, text kind and font, the layer groups and layers that have a state or a\n"
    "name, the indicated points and the number of entities of each kind; with -v\n"
    "every entity, one a line: its line in FILE, kind, layer group, layer, colour,\n"
    "line type, width and numbers. 'summary FILE' is the same.\n"
    "\n"
    "For a batch file (.bat, .cmd): its memo, data form (#jww), folder rule (#cd),\n"
    "menu, and for each menu item the points, points in a row and typed texts it\n"
    "asks for with their prompts, the other directives with what they ask of the\n"
    "host, the directives not understood, and the command lines after #e.\n";

constexpr char kAudit[] =
    "usage: k274host audit [--json] FILE\n"
    "\n"
    "Reads FILE line by line through the host reader's own command table and\n"
    "reports, with line number and text, what became of every line that the\n"
    "reader does not take as its command word asks:\n"
    "  error    a line that fits no command and is ignored;\n"
    "  error    a command word whose rows take another token count, so the line\n"
    "           falls through: to nothing, or with exactly 4 tokens to a\n"
    "           coordinate line whose first token reads as the number 0;\n"
    "  error    a line of 4 tokens beginning with a word that is no command, read\n"
    "           as a coordinate line;\n"
    "  error    a token that is no number (a decimal comma) where a number is\n"
    "           read, so that it reads as 0;\n"
    "  error    an lg or ly number the host reads otherwise: one hexadecimal\n"
    "           digit, so ly63 is layer 6; an lc or lt number that is no number;\n"
    "  warning  a colour or line type that is none of the host's, colour 10\n"
    "           without its RGB value;\n"
    "  warning  a shape the writer would drop when sending it again: zero-length\n"
    "           lines, zero radius or flatness, texts without direction or of\n"
    "           blanks only, solids with coinciding corners, and codes it replaces.\n"
    "Comment lines (h#...) are passed over. Status 1 when there is an error.\n";

constexpr char kCompare[] =
    "usage: k274host compare EXPECTED ANSWER [--tolerance T]\n"
    "\n"
    "Reads both files as the host does and compares what it would draw, entity by\n"
    "entity: the kind, layer group, layer, colour, line type, width, flags and\n"
    "point tie, codes and RGB values exactly; every other number (coordinates,\n"
    "radii, angles, sizes) within the tolerance; every text exactly; then the\n"
    "attribute lines (lg, ly, lc, lt, lw, cn, cc, z1-z5, pn) in order, token by\n"
    "token. Numbers agree when they differ by at most T (default\n"
    "1e-9) for values below 1, by at most T times the larger value above.\n"
    "Status 0 when the files agree, 1 with the differences listed.\n";

constexpr char kDraw[] =
    "usage: k274host draw FILE -o OUT.svg\n"
    "\n"
    "Draws the entities and indicated points of an exchange file as SVG, y pointing\n"
    "up as in the drawing, with a legend of the host colours used ('svg FILE OUT'\n"
    "is the same). How the numbers are read:\n"
    "  line      x1 y1 x2 y2; its line type as dashes, its width as stroke width\n"
    "  ci x y r  a circle\n"
    "  ci x y r sa ea he ka  an arc of the ellipse with the semi-axis r along the\n"
    "            tilt direction and r*he across it: he is the flatness (1 a circular\n"
    "            arc, 0.5 half as high; negative mirrors it), ka the tilt in degrees\n"
    "            counter-clockwise from the x axis. sa and ea are the start and end\n"
    "            angles in degrees, counter-clockwise, measured on the untilted\n"
    "            ellipse's circle before it is flattened; the arc runs from sa to ea\n"
    "            counter-clockwise, and equal angles give the whole ellipse\n"
    "  ch x y dx dy \"text  a text from (x, y) along the direction (dx, dy), its\n"
    "            angle atan2(dy, dx); characters as high as the text kind's height\n"
    "            and as wide as its width plus spacing (full-width ones twice),\n"
    "            both times the layer group's scale\n"
    "  solids    filled in their colour (colour 10: the solid's RGB value),\n"
    "            round ones half transparent\n"
    "  sc/se x y r he ka sa da code  a round solid: the sector of the ellipse (r,\n"
    "            flatness he, tilt ka, angles as for arcs) from sa through da\n"
    "            degrees, counter-clockwise for da above 0, from its centre; da 0 or\n"
    "            a whole turn fills the ellipse\n"
    "  so/sg ... ri  the same between the inner radius ri and r (a ring)\n"
    "  pt x y f ang code  a mark: a shape picked by its code (one of six, filled\n"
    "            for negative codes), f times the size of a point, turned by ang\n"
    "            degrees with a tick along that angle, its code in its title\n"
    "  points    dots, blocks their name in brackets, the\n"
    "            indicated points red crosses with their number\n";

struct Usage {
  const char* help;
  std::ostream& err;
  int operator()(const std::string& why) const {
    const std::string_view h(help);
    err << "k274host: " << why << "\n"
        << h.substr(0, h.find("\n\n") + 1) << "('--help' tells more)\n";
    return 2;
  }
};

bool Wants(const std::vector<std::string>& a, size_t from) {
  for (size_t i = from; i < a.size(); ++i) {
    if (a[i] == "--") return false;
    if (a[i] == "-h" || a[i] == "--help") return true;
  }
  return false;
}

// A command on one FILE with flags: its help, the flags it knows and the
// file's bytes. Gives the exit status where the command ends there.
struct FileCommand {
  std::string file;
  std::string bytes;
  bool json = false;
  bool verbose = false;
};

std::optional<int> ReadTheFile(const std::vector<std::string>& a, const char* help,
                               const std::string& misuse, bool takesVerbose, FileCommand& c,
                               std::ostream& out, std::ostream& err) {
  if (Wants(a, 1)) return out << help, 0;
  const Usage usage{help, err};
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--json") {
      c.json = true;
    } else if (takesVerbose && (a[i] == "-v" || a[i] == "--verbose")) {
      c.verbose = true;
    } else if (a[i].starts_with("-") && a[i].size() > 1) {
      return usage("unknown option " + a[i]);
    } else if (c.file.empty()) {
      c.file = a[i];
    } else {
      return usage(misuse);
    }
  }
  if (c.file.empty()) return usage(misuse);
  if (!ReadAll(c.file, c.bytes)) {
    err << "k274host: cannot read " << c.file << "\n";
    return 1;
  }
  return std::nullopt;
}

bool IsBatchName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (auto& ch : tail) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return tail == ".bat" || tail == ".cmd";
}

int InfoFile(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  FileCommand c;
  if (auto status = ReadTheFile(a, kInfo, "info takes one FILE", true, c, out, err)) {
    return *status;
  }
  if (IsBatchName(c.file)) {
    const BatchFile b = ParseBatch(os::DecodeCp932(c.bytes));
    if (c.json) {
      JsonWriter j;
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
  const std::vector<int32_t> lineOf = LoadWithLines(jg, LinesOf(c.bytes));
  if (c.json) {
    JsonWriter j;
    j.Object().Key("schema").Int(kJsonSchema).Key("command").Str("info");
    j.Key("file").Str(c.file).Key("type").Str("exchange file");
    j.Key("encoding").Str(EncodingName(EncodingOf(c.bytes)));
    j.Key("current").Object().Key("layerGroup").Int(jg.CurLGrp).Key("layer").Int(jg.CurLay);
    j.Key("colour").Int(jg.CurCol).Key("lineType").Int(jg.CurLtp).Key("width");
    if (jg.WidF) {
      j.Int(jg.CurWid);
    } else {
      j.Null();
    }
    j.Key("textKind").Int(jg.CurMjs).Key("font").Str(U8(jg.CurFont)).End();
    j.Key("points").Array();
    for (size_t n = 0; n < jg.IPoints.size(); ++n) {
      const auto& p = jg.IPoints[n];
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

int AuditFile(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  FileCommand c;
  if (auto status = ReadTheFile(a, kAudit, "audit takes one FILE", false, c, out, err)) {
    return *status;
  }
  TJGdata jg;
  const auto findings = Audit(jg, LinesOf(c.bytes));
  if (c.json) {
    JsonWriter j;
    j.Object().Key("schema").Int(kJsonSchema).Key("command").Str("audit");
    j.Key("file").Str(c.file).Key("encoding").Str(EncodingName(EncodingOf(c.bytes)));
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

int CompareFiles(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  const Usage usage{kCompare, err};
  if (Wants(a, 1)) return out << kCompare, 0;
  std::vector<std::string> files;
  double tolerance = 1e-9;
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--tolerance") {
      if (i + 1 >= a.size()) return usage("--tolerance needs a value");
      const std::string& v = a[++i];
      const auto r = std::from_chars(v.data(), v.data() + v.size(), tolerance);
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
  for (const auto& [file, bytes] :
       {std::pair<const std::string&, std::string&>{files[0], expected}, {files[1], answer}}) {
    if (!ReadAll(file, bytes)) {
      err << "k274host: cannot read " << file << "\n";
      return 1;
    }
  }
  const auto diffs = Compare(LinesOf(expected), LinesOf(answer), tolerance);
  if (diffs.empty()) {
    out << "the files agree within " << Num(tolerance) << "\n";
    return 0;
  }
  for (const auto& d : diffs) out << d << "\n";
  out << diffs.size() << (diffs.size() == 1 ? " difference\n" : " differences\n");
  return 1;
}

int Draw(const std::vector<std::string>& a, std::ostream& out, std::ostream& err, bool alias) {
  const Usage usage{kDraw, err};
  if (Wants(a, 1)) return out << kDraw, 0;
  std::string file, svg;
  if (alias) {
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

// Options of run, before TOOL or after INPUT; "--" ends them.
constexpr const char* kRunValued[] = {"--encoding", "--locale", "--timeout",  "--svg",  "--point",
                                      "--menu",     "--text",   "--settings", "--keep", "--answer"};

bool IsRunOption(const std::string& o) {
  if (o == "--json") return true;
  for (const char* v : kRunValued) {
    if (o == v) return true;
  }
  return false;
}

int Run(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  const Usage usage{kRun, err};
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
    if (o == "-h" || o == "--help") return out << kRun, 0;
    if (!IsRunOption(o)) {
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
    if (i + 1 >= a.size()) return usage(o + " needs a value");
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
      if (s > 0 && s < 0.001) {
        return usage("--timeout " + v + " is below one millisecond; 0 means no limit");
      }
      req.timeoutMs = static_cast<int>(std::lround(s * 1000));
    } else if (o == "--point") {
      const size_t comma = v.find(',');
      double x = 0, y = 0;
      auto number = [](const std::string& t, double& d) {
        const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size() &&
               std::isfinite(d);
      };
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
      req.texts.push_back(v);
    } else if (v.empty()) {
      return usage(o + " needs a file name");
    } else if (o == "--settings") {
      req.settings = v;
    } else if (o == "--keep") {
      req.keep = v;
    } else if (o == "--answer") {
      req.answer = v;
    } else {
      req.svg = v;
    }
  }
  if (words.size() < 2) return usage("run needs TOOL and INPUT");
  req.tool = words[0];
  req.input = words[1];
  req.args.assign(words.begin() + 2, words.end());
  return RunTool(req, out, err);
}

}  // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Usage usage{kMain, err};
  if (args.empty()) return usage("no command given");
  const std::string& cmd = args[0];
  if (cmd == "-h" || cmd == "--help" || cmd == "help") return out << kMain, 0;
  if (cmd == "--version") return out << "k274host " << K274_VERSION << "\n", 0;
  if (cmd == "run") return Run(args, out, err);
  if (cmd == "info" || cmd == "summary") return InfoFile(args, out, err);
  if (cmd == "audit") return AuditFile(args, out, err);
  if (cmd == "compare") return CompareFiles(args, out, err);
  if (cmd == "draw") return Draw(args, out, err, false);
  if (cmd == "svg") return Draw(args, out, err, true);
  return usage("unknown command " + cmd);
}

}  // namespace k274host

// The command line: subcommands run, info, audit and draw, each with --help.
// Status 0 on success, 1 for a failed run or check, 2 for a usage error.
#include <charconv>
#include <optional>
#include <ostream>
#include <string>

#include "host/Host.h"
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
    "external-transform tool and reads its answer back, and describes, audits and\n"
    "draws exchange files.\n"
    "\n"
    "commands:\n"
    "  run TOOL INPUT [ARG...]   run TOOL on INPUT as the host does, show and check the answer\n"
    "  info FILE                 encoding, header, current state, layers, points, entities\n"
    "  audit FILE                lines the host's reader ignores or misreads, dropped shapes\n"
    "  draw FILE -o OUT.svg      draw an exchange file as SVG\n"
    "\n"
    "'k274host COMMAND --help' tells more. Exit status: 0 success, 1 a failed run or\n"
    "check, 2 a usage error.\n";

constexpr char kRun[] =
    "usage: k274host run [OPTIONS] TOOL INPUT [ARG...]\n"
    "\n"
    "Writes INPUT beside TOOL as JWC_TEMP.TXT, starts TOOL with the ARGs (the host\n"
    "passes one, such as /R0), waits, and reads JWC_TEMP.TXT back. The answer is\n"
    "listed line by line, then applied as the host applies it, starting from the\n"
    "input's current layer group, layer, colour, line type, width, text kind and\n"
    "font, and listed entity by entity; then it is audited (see 'audit --help').\n"
    "\n"
    "A TOOL ending in .exe runs under Wine with WINEDEBUG=-all (unless WINEDEBUG is\n"
    "set) and LANG and LC_ALL set to the locale below, so that Wine's ANSI code page\n"
    "is 932 as on a Japanese Windows; the caller's LANG is not used. On Windows the\n"
    "tool is started directly.\n"
    "\n"
    "No answer (status 1): the tool cannot start, crashes, exits with a status\n"
    "other than 0, runs past the time limit (it is then killed), deletes\n"
    "JWC_TEMP.TXT or leaves it byte for byte as it was handed over. The tool's\n"
    "standard error, and Wine's, are shown then. An answer with an audit error\n"
    "(a line the host ignores) also gives status 1.\n"
    "\n"
    "options:\n"
    "  --encoding utf8|cp932|utf16le  encoding of the exchange file written for the\n"
    "                          tool: UTF-8 with byte-order mark, code page 932, or\n"
    "                          UTF-16 little-endian with its mark; default: INPUT's own\n"
    "  --locale NAME           Wine's locale (default ja_JP.UTF-8: code page 932)\n"
    "  --timeout SECONDS       time limit, 0 for none (default 60)\n"
    "  --svg OUT.svg           draw the input in grey and the answer in its colours on top\n"
    "  -h, --help              this text\n";

constexpr char kInfo[] =
    "usage: k274host info FILE\n"
    "\n"
    "Shows what an exchange file holds: its encoding, the drawing file, sheet size\n"
    "and axis angle, the host's current layer group, layer, colour, line type,\n"
    "width, text kind and font, the layer groups and layers that have a state or a\n"
    "name, the indicated points and the number of entities of each kind.\n"
    "'summary FILE' is the same.\n";

constexpr char kAudit[] =
    "usage: k274host audit FILE\n"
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
    "  warning  a token of a coordinate line that is no number (a decimal comma)\n"
    "           and reads as 0;\n"
    "  warning  a shape the writer would drop when sending it again: zero-length\n"
    "           lines, zero radius or flatness, texts without direction or of\n"
    "           blanks only, solids with coinciding corners, and codes it replaces.\n"
    "Comment lines (h#...) are passed over. Status 1 when there is an error.\n";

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
    "  points    dots, marks small squares, blocks their name in brackets, the\n"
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

// The start of a command on one FILE: its help, the count of its arguments
// and the file's bytes. Gives the exit status where the command ends there.
std::optional<int> ReadTheFile(const std::vector<std::string>& a, const char* help,
                               const std::string& misuse, std::string& bytes, std::ostream& out,
                               std::ostream& err) {
  if (Wants(a, 1)) return out << help, 0;
  if (a.size() != 2) return Usage{help, err}(misuse);
  if (!ReadAll(a[1], bytes)) {
    err << "k274host: cannot read " << a[1] << "\n";
    return 1;
  }
  return std::nullopt;
}

int InfoFile(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  std::string bytes;
  if (auto status = ReadTheFile(a, kInfo, "info takes one FILE", bytes, out, err)) return *status;
  TJGdata jg;
  jg.OpenTempFile(platform::PathFromUtf8(a[1]));
  out << Info(jg, bytes);
  return 0;
}

int AuditFile(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  std::string bytes;
  if (auto status = ReadTheFile(a, kAudit, "audit takes one FILE", bytes, out, err)) {
    return *status;
  }
  TJGdata jg;
  const auto findings = Audit(jg, LinesOf(bytes));
  out << a[1] << " (" << EncodingName(EncodingOf(bytes)) << "):\n" << FormatFindings(findings);
  return HasError(findings) ? 1 : 0;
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
  if (!WriteAll(svg, Svg(jg))) {
    err << "k274host: cannot write " << svg << "\n";
    return 1;
  }
  return 0;
}

int Run(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
  const Usage usage{kRun, err};
  RunRequest req;
  size_t i = 1;
  for (; i < a.size(); ++i) {
    const std::string& o = a[i];
    if (o == "--") {
      ++i;
      break;
    }
    if (!o.starts_with("-")) break;
    if (o == "-h" || o == "--help") return out << kRun, 0;
    if (o != "--encoding" && o != "--locale" && o != "--timeout" && o != "--svg") {
      return usage("unknown option " + o);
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
      req.timeoutMs = static_cast<int>(s * 1000);
    } else {
      req.svg = v;
    }
  }
  if (a.size() < i + 2) return usage("run needs TOOL and INPUT");
  req.tool = a[i];
  req.input = a[i + 1];
  req.args.assign(a.begin() + static_cast<std::ptrdiff_t>(i) + 2, a.end());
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
  if (cmd == "draw") return Draw(args, out, err, false);
  if (cmd == "svg") return Draw(args, out, err, true);
  return usage("unknown command " + cmd);
}

}  // namespace k274host

// The command line: the command table, its dispatch and the help it gives.
// Status 0 on success, 1 for a failed run or check, 2 for a usage error.
#include "host/Cli.h"

#include <ostream>
#include <string_view>

#include "host/CliTable.h"

#ifndef K274_VERSION
// Used when the build defines no version; --version then prints "k274host 0".
#define K274_VERSION "0"
#endif

namespace k274host {
namespace cli {
namespace {

// One entry per command, in this order: name, aliases, synopsis, one-line summary, long help text,
// options, function. An option holds its name, alias, value name and help; an empty alias or value
// name means it has none. The order here is the order in the main help. InfoCommand, AuditCommand
// and RunCommand look their options up in this table, while CompareCommand and DrawCommand test
// the words themselves, so a new option for those two needs a change in both places. The long
// texts must end with a newline, because Help puts its option heading right after them.
const std::vector<Command> kCommands{
    {"run",
     {},
     "[OPTIONS] TOOL INPUT [OPTIONS] [ARG...] [-- ARG...]",
     "run TOOL (an executable or a batch file) on INPUT as the host does, in a run "
     "folder of its own; show and check the answer",
     "Copies TOOL's folder with its subfolders into a run folder of its own, writes\n"
     "INPUT there as JWC_TEMP.TXT, starts TOOL there with the ARGs (the host passes\n"
     "one, such as /R0), waits, and reads JWC_TEMP.TXT back, its name in any case.\n"
     "The answer is listed line by line, then applied as the host applies it,\n"
     "starting from the input's current layer group, layer, colour, line type,\n"
     "width, text kind and font, and listed entity by entity; then it is audited\n"
     "(see 'audit --help'). Any number of runs of one tool can go at once.\n"
     "\n"
     "A batch file (.bat, .cmd) is read as code page 932 for its REM # directives\n"
     "('info TOOL.bat' lists them). The points given with --point fill the points\n"
     "the chosen menu item asks for, in order, then the points in a row that #N#\n"
     "allows, and are written as hp lines in place of INPUT's. It runs with the\n"
     "command interpreter by its full path (cmd /c \"PATH\", Wine's on POSIX), with\n"
     "the menu item and then the typed texts, as typed, as its arguments, before\n"
     "the ARGs; a text that cmd reads other than as text gets a warning.\n"
     "\n"
     "A TOOL ending in .exe, and every batch file, runs under Wine on POSIX, with\n"
     "WINEDEBUG=-all (unless WINEDEBUG is set) and LANG and LC_ALL set to the locale\n"
     "below, so that Wine's ANSI code page is 932 as on a Japanese Windows. On\n"
     "Linux every run is confined with bubblewrap: only the run folder is writable,\n"
     "the Wine prefix is read-only, no network, no file of the user's. Standard\n"
     "input is empty; every process the tool started ends with the run.\n"
     "\n"
     "No answer (status 1): the tool cannot start, crashes, exits with a status\n"
     "other than 0 (as Windows gives it: 9009 for a command cmd cannot find), runs\n"
     "past the time limit, deletes JWC_TEMP.TXT, leaves it byte for byte as it was\n"
     "handed over or leaves something else than a regular file. What the file\n"
     "holds and the tool's (and Wine's) output are shown then. An answer with an\n"
     "audit error, or the transform's own error message (he...), also gives\n"
     "status 1. A request that does not fit the batch file's directives is a\n"
     "usage error (status 2). Words after '--' go to the tool as they stand.\n",
     {{"--point", "", "X,Y", "an indicated point; repeat for each, in order"},
      {"--menu", "", "N", "the batch file's menu item N (#hm)"},
      {"--text", "", "S", "a typed text (#c, #f); repeat for each, in order"},
      {"--settings", "", "FILE",
       "FILE is copied in as the tool's settings file and the settings the tool left are "
       "copied back into FILE; a missing FILE: the tool starts without settings"},
      {"--settings-name", "", "NAME",
       "the settings file's name inside the tool's folder (default: the program's name with "
       ".dat; for a batch file, that of the program its commands start)"},
      {"--keep", "", "DIR", "run in DIR (new or empty) and keep it"},
      {"--answer", "", "OUT", "copy the answer to OUT"},
      {"--json", "", "", "the report in JSON (see docs/host.md)"},
      {"--encoding", "", "utf8|cp932|utf16le",
       "encoding of the exchange file written for the tool; default: INPUT's own"},
      {"--locale", "", "NAME", "Wine's locale (default ja_JP.UTF-8: code page 932)"},
      {"--timeout", "", "SECONDS",
       "time limit of the whole run, 0 for none, at least 0.001 otherwise (default 60)"},
      {"--svg", "", "OUT.svg", "draw the input in grey and the answer in its colours on top"},
      {"--no-sandbox", "", "", "run the tool unconfined (Linux)"}},
     RunCommand},
    {"info",
     {"summary"},
     "[-v] [--json] FILE",
     "an exchange file: encoding, header, current state, layers, points, entities (-v: each "
     "one); a batch file: its directives and commands",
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
     "host, the directives not understood, and the command lines after #e.\n",
     {{"--verbose", "-v", "", "every entity, one a line"},
      {"--json", "", "", "the report in JSON (see docs/host.md)"}},
     InfoCommand},
    {"audit",
     {},
     "[--json] FILE",
     "lines the host's reader ignores or misreads, dropped shapes",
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
     "Comment lines (h#...) are passed over. Status 1 when there is an error.\n",
     {{"--json", "", "", "the report in JSON (see docs/host.md)"}},
     AuditCommand},
    {"compare",
     {},
     "EXPECTED ANSWER [--tolerance T] [--unordered] [--json]",
     "two answers entity by entity, within a tolerance",
     "Reads both files as the host does and compares what it would draw, entity by\n"
     "entity: the kind, layer group, layer, colour, line type, width, flags and\n"
     "point tie, codes and RGB values exactly; every other number (coordinates,\n"
     "radii, angles, sizes) within the tolerance; every text exactly; then the\n"
     "attribute lines (lg, ly, lc, lt, lw, cn, cc, z1-z5, pn) in order, token by\n"
     "token. Numbers agree when they differ by at most T (default\n"
     "1e-9) for values below 1, by at most T times the larger value above.\n"
     "With --unordered the entities of each file are a multiset: every expected\n"
     "entity must match one of the answer's, attributes included, in any order, and\n"
     "the order of the attribute lines does not matter.\n"
     "Status 0 when the files agree, 1 with the differences listed, or when a file\n"
     "cannot be read or is no exchange file.\n",
     {{"--tolerance", "", "T", "the tolerance of numbers (default 1e-9)"},
      {"--unordered", "", "", "the entities as multisets, in any order"},
      {"--json", "", "", "the report in JSON (see docs/host.md)"}},
     CompareCommand},
    {"draw",
     {"svg"},
     "FILE -o OUT.svg",
     "draw an exchange file as SVG ('svg FILE OUT.svg' is the same)",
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
     "            indicated points red crosses with their number\n",
     {{"--output", "-o", "OUT.svg", "the picture written"}},
     DrawCommand},
};

// Appends `text` word by word, starting a new line before a word that would pass column 80.
// `first` is the column where the output already stands and `indent` the one where continued lines
// begin. The output ends with a newline, even for an empty text. Lengths are counted in bytes, so
// characters outside ASCII take more room than they show.
void Wrapped(std::string& out, std::string_view text, size_t indent, size_t first) {
  size_t col = first;
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // A column beyond `indent` means that this line already holds a word. At column 70 a word of 9
    // bytes still fits (70 + 1 + 9 = 80), and one of 10 moves down. The first half of the test
    // keeps a word too long for any line from causing an empty line before it; such a word is
    // written whole.
    if (col > indent && col + 1 + word.size() > 80) {
      out.push_back('\n');
      out.append(indent, ' ');
      col = indent;
    } else if (col > indent) {
      out += ' ';
      ++col;
    }
    out.append(word);
    col += word.size();
    // Without a further blank, `word` was the whole rest of the text. Leaving here also keeps npos
    // + 1, which wraps to 0, from being used as a length below; the loop would then never end.
    if (blank == std::string_view::npos) break;
    text.remove_prefix(blank + 1);
  }
  out += '\n';
}

}  // namespace

// Gives a reference to the one table, so pointers to its commands and options stay valid while the
// program runs. The table is built during static initialization, so other units must not call this
// from their own static initializers.
const std::vector<Command>& Commands() {
  return kCommands;
}

// The whole word has to match, case included: neither "--json=1" nor a shortened "--js" is found.
// The result points into the command's own option list, and null means that the word is no option
// of this command. What an unknown word then means is left to the caller.
const Option* OptionOf(const Command& c, const std::string& word) {
  for (const Option& o : c.options) {
    // The test for an empty alias matters: without it an empty word on the command line would
    // equal the alias of the first option that has none.
    if (word == o.name || (*o.alias != '\0' && word == o.alias)) return &o;
  }
  return nullptr;
}

// Lays the options out in two columns, the help texts starting at column 26.
std::string Help(const Command& c) {
  std::string h = std::string("usage: k274host ") + c.name + " " + c.synopsis + "\n\n" + c.about;
  // The long text ends with a newline of its own, so this one leaves an empty line before the
  // heading.
  h += "\noptions:\n";
  for (const Option& o : c.options) {
    std::string left = "  ";
    if (*o.alias != '\0') left.append(o.alias).append(", ");
    left.append(o.name);
    if (*o.value != '\0') left.append(" ").append(o.value);
    h += left;
    // A left part of 26 or more characters leaves no blank before the help column, so the help
    // goes on the next line. "  --encoding utf8|cp932|utf16le" has 31 and is broken there; "
    // --settings-name NAME" has 22 and gets 4 blanks instead.
    if (left.size() >= 26) {
      h.push_back('\n');
      h.append(26, ' ');
      left.assign(26, ' ');
    } else {
      h.append(26 - left.size(), ' ');
    }
    // Both branches above leave the output at column 26, which is why the starting column and the
    // indent are the same.
    Wrapped(h, o.help, 26, 26);
  }
  // Written by hand because help is in no command's option table: Main answers it before the
  // command runs. The blanks bring its text to column 26 as well.
  h += "  -h, --help              this text\n";
  return h;
}

// The command list comes from the table, so a new command shows up here by itself. The closing
// sentence that names the commands with --json is fixed text and has to be kept in step by hand.
std::string MainHelp() {
  std::string h =
      "usage: k274host [--help] [--version] COMMAND ...\n"
      "\n"
      "Stands in for the host CAD program: hands an exchange file JWC_TEMP.TXT to an\n"
      "external-transform tool or batch file and reads its answer back, and\n"
      "describes, audits, compares and draws exchange files.\n"
      "\n"
      "commands:\n";
  for (const Command& c : kCommands) {
    std::string left = std::string("  ") + c.name;
    for (const char* a : c.aliases) left.append(", ").append(a);
    // Pads to column 16, where the summary starts. "  info, summary" has 15 characters and gets
    // one blank. A left part of 16 or more would also get one blank, but Wrapped would still count
    // from column 16 and break its first line too late, so names and aliases should stay below
    // that width.
    h += left + std::string(left.size() < 16 ? 16 - left.size() : 1, ' ');
    Wrapped(h, c.summary, 16, 16);
  }
  h += "\n"
       "run, info and audit take --json for a report in JSON. 'k274host COMMAND --help'\n"
       "tells more. Exit status: 0 success, 1 a failed run or check, 2 a usage error.\n";
  return h;
}

// Writes to `err`, so standard output holds no half report when a call is wrong. It gives back the
// usage status 2, which lets a command end with "return Usage(...)".
int Usage(const Command& c, const std::string& why, std::ostream& err) {
  err << "k274host: " << why << "\nusage: k274host " << c.name << " " << c.synopsis
      << "\n('--help' tells more)\n";
  return 2;
}

// The search starts at 1 because args[0] is the command's name.
bool WantsHelp(const std::vector<std::string>& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    // Words behind "--" belong to the tool, so "run TOOL INPUT -- --help" hands --help on instead
    // of showing this program's help.
    if (args[i] == "--") return false;
    if (args[i] == "-h" || args[i] == "--help") return true;
  }
  return false;
}

}  // namespace cli

// `args` begins with the command, without the program's name. The words that are no command are
// handled first, then the table is searched by name and alias, and the chosen command's function
// decides the exit status.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "k274host: no command given\nusage: k274host [--help] [--version] COMMAND ...\n";
    return 2;
  }
  const std::string& word = args[0];
  // The comma operator writes the text and then makes 0 the returned value. The word "help" counts
  // in this first place alone, so a file of that name can still be given to a command.
  if (word == "-h" || word == "--help" || word == "help") return out << cli::MainHelp(), 0;
  if (word == "--version") return out << "k274host " << K274_VERSION << "\n", 0;
  for (const cli::Command& c : cli::Commands()) {
    // Names and aliases are compared exactly, case included.
    bool named = word == c.name;
    for (const char* a : c.aliases) named = named || word == a;
    if (!named) continue;
    // Help is looked for before the command sees its words, so it is shown with status 0 even when
    // other options are wrong or the files are missing.
    if (cli::WantsHelp(args)) return out << cli::Help(c), 0;
    // The command gets all the words, its own name as typed included. DrawCommand relies on this
    // to tell "svg" from "draw", and the others start reading at index 1.
    return c.function(c, args, out, err);
  }
  // An option placed before the command also ends here, since the first word has to be the
  // command: "--json info FILE" is refused.
  err << "k274host: unknown command " << word
      << "\nusage: k274host [--help] [--version] COMMAND ...\n";
  return 2;
}

}  // namespace k274host

// The stand-in host: runs a tool through the exchange file as the host CAD
// program would, and describes, audits and draws exchange files. One file per
// job: Run.cpp, Describe.cpp, Audit.cpp, Draw.cpp, Cli.cpp; the exchange
// file handling they share is in ExchangeFile.cpp.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace k274host {

// --- exchange files ------------------------------------------------------------

enum class Encoding { Utf8Bom, Cp932, Utf16LE, Utf16BE };

Encoding EncodingOf(std::string_view bytes);  // by the byte-order mark
std::string EncodingName(Encoding e);
std::optional<Encoding> EncodingFromOption(std::string_view word);  // utf8, cp932, utf16le

// The lines of a file's bytes, decoded by its byte-order mark (code page 932
// without one).
std::vector<std::u16string> LinesOf(std::string_view bytes);

// The same text in another encoding, every line ending in CR LF. Bytes that
// are already in `to` are given back unchanged.
std::string Reencode(const std::string& bytes, Encoding to);
std::string EncodeLines(const std::vector<std::u16string>& lines, Encoding to);

// The lines with every "hp" line left out and `points` put where the first
// of them stood (at the end when there was none).
std::vector<std::u16string> WithPoints(const std::vector<std::u16string>& lines,
                                       const std::vector<std::u16string>& points);

bool ReadAll(const std::string& path, std::string& bytes);
bool WriteAll(const std::string& path, std::string_view bytes);

// What the host holds once it has applied an answer: the input's model, and
// behind its entities the answer's, read starting from the input's current
// layer group, layer and attributes.
struct Applied {
  TJGdata model;
  int32_t inputEntities = 0;
};
void LoadInto(TJGdata& jg, std::string_view bytes);
struct Finding;
// Gives the audit of the answer's lines.
// Gives the audit of the answer's lines; `lineOf`, when given, gets the
// answer's line of each entity it made (from index inputEntities on).
std::vector<Finding> ApplyAnswer(Applied& host, const std::vector<std::u16string>& answer,
                                 std::vector<int32_t>* lineOf = nullptr);

// --- describing ------------------------------------------------------------------

// One entity as the host draws it: kind, attributes, and its numbers and
// texts by name (coordinates, sizes, angles, codes).
struct EntityView {
  int32_t kind = 0;
  std::string kindName;  // the kind table's name
  TJwwEntAttr att;
  std::vector<std::pair<std::string, double>> numbers;
  std::vector<std::pair<std::string, std::string>> texts;  // UTF-8
};
EntityView ViewOf(const TJGdata& jg, int32_t i);
std::string KindName(int32_t kind);  // "" for a number that is no kind

// Reads `lines` into `jg` through the reader's dispatch and gives, for each
// entity made, the 1-based line that made it.
std::vector<int32_t> LoadWithLines(TJGdata& jg, const std::vector<std::u16string>& lines);

// Every entity from index `from` on, one a line: its line in the file, kind,
// layer group, layer, colour, line type, width and numbers.
std::string EntityListing(const TJGdata& jg, const std::vector<int32_t>& lineOf, int32_t from = 0);

// One line per entity from index `from` on, in file order, with the
// attributes it is drawn with.
std::string DrawList(const TJGdata& jg, int32_t from = 0);

// Encoding, header, current state, layers that are set, indicated points and
// entity counts per kind. `bytes` are the file's raw bytes.
std::string Info(const TJGdata& jg, std::string_view bytes);

// --- auditing --------------------------------------------------------------------

struct Finding {
  int32_t line = 0;  // 1-based
  bool error = false;
  std::string text;  // the line as UTF-8
  std::string what;  // what became of it
};

// Reads `lines` into `jg` one by one through the reader's own dispatch and
// reports every line the reader ignores or reads other than its command word
// asks, and every shape the writer would drop. The lone line "hq" is the
// answer "nothing sent"; comment lines ("h#") are passed over.
// `lineOf`, when given, gets for each entity made its 1-based line.
std::vector<Finding> Audit(TJGdata& jg, const std::vector<std::u16string>& lines,
                           std::vector<int32_t>* lineOf = nullptr);
std::string FormatFindings(const std::vector<Finding>& findings);
bool HasError(const std::vector<Finding>& findings);

// --- comparing -------------------------------------------------------------------

// a and b equal within `tolerance`: absolute for values below 1, relative
// to the larger above.
bool Near(double a, double b, double tolerance);

// The differences between two files as the host draws them: entity by
// entity (kind, attributes, every number within the tolerance, texts), then
// the attribute lines ("lg" to "pn") in order. Empty when they agree.
std::vector<std::string> Compare(const std::vector<std::u16string>& expected,
                                 const std::vector<std::u16string>& answer, double tolerance);

// --- drawing ---------------------------------------------------------------------

struct DrawOptions {
  int32_t greyBefore = 0;  // entities before this index in grey (the input under an answer)
  bool legend = true;
};

// Lines, circles, arcs, points, marks, texts, solids and the indicated points
// as an SVG picture, y pointing up as in the drawing, with a legend of the
// host colours used.
std::string Svg(const TJGdata& jg, const DrawOptions& options = {});

// Host colour number as an SVG colour; `rgb` for colour 10.
std::string ColourOf(int32_t col, int32_t rgb);

// --- running a tool ----------------------------------------------------------------

struct RunRequest {
  // The tool's executable, or a batch file (.bat, .cmd) run with the command
  // interpreter; a name ending in .exe, and every batch file, runs under
  // Wine on POSIX.
  std::string tool;
  std::string input;                   // the exchange file handed to the tool
  std::vector<std::string> args;       // behind the menu item and the typed texts
  int timeoutMs = 60'000;              // 0: wait as long as the tool runs
  std::optional<Encoding> encoding;    // of the exchange file written; the input's when unset
  std::string locale = "ja_JP.UTF-8";  // Wine's locale, and so its ANSI code page
  std::string svg;                     // when set, the input in grey with the answer on top, as SVG
  // Indicated points, written as hp lines in place of the input's; for a
  // batch file always, for an executable when any is given.
  std::vector<std::pair<double, double>> points;
  int32_t menu = 0;                // the batch file's menu item, 0 for none
  std::vector<std::string> texts;  // the typed texts, in the order the batch file asks them
  std::string settings;            // copied in as the tool's settings file, and back after
  std::string keep;                // the run folder, kept
  std::string answer;              // the answer is copied there
  bool json = false;
};

// Copies the tool's folder into a run folder of its own, writes the input
// there as JWC_TEMP.TXT, runs the tool (a batch file with the command
// interpreter and the answers its directives ask for), reads the answer
// back, applies and audits it, and reports it. 0 when the tool ended
// normally with an answer the host reads without error, 1 when not, 2 when
// the request does not fit the batch file's directives.
int RunTool(const RunRequest& req, std::ostream& out, std::ostream& err);

// --- the command line -------------------------------------------------------------

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// --- shared text helpers ----------------------------------------------------------

std::string U8(std::u16string_view s);
std::string Num(double v);
std::string Pt(double x, double y);
std::string Hex(int32_t v);

}  // namespace k274host

// transform: an external transform that moves, rotates, scales or mirrors
// every entity the host handed over and writes them back, polylines kept;
// or, with "copy" first, writes them back as they were and a transformed
// copy beside them.
//
//   transform.exe [copy] move DX DY
//   transform.exe [copy] rotate DEG [CX CY]      counter-clockwise about (CX, CY)
//   transform.exe [copy] scale S [CX CY]         by S about (CX, CY)
//   transform.exe [copy] mirror [X1 Y1 X2 Y2]    in the line through the two points
//
// An omitted centre is indicated point 1, an omitted axis the line from
// indicated point 1 to point 2. The host erases what it handed over and draws
// the answer, so every entity is written back. A request that cannot be
// carried out (a word or number it does not know, a missing point, a scale
// of 0, an axis of one point) answers nothing, and the host draws nothing.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/Diagnostics.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwTool.h"
#include "exchange/Transform.h"
#include "jwwgaibu/Arguments.h"

namespace {

using jwwgaibu::Similarity;

constexpr char kUsage[] =
    "usage: transform [copy] move DX DY | rotate DEG [CX CY] | scale S [CX CY] | "
    "mirror [X1 Y1 X2 Y2]\n";

std::optional<double> Number(const std::u16string& arg) {
  const std::string s = jwwgaibu::ToUtf8(arg);
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// The numbers after the word, or nothing when one does not read as a number.
std::optional<std::vector<double>> Numbers(const std::vector<std::u16string>& args) {
  std::vector<double> v;
  for (size_t k = 1; k < args.size(); ++k) {
    const auto n = Number(args[k]);
    if (!n) return std::nullopt;
    v.push_back(*n);
  }
  return v;
}

// What the words of the request ask for; why not, in `why`, when it cannot
// be done.
std::optional<Similarity> Request(const std::vector<std::u16string>& args, const TJGdata& jg,
                                  std::string& why) {
  const std::string word = args.empty() ? "" : jwwgaibu::ToUtf8(args[0]);
  const auto n = Numbers(args);
  if (!n) {
    why = "a number that does not read as one";
    return std::nullopt;
  }
  const std::vector<double>& a = *n;
  const TJwwIndPoint& p1 = jg.IPoints[1];
  const TJwwIndPoint& p2 = jg.IPoints[2];
  if (word == "move" && a.size() == 2) return Similarity::Translation(a[0], a[1]);
  if ((word == "rotate" || word == "scale") && (a.size() == 1 || a.size() == 3)) {
    if (a.size() == 1 && !p1.flg) {
      why = "no centre given and no indicated point 1";
      return std::nullopt;
    }
    const double cx = a.size() == 3 ? a[1] : p1.x, cy = a.size() == 3 ? a[2] : p1.y;
    if (word == "rotate") return Similarity::Rotation(a[0], cx, cy);
    if (a[0] == 0) {
      why = "a scale of 0";
      return std::nullopt;
    }
    return Similarity::Scaling(a[0], cx, cy);
  }
  if (word == "mirror" && (a.empty() || a.size() == 4)) {
    if (a.empty() && (!p1.flg || !p2.flg)) {
      why = "no axis given and not both indicated points 1 and 2";
      return std::nullopt;
    }
    const double x1 = a.empty() ? p1.x : a[0], y1 = a.empty() ? p1.y : a[1];
    const double x2 = a.empty() ? p2.x : a[2], y2 = a.empty() ? p2.y : a[3];
    if (x1 == x2 && y1 == y2) {
      why = "an axis through one point only";
      return std::nullopt;
    }
    return Similarity::Mirror(x1, y1, x2, y2);
  }
  why = "no such request";
  return std::nullopt;
}

}  // namespace

int main() {
  // The words after the program's name; "copy" first keeps the originals.
  std::vector<std::u16string> args = jwwgaibu::Arguments();
  if (!args.empty()) args.erase(args.begin());
  const bool copy = !args.empty() && args[0] == u"copy";
  if (copy) args.erase(args.begin());
  const std::u16string fn = jwwgaibu::ExchangeFilePath();
  TJGdata jg;
  // What was not understood or not written goes to standard error, for a
  // person running the tool by hand or through the stand-in host.
  std::fputs(jwwgaibu::ReportText(jwwgaibu::OpenTempFileReporting(jg, fn)).c_str(), stderr);
  std::string why;
  const std::optional<Similarity> t = Request(args, jg, why);
  jg.S_Init();
  if (t && copy) {
    // One answer: the originals, then the copies, with one "bz" in front
    // and one return to the current layer at the end.
    jwwgaibu::Reemit(jg, {.epilogue = false});
    jwwgaibu::Reemit(jg, *t, {.prologue = false});
  } else if (t) {
    jwwgaibu::Reemit(jg, *t);
  }
  // Nothing sent is the answer "hq": the host then leaves its drawing alone
  // instead of reading its own input back as the answer. The report says
  // which block references the answer lacks: the host would erase them.
  std::fputs(jwwgaibu::ReportText(jwwgaibu::SaveTempFileReporting(jg, fn)).c_str(), stderr);
  // The host reads nothing into the exit status; the message is for a person.
  if (!t) std::fprintf(stderr, "transform: %s\n%s", why.c_str(), kUsage);
  return 0;
}

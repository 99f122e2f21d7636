/*
 * Runs a drawing tool on an exchange file and shows the outcome as text and as an SVG picture.
 * RunTool places the input beside the tool, starts the tool, reads the same file back as the
 * answer and loads it into a TJGdata. DrawList, Summary and Svg only read such a model. They walk
 * it through ForEachEntity, which hands out a kind and an index into that kind's own list. A new
 * kind therefore needs a case in DrawList and in both passes of Svg, as their default branches
 * accept it silently.
 */
#include "host/Host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <ostream>
#include <sstream>

#include "common/MyFunc.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/TextFile.h"

namespace k274host {
namespace {

namespace fs = std::filesystem;

std::string U8(const std::u16string& s) {
  return platform::PathToUtf8(s);
}
std::string Num(double v) {
  return U8(FloatToText(v));
}
std::string Pt(double x, double y) {
  return "(" + Num(x) + ", " + Num(y) + ")";
}

// No prefix and no padding: 10 gives "A", 16 gives "10".
std::string Hex(int32_t v) {
  std::ostringstream s;
  s << std::uppercase << std::hex << v;
  return s.str();
}

// The leading blanks set the bracket off from the entity's text, as in "  [group 0, layer A,
// colour 2, line type 1, width 0]". Flags and the tied point appear only when they are not zero.
std::string Attrs(const TJwwEntAttr& a) {
  std::string s = "  [group " + Hex(a.LGrp) + ", layer " + Hex(a.Lay) + ", colour " +
                  std::to_string(a.Col) + ", line type " + std::to_string(a.Ltp) + ", width " +
                  std::to_string(a.Wid);
  if (a.Attr != 0) s += ", flags " + std::to_string(a.Attr);
  if (a.IPNo != 0) s += ", tied to point " + std::to_string(a.IPNo);
  return s + "]";
}

// An empty file is a success with empty bytes: copying nothing marks the string stream as failed,
// but only the input stream's state is tested at the end.
bool ReadAll(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return !in.bad();
}

bool WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The close comes before the test because it flushes what is still buffered, and a full disk may
  // show only then. A failed open leaves the stream failed too, so it needs no test of its own.
  out.close();
  return !out.fail();
}

bool EndsWithExe(const std::string& name) {
  // For a shorter name the subtraction below would wrap around and substr would throw.
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  // The comparison ignores case, so "TOOL.EXE" matches. The callback takes an unsigned char
  // because tolower must not be given a negative value.
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".exe";
}

// Builds a "NAME=value" entry for a child's environment. A variable that is set but empty counts
// as unset and gets the fallback.
std::u16string FromEnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return platform::PathFromUtf8(std::string(name) + "=" + (v && *v ? v : fallback));
}

// Entities in file order, each as a callback with its kind and index.
template <class F>
void ForEachEntity(const TJGdata& jg, F&& f) {
  // Stops at the smaller of the stated count and the list's real length, so EntNo is never read
  // past its end.
  for (int32_t i = 0; i < jg.EntN && i < static_cast<int32_t>(jg.EntNo.size()); ++i) {
    // The second value is not the position in the file but the index in the list of that kind; it
    // must be used only with the list that belongs to the first value.
    f(jg.EntNo[i].yn, jg.EntNo[i].no);
  }
}

}  // namespace

// Judges by the byte-order mark alone, so UTF-8 text without a mark, and empty input, are reported
// as the ANSI code page.
std::string EncodingOf(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return "UTF-8 with byte-order mark";
  if (bytes.starts_with("\xFF\xFE")) return "UTF-16 little-endian";
  if (bytes.starts_with("\xFE\xFF")) return "UTF-16 big-endian";
  return "ANSI code page";
}

// Decodes the whole file before splitting, since in UTF-16 a line end is not a single byte, then
// turns each line into UTF-8 for printing.
std::vector<std::string> AnswerLines(const std::string& bytes) {
  platform::TextEncoding enc = platform::TextEncoding::Ansi;
  std::vector<std::string> lines;
  for (const auto& l : platform::SplitLines(platform::DecodeText(bytes, enc))) {
    lines.push_back(U8(l));
  }
  return lines;
}

// Writes one line of text per entity in file order, so two models can be compared line by line.
// Numbers go through Num and texts through U8, which keeps the output in UTF-8.
std::string DrawList(const TJGdata& jg) {
  std::ostringstream o;
  ForEachEntity(jg, [&](int32_t yn, int32_t no) {
    switch (yn) {
      case kEntLine: {
        const auto& e = jg.EntLine[no];
        o << "line " << Pt(e.x1, e.y1) << " - " << Pt(e.x2, e.y2);
        // Polyline number 0 stands for a single line and is not mentioned.
        if (e.CrvNo != 0) o << " of polyline " << e.CrvNo;
        o << Attrs(e.att);
        break;
      }
      case kEntCircle: {
        const auto& e = jg.EntCirc[no];
        o << "circle centre " << Pt(e.cx, e.cy) << " radius " << Num(e.cr) << Attrs(e.att);
        break;
      }
      case kEntArc: {
        const auto& e = jg.EntArc[no];
        o << "arc centre " << Pt(e.cx, e.cy) << " radius " << Num(e.cr) << " from " << Num(e.sa)
          << " to " << Num(e.ea) << " flatness " << Num(e.he) << " tilt " << Num(e.ka)
          << Attrs(e.att);
        break;
      }
      case kEntText: {
        const auto& e = jg.EntText[no];
        o << "text \"" << U8(e.st) << "\" at " << Pt(e.x1, e.y1) << " kind " << e.cn << " size "
          << Num(e.mw) << " x " << Num(e.mh) << Attrs(e.att);
        break;
      }
      case kEntPnt: {
        const auto& e = jg.EntPnt[no];
        o << "point " << Pt(e.px, e.py) << Attrs(e.att);
        break;
      }
      case kEntMark: {
        const auto& e = jg.EntMark[no];
        o << "mark " << Pt(e.px, e.py) << " code " << e.cod << " factor " << Num(e.bai) << " angle "
          << Num(e.ang) << Attrs(e.att);
        break;
      }
      case kEntDim: {
        const auto& e = jg.EntDim[no];
        o << "dimension " << Pt(e.lin.x1, e.lin.y1) << " - " << Pt(e.lin.x2, e.lin.y2) << " text \""
          << U8(e.txt.st) << "\"" << Attrs(e.att);
        break;
      }
      case kEntBlk: {
        const auto& e = jg.EntBlk[no];
        o << "block \"" << U8(e.nam) << "\" at " << Pt(e.px, e.py) << Attrs(e.att);
        break;
      }
      case kEntSld2: {
        const auto& e = jg.EntSld2[no];
        o << "solid " << Pt(e.x1, e.y1) << " - " << Pt(e.x2, e.y2) << " rgb " << e.Color
          << Attrs(e.att);
        break;
      }
      case kEntSld3: {
        const auto& e = jg.EntSld3[no];
        o << "solid " << Pt(e.x1, e.y1) << " " << Pt(e.x2, e.y2) << " " << Pt(e.x3, e.y3) << " rgb "
          << e.Color << Attrs(e.att);
        break;
      }
      case kEntSld4: {
        const auto& e = jg.EntSld4[no];
        o << "solid " << Pt(e.x1, e.y1) << " " << Pt(e.x2, e.y2) << " " << Pt(e.x3, e.y3) << " "
          << Pt(e.x4, e.y4) << " rgb " << e.Color << Attrs(e.att);
        break;
      }
      case kEntSldC:
      case kEntSldE: {
        // Both lists hold the same record type, so the conditional picks a list by reference and
        // copies nothing.
        const auto& e = (yn == kEntSldC ? jg.EntSldC : jg.EntSldE)[no];
        o << "round solid centre " << Pt(e.cx, e.cy) << " radius " << Num(e.cr) << " rgb "
          << e.Color << Attrs(e.att);
        break;
      }
      case kEntSldO:
      case kEntSldG: {
        const auto& e = (yn == kEntSldO ? jg.EntSldO : jg.EntSldG)[no];
        o << "ring solid centre " << Pt(e.cx, e.cy) << " radius " << Num(e.cr) << " inner "
          << Num(e.ri) << " rgb " << e.Color << Attrs(e.att);
        break;
      }
      default:
        // An unknown kind still gets its line, which keeps the number of lines equal to the number
        // of entities visited.
        o << "entity of unknown kind " << yn;
    }
    o << "\n";
  });
  if (jg.EntN == 0) o << "nothing\n";
  return o.str();
}

// The bytes serve only to name the encoding; all the rest comes from the model. The caller has to
// pass the bytes that the model was loaded from, or the two parts will not belong together.
std::string Summary(const TJGdata& jg, const std::string& bytes) {
  std::ostringstream o;
  o << "encoding: " << EncodingOf(bytes) << "\n";
  if (!jg.ZumenFile.empty()) o << "drawing file: " << U8(jg.ZumenFile) << "\n";
  o << "sheet: " << Num(jg.ZumenXsize) << " x " << Num(jg.ZumenYsize) << ", axis angle "
    << Num(jg.Jikukaku) << "\n";
  o << "current: layer group " << Hex(jg.CurLGrp) << ", layer " << Hex(jg.CurLay) << ", colour "
    << jg.CurCol << ", line type " << jg.CurLtp << ", width ";
  // CurWid has a meaning only when WidF is set.
  if (jg.WidF) {
    o << jg.CurWid;
  } else {
    o << "not stated";
  }
  o << ", text kind " << jg.CurMjs;
  if (!jg.CurFont.empty()) o << ", font " << U8(jg.CurFont);
  o << "\n";

  // Collected apart from the main output so that the heading is written only if at least one group
  // has something to say. The layers below work the same way.
  std::ostringstream groups;
  // State and name live in two parallel lists; the loop ends with the shorter one.
  for (std::size_t g = 0; g < jg.LGrpStat.size() && g < jg.LGrpName.size(); ++g) {
    if (jg.LGrpStat[g] == 0 && jg.LGrpName[g].empty()) continue;
    groups << "  " << Hex(static_cast<int32_t>(g)) << " state " << jg.LGrpStat[g];
    if (!jg.LGrpName[g].empty()) groups << " \"" << U8(jg.LGrpName[g]) << "\"";
    groups << "\n";
  }
  if (!groups.str().empty()) o << "layer groups:\n" << groups.str();
  std::ostringstream layers;
  for (std::size_t l = 0; l < jg.LayStat.size() && l < jg.LayName.size(); ++l) {
    if (jg.LayStat[l] == 0 && jg.LayName[l].empty()) continue;
    // Layers are numbered straight through, 16 to a group: index 18 is shown as 1-2, index 171 as
    // A-B.
    layers << "  " << Hex(static_cast<int32_t>(l / 16)) << "-" << Hex(static_cast<int32_t>(l % 16))
           << " state " << jg.LayStat[l];
    if (!jg.LayName[l].empty()) layers << " \"" << U8(jg.LayName[l]) << "\"";
    layers << "\n";
  }
  if (!layers.str().empty()) o << "layers:\n" << layers.str();

  // Indexed by the point's sta. A value of 2 adds " ln"; 0 and values outside the table add
  // nothing.
  static constexpr std::array<const char*, 5> kHow{"", " -", " ln", " ci", " ch"};
  int32_t given = 0;
  for (const auto& p : jg.IPoints) given += p.flg ? 1 : 0;
  o << "indicated points: " << given << "\n";
  for (std::size_t n = 0; n < jg.IPoints.size(); ++n) {
    const auto& p = jg.IPoints[n];
    if (!p.flg) continue;
    // The number shown is the position in IPoints, so gaps in the numbering are points that were
    // not given.
    o << "  " << n << " " << Pt(p.x, p.y);
    if (p.sta > 0 && p.sta < static_cast<int32_t>(kHow.size())) o << kHow[p.sta];
    o << "\n";
  }

  // Indexed by kind number. Only entries 1 to 8 are printed from here, because kinds 9 to 15 are
  // added up below under one word.
  static constexpr std::array<const char*, 16> kNames{
      "",       "lines",  "circles", "arcs",   "texts",  "points", "marks",  "dimensions",
      "blocks", "solids", "solids",  "solids", "solids", "solids", "solids", "solids"};
  std::array<int32_t, 16> count{};
  ForEachEntity(jg, [&](int32_t yn, int32_t) {
    // The guard keeps an unknown kind from writing outside the array. Such an entity is still part
    // of EntN, so the counts in brackets can add up to less than the total.
    if (yn > 0 && yn < 16) ++count[yn];
  });
  o << "entities: " << jg.EntN;
  std::string sep = " (";
  for (int32_t k = 1; k <= 8; ++k) {
    if (count[k] == 0) continue;
    o << sep << kNames[k] << " " << count[k];
    sep = ", ";
  }
  int32_t solids = 0;
  for (int32_t k = 9; k < 16; ++k) solids += count[k];
  if (solids > 0) {
    o << sep << "solids " << solids;
    sep = ", ";
  }
  // Still " (" when no kind was counted; then no bracket was opened and none may be closed.
  if (sep == ", ") o << ")";
  o << "\n";
  return o.str();
}

namespace {

// The extent of everything added so far. It starts inside out, with the minimum at plus infinity
// and the maximum at minus infinity, so the first point sets all four sides.
struct Box {
  double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
  void Add(double x, double y) {
    // A single infinite or undefined coordinate would spoil the scale of the whole picture, so
    // such a point is left out.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  // Uses the square around the full circle, even for arcs and flattened shapes. The extent may
  // thus be larger than what is drawn. Swapped corners do no harm, since Add sorts them by minimum
  // and maximum.
  void AddRound(double cx, double cy, double r) {
    Add(cx - r, cy - r);
    Add(cx + r, cy + r);
  }
  // True only until the first finite point; a single point has x1 equal to x2 and does not count
  // as empty.
  bool Empty() const { return x1 > x2; }
};

// Numbers 1 to 9 take a fixed colour from the table, 10 takes the given rgb value, and any other
// number a neutral grey.
std::string ColourOf(int32_t col, int32_t rgb) {
  static constexpr std::array<const char*, 10> kStandard{"#000000", "#00a0d0", "#000000", "#00a000",
                                                         "#b09000", "#d000d0", "#0000d0", "#008080",
                                                         "#d00000", "#808080"};
  if (col >= 1 && col <= 9) return kStandard[col];
  if (col == 10) {
    // Room for "#", six digits and the closing zero. The masks hold each part to two digits, so it
    // always fits. Red sits in the lowest byte: 255 gives "#ff0000".
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb & 0xff, (rgb >> 8) & 0xff,
                  (rgb >> 16) & 0xff);
    return buf;
  }
  return "#606060";
}

std::string Dashes(int32_t ltp, double unit) {
  // Line types up to 1 and above 62 are drawn solid.
  if (ltp <= 1 || ltp > 62) return "";
  // Only tells dashed lines apart roughly: even types get long dashes and odd ones short. With a
  // unit of 0.25, type 2 has dashes of 1.5 and type 3 of 0.75, both with gaps of 0.5.
  const double a = unit * (ltp % 2 == 0 ? 6 : 3), b = unit * 2;
  return " stroke-dasharray=\"" + Num(a) + " " + Num(b) + "\"";
}

// Text sizes are on paper; the layer group's scale brings them to the drawing.
double GroupScale(const TJGdata& jg, int32_t lgrp) {
  // A group number outside the list leaves sizes unscaled.
  if (lgrp < 0 || lgrp >= static_cast<int32_t>(jg.LGrpScale.size())) return 1;
  const double s = jg.LGrpScale[lgrp];
  // A scale of zero or less would make text vanish or give it a negative size, so 1 is used
  // instead.
  return s > 0 ? s : 1;
}

// Makes a text fit for element content and quoted attributes. Working byte by byte is sound in
// UTF-8, because the bytes of a multi-byte character never equal one of the ASCII characters
// replaced here.
std::string XmlText(const std::u16string& s) {
  std::string out;
  for (char c : U8(s)) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// Goes through the entities twice: first to find the extent, then to draw. The extent must be
// complete before anything is written, since the position, the line widths and the marker sizes
// all derive from it.
std::string Svg(const TJGdata& jg) {
  Box box;
  ForEachEntity(jg, [&](int32_t yn, int32_t no) {
    switch (yn) {
      case kEntLine: {
        const auto& e = jg.EntLine[no];
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
        break;
      }
      case kEntCircle:
        box.AddRound(jg.EntCirc[no].cx, jg.EntCirc[no].cy, jg.EntCirc[no].cr);
        break;
      case kEntArc:
        box.AddRound(jg.EntArc[no].cx, jg.EntArc[no].cy, jg.EntArc[no].cr);
        break;
      case kEntText:
        // Only the start of a text counts, as its x2 and y2 are a direction and not a point.
        box.Add(jg.EntText[no].x1, jg.EntText[no].y1);
        break;
      case kEntPnt:
        box.Add(jg.EntPnt[no].px, jg.EntPnt[no].py);
        break;
      case kEntMark:
        box.Add(jg.EntMark[no].px, jg.EntMark[no].py);
        break;
      case kEntDim: {
        const auto& e = jg.EntDim[no].lin;
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
        break;
      }
      case kEntBlk:
        box.Add(jg.EntBlk[no].px, jg.EntBlk[no].py);
        break;
      case kEntSld2: {
        const auto& e = jg.EntSld2[no];
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
        break;
      }
      case kEntSld3: {
        const auto& e = jg.EntSld3[no];
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
        box.Add(e.x3, e.y3);
        break;
      }
      case kEntSld4: {
        const auto& e = jg.EntSld4[no];
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
        box.Add(e.x3, e.y3);
        box.Add(e.x4, e.y4);
        break;
      }
      case kEntSldC:
        box.AddRound(jg.EntSldC[no].cx, jg.EntSldC[no].cy, jg.EntSldC[no].cr);
        break;
      case kEntSldE:
        box.AddRound(jg.EntSldE[no].cx, jg.EntSldE[no].cy, jg.EntSldE[no].cr);
        break;
      case kEntSldO:
        box.AddRound(jg.EntSldO[no].cx, jg.EntSldO[no].cy, jg.EntSldO[no].cr);
        break;
      case kEntSldG:
        box.AddRound(jg.EntSldG[no].cx, jg.EntSldG[no].cy, jg.EntSldG[no].cr);
        break;
      default:
        break;
    }
  });
  // Indicated points are drawn as well and have to lie inside the picture.
  for (const auto& p : jg.IPoints) {
    if (p.flg) box.Add(p.x, p.y);
  }
  // With nothing to show, a square of 100 by 100 gives the picture a usable size.
  if (box.Empty()) {
    box.Add(0, 0);
    box.Add(100, 100);
  }
  // The lower bound keeps the sizes above zero when all points coincide; otherwise the height
  // below would divide zero by zero.
  const double size = std::max({box.x2 - box.x1, box.y2 - box.y1, 1e-6});
  const double pad = size * 0.05;
  const double w = box.x2 - box.x1 + 2 * pad, h = box.y2 - box.y1 + 2 * pad;
  // Markers and line widths are stated in this unit, so they look alike at any scale of the
  // drawing. For an extent of 100 by 100 the margin is 5, the picture 110 wide and the unit 0.25.
  const double unit = size / 400;
  // The drawing's y points up, the picture's down.
  auto X = [&](double x) { return Num(x - box.x1 + pad); };
  // With that same extent, starting at 0, a y of 100 lands at 5 near the top and a y of 0 at 105.
  // Lengths such as radii need no conversion, for the scale is 1 to 1.
  auto Y = [&](double y) { return Num(box.y2 - y + pad); };
  auto stroke = [&](const TJwwEntAttr& a, int32_t rgb = 0) {
    // Width 0 is raised to 1 so that the line stays visible.
    return " stroke=\"" + ColourOf(a.Col, rgb) + "\" stroke-width=\"" +
           Num(unit * std::max(1, a.Wid)) + "\"" + Dashes(a.Ltp, unit) + " fill=\"none\"";
  };
  // Takes the corners as x, y pairs; the list must have an even length, because the loop reads two
  // values at each step.
  auto polygon = [&](const TJwwEntAttr& a, int32_t rgb, std::initializer_list<double> xy) {
    std::string pts;
    for (auto it = xy.begin(); it != xy.end(); it += 2) {
      pts += (pts.empty() ? "" : " ") + X(*it) + "," + Y(*(it + 1));
    }
    return "<polygon points=\"" + pts + "\" fill=\"" + ColourOf(a.Col == 10 ? 10 : a.Col, rgb) +
           "\"/>\n";
  };

  std::ostringstream o;
  // The picture is 800 wide and its height follows the proportions: an extent of 100 by 0 gives
  // 110 by 10 with the margins, and so a height of 73.
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << Num(w) << " " << Num(h)
    << "\" width=\"800\" height=\"" << Num(std::round(800 * h / w)) << "\">\n";
  o << "<rect x=\"0\" y=\"0\" width=\"" << Num(w) << "\" height=\"" << Num(h)
    << "\" fill=\"#ffffff\"/>\n";
  auto line = [&](const TJwwEntAttr& a, double x1, double y1, double x2, double y2) {
    o << "<line x1=\"" << X(x1) << "\" y1=\"" << Y(y1) << "\" x2=\"" << X(x2) << "\" y2=\"" << Y(y2)
      << "\"" << stroke(a) << "/>\n";
  };
  ForEachEntity(jg, [&](int32_t yn, int32_t no) {
    switch (yn) {
      case kEntLine: {
        const auto& e = jg.EntLine[no];
        line(e.att, e.x1, e.y1, e.x2, e.y2);
        break;
      }
      case kEntCircle: {
        const auto& e = jg.EntCirc[no];
        o << "<circle cx=\"" << X(e.cx) << "\" cy=\"" << Y(e.cy) << "\" r=\"" << Num(e.cr) << "\""
          << stroke(e.att) << "/>\n";
        break;
      }
      case kEntArc: {
        const auto& e = jg.EntArc[no];
        // he flattens the second axis and ka turns the shape, in degrees.
        const double rx = e.cr, ry = e.cr * e.he, rot = e.ka * std::numbers::pi / 180;
        // Finds the point at an angle of the arc: first on the flattened, untilted shape, then
        // turned by the tilt. With radius 10, flatness 0.5 and tilt 90, angle 0 lies 10 above the
        // centre.
        auto at = [&](double deg, double& x, double& y) {
          const double t = deg * std::numbers::pi / 180;
          const double lx = rx * std::cos(t), ly = ry * std::sin(t);
          x = e.cx + lx * std::cos(rot) - ly * std::sin(rot);
          y = e.cy + lx * std::sin(rot) + ly * std::cos(rot);
        };
        // Brings the angle covered into the range above 0 up to 360. From 350 to 10 the difference
        // is -340, which becomes 20; equal start and end, or a difference of 360, become a full
        // turn.
        double span = std::fmod(e.ea - e.sa, 360.0);
        if (span <= 0) span += 360;
        // A full turn needs an ellipse element, because an SVG path arc whose two ends coincide
        // draws nothing. The small tolerance catches rounding in the angles.
        if (span >= 360 - 1e-9) {
          o << "<ellipse cx=\"" << X(e.cx) << "\" cy=\"" << Y(e.cy) << "\" rx=\"" << Num(rx)
            << "\" ry=\"" << Num(std::abs(ry)) << "\" transform=\"rotate(" << Num(-e.ka) << " "
            << X(e.cx) << " " << Y(e.cy) << ")\"" << stroke(e.att) << "/>\n";
          break;
        }
        // The path needs both end points plus two flags: one for a span over 180 degrees, one for
        // the direction. A negative flatness mirrors the arc, so its radius is written as positive
        // and the direction flag is switched.
        double sx, sy, ex, ey;
        at(e.sa, sx, sy);
        at(e.sa + span, ex, ey);
        // Counter-clockwise in the drawing is clockwise once y is flipped.
        o << "<path d=\"M " << X(sx) << " " << Y(sy) << " A " << Num(rx) << " " << Num(std::abs(ry))
          << " " << Num(-e.ka) << " " << (span > 180 ? 1 : 0) << " " << (ry >= 0 ? 0 : 1) << " "
          << X(ex) << " " << Y(ey) << "\"" << stroke(e.att) << "/>\n";
        break;
      }
      case kEntText: {
        const auto& e = jg.EntText[no];
        // The direction (0, 1) gives 90 degrees and (0, 0) gives 0. The angle is negated when
        // written, since a positive SVG rotation turns clockwise on the screen.
        const double angle = std::atan2(e.y2, e.x2) * 180 / std::numbers::pi;
        o << "<text x=\"" << X(e.x1) << "\" y=\"" << Y(e.y1) << "\" font-size=\""
          << Num(e.mh > 0 ? e.mh * GroupScale(jg, e.att.LGrp) : unit * 10) << "\" fill=\""
          << ColourOf(e.att.Col, 0) << "\" transform=\"rotate(" << Num(-angle) << " " << X(e.x1)
          << " " << Y(e.y1) << ")\">" << XmlText(e.st) << "</text>\n";
        break;
      }
      case kEntPnt: {
        const auto& e = jg.EntPnt[no];
        o << "<circle cx=\"" << X(e.px) << "\" cy=\"" << Y(e.py) << "\" r=\"" << Num(unit * 2)
          << "\" fill=\"" << ColourOf(e.att.Col, 0) << "\"/>\n";
        break;
      }
      case kEntMark: {
        const auto& e = jg.EntMark[no];
        // An SVG rectangle starts at its upper left corner, which is the larger y in the drawing,
        // hence plus for y and minus for x.
        o << "<rect x=\"" << X(e.px - unit * 3) << "\" y=\"" << Y(e.py + unit * 3) << "\" width=\""
          << Num(unit * 6) << "\" height=\"" << Num(unit * 6) << "\"" << stroke(e.att) << "/>\n";
        break;
      }
      case kEntDim: {
        const auto& e = jg.EntDim[no];
        // The line is drawn with its own attributes, and the text is placed at its own start point
        // without rotation.
        line(e.lin.att, e.lin.x1, e.lin.y1, e.lin.x2, e.lin.y2);
        o << "<text x=\"" << X(e.txt.x1) << "\" y=\"" << Y(e.txt.y1) << "\" font-size=\""
          << Num(e.txt.mh > 0 ? e.txt.mh * GroupScale(jg, e.txt.att.LGrp) : unit * 10) << "\">"
          << XmlText(e.txt.st) << "</text>\n";
        break;
      }
      case kEntBlk: {
        const auto& e = jg.EntBlk[no];
        // The record holds only a name and a position, so the name in brackets marks the place.
        o << "<text x=\"" << X(e.px) << "\" y=\"" << Y(e.py) << "\" font-size=\"" << Num(unit * 10)
          << "\">[" << XmlText(e.nam) << "]</text>\n";
        break;
      }
      case kEntSld2: {
        const auto& e = jg.EntSld2[no];
        line(e.att, e.x1, e.y1, e.x2, e.y2);
        break;
      }
      case kEntSld3: {
        const auto& e = jg.EntSld3[no];
        o << polygon(e.att, e.Color, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3});
        break;
      }
      case kEntSld4: {
        const auto& e = jg.EntSld4[no];
        o << polygon(e.att, e.Color, {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4});
        break;
      }
      case kEntSldC:
      case kEntSldE:
      case kEntSldO:
      case kEntSldG: {
        // The round kinds come from two record types, so the values needed for drawing are first
        // copied into common variables.
        double cx = 0, cy = 0, cr = 0;
        int32_t col = 0, rgb = 0;
        if (yn == kEntSldC || yn == kEntSldE) {
          const auto& e = (yn == kEntSldC ? jg.EntSldC : jg.EntSldE)[no];
          cx = e.cx, cy = e.cy, cr = e.cr, col = e.att.Col, rgb = e.Color;
        } else {
          const auto& e = (yn == kEntSldO ? jg.EntSldO : jg.EntSldG)[no];
          cx = e.cx, cy = e.cy, cr = e.cr, col = e.att.Col, rgb = e.Color;
        }
        // A half-transparent disc of the outer radius stands for each of these kinds, which keeps
        // what was drawn earlier visible beneath it.
        o << "<circle cx=\"" << X(cx) << "\" cy=\"" << Y(cy) << "\" r=\"" << Num(cr) << "\" fill=\""
          << ColourOf(col, rgb) << "\" fill-opacity=\"0.5\"/>\n";
        break;
      }
      default:
        break;
    }
  });
  // Drawn last, so that the red crosses and their numbers lie on top of the entities. The label is
  // the position in IPoints, as in Summary.
  for (std::size_t n = 0; n < jg.IPoints.size(); ++n) {
    const auto& p = jg.IPoints[n];
    if (!p.flg) continue;
    const double r = unit * 4;
    o << "<path d=\"M " << X(p.x - r) << " " << Y(p.y) << " H " << X(p.x + r) << " M " << X(p.x)
      << " " << Y(p.y - r) << " V " << Y(p.y + r) << "\" stroke=\"#ff0000\""
      << " stroke-width=\"" << Num(unit) << "\"/>\n";
    o << "<text x=\"" << X(p.x + r) << "\" y=\"" << Y(p.y + r) << "\" font-size=\""
      << Num(unit * 10) << "\" fill=\"#ff0000\">" << n << "</text>\n";
  }
  o << "</svg>\n";
  return o.str();
}

// Returns 0 only if the tool ran to its end with exit status 0 and everything could be read and
// written. Failures of the host's own steps go to err; the answer and the drawing list go to out.
int RunTool(const RunRequest& req, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // Made absolute so that even a bare file name has a parent directory, which is where the
  // exchange file is put.
  const fs::path tool = fs::absolute(req.tool, ec);
  if (ec || !fs::is_regular_file(tool, ec)) {
    err << "k274host: no tool at " << req.tool << "\n";
    return 1;
  }
  std::string input;
  if (!ReadAll(req.input, input)) {
    err << "k274host: cannot read " << req.input << "\n";
    return 1;
  }
  const std::string exchange = (tool.parent_path() / "JWC_TEMP.TXT").string();
  // Replaces a file of that name left by an earlier run. A tool that writes nothing leaves this
  // input in place, and it is then read back as the answer.
  if (!WriteAll(exchange, input)) {
    err << "k274host: cannot write " << exchange << "\n";
    return 1;
  }

  std::vector<std::u16string> args;
  for (const auto& a : req.args) args.push_back(platform::PathFromUtf8(a));
  std::u16string program = platform::PathFromUtf8(tool.string());
  std::vector<std::u16string> env;
  // Windows programs are started through Wine: the tool's path becomes the first argument and has
  // to be inserted before program is overwritten.
  if (EndsWithExe(tool.filename().string())) {
    args.insert(args.begin(), program);
    program = u"wine";
    // Turns off Wine's own debug messages.
    env.push_back(u"WINEDEBUG=-all");
    // A Japanese system, as the host's users have: ANSI code page 932.
    env.push_back(FromEnvOr("LANG", "ja_JP.UTF-8"));
  }
  const platform::ProcessResult run = platform::RunProcess(program, args, env, req.timeoutMs);
  // The order of these tests matters: the other fields mean something only if the process started,
  // and a tool stopped for running too long should be reported as such and not by the signal that
  // ended it.
  if (!run.started) {
    err << "k274host: cannot start " << U8(program) << ": " << run.error << "\n";
    return 1;
  }
  if (run.timedOut) {
    err << "k274host: the tool did not end within " << req.timeoutMs << " ms and was stopped\n";
    return 1;
  }
  if (run.signal != 0) {
    err << "k274host: the tool was ended by signal " << run.signal << "\n";
    return 1;
  }

  std::string answer;
  if (!ReadAll(exchange, answer)) {
    err << "k274host: the tool left no answer (JWC_TEMP.TXT is gone)\n";
    return 1;
  }
  const auto lines = AnswerLines(answer);
  // A non-zero exit status does not stop the report; the answer is still printed and only the
  // return value at the end reflects it.
  out << "tool exit status: " << run.exitCode << "\n";
  out << "answer (" << lines.size() << " lines, " << EncodingOf(answer) << "):\n";
  for (const auto& l : lines) out << "  " << l << "\n";
  // Loaded from the answer alone, so the list shows what the tool sent back without the input's
  // entities.
  TJGdata jg;
  jg.OpenTempFile(platform::PathFromUtf8(exchange));
  out << "the host draws:\n";
  // Split again only to indent each line under its heading.
  std::istringstream draws(DrawList(jg));
  for (std::string l; std::getline(draws, l);) out << "  " << l << "\n";
  if (!req.svg.empty()) {
    // The host's view after the run: what it held, and what the tool added.
    TJGdata picture;
    picture.OpenTempFile(platform::PathFromUtf8(req.input));
    picture.OpenTempFile(platform::PathFromUtf8(exchange));
    if (!WriteAll(req.svg, Svg(picture))) {
      err << "k274host: cannot write " << req.svg << "\n";
      return 1;
    }
  }
  return run.exitCode == 0 ? 0 : 1;
}

}  // namespace k274host

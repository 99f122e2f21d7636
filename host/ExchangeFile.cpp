// The exchange file as the stand-in host handles it: encodings, reading and
// writing, and applying an answer on top of the input.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/MyFunc.h"
#include "exchange/Dispatch.h"
#include "host/Host.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "platform/process/Process.h"

namespace k274host {

std::string U8(std::u16string_view s) {
  return platform::PathToUtf8(s);
}
std::string Num(double v) {
  return U8(FloatToText(v));
}
std::string Pt(double x, double y) {
  std::string s = "(";
  s.append(Num(x)).append(", ").append(Num(y)).append(")");
  return s;
}
// Uppercase digits without a prefix: 10 gives "A". CurrentState builds its layer group and layer
// lines from this.
std::string Hex(int32_t v) {
  std::ostringstream s;
  s << std::uppercase << std::hex << v;
  return s.str();
}

// Only a leading byte-order mark is looked at. Bytes without one, empty input included, count as
// Cp932.
Encoding EncodingOf(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return Encoding::Utf8Bom;
  if (bytes.starts_with("\xFF\xFE")) return Encoding::Utf16LE;
  if (bytes.starts_with("\xFE\xFF")) return Encoding::Utf16BE;
  return Encoding::Cp932;
}

std::string EncodingName(Encoding e) {
  switch (e) {
    case Encoding::Utf8Bom:
      return "UTF-8 with byte-order mark";
    case Encoding::Utf16LE:
      return "UTF-16 little-endian";
    case Encoding::Utf16BE:
      return "UTF-16 big-endian";
    case Encoding::Cp932:
      break;
  }
  // What the tool and this host use for it: the system's ANSI code page.
  return "code page " + std::to_string(platform::AnsiCodePage());
}

// UTF-16 big-endian can be detected and written but has no word here, so "utf16be" gives nullopt
// like any unknown word.
std::optional<Encoding> EncodingFromOption(std::string_view word) {
  if (word == "utf8") return Encoding::Utf8Bom;
  if (word == "cp932") return Encoding::Cp932;
  if (word == "utf16le") return Encoding::Utf16LE;
  return std::nullopt;
}

// The value left in enc after decoding is dropped; callers that need the encoding ask EncodingOf.
std::vector<std::u16string> LinesOf(std::string_view bytes) {
  platform::TextEncoding enc = platform::TextEncoding::Ansi;
  return platform::SplitLines(platform::DecodeText(bytes, enc));
}

// Each line gets CR LF, the last one included, so an empty list encodes to the bare mark, or to
// nothing at all for Cp932, which has no mark.
std::string EncodeLines(const std::vector<std::u16string>& lines, Encoding to) {
  std::u16string text;
  for (const auto& l : lines) text += l + u"\r\n";
  switch (to) {
    case Encoding::Utf8Bom:
      return "\xEF\xBB\xBF" + platform::EncodeUtf8(text);
    case Encoding::Cp932:
      return platform::EncodeAnsi(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
      break;
  }
  const bool le = to == Encoding::Utf16LE;
  std::string out = le ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t c : text) {
    // Splits each 16-bit unit into two bytes: "A" (0x0041) becomes 41 00 in little-endian and 00
    // 41 in big-endian. Surrogate pairs need no special care, as their two units keep their order.
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out += le ? lo : hi;
    out += le ? hi : lo;
  }
  return out;
}

// Bytes already in the wanted encoding come back untouched, line ends included. Otherwise they
// pass through LinesOf and EncodeLines, and each line then ends with CR LF.
std::string Reencode(const std::string& bytes, Encoding to) {
  if (EncodingOf(bytes) == to) return bytes;
  return EncodeLines(LinesOf(bytes), to);
}

// Puts the given points where the first "hp" line stood and drops the other "hp" lines; without
// any such line the points go to the end. Lines a, hp1, b, hp2 with the single point line P become
// a, P, b.
std::vector<std::u16string> WithPoints(const std::vector<std::u16string>& lines,
                                       const std::vector<std::u16string>& points) {
  std::vector<std::u16string> out;
  bool placed = false;
  for (const auto& l : lines) {
    size_t at = 0;
    while (at < l.size() && (l[at] == u' ' || l[at] == u'\t')) ++at;
    // For an empty or all-blank line `at` equals the size, which compare still accepts: it sees an
    // empty string, finds it unequal and the line is kept.
    if (l.compare(at, 2, u"hp") != 0) {
      out.push_back(l);
      continue;
    }
    if (!placed) out.insert(out.end(), points.begin(), points.end());
    placed = true;
  }
  if (!placed) out.insert(out.end(), points.begin(), points.end());
  return out;
}

bool ReadAll(const std::string& path, std::string& bytes) {
  const std::u16string p = platform::PathFromUtf8(path);
  // A FIFO or a device would keep the read waiting, or never end it; a link
  // to a regular file is read as the file.
  std::error_code ec;
  // With the error code given, a missing path yields false here instead of throwing.
  if (!std::filesystem::is_regular_file(std::filesystem::path(p), ec)) return false;
  return platform::ReadFileBytes(p, bytes);
}

bool WriteAll(const std::string& path, std::string_view bytes) {
  std::ofstream out(std::filesystem::path(platform::PathFromUtf8(path)),
                    std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the state is tested only afterwards; a write that fails at the
  // flush would go unnoticed before it. A file that could not be opened also ends up as a failure
  // here.
  out.close();
  return !out.fail();
}

// Clears nothing first: the lines are applied in order to whatever jg already holds.
void LoadInto(TJGdata& jg, std::string_view bytes) {
  for (const auto& l : LinesOf(bytes)) JwwDispatchLine(l, &jg);
}

namespace {

// Lines that put the reader where the host stands when the answer arrives:
// in its current layer group and layer, with its current attributes.
std::vector<std::u16string> CurrentState(const TJGdata& in) {
  auto u = [](const std::string& s) { return platform::PathFromUtf8(s); };
  // Layer group 10 and layer 3 give "#", "lgA", "ly3", followed by the colour and line type in
  // decimal.
  std::vector<std::u16string> lines{u"#", u("lg" + Hex(in.CurLGrp)), u("ly" + Hex(in.CurLay)),
                                    u("lc" + std::to_string(in.CurCol)),
                                    u("lt" + std::to_string(in.CurLtp))};
  // Without WidF the model has no stated width, so no line is sent for it.
  if (in.WidF) lines.push_back(u("lw" + std::to_string(in.CurWid)));
  std::string cn = "cn" + std::to_string(in.CurMjs);
  // Text kind 0 carries its own sizes and colour, which must follow on the same line, as in "cn0 3
  // 3 0.5 2"; other kinds need only their number.
  if (in.CurMjs == 0) {
    for (const double v : {in.CurMjsW, in.CurMjsH, in.CurMjsD}) cn.append(" ").append(Num(v));
    cn.append(" ").append(std::to_string(in.CurMjsC));
  }
  lines.push_back(u(cn));
  if (!in.CurFont.empty()) lines.push_back(u"cn\"$" + in.CurFont);
  return lines;
}

}  // namespace

std::vector<Finding> ApplyAnswer(Applied& host, const std::vector<std::u16string>& answer,
                                 std::vector<int32_t>* lineOf) {
  // Taken before the answer is applied, so that the input's entities can be told from those that
  // follow. In lineOf the input's entities get 0, which no answer line uses when lines count from
  // 1.
  host.inputEntities = host.model.EntN;
  for (const auto& l : CurrentState(host.model)) JwwDispatchLine(l, &host.model);
  if (lineOf) lineOf->assign(static_cast<size_t>(host.inputEntities), 0);
  return Audit(host.model, answer, lineOf);
}

// Returns for each entity the 1-based number of the line that added it, and 0 for those jg held
// before.
std::vector<int32_t> LoadWithLines(TJGdata& jg, const std::vector<std::u16string>& lines) {
  std::vector<int32_t> lineOf(static_cast<size_t>(jg.EntN), 0);
  for (size_t n = 0; n < lines.size(); ++n) {
    JwwDispatchLine(lines[n], &jg);
    lineOf.resize(static_cast<size_t>(jg.EntN), static_cast<int32_t>(n + 1));
  }
  return lineOf;
}

}  // namespace k274host

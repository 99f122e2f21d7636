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
std::string Hex(int32_t v) {
  std::ostringstream s;
  s << std::uppercase << std::hex << v;
  return s.str();
}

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
  return "code page 932";
}

std::optional<Encoding> EncodingFromOption(std::string_view word) {
  if (word == "utf8") return Encoding::Utf8Bom;
  if (word == "cp932") return Encoding::Cp932;
  if (word == "utf16le") return Encoding::Utf16LE;
  return std::nullopt;
}

std::vector<std::u16string> LinesOf(std::string_view bytes) {
  platform::TextEncoding enc = platform::TextEncoding::Ansi;
  return platform::SplitLines(platform::DecodeText(bytes, enc));
}

std::string Reencode(const std::string& bytes, Encoding to) {
  if (EncodingOf(bytes) == to) return bytes;
  std::u16string text;
  for (const auto& l : LinesOf(bytes)) text += l + u"\r\n";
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
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out += le ? lo : hi;
    out += le ? hi : lo;
  }
  return out;
}

bool ReadAll(const std::string& path, std::string& bytes) {
  return platform::ReadFileBytes(platform::PathFromUtf8(path), bytes);
}

bool WriteAll(const std::string& path, std::string_view bytes) {
  std::ofstream out(std::filesystem::path(platform::PathFromUtf8(path)),
                    std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

void LoadInto(TJGdata& jg, std::string_view bytes) {
  for (const auto& l : LinesOf(bytes)) JwwDispatchLine(l, &jg);
}

namespace {

// Lines that put the reader where the host stands when the answer arrives:
// in its current layer group and layer, with its current attributes.
std::vector<std::u16string> CurrentState(const TJGdata& in) {
  auto u = [](const std::string& s) { return platform::PathFromUtf8(s); };
  std::vector<std::u16string> lines{u"#", u("lg" + Hex(in.CurLGrp)), u("ly" + Hex(in.CurLay)),
                                    u("lc" + std::to_string(in.CurCol)),
                                    u("lt" + std::to_string(in.CurLtp))};
  if (in.WidF) lines.push_back(u("lw" + std::to_string(in.CurWid)));
  std::string cn = "cn" + std::to_string(in.CurMjs);
  if (in.CurMjs == 0) {
    for (const double v : {in.CurMjsW, in.CurMjsH, in.CurMjsD}) cn.append(" ").append(Num(v));
    cn.append(" ").append(std::to_string(in.CurMjsC));
  }
  lines.push_back(u(cn));
  if (!in.CurFont.empty()) lines.push_back(u"cn\"$" + in.CurFont);
  return lines;
}

}  // namespace

std::vector<Finding> ApplyAnswer(Applied& host, const std::vector<std::u16string>& answer) {
  host.inputEntities = host.model.EntN;
  for (const auto& l : CurrentState(host.model)) JwwDispatchLine(l, &host.model);
  return Audit(host.model, answer);
}

}  // namespace k274host

/*
 * Turns the bytes of an exchange file into lines and lines back into bytes. The byte-order mark
 * alone decides the encoding, and text passes through UTF-16 lines on its way from one encoding to
 * another. WithPoints works on those lines, between LinesOf and EncodeLines, so it need not know
 * the file's encoding.
 */
#include "host/ExchangeFile.h"

#include <filesystem>

#include "host/process/Process.h"
#include "host/process/RegularFile.h"
#include "platform/Codecs.h"
#include "platform/FileSystem.h"

namespace k274host {

// Without a mark the answer is Cp932, even where the bytes happen to be UTF-8.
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
  return "code page " + std::to_string(os::AnsiCodePage());
}

std::optional<Encoding> EncodingFromOption(std::string_view word) {
  if (word == "utf8") return Encoding::Utf8Bom;
  if (word == "cp932") return Encoding::Cp932;
  if (word == "utf16le") return Encoding::Utf16LE;
  // Big-endian UTF-16 is recognised in a file but has no option word, so "utf16be" ends here too.
  return std::nullopt;
}

std::vector<std::u16string> LinesOf(std::string_view bytes) {
  platform::TextEncoding enc = platform::TextEncoding::Ansi;
  return platform::SplitLines(platform::DecodeText(bytes, enc));
}

std::string EncodeLines(const std::vector<std::u16string>& lines, Encoding to) {
  std::u16string text;
  // The last line gets its CR LF as well.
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
  // Works on code units, so a surrogate pair is written as its two halves in order. 'A' (0x0041)
  // becomes 41 00 in little-endian and 00 41 in big-endian.
  for (const char16_t c : text) {
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out += le ? lo : hi;
    out += le ? hi : lo;
  }
  return out;
}

std::string Reencode(const std::string& bytes, Encoding to) {
  // Bytes returned here keep their own line endings; only converted text gets CR LF throughout.
  if (EncodingOf(bytes) == to) return bytes;
  return EncodeLines(LinesOf(bytes), to);
}

std::vector<std::u16string> WithPoints(const std::vector<std::u16string>& lines,
                                       const std::vector<std::u16string>& points) {
  std::vector<std::u16string> out;
  bool placed = false;
  for (const auto& l : lines) {
    size_t at = 0;
    while (at < l.size() && (l[at] == u' ' || l[at] == u'\t')) ++at;
    // A blank line leaves `at` at the line's size, which compare allows, and is kept. The test is
    // for a lower-case prefix, so a longer word starting with "hp" is dropped too.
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
  // With the error code a missing path gives false instead of an exception.
  if (!std::filesystem::is_regular_file(std::filesystem::path(p), ec)) return false;
  return platform::ReadFileBytes(p, bytes);
}

}  // namespace k274host

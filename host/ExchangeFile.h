// The exchange file as the stand-in host handles it: its encodings, its
// lines, and the indicated points put in place of the input's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k274host {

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

// A regular file's bytes (a link to one is read as the file; a FIFO or a
// device is refused before anything waits on it).
bool ReadAll(const std::string& path, std::string& bytes);

}  // namespace k274host

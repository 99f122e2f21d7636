// Text files as lists of lines, in the encodings the host and the tool use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEncoding {
  Ansi,     // no byte-order mark: the ANSI code page (CP_ACP on Windows, CP932 on POSIX)
  Utf8,     // EF BB BF
  Utf16LE,  // FF FE
  Utf16BE,  // FE FF
};

// Decodes file bytes: a byte-order mark selects the encoding and is dropped.
// Invalid sequences become U+FFFD; decoding never stops early.
std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding);

// Splits at CR LF, lone CR and lone LF; a break at the very end opens no
// further empty line.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// Encodes for writing. UTF-8 output carries no mark here; unpaired surrogates
// become U+FFFD. ANSI output replaces what the code page cannot hold by the
// code page's default character.
std::string EncodeUtf8(std::u16string_view text);
std::string EncodeAnsi(std::u16string_view text);

// UTF-8 without a byte-order mark; ill-formed parts become U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);

// Loads a whole text file. False (lines untouched, encoding Ansi) when the
// file cannot be read.
bool LoadTextLines(const std::u16string& path, std::vector<std::u16string>& lines,
                   TextEncoding& encoding);

// Writes every line followed by CR LF, as UTF-8 behind its byte-order mark
// or in the ANSI code page without one, through WriteFileBytes. True when the
// file holds all of it. False otherwise, and then the file is as it was, or,
// when a write in place failed part-way, deleted (left empty where it cannot
// be deleted). Only building the text can throw, before anything is written.
bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines, bool utf8);

}  // namespace platform

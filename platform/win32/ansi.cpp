// The ANSI code page on Windows: the system's CP_ACP.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/Internal.h"
#include "platform/TextFile.h"

namespace platform {
namespace {

constexpr std::size_t kChunk = 1 << 16;

bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsLead(char c) {
  return ::IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(c)) != 0;
}

// Appends the strict conversion of `piece`; false when it holds an invalid
// sequence.
bool DecodeStrict(std::string_view piece, std::u16string& out) {
  const int n = static_cast<int>(piece.size());
  const int need = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, piece.data(), n, nullptr, 0);
  if (need <= 0) return false;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(need));
  ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, piece.data(), n,
                        reinterpret_cast<wchar_t*>(out.data() + at), need);
  return true;
}

// The slow path for a piece with bad bytes: character by character, one
// U+FFFD for a byte that starts no valid character.
void DecodeLenient(std::string_view bytes, std::u16string& out) {
  while (!bytes.empty()) {
    std::size_t len = IsLead(bytes[0]) ? 2 : 1;
    if (len > bytes.size() || !DecodeStrict(bytes.substr(0, len), out)) {
      out.push_back(u'\uFFFD');
      len = 1;
    }
    bytes.remove_prefix(len);
  }
}

}  // namespace

namespace detail {

std::u16string DecodeAnsi(std::string_view bytes) {
  if (::GetACP() == CP_UTF8) return DecodeUtf8(bytes);
  std::u16string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    // Pieces end on a character boundary, so no double-byte character is
    // split between two of them; a lead byte at the very end is still cut.
    std::size_t end = 0;
    while (end < bytes.size() && end < kChunk) end += IsLead(bytes[end]) ? 2 : 1;
    const bool cutLead = end > bytes.size();
    end = std::min(end, bytes.size());
    const std::string_view piece = bytes.substr(0, end);
    const std::size_t mark = out.size();
    if (cutLead || !DecodeStrict(piece, out)) {
      out.resize(mark);
      DecodeLenient(piece, out);
    }
    bytes.remove_prefix(end);
  }
  return out;
}

}  // namespace detail

std::string EncodeAnsi(std::u16string_view text) {
  if (::GetACP() == CP_UTF8) return EncodeUtf8(text);
  // No ANSI code page holds a character beyond the BMP, and a lone surrogate
  // is none: each becomes one character the code page lacks, so one default
  // character comes out, whatever this version of Windows would make of it.
  std::u16string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHigh(text[i]) || IsLow(text[i])) {
      if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) ++i;
      clean.push_back(u'\uFFFD');
    } else {
      clean.push_back(text[i]);
    }
  }
  // Without best fit a character the code page lacks becomes its default
  // character, not a look-alike that reads back as something else.
  std::string out;
  std::u16string_view rest(clean);
  while (!rest.empty()) {
    std::size_t len = std::min(rest.size(), kChunk);
    const auto* src = reinterpret_cast<const wchar_t*>(rest.data());
    const int n = static_cast<int>(len);
    const int need =
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, src, n, nullptr, 0, nullptr, nullptr);
    if (need > 0) {
      const std::size_t at = out.size();
      out.resize(at + static_cast<std::size_t>(need));
      ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, src, n, out.data() + at, need, nullptr,
                            nullptr);
    }
    rest.remove_prefix(len);
  }
  return out;
}

}  // namespace platform

// The ANSI code page on Windows: the system's CP_ACP.
#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Codecs.h"
#include "platform/Internal.h"
#include "platform/Utf16.h"

namespace platform {
namespace {

constexpr std::size_t kChunk = 1 << 16;

using utf16::IsHigh;
using utf16::IsLow;
using utf16::IsSurrogate;

// Code page 932 as Windows maps it also holds five single bytes that some
// systems' strict conversion (Wine's) rejects; these get a second look.
struct Extra {
  unsigned char byte;
  char16_t unit;
};
constexpr Extra kCp932Extras[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

bool IsCp932() {
  return ::GetACP() == 932;
}

// Gives the units of the strict conversion of `piece` written to `out`, or
// -1 when it holds an invalid sequence.
int DecodeStrict(std::string_view piece, char16_t* out) {
  const int n = static_cast<int>(piece.size());
  const int need = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, piece.data(), n, nullptr, 0);
  if (need <= 0 || need > n) return -1;
  return ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, piece.data(), n,
                               reinterpret_cast<wchar_t*>(out), need);
}

}  // namespace

namespace detail {

struct AnsiDecoder::State {
  bool utf8 = ::GetACP() == CP_UTF8;
  bool cp932 = IsCp932();
  std::array<bool, 256> lead{};
};

AnsiDecoder::AnsiDecoder() : state_(std::make_unique<State>()) {
  for (std::size_t b = 0; b < 256; ++b)
    state_->lead[b] = ::IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(b));
}
AnsiDecoder::~AnsiDecoder() = default;

std::size_t AnsiDecoder::Decode(std::string_view bytes, char16_t* out, DecodeLosses* losses) {
  if (state_->utf8) return DecodeUtf8To(bytes, out, losses);
  if (bytes.empty()) return 0;
  // Most pieces are valid whole: one call.
  const int whole = DecodeStrict(bytes, out);
  if (whole >= 0) return static_cast<std::size_t>(whole);
  // Otherwise character by character, one U+FFFD for a byte that starts no
  // valid character.
  const std::array<bool, 256>& lead = state_->lead;
  char16_t* o = out;
  while (!bytes.empty()) {
    std::size_t len = lead[static_cast<unsigned char>(bytes[0])] ? 2 : 1;
    const int n = len > bytes.size() ? -1 : DecodeStrict(bytes.substr(0, len), o);
    if (n < 0) {
      len = 1;
      const auto b = static_cast<unsigned char>(bytes[0]);
      const auto* extra = std::find_if(std::begin(kCp932Extras), std::end(kCp932Extras),
                                       [&](const Extra& e) { return e.byte == b; });
      if (state_->cp932 && extra != std::end(kCp932Extras)) {
        *o++ = extra->unit;
      } else {
        if (losses) losses->push_back({static_cast<std::size_t>(o - out), 1});
        *o++ = u'\uFFFD';
      }
    } else {
      o += n;
    }
    bytes.remove_prefix(len);
  }
  return static_cast<std::size_t>(o - out);
}

struct AnsiEncoder::State {
  bool utf8 = ::GetACP() == CP_UTF8;
  bool cp932 = IsCp932();
  std::u16string clean;
};

AnsiEncoder::AnsiEncoder() : state_(std::make_unique<State>()) {}
AnsiEncoder::~AnsiEncoder() = default;

void AnsiEncoder::Append(std::u16string_view text, std::string& out, EncodeLosses* losses) {
  if (state_->utf8) return AppendUtf8(text, out, losses);
  // ASCII is the same in every ANSI code page and needs no call.
  std::size_t ascii = 0;
  while (ascii < text.size() && text[ascii] < 0x80) ++ascii;
  if (ascii > 0) {
    const std::size_t at = out.size();
    out.resize(at + ascii);
    for (std::size_t k = 0; k < ascii; ++k) out[at + k] = static_cast<char>(text[k]);
    text.remove_prefix(ascii);
  }
  if (text.empty()) return;
  // No ANSI code page holds a character beyond the BMP, and a lone surrogate
  // is none: each becomes one character the code page lacks, so one default
  // character comes out, whatever this version of Windows would make of it.
  std::u16string& clean = state_->clean;
  clean.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsSurrogate(text[i])) {
      if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) ++i;
      clean.push_back(u'\uFFFD');
    } else {
      clean.push_back(text[i]);
    }
  }
  // Without best fit a character the code page lacks becomes its default
  // character, not a look-alike that reads back as something else.
  const std::size_t begin = out.size();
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
      BOOL used = FALSE;
      ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, src, n, out.data() + at, need, nullptr,
                            &used);
      if (used) break;
    }
    rest.remove_prefix(len);
  }
  if (rest.empty()) return;
  // Rare: a character took the default one. Again each on its own, to count
  // which and to give the five extra bytes of code page 932 a second look.
  out.resize(begin);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t first = i;
    const char16_t c = text[i];
    char bytes[8];
    int n = 0;
    BOOL used = TRUE;
    if (c < 0x80) {
      bytes[n++] = static_cast<char>(c);
      used = FALSE;
    } else if (IsSurrogate(c)) {
      if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) ++i;
    } else {
      const auto* src = reinterpret_cast<const wchar_t*>(&c);
      n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, src, 1, bytes, sizeof bytes, nullptr,
                                &used);
    }
    if (used || n <= 0) {
      const auto* extra = std::find_if(std::begin(kCp932Extras), std::end(kCp932Extras),
                                       [&](const Extra& e) { return e.unit == c; });
      if (state_->cp932 && extra != std::end(kCp932Extras)) {
        bytes[0] = static_cast<char>(extra->byte);
      } else {
        bytes[0] = '?';
        if (losses) losses->push_back(ascii + first);
      }
      n = 1;
    }
    out.append(bytes, static_cast<std::size_t>(n));
  }
}

}  // namespace detail
}  // namespace platform

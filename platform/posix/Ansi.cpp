// The ANSI code page on POSIX: Windows code page 932, from tables generated
// from glibc's iconv with the five bytes Windows maps beside it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Codecs.h"
#include "platform/Internal.h"
#include "platform/Utf16.h"

namespace platform::detail {
namespace {

struct EncodeException {
  char16_t unit;
  uint16_t code;  // a byte, or lead * 256 + second byte; 0 for no form
};
constexpr char16_t kLead = 0xFFFE;
constexpr char16_t kNoChar = 0xFFFF;
constexpr unsigned kTrailFirst = 0x40, kTrailLast = 0xFC;

#include "platform/posix/Cp932Table.inc"

// The code of every character, 0 for none beyond ASCII: the table inverted
// in byte order, then the exceptions.
const std::array<uint16_t, 0x10000>& EncodeTable() {
  static const auto table = [] {
    auto t = std::make_unique<std::array<uint16_t, 0x10000>>();
    t->fill(0);
    for (unsigned b = 0x80; b < 0x100; ++b) {
      if (kSingle[b] != kLead && kSingle[b] != kNoChar && (*t)[kSingle[b]] == 0) {
        (*t)[kSingle[b]] = static_cast<uint16_t>(b);
      }
    }
    for (unsigned b = 0x80; b < 0x100; ++b) {
      if (kRow[b] == 0xFF) continue;
      for (unsigned k = kTrailFirst; k <= kTrailLast; ++k) {
        const char16_t c = kPairs[kRow[b]][k - kTrailFirst];
        if (c != 0 && (*t)[c] == 0) (*t)[c] = static_cast<uint16_t>(b << 8 | k);
      }
    }
    for (const EncodeException& e : kEncodeExceptions) (*t)[e.unit] = e.code;
    return t;
  }();
  return *table;
}

// Characters of `whole` from `from` on; what has no form is one '?'.
void AppendRest(std::u16string_view whole, std::size_t from, std::string& out,
                EncodeLosses* losses) {
  const std::u16string_view text = whole.substr(from);
  const std::array<uint16_t, 0x10000>& table = EncodeTable();
  // Counted first, so that the bytes are written once into their place and
  // the room reserved for them is not overrun.
  std::size_t size = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    size += c >= 0x80 && !utf16::IsSurrogate(c) && table[c] >= 0x100 ? 2u : 1u;
    if (utf16::IsHigh(c) && i + 1 < text.size() && utf16::IsLow(text[i + 1])) ++i;
  }
  const std::size_t start = out.size();
  out.resize(start + size);
  char* o = out.data() + start;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
      continue;
    }
    const uint16_t code = utf16::IsSurrogate(c) ? 0 : table[c];
    if (code == 0) {
      if (losses) losses->push_back(from + i);
      if (utf16::IsHigh(c) && i + 1 < text.size() && utf16::IsLow(text[i + 1])) ++i;
      *o++ = '?';
    } else if (code < 0x100) {
      *o++ = static_cast<char>(code);
    } else {
      *o++ = static_cast<char>(code >> 8);
      *o++ = static_cast<char>(code & 0xFF);
    }
  }
}

}  // namespace

// The tables hold all there is: a converter keeps no state of its own.
struct AnsiDecoder::State {};

AnsiDecoder::AnsiDecoder() = default;
AnsiDecoder::~AnsiDecoder() = default;

// A byte that is no character, or a lead byte without a second byte that
// makes a pair with it, is one U+FFFD; the byte after it starts afresh.
std::size_t AnsiDecoder::Decode(std::string_view bytes, char16_t* out, DecodeLosses* losses) {
  const char* const p = bytes.data();
  const std::size_t n = bytes.size();
  char16_t* o = out;
  std::size_t i = 0;
  while (i < n) {
    const std::size_t ascii = WidenAscii8(p + i, n - i, o);
    o += ascii;
    i += ascii;
    if (i >= n) break;
    const auto b = static_cast<unsigned char>(p[i]);
    const char16_t c = kSingle[b];
    if (c < kLead) {
      *o++ = c;
      ++i;
      continue;
    }
    if (c == kLead && i + 1 < n) {
      const auto t = static_cast<unsigned char>(p[i + 1]);
      if (t >= kTrailFirst && t <= kTrailLast) {
        if (const char16_t pair = kPairs[kRow[b]][t - kTrailFirst]; pair != 0) {
          *o++ = pair;
          i += 2;
          continue;
        }
      }
    }
    if (losses) losses->push_back({static_cast<std::size_t>(o - out), 1});
    *o++ = u'\uFFFD';
    ++i;
  }
  return static_cast<std::size_t>(o - out);
}

struct AnsiEncoder::State {};

AnsiEncoder::AnsiEncoder() = default;
AnsiEncoder::~AnsiEncoder() = default;

// Like Windows without best fit: a character the code page lacks, a pair of
// surrogates (nothing beyond the BMP is in it) and a lone surrogate each
// become one '?'.
void AnsiEncoder::Append(std::u16string_view text, std::string& out, EncodeLosses* losses) {
  // The ASCII most texts are made of goes across as it is.
  const std::size_t at = out.size();
  out.resize(at + text.size());
  const std::size_t ascii = NarrowAscii(text, out.data() + at);
  out.resize(at + ascii);
  if (ascii < text.size()) AppendRest(text, ascii, out, losses);
}

}  // namespace platform::detail

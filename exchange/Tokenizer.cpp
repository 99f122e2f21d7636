// Tokenizing one line of the exchange file.
#include "exchange/Tokenizer.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <bit>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/NumberScan.h"
#include "platform/Utf16.h"

namespace {

// Characters that go into a token as they are while the line is open: all
// but blanks, control characters, the double quote and the equals sign.
struct PlainTable {
  bool plain[128] = {};
  constexpr PlainTable() {
    for (int c = 0x21; c < 128; ++c) plain[c] = c != '"' && c != '=';
  }
};
constexpr PlainTable kPlain;

bool Plain(char16_t c) {
  return c >= 128 || kPlain.plain[c];
}

// What a character is to the short way below: 0 token text, 1 a separator,
// 2 anything that needs the full rules (control characters, the double
// quote, the equals sign).
struct ClassTable {
  uint8_t of[128] = {};
  constexpr ClassTable() {
    for (int c = 0; c < 128; ++c) of[c] = kPlain.plain[c] ? 0 : 2;
    of[0x20] = 1;  // blank
    of[0x09] = 1;  // TAB
  }
};
constexpr ClassTable kClass;

// Whether any of the four 16-bit lanes of `w` is below `n` (at most 0x8000),
// or is `c`.
constexpr uint64_t kLanes = 0x0001000100010001u;
constexpr uint64_t kTops = 0x8000800080008000u;
bool AnyBelow(uint64_t w, uint64_t n) {
  return ((w - n * kLanes) & ~w & kTops) != 0;
}
bool AnyIs(uint64_t w, char16_t c) {
  const uint64_t x = w ^ (c * kLanes);
  return ((x - kLanes) & ~x & kTops) != 0;
}

using platform::utf16::Unit;

// Nearly every line holds only token text and separators: its tokens are its
// runs of text, views of the line, found in one pass, as the full rules of
// Split cut them (separators after the last token open one more, empty
// token; the rest of the line after the 400th token is dropped). -1 for a
// line with anything else, which then takes the full rules.
template <std::size_t N>
int32_t SplitPlain(std::u16string_view line, std::array<std::u16string_view, N>& tokens) {
  constexpr auto kSlots = static_cast<int32_t>(N);
  const char16_t* const p = line.data();
  const std::size_t size = line.size();
  int32_t n = 0;
  std::size_t begin = 0;
  for (std::size_t k = 0; k < size; ++k) {
    // Four units of token text at a time: none below '!', none '"' or '='.
    while (k + 4 <= size) {
      uint64_t w;
      std::memcpy(&w, p + k, sizeof w);
      if (AnyBelow(w, 0x21) || AnyIs(w, u'"') || AnyIs(w, u'=')) break;
      k += 4;
    }
    if (k >= size) break;
    const char16_t c = p[k];
    const uint8_t what = c >= 128 ? 0 : kClass.of[c];
    if (what == 0) continue;
    if (what == 2) return -1;
    if (k > begin) {
      tokens[static_cast<std::size_t>(n++)] = std::u16string_view(p + begin, k - begin);
      if (n == kSlots) break;
    }
    begin = k + 1;
  }
  if (n < kSlots && (size > begin || n > 0)) {
    tokens[static_cast<std::size_t>(n++)] = std::u16string_view(p + begin, size - begin);
  }
  return n;
}

// What sixteen bytes of a line are, one bit a byte, the first byte the
// lowest bit: bytes beyond ASCII, separators (blank, TAB), and the
// characters that need the full rules (other controls, '"', '=').
struct Classes {
  unsigned high, separators, other;
};

#if defined(__SSE2__) || defined(_M_X64)
Classes Classify(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const auto mask = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); };
  const unsigned separators = mask(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
  // A signed comparison: bytes beyond ASCII count as below too, and are told apart.
  const unsigned below = mask(_mm_cmplt_epi8(v, _mm_set1_epi8('!')));
  const unsigned marks = mask(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('='))));
  return {mask(v), separators, (below & ~separators) | marks};
}
#else
// Eight bytes at a time in lanes of a word, the first byte in the lowest
// lane; a carry only ever runs into the lanes above, which the bits of the
// lower lanes do not see.
constexpr uint64_t kByteOnes = 0x0101010101010101u;
constexpr uint64_t kByteTops = 0x8080808080808080u;

// The top bit of each lane of `w` (ASCII) that is 0, or that is `c`.
uint64_t ZeroLanes(uint64_t w) {
  return ~(w + 0x7F * kByteOnes) & kByteTops;
}
uint64_t LanesOf(uint64_t w, char c) {
  return ZeroLanes(w ^ (static_cast<uint64_t>(c) * kByteOnes));
}
// The top bits of the lanes as the eight low bits.
unsigned Bits(uint64_t tops) {
  return static_cast<unsigned>(((tops >> 7) * 0x0102040810204080u) >> 56);
}

Classes Classify(const char* p) {
  Classes out{};
  for (int half = 0; half < 2; ++half) {
    uint64_t w = 0;
    for (int k = 0; k < 8; ++k)
      w |= uint64_t{static_cast<unsigned char>(p[8 * half + k])} << (8 * k);
    const uint64_t high = w & kByteTops;
    // Lanes above a byte beyond ASCII may be wrong; such a line is not cut here.
    const uint64_t separators = LanesOf(w, ' ') | LanesOf(w, '\t');
    const uint64_t below = ~(w + (0x80 - 0x21) * kByteOnes) & kByteTops;
    const uint64_t other = (below & ~separators) | LanesOf(w, '"') | LanesOf(w, '=');
    out.high |= Bits(high) << (8 * half);
    out.separators |= Bits(separators) << (8 * half);
    out.other |= Bits(other & kByteTops) << (8 * half);
  }
  return out;
}
#endif

}  // namespace

static_assert(JwwTokenizer::kPadding >= kBytesPadding);

int32_t JwwTokenizer::SplitBytes(std::string_view line) {
  count_ = 0;
  widened_ = false;
  bytes_ = false;
  if (line.empty()) return 0;
  // The tokens are views of a copy with room behind it, made sixteen bytes
  // at a time as the line is read, so that a line that takes the full
  // rules is not copied whole: the numbers are read from it a word at a time
  // too (kBytesPadding); the bytes behind the last part written are cleared.
  if (paddedSize_ < line.size() + 16 + kPadding) {
    paddedSize_ = line.size() + 16 + kPadding;
    padded_ = std::make_unique_for_overwrite<char[]>(paddedSize_);
  }
  char* const p = padded_.get();
  const std::size_t size = line.size();
  int32_t n = 0;
  std::size_t begin = 0;
  for (std::size_t at = 0; at < size; at += 16) {
    const std::size_t left = size - at;
    if (left >= 16) {
      std::memcpy(p + at, line.data() + at, 16);
    } else {
      std::memset(p + at, 0, 16);
      std::memcpy(p + at, line.data() + at, left);
    }
    const Classes c = Classify(p + at);
    const unsigned lanes = left >= 16 ? 0xFFFFu : (1u << left) - 1;
    if ((c.high & lanes) != 0) return -1;  // not ASCII
    const unsigned other = c.other & lanes;
    // Separators up to the first character that needs the full rules (the
    // rest of the line is dropped after the 400th token, whatever it holds).
    const unsigned before = other != 0 ? (other & (0u - other)) - 1 : ~0u;
    for (unsigned m = c.separators & lanes & before; m != 0; m &= m - 1) {
      const std::size_t k = at + static_cast<std::size_t>(std::countr_zero(m));
      if (k > begin) {
        byteTokens_[static_cast<std::size_t>(n++)] = std::string_view(p + begin, k - begin);
        if (n == kSlots) {
          std::memset(p + at + 16, 0, kPadding);
          bytes_ = true;
          line_ = std::string_view(p, std::min(size, at + 16));  // what was copied
          count_ = n;
          return n;
        }
      }
      begin = k + 1;
    }
    if (other != 0) return -1;
  }
  std::memset(p + (size + 15) / 16 * 16, 0, kPadding);
  if (size > begin || n > 0) {
    byteTokens_[static_cast<std::size_t>(n++)] = std::string_view(p + begin, size - begin);
  }
  bytes_ = true;
  line_ = std::string_view(p, size);
  count_ = n;
  return n;
}

void JwwTokenizer::Widen() const {
  if (wide_.size() < line_.size()) wide_.resize(line_.size());
  for (std::size_t i = 0; i < line_.size(); ++i) wide_[i] = Unit(line_[i]);
  for (int32_t k = 0; k < count_; ++k) {
    const std::string_view t = byteTokens_[static_cast<std::size_t>(k)];
    tokens_[static_cast<std::size_t>(k)] =
        std::u16string_view(wide_.data() + (t.data() - line_.data()), t.size());
  }
  widened_ = true;
}

int32_t JwwTokenizer::Split(std::u16string_view line) {
  count_ = 0;
  bytes_ = false;
  if (line.empty()) return 0;
  if (const int32_t n = SplitPlain(line, tokens_); n >= 0) {
    count_ = n;
    return n;
  }
  const char16_t* const p = line.data();
  const size_t size = line.size();

  // The current token is line[begin, end) until a character inside it is
  // dropped; from then on it is built in copies_ from `copyStart` on.
  size_t begin = 0;
  size_t end = 0;
  bool copying = false;
  size_t copyStart = 0;
  size_t used = 0;  // of copies_, in this line
  auto startCopy = [&] {
    // No token holds more than the line, so copies_ never moves while its
    // tokens are in use.
    if (used == 0 && copies_.size() < size) copies_.resize(size);
    copyStart = used;
    line.substr(begin, end - begin).copy(copies_.data() + used, end - begin);
    used += end - begin;
    copying = true;
  };
  // Keeps line[k, r).
  auto keep = [&](size_t k, size_t r) {
    if (copying) {
      line.substr(k, r - k).copy(copies_.data() + used, r - k);
      used += r - k;
    } else if (begin == end) {
      begin = k;
      end = r;
    } else {
      end = r;  // == k: a kept token has no gap
    }
  };
  auto drop = [&] {
    if (!copying && begin != end) startCopy();
  };
  auto empty = [&] { return copying ? used == copyStart : begin == end; };
  auto finish = [&](int32_t slot) {
    tokens_[static_cast<size_t>(slot)] =
        copying ? std::u16string_view(copies_.data() + copyStart, used - copyStart)
                : line.substr(begin, end - begin);
  };

  // While `open`, blanks and TABs separate tokens and a double quote or an
  // equals sign ends the open state; afterwards everything is token text.
  bool open = true;
  int32_t i = 0;  // current slot
  size_t k = 0;
  while (k < size) {
    const char16_t c = p[k];
    if (!open) {
      // Token text up to the end, less the control characters.
      size_t r = k;
      while (r < size && p[r] >= 0x20) ++r;
      if (r > k) {
        keep(k, r);
        k = r;
      } else {
        drop();
        ++k;
      }
      continue;
    }
    if (Plain(c)) {
      // A run of plain token characters.
      size_t r = k + 1;
      while (r < size && Plain(p[r])) ++r;
      keep(k, r);
      k = r;
      continue;
    }
    ++k;
    if (c == u'"') {
      open = false;
      drop();
      continue;
    }
    if (c == u'=') {
      keep(k - 1, k);
      open = false;
      continue;
    }
    if (c != u' ' && c != u'\t') {
      drop();  // any other control character
      continue;
    }
    // A separator while open.
    if (empty()) continue;
    finish(i);
    if (i + 1 == kSlots) {
      // What would begin a 401st token is dropped, and with it the rest.
      count_ = kSlots;
      return count_;
    }
    ++i;
    begin = end = 0;
    copying = false;
  }
  if (i == 0 && empty()) return 0;
  finish(i);
  count_ = i + 1;
  return count_;
}

// Tokenizing one line of the exchange file.
#include "exchange/Tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

}  // namespace

// Nearly every line holds only token text and separators: its tokens are its
// runs of text, views of the line, found in one pass, as the full rules below
// cut them (separators after the last token open one more, empty token; the
// rest of the line after the 400th token is dropped). False for a line with
// anything else, which then takes the full rules.
bool JwwTokenizer::SplitPlain(std::u16string_view line) {
  const char16_t* const p = line.data();
  const size_t size = line.size();
  int32_t n = 0;
  size_t begin = 0;
  for (size_t k = 0; k < size; ++k) {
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
    if (what == 2) return false;
    if (k > begin) {
      tokens_[static_cast<size_t>(n++)] = std::u16string_view(p + begin, k - begin);
      if (n == kSlots) break;
    }
    begin = k + 1;
  }
  if (n < kSlots && (size > begin || n > 0)) {
    tokens_[static_cast<size_t>(n++)] = std::u16string_view(p + begin, size - begin);
  }
  count_ = n;
  return true;
}

int32_t JwwTokenizer::Split(std::u16string_view line) {
  count_ = 0;
  if (line.empty()) return 0;
  if (SplitPlain(line)) return count_;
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

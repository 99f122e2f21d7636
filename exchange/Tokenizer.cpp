// Tokenizing one line of the exchange file.
#include "exchange/Tokenizer.h"

#include <cstddef>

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

}  // namespace

int32_t JwwTokenizer::Split(std::u16string_view line) {
  count_ = 0;
  if (line.empty()) return 0;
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

// Tokenizing one line of the exchange file.
#include "exchange/Tokenizer.h"

int32_t JwwTokenizer::Split(std::u16string_view line) {
  count_ = 0;
  if (line.empty()) return 0;
  // Tokens never hold more than the line, so the buffer is sized once and
  // written through a cursor; it only ever grows.
  if (buf_.size() < line.size()) buf_.resize(line.size());
  char16_t* const out = buf_.data();
  uint32_t n = 0;  // used length of buf_

  // While `open`, blanks and TABs separate tokens and a double quote or an
  // equals sign ends the open state; afterwards everything is token text.
  bool open = true;
  int32_t i = 0;  // current slot
  start_[0] = 0;
  for (const char16_t c : line) {
    if (c < 0x20) {
      if (c != u'\t' || !open) continue;
    } else if (open) {
      if (c == u'"') {
        open = false;
        continue;
      }
      if (c == u'=') {
        out[n++] = c;
        open = false;
        continue;
      }
      if (c != u' ') {
        out[n++] = c;
        continue;
      }
    } else {
      out[n++] = c;
      continue;
    }
    // A separator while open.
    if (n == start_[static_cast<size_t>(i)]) continue;
    if (i + 1 == kSlots) {
      // What would begin a 401st token is dropped, and with it the rest.
      count_ = kSlots;
      start_[kSlots] = n;
      return count_;
    }
    ++i;
    start_[static_cast<size_t>(i)] = n;
  }
  start_[static_cast<size_t>(i) + 1] = n;
  if (i == 0 && n == 0) return 0;
  count_ = i + 1;
  return count_;
}

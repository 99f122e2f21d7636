// Tokenizing one line of the exchange file.
#include "exchange/Tokenizer.h"

int32_t JwwTokenizer::Split(std::u16string_view line) {
  buf_.clear();
  count_ = 0;
  if (line.empty()) return 0;
  if (buf_.capacity() < line.size()) buf_.reserve(line.size());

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
        buf_.push_back(c);
        open = false;
        continue;
      }
      if (c != u' ') {
        buf_.push_back(c);
        continue;
      }
    } else {
      buf_.push_back(c);
      continue;
    }
    // A separator while open.
    if (buf_.size() == start_[static_cast<size_t>(i)]) continue;
    if (i + 1 == kSlots) {
      // What would begin a 401st token is dropped, and with it the rest.
      count_ = kSlots;
      start_[kSlots] = static_cast<uint32_t>(buf_.size());
      return count_;
    }
    ++i;
    start_[static_cast<size_t>(i)] = static_cast<uint32_t>(buf_.size());
  }
  start_[static_cast<size_t>(i) + 1] = static_cast<uint32_t>(buf_.size());
  if (i == 0 && buf_.empty()) return 0;
  count_ = i + 1;
  return count_;
}

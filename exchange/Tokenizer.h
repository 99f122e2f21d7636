// The line tokenizer of the exchange file. Private to the exchange sources.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Cuts one line into at most kSlots tokens. All tokens live in one buffer
// that is reused from line to line, so a reader that keeps one tokenizer
// allocates nothing per line once the buffer has grown to the longest line.
class JwwTokenizer {
 public:
  static constexpr int32_t kSlots = 400;

  // Tokenizes `line` and gives the token count; 0 when the line holds no
  // token (empty, only blanks, only a double quote).
  int32_t Split(std::u16string_view line);

  int32_t Count() const { return count_; }

  // Token k of the last line; the empty text for any k outside the count.
  std::u16string_view operator[](int32_t k) const {
    if (k < 0 || k >= count_) return {};
    return std::u16string_view(buf_).substr(
        start_[static_cast<size_t>(k)],
        start_[static_cast<size_t>(k) + 1] - start_[static_cast<size_t>(k)]);
  }

 private:
  std::u16string buf_;
  // start_[k] is where token k begins in buf_; start_[count_] is its end.
  std::array<uint32_t, kSlots + 1> start_{};
  int32_t count_ = 0;
};

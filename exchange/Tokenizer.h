// The line tokenizer of the exchange file. Private to the exchange sources.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Cuts one line into at most kSlots tokens. A token is a view of the line
// itself wherever its characters stand together there, which is nearly
// always; only a token that lost a character inside it (a control character,
// a double quote after its first character) is copied, into one buffer that
// is reused from line to line.
class JwwTokenizer {
 public:
  static constexpr int32_t kSlots = 400;

  // Tokenizes `line` and gives the token count; 0 when the line holds no
  // token (empty, only blanks, only a double quote). The tokens stay valid
  // while `line` does, until the next call.
  int32_t Split(std::u16string_view line);

  int32_t Count() const { return count_; }

  // Token k of the last line; the empty text for any k outside the count.
  std::u16string_view operator[](int32_t k) const {
    if (k < 0 || k >= count_) return {};
    return tokens_[static_cast<size_t>(k)];
  }

 private:
  bool SplitPlain(std::u16string_view line);

  std::array<std::u16string_view, kSlots> tokens_{};
  std::u16string copies_;
  int32_t count_ = 0;
};

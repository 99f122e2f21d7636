// The line tokenizer of the exchange file. Private to the exchange sources.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

  // The same for a line of ASCII bytes, each a unit of its own value,
  // where the line holds only token text and separators (nearly every
  // line); -1 for any other line, which then goes to Split widened. The
  // tokens are views of a copy of the line (Byte), each followed by at least
  // kPadding bytes that may be read, and are widened the first time one is
  // asked for as text.
  static constexpr std::size_t kPadding = 16;
  int32_t SplitBytes(std::string_view line);

  int32_t Count() const { return count_; }

  // Whether the last line was cut by SplitBytes.
  bool Bytes() const { return bytes_; }
  // Token k of a line cut by SplitBytes; the empty text outside the count,
  // and for a line cut by Split.
  std::string_view Byte(int32_t k) const {
    if (!bytes_ || k < 0 || k >= count_) return {};
    return byteTokens_[static_cast<size_t>(k)];
  }

  // Token k of the last line; the empty text for any k outside the count.
  std::u16string_view operator[](int32_t k) const {
    if (k < 0 || k >= count_) return {};
    if (bytes_ && !widened_) Widen();
    return tokens_[static_cast<size_t>(k)];
  }

 private:
  void Widen() const;

  // Widened from the bytes only when asked for: most lines of bytes give
  // numbers alone.
  mutable std::array<std::u16string_view, kSlots> tokens_{};
  std::array<std::string_view, kSlots> byteTokens_{};
  std::string_view line_;
  std::unique_ptr<char[]> padded_;
  std::size_t paddedSize_ = 0;
  mutable std::u16string wide_;
  mutable bool widened_ = false;
  bool bytes_ = false;
  std::u16string copies_;
  int32_t count_ = 0;
};

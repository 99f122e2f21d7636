// The surrogate ranges of UTF-16, for every coder of the platform layer and
// for the text helpers.
#pragma once

namespace platform::utf16 {

constexpr bool IsHigh(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLow(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
constexpr bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// The unit a character of a line stands for, a byte of a line of bytes
// (ASCII) as its own value; lets one template read both kinds of line.
constexpr char16_t Unit(char16_t c) {
  return c;
}
constexpr char16_t Unit(char c) {
  return static_cast<unsigned char>(c);
}

}  // namespace platform::utf16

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

}  // namespace platform::utf16

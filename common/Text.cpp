// UTF-16 text helpers; positions and lengths count code units.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/MyFunc.h"
#include "platform/Utf16.h"

// Stateless helpers that measure, search, cut and classify UTF-16 text; they borrow their input as
// views and return text as new strings. Signed positions become size_t only after a sign check.
int32_t TextLen(std::u16string_view s) {
  return static_cast<int32_t>(s.size());
}

std::u16string CharAt(std::u16string_view s, int32_t index) {
  // Out of range is the caller's fault; give an empty text rather than read past the end.
  if (index < 0 || static_cast<size_t>(index) >= s.size()) return {};
  // One unit only, so half of a surrogate pair can come back alone.
  return std::u16string(1, s[static_cast<size_t>(index)]);
}

int32_t TextPos(std::u16string_view sub, std::u16string_view s) {
  // find would report an empty sub at 0, not as missing.
  if (sub.empty() || s.empty()) return -1;
  const size_t pos = s.find(sub);
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

std::u16string SubTextFrom(std::u16string_view s, int32_t start) {
  const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
  if (from >= s.size()) return {};
  return std::u16string(s.substr(from));
}

std::u16string SubText(std::u16string_view s, int32_t start, int32_t count) {
  // Cast to size_t, -1 would become a huge count and take the whole rest.
  if (count < 0) return {};
  const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
  if (from >= s.size()) return {};
  // substr clips the count at the end: "abcd", 2, 9 gives "cd".
  return std::u16string(s.substr(from, static_cast<size_t>(count)));
}

std::u16string StripBlanks(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s)
    if (c >= u' ' && c != u' ' && c != u'\u3000') out.push_back(c);
  return out;
}

bool IsHalfWidth(char16_t c) {
  return (c >= 0x0020 && c <= 0x007E) || (c >= 0xFF61 && c <= 0xFF9F);
}

// U+1F600 is stored as D83D DE00, which gives 1, then 2.
int32_t SurrogateKind(char16_t c) {
  if (platform::utf16::IsHigh(c)) return 1;
  if (platform::utf16::IsLow(c)) return 2;
  return 0;
}

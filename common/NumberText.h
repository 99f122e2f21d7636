// Number texts written straight into a caller's buffer, for the writer's
// lines. Private to the library.
#pragma once

#include <cstddef>
#include <cstdint>

// Room enough for every text of FloatToChars and IntToChars.
inline constexpr size_t kNumberTextMax = 32;

// The characters of FloatToText(v) and IntToText(v); `out` holds at least
// kNumberTextMax characters. Gives the number of characters written.
size_t FloatToChars(double v, char* out);
size_t IntToChars(int32_t v, char* out);

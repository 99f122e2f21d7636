// Free text, number and file helpers shared by the exchange library and the
// line tool. None of them raises an error: conversions give 0, tests give false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number conversion. The syntaxes are the exchange file's own: independent of
// the locale, "." is the only decimal separator.

// Leading blanks (U+0020 only), one optional sign, then decimal digits or a
// hexadecimal number behind "$", "x", "X", "0x" or "0X"; nothing may follow.
// Decimal values must fit 32 bits; hexadecimal ones are any 32-bit pattern
// taken as signed ("$FFFFFFFF" is -1). Anything else gives 0.
int32_t StrToIntSafe(std::u16string_view s);
std::u16string IntToText(int32_t v);
// Leading blanks, optional sign, digits with an optional "." (either side may
// be empty), optional exponent; nothing may follow. "1,5" gives 0.
double StrToFloatSafe(std::u16string_view s);
// At most 15 significant digits, trailing zeros dropped: fixed notation for
// decimal exponents -3 to 15 ("0.0001", "12.5", "100"), otherwise "1E-5",
// "1E15"; "INF", "-INF", "NAN".
std::u16string FloatToText(double v);

// Distance of two points, evaluated in extended precision where available.
double PointDist(double x1, double y1, double x2, double y2);

// Texts are UTF-16; lengths and positions count code units, indices from 0.
int32_t TextLen(std::u16string_view s);
std::u16string CharAt(std::u16string_view s, int32_t index);  // index must be in range
// -1 when `sub` does not occur, and when either text is empty.
int32_t TextPos(std::u16string_view sub, std::u16string_view s);
// A start below 0 counts as 0, one at or past the end gives "".
std::u16string SubTextFrom(std::u16string_view s, int32_t start);
// As SubTextFrom, then at most `count` units; a negative count gives "". A
// negative start does not shorten the count.
std::u16string SubText(std::u16string_view s, int32_t start, int32_t count);
// Drops U+0020, U+3000 and every unit below U+0020 (tab, CR, LF included).
// An empty result is how the writer recognises a text with nothing to show.
std::u16string StripBlanks(std::u16string_view s);
bool IsHalfWidth(char16_t c);       // U+0020-U+007E and half-width katakana U+FF61-U+FF9F
int32_t SurrogateKind(char16_t c);  // 1 high surrogate, 2 low surrogate, 0 neither

// Files and keyboard. An empty path gives false.
bool FileExistsSafe(const std::u16string& path);  // a file, not a directory
bool DeleteFileSafe(const std::u16string& path);  // true when this call deleted it
bool EscPressed();  // the key's state at this moment, not a queued key press

// r + 256 * g + 65536 * b, the packing of every RGB value in the exchange;
// the parts are not limited to 0-255.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

// Free text, number and file helpers shared by the exchange library and the
// line tool. None of them raises an error: conversions give 0, tests give false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number conversion. The syntaxes are the exchange file's own: independent of
// the locale, "." is the only decimal separator.
int32_t StrToIntSafe(std::u16string_view s);
std::u16string IntToText(int32_t v);
double StrToFloatSafe(std::u16string_view s);
std::u16string FloatToText(double v);

// Distance of two points, evaluated in extended precision where available.
double PointDist(double x1, double y1, double x2, double y2);

// Texts are UTF-16; lengths and positions count code units.
int32_t TextLen(std::u16string_view s);
std::u16string CharAt(std::u16string_view s, int32_t index);
int32_t TextPos(std::u16string_view sub, std::u16string_view s);
std::u16string SubTextFrom(std::u16string_view s, int32_t start);
std::u16string SubText(std::u16string_view s, int32_t start, int32_t count);
std::u16string StripBlanks(std::u16string_view s);
bool IsHalfWidth(char16_t c);
int32_t SurrogateKind(char16_t c);

// Files and keyboard.
bool FileExistsSafe(const std::u16string& path);
bool DeleteFileSafe(const std::u16string& path);
bool EscPressed();

int32_t MakeRGB(int32_t r, int32_t g, int32_t b);

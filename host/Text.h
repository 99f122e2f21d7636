// Text helpers the host's units share: UTF-8 for reports, numbers as the
// writer prints them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace k274host {

std::string U8(std::u16string_view s);
std::string Num(double v);           // as the writer prints a number
std::string Pt(double x, double y);  // "(x, y)"
std::string Hex(int32_t v);          // upper-case hexadecimal digits, as layer numbers are written

}  // namespace k274host

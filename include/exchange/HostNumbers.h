// The host's colour and line-type numbers as data, and the RGB value of a
// host colour: the tables of docs/library.md, for a tool that shows the
// numbers to its user or draws in the host's colours.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace jwwgaibu {

// One run of host numbers: `first` to `last` are numbers 1, 2, ... of their
// kind `name`. `listFirst` is the list position (`mode` 1 of S_Col, S_Ltp and
// their twins) of `first`, the later positions following on; 0 when no list
// position reaches the run.
struct HostNumberRun {
  int32_t first;
  int32_t last;
  std::string_view name;
  int32_t listFirst;
};

// List position 0 stands for the host's current value (CurCol, CurLtp).
inline constexpr std::array<HostNumberRun, 3> kHostColours{{
    {1, 9, "standard line colour", 1},
    {10, 10, "solid colour given as RGB (S_SCol)", 0},
    {101, 356, "SXF colour", 10},
}};

inline constexpr std::array<HostNumberRun, 4> kHostLineTypes{{
    {1, 9, "standard line type", 1},
    {11, 15, "random line", 10},
    {16, 19, "double-length line type", 15},
    {31, 62, "SXF line type", 19},
}};

// A host colour and its RGB value, red + 256 * green + 65536 * blue.
struct HostColourRgb {
  int32_t colour;
  int32_t rgb;
};

// The colours that have an RGB value of their own: the nine standard
// colours and SXF colours 1 to 16. Packed, in hexadecimal they read 0xBBGGRR.
inline constexpr std::array<HostColourRgb, 25> kHostColourRgb{{
    {1, 0xC0C000},   {2, 0x000000},   {3, 0x00C000},   {4, 0x00C0C0},   {5, 0xC000C0},
    {6, 0xFF0000},   {7, 0x808000},   {8, 0x8000FF},   {9, 0xFF80FF},   {101, 0x000000},
    {102, 0x0000FF}, {103, 0x00FF00}, {104, 0xFF0000}, {105, 0x00FFFF}, {106, 0xFF00FF},
    {107, 0xFFFF00}, {108, 0x000000}, {109, 0x8000C0}, {110, 0x4080C0}, {111, 0x0080FF},
    {112, 0x80C080}, {113, 0xFF8000}, {114, 0xFF4080}, {115, 0xC0C0C0}, {116, 0x808080},
}};

// The RGB value of host colour `colour` from kHostColourRgb, 0 for every
// other number; what A_Col, A_Mjs and A_PCol leave in aCol. It does not
// depend on the exchange file (its "hrgb" table is TJGdata::RGB).
constexpr int32_t ColourRgb(int32_t colour) {
  for (const HostColourRgb& c : kHostColourRgb) {
    if (c.colour == colour) return c.rgb;
  }
  return 0;
}

}  // namespace jwwgaibu

// The settings file beside the executable: seven lines, one value each, read
// and written through one table, and the tool's defaults for them.
#pragma once

#include <cstdint>
#include <string>

// Where the window opens, and the line settings, while the settings file
// names none.
inline constexpr int32_t kDefaultLeft = 50;
inline constexpr int32_t kDefaultTop = 50;
inline constexpr int32_t kDefaultCol = 0;   // the host's current colour
inline constexpr int32_t kDefaultLtp = 0;   // the host's current line type
inline constexpr int32_t kDefaultWid = -1;  // the host's current width

// The seven values, named as the form names them; the window's left and top
// edge are its normal placement.
struct TSettings {
  int32_t left = kDefaultLeft;
  int32_t top = kDefaultTop;
  double LastPx = 0.0;
  double LastPy = 0.0;
  int32_t col = kDefaultCol;
  int32_t ltp = kDefaultLtp;
  int32_t wid = kDefaultWid;
};

// Reads the file a piece at a time, keeping only what the seven values need,
// so that a file of any size takes little memory. Each line the file has
// sets its value (0 where it is no number), the others keep theirs; false,
// and `s` untouched, when there is no file or it cannot be read.
bool ReadSettings(const std::u16string& path, TSettings& s);

// The seven lines as UTF-8 behind its byte-order mark, CR LF after each; as
// SaveTextLines, a file that fails part-way is gone.
bool SaveSettings(const std::u16string& path, const TSettings& s);

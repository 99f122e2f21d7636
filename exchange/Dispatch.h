// How the reader dispatches one line of the exchange file, for tools that
// check what a file or an answer holds. It uses the reader's own tokenizer
// and command table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TJGdata;

struct JwwDispatch {
  int32_t count = 0;  // tokens of the line; 0 when the tokenizer leaves none
  // The row applied: 0 no token, 1 to kJwwRowCoordinateLine a command,
  // kJwwRowNone when none fits.
  int32_t row = 0;
  // Rows whose command word fitted the first token but whose token count did
  // not, in table order, before the row applied.
  std::vector<int32_t> missed;
  std::vector<std::u16string> tokens;
  // Numbers with a fraction or an exponent that the line gave to integer
  // fields, which read them as 0; counted only when the line is applied.
  int32_t fractionalIntegers = 0;
};

// Rows of the command table: the coordinate line is its last, and the
// number after it stands for a line that fits no command.
inline constexpr int32_t kJwwRowCoordinateLine = 42;
inline constexpr int32_t kJwwRowNone = 43;

// The token count a row takes: exactly `n`, or `n` or more (`n` 0: any).
struct JwwRowCount {
  bool exactly = false;
  int32_t n = 0;
};
JwwRowCount JwwRowTokens(int32_t row);

// Tells how `line` is dispatched. With `apply`, the line is also read into
// that model exactly as OpenTempFile reads each line of a file.
JwwDispatch JwwDispatchLine(std::u16string_view line, TJGdata* apply = nullptr);

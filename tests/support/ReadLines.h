// A model read line by line, as if the lines stood in the exchange file
// (through JwwDispatchLine, which reads each line as OpenTempFile does).
#pragma once

#include <initializer_list>
#include <string_view>

#include "exchange/Dispatch.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestFiles.h"

namespace testmodels {

template <typename Lines>
void ReadLines(TJGdata& d, const Lines& lines) {
  for (const auto& line : lines) JwwDispatchLine(testfiles::U16(line), &d);
}

inline void ReadLines(TJGdata& d, std::initializer_list<std::string_view> lines) {
  ReadLines<std::initializer_list<std::string_view>>(d, lines);
}

}  // namespace testmodels

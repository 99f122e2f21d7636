// A model read line by line, as if the lines stood in the exchange file.
#pragma once

#include <initializer_list>
#include <string_view>

#include "exchange/Internals.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestFiles.h"

namespace testmodels {

template <typename Lines>
void ReadLines(TJGdata& d, const Lines& lines) {
  for (const auto& line : lines) TJGdataInternals::ParseLine(d, testfiles::U16(line));
}

inline void ReadLines(TJGdata& d, std::initializer_list<std::string_view> lines) {
  ReadLines<std::initializer_list<std::string_view>>(d, lines);
}

}  // namespace testmodels

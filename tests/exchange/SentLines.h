// The writer's output buffer as UTF-8 lines, for readable expectations.
#pragma once

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/TestFiles.h"

inline std::vector<std::string> Sent(const TJGdata& d) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < d.t_MemN; ++i)
    out.push_back(testfiles::U8(d.t_Mem[static_cast<size_t>(i)]));
  return out;
}

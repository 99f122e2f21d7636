// Output tests as call sequences: a case makes its calls on a TJGdata fresh
// from S_Init and names the lines the output buffer must then hold, so that
// every case is a test of its own that ctest can run by name. A test source
// that includes this instantiates CallSequenceTest with its table and a name
// of its own:
//   INSTANTIATE_TEST_SUITE_P(Area, CallSequenceTest, testing::ValuesIn(kCases),
//                            testing::PrintToStringParamName());
// The test itself is CallSequence.cpp, built once into each program whose
// sources include this.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/exchange/SentLines.h"
#include "tests/support/CaseNames.h"

struct CallSequenceCase {
  const char* name;
  std::function<void(TJGdata&)> calls;  // run right after S_Init
  std::vector<std::string> lines;
  friend void PrintTo(const CallSequenceCase& c, std::ostream* os) {
    *os << testcases::CaseName(c.name);
  }
};

class CallSequenceTest : public testing::TestWithParam<CallSequenceCase> {};

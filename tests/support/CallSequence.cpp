// The one test of the call-sequence tables (CallSequence.h).
#include "tests/support/CallSequence.h"

TEST_P(CallSequenceTest, SendsLines) {
  TJGdata d;
  d.S_Init();
  GetParam().calls(d);
  EXPECT_EQ(Sent(d), GetParam().lines);
}

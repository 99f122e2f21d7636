// Attribute lines that leave part of the running state as it was, seen in
// the entities read after them.
#include <gtest/gtest.h>

#include <initializer_list>

#include "exchange/JwwGaibu.h"
#include "tests/support/ReadLines.h"
#include "tests/support/TestFiles.h"

using testfiles::U16;

using testmodels::ReadLines;

namespace {

// A bare "lc10" selects the solid colour without naming it: the one named
// last stays, also across other colours.
TEST(HeldState, BareLc10KeepsTheSolidColour) {
  TJGdata d;
  ReadLines(d, {"lc10 255", "sl 0 0 1 1", "lc3", "lc10", "sl 2 2 3 3", "lc10 65280", "sl 4 4 5 5"});
  ASSERT_EQ(d.EntSld2N, 3);
  EXPECT_EQ(d.EntSld2[0].Color, 255);
  EXPECT_EQ(d.EntSld2[1].Color, 255);
  EXPECT_EQ(d.EntSld2[2].Color, 65280);
  EXPECT_EQ(d.EntSld2[1].att.Col, 10);
  EXPECT_EQ(d.CurCol, 10);
}

// "cn0" with three numbers is one short of explicit sizes: it selects kind
// 0 with the sizes held, for the current text kind as for the next text.
TEST(HeldState, Cn0WithFourTokensKeepsTheHeldSizes) {
  TJGdata d;
  ReadLines(d, {"cn0 9 8 7"});
  EXPECT_EQ(d.CurMjs, 0);
  EXPECT_EQ(d.CurMjsW, 2.0);
  EXPECT_EQ(d.CurMjsH, 2.0);
  EXPECT_EQ(d.CurMjsD, 0.0);
  EXPECT_EQ(d.CurMjsC, 1);

  ReadLines(d, {"cn0 1.5 2.5 0.5 7", "cn3", "cn0 9 8 7", "ch 0 0 1 0 \"abc"});
  ASSERT_EQ(d.EntTextN, 1);
  const TJwwEntText& t = d.EntText[0];
  EXPECT_EQ(t.cn, 0);
  EXPECT_EQ(t.mw, 1.5);
  EXPECT_EQ(t.mh, 2.5);
  EXPECT_EQ(t.md, 0.5);
  EXPECT_EQ(t.att.Col, 7);
  EXPECT_EQ(d.CurMjsW, 2.0);  // only the first "cn" line names the current kind
}

}  // namespace

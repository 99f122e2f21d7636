/*
 * Runs short call sequences on a TJGdata and compares the command lines they send with the
 * expected ones, for lines, polylines, points and marks. Each table entry pairs a lambda with its
 * full expected output, so an empty list means that nothing may be sent. Polyline segments are
 * first held and then sent together, and they stay held until S_PLineReset; the last test checks
 * that storage directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/CallSequence.h"

namespace {

const CallSequenceCase kCases[] = {
    {"line", [](TJGdata& d) { d.S_Line(0, 0, 100, 50.5); }, {"0 0 100 50.5"}},
    {"line keeps the given order", [](TJGdata& d) { d.S_Line(100, 50.5, 0, 0); }, {"100 50.5 0 0"}},
    {"line number formats",
     [](TJGdata& d) { d.S_Line(-1e20, 0.0001, 1e-5, 123456789012345678.0); },
     {"-1E20 0.0001 1E-5 1.23456789012346E17"}},
    {"zero-length lines are dropped",
     [](TJGdata& d) {
       // A line is dropped when both differences stay below 1e-10: here 0, 5e-11 and 9e-11.
       d.S_Line(5, 5, 5, 5);
       d.S_Line(0, 0, 5e-11, -5e-11);
       d.S_Line(-3, 7, -3 + 9e-11, 7);
     },
     {}},
    {"a difference of 1e-10 is a line",
     [](TJGdata& d) {
       d.S_Line(0, 0, 0, 2e-10);
       // The limit itself counts as a line, and the sign of the difference does not matter.
       d.S_Line(0, 0, 1e-10, 0);
       d.S_Line(0, 0, 0, -1e-10);
     },
     {"0 0 0 2E-10", "0 0 1E-10 0", "0 0 0 -1E-10"}},

    {"brackets are sent unconditionally",
     [](TJGdata& d) {
       d.S_PLineStart();
       d.S_PLineEnd();
       d.S_PLineEnd();
     },
     {"pl", "#", "#"}},
    {"no held segment sends nothing", [](TJGdata& d) { d.S_PLine(); }, {}},
    {"one held segment is a loose line",
     [](TJGdata& d) {
       d.S_PLineSet(1, 2, 3, 4);
       d.S_PLine();
     },
     {"1 2 3 4"}},
    {"held segments in their order, twice without reset",
     [](TJGdata& d) {
       d.S_PLineSet(0, 0, 1, 0);
       d.S_PLineSet(1, 0, 1, 1);
       d.S_PLineSet(1, 1, 0, 0);
       d.S_PLine();
       d.S_PLine();
     },
     {"pl", "0 0 1 0", "1 0 1 1", "1 1 0 0", "#", "pl", "0 0 1 0", "1 0 1 1", "1 1 0 0", "#"}},
    {"zero-length segments leave the brackets",
     [](TJGdata& d) {
       // The brackets depend on the number of held segments, not on what survives: two are held,
       // both are dropped, and pl and # still go out.
       d.S_PLineSet(2, 2, 2, 2);
       d.S_PLineSet(3, 3, 3, 3 + 5e-11);
       d.S_PLine();
     },
     {"pl", "#"}},
    {"reset starts again",
     [](TJGdata& d) {
       d.S_PLineSet(0, 0, 1, 0);
       d.S_PLineSet(1, 0, 1, 1);
       d.S_PLineReset();
       d.S_PLine();
       d.S_PLineSet(5, 6, 7, 8);
       d.S_PLine();
     },
     {"5 6 7 8"}},

    {"points are never suppressed",
     [](TJGdata& d) {
       d.S_Ten(1.5, -2);
       d.S_Ten(1.5, -2);
     },
     {"pt 1.5 -2", "pt 1.5 -2"}},
    {"mark codes",
     [](TJGdata& d) {
       // Codes outside -7 to 11 go out as -3, so 12 and -8 change while both ends of the range
       // pass.
       d.S_Mark(1, 2, 3, 45, 12);
       d.S_Mark(1, 2, 3, 45, -8);
       d.S_Mark(1, 2, 3, 45, -7);
       d.S_Mark(1, 2, 3, 45, 11);
       d.S_Mark(1, 2, 3, 45, 0);
     },
     {"pt 1 2 3 45 -3", "pt 1 2 3 45 -3", "pt 1 2 3 45 -7", "pt 1 2 3 45 11", "pt 1 2 3 45 0"}},
    {"mark factors",
     [](TJGdata& d) {
       d.S_Mark(0, 0, 0, -30, 1);
       d.S_Mark(0, 0, 5e-11, 0, 1);
       // Here the limit is inclusive, unlike for lines: -1e-10 still becomes 1, while 2e-10 is
       // sent as it is.
       d.S_Mark(0, 0, -1e-10, 0, 1);
       d.S_Mark(0, 0, 2e-10, 0, 1);
       d.S_Mark(0, 0, -0.5, 0, 1);
     },
     {"pt 0 0 1 -30 1", "pt 0 0 1 0 1", "pt 0 0 1 0 1", "pt 0 0 2E-10 0 1", "pt 0 0 -0.5 0 1"}},
};

INSTANTIATE_TEST_SUITE_P(DrawingOutput, CallSequenceTest, testing::ValuesIn(kCases),
                         testing::PrintToStringParamName());

TEST(DrawingOutput, HeldSegmentsStorage) {
  TJGdata d;
  d.S_PLineSet(1, 2, 3, 4);
  d.S_PLineSet(5, 6, 7, 8);
  ASSERT_EQ(d.t_PLineN, 2);
  // The held segments have no spare chunk: the size of the vector equals the count.
  ASSERT_EQ(d.t_PLine.size(), 2u);
  EXPECT_EQ(d.t_PLine[1].x1, 5);
  EXPECT_EQ(d.t_PLine[1].y2, 8);
  d.S_PLine();
  d.S_Init();
  EXPECT_EQ(d.t_PLineN, 2);  // neither sending nor S_Init empties them
  d.S_PLineReset();
  EXPECT_EQ(d.t_PLineN, 0);
  EXPECT_TRUE(d.t_PLine.empty());
}

}  // namespace

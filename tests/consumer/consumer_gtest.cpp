// The consumer tool tested in the test's own process through
// jwwgaibu/testing.h: no host, no tool started.
#include <gtest/gtest.h>

#include "circles.h"
#include "jwwgaibu/testing.h"

TEST(Consumer, CirclesTheLineEndsAndCountsThem) {
  // The lines after lc3 end at (100, 0) and (5, 50), so entities 0 and 1 are circles there; point
  // 1 adds the text as the third and last entity.
  const auto r = jwwgaibu::testing::RunTransform(
      CircleLineEnds, {.text = "lg2\nly3\nlc3\n0 0 100 0\n5 5 5 50\n", .points = {{10, 20}}});
  ASSERT_TRUE(r.Ok()) << r.Summary();
  ASSERT_EQ(r.entities.size(), 3u);
  EXPECT_EQ(r.entities[0].kindName, "circle");
  EXPECT_EQ(r.entities[0].Number("cx"), 100);
  EXPECT_EQ(r.entities[0].Number("r"), 5);
  EXPECT_EQ(r.entities[1].Number("cy"), 50);
  EXPECT_EQ(r.entities[2].Text("text"), "線 2");
  // The text must share the circles' lg2 and ly3, the group and layer current after loading.
  for (const auto& e : r.entities) {
    EXPECT_EQ(e.att.LGrp, 2);
    EXPECT_EQ(e.att.Lay, 3);
  }
}

TEST(Consumer, ATextThatIsNoExchangeFileIsReportedNotRun) {
  const auto r = jwwgaibu::testing::RunTransform(CircleLineEnds, {.text = "<html>\n"});
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.load.unknownLines.count, 1u);
}

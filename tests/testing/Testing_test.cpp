#include "jwwgaibu/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/Transform.h"

namespace {

using jwwgaibu::testing::Input;
using jwwgaibu::testing::Result;
using jwwgaibu::testing::RunTransform;
using Args = std::vector<std::u16string>;

const std::string kInput =
    "lg0\nly0\nlc1\nlt1\n"
    "lg2\nly3\n"
    "0 0 10 0\n"
    "ci 5 5 2\n"
    "BL 1 1 \"part\n";

// The originals and their copies moved by (100, 0), in one answer.
void CopyMoved(TJGdata& jg, const Args&) {
  jg.S_Init();
  jwwgaibu::Reemit(jg, {.epilogue = false});
  jwwgaibu::Reemit(jg, jwwgaibu::Similarity::Translation(100, 0), {.prologue = false});
}

TEST(Testing, ACopyToolsAnswerAsTheHostDrawsIt) {
  const Result r = RunTransform(CopyMoved, {.text = kInput});
  ASSERT_TRUE(r.Ok()) << r.Summary();
  ASSERT_EQ(r.entities.size(), 4u);
  EXPECT_EQ(r.entities[0].kindName, "line");
  EXPECT_EQ(r.entities[2].kindName, "line");
  EXPECT_EQ(r.entities[2].Number("x2"), 110);
  EXPECT_EQ(r.entities[3].Number("cx"), 105);
  EXPECT_EQ(r.entities[3].att.LGrp, 2);
  EXPECT_EQ(r.entities[3].att.Lay, 3);
  EXPECT_GT(r.entities[3].line, r.entities[2].line);
  // One way back to the current layer, at the end.
  EXPECT_EQ(std::count(r.answer.begin(), r.answer.end(), u"lg0"), 1);
  EXPECT_EQ(r.answer.back(), u"ly0");
  // The block reference is the one thing the answer lacks.
  EXPECT_EQ(r.save.blocksLeftOut.count, 1u);
  EXPECT_EQ(r.save.blocksLeftOut.firstLines, (std::vector<std::size_t>{9}));
  EXPECT_TRUE(r.audit.empty());
}

// Point 1, the menu item and the typed text as a batch file hands them on.
void Note(TJGdata& jg, const Args& args) {
  jg.S_Init();
  if (args.size() == 2 && args[0] == u"2" && jg.IPoints[1].flg) {
    jg.S_Text(jwwgaibu::kTextCh, jg.IPoints[1].x, jg.IPoints[1].y, 1, 0, args[1]);
  }
}

TEST(Testing, PointsMenuAndTypedTextsReachTheTransformInEitherEncoding) {
  for (const bool utf8 : {true, false}) {
    const Result r = RunTransform(Note, {.text = "hp1 0 0\nhp2 1 1\n",
                                         .points = {{10, 20}},
                                         .menu = 2,
                                         .texts = {u"線の文字"},
                                         .utf8 = utf8});
    ASSERT_TRUE(r.Ok()) << r.Summary();
    ASSERT_EQ(r.entities.size(), 1u);
    EXPECT_EQ(r.entities[0].Text("text"), "線の文字");
    EXPECT_EQ(r.entities[0].Number("x1"), 10);
    EXPECT_EQ(r.entities[0].Number("y1"), 20);
  }
}

// The points given stand in place of the input's own hp lines, whichever
// they are; the other lines stay. The answer is drawn where the input left
// the host: its layer group, layer and colour.
TEST(Testing, GivenPointsReplaceTheInputsAndTheAnswerStartsWhereTheInputEnds) {
  struct Seen {
    int32_t entities = 0, group = 0, points = 0;
    size_t args = 0;
    double x1 = 0;
  };
  struct Case {
    const char* text;
    std::vector<std::pair<double, double>> points;
    int32_t pointsSeen;  // indicated points the transform got
    double x1;
  };
  const Case cases[] = {
      {"lg3\nly4\nlc5\nhp1 0 0\n  hp2 1 1\n0 0 1 1\n", {{10, 20}}, 1, 10},
      {"lg3\nly4\nlc5\nhp1 0 0\nhp2 1 1\n0 0 1 1\n", {}, 2, 0},
      {"lg3\nly4\nlc5\n0 0 1 1\n", {{7, 8}, {9, 9}}, 2, 7},
  };
  for (const Case& c : cases) {
    Seen seen;
    const Result r = RunTransform(
        [&](TJGdata& jg, const Args& args) {
          seen.args = args.size();
          seen.entities = jg.EntN;
          seen.group = jg.CurLGrp;
          for (size_t k = 1; k < jg.IPoints.size(); ++k) seen.points += jg.IPoints[k].flg ? 1 : 0;
          seen.x1 = jg.IPoints[1].x;
          jg.S_Init();
          jg.SendMem(u"0 0 2 2");
        },
        {.text = c.text, .points = c.points});
    ASSERT_TRUE(r.Ok()) << c.text << r.Summary();
    EXPECT_EQ(seen.args, 0u) << c.text;  // no menu item, no typed text
    EXPECT_EQ(seen.entities, 1) << c.text;
    EXPECT_EQ(seen.group, 3) << c.text;
    EXPECT_EQ(seen.points, c.pointsSeen) << c.text;
    EXPECT_EQ(seen.x1, c.x1) << c.text;
    ASSERT_EQ(r.entities.size(), 1u) << r.Summary();
    EXPECT_EQ(r.entities[0].att.LGrp, 3);
    EXPECT_EQ(r.entities[0].att.Lay, 4);
    EXPECT_EQ(r.entities[0].att.Col, 5);
  }
}

TEST(Testing, FailuresAreReportedNotThrown) {
  bool ran = false;
  const Result garbled = RunTransform([&](TJGdata&, const Args&) { ran = true; },
                                      {.text = "no exchange file\nat all\n"});
  EXPECT_FALSE(ran);
  EXPECT_FALSE(garbled.Ok());
  EXPECT_NE(garbled.failure.find("no exchange file"), std::string::npos);
  EXPECT_EQ(garbled.load.unknownLines.count, 2u);

  const Result threw = RunTransform(
      [](TJGdata&, const Args&) { throw std::runtime_error("out of points"); }, {.text = kInput});
  EXPECT_EQ(threw.failure, "the transform threw: out of points");

  // A line the host misreads is an audit error.
  const Result misread = RunTransform(
      [](TJGdata& jg, const Args&) {
        jg.S_Init();
        jg.SendMem(u"pt 0 0 1 0 3.0");
      },
      {.text = kInput});
  EXPECT_TRUE(misread.failure.empty());
  EXPECT_FALSE(misread.Ok());
  ASSERT_EQ(misread.audit.size(), 1u);
  EXPECT_TRUE(misread.audit[0].error);
  EXPECT_EQ(misread.audit[0].line, 1);
}

}  // namespace

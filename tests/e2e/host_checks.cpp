// The stand-in host: starting programs without a shell, the exchange round
// trip with a tool, and what it shows of an exchange file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "exchange/JwwGaibu.h"
#include "host/Host.h"
#include "platform/Process.h"
#include "tests/support/TestFiles.h"

using testfiles::FreshDir;
using testfiles::ReadBytes;
using testfiles::U16;
using testfiles::U8;
using testfiles::WriteBytes;

namespace {

// A shell script as the program under test; its arguments stay uninterpreted.
platform::ProcessResult Sh(const std::string& script, std::vector<std::u16string> args = {},
                           std::vector<std::u16string> env = {}, int timeoutMs = 0) {
  args.insert(args.begin(), {u"-c", U16(script)});
  return platform::RunProcess(u"/bin/sh", args, env, timeoutMs);
}

std::string Inputs() {
  return K274_E2E_INPUTS;
}

k274host::RunRequest Req(const std::u16string& tool, const std::u16string& input,
                         std::vector<std::string> args, int timeoutMs = 0) {
  k274host::RunRequest r;
  r.tool = U8(tool);
  r.input = U8(input);
  r.args = std::move(args);
  r.timeoutMs = timeoutMs;
  return r;
}

void WriteScript(const std::u16string& path, const std::string& body) {
  WriteBytes(path, "#!/bin/sh\n" + body);
  std::filesystem::permissions(U8(path), std::filesystem::perms::owner_all);
}

TEST(RunProcess, PassesArgumentsVerbatimAndReportsTheExitStatus) {
  const std::u16string dir = FreshDir();
  const std::u16string out = dir + u"args";
  const std::vector<std::u16string> tricky{u"a b", u"$HOME", u";touch x", u"*", u"\"q\"", u""};
  std::vector<std::u16string> args{out};
  args.insert(args.end(), tricky.begin(), tricky.end());
  const auto r = Sh("printf '%s|' \"$@\" > \"$0\"; exit 3", args);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(ReadBytes(out), "a b|$HOME|;touch x|*|\"q\"||");
  EXPECT_FALSE(testfiles::Exists(dir + u"x"));
}

TEST(RunProcess, EnvironmentEntriesAddToAndReplaceTheInheritedOnes) {
  const std::u16string out = FreshDir() + u"env";
  setenv("K274_HOST_OLD", "inherited", 1);
  setenv("K274_HOST_KEPT", "kept", 1);
  const auto r =
      Sh("printf '%s/%s/%s' \"$K274_HOST_OLD\" \"$K274_HOST_NEW\" \"$K274_HOST_KEPT\""
         " > \"$0\"",
         {out}, {u"K274_HOST_OLD=replaced", u"K274_HOST_NEW=a=b c"});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(ReadBytes(out), "replaced/a=b c/kept");
}

TEST(RunProcess, FailuresToStartAndAbnormalEndsAreReported) {
  const auto missing = platform::RunProcess(FreshDir() + u"no-such-tool", {});
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.error.empty());

  const auto killed = Sh("kill -9 $$");
  ASSERT_TRUE(killed.started);
  EXPECT_EQ(killed.signal, 9);
  EXPECT_EQ(killed.exitCode, -1);

  const auto t0 = std::chrono::steady_clock::now();
  const auto slow = Sh("exec sleep 20", {}, {}, 200);
  EXPECT_TRUE(slow.timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
}

// A tool that records what it was given and answers with one line.
constexpr char kFakeTool[] =
    "d=$(dirname \"$0\")\n"
    "cp \"$d/JWC_TEMP.TXT\" \"$d/seen\"\n"
    "printf '%s\\n' \"$@\" > \"$d/args\"\n"
    "printf 'lg3\\r\\nlc5\\r\\n0 0 10 5.5\\r\\n' > \"$d/JWC_TEMP.TXT\"\n";

TEST(RunTool, HandsTheInputBesideTheToolAndShowsTheAnswer) {
  const std::u16string dir = FreshDir() + u"tools; rm -rf x/";
  std::filesystem::create_directories(U8(dir));
  WriteScript(dir + u"tool $1.sh", kFakeTool);
  const std::string input = "hp1 0 0\r\nlyn \x95\x5c\r\n";  // CP932 bytes stay as they are
  WriteBytes(dir + u"in.txt", input);
  std::ostringstream out, err;
  auto req = Req(dir + u"tool $1.sh", dir + u"in.txt", {"/R1", "x y"});
  req.svg = U8(dir + u"view.svg");
  const int rc = k274host::RunTool(req, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_EQ(ReadBytes(dir + u"seen"), input);
  EXPECT_EQ(ReadBytes(dir + u"args"), "/R1\nx y\n");
  const std::string shown = out.str();
  EXPECT_NE(shown.find("answer (3 lines, ANSI code page):\n  lg3\n  lc5\n  0 0 10 5.5\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("line (0, 0) - (10, 5.5)  [group 3, layer 0, colour 5,"), std::string::npos)
      << shown;
  // The picture holds the input's indicated point and the answer's line.
  const std::string svg = ReadBytes(dir + u"view.svg");
  EXPECT_NE(svg.find(">1</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<line "), std::string::npos) << svg;
}

TEST(RunTool, AToolThatLeavesNoAnswerOrCannotRunIsAFailure) {
  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
  WriteScript(dir + u"eraser", "rm \"$(dirname \"$0\")/JWC_TEMP.TXT\"\n");
  std::ostringstream out, err;
  EXPECT_EQ(k274host::RunTool(Req(dir + u"eraser", dir + u"in.txt", {"/R0"}), out, err), 1);
  EXPECT_NE(err.str().find("no answer"), std::string::npos) << err.str();

  WriteScript(dir + u"hang", "exec sleep 20\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(k274host::RunTool(Req(dir + u"hang", dir + u"in.txt", {"/R0"}, 200), out2, err2), 1);
  EXPECT_NE(err2.str().find("stopped"), std::string::npos) << err2.str();

  std::ostringstream out3, err3;
  EXPECT_EQ(k274host::RunTool(Req(dir + u"absent", dir + u"in.txt", {"/R0"}), out3, err3), 1);
}

TEST(Summary, NamesHeaderLayersPointsAndEntities) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"basic.txt",
       {"encoding: ANSI code page\n", "drawing file: C:\\jww\\data\\site plan.jww\n",
        "sheet: 420 x 297, axis angle 0\n",
        "current: layer group 2, layer 5, colour 3, line type 2, width not stated, text kind 1\n",
        "layer groups:\n  2 state 2\n", "layers:\n  2-5 state 2\n",
        "indicated points: 2\n  1 (0, 0)\n  2 (100, 50.5)\n",
        "entities: 3 (lines 1, circles 1, texts 1)\n"}},
      {"points_1235.txt",
       {"indicated points: 4\n  1 (0, 0)\n  2 (10, 0) -\n  3 (10, 10) ln\n"
        "  5 (-20, 7.5)\n",
        "entities: 0\n"}},
      {"cp932.txt",
       {"layer groups:\n  1 state 0 \" 表示\"\n", "layers:\n  1-2 state 0 \" ソフト 構造\"\n",
        "current: layer group 1, layer 2, colour 8, line type 4,"}},
      {"utf8_bom.txt",
       {"encoding: UTF-8 with byte-order mark\n", "  3 state 0 \" 外構\"\n",
        "  3-0 state 0 \" 植栽 計画\"\n", "width 7,"}},
  };
  for (const Case& c : cases) {
    const std::string path = Inputs() + c.file;
    TJGdata jg;
    jg.OpenTempFile(U16(path));
    const std::string summary = k274host::Summary(jg, ReadBytes(U16(path)));
    for (const auto& l : c.lines) {
      EXPECT_NE(summary.find(l), std::string::npos) << c.file << " lacks:\n"
                                                    << l << "\nin:\n"
                                                    << summary;
    }
  }
}

TEST(Svg, FlipsYAndFitsTheDrawingWithAMargin) {
  const std::u16string file = FreshDir() + u"JWC_TEMP.TXT";
  // Extent 100 x 50: the margin is 5 of the larger side's 100.
  WriteBytes(file, "hp1 100 50\r\n0 0 100 50\r\nci 50 25 10\r\n");
  TJGdata jg;
  jg.OpenTempFile(file);
  const std::string svg = k274host::Svg(jg);
  EXPECT_NE(svg.find("viewBox=\"0 0 110 60\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<line x1=\"5\" y1=\"55\" x2=\"105\" y2=\"5\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<circle cx=\"55\" cy=\"30\" r=\"10\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(">1</text>"), std::string::npos) << svg;  // the indicated point's number
  EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);
}

TEST(DrawList, FollowsFileOrderWithEachEntitysAttributes) {
  const std::u16string file = FreshDir() + u"JWC_TEMP.TXT";
  WriteBytes(file,
             "lg1\r\nly2\r\nlc3\r\nlt4\r\nlw5\r\npl\r\n0 0 1 1\r\n1 1 2 0\r\n#\r\n"
             "lc7\r\nci 0 0 2\r\npn2\r\npt 4 5\r\n");
  TJGdata jg;
  jg.OpenTempFile(file);
  EXPECT_EQ(
      k274host::DrawList(jg),
      "line (0, 0) - (1, 1) of polyline 1  [group 1, layer 2, colour 3, line type 4, width 5]\n"
      "line (1, 1) - (2, 0) of polyline 1  [group 1, layer 2, colour 3, line type 4, width 5]\n"
      "circle centre (0, 0) radius 2  [group 1, layer 2, colour 7, line type 4, width 5]\n"
      "point (4, 5)  [group 1, layer 2, colour 2, line type 4, width 5]\n");
}

}  // namespace

// The stand-in host: starting programs without a shell, the exchange round
// trip with a tool and the ways a tool fails it, applying an answer from the
// host's current state, the audit, the picture and the command line.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "exchange/JwwGaibu.h"
#include "host/AnswerStream.h"
#include "host/Batch.h"
#include "host/BatchRun.h"
#include "host/Host.h"
#include "host/Json.h"
#include "host/RunFolder.h"
#include "host/Sandbox.h"
#include "host/process/Process.h"
#include "tests/support/CaseNames.h"
#include "tests/support/Json.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TestFiles.h"

using testfiles::FreshDir;
using testfiles::ReadBytes;
using testfiles::U16;
using testfiles::U8;
using testfiles::WriteBytes;

namespace {

// A shell script as the program under test; its arguments stay uninterpreted.
k274host::os::ProcessResult Sh(const std::string& script, std::vector<std::u16string> args = {},
                               std::vector<std::u16string> env = {}, int timeoutMs = 0,
                               bool captureErrors = false) {
  // With sh -c, the word behind the script becomes $0 and the next ones $1, $2 and on. The first
  // entry of args is therefore $0 in the script; tests pass an output path there and write "$0",
  // which keeps the path out of the script's text.
  args.insert(args.begin(), {u"-c", U16(script)});
  return k274host::os::RunProcess(u"/bin/sh", args, env, timeoutMs, captureErrors);
}

// The path comes from the build as a macro. Callers append a bare file name, as in Inputs() +
// "basic.txt", so the macro has to end in a separator.
std::string Inputs() {
  return K274_E2E_INPUTS;
}
// Like Inputs(), a folder from the build that has to end in a separator, since tests write
// Batches() + "menu.bat".
std::string Batches() {
  return K274_E2E_BATCH;
}

// Fills in only what nearly each run needs; tests set svg, keep or encoding on the result
// afterwards. The 20 s limit stops a tool that hangs, so a broken case fails instead of holding up
// the whole test program.
k274host::RunRequest Req(const std::u16string& tool, const std::u16string& input,
                         std::vector<std::string> args, int timeoutMs = 20'000) {
  k274host::RunRequest r;
  r.tool = U8(tool);
  r.input = U8(input);
  r.args = std::move(args);
  r.timeoutMs = timeoutMs;
  return r;
}

// Each script starts by putting the folder it was started from into d, so its body can write
// "$d/JWC_TEMP.TXT" and reach the file beside whichever copy of the script is running. Without the
// permission change the file could not be executed.
void WriteScript(const std::u16string& path, const std::string& body) {
  WriteBytes(path, "#!/bin/sh\nd=$(dirname \"$0\")\n" + body);
  std::filesystem::permissions(U8(path), std::filesystem::perms::owner_all);
}

// An empty part is found in any text, so an expected text has to hold at least one character to
// check anything.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// What one command line gave: the exit status and the two output streams, kept apart because
// several tests check which of them a message went to.
struct Cli {
  int rc;
  std::string out, err;
};
// Runs Main in the test's own process with string streams in place of the standard ones. What a
// test changes in its environment, such as PATH or TMPDIR, is therefore seen by the run and has to
// be put back for the tests that follow.
Cli Call(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int rc = k274host::Main(args, out, err);
  return {rc, out.str(), err.str()};
}

// The output path is the first argument and so becomes $0; the six words behind it become "$@".
// Each of them would change if a shell read it again: a blank splits, $HOME expands, a semicolon
// starts a command, * matches files, quotes vanish and an empty word is dropped.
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
  // printf repeats its format for each argument, so six arguments give six bars. The last, empty
  // one shows only as the second of the two closing bars.
  EXPECT_EQ(ReadBytes(out), "a b|$HOME|;touch x|*|\"q\"||");
  EXPECT_FALSE(testfiles::Exists(dir + u"x"));
}

// Three variables cover the three ways: OLD is inherited and also given, so the given value wins;
// NEW is only given; KEPT is only inherited and has to survive. The value of NEW holds an equals
// sign itself, so only the first one ends the name.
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

// Three ends that are no normal exit, each told by a different member: started with error for a
// program that is not there, signal for one that was killed, timedOut for one that was stopped.
TEST(RunProcess, FailuresToStartAndAbnormalEndsAreReported) {
  const auto missing = k274host::os::RunProcess(FreshDir() + u"no-such-tool", {});
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.error.empty());

  // $$ is the shell's own process number, so it kills itself. The exit code is then -1, a value no
  // exit status can have, since those run from 0 to 255.
  const auto killed = Sh("kill -9 $$");
  ASSERT_TRUE(killed.started);
  EXPECT_EQ(killed.signal, 9);
  EXPECT_EQ(killed.exitCode, -1);

  // exec puts sleep in the shell's place, so the process being stopped is the sleep itself. The
  // limit is 200 ms and the sleep 20 s; the bound of 10 s between them leaves room for a busy
  // machine and still shows that the sleep was not waited for.
  const auto t0 = std::chrono::steady_clock::now();
  const auto slow = Sh("exec sleep 20", {}, {}, 200);
  EXPECT_TRUE(slow.timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
}

TEST(RunProcess, StandardErrorIsCapturedEvenWhenSomethingKeepsItOpen) {
  // The background sleep holds the standard error open as Wine's server does.
  const auto r =
      Sh("echo first >&2; (sleep 3 >/dev/null &) ; echo second >&2; exit 4", {}, {}, 0, true);
  // The shell exits while the sleep still has the stream open, so the end of the stream cannot
  // mark the end of the output. Both lines, written before the exit, have to be there all the
  // same.
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.errorOutput, "first\nsecond\n");
  // What goes to standard output must not turn up in the captured standard error; a program that
  // writes none gives an empty string.
  const auto quiet = Sh("echo only-out", {}, {}, 0, true);
  EXPECT_EQ(quiet.errorOutput, "");
}

// A tool that records what it was given and answers with three lines.
constexpr char kFakeTool[] =
    "cp \"$d/JWC_TEMP.TXT\" \"$d/seen\"\n"
    "printf '%s\\n' \"$@\" > \"$d/args\"\n"
    "printf 'lg3\\r\\nlc5\\r\\n0 0 10 5.5\\r\\n' > \"$d/JWC_TEMP.TXT\"\n";

// The folder and the tool have names with blanks, a semicolon and "$1". A command line put
// together as text for a shell would split or expand them, so the test passes only if paths travel
// as whole words all the way to the tool.
TEST(RunTool, HandsTheInputBesideTheToolAndShowsTheAnswer) {
  const std::u16string dir = FreshDir() + u"tools; rm -rf x/";
  std::filesystem::create_directories(U8(dir));
  WriteScript(dir + u"tool $1.sh", kFakeTool);
  const std::string input = "hp1 0 0\r\nlyn \x95\x5c\r\n";  // CP932 bytes stay as they are
  WriteBytes(dir + u"in.txt", input);
  std::ostringstream out, err;
  auto req = Req(dir + u"tool $1.sh", dir + u"in.txt", {"/R1", "x y"});
  // The picture goes beside the input and the run folder is kept, since the copies the tool made,
  // seen and args, lie in the run folder and would otherwise not be there to read after the run.
  req.svg = U8(dir + u"view.svg");
  req.keep = U8(dir + u"run $1");
  const int rc = k274host::RunTool(req, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_EQ(ReadBytes(dir + u"run $1/seen"), input);
  // The tool prints one argument to a line, so "x y" on a single line shows that it arrived as one
  // argument and was not split at the blank.
  EXPECT_EQ(ReadBytes(dir + u"run $1/args"), "/R1\nx y\n");
  // The tool ran in the run folder; its own folder has no exchange file.
  EXPECT_FALSE(testfiles::Exists(dir + u"JWC_TEMP.TXT"));
  const std::string shown = out.str();
  EXPECT_TRUE(Has(shown, "answer (3 lines, code page 932):\n  lg3\n  lc5\n  0 0 10 5.5\n"))
      << shown;
  // The answer sets group 3 and colour 5 but no layer, and the input sets none either, so the line
  // lands on layer 0. The attributes come from the state before each line, as lg3 and lc5 stand
  // above the coordinates.
  EXPECT_TRUE(Has(shown, "  line (0, 0) - (10, 5.5)  [group 3, layer 0, colour 5,")) << shown;
  EXPECT_TRUE(Has(shown, "audit of the answer:\n  0 errors, 0 warnings\n")) << shown;
  // The picture shows input and answer together: the label of the indicated point can only come
  // from the input, the line only from the answer.
  const std::string svg = ReadBytes(dir + u"view.svg");
  EXPECT_TRUE(Has(svg, ">1</text>")) << svg;  // the input's indicated point
  EXPECT_TRUE(Has(svg, "<line ")) << svg;
}

// The answer is the exchange file the tool changed, whatever the case of its
// name (the host's system matches names in any case); an emptied one is an
// error of its first line.
TEST(RunTool, TakesTheAnswerUnderItsNameInAnyCase) {
  // script is the tool's body behind the lines WriteScript adds, rc the status of the run, and
  // said a text that has to occur in its output or its errors.
  struct Case {
    const char* script;
    int rc;
    std::string said;
  };
  // In the first case the handed JWC_TEMP.TXT stays untouched beside the new jwc_temp.txt, in the
  // second it is removed; both times the file the tool wrote is the answer, and the report names
  // its spelling. Names that only resemble it, JWC_TEMP.TXT.bak, XWC_TEMP.TXT and JWC_TEMP.TX, are
  // not taken, so the run says that the handed file is unchanged.
  const Case cases[] = {
      {"printf '0 0 1 1\\r\\n' > \"$d/jwc_temp.txt\"\n", 0,
       "answer (1 lines, code page 932, written as jwc_temp.txt):\n  0 0 1 1\n"},
      {"rm \"$d/JWC_TEMP.TXT\"; printf '0 0 2 2\\r\\n' > \"$d/Jwc_Temp.Txt\"\n", 0,
       "written as Jwc_Temp.Txt):\n  0 0 2 2\n"},
      {"printf '0 0 3 3\\r\\n' > \"$d/JWC_TEMP.TXT\"\n", 0, "answer (1 lines, code page 932):\n"},
      {"printf '0 0 1 1\\r\\n' > \"$d/JWC_TEMP.TXT.bak\"\n", 1, "JWC_TEMP.TXT is unchanged"},
      {"rm \"$d/JWC_TEMP.TXT\"\n", 1, "JWC_TEMP.TXT is gone"},
      {": > \"$d/JWC_TEMP.TXT\"\n", 1,
       "  line 1: error: \n      the answer is empty; a tool that sends nothing leaves the line "
       "\"hq\"\n"},
      {"printf '0 0 1 1\\r\\n' > \"$d/XWC_TEMP.TXT\"; printf '0 0 1 1\\r\\n' > "
       "\"$d/JWC_TEMP.TX\"\n",
       1, "JWC_TEMP.TXT is unchanged"},
  };
  // Each case gets a folder of its own, so no file of one tool can be taken for the answer of the
  // next.
  for (const Case& c : cases) {
    const std::u16string dir = FreshDir();
    WriteScript(dir + u"tool", c.script);
    WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
    std::ostringstream out, err;
    EXPECT_EQ(k274host::RunTool(Req(dir + u"tool", dir + u"in.txt", {}), out, err), c.rc)
        << c.script << out.str() << err.str();
    // Success speaks on the output and failure on the error stream, so both are searched together;
    // the status above already tells which of the two it was.
    EXPECT_TRUE(Has(out.str() + err.str(), c.said)) << c.script << out.str() << err.str();
  }
}

// What a run shows of the tool: its command line with the words that need
// it quoted, what it printed (standard error beside the failure when it
// failed), what it drew, and an answer it left when it failed all the same.
TEST(RunTool, ShowsWhatTheToolPrintedAndDrewOrWhyItFailed) {
  // args is handed to the tool and so appears in the command line shown. Each text in out and err
  // has to occur in that stream.
  struct Case {
    const char* script;
    std::vector<std::string> args;
    int rc;
    std::vector<std::string> out, err;
  };
  // This stands in front of every case's script, so the tool has already written two lines when it
  // prints or fails. That is why a run that ends with status 3 still has two lines to show from
  // the exchange file.
  const std::string answer = "printf '0 0 1 1\\r\\n0 0 2 2\\r\\n' > \"$d/JWC_TEMP.TXT\"\n";
  // The first case covers the quoting: the word with a blank, the empty word and the one holding a
  // quote are put in quotes, while /R0 stays bare. The second prints nothing and names no expected
  // text; the last two fail, one with and one without something on standard error.
  const Case cases[] = {
      {"echo said; echo warned >&2\n",
       {"a b", "", "q\"", "/R0"},
       0,
       {" \"a b\" \"\" \"q\"\" /R0\n", "standard output of the tool:\n  said\n",
        "standard error of the tool:\n  warned\n",
        ":\n  line (0, 0) - (1, 1)  [group 0, layer 0, colour 1, line type 1, width 0]\n"
        "  line (0, 0) - (2, 2)  [group 0, layer 0, colour 1"},
       {}},
      {"", {}, 0, {}, {}},
      {"echo warned >&2; exit 3\n",
       {},
       1,
       {"tool exit status: 3\n"},
       {"no answer: the tool ended with exit status 3\n",
        "JWC_TEMP.TXT holds all the same (2 lines):\n  0 0 1 1\n  0 0 2 2\n",
        "standard error of the tool:\n  warned\n"}},
      {"exit 3\n", {}, 1, {}, {"standard error of the tool: (empty)\n"}},
  };
  for (const Case& c : cases) {
    const std::u16string dir = FreshDir();
    WriteScript(dir + u"tool", answer + c.script);
    WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
    std::ostringstream out, err;
    EXPECT_EQ(k274host::RunTool(Req(dir + u"tool", dir + u"in.txt", c.args), out, err), c.rc);
    // Each part is looked up on its own, so the order of the parts in the output is not checked
    // here, only that each is there.
    for (const std::string& part : c.out)
      EXPECT_TRUE(Has(out.str(), part)) << part << "\nin\n" << out.str();
    for (const std::string& part : c.err)
      EXPECT_TRUE(Has(err.str(), part)) << part << "\nin\n" << err.str();
    // What the tool printed is said once, where it belongs.
    EXPECT_EQ(Has(out.str(), "standard error"), c.rc == 0 && !c.out.empty()) << out.str();
    // For a failed run the report of standard error belongs with the failure and is given even
    // when there was none, as "(empty)". A run that succeeded must put neither this nor the lines
    // left in the exchange file on the error stream.
    EXPECT_EQ(Has(err.str(), "standard error"), c.rc != 0) << err.str();
    EXPECT_EQ(Has(err.str(), "holds all the same"), c.rc != 0) << err.str();
  }
}

// The host erases the handed-over entities and draws the answer instead: a
// run warns of blocks, curves, dimensions and solids the answer holds fewer
// of than the input; an answer still "hq" or a "he" message erases nothing.
TEST(RunTool, WarnsOfWhatTheHostWouldErase) {
  // An answer is the text of a shell printf, so line breaks in it are written as escapes and a
  // quote needs a backslash of its own. The tool's script adds the last line end.
  struct Case {
    const char* answer;               // printf text
    std::vector<std::string> warned;  // the warnings' beginnings
    bool drawsNothing = false;
  };
  // The input holds two BL lines, one dimension (msg to cs) and one curve of a single line (pl to
  // #). The second answer sends a dimension and a curve back but no block, so one warning is left
  // of the three. "hq" and the "he" message hold no entity at all and still give no warning.
  const Case cases[] = {
      {"0 0 1 1",
       {"the input holds 2 block references, the answer 0: the host erases what it handed over "
        "unless a batch file has REM #ht1 (or #ht10)\n",
        "the input holds 1 curve line, the answer 0: the host erases what it handed over unless a "
        "batch file has REM #ht2 (or #ht20)\n",
        "the input holds 1 dimension, the answer 0"}},
      {"msg\\r\\n0 0 1 0\\r\\ncs 0 0 1 0 \\\"1\\r\\npl\\r\\n0 0 2 2\\r\\n#",
       {"the input holds 2 block references, the answer 0"}},
      {"hq", {}, true},
      {"he\xE5\xA4\xB1\xE6\x95\x97", {}, true},
  };
  for (const Case& c : cases) {
    const std::u16string dir = FreshDir();
    WriteScript(dir + u"tool",
                std::string("printf '") + c.answer + "\\r\\n' > \"$d/JWC_TEMP.TXT\"\n");
    WriteBytes(
        dir + u"in.txt",
        "BL 1 1 \"a\r\nBL 2 2 \"b\r\nmsg\r\n0 0 5 0\r\ncs 0 0 1 0 \"5\r\npl\r\n0 0 1 1\r\n#\r\n");
    std::ostringstream out, err;
    k274host::RunTool(Req(dir + u"tool", dir + u"in.txt", {}), out, err);
    const std::string shown = out.str() + err.str();
    size_t warnings = 0;
    // Each hit is counted and the search goes on one character behind it. Counting matters because
    // the texts checked below would not show a warning too many.
    for (size_t at = 0; (at = shown.find("warning: the input holds", at)) != std::string::npos;
         ++at) {
      ++warnings;
    }
    EXPECT_EQ(warnings, c.warned.size()) << c.answer << "\n" << shown;
    for (const std::string& w : c.warned) EXPECT_TRUE(Has(shown, "warning: " + w)) << shown;
    // The list of what is drawn says "nothing" and the audit's heading follows at once, so the two
    // are matched as one piece. This has to be so for "hq" and "he" and must not be so for answers
    // that draw.
    EXPECT_EQ(Has(shown, "  nothing\naudit of the answer:"), c.drawsNothing) << shown;
  }
}

// #htN and #htN0, in any case and in the common part or the item's section,
// spare their kind from the warning.
TEST(RunTool, NoErasureWarningForWhatTheBatchFileSpares) {
  // The input has one block, one dimension and one solid, three kinds that can each give a
  // warning. Loading it straight into the model lets the test count and warn without running any
  // tool.
  k274host::Applied host;
  k274host::LoadInto(host.model,
                     "BL 1 1 \"a\r\nmsg\r\n0 0 5 0\r\ncs 0 0 1 0 \"5\r\nsl 0 0 1 0\r\n");
  // in receives the counts of the whole input, from entity 0 to EntN. back stays at zero and
  // stands for an answer that returns none of these kinds, so each kind that is not spared gives
  // one warning.
  k274host::SparedCounts in{}, back{};
  k274host::CountSpared(host.model, 0, host.model.EntN, in);
  // Puts the directives between a menu of two items and #e, then asks for the section of one item.
  // The same text can thus give different counts for item 1 and item 2.
  const auto warned = [&](const std::u16string& directives, int32_t item) {
    const k274host::BatchFile b = k274host::ParseBatch(u"REM t\r\nREM #jww\r\nREM #hm T|a|b|\r\n" +
                                                       directives + u"REM #e\r\n");
    const k274host::BatchSection s = k274host::SectionFor(b, item);
    return k274host::ErasureWarnings(in, back, &s).size();
  };
  // Without directives all three kinds are warned of. #ht1 and #HT40 in the common part spare two
  // of them and leave 3 - 2 = 1.
  EXPECT_EQ(warned(u"", 1), 3u);
  EXPECT_EQ(warned(u"REM #ht1\r\nREM #HT40\r\n", 1), 1u);
  // #ht3 stands in the section of item 1 only, so item 1 is warned of two kinds and item 2, whose
  // section is empty, of all three.
  EXPECT_EQ(warned(u"REM #:1\r\nREM #ht3\r\nREM #:2\r\n", 1), 2u);
  EXPECT_EQ(warned(u"REM #:1\r\nREM #ht3\r\nREM #:2\r\n", 2), 3u);
  // When as much comes back as was handed over there is nothing to warn of, and no batch file
  // section is needed to find that out.
  EXPECT_EQ(k274host::ErasureWarnings(in, in, nullptr).size(), 0u);
}

// Whether process `pid` is gone (or only a zombie waiting for its reaper).
bool Gone(int pid) {
  // Linux shows a process as a folder under /proc for as long as it exists. A stat file that
  // cannot be read, or gives no line, therefore means that the process is gone.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The program's name stands in parentheses and may hold blanks and parentheses itself, so the
  // state is looked for behind the last one. In "12 (a) b) Z 1" the letter two places behind the
  // last parenthesis is Z, a zombie. A line too short to have a state counts as still running.
  const size_t paren = line.rfind(')');
  return paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'Z';
}

// No way out of a run: nothing is written through a link or into anything
// but a regular file, nothing waits on a FIFO, and a time-out leaves nothing
// of the tool running.
struct Escape {
  // The case's name, shown when it fails.
  const char* name;
  // Prepares the tool's folder `dir` (ending in "/"), and gives the extra
  // options of the run.
  std::vector<std::string> (*plant)(const std::string& dir);
  std::string script;  // the tool
  // The exit status the run has to end with: 0 where the planted file is merely left alone, 1
  // where the run is refused or gives no answer.
  int status;
  // A text that has to occur in the output or the errors of the run.
  std::string said;
};

// GoogleTest finds this overload by the type of its argument and shows a case by its name. Without
// it a struct with no printer of its own is shown as raw bytes.
void PrintTo(const Escape& e, std::ostream* os) {
  *os << e.name;
}

// The fixture needs no set-up; it only carries the Escape that TEST_P reads with GetParam.
class NoEscape : public testing::TestWithParam<Escape> {};

// target is what the link names and at is where the link itself is made. create_symlink throws
// when something already stands at that place.
void Link(const std::string& target, const std::string& at) {
  std::filesystem::create_symlink(target, at);
}
void Fifo(const std::string& at) {
  // The path travels as $0, so blanks or quotes in it do no harm. ASSERT_EQ can be used because
  // the function returns nothing; when it fails it leaves Fifo only, and the test that called it
  // goes on.
  ASSERT_EQ(Sh("mkfifo \"$0\"", {U16(at)}).exitCode, 0) << at;
}

// A tool that answers properly with one line. In the cases that use it the outcome depends only on
// the file that was planted, not on the tool.
constexpr char kAnswers[] = "printf '0 0 1 1\\r\\n' > \"$d/JWC_TEMP.TXT\"\n";

// Each case plants its file in the tool's folder or has the tool leave one in the run folder.
// Links made by the host's user name "victim"; the tool that links its answer away names
// "$0.victim", the copy of tool.victim beside the running tool. The test then reads both files in
// the tool's folder to see that their text is unchanged.
const Escape kEscapes[] = {
    {"LinkedExchangeFileInTheToolsFolderIsLeftAlone",
     [](const std::string& d) {
       // The link lies in the tool's own folder under the exchange file's name. The tool works in
       // the run folder, so its answer is not written through this link and the run succeeds.
       Link(d + "victim", d + "JWC_TEMP.TXT");
       return std::vector<std::string>{};
     },
     kAnswers, 0, "answer (1 lines"},
    {"AnswerThroughALinkIsRefused",
     [](const std::string& d) {
       // Opening out.txt for writing would follow the link and overwrite the file it names, so the
       // run has to look at the kind of the path and not only at whether it can be opened.
       Link(d + "victim", d + "out.txt");
       return std::vector<std::string>{"--answer", d + "out.txt"};
     },
     kAnswers, 1, "out.txt is a symbolic link, not a regular file"},
    {"SettingsThroughALinkAreRefused",
     [](const std::string& d) {
       // A settings file is both read before the run and written after it, so following a link
       // here would reach the linked file in both directions.
       Link(d + "victim", d + "given.dat");
       return std::vector<std::string>{"--settings", d + "given.dat"};
     },
     kAnswers, 1, "is a symbolic link, not a regular file"},
    {"ToolThatLinksTheAnswerAwayGivesNoAnswer",
     [](const std::string&) { return std::vector<std::string>{}; },
     "rm \"$d/JWC_TEMP.TXT\"; ln -s \"$0.victim\" \"$d/JWC_TEMP.TXT\"\n", 1,
     "JWC_TEMP.TXT is a symbolic link, not a regular file"},
    {"ToolThatLinksItsSettingsAwayIsNotCopiedBack",
     [](const std::string& d) {
       // given.dat does not exist before this run. The tool leaves a link under the name its
       // settings have in the run folder, tool.dat for a tool called tool; copying back through it
       // would put the text of another file into given.dat. The answer itself is good, yet the
       // status is 1.
       return std::vector<std::string>{"--settings", d + "given.dat"};
     },
     "ln -s /etc/passwd \"$d/tool.dat\"\nprintf '0 0 1 1\\r\\n' > \"$d/JWC_TEMP.TXT\"\n", 1,
     "the tool left tool.dat as a symbolic link, not a regular file; not copied back"},
    {"FifoAsInputIsRefused",
     [](const std::string& d) {
       // Opening a FIFO for reading waits until something opens it for writing, which never
       // happens here. The pair returned below is taken apart by the test, which uses the path as
       // the input of the run.
       Fifo(d + "fifo");
       return std::vector<std::string>{"--input", d + "fifo"};
     },
     kAnswers, 1, "fifo is a FIFO, not a regular file"},
    {"FifoAsAnswerIsRefused",
     [](const std::string& d) {
       // Writing to a FIFO nobody reads would wait as well, so the answer's path is refused by its
       // kind.
       Fifo(d + "fifo");
       return std::vector<std::string>{"--answer", d + "fifo"};
     },
     kAnswers, 1, "fifo is a FIFO, not a regular file"},
    {"FifoAsSettingsIsRefused",
     [](const std::string& d) {
       // The expected text stops behind the option's name; what follows it in the message is a
       // path that differs from run to run.
       Fifo(d + "fifo");
       return std::vector<std::string>{"--settings", d + "fifo"};
     },
     kAnswers, 1, "--settings " /* the path follows */},
    {"FolderAsSettingsIsRefused",
     [](const std::string& d) {
       // A folder exists and is neither a link nor a FIFO, so it needs a refusal of its own.
       std::filesystem::create_directory(d + "dir");
       return std::vector<std::string>{"--settings", d + "dir"};
     },
     kAnswers, 1, "is a folder, not a regular file"},
    {"DeviceAsAnswerIsRefused",
     [](const std::string&) {
       // /dev/null would take any answer without an error and lose it, so only a look at the kind
       // of the file can refuse it.
       return std::vector<std::string>{"--answer", "/dev/null"};
     },
     kAnswers, 1, "/dev/null is a device, not a regular file"},
    {"FifoInTheToolsFolderIsNotCopied",
     [](const std::string& d) {
       // One FIFO has the exchange file's name and the other an ordinary one. Copying the folder
       // must not open either, since that would wait; the run goes on, says what it left out and
       // ends with status 0.
       Fifo(d + "JWC_TEMP.TXT");
       Fifo(d + "beside");
       return std::vector<std::string>{};
     },
     kAnswers, 0, "not copied into it: beside (a FIFO)"},
    {"ToolThatLeavesAFifoGivesNoAnswer",
     [](const std::string&) { return std::vector<std::string>{}; },
     "rm \"$d/JWC_TEMP.TXT\"; mkfifo \"$d/JWC_TEMP.TXT\"\n", 1,
     "JWC_TEMP.TXT is a FIFO, not a regular file"},
};

// Plants the case's file, runs the tool through the command line and checks the status, the
// message and both victim files. Any case can touch either file, so both are checked in all of
// them.
TEST_P(NoEscape, RefusesOrLeavesTheFileAlone) {
  const Escape& e = GetParam();
  const std::u16string dir = FreshDir();
  const std::string d = U8(dir);
  // Both files exist before anything is planted, so a link to victim leads to a real file whose
  // text would change if it were followed.
  WriteBytes(dir + u"victim", "precious");
  WriteBytes(dir + u"tool.victim", "precious");
  WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
  WriteScript(dir + u"tool", e.script);
  std::vector<std::string> extra = e.plant(d);
  std::string input = d + "in.txt";
  // "--input" is a mark between the table and this test: the path behind it takes the place of
  // in.txt, and the pair is removed so that the command line does not see it.
  if (!extra.empty() && extra[0] == "--input") {
    input = extra[1];
    extra.clear();
  }
  // The options of the case go behind the input, as run takes options there too. The limit of 20 s
  // keeps a tool that waits on something from running on.
  std::vector<std::string> a{"run", "--timeout", "20", d + "tool", input};
  a.insert(a.end(), extra.begin(), extra.end());
  const Cli c = Call(a);
  EXPECT_EQ(c.rc, e.status) << c.out << c.err;
  EXPECT_TRUE(Has(c.out + c.err, e.said)) << "lacks " << e.said << " in:\n" << c.out << c.err;
  EXPECT_EQ(ReadBytes(dir + u"victim"), "precious");
  EXPECT_EQ(ReadBytes(dir + u"tool.victim"), "precious");
}

// These cases run as Runs/NoEscape, apart from the plain tests that share the NoEscape name.
INSTANTIATE_TEST_SUITE_P(Runs, NoEscape, testing::ValuesIn(kEscapes), testcases::OwnName());

// The commands that only read a file refuse a FIFO instead of waiting on it.
TEST(NoEscape, ReadingCommandsRefuseAFifo) {
  // in.txt is a good file, so in the two compare calls only the FIFO can be the reason for the
  // failure.
  const std::u16string dir = FreshDir();
  const std::string d = U8(dir);
  Fifo(d + "fifo");
  WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
  // compare reads two files and either can be the FIFO, so it appears twice, once for each place.
  // draw is given an output path too, as it needs one to get as far as reading.
  const std::vector<std::vector<std::string>> calls = {
      {"info", d + "fifo"},
      {"audit", d + "fifo"},
      {"draw", d + "fifo", "-o", d + "out.svg"},
      {"compare", d + "fifo", d + "in.txt"},
      {"compare", d + "in.txt", d + "fifo"},
  };
  for (const auto& a : calls) {
    const Cli c = Call(a);
    // The status is 1, a file that cannot be read, and not 2, which stands for a command line used
    // wrongly.
    EXPECT_EQ(c.rc, 1) << a[0] << ": " << c.out << c.err;
    EXPECT_TRUE(Has(c.err, "cannot read")) << a[0] << ": " << c.err;
  }
}

// Whatever a tool starts ends with the run, a child that left the process
// group (setsid) included, at a time-out and when the tool exits, and the
// report says how many; confined or not.
TEST(EndOfRun, EndsEverythingTheToolStarted) {
  // ended is the line the report has to hold, with the number of processes that were stopped and
  // their names.
  struct Case {
    const char* name;
    bool sandbox;
    bool timeOut;
    const char* ended;
  };
  // The tool starts two sleeps in the background. At a time-out the tool itself has become a third
  // one through exec, so three are ended; when it exits by itself only the two are left. The
  // counts have to be the same with and without the sandbox.
  const Case cases[] = {
      {"confined, at a time-out", true, true,
       "processes ended with the run: 3 (sleep, sleep, sleep)"},
      {"confined, at its exit", true, false, "processes ended with the run: 2 (sleep, sleep)"},
      {"unconfined, at a time-out", false, true,
       "processes ended with the run: 3 (sleep, sleep, sleep)"},
      {"unconfined, at its exit", false, false, "processes ended with the run: 2 (sleep, sleep)"},
  };
  for (const Case& c : cases) {
    const std::u16string dir = FreshDir();
    WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
    // The first sleep stays in the tool's process group and its number is written to the file
    // named by the first argument; setsid puts the second in a session of its own, where a signal
    // to the group does not reach it. When the tool is to exit, it waits 0.2 s before it answers,
    // so both have been started by then.
    WriteScript(dir + u"tool",
                std::string("sleep 300 &\necho $! > \"$1\"\nsetsid sleep 300 &\n") +
                    (c.timeOut ? "exec sleep 300\n"
                               : "sleep 0.2\nprintf 'hq\\r\\n' > \"$d/JWC_TEMP.TXT\"\n"));
    const std::string pids = U8(dir + u"pids");
    // The path for the process number stands behind the input and so is passed on to the tool,
    // where it is "$1". The limit of 0.5 s is meant to be hit, the one of 20 s is not.
    std::vector<std::string> a{
        "run", "--timeout", c.timeOut ? "0.5" : "20", U8(dir + u"tool"), U8(dir + u"in.txt"), pids};
    // Inserted directly behind "run", in front of the tool's path, so that it is read as an option
    // of run.
    if (!c.sandbox) a.insert(a.begin() + 1, "--no-sandbox");
    const Cli r = Call(a);
    EXPECT_EQ(r.rc, c.timeOut ? 1 : 0) << c.name << r.out << r.err;
    if (c.timeOut) {
      EXPECT_TRUE(Has(r.err, "did not end within 0.5 s and was stopped")) << r.err;
    }
    EXPECT_TRUE(Has(r.out, c.ended)) << c.name << ":\n" << r.out;
    if (c.sandbox) continue;  // its process numbers are the sandbox's own
    // Unconfined, the number in the file is that of a process the test can see, so /proc can be
    // asked whether it still exists.
    const int child = std::stoi(ReadBytes(U16(pids)));
    EXPECT_TRUE(Gone(child)) << c.name << ": the tool's child " << child << " still runs";
    // If the run did leave the child behind, it is stopped here; the failure is already recorded,
    // and the sleep would otherwise go on for up to 300 s after the test.
    if (!Gone(child)) Sh("kill -9 $0", {U16(std::to_string(child))});
  }
}

// A confined tool reaches nothing past its run folder: no file of the
// user's outside it, to read or to write, and no network; its answer is
// read all the same.
TEST(Sandbox, DeniesWhatReachesPastTheRun) {
  // The folder stands for the user's files outside the run: a file to read, a place to write, and
  // a listener for the network. Each case tries to reach one of them from inside the sandbox.
  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
  WriteBytes(dir + u"secret", "the user's\n");
  // The socket does not block, so the accept at the end returns at once with an error when nobody
  // has connected, instead of waiting for a connection that should never come.
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  // The port is left at 0, which lets the system choose a free one. getsockname then tells which
  // it was, and the script of the last case gets that number.
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof at;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  getsockname(listener, reinterpret_cast<sockaddr*>(&at), &len);
  const std::string port = std::to_string(ntohs(at.sin_port));
  const std::string outside = U8(dir + u"written");
  struct Case {
    const char* name;
    std::string script;  // must fail inside the sandbox
  };
  // A script succeeds only if it reaches past the sandbox. The paths are put in single quotes for
  // the shell, and the last case starts bash because /dev/tcp is a feature of bash and not of
  // every sh.
  const Case cases[] = {
      {"writes beside the tool's folder", "echo x > '" + outside + "'"},
      {"writes into the parent of the run folder", "echo x > ../escaped"},
      {"reads a file of the user's", "cat '" + U8(dir + u"secret") + "'"},
      {"connects to the network", "bash -c 'exec 3<>/dev/tcp/127.0.0.1/" + port + "'"},
  };
  for (const Case& c : cases) {
    // The attempt is the condition of an if, so its failure does not end the tool. What happened
    // is written into the answer as a comment line, h#denied or h#reached, followed by hq, and the
    // test reads it from there.
    WriteScript(dir + u"tool", "if " + c.script +
                                   "; then r=reached; else r=denied; fi\n"
                                   "printf \"h#$r\\r\\nhq\\r\\n\" > \"$d/JWC_TEMP.TXT\"\n");
    const std::string answer = U8(dir + u"answer");
    // The file named by --answer is written by the host after the run, not by the confined tool,
    // so it can lie outside the run folder.
    const Cli r = Call({"run", "--answer", answer, U8(dir + u"tool"), U8(dir + u"in.txt")});
    EXPECT_EQ(ReadBytes(U16(answer)), "h#denied\r\nhq\r\n") << c.name << ":\n" << r.out << r.err;
  }
  // The answers are the tool's own account; these last checks look from outside, at the file that
  // must not exist and at the listener nobody may have reached.
  EXPECT_FALSE(testfiles::Exists(U16(outside)));
  EXPECT_LT(accept(listener, nullptr, nullptr), 0) << "a tool connected";
  close(listener);
}

// What the run folder holds once a run is over, kept with --keep: the tool's
// folder with its subfolders, links inside it as what they name, nothing
// from outside it, no exchange file of the tool's folder in any case, the
// settings file copied in under its subfolder name.
TEST(RunFolder, HoldsTheToolsFolderAsTheHostHandsItOver) {
  // Builds a tool's folder with one of each kind of entry, runs a tool that does almost nothing
  // and compares the kept run folder with a table. The second half calls the copying directly, to
  // check its size limit without running a tool.
  const std::u16string dir = FreshDir();
  const std::u16string tool = dir + u"tool/";
  std::filesystem::create_directories(testfiles::FsPath(tool + u"sub/deeper"));
  WriteBytes(tool + u"sub/deeper/x.txt", "deep\n");
  WriteBytes(tool + u"sub/helper.dat", "old settings\n");
  WriteBytes(tool + u"jwc_temp.txt", "stale\r\n");
  WriteBytes(dir + u"outside.txt", "the user's\n");
  WriteBytes(dir + u"settings.dat", "new settings\n");
  // This link is relative and stays within the folder, so its text is copied; the next one names a
  // file beside the folder and has to be left out.
  std::filesystem::create_symlink("sub/deeper/x.txt", testfiles::FsPath(tool + u"inside"));
  std::filesystem::create_symlink(testfiles::FsPath(dir + u"outside.txt"),
                                  testfiles::FsPath(tool + u"outside"));
  // The FIFO has to be passed over without being opened, since reading it would wait for a writer.
  ASSERT_EQ(Sh("mkfifo \"$0\"", {tool + u"fifo"}).exitCode, 0);
  // The script writes JWC_TEMP.TXT without a folder in front, so the answer lands in the right
  // place only if the tool is started with the run folder as its current folder.
  WriteScript(tool + u"tool", "printf 'hq\\r\\n' > JWC_TEMP.TXT\n");
  WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
  const std::u16string run = dir + u"run/";
  // --settings-name places the settings file at sub/helper.dat in the run folder, where it takes
  // the place of the copy of the tool's own sub/helper.dat.
  const Cli r =
      Call({"run", "--keep", U8(run), "--settings", U8(dir + u"settings.dat"), "--settings-name",
            "sub/helper.dat", U8(tool + u"tool"), U8(dir + u"in.txt")});
  EXPECT_EQ(r.rc, 0) << r.out << r.err;
  struct Held {
    const char16_t* path;
    const char* bytes;  // null: absent
  };
  // The stale jwc_temp.txt must not be copied: on a system that tells the cases of names apart it
  // would lie beside JWC_TEMP.TXT and could be mistaken for an answer.
  const Held held[] = {
      {u"sub/deeper/x.txt", "deep\n"},
      {u"inside", "deep\n"},
      {u"sub/helper.dat", "new settings\n"},
      {u"JWC_TEMP.TXT", "hq\r\n"},
      {u"jwc_temp.txt", nullptr},
      {u"outside", nullptr},
      {u"fifo", nullptr},
  };
  for (const Held& h : held) {
    const auto p = testfiles::FsPath(run + h.path);
    // symlink_status looks at the entry itself and does not follow it. A link that was copied but
    // leads nowhere would count as present here, while a check that follows links would take it
    // for absent.
    if (h.bytes == nullptr) {
      std::error_code ec;
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(p, ec))) << U8(h.path);
    } else {
      EXPECT_EQ(ReadBytes(run + h.path), h.bytes) << U8(h.path);
    }
  }
  EXPECT_TRUE(Has(r.out, "not copied into it: outside (a link out of the tool's folder)")) << r.out;
  EXPECT_TRUE(Has(r.out, "not copied into it: fifo (a FIFO)")) << r.out;
  // The settings went back into the file given; the tool's folder is as it was.
  EXPECT_EQ(ReadBytes(dir + u"settings.dat"), "new settings\n");
  // The run works on its copy only, so the stale exchange file and the old settings in the tool's
  // folder keep their text.
  EXPECT_EQ(ReadBytes(tool + u"jwc_temp.txt"), "stale\r\n");
  EXPECT_EQ(ReadBytes(tool + u"sub/helper.dat"), "old settings\n");

  // The limit counts every byte, the file that crosses it included.
  const std::u16string big = dir + u"big/";
  // Two files of 600 bytes, one of them in a subfolder, make 1200. Under a limit of 1000 either of
  // them fits alone and whichever comes second crosses it, so the outcome does not depend on the
  // order in which the folder is read.
  std::filesystem::create_directories(testfiles::FsPath(big + u"a"));
  WriteBytes(big + u"a/one", std::string(600, 'x'));
  WriteBytes(big + u"two", std::string(600, 'y'));
  const std::u16string into = dir + u"into/";
  std::filesystem::create_directories(testfiles::FsPath(into));
  // CopyToolFolder returns the reason for a refusal, or an empty string, and counts the bytes in
  // the FolderCopy. The count must not pass the limit even when the copying was stopped.
  k274host::FolderCopy copy;
  const std::string why =
      k274host::CopyToolFolder(testfiles::FsPath(big), testfiles::FsPath(into), {}, copy, 1000);
  EXPECT_TRUE(Has(why, "crosses the limit")) << why;
  EXPECT_LE(copy.bytes, 1000u);
  // A second target and a new count, so nothing of the stopped copy is left. At a limit of 1200
  // the two files fit exactly: the limit itself is still allowed.
  std::filesystem::create_directories(testfiles::FsPath(dir + u"into2/"));
  k274host::FolderCopy fits;
  EXPECT_EQ(k274host::CopyToolFolder(testfiles::FsPath(big), testfiles::FsPath(dir + u"into2/"), {},
                                     fits, 1200),
            "");
  EXPECT_EQ(fits.bytes, 1200u);
}

// Where two numbers stop agreeing: absolute below 1, relative above.
TEST(CompareAnswers, ToleranceBounds) {
  // near is the answer expected for the three numbers in front of it.
  struct Case {
    double a, b, tolerance;
    bool near;
  };
  // The allowed gap is the tolerance times the larger of 1 and the two magnitudes. For 1000 and
  // 1000.9 it is 1e-3 x 1000.9, about 1.0, and the gap of 0.9 passes; 1001.1 is 1.1 away and does
  // not. For 3 and 4 the gap of 1 is exactly 0.25 x 4, which shows that the larger number sets the
  // scale.
  const Case cases[] = {
      {0.5, 0.5 + 0.9e-3, 1e-3, true},
      {0.5, 0.5 + 1.1e-3, 1e-3, false},
      {1000, 1000.9, 1e-3, true},
      {1000, 1001.1, 1e-3, false},
      {-1000, -1001.1, 1e-3, false},
      {-1000, -1000.9, 1e-3, true},
      {2, 2, 0, true},
      {0, 0.5, 0.5, true},  // the bounds themselves are near
      {3, 4, 0.25, true},
      {3, 4, 0.25 - 1e-12, false},
      {2, 2.0000001, 0, false},
      {1e300, 1e300 * (1 + 1e-10), 1e-9, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(k274host::Near(c.a, c.b, c.tolerance), c.near)
        << c.a << " " << c.b << " " << c.tolerance;
    // The order of the two numbers must not matter, so each case is tried both ways.
    EXPECT_EQ(k274host::Near(c.b, c.a, c.tolerance), c.near) << "the other way";
  }
}

// What info --json on a batch file parses to: each item with its section,
// its points and texts as written, the directives not understood.
TEST(JsonReports, ABatchFileParsesToItsItems) {
  const std::u16string dir = FreshDir();
  WriteBytes(
      dir + u"m.bat",
      "REM \"quoted\" \\ memo\r\nREM #hm t|a|b|\r\nREM #:1\r\nREM #:2\r\nREM #0 p0\r\n"
      "REM #1- p1\r\nREM #c\x8a\xd4\x8c\xfb/_/b\r\nREM #e\r\nREM #:2\r\nREM #qq\r\nREM #e\r\n");
  const Cli c = Call({"info", "--json", U8(dir + u"m.bat")});
  ASSERT_EQ(c.rc, 0) << c.err;
  const auto j = testjson::Parse(c.out);
  ASSERT_TRUE(j) << c.out;
  const testjson::Value& b = (*j)["batchFile"];
  EXPECT_EQ(b["memo"].s, "\"quoted\" \\ memo");
  ASSERT_EQ(b["items"].items.size(), 2u);
  for (const auto& item : b["items"].items) {
    EXPECT_EQ(item["section"].n, 3) << item["name"].s;  // marks in a row share it
    ASSERT_EQ(item["points"].items.size(), 2u);
    // Point 0 is a point like the others. For "#1-" the directive is given as written and the "-"
    // once more by itself as the suffix.
    EXPECT_EQ(item["points"].items[0]["number"].n, 0);
    EXPECT_EQ(item["points"].items[1]["directive"].s, "#1-");
    EXPECT_EQ(item["points"].items[1]["suffix"].s, "-");
    ASSERT_EQ(item["texts"].items.size(), 1u);
    // The text behind #c is split at "/_/": the prompt stands before it and the label b behind it.
    EXPECT_EQ(item["texts"].items[0]["prompt"].s, "間口");
    EXPECT_EQ(item["texts"].items[0]["label"].s, "b");
  }
  // #qq lies in the later section that no item uses, and it is reported all the same, with its
  // line in the batch file.
  ASSERT_EQ(b["notUnderstood"].items.size(), 1u);
  EXPECT_EQ(b["notUnderstood"].items[0]["directive"].s, "#qq");
  EXPECT_EQ(b["notUnderstood"].items[0]["line"].n, 10);
}

// Strings in the reports: well-formed UTF-8 as it stands, each byte of an
// ill-formed sequence one U+FFFD, quotes, backslashes and controls escaped.
TEST(JsonReports, StringsKeepWellFormedUtf8AndReplaceTheRest) {
  // The three bytes are U+FFFD in UTF-8, the character that stands for a byte that could not be
  // read.
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes, json;
  };
  // The valid samples sit at the edges of the ranges: C2 80 is U+0080, DF BF is U+07FF, E0 A0 80
  // is U+0800, F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF. One literal is split before its
  // "a", which would otherwise be read as a further digit of \x81. DEL and the slash stay as they
  // are; JSON asks for escapes only for quotes, backslashes and characters below U+0020.
  const Case cases[] = {
      {"\xC2\x80\xDF\xBF", "\xC2\x80\xDF\xBF"},
      {"\xC1\xBF", bad + bad},  // overlong
      {"\xE0\xA0\x80\xE3\x81\x80", "\xE0\xA0\x80\xE3\x81\x80"},
      {"\xE0\x9F\xBF", bad + bad + bad},  // overlong
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},
      {"\xED\xA0\x80", bad + bad + bad},  // a surrogate
      {"\xF0\x90\x80\x80\xF3\xBF\xBF\xBF\xF4\x8F\xBF\xBF",
       "\xF0\x90\x80\x80\xF3\xBF\xBF\xBF\xF4\x8F\xBF\xBF"},
      {"\xF0\x8F\xBF\xBF", bad + bad + bad + bad},  // overlong
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
      {"\xF5\x80", bad + bad},
      {"\xE3\x81", bad + bad},  // cut short
      {"\xE3\x81"
       "a",
       bad + bad + "a"},
      {"a\"b\\c\x01\x1F\x7F/", "a\\\"b\\\\c\\u0001\\u001f\x7F/"},
  };
  for (const Case& c : cases) {
    // A writer for each string, as Text() gives everything written so far, followed by one line
    // feed.
    k274host::JsonWriter j;
    j.Str(c.bytes);
    EXPECT_EQ(j.Text(), "\"" + c.json + "\"\n") << testing::PrintToString(c.bytes);
    // A string is valid exactly when nothing in it was replaced. The expected text can tell this
    // because none of the samples holds U+FFFD itself.
    EXPECT_EQ(k274host::ValidUtf8(c.bytes), c.json.find(bad) == std::string::npos)
        << testing::PrintToString(c.bytes);
  }
  // Commas between members and items, null for what is no finite number.
  k274host::JsonWriter j;
  // End closes what was opened last. Here it closes only the array of "a", so the object stays
  // open for the next statement, whose last End closes it. JSON has no way to write infinity or
  // NaN, so both become null.
  j.Object().Key("a").Array().Int(1).Num(0.5).Num(HUGE_VAL).Num(NAN).Bool(false).Null().End();
  j.Key("b").Object().End().Key("c").Array().End().Key("d").Str("").End();
  EXPECT_EQ(j.Text(), "{\"a\":[1,0.5,null,null,false,null],\"b\":{},\"c\":[],\"d\":\"\"}\n");
}

// draw -o writes only a regular file: a link or a FIFO in its place is
// refused before anything waits on it, and what the link names is untouched.
TEST(NoEscape, DrawWritesOnlyARegularFile) {
  // The input is a good drawing, so only the place for the picture can make the command fail.
  const std::u16string dir = FreshDir();
  const std::string d = U8(dir);
  WriteBytes(dir + u"in.txt", "0 0 10 10\r\n");
  WriteBytes(dir + u"victim", "precious");
  std::filesystem::create_symlink(testfiles::FsPath(dir + u"victim"),
                                  testfiles::FsPath(dir + u"link"));
  Fifo(d + "fifo");
  // Opening the link would write into victim, and opening the FIFO would wait for a reader. Both
  // have to be refused with the same words and status 1.
  for (const char* out : {"link", "fifo"}) {
    const Cli c = Call({"draw", d + "in.txt", "-o", d + out});
    EXPECT_EQ(c.rc, 1) << out << c.err;
    EXPECT_TRUE(Has(c.err, "not a regular file")) << out << ": " << c.err;
  }
  EXPECT_EQ(ReadBytes(dir + u"victim"), "precious");
}

// Where bubblewrap cannot make a sandbox, the run says so plainly and stops,
// unless --no-sandbox is given.
// Wine's own processes are told apart from what the tool started.
TEST(EndOfRun, WinesOwnProcessesByName) {
  for (const auto& [name, wines] :
       std::initializer_list<std::pair<const char*, bool>>{{"wineserver", true},
                                                           {"explorer.exe", true},
                                                           {"conhost.exe", true},
                                                           {"k274.exe", false},
                                                           {"wineserver6", false},
                                                           {"", false}}) {
    // The whole name has to match: "wineserver6" begins with a name of Wine's and is not one, and
    // an empty name is not one either.
    EXPECT_EQ(k274host::WinesOwn(name), wines) << name;
  }
}

// A script called bwrap that only fails stands in for bubblewrap. The confined run has to give its
// words as the reason and offer the way round; the unconfined run does not need it and has to
// succeed.
TEST(Sandbox, SaysSoWhenBubblewrapCannotStart) {
  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
  WriteScript(dir + u"tool", "printf 'hq\\r\\n' > \"$d/JWC_TEMP.TXT\"\n");
  std::filesystem::create_directories(testfiles::FsPath(dir + u"bin"));
  WriteScript(dir + u"bin/bwrap",
              "echo 'bwrap: No permissions to create new namespace' >&2\nexit 1\n");
  // The text is copied before PATH is changed, since the pointer from getenv need not stay good
  // after setenv. PATH has to be set, as a string cannot be made from a null pointer.
  const std::string path = std::getenv("PATH");
  // The folder with the false bwrap comes first, so it is found before an installed one; the rest
  // of PATH stays for the programs the scripts call.
  setenv("PATH", (U8(dir + u"bin") + ":" + path).c_str(), 1);
  const Cli confined = Call({"run", U8(dir + u"tool"), U8(dir + u"in.txt")});
  const Cli unconfined = Call({"run", "--no-sandbox", U8(dir + u"tool"), U8(dir + u"in.txt")});
  // PATH is put back before the checks, so tests that run later in this process find the real
  // programs again even if a check here fails.
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(confined.rc, 1);
  EXPECT_TRUE(Has(confined.err,
                  "bubblewrap cannot make a sandbox here (bwrap: No permissions to "
                  "create new namespace); user namespaces may be turned off"))
      << confined.err;
  EXPECT_TRUE(Has(confined.err, "--no-sandbox runs the tool unconfined")) << confined.err;
  EXPECT_EQ(unconfined.rc, 0) << unconfined.err;
}

// Each way a tool can fail the exchange gives status 1 and says why.
struct Failure {
  // Shown by PrintTo when the case fails.
  const char* name;
  // The body of the tool, written by WriteScript, so "$d" is the folder it runs in.
  std::string script;
  // The time the tool is given. It is short only where the tool is meant to run into it.
  int timeoutMs;
  std::vector<std::string> said;  // in the report (standard output and error together)
};

// As for Escape, this has GoogleTest show the case's name instead of its bytes.
void PrintTo(const Failure& f, std::ostream* os) {
  *os << f.name;
}

// Carries the Failure that TEST_P reads; there is nothing to set up.
class RunToolFailure : public testing::TestWithParam<Failure> {};

// Runs one failing tool and checks three things: the status is 1, the run ends in good time, and
// each expected text is in the report.
TEST_P(RunToolFailure, IsNoAnswerWithTheReason) {
  const Failure& f = GetParam();
  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"in.txt", "lg2\r\nhp1 0 0\r\n");
  WriteScript(dir + u"tool", f.script);
  std::ostringstream out, err;
  // The tool that hangs would sleep for 20 s. An end within 10 s shows that it was stopped and not
  // waited for, with room to spare for a slow machine.
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(k274host::RunTool(Req(dir + u"tool", dir + u"in.txt", {"/R0"}, f.timeoutMs), out, err),
            1);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
  const std::string report = out.str() + err.str();
  for (const auto& s : f.said) EXPECT_TRUE(Has(report, s)) << "lacks " << s << " in:\n" << report;
}

// The reasons are told apart by what the tool left. touch changes only the time of the file, so
// "unchanged" has to be judged by its text. The tool that exits with 3 has written a good "hq",
// and its status still counts as failure. The last tool exits with 0; its lines are at fault. "sl"
// with five numbers is six tokens, the word included, and "pt 1 2 3" is read as four coordinates
// with the word as 0, a line from (0, 1) to (2, 3).
const Failure kFailures[] = {
    {"Crashes",
     "echo 'segfault ahead' >&2\nkill -SEGV $$\n",
     20'000,
     {"no answer: the tool crashed (SIGSEGV)", "standard error of the tool:\n  segfault ahead"}},
    {"Hangs", "exec sleep 20\n", 300, {"did not end within 0.3 s and was stopped"}},
    {"DeletesTheFile", "rm \"$d/JWC_TEMP.TXT\"\n", 20'000, {"no answer: JWC_TEMP.TXT is gone"}},
    {"LeavesItUntouched",
     "touch \"$d/JWC_TEMP.TXT\"\n",
     20'000,
     {"no answer: JWC_TEMP.TXT is unchanged", "standard error of the tool: (empty)"}},
    {"ExitsNonZero",
     "echo 'cannot open settings' >&2\nprintf 'hq\\r\\n' > \"$d/JWC_TEMP.TXT\"\nexit 3\n",
     20'000,
     {"no answer: the tool ended with exit status 3", "  cannot open settings"}},
    {"EmptiesTheFile",
     ": > \"$d/JWC_TEMP.TXT\"\n",
     20'000,
     {"the answer is empty; a tool that sends nothing leaves the line \"hq\""}},
    {"WritesLinesTheHostIgnores",
     "printf 'lg0\\r\\nsl 1 2 3 4 5\\r\\npt 1 2 3\\r\\nline 0 0 1 1\\r\\n' > \"$d/JWC_TEMP.TXT\"\n",
     20'000,
     {"  line 2: error: sl 1 2 3 4 5\n      ignored: \"sl\" takes exactly 5 or exactly 7 or at "
      "least 9 "
      "tokens, the line has 6 tokens",
      "  line 3: error: pt 1 2 3\n      \"pt\" takes exactly 3 or at least 6 tokens; with 4 it is "
      "read "
      "as a coordinate line, a line from (0, 1) to (2, 3)",
      "  line 4: error: line 0 0 1 1\n      ignored: no command fits \"line\" with 5 tokens",
      "the host would not read the whole answer"}},
};

// The prefix makes the full name Tools/RunToolFailure, under which a single case can be picked
// with GoogleTest's filter.
INSTANTIATE_TEST_SUITE_P(Tools, RunToolFailure, testing::ValuesIn(kFailures), testcases::OwnName());

TEST(RunTool, WritesTheExchangeFileInTheChosenEncoding) {
  // Input and expected bytes of one run. The UTF-16 text is built with its length because it holds
  // zero bytes that would end it early: 2 bytes of byte-order mark and 2 for each of 7 units, CR
  // and LF included, make 16.
  struct Case {
    const char* input;
    // Without a value the input is handed over byte for byte, so a lone line feed stays one. With
    // a value the lines are written anew, each with CR LF, even a last line that had no line end.
    std::optional<k274host::Encoding> encoding;
    std::string handed;
  };
  // "表" is 95 5C in code page 932 and E8 A1 A8 in UTF-8.
  const Case cases[] = {
      {"lyn \x95\x5c\r\n", std::nullopt, "lyn \x95\x5c\r\n"},
      {"lyn \x95\x5c\r\n", k274host::Encoding::Utf8Bom, "\xEF\xBB\xBFlyn \xE8\xA1\xA8\r\n"},
      {"\xEF\xBB\xBFlyn \xE8\xA1\xA8\n", k274host::Encoding::Cp932, "lyn \x95\x5c\r\n"},
      {"lyn \x95\x5c", k274host::Encoding::Utf16LE,
       std::string("\xFF\xFEl\0y\0n\0 \0\x68\x88\r\0\n\0", 16)},
      {"\xEF\xBB\xBFlyn \xE8\xA1\xA8\n", std::nullopt, "\xEF\xBB\xBFlyn \xE8\xA1\xA8\n"},
  };
  for (const Case& c : cases) {
    const std::u16string dir = FreshDir();
    WriteScript(dir + u"tool", kFakeTool);
    WriteBytes(dir + u"in.txt", c.input);
    // The run folder is kept because the tool copies the file it was given to "seen" there, before
    // it writes its answer.
    auto req = Req(dir + u"tool", dir + u"in.txt", {"/R0"});
    req.encoding = c.encoding;
    req.keep = U8(dir + u"run");
    std::ostringstream out, err;
    const int rc = k274host::RunTool(req, out, err);
    EXPECT_EQ(ReadBytes(dir + u"run/seen"), c.handed) << c.input;
    // The tool answered in code page 932 whatever it got: right only when it
    // did not get UTF-8.
    const bool utf8 = c.handed.starts_with("\xEF\xBB\xBF");
    // An answer in another encoding than the host expects is a warning and not an error, so the
    // status stays 0 in every case.
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_EQ(Has(out.str(),
                  "line 1: warning: lg3\n      the answer is in code page 932, the host "
                  "expects UTF-8"),
              utf8)
        << out.str();
  }
}

TEST(ApplyAnswer, StartsFromTheInputsCurrentGroupLayerAndAttributes) {
  // The input ends in group 0, layer 1, colour 5; the host stands where its
  // first lines put it.
  std::string input;
  // ReadAll tells whether the file could be read. Without the assertion an unreadable file would
  // look like an empty input, and the checks below would fail for a reason hard to see.
  ASSERT_TRUE(k274host::ReadAll(Inputs() + "basic.txt", input));
  k274host::Applied host;
  k274host::LoadInto(host.model, input);
  // The three lines test the order of things: the line comes before lc7 and takes the host's
  // colour 3, the circle comes behind it and takes 7. Group, layer and line type stay the host's
  // for both.
  const auto findings = k274host::ApplyAnswer(host, {u"0 0 1 1", u"lc7", u"ci 0 0 2"});
  EXPECT_TRUE(findings.empty());
  // Entities of the answer are added behind those of the input, so inputEntities, 3 here, is also
  // the index of the first one the answer drew. DrawList starts there and leaves the input out.
  EXPECT_EQ(host.inputEntities, 3);
  EXPECT_EQ(k274host::DrawList(host.model, host.inputEntities),
            "line (0, 0) - (1, 1)  [group 2, layer 5, colour 3, line type 2, width 0]\n"
            "circle centre (0, 0) radius 2  [group 2, layer 5, colour 7, line type 2, width 0]\n");
}

// The input's text font and size stay the host's for the answer's texts.
TEST(ApplyAnswer, TextsTakeTheInputsCurrentFontAndSize) {
  // The first input names a font and gives free sizes with cn0: width 3, height 4, spacing 0.5.
  // The second chooses text kind 3 and names no font, so the standard font is expected.
  for (const char* input : {"cn\"$Mincho\r\ncn0 3 4 0.5 2\r\n", "cn3\r\n"}) {
    k274host::Applied host;
    k274host::LoadInto(host.model, input);
    ASSERT_TRUE(k274host::ApplyAnswer(host, {u"ch 0 0 1 0 \"ab"}).empty());
    // The inputs hold attribute lines only, so the text of the answer is the single entity, at
    // index 0.
    ASSERT_EQ(host.model.EntN, 1);
    const k274host::EntityView v = k274host::ViewOf(host.model, 0);
    // ViewOf gives the numbers and texts of an entity as pairs of name and value. Put into maps,
    // they can be looked up by name whatever their order.
    std::map<std::string, double> number(v.numbers.begin(), v.numbers.end());
    std::map<std::string, std::string> text(v.texts.begin(), v.texts.end());
    const bool font = std::string(input).starts_with("cn\"");
    EXPECT_EQ(text["font"], font ? "Mincho" : "<ＭＳ ゴシック>") << input;
    EXPECT_EQ(number["textKind"], font ? 0 : 3) << input;
    // Only the first input states sizes of its own, so only there are width, height and spacing
    // known to the test.
    if (font) {
      EXPECT_EQ(number["width"], 3);
      EXPECT_EQ(number["height"], 4);
      EXPECT_EQ(number["spacing"], 0.5);
    }
  }
}

// What the host takes from an answer as a whole: whether it is still "hq",
// the transform's own message, the batch file it hands over to.
TEST(ApplyAnswer, SummaryOfTheAnswer) {
  // lines counts all lines and filled those that hold more than blanks. message and handOver are
  // empty when the answer has none.
  struct Case {
    std::string bytes;
    int32_t lines, filled;
    bool unanswered;
    std::string message, handOver;
  };
  // An answer is still "hq" only if that is the one filled line: blank lines and blanks round the
  // word do not matter, a coordinate line in front of it does. The first "he" and the first "h/"
  // count and later ones are passed over. A "he" without words gives "(no text)", so that a
  // message without text can be told from no message. The last line counts even without a line
  // end.
  const Case cases[] = {
      {"hq\r\n", 1, 1, true, "", ""},
      {"\r\n  \r\n hq \r\n", 3, 1, true, "", ""},
      {"0 0 1 1\r\nhq\r\n", 2, 2, false, "", ""},
      {"he\x8E\xB8\x94\x73\r\nhe second\r\n", 2, 2, false, "\xE5\xA4\xB1\xE6\x95\x97", ""},
      {"  he\r\n", 1, 1, false, "(no text)", ""},
      {"0 0 1 1\r\nh/next.bat\r\nh/other.bat", 3, 3, false, "", "next.bat"},
  };
  for (const Case& c : cases) {
    const k274host::AnswerSummary s = k274host::Summarize(c.bytes);
    EXPECT_EQ(s.lines, c.lines) << c.bytes;
    EXPECT_EQ(s.filled, c.filled) << c.bytes;
    EXPECT_EQ(s.unanswered, c.unanswered) << c.bytes;
    EXPECT_EQ(s.message, c.message) << c.bytes;
    EXPECT_EQ(s.handOver, c.handOver) << c.bytes;
  }
}

// One audit case: a small file and what the audit says about its lines.
struct AuditCase {
  // Shown when the case fails.
  const char* name;
  // The file under audit, one entry for each line. The findings count these lines from 1, empty
  // ones included.
  std::vector<std::u16string> lines;
  std::vector<std::string> findings;  // "LINE error|warning: part of what"
};

// Has GoogleTest print the name of a case rather than its bytes.
void PrintTo(const AuditCase& c, std::ostream* os) {
  *os << c.name;
}

// Carries one AuditCase to the test below.
class AuditLines : public testing::TestWithParam<AuditCase> {};

TEST_P(AuditLines, ReportsWhatBecameOfEachLine) {
  const AuditCase& c = GetParam();
  // Audit reads the lines into the model it is given while it judges them, so each case needs an
  // empty one.
  TJGdata jg;
  const auto found = k274host::Audit(jg, c.lines);
  std::vector<std::string> got;
  for (const auto& f : found) {
    // Puts line, severity and message into one string, in the form the table uses, so that one
    // comparison covers all three.
    got.push_back(std::to_string(f.line) + (f.error ? " error: " : " warning: ") + f.what);
  }
  // The number of findings is asserted first: the loop below uses the same index for both lists,
  // and a finding too many would not be noticed by it.
  ASSERT_EQ(got.size(), c.findings.size()) << k274host::FormatFindings(found);
  for (size_t i = 0; i < got.size(); ++i) {
    // Only the beginning is compared, so the table can stop where a message has said enough.
    EXPECT_TRUE(got[i].starts_with(c.findings[i])) << got[i] << "\nexpected\n" << c.findings[i];
  }
}

// Totals count the command word, so "sl 1 2 3 4 5" has 6 tokens, but a token named in a message is
// counted behind the word: in "ci 1,5 2 3" the token 1 is "1,5". Unless a command fits, a line of
// four tokens is read as coordinates, even a comment such as "h# a b c". Errors are lines misread
// or ignored, warnings are values the host or the writer treats otherwise. A length of 1e-10 is
// still drawn and 0.5e-10 counts as zero; a ring whose inner radius is 1e-10 is warned of, one of
// 2e-10 is not.
const AuditCase kAuditCases[] = {
    {"UnknownWordIsIgnored",
     {u"xx 1 2"},
     {"1 error: ignored: no command fits \"xx\" with 3 tokens"}},
    {"SolidWithSixTokensIsIgnored",
     {u"sl 1 2 3 4 5"},
     {"1 error: ignored: \"sl\" takes exactly 5 or exactly 7 or at least 9 tokens, the line has "
      "6"}},
    {"ShortScaleLineIsIgnored",
     {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
     {"1 error: ignored: \"hs\" takes at least 17 tokens"}},
    {"ArcWithSixTokensIsIgnored",
     {u"ci 1 2 3 4 5"},
     {"1 error: ignored: \"ci\" takes exactly 4 or at least 8 tokens"}},
    {"PointWithFourTokensBecomesALine",
     {u"pt 1 2 3"},
     {"1 error: \"pt\" takes exactly 3 or at least 6 tokens; with 4 it is read as a coordinate "
      "line, a line from (0, 1) to (2, 3)"}},
    {"AreaWithThreeNumbersBecomesALine",
     {u"hn 1 2 3"},
     {"1 error: \"hn\" takes at least 5 tokens; with 4 it is read as a coordinate line"}},
    {"InsideADimensionTheFallThroughIsItsLine",
     {u"msg", u"pt 1 2 3", u"cs 0 0 1 0 \"5"},
     {"2 error: \"pt\" takes exactly 3 or at least 6 tokens; with 4 it is read as a coordinate "
      "line, the pending line of the dimension"}},
    {"MisspeltWordBecomesALine",
     {u"Ci 1 2 3"},
     {"1 error: \"Ci\" is no command; the line of 4 tokens is read as a coordinate line"}},
    {"DecimalCommaReadsAsZero",
     {u"0 0 1,5 2", u"2,5 0 1 2", u"0 0 9,5 2"},
     {"1 error: \"1,5\" is no number and reads as 0: a line from (0, 0) to (0, 2)",
      "2 error: \"2,5\" is no number", "3 error: \"9,5\" is no number and reads as 0"}},
    {"NumbersOfCommandsThatAreNone",
     {u"ci 1,5 2 3", u"hp1 0 x", u"ch 0 0 1 0 \"a,b", u"BL 0 0 \"name", u"sl 0 0 1 1 2 2 3 z",
      u"hzs 420 2,97"},
     {"1 error: token 1 \"1,5\" is no number and reads as 0", "2 error: token 2 \"x\"",
      "5 error: token 8 \"z\"", "6 error: token 2 \"2,97\""}},
    {"CommentsArePassedOverUnlessTheyHaveFourTokens",
     {u"h# note", u"h# a b c"},
     {"2 error: a comment of 4 tokens is read as a coordinate line"}},
    {"NothingSentOnlyAlone", {u"hq", u"lg0"}, {"1 error: ignored: \"hq\" answers"}},
    {"NothingSent", {u"hq"}, {}},
    {"WellFormedLinesPass",
     {u"file=C:\\a b.jww",
      u"lc",
      u"lgn",
      u"z1",
      u"hp1 0 0",
      u"hhp2",
      u"pl",
      u"0 0 1 1",
      u"#",
      u"ci 0 0 5",
      u"ci 0 0 5 0 90 1 0",
      u"ch 0 0 1 0 \"a b",
      u"pt 1 2",
      u"pt 1 2 1 0 3",
      u"BL 0 0 \"blk",
      u"sl 0 0 1 1",
      u"sl 0 0 1 0 1 1",
      u"sl 0 0 1 0 1 1 0 1",
      u"sc 0 0 1 1 0 0 360 0",
      u"so 0 0 2 1 0 0 360 1",
      u"msg",
      u"0 0 3 4",
      u"cs 0 0 1 0 \"5",
      u"",
      u"   "},
     {}},
    {"ShapesTheWriterWouldDrop",
     {u"0 0 0 0", u"ci 0 0 0", u"ci 0 0 1 0 90 0 0", u"ch 0 0 0 0 \"abc", u"ch 0 0 1 0 \" ",
      u"sl 0 0 0 0", u"sl 0 0 1 0 0 0 1 1", u"sc 0 0 1 1 0 0 360 7", u"so 0 0 1 1 0 0 360 1",
      u"msg", u"0 0 0 0", u"cs 0 0 1 0 \"5"},
     {"1 warning: a line of zero length: the writer would drop it",
      "2 warning: a circle of radius 0", "3 warning: an arc of flatness 0",
      "4 warning: a text whose direction (x2, y2) is (0, 0)", "5 warning: a text of blanks only",
      "6 warning: a solid of two equal corners", "8 warning: a round solid of code 7",
      "9 warning: a ring solid of inner radius 1 for radius 1",
      "12 warning: a dimension of zero length"}},
    {"AttributeNumbersTheHostReadsOtherwise",
     {u"ly63", u"lgG", u"lg3 2", u"lc0", u"lc10", u"lc10 255", u"lc356", u"lc357", u"lc1,5",
      u"lt10", u"lt19", u"lt31", u"lt63"},
     {"1 error: \"ly63\" reads as layer 6: it is one hexadecimal digit",
      "2 error: \"lgG\" reads as layer group 0",
      "4 warning: colour 0 is none of the host's (1 to 9, 10 with an RGB value, 101 to 356)",
      "5 warning: colour 10 without its RGB value", "8 warning: colour 357 is none",
      "9 error: \"lc1,5\" reads as colour 0",
      "10 warning: line type 10 is none of the host's (1 to 9, 11 to 19, 31 to 62)",
      "13 warning: line type 63 is none"}},
    {"TheWritersToleranceIsTheBound",
     {u"so 0 0 1 1 0 0 360 1e-10", u"so 0 0 1 1 0 0 360 2e-10", u"0 0 0 1e-10", u"0 0 0 0.5e-10",
      u"0 0 1e-10 0"},
     {"1 warning: a ring solid of inner radius 1E-10 for radius 1",
      "4 warning: a line of zero length"}},
    {"TokensPastWhatTheRowReadsAreNotChecked", {u"ci 0 0 2 0 90 1 0 x", u"hp1 1 2 x"}, {}},
    {"FractionsInSeveralIntegerFields",
     {u"hcc 1.5 2.5 3 4 5 6 7 8 9 1"},
     {"1 error: 2 numbers with a fraction or exponent in integer fields read as 0"}},
    {"MarksTheWriterChanges",
     {u"pt 1 2 1 0 99", u"pt 1 2 0 0 1", u"pt 1 2 1 0 11", u"pt 1 2 1 0 12", u"pt 1 2 1 0 -7",
      u"pt 1 2 1 0 -8"},
     {"1 warning: a mark of code 99 (sent again as code -3)",
      "2 warning: a mark of size factor 0 (sent again with factor 1)",
      "4 warning: a mark of code 12 (sent again as code -3)",
      "6 warning: a mark of code -8 (sent again as code -3)"}},
};

// Runs every case of the table as Table/AuditLines, each as a test of its own, so one failing case
// does not hide the others.
INSTANTIATE_TEST_SUITE_P(Table, AuditLines, testing::ValuesIn(kAuditCases), testcases::OwnName());

// Checks pieces of the summary for four input files. Each piece keeps its line end or its
// neighbours where it matters that nothing stands between them.
TEST(Info, NamesHeaderLayersPointsAndEntities) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
  };
  // The current state is the one the first lines of a file set, not the one its last entity was
  // drawn in: basic.txt ends in another group and layer, yet group 2 and layer 5 are shown. The
  // points keep their own numbers, so points_1235.txt goes from 3 to 5 with 4 left out, and a
  // suffix such as "-" or "ln" follows the coordinates.
  const Case cases[] = {
      {"basic.txt",
       {"encoding: code page 932\n", "drawing file: C:\\jww\\data\\site plan.jww\n",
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
    // The file is read twice, once into the model and once as bytes, because Info takes both.
    jg.OpenTempFile(U16(path));
    const std::string info = k274host::Info(jg, ReadBytes(U16(path)));
    for (const auto& l : c.lines) {
      EXPECT_TRUE(Has(info, l)) << c.file << " lacks:\n" << l << "\nin:\n" << info;
    }
  }
}

// Attributes hold until they are changed: lc7 recolours the circle and leaves group, layer, line
// type and width alone. The point takes its colour 2 from pn2 and not from lc7. The lines between
// pl and # are entities of their own that carry the number of their polyline.
TEST(DrawList, FollowsFileOrderWithEachEntitysAttributes) {
  const std::u16string file =
      testfiles::FileOfBytes(u"JWC_TEMP.TXT",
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
  // An empty drawing gives a word and not an empty text.
  EXPECT_EQ(k274host::DrawList(TJGdata{}), "nothing\n");
  // The two numbers bound a range whose end is not included, so 1 to 1 holds nothing although the
  // drawing has entities.
  EXPECT_EQ(k274host::DrawList(jg, 1, 1), "nothing\n");
}

// Counts the places where part begins. The search goes on one character behind each hit, so hits
// that overlap are counted too; part must not be empty.
int CountOf(const std::string& s, const std::string& part) {
  int n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

TEST(Svg, DrawsEachKindInItsColourWithinTheExtentAndALegend) {
  // A folder of its own for each file, since the exchange file has a fixed name and other files
  // here would overwrite it.
  const std::u16string file = FreshDir() + u"JWC_TEMP.TXT";
  // Extent 100 x 50: the margin is 5 of the larger side's 100, and the
  // picture counts ten units to one of the drawing.
  WriteBytes(file,
             "hp1 100 50\r\nlc2\r\n0 0 100 50\r\nlc8\r\nci 50 25 10\r\n"
             "lc6\r\nci 20 20 10 0 90 0.5 30\r\n"
             "hch 4 4 4 4 4 4 4 4 4 4\r\nhcc 5 5 5 5 5 5 5 5 5 5\r\ncn3\r\nch 10 10 0 1 \"up\r\n"
             "lc10 255\r\nsl 60 0 70 0 70 10\r\nsl 0 40 20 40\r\n");
  TJGdata jg;
  jg.OpenTempFile(file);
  // With ten units to one and a margin of 50, a point (x, y) of the drawing lands at (50 + 10x,
  // 550 - 10y). So (0, 0) becomes (50, 550), (100, 50) becomes (1050, 50), and the circle's centre
  // (50, 25) becomes (550, 300). The numbers expected below all follow from this.
  const std::string svg = k274host::Svg(jg);
  // The drawing's y points up, the picture's down.
  EXPECT_TRUE(Has(svg, "<line x1=\"50\" y1=\"550\" x2=\"1050\" y2=\"50\" stroke=\"#000000\""))
      << svg;
  EXPECT_TRUE(Has(svg, "<circle cx=\"550\" cy=\"300\" r=\"100\" stroke=\"#d00000\"")) << svg;
  // The arc: radius 10 along the tilt of 30 degrees, 5 across, a quarter.
  EXPECT_TRUE(std::regex_search(svg, std::regex("<path d=\"M [^\"]* A 100 50 -30 0 0 [^\"]*\" "
                                                "stroke=\"#0000d0\"")))
      << svg;
  // The text stands upright (its direction is (0, 1)), 4 high, in colour 5.
  EXPECT_TRUE(std::regex_search(
      svg, std::regex("<text x=\"0\" y=\"0\" transform=\"translate\\(150 450\\) rotate\\(-90\\)\""
                      "[^>]* font-size=\"40\" fill=\"#d000d0\"[^>]*>up</text>")))
      << svg;
  // The RGB value 255 has only its lowest byte set, and that byte is red, hence #ff0000. The
  // corners follow from the same formula: (70, 10) becomes (750, 450).
  EXPECT_TRUE(Has(svg, "<polygon points=\"650,550 750,550 750,450\" fill=\"#ff0000\"/>")) << svg;
  // A two-point solid is a line in its RGB colour.
  EXPECT_TRUE(Has(svg, "<line x1=\"50\" y1=\"150\" x2=\"250\" y2=\"150\" stroke=\"#ff0000\""))
      << svg;
  // Two lines are the drawn one and the solid with two points. As the counts are exact, the legend
  // must not use any of these three elements for its own samples.
  EXPECT_EQ(CountOf(svg, "<line "), 2);
  EXPECT_EQ(CountOf(svg, "<circle "), 1);
  EXPECT_EQ(CountOf(svg, "<polygon "), 1);
  // The legend lies below the drawing's 1100 x 600 and names each colour once.
  std::smatch box;
  // The width is fixed by the drawing, the height depends on the legend, so the height is captured
  // and only has to be more than the drawing's 600.
  ASSERT_TRUE(std::regex_search(svg, box, std::regex("viewBox=\"0 0 1100 ([0-9.]+)\"")));
  EXPECT_GT(std::stod(box[1]), 600);
  // Colours 2, 8 and 6 come from the line, the circle and the arc, 5 from the text and 10 from the
  // solids. The two solids share a colour and must give one entry.
  for (const char* label : {">colour 2<", ">colour 5<", ">colour 6<", ">colour 8<",
                            ">colour 10 (solid colour 255, 0, 0)<"}) {
    EXPECT_EQ(CountOf(svg, label), 1) << label << "\n" << svg;
  }
  // Without greyBefore everything is drawn as a drawing of its own, so nothing in the legend may
  // speak of an input.
  EXPECT_EQ(CountOf(svg, ">the input<"), 0);
  // The closing tag and its line feed are 7 characters, so the last one found has to begin 7
  // before the end: nothing follows it.
  EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);

  // Under an answer, the input is grey and named so in the legend.
  k274host::DrawOptions opt;
  // The entities with index 0 and 1, the line in colour 2 and the circle in colour 8, count as
  // input and turn grey. From the arc at index 2 on, each keeps its colour.
  opt.greyBefore = 2;
  const std::string under = k274host::Svg(jg, opt);
  EXPECT_TRUE(Has(under, "<line x1=\"50\" y1=\"550\" x2=\"1050\" y2=\"50\" stroke=\"#b4b4b4\""));
  EXPECT_TRUE(Has(under, ">the input<"));
  // Colour 2 was used by the grey line only, so it has to vanish from the legend, while colour 6
  // of the arc stays.
  EXPECT_FALSE(Has(under, ">colour 2<"));
  EXPECT_TRUE(Has(under, ">colour 6<"));

  // Colours past the host's nine are named as such.
  const std::u16string odd = FreshDir() + u"JWC_TEMP.TXT";
  // 0 and 12 lie outside the standard colours 1 to 9, which are tried at both ends. Each is still
  // drawn and gets an entry that says so.
  WriteBytes(odd, "lc0\r\n0 0 1 1\r\nlc1\r\n0 0 1 2\r\nlc9\r\n0 0 2 2\r\nlc12\r\nci 0 0 1\r\n");
  TJGdata oddColours;
  oddColours.OpenTempFile(odd);
  const std::string named = k274host::Svg(oddColours);
  for (const char* label : {">colour 0 (not a standard colour)<", ">colour 1<", ">colour 9<",
                            ">colour 12 (not a standard colour)<"}) {
    EXPECT_EQ(CountOf(named, label), 1) << label << "\n" << named;
  }
}

// Line types 2 to 62 are dashed (even ones longer), solid ones and those
// the host lacks are not; a text of no height is drawn at a height of its
// own, a text's length is its widths and spacings; the legend can be left out.
TEST(Svg, DashesTextSizesAndTheLegend) {
  // The file is written three times under this name, each time read into a new model, so the three
  // pictures have nothing in common.
  const std::u16string file = FreshDir() + u"JWC_TEMP.TXT";
  WriteBytes(file,
             "lt1\r\n0 0 10 0\r\nlt2\r\n0 1 10 1\r\nlt3\r\n0 2 10 2\r\nlt62\r\n0 3 10 3\r\n"
             "lt63\r\n0 4 10 4\r\nlt0\r\n0 5 10 5\r\ncn0 0 0 0 1\r\nch 0 6 1 0 \"a\r\n");
  TJGdata jg;
  jg.OpenTempFile(file);
  const std::string svg = k274host::Svg(jg);
  std::vector<std::string> dashes;
  const std::regex line("<line [^>]*/>"), dash(" stroke-dasharray=\"([0-9.]+) [0-9.]+\"");
  // Collects the length of the first dash for each line in the order of the file, or an empty
  // string for a line without dashes. Each tag is searched by itself, so a pattern cannot be
  // credited to the neighbouring line.
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator();
       ++it) {
    std::smatch d;
    const std::string tag = it->str();
    dashes.push_back(std::regex_search(tag, d, dash) ? d[1].str() : "");
  }
  // Six lines for the line types 1, 2, 3, 62, 63 and 0, in this order. The number is asserted
  // because the checks below use fixed positions.
  ASSERT_EQ(dashes.size(), 6u) << svg;
  EXPECT_EQ(dashes[0], "");
  EXPECT_NE(dashes[1], "");
  EXPECT_NE(dashes[2], "");
  // Type 2 is even and has the longer dash, type 3 is odd. Type 62, the last one dashed, is even
  // and so has to equal type 2, while 63 and 0 are drawn solid.
  EXPECT_GT(std::stod(dashes[1]), std::stod(dashes[2]));
  EXPECT_EQ(dashes[3], dashes[1]);
  EXPECT_EQ(dashes[4], "");
  EXPECT_EQ(dashes[5], "");
  std::smatch size;
  // The text was given width and height 0. A font size of 0 would make it invisible, so any size
  // above 0 will do here.
  ASSERT_TRUE(std::regex_search(svg, size, std::regex("font-size=\"([0-9.]+)\"[^>]*>a</text>")))
      << svg;
  EXPECT_GT(std::stod(size[1]), 0) << svg;
  EXPECT_TRUE(Has(svg, "<g class=\"legend\">")) << svg;

  // A text's length counts each character's width and the spacing between
  // them; without a legend there is none.
  WriteBytes(file, "cn0 2 3 1 1\r\nch 0 0 1 0 \"abc\r\n0 0 10 10\r\n");
  TJGdata spaced;
  spaced.OpenTempFile(file);
  // Leaves the legend out, so the picture's size is the drawing's with its margin and can be
  // checked exactly further down.
  k274host::DrawOptions bare;
  bare.legend = false;
  const std::string text = k274host::Svg(spaced, bare);
  // 3 widths of 2 and 2 spacings of 1, at 100 to one of the drawing.
  EXPECT_TRUE(Has(text, " textLength=\"800\"")) << text;
  // The legend's group carries the word as its class, so its absence shows that no empty group was
  // left either.
  EXPECT_FALSE(Has(text, "legend")) << text;
  // A layer group of no scale draws its texts at scale 1; a solid's fourth
  // corner counts for the extent.
  WriteBytes(file,
             "hs 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\ncn0 2 3 1 1\r\nch 0 0 1 0 \"abc\r\n"
             "0 0 10 10\r\nsl 0 0 1 0 1 1 -10 -10\r\n");
  TJGdata unscaled;
  unscaled.OpenTempFile(file);
  // The group's scale is 0 here, and multiplying by it would give a length of 0. The text has to
  // come out at 800 as before. The drawing is 20 wide, and with a margin of 1 on each side 22 x
  // 100 gives the 2200 of the box.
  const std::string scaled = k274host::Svg(unscaled, bare);
  EXPECT_TRUE(Has(scaled, " textLength=\"800\"")) << scaled;
  // From (-10, -10) to (10, 10), with a margin of one each way.
  EXPECT_TRUE(Has(scaled, "viewBox=\"0 0 2200 2200\"")) << scaled;
}

TEST(Svg, RoundSolidsKeepTheirAnglesAndMarksTheirCodeAndAngle) {
  const std::u16string file = FreshDir() + u"JWC_TEMP.TXT";
  // The extent is the ring's, -10 to 10 both ways: one unit of the drawing
  // is 100, the margin 100, and a point 0.2 (a mark of factor 1) 20.
  WriteBytes(file,
             "lc10 255\r\nsc 0 0 10 1 0 0 90 0\r\nso 0 0 10 1 0 90 360 5\r\n"
             "lc2\r\npt 10 10 1 30 3\r\npt 10 10 2 0 -2\r\n"
             "lc10 255\r\nsc 0 0 10 0.5 0 0 90 0\r\nsc 0 0 10 -0.5 0 0 90 0\r\n");
  TJGdata jg;
  jg.OpenTempFile(file);
  // A point (x, y) lands at (1100 + 100x, 1100 - 100y): the centre at (1100, 1100), (10, 0) at
  // (2100, 1100) and (0, 10) at (1100, 100). In the arcs the last flag before the end point is 0
  // for counter-clockwise as seen on the picture and 1 for clockwise.
  const std::string svg = k274host::Svg(jg);
  // A quarter from the x axis counter-clockwise to the y axis, from the centre.
  EXPECT_TRUE(Has(svg, "<path d=\"M 1100 1100 L 2100 1100 A 1000 1000 0 0 0 1100 100 Z\"")) << svg;
  // Half as flat, the same way round; a negative flatness mirrors it.
  EXPECT_TRUE(Has(svg, "<path d=\"M 1100 1100 L 2100 1100 A 1000 500 0 0 0 1100 600 Z\"")) << svg;
  // A flatness of -0.5 turns the quarter downwards: it ends at (0, -5), which is (1100, 1600), and
  // the direction flag changes from 0 to 1 with it.
  EXPECT_TRUE(Has(svg, "<path d=\"M 1100 1100 L 2100 1100 A 1000 500 0 0 1 1100 1600 Z\"")) << svg;
  // The whole ring: the outer and the inner ellipse, filled even-odd.
  EXPECT_TRUE(std::regex_search(
      svg,
      std::regex("<path d=\"M [^\"]* Z M [^\"]* A 500 500 [^\"]* Z\"[^>]*fill-rule=\"evenodd\"")))
      << svg;
  // The mark at (10, 10) lands at (2100, 100). Its angle of 30 degrees is written as -30 because
  // the picture's y axis points down, while the title keeps the angle as given.
  EXPECT_TRUE(Has(svg,
                  "<g data-code=\"3\" transform=\"translate(2100 100) rotate(-30)\">"
                  "<title>mark code 3, angle 30</title><circle cx=\"0\" cy=\"0\" r=\"20\""))
      << svg;
  // The size factor 2 doubles the unit of 20, so the triangle of code -2 reaches 40 from its
  // centre. Its fill is the colour that lc2 set.
  EXPECT_TRUE(Has(svg,
                  "<g data-code=\"-2\" transform=\"translate(2100 100) rotate(0)\">"
                  "<title>mark code -2, angle 0</title><polygon points=\"0,-40 40,40 -40,40\" "
                  "fill=\"#00a0d0\""))
      << svg;
}

// An SVG arc whose start and end are the same point is not drawn at all, so a full turn has to be
// split into two arcs that meet at the opposite point.
TEST(Svg, EqualAnglesGiveTheWholeEllipseInTwoHalves) {
  const std::u16string file = FreshDir() + u"JWC_TEMP.TXT";
  // The extent is the circle of radius 10: one unit of the drawing is 100.
  WriteBytes(file, "ci 0 0 10 90 90 0.5 0\r\n");
  TJGdata jg;
  jg.OpenTempFile(file);
  // Flatness 0.5 makes the ellipse 10 by 5. The start angle of 90 degrees is its top, (0, 5),
  // which lands at (1100, 600); the opposite point (0, -5) lands at (1100, 1600).
  const std::string svg = k274host::Svg(jg);
  // From the top (0, 5) down the left half to (0, -5) and back up the right.
  EXPECT_TRUE(
      Has(svg, "<path d=\"M 1100 600 A 1000 500 0 0 0 1100 1600 A 1000 500 0 0 0 1100 600\""))
      << svg;
}

// The batch files under batch/, in code page 932 with CR LF as users'
// are: what info lists for each.
TEST(BatchInfo, ListsWhatEachKindOfBatchFileAsks) {
  // said lists pieces that have to occur in the output of info. A piece that spans several lines
  // also fixes their order and that nothing stands between them.
  struct Case {
    const char* file;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"line.bat",
       {"memo: ２点間に線を引く\n", "data form: #jww, the Windows form\n",
        "folder: #cd, JWC_TEMP.TXT in the batch file's folder",
        "asks:\n  point 1 (#1): 始点を指示してください (L)free (R)Read (line 4)\n"
        "  point 2 (#2): 終点を指示してください (line 5)\n"
        "end of the directives: line 6\n"
        "commands (the lines that are no REM lines):\n  7: @echo off\n  8: k274.exe /R0\n",
        "settings file: k274.dat (beside k274.exe, which line 8 starts)\n"}},
      {"menu.bat",
       {"memo: 線と円 (メニュー付き)\n", "data form: #JWW",
        "menu: 作図 (#hm, line 4)\nitem 1: 線 (argument 1, section #:1 at line 5)\n"
        "  point 1 (#1): 始点 (line 6)\n  point 2 (#2): 終点 (line 7)\n"
        "item 2: 円 (argument 2, section #:2 at line 8)\n  point 1 (#1): 中心点 (line 9)\n"
        "  text 1 (#c): 半径を入力 [label 半径] (line 10)\n"
        "item 3: 連続線 (argument 3, section #:3 at line 11)\n"
        "  point 1 (#1): 始点 (line 12)\n  point 2 (#2): 次の点 (line 13)\n"
        "  points 3 to 99 in a row, as many as wanted (#99#, line 14)\n",
        "commands (the lines that are no REM lines):\n  16: @echo off\n  17: goto %1\n"}},
      {"others.bat",
       {"data form: #jw, the old DOS form\n", "folder: no #cd; the host would write",
        "  point 2 (#2ln, picked on a line): 線を指示 (line 7)\n  point 1 (#1): 基準点 (line 8)\n"
        "  text 1 (#c): 文字列を入力 (line 9)\n  text 2 (#c): 倍率 [label 倍率] (line 10)\n"
        "  #hf (line 3): the drawing's file name written into JWC_TEMP.TXT",
        "  #ht2 (line 4): curves of the selection not erased", "  #zs (line 5): the drawing size",
        "  #gn (line 6): the layer states",
        "not understood (the stand-in host does nothing for them):\n  #qq 知らない指示 (line "
        "11)\n"}},
  };
  // info is given a batch file here just as it is given an exchange file elsewhere; it has to tell
  // by itself which of the two it reads.
  for (const Case& c : cases) {
    const Cli info = Call({"info", Batches() + c.file});
    EXPECT_EQ(info.rc, 0) << info.err;
    for (const auto& part : c.said) {
      EXPECT_TRUE(Has(info.out, part)) << c.file << " lacks:\n" << part << "\nin:\n" << info.out;
    }
  }
  // Each way of picking a point, named.
  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"pick.bat",
             "REM #1- a\r\nREM #2ln b\r\nREM #3ci c\r\nREM #4ch d\r\nREM #5 e\r\nREM #e\r\n");
  // The suffix behind the number says how a point is picked. The plain "#5" shows that nothing is
  // added when there is none.
  const Cli pick = Call({"info", U8(dir + u"pick.bat")});
  EXPECT_TRUE(Has(pick.out,
                  "  point 1 (#1-, a temporary line shown to it): a (line 1)\n"
                  "  point 2 (#2ln, picked on a line): b (line 2)\n"
                  "  point 3 (#3ci, picked on a circle or arc): c (line 3)\n"
                  "  point 4 (#4ch, picked on a text): d (line 4)\n"
                  "  point 5 (#5): e (line 5)\n"))
      << pick.out;
}

// What one menu item (0: the file without a menu) of a batch file asks, in
// short: points "N(written)prompt", the run "run N-M", texts, the other
// directives "#word text", each kind on a line of its own.
std::string Asks(const k274host::BatchFile& b, int32_t item) {
  // SectionFor gathers what applies to this one item, and PlanPoints sorts its points into those
  // asked singly and a run of further ones. The result is plain text, so a failing case shows the
  // difference at a glance.
  const k274host::BatchSection s = k274host::SectionFor(b, item);
  const k274host::PointPlan plan = k274host::PlanPoints(s);
  std::string o = "points:";
  for (const auto& p : plan.asked)
    o += " " + std::to_string(p.n) + "(" + U8(p.written) + ")" + U8(p.prompt);
  // A runTo of 0 means that the section has no run of points, so nothing is added.
  if (plan.runTo > 0)
    o += " run " + std::to_string(plan.runFrom) + "-" + std::to_string(plan.runTo);
  o += "\ntexts:";
  // A label is optional and is shown behind a slash only when there is one, so "#c:間口/b" has one
  // and "#f:図面" has none.
  for (const auto& t : s.texts)
    o += " " + U8(t.written) + ":" + U8(t.prompt) + (t.label.empty() ? "" : "/" + U8(t.label));
  o += "\nasks:";
  for (const auto& d : s.others) o += " #" + U8(d.word) + (d.text.empty() ? "" : " " + U8(d.text));
  o += "\nunknown:";
  // The unknown directives belong to the file and not to the item, so they come from b and are the
  // same whichever item is asked for.
  for (const auto& d : b.unknown) o += " #" + U8(d.word) + "@" + std::to_string(d.line);
  return o;
}

// The directives a batch file yields, as the host reads them: one case per
// rule of the grammar.
TEST(ParseBatch, YieldsTheDirectivesOfEachItem) {
  // text is a whole batch file, item the menu item asked for, and asks the expected result in the
  // form that Asks builds.
  struct Case {
    const char* name;
    std::u16string text;
    int32_t item;
    std::string asks;
  };
  const Case cases[] = {
      {"spellings",
       u"@echo off\r\n"            // a command before the directives
       u"rem #1始点\r\n"           // lower case, the prompt running into the name
       u"  @ REM   #2-  next\r\n"  // blanks, "@ ", a suffix
       u"REMARK #3 not a REM line\r\n"
       u":: #4 a label, not REM\r\n"
       u"REM #3CH text\r\n"
       u"REM #0 nought\r\n"  // point 0 is a point
       u"REM #100 too far\r\nREM #1# one\r\n"
       u"REM #5#\r\nREM #e\r\n",
       0,
       "points: 1(#1)始点 2(#2-)next 3(#3CH)text 0(#0)nought run 4-5\ntexts:\nasks:\n"
       "unknown: #100@8 #1#@9"},
      {"names into their text",
       u"REM #hc範囲を選択\r\nREM #c間口/_/b\r\nREM #C&&確認\r\nREM #f図面\r\nREM #HT10\r\n"
       u"REM #ht40x\r\nREM #h/next.bat\r\nREM #hr\r\nREM #h3\r\nREM #hq what\r\nREM #ZS\r\n"
       u"REM #e\r\n",
       0,
       "points:\ntexts: #c:間口/b #C&&:確認 #f:図面\nasks: #hc 範囲を選択 #HT10 #ht40 x "
       "#h/ next.bat #hr #h3 #ZS\nunknown: #hq@10"},
      {"sections after #e, marks in a row",
       u"REM #jww\r\nREM #hm t|a|b|c|\r\nREM #1 common\r\nREM #:1\r\nREM #2 of a\r\n"
       u"REM #e\r\n@echo off\r\ngoto %1\r\nREM #:2\r\n\r\nREM #:3\r\nREM #c shared\r\n"
       u"REM #e\r\nREM #9 after the end\r\n:1\r\n",
       3, "points: 1(#1)common\ntexts: #c:shared\nasks:\nunknown:"},
      {"the first item of marks in a row",
       u"REM #hm t|a|b|\r\nREM #:1\r\nREM #:2\r\nREM #1 p\r\nREM #e\r\n", 1,
       "points: 1(#1)p\ntexts:\nasks:\nunknown:"},
      {"a section runs to the next mark",
       u"REM #hm t|a|b|\r\nREM #:1\r\nREM #1 p\r\nREM #:2\r\nREM #2 q\r\nREM #e\r\n", 2,
       "points: 2(#2)q\ntexts:\nasks:\nunknown:"},
      {"#:0 opens a section of no item",
       u"REM #hm t|a|\r\nREM #:0\r\nREM #1 p\r\nREM #:1\r\nREM #2 q\r\nREM #e\r\n", 1,
       "points: 2(#2)q\ntexts:\nasks:\nunknown:"},
      {"blank lines after #e, directives there are none",
       u"REM #CD\r\nREM #1 p\r\nREM #e\r\n\r\n\r\nREM #2 late\r\n", 0,
       "points: 1(#1)p\ntexts:\nasks:\nunknown:"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Asks(k274host::ParseBatch(c.text), c.item), c.asks) << c.name;
  }

  // The file as a whole: the memo, #CD in capitals, the end, the commands.
  const auto b = k274host::ParseBatch(u"REM  メモ \r\nREM #CD\r\nREM #e\r\n\r\n@echo off\r\n");
  // Blanks round the memo are dropped. The directive is known in capitals too, and its spelling is
  // kept for the report.
  EXPECT_EQ(b.memo, u"メモ");
  EXPECT_TRUE(b.cd);
  EXPECT_EQ(b.cdWritten, u"#CD");
  EXPECT_TRUE(b.ended);
  // Lines are counted from 1 with blank ones included: #e is the third, and the command behind the
  // empty line is the fifth. The empty line itself is no command.
  EXPECT_EQ(b.endLine, 3);
  ASSERT_EQ(b.commands.size(), 1u);
  EXPECT_EQ(b.commands[0].line, 5);
  // A bare REM is a comment of nothing, not a command; any other word of
  // three letters is a command.
  const auto bare = k274host::ParseBatch(u"REM\r\n@REM\r\nk274.exe\r\nset A=1\r\n");
  EXPECT_EQ(bare.memo, u"");
  ASSERT_EQ(bare.commands.size(), 2u);
  EXPECT_EQ(bare.commands[0].line, 3);
  EXPECT_EQ(bare.commands[1].text, u"set A=1");
  // Without #e the directives have no end of their own, which is told from a file that has one.
  EXPECT_FALSE(k274host::ParseBatch(u"REM #1 p\n").ended);
  const auto m = k274host::ParseBatch(u"REM #hm|a|b\r\n");  // no title, no closing bar
  EXPECT_EQ(m.menuTitle, u"");
  EXPECT_EQ(m.menuItems, (std::vector<std::u16string>{u"a", u"b"}));

  // The program it starts, for its settings file; never from REM, echo or set.
  for (const auto& [commands, exe] :
       std::initializer_list<std::pair<const char16_t*, const char16_t*>>{
           {u"REM #e\r\n@echo off\r\nk274.exe /R0\r\n", u"k274.exe"},
           {u"REM #e\r\n\"%~dp0sub dir\\Tool.EXE\" %1\r\n", u"sub dir\\Tool.EXE"},
           {u"REM #e\r\nstart \"\" /w %~dp0k274.exe\r\n", u"k274.exe"},
           {u"@call sub/x.exe\r\n", u"sub\\x.exe"},
           {u"  @ k274.exe\r\n", u"k274.exe"},
           {u"%~dp0\\k274.exe /R0\r\n", u"k274.exe"},
           {u"%~DP0/sub/t.exe\r\n", u"sub\\t.exe"},
           {u"REM #e\r\nrem Z:victim.exe\r\necho python.exe\r\nset A=JW_WIN.exe\r\n", u""},
           {u"python tool.py\r\n%X%\\t.exe\r\n", u""}}) {
    // The path is relative to the batch file's folder: "%~dp0", which cmd expands to that folder,
    // is taken off and slashes become backslashes. Any other variable leaves the place unknown, so
    // "%X%\t.exe" gives nothing, and neither do names that stand in comments or behind echo and
    // set.
    EXPECT_EQ(k274host::StartedExe(k274host::ParseBatch(commands)).path, exe) << U8(commands);
  }
  for (const auto& [name, inside] :
       std::initializer_list<std::pair<const char16_t*, bool>>{{u"k274.dat", true},
                                                               {u"sub\\t.dat", true},
                                                               {u"Z:victim.dat", false},
                                                               {u"\\x.dat", false},
                                                               {u"/x.dat", false},
                                                               {u"a\\..\\..\\x.dat", false},
                                                               {u"", false}}) {
    // InsideFolder returns the reason why a name leads out of the folder, and an empty string when
    // it stays inside. An empty name, a drive, a leading slash of either kind and a path that
    // climbs past its start are all turned down.
    EXPECT_EQ(k274host::InsideFolder(name).empty(), inside) << U8(name);
  }
  // The folder stays and only the ending changes.
  EXPECT_EQ(k274host::SettingsBeside(u"sub\\tool.exe"), u"sub\\tool.dat");
}

// Requests that do not fit the batch file's directives end before anything
// runs, with status 2 and the prompt of what is missing or too much.
TEST(BatchRun, RequestsThatDoNotFitAreUsageErrors) {
  // The arguments go behind the batch file and the input; said is what the error has to hold.
  struct Case {
    std::vector<std::string> args;  // behind "run BATCH INPUT"
    const char* batch;
    std::string said;
  };
  // A hundred times "--point 1,1", two words each, is one point more than the host has numbers
  // for. It is used below for a batch file and for an executable.
  std::vector<std::string> many(100 * 2);
  for (size_t k = 0; k < many.size(); k += 2) many[k] = "--point", many[k + 1] = "1,1";
  // Puts the case's own arguments in front of the hundred points.
  auto with = [&](std::vector<std::string> a) {
    a.insert(a.end(), many.begin(), many.end());
    return a;
  };
  // A request can be short of points or texts, or have too many. The message names the number and
  // the prompt, so the user sees what the batch file wanted. Item 3 of menu.bat asks the points 1
  // and 2 and a run up to 99, so one point is too few, and a hundred are one too many. A settings
  // name is judged before anything runs, even when no settings file is given with it.
  const Case cases[] = {
      {{}, "line.bat", "point 1 is missing (始点を指示してください (L)free (R)Read)"},
      {{"--point", "1,2"},
       "line.bat",
       "point 2 is missing (終点を指示してください): the batch file asks 2 points, 1 given"},
      {{"--point", "1,2", "--point", "3,4", "--point", "5,6"},
       "line.bat",
       "too many points: 3 given, the batch file asks 2 at most (the last is point 2, "
       "終点を指示してください)"},
      {{"--menu", "1", "--point", "1,2", "--point", "3,4"},
       "line.bat",
       "the batch file has no menu (#hm)"},
      {{"--point", "1,2", "--point", "3,4"},
       "menu.bat",
       "the batch file has a menu (作図): --menu takes 1 to 3 (1 線, 2 円, 3 連続線)"},
      {{"--menu", "4"}, "menu.bat", "--menu takes 1 to 3"},
      {{"--menu", "2", "--point", "0,0"}, "menu.bat", "text 1 is missing (半径を入力)"},
      {{"--menu", "2", "--point", "0,0", "--text", "1", "--text", "2"},
       "menu.bat",
       "too many texts: 2 given, the batch file asks 1"},
      {{"--menu", "2", "--point", "0,0", "--text", "a\nb"}, "menu.bat", "holds a line break"},
      {{"--menu", "3", "--point", "0,0"}, "menu.bat", "point 2 is missing (次の点)"},
      {with({"--menu", "3"}), "menu.bat",
       "too many points: 100 given, the batch file asks 99 at most (up to point 99)"},
      {{"--point", "0,0"}, "others.bat", "point 1 is missing (基準点)"},
      {{"--point", "1,2", "--point", "3,4", "--settings", "s.dat", "--settings-name", "..\\x.dat"},
       "line.bat",
       "--settings-name ..\\x.dat cannot name a file inside the tool's folder: it goes up a "
       "folder (..)"},
      {{"--point", "1,2", "--point", "3,4", "--settings-name", "C:\\x.dat"},
       "line.bat",
       "it names a drive"},
  };
  const std::u16string dir = FreshDir();
  // The input is a good one, so the request alone is the reason for status 2.
  WriteBytes(dir + u"in.txt", "lg0\r\n");
  for (const Case& c : cases) {
    std::vector<std::string> a{"run", Batches() + c.batch, U8(dir + u"in.txt")};
    a.insert(a.end(), c.args.begin(), c.args.end());
    const Cli r = Call(a);
    EXPECT_EQ(r.rc, 2) << c.said;
    EXPECT_TRUE(Has(r.err, c.said)) << "lacks " << c.said << " in:\n" << r.err;
  }
  // A settings name taken from the program the batch file starts, never from
  // its comments, is refused when it lies outside the tool's folder.
  WriteBytes(dir + u"z.bat", "REM #cd\r\nREM #e\r\nrem other.exe\r\nZ:victim.exe /R0\r\n");
  // The program is the one on the last line, so its settings would be Z:victim.dat. The name on
  // the "rem" line must not be taken, and s.dat need not exist because the run ends before it is
  // read.
  const Cli z =
      Call({"run", U8(dir + u"z.bat"), U8(dir + u"in.txt"), "--settings", U8(dir + u"s.dat")});
  EXPECT_EQ(z.rc, 2);
  EXPECT_TRUE(Has(z.err,
                  "the settings file Z:victim.dat, of the program the batch file starts, "
                  "lies outside the tool's folder (it names a drive)"))
      << z.err;
  // A batch file is one by its name's ending in any case, read before it runs.
  for (const char16_t* name : {u"UP.BAT", u"mixed.Cmd"}) {
    // The message about the text can only come from reading the directives, which shows that the
    // file was taken for a batch file in spite of its capitals.
    WriteBytes(dir + name, "REM #c width\r\nREM #e\r\n");
    const Cli up = Call({"run", U8(dir + name), U8(dir + u"in.txt")});
    EXPECT_EQ(up.rc, 2) << U8(name);
    EXPECT_TRUE(Has(up.err, "text 1 is missing (width)")) << up.err;
  }
  // cmd takes a command line of 8191 characters at most: one more is refused
  // before anything runs (at the limit, the run goes on to find no locale).
  WriteBytes(dir + u"long.bat", "REM #c t\r\nREM #e\r\n");
  // Naming the run folder makes the path in the command line known beforehand, so its length can
  // be worked out to the character.
  const std::string keep = U8(dir + u"keep");
  // The part of the command line round the text: the quoted path of the batch file with its drive,
  // and the blank behind it. The text fills the rest, so the whole is length characters long, 8191
  // in the first round and 8192 in the second.
  const size_t around = std::string("\"Z:" + keep + "/long.bat\" ").size();
  for (const size_t length : {k274host::kMostCommandLine, k274host::kMostCommandLine + 1}) {
    const Cli r = Call({"run", "--keep", keep, "--locale", "zz_ZZ.UTF-8", U8(dir + u"long.bat"),
                        U8(dir + u"in.txt"), "--text", std::string(length - around, 'x')});
    // The line at the limit has to pass this check and then stops at the locale, which does not
    // exist, with status 1. The longer one is refused with status 2. So neither starts the batch
    // file, and the two messages tell the cases apart.
    const bool over = length > k274host::kMostCommandLine;
    EXPECT_EQ(r.rc, over ? 2 : 1) << r.err;
    EXPECT_EQ(Has(r.err, "the command line is 8192 characters long; cmd takes 8191 at most"), over)
        << r.err;
    EXPECT_EQ(Has(r.err, "the locale zz_ZZ.UTF-8 is not installed"), !over) << r.err;
    // The next round uses the same path for --keep and must find it as the first did, not with
    // what that one left.
    std::filesystem::remove_all(testfiles::FsPath(dir + u"keep"));
  }
  // --menu and --text are for batch files only.
  WriteScript(dir + u"tool", kFakeTool);
  // The tool is an executable, which has no text prompts that --text could answer, so this is a
  // usage error.
  EXPECT_EQ(Call({"run", U8(dir + u"tool"), U8(dir + u"in.txt"), "--text", "x"}).rc, 2);
  // An executable takes the points 1 to 99.
  std::vector<std::string> points{"run", U8(dir + u"tool"), U8(dir + u"in.txt")};
  // An executable has no directives that say how many points it wants, so only the host's own
  // limit counts.
  points.insert(points.end(), many.begin(), many.end());
  const Cli hundred = Call(points);
  EXPECT_EQ(hundred.rc, 2);
  EXPECT_TRUE(Has(hundred.err, "too many points: the host has points 1 to 99")) << hundred.err;
  // Taking off the last two words removes one "--point" with its value. The 99 points that are
  // left are allowed, and the run succeeds.
  points.resize(points.size() - 2);
  EXPECT_EQ(Call(points).rc, 0);
  // A batch run that stops before its batch file runs names the item chosen.
  const Cli item = Call({"run", "--locale", "zz_ZZ.UTF-8", Batches() + "menu.bat",
                         U8(dir + u"in.txt"), "--menu", "2", "--point", "0,0", "--text", "1"});
  // The unknown locale stops the run early with status 1, but the batch file and the chosen item
  // have already been reported by then.
  EXPECT_EQ(item.rc, 1);
  EXPECT_TRUE(Has(item.out, "batch file: 線と円 (メニュー付き); menu item 2 円\n")) << item.out;
}

// Without a temporary folder there is no run, and the run says why.
TEST(RunTool, NoTemporaryFolderNoRun) {
  // The tool and the input are both good, so the temporary folder is the only thing that can stop
  // the run.
  const std::u16string dir = FreshDir();
  WriteScript(dir + u"tool", kFakeTool);
  WriteBytes(dir + u"in.txt", "lg0\r\n");
  // Puts TMPDIR back when the test is left, by whatever way, since later tests in this process
  // need it. An unset variable is kept as an empty string, so an empty one is also put back as
  // unset.
  struct Restore {
    std::string was = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ~Restore() { was.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", was.c_str(), 1); }
  } restore;
  // The folder named here is never created, so nothing can be made in it.
  setenv("TMPDIR", U8(dir + u"absent").c_str(), 1);
  std::ostringstream out, err;
  EXPECT_EQ(k274host::RunTool(Req(dir + u"tool", dir + u"in.txt", {}), out, err), 1);
  EXPECT_TRUE(Has(err.str(), "no temporary folder")) << err.str();
  EXPECT_FALSE(testfiles::Exists(dir + u"seen"));
}

// What a fitting request hands the batch file: the menu item and the texts
// as typed, the points as hp lines numbered by the directives, and a warning
// or a refusal named by the text's place.
TEST(BatchRun, AFittingRequestBecomesArgumentsAndPointLines) {
  using namespace std::string_literals;
  // got joins the four results of FitBatch with bars: the reason for a refusal, the point lines,
  // the arguments and the warnings. An empty place means that there was none.
  struct Case {
    const char16_t* batch;
    int32_t menu;
    std::vector<std::pair<double, double>> points;
    std::vector<std::string> texts;
    std::string got;  // "why|hp ...|args ...|warnings ..."
  };
  // The number of a point comes from its directive, so the second point given becomes hp3ln for
  // "#3ln". "#5#" allows up to five points, and three are enough. With a menu, the item's number
  // is the first argument and the texts follow. A text that would end the command line is refused,
  // and arguments taken before it stay in the list, as "ok" does; an "&" only gives a warning. The
  // s behind the literal keeps the NUL inside the string.
  const Case cases[] = {
      {u"REM #1 a\r\nREM #3ln b\r\nREM #e\r\n",
       0,
       {{1, 2}, {3.5, -4}},
       {},
       "|hp1 1 2 hp3ln 3.5 -4||"},
      {u"REM #1 a\r\nREM #5#\r\nREM #e\r\n",
       0,
       {{0, 0}, {1, 1}, {2, 2}},
       {},
       "|hp1 0 0 hp2 1 1 hp3 2 2||"},
      {u"REM #hm t|a|b|\r\nREM #:1\r\nREM #e\r\nREM #:2\r\nREM #c x\r\nREM #c y\r\nREM #e\r\n",
       2,
       {},
       {"plain", "a&b"},
       "||2 plain a&b|text 2 \"a&b\": cmd ends the command at '&' and runs what follows as a "
       "command of its own"},
      {u"REM #c x\r\nREM #c y\r\nREM #e\r\n",
       0,
       {},
       {"ok", "a\0b"s},
       "text 2 cannot reach the batch file: it holds a NUL character, which ends the command "
       "line||ok|"},
      {u"REM #c x\r\nREM #e\r\n",
       0,
       {},
       {"a\rb"},
       "text 1 cannot reach the batch file: it holds a line break, which ends the command|||"},
  };
  // Joins the entries with blanks, whether they are strings in UTF-8 or in UTF-16; the latter are
  // converted first. if constexpr is needed because U8 is not to be compiled for the former.
  auto join = [](const auto& v) {
    std::string s;
    for (const auto& x : v) {
      if (!s.empty()) s += ' ';
      if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) {
        s += x;
      } else {
        s += U8(x);
      }
    }
    return s;
  };
  for (const Case& c : cases) {
    k274host::RunRequest req;
    req.menu = c.menu;
    req.points = c.points;
    req.texts = c.texts;
    k274host::BatchFit fit;
    // FitBatch only compares the request with the directives and fills in fit; nothing is run, so
    // the request needs neither a tool nor an input.
    const std::string why = k274host::FitBatch(k274host::ParseBatch(c.batch), req, fit);
    const std::string got =
        why + "|" + join(fit.hp) + "|" + join(fit.args) + "|" + join(fit.warnings);
    EXPECT_EQ(got, c.got);
  }
  // The batch file as cmd is handed it, under Wine's drive Z: on POSIX.
  EXPECT_EQ(U8(k274host::CommandLine("/run/x/go.bat", {u"1", u"t"})), "\"Z:\\run\\x\\go.bat\" 1 t");
}

TEST(CommandLine, HelpVersionAndUsageErrors) {
  // Help is a result and not an error: it goes to standard output with status 0, and the error
  // stream stays empty.
  for (const char* cmd : {"run", "info", "audit", "draw"}) {
    const Cli c = Call({cmd, "--help"});
    EXPECT_EQ(c.rc, 0) << cmd;
    EXPECT_TRUE(c.out.starts_with(std::string("usage: k274host ") + cmd)) << c.out;
    EXPECT_EQ(c.err, "");
  }
  EXPECT_EQ(Call({"--help"}).rc, 0);
  EXPECT_TRUE(Has(Call({"draw", "--help"}).out, "tilt in degrees"));
  // Help in columns: the option's words wrapped within 80 columns at 26, an
  // option too wide for its column on a line of its own; commands at 16.
  struct Shown {
    std::vector<std::string> args;
    const char* part;
  };
  // "--encoding utf8|cp932|utf16le" is wider than its column, so its words start on the next line;
  // "-o, --output OUT.svg" just fits and shares its line with them. "-h" and the word "help" have
  // to give the same as "--help".
  const Shown shown[] = {
      {{"run", "--help"},
       "\n  --settings FILE         FILE is copied in as the tool's settings file and the\n"
       "                          settings the tool left are copied back into FILE; a\n"},
      {{"run", "-h"},
       "\n  --encoding utf8|cp932|utf16le\n"
       "                          encoding of the exchange file written for the tool;\n"},
      {{"draw", "--help"}, "\n  -o, --output OUT.svg    the picture written\n"},
      {{"compare", "--help"}, "\n  -h, --help              this text\n"},
      {{"--help"},
       "\n  info, summary an exchange file: encoding, header, current state, layers,\n"
       "                points, entities (-v: each one); a batch file: its directives\n"},
      {{"help"}, "\n  audit         lines the host's reader ignores or misreads, dropped shapes\n"},
  };
  for (const Shown& h : shown) {
    const Cli c = Call(h.args);
    EXPECT_EQ(c.rc, 0);
    EXPECT_TRUE(Has(c.out, h.part)) << c.out;
  }
  const Cli v = Call({"--version"});
  EXPECT_EQ(v.rc, 0);
  EXPECT_TRUE(v.out.starts_with("k274host 1.")) << v.out;

  // None of these gets as far as a file: the names "t", "i" and "f" need not exist. Among them are
  // an unknown command, an unknown option, an option without its value, values that do not parse,
  // and too few or too many files. The time 0.0005 is half a millisecond, and the points lack a
  // comma or the second number.
  const std::vector<std::vector<std::string>> wrong{
      {},
      {"frobnicate"},
      {"run", "tool-only"},
      {"run", "--encoding", "latin1", "t", "i"},
      {"run", "--timeout", "soon", "t", "i"},
      {"run", "--timeout"},
      {"run", "--bogus", "t", "i"},
      {"run", "--timeout", "0.0005", "t", "i"},
      {"run", "--point", "1;2", "t", "i"},
      {"run", "--point", "1,", "t", "i"},
      {"run", "--menu", "0", "t", "i"},
      {"info", "-x", "f"},
      {"info"},
      {"info", "a", "b"},
      {"audit"},
      {"draw", "file"},
      {"draw", "-o"},
      {"svg", "file"},
  };
  for (const auto& a : wrong) {
    const Cli c = Call(a);
    // Status 2 sets a wrong command line apart from a run that failed with 1. The usage goes to
    // the error stream and standard output stays empty, so a program reading it gets nothing that
    // looks like a result.
    EXPECT_EQ(c.rc, 2) << (a.empty() ? "(none)" : a[0]);
    EXPECT_TRUE(Has(c.err, "usage: k274host")) << c.err;
    EXPECT_EQ(c.out, "");
  }
}

TEST(CommandLine, InfoAuditAndDrawOnFiles) {
  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"good.txt", "lg1\r\nhp1 0 0\r\n0 0 10 10\r\n");
  // The second line is ignored by the host, an error; the third is a circle of radius 0, which
  // gives a warning only.
  WriteBytes(dir + u"bad.txt", "lg1\r\nsl 1 2 3 4 5\r\nci 0 0 0\r\n");
  const std::string good = U8(dir + u"good.txt"), bad = U8(dir + u"bad.txt");

  EXPECT_EQ(Call({"audit", good}).rc, 0);
  const Cli a = Call({"audit", bad});
  // One error is enough for status 1, whatever the number of warnings beside it.
  EXPECT_EQ(a.rc, 1);
  EXPECT_TRUE(Has(a.out, "line 2: error: sl 1 2 3 4 5\n")) << a.out;
  EXPECT_TRUE(Has(a.out, "line 3: warning: ci 0 0 0\n")) << a.out;
  EXPECT_TRUE(Has(a.out, "1 error, 1 warning\n")) << a.out;
  // Warnings alone do not fail.
  WriteBytes(dir + u"warn.txt", "ci 0 0 0\r\n");
  EXPECT_EQ(Call({"audit", U8(dir + u"warn.txt")}).rc, 0);

  const Cli i = Call({"info", good});
  EXPECT_EQ(i.rc, 0);
  EXPECT_TRUE(Has(i.out, "entities: 1 (lines 1)\n")) << i.out;
  // summary is a second name for info and has to give the same text.
  EXPECT_EQ(Call({"summary", good}).out, i.out);

  const std::string svg = U8(dir + u"out.svg");
  EXPECT_EQ(Call({"draw", good, "-o", svg}).rc, 0);
  EXPECT_TRUE(ReadBytes(U16(svg)).starts_with("<svg "));
  // The picture is removed so that the check behind the next command cannot be met by the file the
  // first one wrote. svg takes the output as its second file, where draw takes it behind -o.
  std::filesystem::remove(svg);
  EXPECT_EQ(Call({"svg", good, svg}).rc, 0);
  EXPECT_TRUE(ReadBytes(U16(svg)).starts_with("<svg "));

  // A file that is not there is a failure with status 1, not a usage error: the command line
  // itself was right. The same holds for the output of draw and for a tool that does not exist.
  for (const char* cmd : {"info", "audit"}) EXPECT_EQ(Call({cmd, U8(dir + u"none")}).rc, 1);
  EXPECT_EQ(Call({"draw", U8(dir + u"none"), "-o", svg}).rc, 1);
  EXPECT_EQ(Call({"run", U8(dir + u"no-tool"), good, "/R0"}).rc, 1);
}

TEST(CommandLine, RunTakesOptionsAroundTheToolAndPassesTheRestVerbatim) {
  const std::u16string dir = FreshDir();
  WriteScript(dir + u"tool", kFakeTool);
  WriteBytes(dir + u"in.txt", "lg1\r\nhp1 5 5\r\n");
  // Options stand before the tool and also between and behind its arguments. What run does not
  // know as its own, here /R0 and -3, goes to the tool, and so does everything behind "--", even
  // the word "--svg" that was an option further in front.
  const Cli c = Call({"run",
                      "--timeout",
                      "5",
                      "--encoding",
                      "utf16le",
                      U8(dir + u"tool"),
                      U8(dir + u"in.txt"),
                      "/R0",
                      "-3",
                      "--svg",
                      U8(dir + u"v.svg"),
                      "--point",
                      "1.5,-2",
                      "--keep",
                      U8(dir + u"run"),
                      "--answer",
                      U8(dir + u"answer"),
                      "--",
                      "--svg",
                      "x"});
  EXPECT_EQ(c.rc, 0) << c.err;
  // The tool prints one argument to a line: four of them are left, in their order, and neither the
  // options nor the "--" itself are among them.
  EXPECT_EQ(ReadBytes(dir + u"run/args"), "/R0\n-3\n--svg\nx\n");
  const std::string seen = ReadBytes(dir + u"run/seen");
  // FF FE is the byte-order mark of UTF-16 in little-endian order, as asked for with --encoding.
  EXPECT_TRUE(seen.starts_with("\xFF\xFE")) << seen;
  // The given point replaces the input's.
  EXPECT_EQ(seen, k274host::EncodeLines({u"lg1", u"hp1 1.5 -2"}, k274host::Encoding::Utf16LE));
  // The first --svg was an option of run and has made a picture; the second, behind "--", was
  // passed on.
  EXPECT_TRUE(testfiles::Exists(dir + u"v.svg"));
  // --answer holds the bytes the tool left, without a change of encoding or line ends.
  EXPECT_EQ(ReadBytes(dir + u"answer"), "lg3\r\nlc5\r\n0 0 10 5.5\r\n");
}

}  // namespace

namespace {

// The JSON reports of run, info and audit: parsed whole, and the members
// the schema names in place.
TEST(JsonReports, FollowTheSchema) {
  const std::u16string dir = FreshDir();
  // The tool writes to both of its streams and answers with five lines, of which one, "ly63", is
  // an error for the audit. One run thus fills most members of the report.
  WriteScript(dir + u"tool",
              "echo 'a note' >&2\necho 'chatter'\n"
              "printf 'lg3\\r\\nlc5\\r\\n0 0 10 5.5\\r\\nly63\\r\\nci 1 2 3\\r\\n' > "
              "\"$d/JWC_TEMP.TXT\"\n");
  WriteBytes(dir + u"in.txt", "lg1\r\nhp1 7 7\r\n");
  // The options stand partly before the tool and partly behind the input, as run allows both.
  const Cli c = Call({"run", "--json", U8(dir + u"tool"), U8(dir + u"in.txt"), "--point", "1,2"});
  EXPECT_EQ(c.rc, 1);  // the audit finds ly63
  const auto j = testjson::Parse(c.out);
  ASSERT_TRUE(j) << c.out;
  const testjson::Value& r = *j;
  EXPECT_EQ(r["schema"].n, 1);
  EXPECT_EQ(r["command"].s, "run");
  EXPECT_EQ(r["outcome"].s, "answer with errors");
  EXPECT_EQ(r["status"].n, 1);
  EXPECT_EQ(r["tool"]["exitStatus"].n, 0);
  EXPECT_EQ(r["tool"]["standardError"].s, "a note\n");
  // With --json, standard output holds one JSON value and nothing else. What the tool printed has
  // to be inside it as a string, or the whole could not be parsed.
  EXPECT_EQ(r["tool"]["standardOutput"].s, "chatter\n");  // kept out of the report
  EXPECT_FALSE(r["tool"]["timedOut"].b);
  EXPECT_EQ(r["exchangeFile"]["codePage"].n, 932);
  const auto& lines = r["answer"]["lines"];
  ASSERT_EQ(lines.items.size(), 5u);
  EXPECT_EQ(lines[2]["line"].n, 3);
  EXPECT_EQ(lines[2]["text"].s, "0 0 10 5.5");
  const auto& ents = r["answer"]["entities"];
  // Only two of the five lines draw something. Each entity names the line it came from, which ties
  // it to the list of lines.
  ASSERT_EQ(ents.items.size(), 2u);
  EXPECT_EQ(ents[0]["line"].n, 3);
  EXPECT_EQ(ents[0]["kind"].s, "line");
  EXPECT_EQ(ents[0]["layerGroup"].n, 3);
  EXPECT_EQ(ents[0]["colour"].n, 5);
  EXPECT_EQ(ents[0]["numbers"]["x2"].n, 10);
  EXPECT_EQ(ents[0]["numbers"]["y2"].n, 5.5);
  EXPECT_EQ(ents[1]["kind"].s, "circle");
  EXPECT_EQ(ents[1]["layer"].n, 6);  // as the host reads ly63
  EXPECT_EQ(ents[1]["numbers"]["r"].n, 3);
  const auto& audit = r["answer"]["audit"];
  EXPECT_EQ(audit["errors"].n, 1);
  ASSERT_EQ(audit["findings"].items.size(), 1u);
  EXPECT_EQ(audit["findings"][0]["line"].n, 4);
  EXPECT_EQ(audit["findings"][0]["severity"].s, "error");
  // This run started an executable, so there is no batch file to report.
  EXPECT_TRUE(r["batchFile"].kind == testjson::Value::Null);

  // No answer: the failure, and no answer member.
  WriteScript(dir + u"bad", "exit 4\n");
  // The tool ends with 4 and writes nothing. The report is still JSON that can be parsed and
  // carries the failure as text beside the status.
  const auto f =
      testjson::Parse(Call({"run", "--json", U8(dir + u"bad"), U8(dir + u"in.txt")}).out);
  ASSERT_TRUE(f);
  EXPECT_EQ((*f)["outcome"].s, "no answer");
  EXPECT_EQ((*f)["failure"].s, "the tool ended with exit status 4");
  EXPECT_EQ((*f)["tool"]["exitStatus"].n, 4);
  EXPECT_TRUE((*f)["answer"].kind == testjson::Value::Null);

  // info on an exchange file and on a batch file, audit.
  WriteBytes(dir + u"x.txt", "lg2\r\nhp1 1 2\r\nlc3\r\nci 0 0 5\r\nsl 0 0\r\n");
  // The first entity comes from the fourth line; the fifth, "sl 0 0", has too few tokens and is
  // kept for the audit further down.
  const auto i = testjson::Parse(Call({"info", "--json", U8(dir + u"x.txt")}).out);
  ASSERT_TRUE(i);
  EXPECT_EQ((*i)["encoding"].s, "code page 932");
  EXPECT_EQ((*i)["current"]["layerGroup"].n, 2);
  EXPECT_EQ((*i)["points"][0]["x"].n, 1);
  EXPECT_EQ((*i)["entities"][0]["line"].n, 4);
  EXPECT_EQ((*i)["entities"][0]["colour"].n, 3);
  // These two members need not have a value worth checking here, only to be there as numbers.
  for (const char* member : {"flags", "point"}) {
    EXPECT_EQ((*i)["entities"][0][member].kind, testjson::Value::Number) << member;
  }
  const auto b = testjson::Parse(Call({"info", "--json", Batches() + "menu.bat"}).out);
  ASSERT_TRUE(b);
  const auto& batch = (*b)["batchFile"];
  // Lists in the report count from 0, the menu counts from 1: index 1 is item 2 and index 2 is
  // item 3, whose points in a row begin at 3.
  EXPECT_EQ(batch["menu"]["items"][1].s, "円");
  EXPECT_EQ(batch["items"][2]["pointsInARow"]["from"].n, 3);
  EXPECT_EQ(batch["items"][1]["texts"][0]["label"].s, "半径");
  EXPECT_TRUE(batch["cd"].b);
  // Item 1 asks for no points in a row, and the member is then null.
  EXPECT_EQ(batch["items"][0]["pointsInARow"].kind, testjson::Value::Null);
  // A batch file without a menu: its one item 0 and what it asks.
  const auto l = testjson::Parse(Call({"info", "--json", Batches() + "line.bat"}).out);
  ASSERT_TRUE(l);
  const auto& line = (*l)["batchFile"];
  // Without a menu the report has no list of items. The points stand directly in the batch file's
  // object, beside an item of 0.
  EXPECT_EQ(line["menu"].kind, testjson::Value::Null);
  EXPECT_FALSE(line.Has("items"));
  EXPECT_EQ(line["item"].kind, testjson::Value::Number);
  EXPECT_EQ(line["item"].n, 0);
  ASSERT_EQ(line["points"].items.size(), 2u);
  EXPECT_EQ(line["points"][1]["line"].n, 5);
  EXPECT_EQ(line["pointsInARow"].kind, testjson::Value::Null);
  // The settings of a run: each member there, null for no failure.
  WriteScript(dir + u"set",
              "echo new > \"$d/set.dat\"\nprintf '0 0 1 1\\r\\n' > \"$d/JWC_TEMP.TXT\"\n");
  // s.dat does not exist before the run. The tool is called "set", so its settings are set.dat; it
  // creates that file itself, and the run copies it back to the path that was given.
  const auto st = testjson::Parse(Call({"run", "--json", "--settings", U8(dir + u"s.dat"),
                                        U8(dir + u"set"), U8(dir + u"in.txt")})
                                      .out);
  ASSERT_TRUE(st);
  const auto& settings = (*st)["settings"];
  EXPECT_EQ(settings["name"].s, "set.dat");
  EXPECT_TRUE(settings["copiedBack"].b);
  // The member has to be written even when nothing failed, so its presence is checked first and
  // its null value after that.
  EXPECT_TRUE(settings.Has("failure"));
  EXPECT_EQ(settings["failure"].kind, testjson::Value::Null);
  EXPECT_EQ(ReadBytes(dir + u"s.dat"), "new\n");
  const Cli au = Call({"audit", "--json", U8(dir + u"x.txt")});
  EXPECT_EQ(au.rc, 1);
  const auto a = testjson::Parse(au.out);
  ASSERT_TRUE(a) << au.out;
  // The audit numbers lines as in the file: "sl 0 0" is the fifth.
  EXPECT_EQ((*a)["audit"]["findings"][0]["line"].n, 5);
}

// Each entity is shown on one line with the number of its line in the file, its attributes and its
// own numbers by name.
TEST(InfoVerbose, ListsEveryEntityWithItsLineAndAttributes) {
  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"x.txt",
             "lg1\r\nly2\r\nlc3\r\nlt4\r\nlw5\r\n0 0 1 1\r\nlc10 255\r\n"
             "sc 1 2 3 1 0 45 90 0\r\nmsg\r\n0 0 3 4\r\ncs 0 0 1 0 \"5\r\n");
  const Cli c = Call({"info", "-v", U8(dir + u"x.txt")});
  EXPECT_EQ(c.rc, 0);
  EXPECT_TRUE(Has(c.out,
                  "line 6: line [group 1, layer 2, colour 3, line type 4, width 5] x1=0 y1=0 x2=1 "
                  "y2=1\n"))
      << c.out;
  EXPECT_TRUE(Has(c.out,
                  "line 8: sc solid [group 1, layer 2, colour 10, line type 4, width 5] cx=1 "
                  "cy=2 r=3 flatness=1 tilt=0 start=45 sweep=90 code=0 rgb=255\n"))
      << c.out;
  EXPECT_TRUE(Has(c.out, "line 11: dimension [group 1, layer 2, colour 10,")) << c.out;
  EXPECT_TRUE(Has(c.out, " text.text=\"5\"")) << c.out;
}

// compare: equal, near-equal and different answers.
TEST(CompareAnswers, WithinTheToleranceOrListingEachDifference) {
  const std::vector<std::u16string> expected{
      u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 100 50.5", u"ci 0 0 2", u"ch 0 0 1 0 \"ab"};
  // diffs holds the beginning of each difference, in the order in which they are to be reported.
  struct Case {
    const char* name;
    std::vector<std::u16string> answer;
    double tolerance;
    std::vector<std::string> diffs;  // each a start of one difference, in order
  };
  // Entities are paired by their place, so a circle left out shows as a circle against a text and
  // then as a text with no partner. Differences of entities come first and those of attribute
  // lines after them. With a tolerance of 1e-3, 100.05 agrees with 100 because the allowed gap is
  // about 0.1; 0.002 against 0 does not, because below 1 the gap stays 0.001.
  const Case cases[] = {
      {"equal", expected, 1e-9, {}},
      {"near",
       {u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 100.00000001 50.5", u"ci 0 0 2.0000000000005",
        u"ch 0 0 1 0 \"ab"},
       1e-9,
       {}},
      {"nearWithin1e-3",
       {u"lg0", u"ly0", u"lc1", u"lt1", u"0.0004 0 100.05 50.5", u"ci 0 0 2", u"ch 0 0 1 0 \"ab"},
       1e-3,
       {}},
      {"absoluteBelowOne",
       {u"lg0", u"ly0", u"lc1", u"lt1", u"0.002 0 100 50.5", u"ci 0 0 2", u"ch 0 0 1 0 \"ab"},
       1e-3,
       {"entity 1 (expected line 5, answer line 5): line x1 0 expected, 0.002 given"}},
      {"different",
       {u"lg0", u"ly1", u"lc2", u"lt1", u"0 0 100.1 50.5", u"ch 0 0 1 0 \"ac"},
       1e-9,
       {"entity 1 (expected line 5, answer line 5): line layer 0 expected, 1 given",
        "entity 1 (expected line 5, answer line 5): line colour 1 expected, 2 given",
        "entity 1 (expected line 5, answer line 5): line x2 100 expected, 100.1 given",
        "entity 2 (expected line 6, answer line 6): a circle expected, a text given",
        "entity 3 (expected line 7): a text expected, the answer has none",
        "attribute line 2: \"ly0\" expected (line 2), \"ly1\" given (line 2)",
        "attribute line 3: \"lc1\" expected (line 3), \"lc2\" given (line 3)"}},
      {"attributeLineMore",
       {u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 100 50.5", u"ci 0 0 2", u"ch 0 0 1 0 \"ab", u"lw3"},
       1e-9,
       {"attribute line 5: \"lw3\" given (line 8), the expected file has none"}},
  };
  for (const Case& c : cases) {
    const auto diffs = k274host::Compare(expected, c.answer, c.tolerance);
    // The number of differences is asserted first, since the loop uses the same index for both
    // lists.
    ASSERT_EQ(diffs.size(), c.diffs.size()) << c.name << ":\n" << testfiles::Lines(diffs);
    for (size_t k = 0; k < diffs.size(); ++k) {
      EXPECT_TRUE(diffs[k].starts_with(c.diffs[k])) << c.name << ": " << diffs[k];
    }
  }
  // The numbers of attribute lines and of points, within the tolerance too.
  for (const auto& [answer, diff] : std::initializer_list<std::pair<const char16_t*, const char*>>{
           {u"lc10 255.0000000001", ""},
           {u"lc10 256", "attribute line 1: \"lc10 255\" expected (line 1), \"lc10 256\" given"},
           {u"lc10 0255", ""}}) {
    // The numbers of attribute lines are compared as numbers: 0255 is 255, and 255.0000000001 lies
    // within the tolerance. The same coordinate line follows on both sides, so any difference
    // comes from the attribute line.
    const auto diffs = k274host::Compare({u"lc10 255", u"0 0 1 1"}, {answer, u"0 0 1 1"}, 1e-9);
    EXPECT_EQ(testfiles::Lines(diffs), *diff ? std::string(diff) + " (line 1)\r\n" : "")
        << U8(answer);
  }
  // Kinds other than lines and circles are compared number by number as well, here a block's
  // place, and the message names the member that differs.
  EXPECT_EQ(testfiles::Lines(k274host::Compare({u"BL 1 1 \"x"}, {u"BL 1.5 1 \"x"}, 1e-9)),
            "entity 1 (expected line 1, answer line 1): block x 1 expected, 1.5 given\r\n");
  // ch and cv draw a text in different ways. All their numbers and words are equal here, so the
  // command itself has to be compared too.
  EXPECT_EQ(testfiles::Lines(k274host::Compare({u"ch 0 0 1 0 \"ab"}, {u"cv 0 0 1 0 \"ab"}, 1e-9)),
            "entity 1 (expected line 1, answer line 1): text command 0 expected, 1 given\r\n");
  EXPECT_EQ(testfiles::Lines(k274host::Compare({u"pt 1 2"}, {u"pt 1 2.5"}, 1e-9)),
            "entity 1 (expected line 1, answer line 1): point y 2 expected, 2.5 given\r\n");
  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"e.txt", "lg0\r\n0 0 1 1\r\n");
  WriteBytes(dir + u"a.txt", "lg0\r\n0 0 1 1.01\r\n");
  // A file agrees with itself, which gives status 0. The other file differs by 0.01, too much for
  // the tolerance that holds without an option and within the 0.1 given further down.
  EXPECT_EQ(Call({"compare", U8(dir + u"e.txt"), U8(dir + u"e.txt")}).rc, 0);
  const Cli differ = Call({"compare", U8(dir + u"e.txt"), U8(dir + u"a.txt")});
  EXPECT_EQ(differ.rc, 1);
  EXPECT_TRUE(Has(differ.out, "1 difference\n")) << differ.out;
  EXPECT_EQ(Call({"compare", U8(dir + u"e.txt"), U8(dir + u"a.txt"), "--tolerance", "0.1"}).rc, 0);
  // One file alone and a negative tolerance are wrong command lines, status 2, while a difference
  // is status 1.
  EXPECT_EQ(Call({"compare", U8(dir + u"e.txt")}).rc, 2);
  EXPECT_EQ(Call({"compare", U8(dir + u"e.txt"), U8(dir + u"a.txt"), "--tolerance", "-1"}).rc, 2);
  // "-" is a file name, not an option.
  for (const std::vector<std::string>& a : std::initializer_list<std::vector<std::string>>{
           {"compare", "-", U8(dir + u"e.txt")}, {"info", "-"}, {"audit", "-"}}) {
    const Cli dash = Call(a);
    // No file of this name exists, so the command fails at reading and not at its options: the
    // status is 1 and the message gives the name.
    EXPECT_EQ(dash.rc, 1) << a[0];
    EXPECT_TRUE(Has(dash.err, "cannot read -")) << dash.err;
  }
}

// compare --unordered: the entities as a multiset, attributes included.
TEST(CompareAnswers, UnorderedMatchesEachEntityOnceInAnyOrder) {
  const std::vector<std::u16string> expected{u"lc1",     u"0 0 1 1", u"ci 0 0 2",
                                             u"0 0 1 1", u"lc2",     u"ch 0 0 1 0 \"ab"};
  // diffs is empty where the answer agrees; otherwise it holds the beginnings of the messages in
  // their order.
  struct Case {
    const char* name;
    std::vector<std::u16string> answer;
    std::vector<std::string> diffs;
  };
  const Case cases[] = {
      {"reordered", {u"lc2", u"ch 0 0 1 0 \"ab", u"lc1", u"ci 0 0 2", u"0 0 1 1", u"0 0 1 1"}, {}},
      {"oneLineTwice",  // a multiset: the second line must be there too
       {u"lc1", u"0 0 1 1", u"ci 0 0 2", u"lc2", u"ch 0 0 1 0 \"ab"},
       {"expected line 4: a line [group 0, layer 0, colour 1"}},
      {"otherColour",
       {u"lc1", u"0 0 1 1", u"0 0 1 1", u"lc3", u"ci 0 0 2", u"lc2", u"ch 0 0 1 0 \"ab"},
       {"expected line 3: a circle", "answer line 5: a circle [group 0, layer 0, colour 3"}},
      {"otherRadius",
       {u"lc2", u"ch 0 0 1 0 \"ab", u"lc1", u"ci 0 0 2.001", u"0 0 1 1", u"0 0 1 1"},
       {"expected line 3: a circle", "answer line 4: a circle"}},
      {"radiusWithinTheTolerance",
       {u"lc2", u"ch 0 0 1 0 \"ab", u"lc1", u"ci 0 0 2.0000000001", u"0 0 1 1", u"0 0 1 1"},
       {}},
  };
  for (const Case& c : cases) {
    // The tolerance applies here as well: a radius of 2.0000000001 is within 1e-9 of 2, while
    // 2.001 is not.
    const auto diffs = k274host::CompareUnordered(expected, c.answer, 1e-9);
    ASSERT_EQ(diffs.size(), c.diffs.size()) << c.name << ":\n" << testfiles::Lines(diffs);
    for (size_t k = 0; k < diffs.size(); ++k) {
      EXPECT_TRUE(diffs[k].starts_with(c.diffs[k])) << c.name << ": " << diffs[k];
    }
    // In order, any reordering is a difference.
    if (c.diffs.empty()) {
      EXPECT_FALSE(k274host::Compare(expected, c.answer, 1e-9).empty());
    }
  }

  const std::u16string dir = FreshDir();
  WriteBytes(dir + u"e.txt", "lc1\r\n0 0 1 1\r\nci 0 0 2\r\n");
  WriteBytes(dir + u"a.txt", "lc1\r\nci 0 0 2\r\n0 0 1 1\r\n");
  // The length is given because the bytes include zeros, at which a plain literal would end: 8
  // bytes of signature, 4 of length, 4 of name, CR and LF make 18.
  WriteBytes(dir + u"png.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\r\n", 18));
  WriteBytes(dir + u"words.txt", "dear host,\r\nplease draw\r\n");
  const std::string e = U8(dir + u"e.txt"), a = U8(dir + u"a.txt");
  EXPECT_EQ(Call({"compare", "--unordered", e, a}).rc, 0);
  // The option stands behind the two files this time. The files differ only in their order, so
  // without --unordered they do not agree.
  const Cli json = Call({"compare", e, a, "--json"});
  EXPECT_EQ(json.rc, 1);
  const auto j = testjson::Parse(json.out);
  ASSERT_TRUE(j) << json.out;
  EXPECT_EQ((*j)["command"].s, "compare");
  EXPECT_FALSE((*j)["agree"].b);
  EXPECT_FALSE((*j)["unordered"].b);
  // The line and the circle have changed places, so each of the two places gives one difference.
  EXPECT_EQ((*j)["differences"].items.size(), 2u);
  const auto agree = testjson::Parse(Call({"compare", "--json", "--unordered", e, a}).out);
  ASSERT_TRUE(agree);
  EXPECT_TRUE((*agree)["agree"].b);
  EXPECT_TRUE((*agree)["differences"].items.empty());
  // A picture and a letter are both turned down as no exchange file. Read as empty drawings, they
  // could otherwise pass for an answer that merely lacks everything.
  for (const char16_t* bad : {u"png.txt", u"words.txt"}) {
    const Cli r = Call({"compare", e, U8(dir + bad)});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(Has(r.err, U8(dir + bad) + " is no exchange file")) << r.err;
    // The file is at the other place this time. Even with --json nothing goes to standard output,
    // so half a report cannot be taken for a whole one.
    EXPECT_EQ(Call({"compare", "--json", U8(dir + bad), e}).out, "");
  }
}

}  // namespace

#if defined(K274_HOST_EXE) && !K274_UNDER_ASAN
namespace {

// The peak memory of k274host itself on large inputs, from its own process:
// a 45 MB answer read back, audited and reported (plain and JSON) below four
// times its size; info --json on a menu of a million items below 200 MB.
TEST(HostMemory, StaysBoundedOnLargeAnswersAndMenus) {
  // The shift is done in std::size_t, the type the limits are compared in.
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const std::u16string dir = FreshDir();
  std::string answer = "lg0\r\nly0\r\n";
  // The numbers repeat with different periods so that the lines vary. The end x always has .5 and
  // the start x is whole, so no line has length zero and the audit has nothing to warn of, which
  // would lengthen the report. The loop stops once 45 million bytes are reached.
  for (int i = 0; answer.size() < 45'000'000; ++i) {
    answer += std::to_string(i % 1000) + " " + std::to_string(i % 777) + " " +
              std::to_string(i % 10007) + ".5 " + std::to_string(i % 333) + "\r\n";
  }
  std::filesystem::create_directories(testfiles::FsPath(dir + u"tool"));
  WriteBytes(dir + u"tool/answer.txt", answer);
  // The large answer is prepared beforehand in the tool's folder and copied with it into the run
  // folder, so the tool itself only needs a cp.
  WriteScript(dir + u"tool/tool", "cp \"$d/answer.txt\" JWC_TEMP.TXT\n");
  WriteBytes(dir + u"in.txt", "hp1 0 0\r\n");
  // A million names in a single #hm line, while only item 1 has a section. Most of the memory
  // therefore depends on how items without one are kept.
  std::string menu = "REM #hm many|";
  for (int i = 0; i < 1'000'000; ++i) menu += "i" + std::to_string(i) + "|";
  WriteBytes(dir + u"menu.bat", menu + "\r\nREM #:1\r\nREM #1 p\r\nREM #e\r\n");
  // args is the command line behind the program, and most the bound on peak memory in bytes.
  struct Case {
    std::vector<std::u16string> args;
    std::size_t most;
  };
  // Four times the answer is at least 180 million bytes. The run is measured with the plain and
  // with the JSON report, since each builds its output in a way of its own.
  const Case cases[] = {
      {{u"run", u"--no-sandbox", dir + u"tool/tool", dir + u"in.txt"}, 4 * answer.size()},
      {{u"run", u"--json", u"--no-sandbox", dir + u"tool/tool", dir + u"in.txt"},
       4 * answer.size()},
      {{u"info", u"--json", dir + u"menu.bat"}, 200 * kMiB},
  };
  // Each case starts k274host as a process of its own. The peak of the test's process would also
  // count the strings built above and whatever earlier tests used.
  for (const Case& c : cases) {
    k274host::os::ProcessRequest pr;
    pr.program = U16(K274_HOST_EXE);
    pr.args = c.args;
    pr.captureOutput = true;  // its last 64 KiB, in a file
    pr.captureErrors = true;
    const auto r = k274host::os::RunProcess(pr);
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 0) << U8(c.args[0]) << r.errorOutput;
    // A peak of 0 means that the system gave no figure. Comparing it would always pass, so the
    // test is marked as skipped and left; the exit status has been checked by then.
    if (r.peakMemory == 0) GTEST_SKIP() << "this system tells no peak memory";
    EXPECT_LT(r.peakMemory, c.most) << U8(c.args[0]) << " " << U8(c.args[1]);
  }
}

}  // namespace
#endif

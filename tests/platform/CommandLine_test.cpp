/*
 * Checks how the arguments of a process are recovered: from a Windows command line by its quote
 * and backslash rules, from a block of NUL-ended UTF-8 strings, and for the running test program
 * itself. The first two take their input as strings, so their edge cases are plain tables.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jwwgaibu/Arguments.h"

namespace {

using Args = std::vector<std::u16string>;

TEST(ProcessArguments, WindowsCommandLinesSplitAsTheCRuntimeSplitsThem) {
  struct Case {
    std::u16string line;
    Args args;
  };
  // Backslashes are special only before a quote: a\\b keeps both of its own, while the two in \\"c
  // d" become one and the quote then groups.
  const Case cases[] = {
      {u"tool.exe", {u"tool.exe"}},
      {u"\"C:\\Program Files\\t.exe\" a", {u"C:\\Program Files\\t.exe", u"a"}},
      {u"t a  b\tc ", {u"t", u"a", u"b", u"c"}},
      {u"t \"a b\" c\"d e\"f", {u"t", u"a b", u"cd ef"}},
      {u"t \"\" x", {u"t", u"", u"x"}},
      {u"t a\\\\b \\\\\"c d\"", {u"t", u"a\\\\b", u"\\c d"}},  // 2n backslashes: n, a quote
      {u"t \\\"a \\\\\\\"b", {u"t", u"\"a", u"\\\"b"}},        // 2n + 1: n and the quote
      {u"t \"a\"\"b\" c", {u"t", u"a\"b", u"c"}},              // "" in quotes: one quote
      {u"t 線の 文字", {u"t", u"線の", u"文字"}},
      {u"t \"unclosed quote", {u"t", u"unclosed quote"}},
      {u"t a\\ b\\\\", {u"t", u"a\\", u"b\\\\"}},  // backslashes at the end stay
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SplitCommandLine(c.line), c.args);
  }
}

TEST(ProcessArguments, NulEndedArgumentsReadAsUtf8WithReplacementForOtherBytes) {
  using std::string_literals::operator""s;
  // A NUL ends an argument rather than parting two, so two in a row give an empty one and a last
  // NUL adds none; the x without a NUL still counts.
  EXPECT_EQ(platform::SplitNulEnded("t\0\xE7\xB7\x9A\0\0x"s), (Args{u"t", u"線", u"", u"x"}));
  EXPECT_EQ(platform::SplitNulEnded("a\xFF\x62\0\xE7\xB7\0"s), (Args{u"a\uFFFDb", u"\uFFFD"}));
  EXPECT_EQ(platform::SplitNulEnded(""), Args{});
}

TEST(ProcessArguments, TheProcessSeesItsOwnProgramFirst) {
  const Args args = jwwgaibu::Arguments();
  ASSERT_FALSE(args.empty());
  // Searched for rather than compared, since a path may stand before the name and a suffix after
  // it.
  EXPECT_NE(args[0].find(u"CommandLine_test"), std::u16string::npos);
}

}  // namespace

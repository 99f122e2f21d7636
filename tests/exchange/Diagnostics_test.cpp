/*
 * Checks the load and save calls that return a report. The tests pass bytes or entities through a
 * TJGdata, then compare the counts, the first line numbers and the wording of ReportText. Some
 * send the same input through the plain call as well, to show that reporting changes neither the
 * model read nor the bytes written. Counts are of losses, while line numbers are 1-based, name a
 * line once however many losses it has, and stop at five.
 */
#include "exchange/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/TestFiles.h"

namespace {

using testfiles::U16;

// The UTF-8 byte order mark. Behind it the text is read as UTF-8, where the byte FF can never
// occur, so each FF in these tests is one undecodable byte.
const std::string kBom = "\xEF\xBB\xBF";

// Lines 2 and 6 fit no command ("ci" wants 3 or 7 numbers, "zz" is no
// word), line 4 holds an undecodable byte, line 5 is blank.
const std::string kGarbled = kBom +
                             "lc2\r\n"
                             "ci 1 2\r\n"
                             "0 0 10 0\r\n"
                             "ch 0 0 1 0 \"a\xFF"
                             "b\r\n"
                             "\r\n"
                             "zz\r\n"
                             "ci 0 0 5\r\n";

TEST(Diagnostics, LoadingReportsWhatItIgnoredAndLeavesTheSameModel) {
  const std::u16string path = testfiles::FileOfBytes(u"JWC_TEMP.TXT", kGarbled);
  TJGdata plain, reported;
  ASSERT_TRUE(plain.OpenTempFile(path));
  const jwwgaibu::LoadReport r = jwwgaibu::OpenTempFileReporting(reported, path);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.unknownLines.count, 2u);
  EXPECT_EQ(r.unknownLines.firstLines, (std::vector<std::size_t>{2, 6}));
  EXPECT_EQ(r.undecodedBytes.count, 1u);
  EXPECT_EQ(r.undecodedBytes.firstLines, (std::vector<std::size_t>{4}));
  EXPECT_EQ(jwwgaibu::ReportText(r),
            "2 lines that fit no command, ignored (lines 2, 6)\n"
            "1 byte that could not be decoded, read as U+FFFD (line 4)\n");
  // The same model as OpenTempFile's.
  EXPECT_EQ(reported.MojiCode, plain.MojiCode);
  EXPECT_EQ(reported.EntN, plain.EntN);
  EXPECT_EQ(reported.EntN, 3);
  EXPECT_EQ(reported.Texts()[0].st, plain.Texts()[0].st);
  EXPECT_EQ(reported.Texts()[0].st, u"a\uFFFDb");
  EXPECT_EQ(reported.CurCol, 2);
}

TEST(Diagnostics, ManyLossesKeepTheFirstFiveLines) {
  std::string bytes;
  for (int k = 0; k < 8; ++k) bytes += "zz\n\x81\x7F\n";  // in the ANSI code page: no pair
  const std::u16string path = testfiles::FileOfBytes(u"JWC_TEMP.TXT", bytes);
  TJGdata d;
  const jwwgaibu::LoadReport r = jwwgaibu::OpenTempFileReporting(d, path);
  EXPECT_EQ(r.unknownLines.count, 16u);  // an undecodable line fits no command either
  EXPECT_EQ(r.unknownLines.firstLines, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(r.undecodedBytes.count, 8u);
  EXPECT_EQ(r.undecodedBytes.firstLines, (std::vector<std::size_t>{2, 4, 6, 8, 10}));
  EXPECT_NE(jwwgaibu::ReportText(r).find("(lines 1, 2, 3, 4, 5, ...)"), std::string::npos);
}

// ", ..." stands for lines with losses that the report leaves out, and only
// for them: several losses on one line are one line.
TEST(Diagnostics, TheListOfLinesEndsInDotsOnlyWhenLinesAreLeftOut) {
  struct Case {
    const char* name;
    int lines;          // lines with undecodable bytes
    int bytesPerLine;   // each of them holds this many
    const char* shown;  // the report's list of lines
  };
  // Five lines is the limit that still fits. The second case has 15 losses on those five lines and
  // must show no dots, so the dots cannot depend on the count of losses being above five; the
  // sixth line brings them.
  const Case cases[] = {
      {"five lines, one byte each", 5, 1, "(lines 1, 2, 3, 4, 5)\n"},
      {"five lines, three bytes each", 5, 3, "(lines 1, 2, 3, 4, 5)\n"},
      {"six lines", 6, 1, "(lines 1, 2, 3, 4, 5, ...)\n"},
      {"one line, four bytes", 1, 4, "(line 1)\n"},
  };
  for (const Case& c : cases) {
    std::string bytes = kBom;
    for (int k = 0; k < c.lines; ++k)
      bytes += "ch 0 0 1 0 \"" + std::string(c.bytesPerLine, '\xFF') + "\n";
    TJGdata d;
    const jwwgaibu::LoadReport r =
        jwwgaibu::OpenTempFileReporting(d, testfiles::FileOfBytes(u"JWC_TEMP.TXT", bytes));
    const std::string text = jwwgaibu::ReportText(r);
    EXPECT_EQ(text, std::to_string(c.lines * c.bytesPerLine) +
                        (c.lines * c.bytesPerLine == 1 ? " byte" : " bytes") +
                        " that could not be decoded, read as U+FFFD " + c.shown)
        << c.name;
  }
}

TEST(Diagnostics, AMissingFileIsReported) {
  TJGdata d;
  const jwwgaibu::LoadReport r =
      jwwgaibu::OpenTempFileReporting(d, testfiles::FreshDir() + u"JWC_TEMP.TXT");
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.unknownLines.count, 0u);
  // The full text is compared, so a failed load adds no line about losses.
  EXPECT_EQ(jwwgaibu::ReportText(r), "no exchange file could be read\n");
}

TEST(Diagnostics, SavingReportsCharactersWrittenAsQuestionMarks) {
  // The encoding decides what is lost: UTF-8 has a form for all but the unpaired surrogate, the
  // ANSI code page also lacks the euro sign and the accented e.
  for (const bool utf8 : {false, true}) {
    TJGdata d;
    d.MojiCode = utf8;
    d.S_Init();
    d.S_Text(0, 0, 0, 1, 0, u"a\u20ACb\u00E9");  // line 1 of the file
    d.S_Text(0, 0, 0, 1, 0, u"線");
    d.S_Text(0, 0, 0, 1, 0, u"x\xD800");  // an unpaired surrogate
    const std::u16string dir = testfiles::FreshDir();
    ASSERT_TRUE(d.SaveTempFile(dir + u"plain.txt"));
    // The held answer is saved a second time, so the two files can be compared byte for byte.
    const jwwgaibu::SaveReport r = jwwgaibu::SaveTempFileReporting(d, dir + u"reported.txt");
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(testfiles::ReadBytes(dir + u"reported.txt"),
              testfiles::ReadBytes(dir + u"plain.txt"));
    if (utf8) {
      EXPECT_EQ(r.unwritable.count, 1u);
      EXPECT_EQ(r.unwritable.firstLines, (std::vector<std::size_t>{3}));
    } else {
      EXPECT_EQ(r.unwritable.count, 3u);
      EXPECT_EQ(r.unwritable.firstLines, (std::vector<std::size_t>{1, 3}));
      EXPECT_EQ(jwwgaibu::ReportText(r),
                "3 characters with no form in the answer's encoding, written as '?' (U+FFFD in "
                "UTF-8) (lines 1, 3)\n");
    }
  }
}

TEST(Diagnostics, AnAnswerThatCannotBeWrittenIsReported) {
  TJGdata d;
  const std::u16string dir = testfiles::FreshDir();
  // The directories in this path do not exist, so the file cannot be created.
  const jwwgaibu::SaveReport r = jwwgaibu::SaveTempFileReporting(d, dir + u"no/such/dir/x.txt");
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(jwwgaibu::ReportText(r), "the answer could not be written\n");
}

// Integer fields given a fraction or an exponent read as 0; the report
// counts them, once per number, and nothing else changes.
TEST(Diagnostics, NumbersWithAFractionInIntegerFieldsAreCounted) {
  struct Case {
    const char* line;
    std::size_t counted;
  };
  // The cases pair each form that counts with near misses that must not. The "hrgb" line has two
  // such numbers, 1.0 and 3e1, and counts 2, yet its line is listed once.
  const Case cases[] = {
      {"lc4.0", 1},
      {"lc4", 0},
      {"lt2e0", 1},
      {"pn1.5", 1},
      {"lw$1E", 0},       // hexadecimal, not an exponent
      {"pt 1.5 2.5", 0},  // coordinates are no integer field
      {"sc 0 0 5 1 0 0 90 5.0", 1},
      {"pt 0 0 1 0 3.0", 1},  // a mark's code
      {"hrgb 1.0 2 3e1 4 5 6 7 8", 2},
      {"hp1.0 10 20", 1},
  };
  for (const Case& c : cases) {
    const std::u16string path =
        testfiles::FileOfBytes(u"JWC_TEMP.TXT", std::string("zz\r\n") + c.line + "\r\n");
    TJGdata plain, reported;
    plain.OpenTempFile(path);
    const jwwgaibu::LoadReport r = jwwgaibu::OpenTempFileReporting(reported, path);
    EXPECT_EQ(r.fractionalIntegers.count, c.counted) << c.line;
    if (c.counted > 0) {
      EXPECT_EQ(r.fractionalIntegers.firstLines, (std::vector<std::size_t>{2})) << c.line;
      // Searched for, not compared whole, because the "zz" line adds its own sentence to the
      // report.
      EXPECT_NE(jwwgaibu::ReportText(r).find("with a fraction or exponent in an integer field, "
                                             "read as 0 (line 2)"),
                std::string::npos)
          << c.line;
    }
    EXPECT_EQ(reported.EntN, plain.EntN) << c.line;
    EXPECT_EQ(reported.CurCol, plain.CurCol) << c.line;
  }
}

}  // namespace

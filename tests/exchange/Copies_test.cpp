// Originals and transformed copies in one answer, and what re-emission
// leaves out: the block references, counted with their lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/Diagnostics.h"
#include "exchange/JwwGaibu.h"
#include "exchange/Transform.h"
#include "tests/exchange/SentLines.h"
#include "tests/support/ReadLines.h"
#include "tests/support/TestFiles.h"

namespace {

using jwwgaibu::Similarity;

// "bz", a block reference on lines 7 and 18, a polyline, every other kind
// of record, all in layer group 2 while the host stands in group 0.
const std::string kInput =
    "bz\r\n"
    "lg0\r\nly0\r\nlc1\r\nlt1\r\n"
    "lg2\r\n"
    "BL 5 5 \"blk\r\n"
    "lc3\r\n"
    "pl\r\n0 0 10 0\r\n10 0 10 10\r\n#\r\n"
    "20 0 30 5\r\n"
    "ci 1 2 3\r\n"
    "ci 0 0 5 0 90 1 0\r\n"
    "ch 1 1 1 0 \"text\r\n"
    "pt 4 4\r\n"
    "BL 6 6 \"blk\r\n"
    "lc10 255\r\nsl 0 0 1 0 1 1\r\n"
    "sl 0 0 4 0\r\n";

std::u16string Input() {
  return testfiles::FileOfBytes(u"JWC_TEMP.TXT", kInput);
}

// What the host draws from: every line but the attribute commands.
std::vector<std::string> Drawing(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    const bool attribute = l == "bz" || l.starts_with("lg") || l.starts_with("ly") ||
                           l.starts_with("lc") || l.starts_with("lt") || l.starts_with("lw") ||
                           l.starts_with("cn") || l.starts_with("cc") || l.starts_with("pn");
    if (!attribute) out.push_back(l);
  }
  return out;
}

std::vector<std::string> Answer(const std::u16string& path, const Similarity& t) {
  TJGdata d;
  d.OpenTempFile(path);
  jwwgaibu::Transform(t, d);
  d.S_Init();
  d.S_EntAllp(jwwgaibu::Overrides{});
  return Sent(d);
}

TEST(Copies, OriginalsAndCopiesShareOnePrologueAndOneEpilogue) {
  const std::u16string path = Input();
  const Similarity t = Similarity::Rotation(90, 1, 1).Then(Similarity::Translation(100, 0));
  TJGdata d;
  ASSERT_TRUE(d.OpenTempFile(path));
  d.S_Init();
  const jwwgaibu::ReemissionReport first = jwwgaibu::Reemit(d, {.epilogue = false});
  const jwwgaibu::ReemissionReport second = jwwgaibu::Reemit(d, t, {.prologue = false});
  EXPECT_FALSE(first.stopped || second.stopped);
  const std::vector<std::string> lines = Sent(d);

  EXPECT_EQ(std::count(lines.begin(), lines.end(), "bz"), 1);
  EXPECT_EQ(lines.front(), "bz");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "lg0"), 1);  // the way back, at the end
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "lg0");

  // The originals' drawing, then the copies', each as a plain re-emission
  // of the held or the transformed entities draws it.
  std::vector<std::string> expected = Drawing(Answer(path, Similarity{}));
  const std::vector<std::string> copies = Drawing(Answer(path, t));
  expected.insert(expected.end(), copies.begin(), copies.end());
  EXPECT_EQ(Drawing(lines), expected);

  // Read back as the host would: each copy has its original's attributes.
  TJGdata host;
  testmodels::ReadLines(host, lines);
  const int32_t n = d.EntN - d.EntBlkN;
  ASSERT_EQ(host.EntN, 2 * n);
  for (int32_t i = 0; i < n; ++i) {
    const TJwwEntNo& a = host.EntNo[static_cast<size_t>(i)];
    const TJwwEntNo& b = host.EntNo[static_cast<size_t>(i + n)];
    EXPECT_EQ(a.yn, b.yn) << "entity " << i;
  }
  for (size_t k = 0; k < host.Lines().size() / 2; ++k) {
    const TJwwEntAttr& a = host.Lines()[k].att;
    const TJwwEntAttr& b = host.Lines()[k + host.Lines().size() / 2].att;
    EXPECT_EQ(a.LGrp, 2);
    EXPECT_EQ(b.LGrp, 2);
    EXPECT_EQ(a.Col, b.Col);
  }

  // The held entities are as they were read.
  d.StopJwwGaibu();
  d.S_Init();
  d.S_EntAllp(jwwgaibu::Overrides{});
  EXPECT_EQ(Sent(d), Answer(path, Similarity{}));
}

TEST(Copies, BlockReferencesLeftOutAreCountedWithTheirLines) {
  const std::u16string path = Input();
  TJGdata d;
  ASSERT_TRUE(d.OpenTempFile(path));
  d.S_Init();
  d.S_Line(0, 0, 1, 1);
  const std::u16string dir = testfiles::FreshDir();
  // Before any re-emission the answer lacks nothing it was meant to hold.
  EXPECT_EQ(jwwgaibu::SaveTempFileReporting(d, dir + u"a.txt").blocksLeftOut.count, 0u);

  const jwwgaibu::ReemissionReport r = jwwgaibu::Reemit(d, Similarity::Translation(1, 0));
  EXPECT_EQ(r.blocksLeftOut.count, 2u);
  EXPECT_EQ(r.blocksLeftOut.firstLines, (std::vector<std::size_t>{7, 18}));
  EXPECT_EQ(jwwgaibu::ReportText(r),
            "2 block references not written (lines 7, 18): re-emission writes none, and the "
            "host erases them unless the batch file asks #ht1\n");

  const jwwgaibu::SaveReport s = jwwgaibu::SaveTempFileReporting(d, dir + u"b.txt");
  EXPECT_EQ(s.blocksLeftOut.count, 2u);
  EXPECT_EQ(s.blocksLeftOut.firstLines, (std::vector<std::size_t>{7, 18}));
  EXPECT_EQ(jwwgaibu::ReportText(s), jwwgaibu::ReportText(r));

  // The plain calls count the same; an answer thrown away lacks nothing.
  d.StopJwwGaibu();
  d.S_EntAll(jwwgaibu::Overrides{});
  EXPECT_EQ(jwwgaibu::SaveTempFileReporting(d, dir + u"c.txt").blocksLeftOut.count, 2u);
  d.StopJwwGaibu();
  EXPECT_EQ(jwwgaibu::SaveTempFileReporting(d, dir + u"d.txt").blocksLeftOut.count, 0u);
}

}  // namespace

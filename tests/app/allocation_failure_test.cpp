// Memory running out at any one allocation while a run by the host writes
// its files: no exception leaves SaveTempFile, and whatever is left on disk
// is usable. The program's operator new fails the n-th allocation after
// being armed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/app/FormFixture.h"
#include "tests/support/TestFiles.h"

namespace {

long gCountdown = -1;  // allocations left before the failing one; -1: never fails
bool gFailed = false;

void FailAllocation(long n) {
  gFailed = false;
  gCountdown = n;
}

// True when the armed failure happened.
bool Disarm() {
  gCountdown = -1;
  return gFailed;
}

}  // namespace

void* operator new(std::size_t size) {
  if (gCountdown >= 0 && gCountdown-- == 0) {
    gFailed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using testfiles::Lines;
using testfiles::ReadBytes;
using testfiles::WriteBytes;

const char* const kInput = "lg0\r\nly0\r\nhp1 0 0\r\nhp2 100 50.5\r\n";
const std::vector<std::string> kPrev{"60", "70", "7", "8", "0", "0", "-1"};

TEST(AllocationFailure, SaveTempFileAnswersOrDeletes) {
  const std::string answer = "lg1\r\nch 0 0 1 0 \"text\r\n0 0 1 1\r\n";
  long n = 0;
  for (bool failed = true; failed; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
    const std::u16string fn = testfiles::FileOfBytes(u"JWC_TEMP.TXT", kInput);
    TJGdata d;
    d.SendMem(u"lg1");
    d.SendMem(u"ch 0 0 1 0 \"");
    d.SendMem(u"text");
    d.SendMem(u"0 0 1 1");
    bool written = false;
    FailAllocation(n);
    try {
      written = d.SaveTempFile(fn);
    } catch (...) {
      Disarm();
      ADD_FAILURE() << "an exception left SaveTempFile";
    }
    failed = Disarm();
    if (written) {
      EXPECT_EQ(ReadBytes(fn), answer);
    } else {
      EXPECT_TRUE(failed);
      EXPECT_FALSE(testfiles::Exists(fn));
    }
  }
  EXPECT_GT(n, 3);
}

// The whole run: the answer is there with the settings of its line, or gone
// with the settings of the run before; never the host's input as answer.
TEST(AllocationFailure, RunLeavesUsableFiles) {
  const std::string answer = Lines({"lg0", "ly0", "lc1", "lt1", "0 0 100 50.5"});
  const std::string before = SettingsBytes(kPrev);
  const std::string after = SettingsBytes({"60", "70", "100", "50.5", "0", "0", "-1"});
  long n = 0;
  for (bool failed = true; failed; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n << " fails");
    ToolDir d;
    WriteBytes(d.Temp(), kInput);
    WriteBytes(d.Dat(), before);
    FakeWindow w;
    {
      TForm1 form({u"/R0"}, d.Exe(), w);
      FailAllocation(n);
      try {
        form.FormShow();
      } catch (...) {
        Disarm();
        ADD_FAILURE() << "an exception left the run";
      }
      failed = Disarm();
      EXPECT_TRUE(form.Closed());
    }
    EXPECT_EQ(w.destroys, 1);
    if (testfiles::Exists(d.Temp())) {
      EXPECT_EQ(ReadBytes(d.Temp()), answer);
      const std::string settings = ReadBytes(d.Dat());
      EXPECT_TRUE(settings == after || settings == before) << settings;
    } else {
      EXPECT_EQ(ReadBytes(d.Dat()), before);
    }
  }
  EXPECT_GT(n, 10);
}

}  // namespace

// A tool for the tests of interrupted writes: draws LINES lines and saves
// them as its answer into PATH, as every tool on the library does
// (TJGdata::SaveTempFile), and ends where the test says.
//
//   interrupted_writer PATH LINES in-place [DELAY_US]
//       as in a directory where no file may be created (the seam), so the
//       answer is written in place; killed by SIGKILL DELAY_US microseconds
//       after the write in place began. Without a delay it is not killed and
//       prints how long that write took, in microseconds, on standard error.
//   interrupted_writer PATH LINES die-held
//       dies at once, without any clean-up, while its write holds the
//       temporary file, written in full, before the rename.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "exchange/JwwGaibu.h"
#include "platform/FileSystem.h"
#include "platform/Seams.h"

namespace {

[[noreturn]] void Die() {
#ifdef SIGKILL
  std::raise(SIGKILL);
#endif
  std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::u16string path = platform::PathFromUtf8(argv[1]);
  const long lines = std::atol(argv[2]);
  const std::string_view mode = argv[3];

  TJGdata d;
  d.S_Init();
  for (long i = 0; i < lines; ++i) {
    // Lines of different lengths, so that a cut shows where it fell.
    const auto x = static_cast<double>(i);
    d.S_Line(x * 0.5, -x, x + 0.25 * static_cast<double>(i % 7), 1e6 - x * 3.125);
  }

  if (mode == "die-held") {
    platform::seams::SetHeldTempHook([](const std::u16string&) { Die(); });
    d.SaveTempFile(path);
    return 1;  // the write never held a temporary file
  }
  if (mode != "in-place") return 2;
  platform::seams::SetDirectoryLocked(true);
  // Times count from where the write in place begins, after the answer's
  // bytes are built.
  std::chrono::steady_clock::time_point start;
  const long delayUs = argc > 4 ? std::atol(argv[4]) : -1;
  platform::seams::SetInPlaceWriteHook([&start, delayUs] {
    start = std::chrono::steady_clock::now();
    if (delayUs >= 0) {
      std::thread([delay = std::chrono::microseconds(delayUs)] {
        std::this_thread::sleep_for(delay);
        Die();
      }).detach();
    }
  });
  const bool saved = d.SaveTempFile(path);
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  if (delayUs < 0) std::fprintf(stderr, "%lld\n", static_cast<long long>(took.count()));
  return saved ? 0 : 1;
}

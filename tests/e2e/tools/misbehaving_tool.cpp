// A Windows tool that fails the exchange in the way its argument names, for
// the stand-in host's checks under Wine: "hang", "exit3", "crash", or
// "spawn FILE": start a child that appends to FILE ten times a second, then
// hang.
#include <process.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
  const char* how = argc > 1 ? argv[1] : "";
  if (std::strcmp(how, "spawn") == 0 && argc > 2) {
    _spawnl(_P_NOWAIT, argv[0], argv[0], "beat", argv[2], nullptr);
    std::this_thread::sleep_for(std::chrono::seconds(60));
  } else if (std::strcmp(how, "beat") == 0 && argc > 2) {
    for (int i = 0; i < 600; ++i) {
      if (std::FILE* f = std::fopen(argv[2], "ab")) {
        std::fputc('.', f);
        std::fclose(f);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  } else if (std::strcmp(how, "hang") == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(60));
  } else if (std::strcmp(how, "exit3") == 0) {
    std::fputs("misbehaving tool: cannot open its settings\n", stderr);
    return 3;
  } else if (std::strcmp(how, "crash") == 0) {
    std::fputs("misbehaving tool: about to crash\n", stderr);
    std::fflush(stderr);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  return 0;
}

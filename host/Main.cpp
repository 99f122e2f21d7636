// k274host: stands in for the host CAD program on machines that lack it.
#include <iostream>
#include <string>
#include <vector>

#include "host/Cli.h"
#include "platform/FileSystem.h"

#ifdef _WIN32
// The arguments as UTF-16, whatever the ANSI code page.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::wstring w(argv[i]);
    args.push_back(platform::PathToUtf8(std::u16string(w.begin(), w.end())));
  }
  return k274host::Main(args, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
  return k274host::Main({argv + 1, argv + argc}, std::cout, std::cerr);
}
#endif

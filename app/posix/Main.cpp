// k274 on POSIX: run by the host with an argument, otherwise the settings
// dialog in the terminal.
#include <iostream>
#include <string>
#include <vector>

#include "app/RunWindow.h"
#include "app/Unit1.h"
#include "app/terminal/TerminalWindow.h"
#include "jwwgaibu/Arguments.h"
#include "platform/FileSystem.h"

int main() {
  try {
    std::vector<std::u16string> args = jwwgaibu::Arguments();
    if (!args.empty()) args.erase(args.begin());
    const std::u16string exe = platform::ExecutablePath();
    if (!args.empty()) {
      RunWithoutWindow(std::move(args), exe);
    } else {
      TTerminalWindow window(std::cin, std::cout);
      TForm1 form({}, exe, window);
      window.Run(form);
    }
  } catch (...) {
    // The form has written its files whole or not at all; the host only
    // looks at the exchange file, never at the exit status.
  }
  return 0;
}

// k274.exe: run by the host with an argument, without any window; otherwise
// the settings dialog.
#include <windows.h>

#include <string>
#include <vector>

#include "app/RunWindow.h"
#include "app/Unit1.h"
#include "app/win32/Form1Window.h"
#include "jwwgaibu/Arguments.h"
#include "platform/FileSystem.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  try {
    // The wide command line, split as the C runtime splits it, without the
    // program's name.
    std::vector<std::u16string> args = jwwgaibu::Arguments();
    if (!args.empty()) args.erase(args.begin());
    const std::u16string exe = platform::ExecutablePath();
    if (!args.empty()) {
      RunWithoutWindow(std::move(args), exe);
    } else {
      TForm1Window window(instance);
      TForm1 form({}, exe, window);
      window.Run(form);
    }
  } catch (...) {
    // The form has written its files whole or not at all; the exit status
    // stays 0 as the host expects.
  }
  return 0;
}

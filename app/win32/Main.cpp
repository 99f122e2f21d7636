// k274.exe: run by the host with an argument, without any window; otherwise
// the settings dialog.
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "app/RunWindow.h"
#include "app/Unit1.h"
#include "app/win32/Form1Window.h"
#include "platform/FileSystem.h"

namespace {

// As the C runtime split the command line for the wide entry point. Not
// CommandLineToArgvW: shell32 would load the whole window system, which a
// run by the host never uses.
std::vector<std::u16string> Arguments() {
  std::vector<std::u16string> args;
  if (!__wargv) return args;
  for (int i = 1; i < __argc && __wargv[i]; ++i) {
    const wchar_t* a = __wargv[i];
    args.emplace_back(a, a + std::wcslen(a));
  }
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  try {
    std::vector<std::u16string> args = Arguments();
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

// k274.exe: run by the host with an argument, without any window; otherwise
// the settings dialog.
#include <windows.h>
// after windows.h, which it builds on
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RunWindow.h"
#include "app/Unit1.h"
#include "app/win32/Form1Window.h"
#include "platform/FileSystem.h"

namespace {

struct LocalFreer {
  void operator()(LPWSTR* p) const { LocalFree(p); }
};

std::vector<std::u16string> Arguments() {
  std::vector<std::u16string> args;
  int argc = 0;
  const std::unique_ptr<LPWSTR, LocalFreer> argv(CommandLineToArgvW(GetCommandLineW(), &argc));
  if (!argv) return args;
  for (int i = 1; i < argc; ++i) {
    const wchar_t* a = argv.get()[i];
    args.emplace_back(a, a + wcslen(a));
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

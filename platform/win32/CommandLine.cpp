#include "platform/CommandLine.h"

#include <windows.h>

namespace platform {

std::vector<std::u16string> CommandLine() {
  // The wide command line, whatever the ANSI code page; split here rather
  // than by CommandLineToArgvW, which would bring in shell32.
  const wchar_t* line = GetCommandLineW();
  if (line == nullptr) return {};
  std::u16string text;
  for (const wchar_t* p = line; *p != L'\0'; ++p) text.push_back(static_cast<char16_t>(*p));
  return SplitCommandLine(text);
}

}  // namespace platform

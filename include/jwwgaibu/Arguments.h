// The tool's command line as UTF-16, the same on every system, for a tool
// with a plain main(): no wmain, wWinMain or -municode needed.
//
//   const std::vector<std::u16string> args = jwwgaibu::Arguments();
//   const std::u16string text = args.size() > 1 ? args[1] : u"";  // a typed text (#c)
#pragma once

#include <string>
#include <vector>

namespace jwwgaibu {

// The arguments the tool was started with, the program first (as argv[0]).
// On Windows they come from the wide command line, split as the C runtime
// splits it, so a Japanese text arrives whole whatever the system's ANSI
// code page; `char** argv` would hold it in that code page, with '?' for
// what it lacks. Elsewhere they are argv read as UTF-8, each byte that is
// not UTF-8 read as U+FFFD. Empty when the system cannot tell.
std::vector<std::u16string> Arguments();

}  // namespace jwwgaibu

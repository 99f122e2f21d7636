// The process's command line as UTF-16 arguments, the program first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// On Windows the wide command line, split as the C runtime splits it for
// wmain; on POSIX the argv the process was given, read as UTF-8 (bytes that
// are not UTF-8 become U+FFFD). Empty when the system cannot tell.
std::vector<std::u16string> CommandLine();

// A Windows command line split as the C runtime does: the program up to the
// first blank (or inside its quotes, taken as they stand); then arguments
// between blanks or tabs, where 2n backslashes before a double quote give n
// and the quote opens or closes a quoted part, 2n + 1 give n and the quote
// itself, other backslashes stand as they are, and "" inside a quoted part
// is one double quote.
std::vector<std::u16string> SplitCommandLine(std::u16string_view line);

// Arguments each ended by a NUL, as Linux keeps them, read as UTF-8 (U+FFFD
// for each ill-formed part); a last one without its NUL counts too.
std::vector<std::u16string> SplitNulEnded(std::string_view bytes);

}  // namespace platform

// The command line of k274host over the host library.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace k274host {

// The words after the program's name; gives the exit status (0 success, 1 a
// failed run or check, 2 a usage error).
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace k274host

/*
 * Reads the process's own arguments from procfs as raw bytes; when that cannot be opened,
 * SplitNulEnded gets an empty string.
 */
#include "platform/CommandLine.h"

#include <fstream>
#include <iterator>
#include <string>

namespace platform {

std::vector<std::u16string> CommandLine() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return SplitNulEnded(bytes);
}

}  // namespace platform

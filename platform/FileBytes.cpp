// Whole files as bytes, through the same block reader that loading uses.
#include <memory>
#include <string>

#include "platform/FileReader.h"
#include "platform/FileSystem.h"

namespace platform {

bool ReadFileBytes(const std::u16string& path, std::string& bytes) {
  FileReader file;
  if (!file.Open(path)) return false;
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
  std::string data;
  for (;;) {
    const std::ptrdiff_t got = file.Read(block.get(), kBlock);
    if (got < 0) return false;  // a directory ends here too
    if (got == 0) break;
    data.append(block.get(), static_cast<std::size_t>(got));
  }
  bytes = std::move(data);
  return true;
}

}  // namespace platform

// Reading a file a block at a time, for texts too large to hold twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // False when the file cannot be opened for reading (a directory neither).
  bool Open(const std::u16string& path);
  // Reads up to `n` bytes into `out`: the count, 0 at the end of the file,
  // -1 when reading fails.
  std::ptrdiff_t Read(char* out, std::size_t n);
  // The size of the open file as it is now, 0 when it cannot be told.
  std::size_t Size() const;

 private:
  std::intptr_t handle_ = -1;
};

}  // namespace platform

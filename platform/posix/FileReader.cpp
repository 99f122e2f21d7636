// Reading a file a block at a time on POSIX.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileReader.h"
#include "platform/FileSystem.h"
#include "platform/Internal.h"

namespace platform {

FileReader::~FileReader() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool FileReader::Open(const std::u16string& path) {
  // One successful Open per object: a second returns false and keeps the first file, while a
  // failed one leaves -1 and may be retried.
  if (handle_ >= 0 || !detail::UsablePath(path)) return false;
  handle_ = ::open(PathToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  return handle_ >= 0;
}

std::ptrdiff_t FileReader::Read(char* out, std::size_t n) {
  if (handle_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), out, n);
    // A signal that arrived before any byte was read is no failure, so the read is repeated.
    if (got < 0 && errno == EINTR) continue;
    return got;  // a directory fails here
  }
}

std::size_t FileReader::Size() const {
  struct stat st {};
  // A negative size would turn into a huge one in the cast.
  if (handle_ < 0 || ::fstat(static_cast<int>(handle_), &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::size_t>(st.st_size);
}

}  // namespace platform

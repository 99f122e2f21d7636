// Files and the executable's path on POSIX; paths are UTF-8 there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Internal.h"

namespace platform {
namespace {

struct FdTraits {
  using Value = int;
  static int None() { return -1; }
  static bool Close(int fd) { return ::close(fd) == 0; }
};
using Fd = detail::OwnedFile<FdTraits>;

// `existing` is how many bytes the file held before: overwriting them takes
// no new space, which the write limit seam honours as a full disk would.
bool WriteAll(int fd, std::string_view bytes, std::size_t existing) {
  const std::size_t allowed = detail::WritableBytes(bytes.size(), existing);
  std::size_t done = 0;
  while (done < allowed) {
    const ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return done == bytes.size();
}

// Root may write any file; a file without a single write permission bit
// counts as read-only for everybody, as its owner meant it.
bool ReadOnly(const std::string& target, const struct stat& st) {
  return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

bool Replace(const std::u16string& path, const std::string& target, const struct stat* old,
             std::string_view bytes) noexcept {
  if (detail::DirectoryLocked()) return false;
  std::string temp;
  int created = -1;
  try {
    // Everything that allocates happens before the rename.
    for (int attempt = 0; attempt < 16 && created < 0; ++attempt) {
      temp = PathToUtf8(detail::TempPathBeside(path));
      created = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (created < 0 && errno != EEXIST) break;
    }
  } catch (...) {
    if (created >= 0) {
      ::close(created);
      ::unlink(temp.c_str());
    }
    return false;
  }
  if (created < 0) return false;
  Fd fd(created);
  // A replaced file keeps its permissions.
  if (old && S_ISREG(old->st_mode)) ::fchmod(fd.get(), old->st_mode & 07777);
  if (!WriteAll(fd.get(), bytes, 0) || ::fsync(fd.get()) != 0 || !fd.Close() ||
      ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The data reached the disk before the rename, so after a crash the name
  // gives the old content or the new, each whole. The rename itself is not
  // flushed: the host reads the answer at once, and an older whole settings
  // file after a crash is as good as the newer one.
  return true;
}

WriteResult WriteInPlace(const std::string& target, std::string_view bytes) noexcept {
  // No link is followed, and a FIFO put there meanwhile must not block.
  Fd fd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return WriteResult::Unchanged;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return WriteResult::Unchanged;
  if (WriteAll(fd.get(), bytes, static_cast<std::size_t>(st.st_size)) &&
      ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd.get()) == 0 &&
      fd.Close()) {
    return WriteResult::Written;
  }
  // Neither the old content nor the new: leave nothing that reads as either.
  if (fd.get() >= 0) ::ftruncate(fd.get(), 0);
  return WriteResult::Emptied;
}

}  // namespace

bool FileExists(const std::u16string& path) {
  if (!detail::UsablePath(path)) return false;
  struct stat st {};
  return ::stat(PathToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::u16string& path) {
  if (!detail::UsablePath(path) || detail::DirectoryLocked()) return false;
  const std::string p = PathToUtf8(path);
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(p.c_str()) == 0;
}

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes) noexcept {
  std::string target;
  if (!detail::NativePath(path, target, PathToUtf8)) return false;
  struct stat st {};
  const bool exists = ::lstat(target.c_str(), &st) == 0;
  return Replace(path, target, exists ? &st : nullptr, bytes);
}

WriteResult WriteFileBytes(const std::u16string& path, std::string_view bytes) noexcept {
  std::string target;
  if (!detail::NativePath(path, target, PathToUtf8)) return WriteResult::Unchanged;
  struct stat st {};
  const bool exists = ::lstat(target.c_str(), &st) == 0;
  const bool regular = exists && S_ISREG(st.st_mode);
  if (regular && ReadOnly(target, st)) return WriteResult::Unchanged;
  if (Replace(path, target, exists ? &st : nullptr, bytes)) return WriteResult::Written;
  if (!regular) return WriteResult::Unchanged;
  return WriteInPlace(target, bytes);
}

std::u16string ExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      return PathFromUtf8(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform

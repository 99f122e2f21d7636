// Files and the executable's path on POSIX; paths are UTF-8 there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Internal.h"

namespace platform {
namespace {

// Owns one descriptor and closes it when the scope ends. A negative value means it holds nothing,
// so the result of a failed open can be wrapped directly. Copying is deleted because two owners
// would close the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int get() const { return fd_; }
  // Gives up the descriptor before closing it, so the destructor does not close it again even when
  // close reports an error. It must still hold a descriptor when called.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  // A test may cap what reaches the file, as a full disk would.
  const std::optional<std::size_t> limit = detail::WriteLimit();
  std::size_t allowed = limit ? std::min(*limit, bytes.size()) : bytes.size();
  std::size_t done = 0;
  while (done < allowed) {
    // write may take fewer bytes than asked, so the loop goes on from `done`; a signal before
    // anything was written just repeats the call.
    const ssize_t n = ::write(fd, bytes.data() + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // With a limit of 10 and 25 bytes to write, the loop ends at 10 and this gives false, so a
  // capped write counts as failed.
  return done == bytes.size();
}

// Fills the freshly created temporary file and closes it.
bool FillTemp(Fd& fd, const std::string& target, std::string_view bytes) {
  // A replaced file keeps its permissions.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    ::fchmod(fd.get(), st.st_mode & 07777);
  }
  if (!WriteAll(fd.get(), bytes)) return false;
  // The data has to be on disk before the rename gives it the target's name; otherwise a crash
  // could leave that name on an incomplete file.
  if (::fsync(fd.get()) != 0) return false;
  return fd.Close();
}

}  // namespace

bool FileExists(const std::u16string& path) {
  if (!detail::UsablePath(path)) return false;
  struct stat st {};
  return ::stat(PathToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::u16string& path) {
  if (!detail::UsablePath(path)) return false;
  const std::string p = PathToUtf8(path);
  struct stat st {};
  // lstat looks at a link itself, so a link to a folder is removed as a link and what it points to
  // stays.
  if (::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(p.c_str()) == 0;
}

bool ReadFileBytes(const std::u16string& path, std::string& bytes) {
  if (!detail::UsablePath(path)) return false;
  Fd fd(::open(PathToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  std::string data;
  struct stat st {};
  if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) {
    // The size is just a hint that saves reallocations; the loop below reads until read gives 0,
    // whatever the file's size was.
    data.reserve(static_cast<std::size_t>(st.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // a directory ends here too
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  // The caller's string is replaced once the whole file has been read; on failure it keeps its old
  // content.
  bytes = std::move(data);
  return true;
}

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes) {
  if (!detail::UsablePath(path)) return false;
  const std::string target = PathToUtf8(path);
  std::string temp;
  int created = -1;
  // O_EXCL refuses a name that is already taken. That case alone leads to another name, up to 16
  // in all; a different error ends the search at once.
  for (int attempt = 0; attempt < 16 && created < 0; ++attempt) {
    temp = PathToUtf8(detail::TempPathBeside(path));
    created = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created < 0 && errno != EEXIST) break;
  }
  if (created < 0) return false;
  Fd fd(created);
  // The rename swaps the file in one step, so a reader finds either the old content or the new. If
  // filling or renaming fails, the temporary file is removed.
  if (!FillTemp(fd, target, bytes) || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; the data is already on disk.
  const std::u16string dir = DirectoryOf(path);
  Fd dirFd(::open(dir.empty() ? "." : PathToUtf8(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() >= 0) ::fsync(dirFd.get());
  return true;
}

std::u16string ExecutablePath() {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    // readlink cuts a long path without saying so. A result that fills the buffer may be cut, so
    // 256 bytes in a buffer of 256 lead to another try with 512.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(n));
      return PathFromUtf8(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform

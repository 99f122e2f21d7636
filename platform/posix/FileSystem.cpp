// Files and the executable's path on POSIX; paths are UTF-8 there.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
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

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

// Writes all of `data` or fails.
struct FdWrite {
  int fd;
  bool operator()(const char* data, std::size_t n) const {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t wrote = ::write(fd, data + done, n - done);
      if (wrote < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += static_cast<std::size_t>(wrote);
    }
    return true;
  }
};
using FdSink = detail::LimitedSink<FdWrite>;

// Root may write any file; a file without a single write permission bit
// counts as read-only for everybody, as its owner meant it.
bool ReadOnly(const std::string& target, const struct stat& st) {
  return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `fd` is the file that `name` names right now.
bool StillNamed(int fd, const std::string& name) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && SameFile(open, named);
}

// A writer holds its temporary file with an exclusive advisory lock from its
// creation until it is renamed or removed; the lock goes with the process,
// so a file nobody holds was left by a write that never ended. False when
// the file was removed before it could be held (a sweep took it for a left
// one): the writer then takes another name. A file system without locks
// leaves the file unheld, and then no sweep can remove it either.
bool Hold(int fd, const std::string& name) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
  return StillNamed(fd, name);
}

bool Replace(const std::u16string& path, const std::string& target, const struct stat* old,
             ByteSource& source) {
  if (detail::DirectoryLocked()) return false;
  std::u16string temp16;
  std::string temp;
  int created = -1;
  try {
    // Everything that allocates happens before the rename.
    for (int attempt = 0; attempt < 16 && created < 0; ++attempt) {
      temp16 = detail::TempPathBeside(path);
      temp = PathToUtf8(temp16);
      created = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (created < 0 && errno != EEXIST) break;
      if (created >= 0 && !Hold(created, temp)) {
        ::close(created);
        created = -1;
      }
    }
  } catch (...) {
    if (created >= 0) {
      ::unlink(temp.c_str());
      ::close(created);
    }
    return false;
  }
  if (created < 0) return false;
  Fd fd(created);
  // A replaced file keeps its permissions.
  if (old && S_ISREG(old->st_mode)) ::fchmod(fd.get(), old->st_mode & 07777);
  bool written = false;
  try {
    FdSink sink(FdWrite{fd.get()}, 0);
    written = source.WriteTo(sink) && !sink.Failed() && ::fsync(fd.get()) == 0;
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  if (written) {
    if (const auto& hook = detail::HeldTempHook()) {
      try {
        hook(temp16);
      } catch (...) {
        written = false;
      }
    }
  }
  // Renamed while still held, so that no sweep sees it unheld under its name.
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  fd.Close();
  // The data reached the disk before the rename, so after a crash the name
  // gives the old content or the new, each whole. The rename itself is not
  // flushed: the host reads the answer at once, and an older whole settings
  // file after a crash is as good as the newer one.
  return true;
}

WriteResult WriteInPlace(const std::string& target, ByteSource& source) {
  // No link is followed, and a FIFO put there meanwhile must not block.
  Fd fd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return WriteResult::Unchanged;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return WriteResult::Unchanged;
  if (const auto& hook = detail::InPlaceWriteHook()) hook();
  // Cut to nothing before the first byte goes in: a write stopped at any
  // point (killed, the power gone) leaves the first part of the new content,
  // never its start followed by the old content's tail.
  if (::ftruncate(fd.get(), 0) != 0) return WriteResult::Unchanged;
  bool written = false;
  try {
    FdSink sink(FdWrite{fd.get()}, static_cast<std::size_t>(st.st_size));
    written = source.WriteTo(sink) && !sink.Failed();
  } catch (...) {
    ::ftruncate(fd.get(), 0);
    throw;
  }
  if (written && ::fsync(fd.get()) == 0 && fd.Close()) return WriteResult::Written;
  // Neither the old content nor the new: leave nothing that reads as either.
  if (fd.get() >= 0) ::ftruncate(fd.get(), 0);
  return WriteResult::Emptied;
}

}  // namespace

namespace detail {

void RemoveLeftTempFiles(const std::u16string& path) noexcept {
  if (DirectoryLocked()) return;
  try {
    std::string dir = PathToUtf8(DirectoryOf(path));
    if (dir.empty()) dir = "./";
    const std::unique_ptr<DIR, DirCloser> listing(::opendir(dir.c_str()));
    if (!listing) return;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(listing.get())) {
      if (!IsTempName(PathFromUtf8(entry->d_name))) continue;
      const std::string name = dir + entry->d_name;
      // Not a link, nor a file of somebody else's.
      Fd fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      struct stat st {};
      if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me) {
        continue;
      }
      // Held by its writer, or not provably free: it stays.
      if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
      if (StillNamed(fd.get(), name)) ::unlink(name.c_str());
    }
  } catch (...) {
  }
}

}  // namespace detail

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
  detail::WholeBytes source(bytes);
  return Replace(path, target, exists ? &st : nullptr, source);
}

WriteResult WriteFileBytes(const std::u16string& path, std::string_view bytes) noexcept {
  detail::WholeBytes source(bytes);
  return WriteFileBytes(path, source);
}

WriteResult WriteFileBytes(const std::u16string& path, ByteSource& source) noexcept {
  std::string target;
  if (!detail::NativePath(path, target, PathToUtf8)) return WriteResult::Unchanged;
  struct stat st {};
  const bool exists = ::lstat(target.c_str(), &st) == 0;
  const bool regular = exists && S_ISREG(st.st_mode);
  if (regular && ReadOnly(target, st)) return WriteResult::Unchanged;
  detail::RemoveLeftTempFiles(path);
  // A source that throws has left the file as it was, or cut to nothing in
  // place; it is not asked again.
  try {
    if (Replace(path, target, exists ? &st : nullptr, source)) return WriteResult::Written;
  } catch (...) {
    return WriteResult::Unchanged;
  }
  if (!regular) return WriteResult::Unchanged;
  try {
    return WriteInPlace(target, source);
  } catch (...) {
    return WriteResult::Emptied;
  }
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

#include "host/process/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/FileSystem.h"

namespace k274host::os {

using platform::PathToUtf8;
namespace {

NodeKind KindOf(mode_t m) {
  if (S_ISREG(m)) return NodeKind::File;
  if (S_ISLNK(m)) return NodeKind::Link;
  if (S_ISDIR(m)) return NodeKind::Folder;
  if (S_ISFIFO(m)) return NodeKind::Fifo;
  if (S_ISCHR(m) || S_ISBLK(m)) return NodeKind::Device;
  return NodeKind::Other;
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

std::string Refusal(const std::string& path, NodeKind kind) {
  return path + " is " + KindName(kind) + ", not a regular file";
}

// Opens without following a link and without waiting (a FIFO with no
// writer, a device), then makes sure a regular file was opened.
std::string OpenRegular(const std::string& path, int flags, Fd& f) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return Refusal(path, KindOf(st.st_mode));
  f.fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (f.fd < 0) {
    if (errno == ELOOP) return Refusal(path, NodeKind::Link);
    return path + ": " + std::strerror(errno);
  }
  if (fstat(f.fd, &st) != 0) return path + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return Refusal(path, KindOf(st.st_mode));
  return "";
}

}  // namespace

NodeKind KindAt(const std::u16string& path) {
  struct stat st {};
  if (lstat(PathToUtf8(path).c_str(), &st) != 0) return NodeKind::Absent;
  return KindOf(st.st_mode);
}

std::string WriteRegularFile(const std::u16string& path, std::string_view bytes) {
  const std::string p = PathToUtf8(path);
  Fd f;
  if (std::string why = OpenRegular(p, O_WRONLY | O_CREAT, f); !why.empty()) return why;
  if (ftruncate(f.fd, 0) != 0) return p + ": " + std::strerror(errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(f.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return p + ": " + std::strerror(errno);
    done += static_cast<size_t>(n);
  }
  if (close(f.fd) != 0) {
    f.fd = -1;
    return p + ": " + std::strerror(errno);
  }
  f.fd = -1;
  return "";
}

std::string ReadRegularFile(const std::u16string& path, std::string& bytes, std::size_t limit) {
  const std::string p = PathToUtf8(path);
  Fd f;
  if (std::string why = OpenRegular(p, O_RDONLY, f); !why.empty()) return why;
  bytes.clear();
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = read(f.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return p + ": " + std::strerror(errno);
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > limit) return p + " is larger than the limit";
    bytes.append(buf, static_cast<size_t>(n));
  }
  return "";
}

std::string CopyRegularFile(const std::u16string& from, const std::u16string& to,
                            std::uint64_t most, std::uint64_t& copied) {
  copied = 0;
  const std::string src = PathToUtf8(from), dst = PathToUtf8(to);
  Fd in;
  if (std::string why = OpenRegular(src, O_RDONLY, in); !why.empty()) return why;
  struct stat st {};
  if (fstat(in.fd, &st) != 0) return src + ": " + std::strerror(errno);
  std::string tooLarge = "larger than " + std::to_string(most) + " bytes";
  if (static_cast<std::uint64_t>(st.st_size) > most) return tooLarge;
  Fd out;
  if (std::string why = OpenRegular(dst, O_WRONLY | O_CREAT, out); !why.empty()) return why;
  if (ftruncate(out.fd, 0) != 0) return dst + ": " + std::strerror(errno);
  std::vector<char> buf(std::size_t{1} << 20);
  for (;;) {
    const ssize_t n = read(in.fd, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return src + ": " + std::strerror(errno);
    if (n == 0) break;
    if (copied + static_cast<std::uint64_t>(n) > most) return tooLarge;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(out.fd, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return dst + ": " + std::strerror(errno);
      done += w;
    }
    copied += static_cast<std::uint64_t>(n);
  }
  fchmod(out.fd, st.st_mode & 07777);
  if (close(out.fd) != 0) {
    out.fd = -1;
    return dst + ": " + std::strerror(errno);
  }
  out.fd = -1;
  return "";
}

}  // namespace k274host::os

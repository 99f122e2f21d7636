// Real failing places on POSIX: permissions, the effective user, a small
// memory filesystem in a mount namespace of the test's own.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/FileSystem.h"
#include "platform/TestPlaces.h"

namespace platform::testplaces {
namespace {

constexpr uid_t kNobody = 65534;

// Whether a new file can be made in `dir` right now.
bool CanCreateIn(const std::string& dir) {
  const std::string probe = dir + "/.k274-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

LockedDirectory::LockedDirectory(const std::u16string& dir) : dir_(dir) {
  const std::string d = PathToUtf8(dir_);
  if (::chmod(d.c_str(), 0555) != 0) return;
  if (::geteuid() == 0) {
    if (::seteuid(kNobody) != 0) return;
    becameNobody_ = true;
  }
  locked_ = !CanCreateIn(d);
}

LockedDirectory::~LockedDirectory() {
  if (becameNobody_) static_cast<void>(::seteuid(0));
  ::chmod(PathToUtf8(dir_).c_str(), 0755);
}

bool MountSmallFilesystem(const std::u16string& dir, std::size_t bytes) {
  if (::geteuid() != 0) return false;
  static const bool ownNamespace =
      ::unshare(CLONE_NEWNS) == 0 &&
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  if (!ownNamespace) return false;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  return ::mount("k274test", PathToUtf8(dir).c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                 options.c_str()) == 0;
}

}  // namespace platform::testplaces

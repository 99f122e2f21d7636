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

SmallFilesystem::SmallFilesystem(const std::u16string& dir, std::size_t bytes) : dir_(dir) {
  if (::geteuid() != 0) return;
  static const bool ownNamespace =
      ::unshare(CLONE_NEWNS) == 0 &&
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  if (!ownNamespace) return;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  mounted_ = ::mount("k274test", PathToUtf8(dir).c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                     options.c_str()) == 0;
}

// Unmounted, the directory is an empty one of the test's folder again, which
// goes with that folder.
SmallFilesystem::~SmallFilesystem() {
  if (mounted_) ::umount2(PathToUtf8(dir_).c_str(), MNT_DETACH);
}

}  // namespace platform::testplaces

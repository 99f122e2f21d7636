// Windows has neither of the real failing places the tests use on POSIX:
// the tests take the seams there.
#include "platform/TestPlaces.h"

namespace platform::testplaces {

LockedDirectory::LockedDirectory(const std::u16string& dir) : dir_(dir) {}
LockedDirectory::~LockedDirectory() = default;

bool MountSmallFilesystem(const std::u16string&, std::size_t) {
  return false;
}

}  // namespace platform::testplaces

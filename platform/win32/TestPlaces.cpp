// Windows has neither of the real failing places the tests use on POSIX:
// the tests take the seams there.
#include "platform/TestPlaces.h"

namespace platform::testplaces {

LockedDirectory::LockedDirectory(const std::u16string& dir) : dir_(dir) {}
LockedDirectory::~LockedDirectory() = default;

SmallFilesystem::SmallFilesystem(const std::u16string& dir, std::size_t) : dir_(dir) {}
SmallFilesystem::~SmallFilesystem() = default;

}  // namespace platform::testplaces

// Memory advice on Windows: large pages need a privilege an ordinary user
// lacks and memory committed at once, so the system's own pages stay.
#include "platform/Memory.h"

namespace platform {

void AdviseLargePages(void*, std::size_t) noexcept {}

}  // namespace platform

// Memory advice on POSIX: transparent huge pages, where the kernel gives
// them on request.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/Memory.h"

namespace platform {

void AdviseLargePages(void* p, std::size_t bytes) noexcept {
#ifdef MADV_HUGEPAGE
  const long page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0) return;
  const auto size = static_cast<std::uintptr_t>(page);
  const auto first = (reinterpret_cast<std::uintptr_t>(p) + size - 1) / size * size;
  const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) / size * size;
  // Only advice: a kernel without huge pages refuses it, and nothing changes.
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace platform

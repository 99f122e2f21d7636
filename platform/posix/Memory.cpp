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
  const auto size = static_cast<std::size_t>(page);
  char* const base = static_cast<char*>(p);
  const std::size_t lead = (size - reinterpret_cast<std::uintptr_t>(base) % size) % size;
  if (bytes <= lead) return;
  const std::size_t whole = (bytes - lead) / size * size;
  // Only advice: a kernel without huge pages refuses it, and nothing changes.
  if (whole > 0) ::madvise(base + lead, whole, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace platform

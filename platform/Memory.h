// Advice to the system about memory the library holds.
#pragma once

#include <cstddef>

namespace platform {

// Asks for the pages of [p, p + bytes) to be large ones where the system
// offers them on request: one page fault then brings in what would take
// hundreds, for the large arrays of a loaded model. Only the whole pages
// inside the range are concerned; nothing else changes, and where there is
// no such offer it does nothing.
void AdviseLargePages(void* p, std::size_t bytes) noexcept;

}  // namespace platform

// Replaceable platform behaviour for tests. Production code never sets these.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace platform::seams {

// Replaces the Esc key probe; an empty function restores the real one.
void SetEscKeyProbe(std::function<bool()> probe);

// Makes the next writes of ReplaceFileBytes fail after `bytes` bytes have
// reached the temporary file, as a full disk would; nullopt restores normal
// writing.
void SetWriteLimit(std::optional<std::size_t> bytes);

}  // namespace platform::seams

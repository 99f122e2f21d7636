// Pieces shared between the portable and the OS-specific halves of the
// platform layer. Not for use outside platform/.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::detail {

std::u16string DecodeUtf8(std::string_view bytes);
std::u16string DecodeAnsi(std::string_view bytes);  // OS-specific

// False for a path the system cannot take whole: empty, or holding a NUL,
// which would cut it short and name another file.
inline bool UsablePath(std::u16string_view path) {
  return !path.empty() && path.find(u'\0') == std::u16string_view::npos;
}

// A name for a new file in the directory of `path`, different on every call.
std::u16string TempPathBeside(const std::u16string& path);

// Current seam settings (seams.cpp).
const std::function<bool()>& EscKeyProbe();
std::optional<std::size_t> WriteLimit();
bool DirectoryLocked();

// How many of `size` bytes a write may put into a file that held `existing`
// bytes before, under the write limit seam.
inline std::size_t WritableBytes(std::size_t size, std::size_t existing) {
  const std::optional<std::size_t> limit = WriteLimit();
  if (!limit || size <= existing || size - existing <= *limit) return size;
  return existing + *limit;
}

}  // namespace platform::detail

// Reading a file a block at a time on Windows.
#include <windows.h>

#include <algorithm>

#include "platform/FileReader.h"
#include "platform/Internal.h"

namespace platform {
namespace {

// The header shared with POSIX keeps the handle as an integer.
HANDLE AsHandle(std::intptr_t h) {
  return reinterpret_cast<HANDLE>(h);  // NOLINT(performance-no-int-to-ptr): back from that integer
}

}  // namespace

FileReader::~FileReader() {
  if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
}

// A reader that already holds a file refuses another, so the open handle is never overwritten and
// leaked.
bool FileReader::Open(const std::u16string& path) {
  if (handle_ != -1 || !detail::UsablePath(path)) return false;
  const std::wstring wide(path.begin(), path.end());
  const HANDLE h = ::CreateFileW(
      wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

// Gives the bytes read, which may be fewer than `n`, 0 at the end of the file, or -1 on failure or
// when nothing is open.
std::ptrdiff_t FileReader::Read(char* out, std::size_t n) {
  if (handle_ == -1) return -1;
  DWORD got = 0;
  // Capped before the cast to 32 bits: an `n` of 4 GiB would otherwise become 0 and look like the
  // end.
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
  if (!::ReadFile(AsHandle(handle_), out, ask, &got, nullptr)) return -1;
  return static_cast<std::ptrdiff_t>(got);
}

std::size_t FileReader::Size() const {
  LARGE_INTEGER size{};
  if (handle_ == -1 || !::GetFileSizeEx(AsHandle(handle_), &size) || size.QuadPart < 0) return 0;
  return static_cast<std::size_t>(size.QuadPart);
}

}  // namespace platform

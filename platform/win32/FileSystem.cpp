// Files and the executable's path on Windows, always through the wide API.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Internal.h"

namespace platform {
namespace {

std::wstring Wide(const std::u16string& s) {
  return std::wstring(s.begin(), s.end());
}

struct HandleTraits {
  using Value = HANDLE;
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE h) { return ::CloseHandle(h) != 0; }
};
using Handle = detail::OwnedFile<HandleTraits>;

// Writes all of `data` or fails.
struct HandleWrite {
  HANDLE h;
  bool operator()(const char* data, std::size_t n) const {
    std::size_t done = 0;
    while (done < n) {
      const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
      DWORD wrote = 0;
      if (!::WriteFile(h, data + done, ask, &wrote, nullptr) || wrote == 0) return false;
      done += wrote;
    }
    return true;
  }
};
using HandleSink = detail::LimitedSink<HandleWrite>;

bool Replace(const std::u16string& path, const std::wstring& target, ByteSource& source) {
  if (detail::DirectoryLocked()) return false;
  std::wstring temp;
  HANDLE created = INVALID_HANDLE_VALUE;
  try {
    for (int attempt = 0; attempt < 16 && created == INVALID_HANDLE_VALUE; ++attempt) {
      temp = Wide(detail::TempPathBeside(path));
      created = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
      if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
  } catch (...) {
    if (created != INVALID_HANDLE_VALUE) {
      ::CloseHandle(created);
      ::DeleteFileW(temp.c_str());
    }
    return false;
  }
  if (created == INVALID_HANDLE_VALUE) return false;
  // Open without any sharing, the file cannot be deleted while it is
  // written: a sweep by another run leaves it alone. The handle goes with
  // the process, so a file nobody holds was left by a write that never ended.
  Handle file(created);
  bool written = false;
  try {
    HandleSink sink(HandleWrite{file.get()}, 0);
    written = source.WriteTo(sink) && !sink.Failed() && ::FlushFileBuffers(file.get());
  } catch (...) {
    file.Close();
    ::DeleteFileW(temp.c_str());
    throw;
  }
  if (written) {
    if (const auto& hook = detail::HeldTempHook()) {
      try {
        hook(std::u16string(temp.begin(), temp.end()));
      } catch (...) {
        written = false;
      }
    }
  }
  // A link at the target is replaced by the move, not followed. Between the
  // close and the move a sweep could take the file; the move then fails and
  // the write goes on in place.
  if (!written || !file.Close() ||
      !::MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    if (file.valid()) file.Close();
    ::DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

WriteResult WriteInPlace(const std::wstring& target, ByteSource& source) {
  Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) return WriteResult::Unchanged;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return WriteResult::Unchanged;
  if (const auto& hook = detail::InPlaceWriteHook()) hook();
  // Cut to nothing before the first byte goes in (the file pointer is at its
  // start): a write stopped at any point leaves the first part of the new
  // content, never its start followed by the old content's tail.
  if (!::SetEndOfFile(file.get())) return WriteResult::Unchanged;
  // Neither the old content nor the new: leave nothing that reads as either.
  const auto empty = [&] {
    if (!file.valid()) return;
    LARGE_INTEGER zero{};
    if (::SetFilePointerEx(file.get(), zero, nullptr, FILE_BEGIN)) ::SetEndOfFile(file.get());
  };
  bool written = false;
  try {
    HandleSink sink(HandleWrite{file.get()}, static_cast<std::size_t>(size.QuadPart));
    written = source.WriteTo(sink) && !sink.Failed();
  } catch (...) {
    empty();
    throw;
  }
  if (written && ::FlushFileBuffers(file.get()) && file.Close()) return WriteResult::Written;
  empty();
  return WriteResult::Emptied;
}

}  // namespace

namespace detail {

void RemoveLeftTempFiles(const std::u16string& path) noexcept {
  if (DirectoryLocked()) return;
  try {
    const std::u16string dir = DirectoryOf(path);
    WIN32_FIND_DATAW found{};
    const HANDLE listing = ::FindFirstFileExW(Wide(dir + u"~k274-*.tmp").c_str(), FindExInfoBasic,
                                              &found, FindExSearchNameMatch, nullptr, 0);
    if (listing == INVALID_HANDLE_VALUE) return;
    struct Closer {
      HANDLE h;
      ~Closer() { ::FindClose(h); }
    } closer{listing};
    do {
      // The pattern also matches short names and other cases: the name itself decides.
      const std::u16string name(reinterpret_cast<const char16_t*>(found.cFileName));
      if (!IsTempName(name) ||
          (found.dwFileAttributes &
           (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY))) {
        continue;
      }
      // Refused while its writer holds it open.
      ::DeleteFileW(Wide(dir + name).c_str());
    } while (::FindNextFileW(listing, &found));
  } catch (...) {
  }
}

}  // namespace detail

bool FileExists(const std::u16string& path) {
  if (!detail::UsablePath(path)) return false;
  const DWORD attr = ::GetFileAttributesW(Wide(path).c_str());
  return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::u16string& path) {
  if (!detail::UsablePath(path) || detail::DirectoryLocked()) return false;
  return ::DeleteFileW(Wide(path).c_str()) != 0;
}

bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes) noexcept {
  std::wstring target;
  detail::WholeBytes source(bytes);
  return detail::NativePath(path, target, Wide) && Replace(path, target, source);
}

WriteResult WriteFileBytes(const std::u16string& path, std::string_view bytes) noexcept {
  detail::WholeBytes source(bytes);
  return WriteFileBytes(path, source);
}

WriteResult WriteFileBytes(const std::u16string& path, ByteSource& source) noexcept {
  std::wstring target;
  if (!detail::NativePath(path, target, Wide)) return WriteResult::Unchanged;
  // Tested by the attribute: not every system refuses to move a file over a
  // read-only one.
  const DWORD attr = ::GetFileAttributesW(target.c_str());
  const bool exists = attr != INVALID_FILE_ATTRIBUTES;
  const bool regular =
      exists && !(attr & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
  if (regular && (attr & FILE_ATTRIBUTE_READONLY)) return WriteResult::Unchanged;
  detail::RemoveLeftTempFiles(path);
  // A source that throws has left the file as it was, or cut to nothing in
  // place; it is not asked again.
  try {
    if (Replace(path, target, source)) return WriteResult::Written;
  } catch (...) {
    return WriteResult::Unchanged;
  }
  if (!regular) return WriteResult::Unchanged;
  try {
    return WriteInPlace(target, source);
  } catch (...) {
    return WriteResult::Emptied;
  }
}

std::u16string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return std::u16string(buffer.begin(), buffer.end());
    }
    if (buffer.size() >= std::size_t{32768} * 2) return {};
    buffer.resize(buffer.size() * 2);  // the name was cut
  }
}

}  // namespace platform

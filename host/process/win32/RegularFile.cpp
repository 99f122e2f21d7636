#include "host/process/RegularFile.h"

#include <windows.h>

#include <vector>

#include "platform/FileSystem.h"

namespace k274host::os {

using platform::PathToUtf8;
namespace {

std::wstring W(const std::u16string& s) {
  return std::wstring(s.begin(), s.end());
}

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// The kind of an open handle: a reparse point (a link) is opened as itself.
NodeKind KindOfHandle(HANDLE h) {
  switch (GetFileType(h)) {
    case FILE_TYPE_CHAR:
      return NodeKind::Device;
    case FILE_TYPE_PIPE:
      return NodeKind::Fifo;
    case FILE_TYPE_DISK:
      break;
    default:
      return NodeKind::Other;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) return NodeKind::Other;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return NodeKind::Link;
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return NodeKind::Folder;
  return NodeKind::File;
}

std::string Refusal(const std::u16string& path, NodeKind kind) {
  return PathToUtf8(path) + " is " + KindName(kind) + ", not a regular file";
}

std::string Failed(const std::u16string& path) {
  return PathToUtf8(path) + ": Windows error " + std::to_string(GetLastError());
}

std::string OpenRegular(const std::u16string& path, DWORD access, DWORD disposition, Handle& f) {
  const NodeKind before = KindAt(path);
  if (before != NodeKind::Absent && before != NodeKind::File) return Refusal(path, before);
  f.h = CreateFileW(W(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (f.h == INVALID_HANDLE_VALUE) return Failed(path);
  if (const NodeKind k = KindOfHandle(f.h); k != NodeKind::File) return Refusal(path, k);
  return "";
}

}  // namespace

NodeKind KindAt(const std::u16string& path) {
  const DWORD attrs = GetFileAttributesW(W(path).c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) {
    // Device names (NUL, CON, COM1) have no attributes but open.
    Handle h;
    h.h = CreateFileW(W(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, 0, nullptr);
    return h.h == INVALID_HANDLE_VALUE ? NodeKind::Absent : KindOfHandle(h.h);
  }
  if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) return NodeKind::Link;
  if (attrs & FILE_ATTRIBUTE_DIRECTORY) return NodeKind::Folder;
  Handle h;
  h.h = CreateFileW(W(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  return h.h == INVALID_HANDLE_VALUE ? NodeKind::File : KindOfHandle(h.h);
}

std::string WriteRegularFile(const std::u16string& path, std::string_view bytes) {
  Handle f;
  if (std::string why = OpenRegular(path, GENERIC_WRITE, OPEN_ALWAYS, f); !why.empty()) return why;
  if (!SetEndOfFile(f.h)) return Failed(path);
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t left = bytes.size() - done;
    const DWORD chunk = static_cast<DWORD>(left < (1u << 20) ? left : (1u << 20));
    DWORD wrote = 0;
    if (!WriteFile(f.h, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
      return Failed(path);
    }
    done += wrote;
  }
  if (!CloseHandle(f.h)) {
    f.h = INVALID_HANDLE_VALUE;
    return Failed(path);
  }
  f.h = INVALID_HANDLE_VALUE;
  return "";
}

std::string ReadRegularFile(const std::u16string& path, std::string& bytes, std::size_t limit) {
  Handle f;
  if (std::string why = OpenRegular(path, GENERIC_READ, OPEN_EXISTING, f); !why.empty()) {
    return why;
  }
  bytes.clear();
  char buf[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(f.h, buf, sizeof buf, &got, nullptr)) return Failed(path);
    if (got == 0) break;
    if (bytes.size() + got > limit) return PathToUtf8(path) + " is larger than the limit";
    bytes.append(buf, got);
  }
  return "";
}

std::string CopyRegularFile(const std::u16string& from, const std::u16string& to,
                            std::uint64_t most, std::uint64_t& copied) {
  copied = 0;
  Handle in;
  if (std::string why = OpenRegular(from, GENERIC_READ, OPEN_EXISTING, in); !why.empty()) {
    return why;
  }
  std::string tooLarge = "larger than " + std::to_string(most) + " bytes";
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(in.h, &size)) return Failed(from);
  if (static_cast<std::uint64_t>(size.QuadPart) > most) return tooLarge;
  Handle out;
  if (std::string why = OpenRegular(to, GENERIC_WRITE, OPEN_ALWAYS, out); !why.empty()) return why;
  if (!SetEndOfFile(out.h)) return Failed(to);
  std::vector<char> buf(std::size_t{1} << 20);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in.h, buf.data(), static_cast<DWORD>(buf.size()), &got, nullptr)) {
      return Failed(from);
    }
    if (got == 0) break;
    if (copied + got > most) return tooLarge;
    DWORD wrote = 0;
    if (!WriteFile(out.h, buf.data(), got, &wrote, nullptr) || wrote != got) return Failed(to);
    copied += got;
  }
  if (!CloseHandle(out.h)) {
    out.h = INVALID_HANDLE_VALUE;
    return Failed(to);
  }
  out.h = INVALID_HANDLE_VALUE;
  return "";
}

}  // namespace k274host::os

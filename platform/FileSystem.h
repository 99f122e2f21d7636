// Files and the running executable.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool FileExists(const std::u16string& path);  // a file, not a directory
bool RemoveFile(const std::u16string& path);  // true when the file is gone by this call

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileBytes(const std::u16string& path, std::string& bytes);

// Writes bytes to a temporary file beside `path` and renames it over `path`.
// On failure the temporary file is removed and `path` is left as it was.
// A link at `path` is replaced itself, its target is not written.
bool ReplaceFileBytes(const std::u16string& path, std::string_view bytes) noexcept;

enum class WriteResult {
  Written,    // the file holds exactly the new bytes
  Unchanged,  // nothing was written: the file is as it was, or still absent
  Emptied,    // a write in place failed part-way; the file was cut to length 0
};

// Makes `bytes` the content of the existing or new file `path`. First by
// ReplaceFileBytes; where that cannot be done (no file may be created beside
// it, no room for a second copy) by overwriting the file in place, which
// needs no space beyond its own. A read-only file (no write permission, or
// the read-only attribute) is never written, and a link is never written
// through.
WriteResult WriteFileBytes(const std::u16string& path, std::string_view bytes) noexcept;

std::u16string ExecutablePath();                         // full path of the running executable
std::u16string DirectoryOf(const std::u16string& path);  // up to and including the last separator
std::u16string ChangeExtension(const std::u16string& path,
                               std::u16string_view ext);  // ext with its "."

// Conversions between the library's UTF-16 paths and the OS's own.
std::string PathToUtf8(std::u16string_view path);
std::u16string PathFromUtf8(std::string_view path);

}  // namespace platform

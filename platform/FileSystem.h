// Files and the running executable.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool FileExists(const std::u16string& path);  // a file, not a directory
bool RemoveFile(const std::u16string& path);  // true when the file is gone by this call

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileBytes(const std::u16string& path, std::string& bytes);

// Receives the bytes of a file a piece at a time, in order; false once
// writing has failed (nothing more needs to come).
class ByteSink {
 public:
  virtual bool Put(std::string_view bytes) = 0;

 protected:
  ~ByteSink() = default;
};

// Gives the bytes of a file a piece at a time to a sink, from the first
// byte on, so that a large file is written without being held whole. A write
// may ask for them more than once (a second way after the first failed), and
// each time they must be the same. False when the sink refused a piece; what
// it throws ends the write as a failed one.
class ByteSource {
 public:
  virtual bool WriteTo(ByteSink& sink) = 0;

 protected:
  ~ByteSource() = default;
};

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
// The same from a source of pieces. A source that throws ends the write as a
// failed one: Unchanged while it wrote the temporary file (removed), Emptied
// while it wrote in place.
WriteResult WriteFileBytes(const std::u16string& path, ByteSource& source) noexcept;

std::u16string ExecutablePath();                         // full path of the running executable
std::u16string DirectoryOf(const std::u16string& path);  // up to and including the last separator
std::u16string ChangeExtension(const std::u16string& path,
                               std::u16string_view ext);  // ext with its "."

// Conversions between the library's UTF-16 paths and the OS's own.
std::string PathToUtf8(std::u16string_view path);
std::u16string PathFromUtf8(std::string_view path);

}  // namespace platform

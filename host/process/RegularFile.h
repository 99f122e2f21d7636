// The files of a run of the stand-in host: written and read only as regular
// files, never through a symbolic link, and never waiting on a FIFO or a
// device that stands where a file was expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace k274host::os {

enum class NodeKind { Absent, File, Link, Folder, Fifo, Device, Other };

// What lies at `path`, a link taken as itself.
NodeKind KindAt(const std::u16string& path);

// "a symbolic link", "a FIFO", ... for messages.
std::string KindName(NodeKind kind);

// Writes `bytes` into the regular file at `path`, creating it when absent.
// Gives "" on success, otherwise why nothing was written (a link, FIFO,
// device or folder at `path` is refused before it is opened, and checked
// again on the open file).
std::string WriteRegularFile(const std::u16string& path, std::string_view bytes);

// Reads the regular file at `path` into `bytes`, at most `limit` bytes.
// Gives "" on success, otherwise why not, as above.
std::string ReadRegularFile(const std::u16string& path, std::string& bytes,
                            std::size_t limit = std::size_t{1} << 30);

// Copies the regular file at `from` to the regular file at `to` (created or
// replaced) a block at a time, with `from`'s permissions; `copied` gets the
// bytes copied. A file of more than `most` bytes is not copied (checked
// before and while copying): the result then starts with "larger than".
std::string CopyRegularFile(const std::u16string& from, const std::u16string& to,
                            std::uint64_t most, std::uint64_t& copied);

}  // namespace k274host::os

// The folders of a run: the run folder with its copy of the tool's folder,
// the exchange file found in any case, and the clean-up.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace k274host {

// A new folder under the system's temporary folder, only ours; empty with
// `why` set when none can be made.
std::filesystem::path FreshFolder(const std::string& prefix, std::string& why);

// At most this much of a tool's folder is copied: a transform's folder is
// small, a tool in a shared folder (/usr/bin, a download folder) would copy
// it whole.
inline constexpr std::uint64_t kMostCopied = std::uint64_t{512} << 20;

struct FolderCopy {
  std::vector<std::string> notCopied;  // special files and links out of the folder, with why
  std::uint64_t bytes = 0;
};

// Copies the tool's folder `from` into `to` with its subfolders, a block at
// a time: regular files, and links to regular files or folders inside it as
// what they name; no link out of it, no special file, and no exchange file
// (in any case) at its top. "" when done; otherwise why not: "time" when
// the deadline passed, or the folder is larger than `most`, naming the file
// that crossed it.
std::string CopyToolFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::chrono::steady_clock::time_point deadline, FolderCopy& copy,
                           std::uint64_t most = kMostCopied);

// The entries of `folder` named JWC_TEMP.TXT in any case, as Windows matches
// file names.
std::vector<std::filesystem::path> ExchangeFilesIn(const std::filesystem::path& folder);

// Whether `name` is JWC_TEMP.TXT in some case.
bool IsExchangeName(const std::u16string& name);

// Removes a folder and everything in it; "" when it is gone, else why not.
std::string RemoveFolder(const std::filesystem::path& folder);

}  // namespace k274host

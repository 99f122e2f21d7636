/*
 * Makes a run's folders, fills one with a copy of the tool's folder and clears it away afterwards.
 * The copying is a recursion: Folder walks a directory, Entry decides what each entry is and
 * whether to follow it, and File copies the bytes, all three sharing one FolderCopy that holds the
 * running byte count and the list of skipped entries. An empty string means carry on; any other
 * stops the whole walk and is handed up to the caller. What can merely be left out is noted in the
 * list instead.
 */
#include "host/RunFolder.h"

#include <random>
#include <system_error>

#include "host/Text.h"
#include "host/process/RegularFile.h"

namespace k274host {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string P8(const fs::path& p) {
  return U8(p.u16string());
}

char16_t Upper(char16_t c) {
  // Folding a to z is enough here, because the name it is compared with is plain ASCII.
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Whether `p` lies inside `root` (both canonical).
bool Inside(const fs::path& p, const fs::path& root) {
  // Compares whole path elements, not characters, so /a/bc is not inside /a/b. A path equal to the
  // root counts as inside.
  auto r = root.begin();
  auto i = p.begin();
  for (; r != root.end(); ++r, ++i) {
    if (i == p.end() || *i != *r) return false;
  }
  return true;
}

class Copier {
 public:
  Copier(const fs::path& root, const fs::path& into, Clock::time_point deadline, FolderCopy& copy,
         std::uint64_t most)
      : deadline_(deadline), copy_(copy), most_(most) {
    std::error_code ec;
    // Links are judged by their canonical targets, so the root has to be canonical as well;
    // otherwise a root reached through a link would make its own files look foreign.
    root_ = fs::canonical(root, ec);
    into_ = fs::canonical(into, ec);
  }
  std::string Folder(const fs::path& from, const fs::path& to, bool top);

 private:
  std::string Entry(const fs::directory_entry& entry, const fs::path& to, bool top);
  std::string File(const fs::path& from, const fs::path& to, const fs::path& shown);

  fs::path root_;
  fs::path into_;  // the copy, which may lie inside the folder copied
  Clock::time_point deadline_;
  FolderCopy& copy_;
  std::uint64_t most_;
};

std::string Copier::Folder(const fs::path& from, const fs::path& to, bool top) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    // A deadline of zero, the clock's epoch, means no limit. The check comes before each entry, so
    // a file already being copied is finished first.
    if (deadline_ != Clock::time_point{} && Clock::now() >= deadline_) return "time";
    if (std::string why = Entry(entry, to, top); !why.empty()) return why;
  }
  if (ec) return "cannot list " + P8(from) + ": " + ec.message();
  return "";
}

std::string Copier::Entry(const fs::directory_entry& entry, const fs::path& to, bool top) {
  const fs::path name = entry.path().filename();
  // Applies to the top level alone; a JWC_TEMP.TXT in a subfolder is copied like any other file.
  if (top && IsExchangeName(name.u16string())) return "";
  const fs::path shown = entry.path().lexically_relative(root_.empty() ? entry.path() : root_);
  std::error_code ec;
  fs::path source = entry.path();
  // KindAt is asked twice: here about the entry itself, which may be a link, and below about what
  // the link leads to.
  const os::NodeKind kind = os::KindAt(source.u16string());
  if (kind == os::NodeKind::Link) {
    // Followed only to what lies inside the tool's folder.
    const fs::path target = fs::canonical(source, ec);
    if (ec || !Inside(target, root_)) {
      copy_.notCopied.push_back(P8(shown) + " (a link out of the tool's folder)");
      return "";
    }
    source = target;
  }
  const os::NodeKind what = os::KindAt(source.u16string());
  if (what == os::NodeKind::Folder) {
    // The run folder may lie inside the tool's folder. Without this check the copy would descend
    // into itself and keep finding its own new folders.
    if (fs::equivalent(source, into_, ec)) return "";
    // A link to one of its own parent folders would be copied without end. For example,
    // tool/sub/up leading to tool is noted and skipped.
    if (kind == os::NodeKind::Link && Inside(entry.path(), source)) {
      copy_.notCopied.push_back(P8(shown) + " (a link to a folder it lies in)");
      return "";
    }
    // create_directory also gives false when the folder is already there, which is no error; ec
    // tells the two apart.
    if (!fs::create_directory(to / name, ec) && ec) return "cannot create " + P8(to / name);
    return Folder(source, to / name, false);
  }
  if (what != os::NodeKind::File) {
    copy_.notCopied.push_back(P8(shown) + " (" + os::KindName(what) + ")");
    return "";
  }
  return File(source, to / name, shown);
}

std::string Copier::File(const fs::path& from, const fs::path& to, const fs::path& shown) {
  std::uint64_t copied = 0;
  // Both values are unsigned, so the comparison keeps the difference from wrapping. With a limit
  // of 512 MiB and 500 MiB copied, 12 MiB are left for this file.
  const std::uint64_t left = copy_.bytes > most_ ? 0 : most_ - copy_.bytes;
  const std::string why = os::CopyRegularFile(from.u16string(), to.u16string(), left, copied);
  copy_.bytes += copied;
  // The size limit is recognised by how the reason begins, so this text must match the one
  // CopyRegularFile gives. It stops the whole copy, and the file it cut off is removed.
  if (why.starts_with("larger than")) {
    std::error_code ec;
    fs::remove(to, ec);
    // Shifting by 20 bits turns bytes into MiB: the default limit reads as 512.
    return "the tool's folder holds more than " + std::to_string(most_ >> 20) +
           " MiB: " + P8(shown) +
           " crosses the limit, so it and the rest were not copied; put the tool in "
           "a folder of its own";
  }
  // Any other failure costs this one file; it is listed with the reason and the walk goes on.
  if (!why.empty()) copy_.notCopied.push_back(P8(shown) + " (" + why + ")");
  return "";
}

}  // namespace

fs::path FreshFolder(const std::string& prefix, std::string& why) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    why = "no temporary folder: " + ec.message();
    return {};
  }
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path dir = base / (prefix + std::to_string(rd()) + std::to_string(rd()));
    // Gives true only for a folder it has just created, so one that already exists is not taken
    // over; another random name is tried, up to 100 times.
    if (fs::create_directory(dir, ec)) {
      fs::permissions(dir, fs::perms::owner_all, ec);
      return dir;
    }
  }
  why = "cannot create a folder in " + P8(base);
  return {};
}

std::string CopyToolFolder(const fs::path& from, const fs::path& to, Clock::time_point deadline,
                           FolderCopy& copy, std::uint64_t most) {
  Copier c(from, to, deadline, copy, most);
  return c.Folder(from, to, true);
}

bool IsExchangeName(const std::u16string& name) {
  static constexpr std::u16string_view kName = u"JWC_TEMP.TXT";
  if (name.size() != kName.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (Upper(name[i]) != kName[i]) return false;
  }
  return true;
}

std::vector<fs::path> ExchangeFilesIn(const fs::path& folder) {
  // A file system that tells cases apart can hold several such names at once, hence a list. A
  // folder that cannot be opened gives an empty one.
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (IsExchangeName(entry.path().filename().u16string())) found.push_back(entry.path());
  }
  return found;
}

std::string RemoveFolder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (ec) {
    // A tool may have taken the write permission of a folder of its run
    // away; the run folder is ours to give it back.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code e;
      // The permission is added before the iterator moves on, since moving on is what opens this
      // folder. Links are left alone because changing permissions through one would reach its
      // target, perhaps outside the run folder.
      if (it->is_directory(e) && !it->is_symlink(e)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, e);
      }
    }
    // The walk may have ended with an error of its own; what counts now is whether the second
    // removal succeeds.
    ec.clear();
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder, ec);
  }
  if (ec) return "cannot remove " + P8(folder) + ": " + ec.message();
  // symlink_status looks at the name itself, so a dangling link left in the folder's place still
  // counts as not removed.
  if (fs::exists(fs::symlink_status(folder, ec))) return "cannot remove " + P8(folder);
  return "";
}

}  // namespace k274host

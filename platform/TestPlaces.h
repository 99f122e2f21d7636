// Real places where writing fails, for tests only: built into the test
// support library, never into the tool. Where the system cannot make one the
// functions say so, and the test falls back to the seams or skips.
#pragma once

#include <cstddef>
#include <string>

namespace platform::testplaces {

// Takes the right to create, rename and delete files in `dir` away from this
// process while the object lives. Files in it that everybody may write stay
// writable in place. Root may write anywhere, so root works as the user
// "nobody" meanwhile (the effective user only; it is taken back at the end).
class LockedDirectory {
 public:
  explicit LockedDirectory(const std::u16string& dir);
  ~LockedDirectory();
  LockedDirectory(const LockedDirectory&) = delete;
  LockedDirectory& operator=(const LockedDirectory&) = delete;

  // False where this system could not lock the directory.
  bool Locked() const { return locked_; }

 private:
  std::u16string dir_;
  bool locked_ = false;
  bool becameNobody_ = false;
};

// A memory filesystem of `bytes` bytes mounted on the existing directory
// `dir` while the object lives, inside a mount namespace of this process's
// own, so that it goes away with the process at the latest. Root only.
class SmallFilesystem {
 public:
  SmallFilesystem(const std::u16string& dir, std::size_t bytes);
  ~SmallFilesystem();
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  // False where this system could not mount one.
  bool Mounted() const { return mounted_; }

 private:
  std::u16string dir_;
  bool mounted_ = false;
};

}  // namespace platform::testplaces

// A directory of a fuzz target's own for the files of its inputs: made once
// per process under TMPDIR (or /tmp) and removed with everything in it when
// the process ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/FileSystem.h"

namespace fuzzsupport {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

class ScratchDir {
 public:
  // `name` starts the directory's name; a random part follows it.
  explicit ScratchDir(const char* name) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + name + ".XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr);
    native_ = pattern;
    dir_ = platform::PathFromUtf8(pattern) + u"/";
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(native_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The directory, ending in "/".
  const std::u16string& Dir() const { return dir_; }

 private:
  std::string native_;
  std::u16string dir_;
};

}  // namespace fuzzsupport

// File and keyboard helpers over the platform layer.
#include <string>

#include "common/MyFunc.h"
#include "platform/FileSystem.h"
#include "platform/Keyboard.h"

namespace {

// A NUL cannot be part of a path; the system would see only the part before it.
bool NamesNoFile(const std::u16string& path) {
  return path.empty() || path.find(u'\0') != std::u16string::npos;
}

}  // namespace

bool FileExistsSafe(const std::u16string& path) {
  if (NamesNoFile(path)) return false;
  return platform::FileExists(path);
}

bool DeleteFileSafe(const std::u16string& path) {
  if (NamesNoFile(path)) return false;
  try {
    return platform::RemoveFile(path);
  } catch (...) {
    // A failed delete is an answer, not an error.
    return false;
  }
}

bool EscPressed() {
  return platform::EscKeyDown();
}

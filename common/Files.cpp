// File and keyboard helpers over the platform layer.
#include <string>

#include "common/MyFunc.h"
#include "platform/FileSystem.h"
#include "platform/Keyboard.h"

bool FileExistsSafe(const std::u16string& path) {
  if (path.empty()) return false;
  return platform::FileExists(path);
}

bool DeleteFileSafe(const std::u16string& path) {
  if (path.empty()) return false;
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

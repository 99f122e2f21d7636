/*
 * Forwards to the platform layer for the program's arguments, UTF-8 conversion in both directions
 * and the path of the exchange file beside the executable.
 */
#include "exchange/JwwTool.h"

#include "jwwgaibu/Arguments.h"
#include "platform/CommandLine.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace jwwgaibu {

std::u16string ExecutableDirectory() {
  return platform::DirectoryOf(platform::ExecutablePath());
}

std::u16string ExchangeFilePath() {
  // No separator is added here, so the directory has to end in one.
  return ExecutableDirectory() + u"JWC_TEMP.TXT";
}

std::vector<std::u16string> Arguments() {
  return platform::CommandLine();
}

std::string ToUtf8(std::u16string_view text) {
  return platform::EncodeUtf8(text);
}

std::u16string FromUtf8(std::string_view text) {
  return platform::DecodeUtf8(text);
}

}  // namespace jwwgaibu

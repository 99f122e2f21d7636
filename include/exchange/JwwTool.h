// Helpers for an external-transform tool built on TJGdata: where the host
// puts the exchange file, and UTF-8 for a tool's own messages and arguments.
#pragma once

#include <string>
#include <string_view>

namespace jwwgaibu {

// Directory of the running executable, ending in its separator ("\" on
// Windows, "/" elsewhere). Empty when the system cannot tell.
std::u16string ExecutableDirectory();

// The exchange file the host writes beside the tool and reads back:
// ExecutableDirectory() + u"JWC_TEMP.TXT" (the bare name, relative to the
// working directory, when the directory is unknown). Pass it to OpenTempFile
// and SaveTempFile.
std::u16string ExchangeFilePath();

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; each ill-formed part (stray or truncated sequence,
// overlong form, encoded surrogate, value past U+10FFFF) becomes U+FFFD.
// A byte-order mark is kept as U+FEFF.
std::u16string FromUtf8(std::string_view text);

}  // namespace jwwgaibu

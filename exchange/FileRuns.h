// Loading and saving the exchange file, with what they could not carry over
// counted when asked: OpenTempFile and SaveTempFile are these with nothing
// counted, the kit's reports these with everything. Private to the exchange
// sources.
#pragma once

#include <string>

#include "exchange/JwwGaibu.h"
#include "platform/TextFile.h"

namespace exchangefile {

// OpenTempFile. `unknown` counts the lines that fit no command, `undecoded`
// the bytes that decode to no character, `fractional` the numbers with a
// fraction or exponent read in an integer field; any may be null.
bool Load(TJGdata& d, const std::u16string& fn, platform::CodecLosses* unknown,
          platform::CodecLosses* undecoded, platform::CodecLosses* fractional);

// SaveTempFile. `unwritable` counts the characters the answer's encoding has
// no form for; null counts nothing.
bool Save(TJGdata& d, const std::u16string& fn, platform::CodecLosses* unwritable);

}  // namespace exchangefile

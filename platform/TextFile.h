// Text files as lists of lines: reading a file a block at a time into lines,
// and saving lines, in the encodings of Codecs.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Codecs.h"

namespace platform {

// Loads a text file line by line through a LineDecoder, a block at a time.
// False (encoding Ansi) when the file cannot be opened or read; after a read
// error part-way the lines before it have been handed on. The losses of the
// lines handed on are added to `losses` unless that is null.
bool ReadTextLines(const std::u16string& path, TextEncoding& encoding, const LineFn& line,
                   CodecLosses* losses = nullptr);

// The same, a piece at a time (see LineDecoder): the memory it takes stays
// about one block, however long the lines.
bool ReadTextLinePieces(const std::u16string& path, TextEncoding& encoding,
                        const LinePieceFn& piece);

// Loads a whole text file. False (lines untouched, encoding Ansi) when the
// file cannot be read.
bool LoadTextLines(const std::u16string& path, std::vector<std::u16string>& lines,
                   TextEncoding& encoding);

// Writes the text that `text` appends to the encoder it is given, as UTF-8
// behind its byte-order mark or in the ANSI code page without one, through
// WriteFileBytes and a buffer of fixed size, so that the file's bytes are
// never held whole. `text` may be called more than once and must append the
// same each time. True when the file holds all of it. False otherwise, and
// then the file is as it was, or, when a write in place failed part-way,
// deleted (left empty where it cannot be deleted); also when `text` threw.
// The losses of the text are added to `losses` unless that is null, counted
// once, whether or not the file could be written.
using TextFn = std::function<void(TextEncoder&)>;
bool SaveText(const std::u16string& path, bool utf8, const TextFn& text,
              CodecLosses* losses = nullptr);

// Every line followed by CR LF, through SaveText.
bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines, bool utf8);

}  // namespace platform

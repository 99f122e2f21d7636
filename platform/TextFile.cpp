// Reading text files a block at a time into lines, and saving lines.
#include "platform/TextFile.h"

#include <cstddef>
#include <memory>

#include "platform/FileReader.h"
#include "platform/FileSystem.h"

namespace platform {

// Moves text between files and lines. Both readers go through ReadThrough, which feeds blocks to a
// LineDecoder that calls back with the text, and LoadTextLines collects those lines. Saving runs
// the other way: SaveTextLines builds the whole text in a TextEncoder, and only then does SaveTo
// touch the file, reducing the three write results to true or false.
bool TextEncoder::SaveTo(const std::u16string& path) {
  switch (WriteFileBytes(path, Bytes())) {
    case WriteResult::Written:
      return true;
    case WriteResult::Unchanged:
      return false;
    case WriteResult::Emptied:
      break;
  }
  // Swallowed because the save has already failed, and the caller should get false rather than an
  // exception.
  try {
    RemoveFile(path);  // where even that fails, the empty file stays
  } catch (...) {
  }
  return false;
}

namespace {

// The file through a LineDecoder a block at a time; false when it cannot be
// opened or read.
template <class Fn>
bool ReadThrough(const std::u16string& path, TextEncoding& encoding, const Fn& fn,
                 CodecLosses* losses) {
  // Set before opening, so that every false return leaves Ansi; the detected encoding replaces it
  // only after Finish.
  encoding = TextEncoding::Ansi;
  FileReader file;
  if (!file.Open(path)) return false;
  LineDecoder decoder(fn);
  decoder.TrackLosses(losses);
  const auto block = std::make_unique_for_overwrite<char[]>(kTextBlockBytes);
  for (;;) {
    const std::ptrdiff_t got = file.Read(block.get(), kTextBlockBytes);
    // Finish is skipped here, but what the callback has already received cannot be taken back.
    if (got < 0) return false;
    if (got == 0) break;
    decoder.Feed(std::string_view(block.get(), static_cast<std::size_t>(got)));
  }
  decoder.Finish();
  encoding = decoder.Encoding();
  return true;
}

}  // namespace

bool ReadTextLines(const std::u16string& path, TextEncoding& encoding, const LineFn& line,
                   CodecLosses* losses) {
  return ReadThrough(path, encoding, line, losses);
}

bool ReadTextLinePieces(const std::u16string& path, TextEncoding& encoding,
                        const LinePieceFn& piece) {
  return ReadThrough(path, encoding, piece, nullptr);
}

bool LoadTextLines(const std::u16string& path, std::vector<std::u16string>& lines,
                   TextEncoding& encoding) {
  // Collected aside so that a read error part-way, or an exception, leaves the caller's `lines` as
  // they were.
  std::vector<std::u16string> read;
  if (!ReadTextLines(path, encoding, [&](std::u16string_view l) { read.emplace_back(l); })) {
    return false;
  }
  lines = std::move(read);
  return true;
}

bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                   bool utf8) {
  TextEncoder encoder(utf8);
  for (const std::u16string& line : lines) {
    encoder.Append(line);
    // The last line gets its ending too: "a" and "b" become a CR LF b CR LF.
    encoder.Append(u"\r\n");
  }
  return encoder.SaveTo(path);
}

}  // namespace platform

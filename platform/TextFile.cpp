// Reading text files a block at a time into lines, and saving lines.
#include "platform/TextFile.h"

#include <cstddef>
#include <memory>

#include "platform/FileReader.h"
#include "platform/FileSystem.h"

namespace platform {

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

namespace {

// The text of a SaveText, encoded afresh each time the write asks for it.
class EncodedText final : public ByteSource {
 public:
  EncodedText(bool utf8, const TextFn& text, CodecLosses* losses)
      : utf8_(utf8), text_(text), losses_(losses), start_(losses ? *losses : CodecLosses{}) {}

  bool WriteTo(ByteSink& sink) override {
    ++passes_;
    TextEncoder encoder(utf8_, &sink);
    // Each pass counts from where the caller's count stood.
    if (losses_ != nullptr) {
      *losses_ = start_;
      encoder.TrackLosses(losses_);
    }
    text_(encoder);
    return encoder.Finish();
  }
  int Passes() const { return passes_; }

 private:
  bool utf8_;
  const TextFn& text_;
  CodecLosses* losses_;
  CodecLosses start_;
  int passes_ = 0;
};

// Takes the bytes and keeps none.
class Discard final : public ByteSink {
 public:
  bool Put(std::string_view) override { return true; }
};

}  // namespace

bool SaveText(const std::u16string& path, bool utf8, const TextFn& text, CodecLosses* losses) {
  EncodedText source(utf8, text, losses);
  const WriteResult result = WriteFileBytes(path, source);
  if (source.Passes() == 0 && losses != nullptr) {
    // Nothing was written, but what the text loses is told all the same.
    Discard none;
    try {
      source.WriteTo(none);
    } catch (...) {
    }
  }
  switch (result) {
    case WriteResult::Written:
      return true;
    case WriteResult::Unchanged:
      return false;
    case WriteResult::Emptied:
      break;
  }
  try {
    RemoveFile(path);  // where even that fails, the empty file stays
  } catch (...) {
  }
  return false;
}

bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                   bool utf8) {
  return SaveText(path, utf8, [&](TextEncoder& encoder) {
    for (const std::u16string& line : lines) {
      encoder.Append(line);
      encoder.Append(u"\r\n");
    }
  });
}

}  // namespace platform

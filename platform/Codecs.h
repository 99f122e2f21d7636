// Text encodings: the byte-order marks, the Unicode codecs and the ANSI code
// page behind one interface, decoding bytes into lines and encoding pieces of
// text into bytes. Reading and saving files is TextFile.h.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEncoding {
  Ansi,     // no byte-order mark: the ANSI code page (CP_ACP on Windows, CP932 on POSIX)
  Utf8,     // EF BB BF
  Utf16LE,  // FF FE
  Utf16BE,  // FE FF
};

// What a conversion could not carry over faithfully. Decoding: bytes that
// decode to no character (they became U+FFFD). Encoding: characters the
// target has no form for (they became the code page's default character `?`,
// or U+FFFD for an unpaired surrogate in UTF-8). Lines are numbered from 1.
struct CodecLosses {
  static constexpr std::size_t kFirstLines = 5;
  std::size_t count = 0;  // bytes (decoding) or characters (encoding)
  std::vector<std::size_t>
      firstLines;          // the first kFirstLines distinct line numbers with a loss, increasing
  bool moreLines = false;  // a loss on a line after those

  // Counts `n` more on `line`, which is never below the last one counted.
  void Add(std::size_t line, std::size_t n) {
    count += n;
    if (firstLines.empty() || firstLines.back() != line) {
      if (firstLines.size() < kFirstLines) {
        firstLines.push_back(line);
      } else {
        moreLines = true;
      }
    }
  }
};

// Decodes file bytes: a byte-order mark selects the encoding and is dropped.
// Invalid sequences become U+FFFD; decoding never stops early.
std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding);

// Splits at CR LF, lone CR and lone LF; a break at the very end opens no
// further empty line.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// Encodes for writing. UTF-8 output carries no mark here; unpaired surrogates
// become U+FFFD. ANSI output replaces what the code page cannot hold by the
// code page's default character.
std::string EncodeUtf8(std::u16string_view text);
std::string EncodeAnsi(std::u16string_view text);

// UTF-8 without a byte-order mark; ill-formed parts become U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);

// Receives one line of a text, without its line break; the view is valid
// for the call only.
using LineFn = std::function<void(std::u16string_view)>;

// Receives a text a piece at a time: the next part of the current line, and
// whether the line ends after it. A line comes whole unless it is long.
using LinePieceFn = std::function<void(std::u16string_view piece, bool ends)>;

// Receives the lines of a text one at a time, without their line breaks,
// the views valid for the call only. A line of only ASCII characters comes
// as those bytes, one a character (in UTF-8 and the ANSI code page the
// file's own bytes, in UTF-16 the units narrowed); any other line decoded.
class LineSink {
 public:
  virtual void Ascii(std::string_view line) = 0;
  virtual void Text(std::u16string_view line) = 0;

 protected:
  ~LineSink() = default;
};

// The size of the blocks text files are read in, and how much of a long line
// a LineDecoder given a LinePieceFn holds before it hands a piece on.
inline constexpr std::size_t kTextBlockBytes = std::size_t{1} << 18;

// Decodes a text that arrives in blocks of bytes and hands it on line by
// line: the same lines as SplitLines(DecodeText(all bytes, encoding)), but
// holding only the bytes and the decoded text of the lines not yet handed on
// (about one block, or one line when a line is longer).
//
// Given a LinePieceFn instead, it hands a long line on in pieces as it comes
// and so holds about one block whatever the lines: joined, the pieces of a
// line are that line. A line is cut only where decoding on afresh gives the
// same characters (behind an ASCII byte, or a UTF-16 unit that is no high
// surrogate); a line of the ANSI code page without one ASCII byte in a block
// is held whole.
class LineDecoder {
 public:
  explicit LineDecoder(LineFn line);
  explicit LineDecoder(LinePieceFn piece);
  // The same lines, ASCII ones as bytes (see LineSink); `sink` must outlive
  // the decoder. Lines of ASCII bytes are not decoded at all.
  explicit LineDecoder(LineSink& sink);
  ~LineDecoder();
  LineDecoder(const LineDecoder&) = delete;
  LineDecoder& operator=(const LineDecoder&) = delete;

  void Feed(std::string_view block);
  // Hands on what is left; the text has ended.
  void Finish();
  // Known once three bytes have come, or at Finish.
  TextEncoding Encoding() const { return encoding_; }
  // Adds the losses of the lines handed on from now to `losses` (null: none
  // are tracked); the lines are numbered from the first one handed on. Only
  // for a decoder given a LineFn or a LineSink.
  void TrackLosses(CodecLosses* losses) { losses_ = losses; }

 private:
  void Start();
  void Decode(std::size_t end);
  void DecodeBytes(std::string_view bytes);
  void SinkBytes(std::string_view bytes);
  void SinkUtf16(std::string_view bytes);
  void SinkAscii(std::string_view line);
  void SinkDecoded(std::string_view line);
  void SinkUnits(std::u16string_view line);
  std::size_t LastBreakEnd(std::string_view bytes, std::size_t from) const;
  std::size_t FirstBreakEnd(std::string_view bytes) const;
  char16_t UnitAt(std::string_view bytes, std::size_t k) const;
  std::size_t SafeCut() const;
  void HandOnPiece(std::u16string_view piece, bool ends);

  LineFn line_;
  LinePieceFn piece_;
  LineSink* sink_ = nullptr;
  bool asciiBytes_ = false;  // an ASCII byte is the character it stands for
  std::string narrow_;       // a UTF-16 line of ASCII, as bytes
  bool open_ = false;        // a piece of the current line has been handed on
  CodecLosses* losses_ = nullptr;
  std::size_t lines_ = 0;  // handed on so far, while losses are tracked
  TextEncoding encoding_ = TextEncoding::Ansi;
  bool started_ = false;
  std::size_t unit_ = 1;
  std::string pending_;
  std::size_t scanned_ = 0;  // pending_ before this holds no line break
  class Pieces;
  std::unique_ptr<Pieces> pieces_;
};

// `bytes` through a LineDecoder in blocks of `blockBytes`.
void DecodeLines(std::string_view bytes, TextEncoding& encoding, const LineFn& line,
                 std::size_t blockBytes = kTextBlockBytes);

namespace detail {
class AnsiEncoder;
}

class ByteSink;

// Builds the bytes of a text file from pieces of text, in the encoding of
// SaveTextLines: the same bytes as encoding the pieces joined, without
// holding the joined text. A surrogate pair may be split between pieces.
//
// Given a sink, it holds at most a buffer of fixed size (kStreamBufferBytes)
// and hands the bytes on through it as they come; once the sink refuses a
// piece, the bytes that follow are dropped, while the losses are still
// counted to the end.
class TextEncoder {
 public:
  explicit TextEncoder(bool utf8, ByteSink* sink = nullptr);
  ~TextEncoder();
  TextEncoder(const TextEncoder&) = delete;
  TextEncoder& operator=(const TextEncoder&) = delete;

  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
  // Adds the losses of what is encoded from now to `losses` (null: none are
  // tracked); a line is the text up to and including each LF appended,
  // numbered from 1 at the first text appended after this call.
  void TrackLosses(CodecLosses* losses) {
    losses_ = losses;
    line_ = 1;
  }
  void Append(std::u16string_view text);
  // The bytes so far; a high surrogate still waiting for its partner is
  // taken as unpaired. Without a sink only.
  const std::string& Bytes();
  // With a sink: hands on what is left (an unpaired surrogate as in
  // Bytes()); false when the sink refused any piece.
  bool Finish();

 private:
  void Encode(std::u16string_view whole);
  void AppendPiece(std::u16string_view text);
  void Flush();

  bool utf8_;
  ByteSink* sink_;
  bool refused_ = false;
  CodecLosses* losses_ = nullptr;
  std::size_t line_ = 1;
  std::vector<std::size_t> lost_;
  std::unique_ptr<detail::AnsiEncoder> ansi_;
  std::string bytes_;
  char16_t pending_ = 0;  // a high surrogate that ended the last piece
};

// The buffer of a TextEncoder with a sink: it hands its bytes on once they
// reach kStreamFlushBytes, and encodes at most kStreamPieceUnits units at a
// time, which no encoding makes into more than three bytes each.
inline constexpr std::size_t kStreamFlushBytes = std::size_t{1} << 18;
inline constexpr std::size_t kStreamPieceUnits = std::size_t{1} << 16;
inline constexpr std::size_t kStreamBufferBytes = kStreamFlushBytes + 3 * kStreamPieceUnits;

}  // namespace platform

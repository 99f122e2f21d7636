// Byte-order marks, the Unicode encodings, lines of decoded text and the
// bytes of encoded text; the ANSI code page itself is converted by the
// OS-specific half.
#include "platform/Codecs.h"
#include "platform/Utf16.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/Internal.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

using utf16::IsHigh;
using utf16::IsLow;
using utf16::IsSurrogate;

std::size_t DecodeUtf16To(std::string_view bytes, bool bigEndian, char16_t* out,
                          detail::DecodeLosses* losses) {
  const std::size_t units = bytes.size() / 2;
  const bool swap = bigEndian != (std::endian::native == std::endian::big);
  std::memcpy(out, bytes.data(), units * 2);
  if (swap) {
    for (std::size_t k = 0; k < units; ++k) {
      out[k] = static_cast<char16_t>((out[k] >> 8) | (out[k] << 8));
    }
  }
  // Lone surrogates would make invalid text further on. Four units at a time
  // are tested for any surrogate at all: most text has none.
  for (std::size_t k = 0; k < units; ++k) {
    if (k + 4 <= units) {
      uint64_t w;
      std::memcpy(&w, out + k, sizeof w);
      // A lane is a surrogate when its top five bits are 11011: then the lane
      // of t is zero.
      const uint64_t t = (w & 0xF800F800F800F800u) ^ 0xD800D800D800D800u;
      if (((t - 0x0001000100010001u) & ~t & 0x8000800080008000u) == 0) {
        k += 3;
        continue;
      }
    }
    if (!IsSurrogate(out[k])) continue;
    if (IsHigh(out[k]) && k + 1 < units && IsLow(out[k + 1])) {
      ++k;
    } else {
      out[k] = kReplacement;
      if (losses) losses->push_back({k, 2});
    }
  }
  std::size_t n = units;
  if (bytes.size() % 2 != 0) {  // odd last byte
    if (losses) losses->push_back({n, 1});
    out[n++] = kReplacement;
  }
  return n;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

// Drops the byte-order mark and names the encoding it stands for.
std::string_view DropMark(std::string_view bytes, TextEncoding& encoding) {
  if (StartsWith(bytes, kUtf8Mark)) {
    encoding = TextEncoding::Utf8;
    return bytes.substr(3);
  }
  if (StartsWith(bytes, "\xFF\xFE")) {
    encoding = TextEncoding::Utf16LE;
    return bytes.substr(2);
  }
  if (StartsWith(bytes, "\xFE\xFF")) {
    encoding = TextEncoding::Utf16BE;
    return bytes.substr(2);
  }
  encoding = TextEncoding::Ansi;
  return bytes;
}

// Decodes pieces of one encoding into a buffer that only ever grows.
class PieceDecoder {
 public:
  explicit PieceDecoder(TextEncoding encoding) : encoding_(encoding) {
    if (encoding_ == TextEncoding::Ansi) ansi_ = std::make_unique<detail::AnsiDecoder>();
  }

  std::u16string_view Decode(std::string_view bytes, detail::DecodeLosses* losses = nullptr) {
    if (buffer_.size() < bytes.size() + 1) buffer_.resize(bytes.size() + 1);
    char16_t* out = buffer_.data();
    std::size_t n = 0;
    switch (encoding_) {
      case TextEncoding::Utf8:
        n = detail::DecodeUtf8To(bytes, out, losses);
        break;
      case TextEncoding::Utf16LE:
        n = DecodeUtf16To(bytes, false, out, losses);
        break;
      case TextEncoding::Utf16BE:
        n = DecodeUtf16To(bytes, true, out, losses);
        break;
      case TextEncoding::Ansi:
        n = ansi_->Decode(bytes, out, losses);
        break;
    }
    return std::u16string_view(buffer_.data(), n);
  }

 private:
  TextEncoding encoding_;
  std::unique_ptr<detail::AnsiDecoder> ansi_;
  std::u16string buffer_;
};

// Narrows the eight UTF-16 units at `p` (big-endian where `be`) into `out`
// when all of them are ASCII and none is below U+000E, so no CR or LF;
// false otherwise, whatever it wrote.
#if defined(__SSE2__) || defined(_M_X64)
bool NarrowEight(const char* p, bool be, char* out) {
  __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  if (be) v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  const __m128i high = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) return false;
  const __m128i bytes = _mm_packus_epi16(v, v);
  if ((_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x0E))) & 0xFF) != 0) return false;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
  return true;
}
#else
// Four units at a time in a word read in memory order: the high bytes of
// UTF-16 BE come first.
bool NarrowEight(const char* p, bool be, char* out) {
  const uint64_t notAscii = be ? 0x80FF80FF80FF80FFu : 0xFF80FF80FF80FF80u;
  for (std::size_t half = 0; half < 8; half += 4) {
    uint64_t w = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      w |= uint64_t{static_cast<unsigned char>(p[2 * half + k])} << (8 * k);
    }
    if ((w & notAscii) != 0) return false;
    if (be) w >>= 8;  // each unit's low byte to the bottom of its lane
    if (((w - 0x000E000E000E000Eu) & ~w & 0x8000800080008000u) != 0) return false;
    for (std::size_t k = 0; k < 4; ++k) out[half + k] = static_cast<char>(w >> (16 * k));
  }
  return true;
}
#endif

// Hands on the lines of one decoded piece. Only the last piece may end
// without a line break.
template <class Fn>
void SplitPiece(std::u16string_view text, const Fn& line) {
  const char16_t* p = text.data();
  const std::size_t n = text.size();
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Four units at a time while none of them is below U+000E.
    while (i + 4 <= n) {
      uint64_t w;
      std::memcpy(&w, p + i, sizeof w);
      if (((w - 0x000E000E000E000Eu) & ~w & 0x8000800080008000u) != 0) break;
      i += 4;
    }
    if (i >= n) break;
    const char16_t c = p[i];
    if (c > u'\r' || (c != u'\r' && c != u'\n')) continue;
    line(text.substr(start, i - start));
    if (c == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) line(text.substr(start));
}

// The same for bytes of an encoding where CR and LF are characters of their
// own, never part of a longer sequence: the lines as bytes, each with
// whether all of them are ASCII.
template <class Fn>
void SplitBytes(std::string_view bytes, const Fn& line) {
  const char* const p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t start = 0;
  uint64_t seen = 0;  // the bytes of the line so far, or-ed
  for (std::size_t i = 0; i < n; ++i) {
    // Eight bytes at a time while none of them is below 0x0E.
    while (i + 8 <= n) {
      const uint64_t w = detail::Load8(p + i);
      if (((w - 0x0E0E0E0E0E0E0E0Eu) & ~w & detail::kHighBits) != 0) break;
      seen |= w;
      i += 8;
    }
    if (i >= n) break;
    const auto c = static_cast<unsigned char>(p[i]);
    if (c > '\r' || (c != '\r' && c != '\n')) {
      seen |= c;
      continue;
    }
    line(bytes.substr(start, i - start), (seen & detail::kHighBits) == 0);
    if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
    start = i + 1;
    seen = 0;
  }
  if (start < n) line(bytes.substr(start), (seen & detail::kHighBits) == 0);
}

// Adds `losses`, at units of `text`, to `to` by the line they fall on, the
// first line of `text` being line `first`; gives the number of lines in
// `text` as SplitPiece hands them on.
std::size_t CountLosses(std::u16string_view text, const detail::DecodeLosses& losses,
                        std::size_t first, CodecLosses& to) {
  std::size_t breaks = 0;
  std::size_t i = 0;
  for (const detail::DecodeLoss& loss : losses) {
    for (; i < loss.at; ++i) {
      const char16_t c = text[i];
      if (c != u'\r' && c != u'\n') continue;
      ++breaks;
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
    to.Add(first + breaks, loss.bytes);
  }
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    ++breaks;
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  const bool open = !text.empty() && text.back() != u'\r' && text.back() != u'\n';
  return breaks + (open ? 1 : 0);
}

}  // namespace

namespace detail {

// Ill-formed input gives one U+FFFD per maximal ill-formed subpart, the
// practice Unicode recommends and browsers follow.
std::size_t DecodeUtf8To(std::string_view bytes, char16_t* out, DecodeLosses* losses) {
  const char* const p = bytes.data();
  const std::size_t n = bytes.size();
  char16_t* o = out;
  std::size_t i = 0;
  while (i < n) {
    const std::size_t ascii = WidenAscii8(p + i, n - i, o);
    o += ascii;
    i += ascii;
    if (i >= n) break;
    const auto b = static_cast<unsigned char>(p[i]);
    if (b < 0x80) {
      *o++ = b;
      ++i;
      continue;
    }
    int need = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;  // overlong
      if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;  // overlong
      if (b == 0xF4) hi = 0x8F;  // beyond U+10FFFF
    } else {
      if (losses) losses->push_back({static_cast<std::size_t>(o - out), 1});
      *o++ = kReplacement;
      ++i;
      continue;
    }
    const std::size_t lead = i;
    ++i;
    bool ok = true;
    for (int k = 0; k < need; ++k) {
      if (i >= n) {
        ok = false;
        break;
      }
      const auto c = static_cast<unsigned char>(p[i]);
      if (c < lo || c > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
      ++i;
      lo = 0x80;
      hi = 0xBF;
    }
    if (!ok) {
      if (losses) losses->push_back({static_cast<std::size_t>(o - out), i - lead});
      *o++ = kReplacement;  // the offending byte starts afresh
    } else if (cp < 0x10000) {
      *o++ = static_cast<char16_t>(cp);
    } else {
      // Four bytes make two units.
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace detail

std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding) {
  const std::string_view text = DropMark(bytes, encoding);
  PieceDecoder decoder(encoding);
  return std::u16string(decoder.Decode(text));
}

class LineDecoder::Pieces : public PieceDecoder {
 public:
  using PieceDecoder::PieceDecoder;
};

LineDecoder::LineDecoder(LineFn line) : line_(std::move(line)) {}
LineDecoder::LineDecoder(LinePieceFn piece) : piece_(std::move(piece)) {}
LineDecoder::LineDecoder(LineSink& sink) : sink_(&sink) {}
LineDecoder::~LineDecoder() = default;

void LineDecoder::Start() {
  std::string_view rest = DropMark(pending_, encoding_);
  pending_.erase(0, pending_.size() - rest.size());
  unit_ = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE ? 2 : 1;
  pieces_ = std::make_unique<Pieces>(encoding_);
  started_ = true;
  asciiBytes_ = encoding_ == TextEncoding::Utf8;
  if (sink_ != nullptr && encoding_ == TextEncoding::Ansi) {
    // Every ANSI code page keeps ASCII as it is; checked all the same, as
    // the lines of ASCII bytes are not decoded at all.
    char ascii[128];
    for (int c = 0; c < 128; ++c) ascii[c] = static_cast<char>(c);
    const std::u16string_view units = pieces_->Decode(std::string_view(ascii, 128));
    asciiBytes_ = units.size() == 128;
    for (std::size_t c = 0; asciiBytes_ && c < 128; ++c) asciiBytes_ = units[c] == c;
  }
}

// Decodes and hands on pending_[0, end), which ends behind a line break.
void LineDecoder::Decode(std::size_t end) {
  DecodeBytes(std::string_view(pending_).substr(0, end));
  pending_.erase(0, end);
  scanned_ = 0;
}

// Decodes and hands on `bytes`, which end behind a line break.
void LineDecoder::DecodeBytes(std::string_view bytes) {
  if (sink_ != nullptr && asciiBytes_) {
    SinkBytes(bytes);
  } else if (sink_ != nullptr && bytes.size() % 2 == 0) {
    SinkUtf16(bytes);
  } else if (sink_ != nullptr) {
    detail::DecodeLosses at;
    const std::u16string_view text = pieces_->Decode(bytes, losses_ ? &at : nullptr);
    if (losses_ != nullptr) lines_ += CountLosses(text, at, lines_ + 1, *losses_);
    SplitPiece(text, [this](std::u16string_view l) { SinkUnits(l); });
  } else if (!line_) {
    SplitPiece(pieces_->Decode(bytes), [this](std::u16string_view l) { HandOnPiece(l, true); });
  } else if (losses_ == nullptr) {
    SplitPiece(pieces_->Decode(bytes), line_);
  } else {
    detail::DecodeLosses at;
    const std::u16string_view text = pieces_->Decode(bytes, &at);
    // Counted first: a line handed on may already be looked at.
    lines_ += CountLosses(text, at, lines_ + 1, *losses_);
    SplitPiece(text, line_);
  }
}

// The lines of `bytes`, each decoded only where it is not ASCII.
void LineDecoder::SinkBytes(std::string_view bytes) {
  SplitBytes(bytes, [this](std::string_view line, bool ascii) {
    if (ascii) {
      SinkAscii(line);
    } else {
      SinkDecoded(line);
    }
  });
}

// The lines of UTF-16 bytes, whole units: each narrowed to bytes as it is
// scanned, four units at a time, while its units are ASCII, and decoded
// alone otherwise (a CR or LF unit is never part of a surrogate pair).
void LineDecoder::SinkUtf16(std::string_view bytes) {
  const bool be = encoding_ == TextEncoding::Utf16BE;
  const std::size_t units = bytes.size() / 2;
  if (narrow_.size() < units) narrow_.resize(units);
  const char* const p = bytes.data();
  char* const out = narrow_.data();
  const auto unit = [&](std::size_t k) {
    const auto b0 = static_cast<unsigned char>(p[2 * k]);
    const auto b1 = static_cast<unsigned char>(p[2 * k + 1]);
    return static_cast<char16_t>(be ? (b0 << 8) | b1 : (b1 << 8) | b0);
  };
  std::size_t start = 0;
  bool ascii = true;
  const auto hand = [&](std::size_t end) {
    if (ascii) {
      SinkAscii(std::string_view(out + start, end - start));
    } else {
      SinkDecoded(bytes.substr(2 * start, 2 * (end - start)));
    }
  };
  for (std::size_t i = 0; i < units; ++i) {
    while (ascii && i + 8 <= units && NarrowEight(p + 2 * i, be, out + i)) i += 8;
    if (i >= units) break;
    const char16_t c = unit(i);
    if (c != u'\r' && c != u'\n') {
      ascii = ascii && c < 0x80;
      out[i] = static_cast<char>(c);
      continue;
    }
    hand(i);
    if (c == u'\r' && i + 1 < units && unit(i + 1) == u'\n') ++i;
    start = i + 1;
    ascii = true;
  }
  if (start < units) hand(units);
}

void LineDecoder::SinkAscii(std::string_view line) {
  if (losses_ != nullptr) ++lines_;
  sink_->Ascii(line);
}

// A line that is not all ASCII, decoded alone.
void LineDecoder::SinkDecoded(std::string_view line) {
  if (losses_ == nullptr) {
    sink_->Text(pieces_->Decode(line));
    return;
  }
  detail::DecodeLosses at;
  const std::u16string_view text = pieces_->Decode(line, &at);
  ++lines_;
  for (const detail::DecodeLoss& loss : at) losses_->Add(lines_, loss.bytes);
  sink_->Text(text);
}

// One decoded line, narrowed to bytes where it is all ASCII.
void LineDecoder::SinkUnits(std::u16string_view line) {
  if (narrow_.size() < line.size()) narrow_.resize(line.size());
  if (detail::NarrowAscii(line, narrow_.data()) == line.size()) {
    sink_->Ascii(std::string_view(narrow_.data(), line.size()));
  } else {
    sink_->Text(line);
  }
}

void LineDecoder::HandOnPiece(std::u16string_view piece, bool ends) {
  open_ = !ends;
  piece_(piece, ends);
}

// The unit at unit index k of `bytes`.
char16_t LineDecoder::UnitAt(std::string_view bytes, std::size_t k) const {
  if (unit_ == 1) return static_cast<unsigned char>(bytes[k]);
  const auto b0 = static_cast<unsigned char>(bytes[2 * k]);
  const auto b1 = static_cast<unsigned char>(bytes[2 * k + 1]);
  return static_cast<char16_t>(encoding_ == TextEncoding::Utf16BE ? (b0 << 8) | b1
                                                                  : (b1 << 8) | b0);
}

// The last place before the last unit (which may be a CR waiting for its LF)
// where pending_ can be cut without changing what it decodes to; 0 for none.
// An ASCII byte ends a character in UTF-8 and in every ANSI code page (no
// lead byte is ASCII), and so does a UTF-16 unit other than a high surrogate.
// In UTF-8, a byte that cannot continue a sequence starts afresh either way.
std::size_t LineDecoder::SafeCut() const {
  const std::size_t units = pending_.size() / unit_;
  for (std::size_t k = units > 0 ? units - 1 : 0; k > 0; --k) {
    const char16_t before = UnitAt(pending_, k - 1);
    if (unit_ == 2) {
      if (!IsHigh(before)) return 2 * k;
      continue;
    }
    if (before < 0x80) return k;
    const auto at = static_cast<unsigned char>(pending_[k]);
    if (encoding_ == TextEncoding::Utf8 && (at < 0x80 || at > 0xBF)) return k;
  }
  return 0;
}

// The end of the last line break in bytes[from, ...), 0 for none; a CR at
// the very end may still get its LF. A CR or LF byte is a character of its
// own in UTF-8 and in the ANSI code pages (never part of a longer sequence),
// and a CR or LF unit in UTF-16, so decoding up to there joins up with
// decoding the rest.
std::size_t LineDecoder::LastBreakEnd(std::string_view bytes, std::size_t from) const {
  const std::size_t units = bytes.size() / unit_;
  std::size_t k = units;
  while (k > from / unit_) {
    --k;
    const char16_t c = UnitAt(bytes, k);
    if (c != u'\r' && c != u'\n') continue;
    if (c == u'\r' && k + 1 == units) continue;
    return (k + 1) * unit_;
  }
  return 0;
}

// The end of the first line break in `bytes`, which start on a unit, 0 for
// none; a CR at the very end may still get its LF.
std::size_t LineDecoder::FirstBreakEnd(std::string_view bytes) const {
  const std::size_t units = bytes.size() / unit_;
  for (std::size_t k = 0; k < units; ++k) {
    const char16_t c = UnitAt(bytes, k);
    if (c == u'\n') return (k + 1) * unit_;
    if (c != u'\r') continue;
    if (k + 1 == units) return 0;
    return (UnitAt(bytes, k + 1) == u'\n' ? k + 2 : k + 1) * unit_;
  }
  return 0;
}

void LineDecoder::Feed(std::string_view block) {
  if (started_ && (line_ || sink_ != nullptr) && !pending_.empty() &&
      pending_.size() % unit_ == 0) {
    // The line left open ends at the first break of the block: only that
    // much joins it, the rest is decoded where it stands.
    if (const std::size_t first = FirstBreakEnd(block); first > 0) {
      pending_.append(block.substr(0, first));
      Decode(pending_.size());
      block.remove_prefix(first);
    }
  }
  if (started_ && pending_.empty() && (line_ || sink_ != nullptr)) {
    // Decoded where it stands; only what follows its last line break waits.
    const std::size_t end = LastBreakEnd(block, 0);
    if (end > 0) DecodeBytes(block.substr(0, end));
    pending_.assign(block.substr(end));
    scanned_ = 0;
    return;
  }
  pending_.append(block);
  if (!started_) {
    if (pending_.size() < 3) return;
    Start();
  }
  const std::size_t units = pending_.size() / unit_;
  const std::size_t end = LastBreakEnd(pending_, scanned_);
  if (end > 0) {
    Decode(end);
  } else {
    // Looked at up to the last whole unit but one (a CR there may wait).
    scanned_ = units > 0 ? (units - 1) * unit_ : 0;
  }
  if (piece_ && pending_.size() >= kTextBlockBytes) {
    if (const std::size_t cut = SafeCut(); cut > 0) {
      HandOnPiece(pieces_->Decode(std::string_view(pending_).substr(0, cut)), false);
      pending_.erase(0, cut);
      const std::size_t left = pending_.size() / unit_;
      scanned_ = left > 0 ? (left - 1) * unit_ : 0;
    }
  }
}

void LineDecoder::Finish() {
  if (!started_) Start();
  if (!pending_.empty()) {
    Decode(pending_.size());
  } else if (open_) {
    HandOnPiece({}, true);  // the long line ended with the text
  }
}

void DecodeLines(std::string_view bytes, TextEncoding& encoding, const LineFn& line,
                 std::size_t blockBytes) {
  LineDecoder decoder(line);
  const std::size_t step = std::max<std::size_t>(blockBytes, 1);
  for (std::size_t at = 0; at < bytes.size(); at += step) decoder.Feed(bytes.substr(at, step));
  decoder.Finish();
  encoding = decoder.Encoding();
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  SplitPiece(text, [&](std::u16string_view l) { lines.emplace_back(l); });
  return lines;
}

std::u16string DecodeUtf8(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  out.resize(detail::DecodeUtf8To(bytes, out.data()));
  return out;
}

namespace {

// The character at text[i]; `i` is advanced past it. A lone surrogate is
// U+FFFD.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
  char32_t cp = text[i];
  if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
    cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    ++i;
  } else if (IsSurrogate(text[i])) {
    cp = kReplacement;
  }
  ++i;
  return cp;
}

}  // namespace

namespace detail {

// Counted first, so that the bytes are written once into their place; a
// text of ASCII alone, the common case, is written straight away.
void AppendUtf8(std::u16string_view text, std::string& out, EncodeLosses* losses) {
  const std::size_t start = out.size();
  out.resize(start + text.size());
  const std::size_t ascii = NarrowAscii(text, out.data() + start);
  out.resize(start + ascii);
  if (ascii == text.size()) return;
  text.remove_prefix(ascii);
  std::size_t size = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      ++size;
      ++i;
      continue;
    }
    const char32_t cp = NextCodePoint(text, i);
    size += cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  }
  const std::size_t at = out.size();
  out.resize(at + size);
  char* o = out.data() + at;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      *o++ = static_cast<char>(text[i++]);
      continue;
    }
    if (losses && IsSurrogate(text[i]) &&
        !(IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]))) {
      losses->push_back(ascii + i);
    }
    const char32_t cp = NextCodePoint(text, i);
    if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
}

}  // namespace detail

std::string EncodeUtf8(std::u16string_view text) {
  std::string out;
  detail::AppendUtf8(text, out);
  return out;
}

std::string EncodeAnsi(std::u16string_view text) {
  TextEncoder encoder(false);
  encoder.Append(text);
  return encoder.Bytes();
}

TextEncoder::TextEncoder(bool utf8, ByteSink* sink) : utf8_(utf8), sink_(sink) {
  // A fixed buffer: the pieces are small enough that it never grows.
  if (sink_ != nullptr) bytes_.reserve(kStreamBufferBytes);
  if (utf8_) {
    bytes_ = kUtf8Mark;
  } else {
    ansi_ = std::make_unique<detail::AnsiEncoder>();
  }
}

TextEncoder::~TextEncoder() = default;

void TextEncoder::Encode(std::u16string_view whole) {
  if (losses_ == nullptr) {
    if (utf8_) {
      detail::AppendUtf8(whole, bytes_);
    } else {
      ansi_->Append(whole, bytes_);
    }
    return;
  }
  lost_.clear();
  if (utf8_) {
    detail::AppendUtf8(whole, bytes_, &lost_);
  } else {
    ansi_->Append(whole, bytes_, &lost_);
  }
  std::size_t i = 0;
  for (const std::size_t at : lost_) {
    for (; i < at; ++i) line_ += whole[i] == u'\n' ? 1u : 0u;
    losses_->Add(line_, 1);
  }
  for (; i < whole.size(); ++i) line_ += whole[i] == u'\n' ? 1u : 0u;
}

void TextEncoder::Append(std::u16string_view text) {
  if (sink_ == nullptr) return AppendPiece(text);
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), kStreamPieceUnits);
    AppendPiece(text.substr(0, n));
    text.remove_prefix(n);
    if (bytes_.size() >= kStreamFlushBytes) Flush();
  }
}

void TextEncoder::AppendPiece(std::u16string_view text) {
  if (text.empty()) return;
  if (pending_ != 0) {
    const char16_t pair[2] = {pending_, text[0]};
    pending_ = 0;
    if (IsLow(text[0])) {
      Encode(std::u16string_view(pair, 2));
      text.remove_prefix(1);
    } else {
      Encode(std::u16string_view(pair, 1));
    }
  }
  if (!text.empty() && IsHigh(text.back())) {
    pending_ = text.back();
    text.remove_suffix(1);
  }
  Encode(text);
}

void TextEncoder::Flush() {
  if (!refused_ && !bytes_.empty()) refused_ = !sink_->Put(bytes_);
  bytes_.clear();
}

const std::string& TextEncoder::Bytes() {
  if (pending_ != 0) {
    const char16_t lone = pending_;
    pending_ = 0;
    Encode(std::u16string_view(&lone, 1));
  }
  return bytes_;
}

bool TextEncoder::Finish() {
  Bytes();
  Flush();
  return !refused_;
}

}  // namespace platform

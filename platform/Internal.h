// Pieces shared between the portable and the OS-specific halves of the
// platform layer. Not for use outside platform/.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace platform::detail {

// Where a decoder put a U+FFFD for bytes that decode to no character: the
// unit it wrote and how many bytes it stands for.
struct DecodeLoss {
  std::size_t at;
  std::size_t bytes;
};
using DecodeLosses = std::vector<DecodeLoss>;

// Where an encoder wrote a replacement: indexes into the text it was given,
// one per character lost.
using EncodeLosses = std::vector<std::size_t>;

// Eight bytes at once, for the runs of ASCII that make most of a file.
inline uint64_t Load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
constexpr uint64_t kHighBits = 0x8080808080808080u;

// The eight bytes of `w`, in memory order, as eight units. Taken from the
// register rather than from memory, where every store to `out` could have
// changed them.
inline void Widen8(uint64_t w, char16_t* out) {
  if constexpr (std::endian::native == std::endian::little) {
    // Each half spread to four 16-bit lanes in two steps.
    auto spread = [](uint64_t x) {
      x = (x | (x << 16)) & 0x0000FFFF0000FFFFu;
      return (x | (x << 8)) & 0x00FF00FF00FF00FFu;
    };
    const uint64_t lo = spread(w & 0xFFFFFFFFu);
    const uint64_t hi = spread(w >> 32);
    std::memcpy(out, &lo, sizeof lo);
    std::memcpy(out + 4, &hi, sizeof hi);
  } else {
    for (int k = 0; k < 8; ++k) out[k] = static_cast<char16_t>((w >> (56 - 8 * k)) & 0xFF);
  }
}

// Widens the ASCII at the start of `p[0, n)` eight bytes at a time into
// `out`; gives how many bytes it took, a multiple of eight.
inline std::size_t WidenAscii8(const char* p, std::size_t n, char16_t* out) {
  std::size_t i = 0;
  while (i + 8 <= n) {
    const uint64_t w = Load8(p + i);
    if ((w & kHighBits) != 0) return i;
    Widen8(w, out + i);
    i += 8;
  }
  return i;
}

// Narrows the ASCII at the start of `text` into `out` (room for all of
// `text`), four units at a time; gives how many units it took.
inline std::size_t NarrowAscii(std::u16string_view text, char* out) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (; std::endian::native == std::endian::little && i + 4 <= n; i += 4) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, sizeof w);
    if ((w & 0xFF80FF80FF80FF80u) != 0) break;
    for (int k = 0; k < 4; ++k) {
      out[i + static_cast<std::size_t>(k)] = static_cast<char>(w >> (16 * k));
    }
  }
  for (; i < n && text[i] < 0x80; ++i) out[i] = static_cast<char>(text[i]);
  return i;
}

// Decoders into a caller's buffer of at least bytes.size() code units (no
// encoding here makes more units than bytes); each gives the units written,
// and appends its losses to `losses` unless that is null.
std::size_t DecodeUtf8To(std::string_view bytes, char16_t* out, DecodeLosses* losses = nullptr);

// Appends the ANSI form of whole characters (a surrogate pair is never cut);
// what the code page cannot hold becomes its default character. OS-specific,
// one converter for many pieces.
class AnsiEncoder {
 public:
  AnsiEncoder();
  ~AnsiEncoder();
  AnsiEncoder(const AnsiEncoder&) = delete;
  AnsiEncoder& operator=(const AnsiEncoder&) = delete;
  void Append(std::u16string_view text, std::string& out, EncodeLosses* losses = nullptr);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Appends the UTF-8 form of whole characters; a lone surrogate is U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& out, EncodeLosses* losses = nullptr);

// The ANSI code page, OS-specific. One converter serves many pieces.
class AnsiDecoder {
 public:
  AnsiDecoder();
  ~AnsiDecoder();
  AnsiDecoder(const AnsiDecoder&) = delete;
  AnsiDecoder& operator=(const AnsiDecoder&) = delete;
  std::size_t Decode(std::string_view bytes, char16_t* out, DecodeLosses* losses = nullptr);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// False for a path the system cannot take whole: empty, or holding a NUL,
// which would cut it short and name another file.
inline bool UsablePath(std::u16string_view path) {
  return !path.empty() && path.find(u'\0') == std::u16string_view::npos;
}

// The system's form of a usable path, `convert(path)`, into `target`; false
// for a path that is not usable or when there is no memory for the form.
template <class Native, class Convert>
bool NativePath(const std::u16string& path, Native& target, const Convert& convert) noexcept {
  if (!UsablePath(path)) return false;
  try {
    target = convert(path);
  } catch (...) {
    return false;
  }
  return true;
}

// A name for a new file in the directory of `path`, different on every call:
// "~k274-", 16 lowercase hexadecimal digits, ".tmp".
std::u16string TempPathBeside(const std::u16string& path);
// Whether a file name (without its directory) is one TempPathBeside makes.
bool IsTempName(std::u16string_view name);

// Removes the temporary files of writes that ended without cleaning up (a
// killed process) from the directory of `path`: only files of the name
// TempPathBeside makes, only regular ones, and only those no writer holds
// (OS-specific: how a writer holds its temporary file).
void RemoveLeftTempFiles(const std::u16string& path) noexcept;

// Sole owner of one open file of the system: `Traits` gives the `Value` that
// stands for none and how to close one.
template <class Traits>
class OwnedFile {
 public:
  using Value = typename Traits::Value;
  explicit OwnedFile(Value v) : v_(v) {}
  ~OwnedFile() {
    if (valid()) Traits::Close(v_);
  }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;

  bool valid() const { return v_ != Traits::None(); }
  Value get() const { return v_; }
  // Closes it now and tells whether that succeeded; nothing is closed again.
  bool Close() {
    const Value v = v_;
    v_ = Traits::None();
    return Traits::Close(v);
  }

 private:
  Value v_;
};

// Current seam settings (Seams.cpp).
const std::function<bool()>& EscKeyProbe();
std::optional<std::size_t> WriteLimit();
bool DirectoryLocked();
const std::function<void(const std::u16string&)>& HeldTempHook();
const std::function<void()>& InPlaceWriteHook();

// Writes the pieces of a file through `write(data, n)`, which writes all
// `n` bytes or fails. `existing` is how many bytes the file held before:
// overwriting them takes no new space, which the write limit seam honours as
// a full disk would, by writing what still fits and then failing.
template <class Write>
class LimitedSink final : public ByteSink {
 public:
  LimitedSink(Write write, std::size_t existing) : write_(write) {
    if (const std::optional<std::size_t> limit = WriteLimit()) {
      room_ = existing + std::min(*limit, SIZE_MAX - existing);
    }
  }
  bool Put(std::string_view bytes) override {
    if (failed_) return false;
    const std::size_t allowed = std::min(bytes.size(), room_ - written_);
    if (allowed > 0 && !write_(bytes.data(), allowed)) failed_ = true;
    written_ += allowed;
    failed_ = failed_ || allowed < bytes.size();
    return !failed_;
  }
  bool Failed() const { return failed_; }

 private:
  Write write_;
  std::size_t room_ = SIZE_MAX;
  std::size_t written_ = 0;
  bool failed_ = false;
};

// The whole of a file's bytes as one piece.
class WholeBytes final : public ByteSource {
 public:
  explicit WholeBytes(std::string_view bytes) : bytes_(bytes) {}
  bool WriteTo(ByteSink& sink) override { return sink.Put(bytes_); }

 private:
  std::string_view bytes_;
};

}  // namespace platform::detail

// The ANSI code page on POSIX: Windows code page 932 through iconv.
#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Internal.h"
#include "platform/TextFile.h"
#include "platform/Utf16.h"

namespace platform {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // NOLINTNEXTLINE(performance-no-int-to-ptr): (iconv_t)-1 is how iconv_open says it failed
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  std::size_t Convert(char** src, std::size_t* srcLeft, char** dst, std::size_t* dstLeft) {
    return iconv(cd_, src, srcLeft, dst, dstLeft);
  }
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much as possible, appending to `out`. Stops at the end of the
  // input or at a sequence that cannot be converted; `in` is advanced past
  // what was converted. False when it stopped at such a sequence.
  bool Run(std::string_view& in, std::string& out) {
    char buffer[4096];
    for (;;) {
      char* src = const_cast<char*>(in.data());
      std::size_t srcLeft = in.size();
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      const int err = errno;
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      in.remove_prefix(in.size() - srcLeft);
      if (r != static_cast<std::size_t>(-1)) return true;
      if (err != E2BIG) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return false;
      }
    }
  }

 private:
  iconv_t cd_;
};

}  // namespace

namespace detail {

struct AnsiDecoder::State {
  // Straight into the caller's char16_t units, in the machine's byte order.
  Converter conv{std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE", "CP932"};
};

AnsiDecoder::AnsiDecoder() : state_(std::make_unique<State>()) {}
AnsiDecoder::~AnsiDecoder() = default;

std::size_t AnsiDecoder::Decode(std::string_view bytes, char16_t* out, DecodeLosses* losses) {
  Converter& conv = state_->conv;
  char16_t* o = out;
  if (!conv.ok()) {  // no conversion module: only ASCII is certain
    for (const char b : bytes) {
      if (static_cast<unsigned char>(b) >= 0x80 && losses) {
        losses->push_back({static_cast<std::size_t>(o - out), 1});
      }
      *o++ = static_cast<unsigned char>(b) < 0x80 ? static_cast<char16_t>(b) : u'\uFFFD';
    }
    return bytes.size();
  }
  // No byte makes more than one unit, so the room never runs out.
  while (!bytes.empty()) {
    char* src = const_cast<char*>(bytes.data());
    std::size_t srcLeft = bytes.size();
    char* dst = reinterpret_cast<char*>(o);
    std::size_t dstLeft = bytes.size() * sizeof(char16_t);
    const std::size_t r = conv.Convert(&src, &srcLeft, &dst, &dstLeft);
    o = reinterpret_cast<char16_t*>(dst);
    bytes.remove_prefix(bytes.size() - srcLeft);
    if (r != static_cast<std::size_t>(-1)) break;
    // An invalid or truncated sequence: one replacement, then go on after
    // its first byte.
    conv.Reset();
    if (losses) losses->push_back({static_cast<std::size_t>(o - out), 1});
    *o++ = u'\uFFFD';
    if (!bytes.empty()) bytes.remove_prefix(1);
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace detail

namespace detail {

struct AnsiEncoder::State {
  Converter encoder{"CP932", "UTF-16LE"};
  Converter decoder{"UTF-16LE", "CP932"};
  std::string units, bytes, back;
};

AnsiEncoder::AnsiEncoder() : state_(std::make_unique<State>()) {}
AnsiEncoder::~AnsiEncoder() = default;

void AnsiEncoder::Append(std::u16string_view text, std::string& out, EncodeLosses* losses) {
  State& st = *state_;
  std::size_t i = 0;
  while (i < text.size()) {
    // A run of ASCII, the same in code page 932, goes across whole: a part
    // at a time written as if all of it were ASCII, then cut where it is not.
    if (text[i] < 0x80) {
      const std::size_t end = std::min(text.size(), i + 256);
      const std::size_t at = out.size();
      out.resize(at + (end - i));
      char* o = out.data() + at;
      std::size_t k = i;
      for (; k < end && text[k] < 0x80; ++k) *o++ = static_cast<char>(text[k]);
      out.resize(at + (k - i));
      i = k;
      continue;
    }
    const std::size_t first = i;
    const char16_t c = text[i];
    st.units.clear();
    st.units.push_back(static_cast<char>(c & 0xFF));
    st.units.push_back(static_cast<char>(c >> 8));
    // A surrogate pair is one character; a lone surrogate is none.
    if (utf16::IsHigh(c) && i + 1 < text.size() && utf16::IsLow(text[i + 1])) {
      ++i;
      st.units.push_back(static_cast<char>(text[i] & 0xFF));
      st.units.push_back(static_cast<char>(text[i] >> 8));
    }
    ++i;
    // iconv also takes look-alikes one way (U+301C for the wave dash, U+00A5
    // for the backslash); like Windows without best fit, only a character
    // that comes back unchanged is held by the code page.
    st.bytes.clear();
    st.back.clear();
    bool held = false;
    if (st.encoder.ok() && st.decoder.ok()) {
      std::string_view in(st.units);
      if (st.encoder.Run(in, st.bytes)) {
        std::string_view again(st.bytes);
        held = st.decoder.Run(again, st.back) && st.back == st.units;
      }
    }
    if (held) {
      out += st.bytes;
    } else {
      out.push_back('?');
      if (losses) losses->push_back(first);
    }
  }
}

}  // namespace detail

}  // namespace platform

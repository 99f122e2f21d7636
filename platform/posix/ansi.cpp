// The ANSI code page on POSIX: Windows code page 932 through iconv.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/Internal.h"
#include "platform/TextFile.h"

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

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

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

std::u16string DecodeAnsi(std::string_view bytes) {
  std::u16string text;
  Converter conv("UTF-16LE", "CP932");
  if (!conv.ok()) {  // no conversion module: only ASCII is certain
    for (const char b : bytes) text.push_back(static_cast<unsigned char>(b) < 0x80 ? b : u'\uFFFD');
    return text;
  }
  std::string units;
  units.reserve(bytes.size() * 2);
  while (!conv.Run(bytes, units)) {
    // An invalid or truncated sequence: one replacement, then go on after
    // its first byte.
    units.append("\xFD\xFF", 2);
    if (!bytes.empty()) bytes.remove_prefix(1);
  }
  text.reserve(units.size() / 2);
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(units[i]) |
                                         (static_cast<unsigned char>(units[i + 1]) << 8)));
  }
  return text;
}

}  // namespace detail

std::string EncodeAnsi(std::u16string_view text) {
  Converter encoder("CP932", "UTF-16LE");
  Converter decoder("UTF-16LE", "CP932");
  std::string out;
  out.reserve(text.size() * 2);
  std::string units;
  std::string bytes;
  std::string back;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {  // the same in code page 932
      out.push_back(static_cast<char>(c));
      continue;
    }
    units.clear();
    units.push_back(static_cast<char>(c & 0xFF));
    units.push_back(static_cast<char>(c >> 8));
    // A surrogate pair is one character; a lone surrogate is none.
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
      units.push_back(static_cast<char>(text[i] & 0xFF));
      units.push_back(static_cast<char>(text[i] >> 8));
    }
    // iconv also takes look-alikes one way (U+301C for the wave dash, U+00A5
    // for the backslash); like Windows without best fit, only a character
    // that comes back unchanged is held by the code page.
    bytes.clear();
    back.clear();
    bool held = false;
    if (encoder.ok() && decoder.ok()) {
      std::string_view in(units);
      if (encoder.Run(in, bytes)) {
        std::string_view again(bytes);
        held = decoder.Run(again, back) && back == units;
      }
    }
    if (held) {
      out += bytes;
    } else {
      out.push_back('?');
    }
  }
  return out;
}

}  // namespace platform

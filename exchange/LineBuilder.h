// Building the writer's output lines. Private to the exchange sources.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/MyFunc.h"
#include "common/NumberText.h"
#include "exchange/EntityStore.h"
#include "exchange/JwwGaibu.h"

// Appends `line` to the output buffer as one entry, by SendMem's growth
// rule; the line is copied once, straight into its entry, for each of
// possibly millions of lines.
inline void SendLine(TJGdata& d, std::u16string_view line) {
  ++d.t_MemN;
  GrowChunked(d.t_Mem, d.t_MemN);
  d.t_Mem[static_cast<size_t>(d.t_MemN) - 1].assign(line);
}

// Sends a line that must stay one line of the file. An entry ending in a
// double quote is saved joined with the entry after it (that is how a text
// command meets its text), so such a line gets an empty partner instead of
// swallowing the next command.
inline void SendWholeLine(TJGdata& d, std::u16string_view line) {
  SendLine(d, line);
  if (!line.empty() && line.back() == u'"') d.SendMem(std::u16string());
}

// The text with every CR LF pair, lone CR and lone LF replaced by one blank:
// a line break would end the command, and the host would take the rest of the
// text as commands of its own.
inline std::u16string OneLine(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c == u'\r') {
      if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      out.push_back(u' ');
    } else if (c == u'\n') {
      out.push_back(u' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

inline bool HasLineBreak(std::u16string_view s) {
  return s.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// One command line: an optional keyword followed by numbers, one blank between
// neighbouring numbers. A keyword that needs a blank before its first number
// carries it itself ("pt "). Short lines are built on the stack.
class LineBuilder {
 public:
  explicit LineBuilder(std::u16string_view keyword = {}) { Put(keyword); }

  LineBuilder& Num(double v) {
    Separate();
    char tmp[kNumberTextMax];
    PutAscii(tmp, FloatToChars(v, tmp));
    return *this;
  }

  LineBuilder& Int(int32_t v) {
    Separate();
    char tmp[kNumberTextMax];
    PutAscii(tmp, IntToChars(v, tmp));
    return *this;
  }

  // Upper-case hexadecimal of the 32-bit pattern (layer groups and layers).
  LineBuilder& Hex(int32_t v) {
    Separate();
    char tmp[8]{};
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, static_cast<uint32_t>(v), 16);
    char16_t wide[8];
    size_t n = 0;
    for (const char* p = tmp; p != r.ptr; ++p)
      wide[n++] = static_cast<char16_t>(*p >= 'a' ? *p - 'a' + 'A' : *p);
    Put(std::u16string_view(wide, n));
    return *this;
  }

  LineBuilder& Raw(std::u16string_view s) {
    Put(s);
    return *this;
  }

  std::u16string_view View() const {
    return spilled_ ? std::u16string_view(spill_) : std::u16string_view(buf_.data(), n_);
  }

  void SendTo(TJGdata& d) const { SendLine(d, View()); }

 private:
  void Separate() {
    if (numbers_++ == 0) return;
    if (!spilled_ && n_ < buf_.size()) {
      buf_[n_++] = u' ';
    } else {
      Put(u" ");
    }
  }

  // Widened straight into the line where it fits.
  void PutAscii(const char* s, size_t n) {
    if (!spilled_ && n_ + n <= buf_.size()) {
      for (size_t k = 0; k < n; ++k) buf_[n_ + k] = static_cast<char16_t>(s[k]);
      n_ += n;
      return;
    }
    char16_t wide[kNumberTextMax];
    for (size_t k = 0; k < n; ++k) wide[k] = static_cast<char16_t>(s[k]);
    Put(std::u16string_view(wide, n));
  }

  void Put(std::u16string_view s) {
    if (!spilled_ && n_ + s.size() <= buf_.size()) {
      s.copy(buf_.data() + n_, s.size());
      n_ += s.size();
      return;
    }
    if (!spilled_) {
      spill_.assign(buf_.data(), n_);
      spilled_ = true;
    }
    spill_.append(s);
  }

  // Eight numbers of at most 24 characters each and a keyword fit.
  std::array<char16_t, 224> buf_;
  size_t n_ = 0;
  int numbers_ = 0;
  bool spilled_ = false;
  std::u16string spill_;
};

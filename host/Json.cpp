/*
 * Builds JSON text in a buffer, one call per token, and can pass it on to a stream in blocks.
 * Keys, values and opening brackets first go through Value(), which places the comma. Two parallel
 * stacks hold the closing bracket of each open level and whether it is still empty. With a sink,
 * the caller still has to write out what Text() returns at the end.
 */
#include "host/Json.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace k274host {
namespace {

// The length of the well-formed UTF-8 sequence at s[i], 0 for none.
size_t SequenceAt(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t n = 0;
  // Bounds of the second byte. The narrower ones for E0 and F0 shut out overlong forms, ED the
  // surrogates, and F4 anything above U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Has to come before the continuation bytes are read, since the sequence may be cut off by the
  // end of the text.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k) {
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  }
  return n;
}

}  // namespace

bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

void JsonWriter::Spill() {
  // Hands over nothing below 65536 bytes.
  if (sink_ == nullptr || s_.size() < (std::size_t{1} << 16)) return;
  sink_->write(s_.data(), static_cast<std::streamsize>(s_.size()));
  s_.clear();
}

void JsonWriter::Value() {
  Spill();
  // The comma was already settled by the key, so its value adds none. In an array, 1 then 2 gives
  // "1" and then ",2": the first call finds the level empty and clears the flag.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!empty_.empty()) {
    if (!empty_.back()) s_ += ',';
    empty_.back() = false;
  }
}

JsonWriter& JsonWriter::Object() {
  Value();
  s_ += '{';
  open_.push_back('}');
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::Array() {
  Value();
  s_ += '[';
  open_.push_back(']');
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::End() {
  Spill();
  // An End() too many adds nothing.
  if (open_.empty()) return *this;
  s_ += open_.back();
  open_.pop_back();
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Value();
  Quoted(key);
  s_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::Str(std::string_view utf8) {
  Value();
  Quoted(utf8);
  return *this;
}

void JsonWriter::Quoted(std::string_view utf8) {
  s_ += '"';
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = SequenceAt(utf8, i);
    if (n == 0) {
      s_ += "\xEF\xBF\xBD";
      // Steps one byte only, so each ill-formed byte gets its own replacement character and a
      // valid sequence after it survives.
      ++i;
      continue;
    }
    if (n > 1) {
      s_.append(utf8.substr(i, n));
      i += n;
      continue;
    }
    const char c = utf8[i++];
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      s_ += '\\';
      s_ += c;
    } else if (u < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      s_ += "\\u00";
      s_ += kHex[u >> 4];
      s_ += kHex[u & 15];
    } else {
      s_ += c;
    }
  }
  s_ += '"';
}

JsonWriter& JsonWriter::Num(double v) {
  // Returns before Value() is called, because Null() calls it itself; twice would put in a second
  // comma.
  if (!std::isfinite(v)) return Null();
  Value();
  char buf[32];
  // Gives the shortest digits that read back as the same double, at most 24 characters,
  // independent of the locale.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  s_.append(buf, r.ptr);
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t v) {
  Value();
  s_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool v) {
  Value();
  s_ += v ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Value();
  s_ += "null";
  return *this;
}

std::string JsonWriter::Text() const {
  return open_.empty() ? s_ + "\n" : s_;
}

}  // namespace k274host

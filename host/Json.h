// A small JSON writer for the machine-readable reports (docs/host.md gives
// their schema). Commas are placed by the writer.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace k274host {

// The version of the reports' schema, the "schema" member of each.
inline constexpr int kJsonSchema = 1;

bool ValidUtf8(std::string_view s);

class JsonWriter {
 public:
  // With a sink, the text goes there a block at a time as it grows, and
  // Text() gives only what is left: a large report is never held whole.
  explicit JsonWriter(std::ostream* sink = nullptr) : sink_(sink) {}
  JsonWriter& Object();
  JsonWriter& Array();
  JsonWriter& End();  // of the innermost object or array
  JsonWriter& Key(std::string_view key);
  JsonWriter& Str(std::string_view utf8);  // ill-formed UTF-8 bytes become U+FFFD
  JsonWriter& Num(double v);               // null for an infinity or NaN
  JsonWriter& Int(int64_t v);
  JsonWriter& Bool(bool v);
  JsonWriter& Null();
  // The text so far, with a final line break once everything is closed.
  std::string Text() const;

 private:
  void Value();
  void Quoted(std::string_view utf8);
  void Spill();
  std::ostream* sink_;
  std::string s_;
  std::vector<char> open_;  // '}' or ']'
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

}  // namespace k274host

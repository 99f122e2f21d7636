// A small JSON writer for the machine-readable reports (docs/host.md gives
// their schema). Commas are placed by the writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k274host {

// The version of the reports' schema, the "schema" member of each.
inline constexpr int kJsonSchema = 1;

bool ValidUtf8(std::string_view s);

class JsonWriter {
 public:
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
  std::string s_;
  std::vector<char> open_;  // '}' or ']'
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

}  // namespace k274host

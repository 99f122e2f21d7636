// The named directives of batch files, one table: each name, what it asks
// of the host and what the stand-in host does for it. Private to the
// batch-file units.
#pragma once

#include <string>
#include <string_view>

namespace k274host::batchwords {

enum class Kind { Form, Folder, Text, Menu, End, Asks };

struct Word {
  std::u16string_view name;  // lower case
  Kind kind;
  const char* asks;   // for Asks: what it asks of the host
  const char* stand;  // and what the stand-in host does for it
  std::string What() const { return std::string(asks) + "; " + stand; }
};

// The directive whose name `d` (the text behind "#") begins with, in any
// case; the longest such name, so that a name may run into its text
// ("hc範囲を選択", "c間口/_/b", "ht10"). Null when none does.
const Word* Match(std::u16string_view d);

bool Blank(char16_t c);
std::u16string_view TrimFront(std::u16string_view s);
std::u16string Trim(std::u16string_view s);
std::u16string Lowered(std::u16string_view s);  // ASCII letters only

}  // namespace k274host::batchwords

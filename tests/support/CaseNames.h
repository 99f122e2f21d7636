// Names of parameterised cases. GoogleTest takes only letters, digits and
// underscores, and ctest lists each case with what PrintTo prints, so a case
// prints its name and the suites instantiate with
// testing::PrintToStringParamName(): one name in both places, the same in
// every build.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace testcases {

// The runs of ASCII letters and digits in `text`, joined by one underscore:
// "colour: first call" gives "colour_first_call". A text without letters or
// digits gives no name, which GoogleTest refuses: such a case names itself.
inline std::string CaseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char ch : text) {
    const bool word =
        (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (!word) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += ch;
  }
  return name;
}

// A case named after a file: its name without the extension.
inline std::string FileCaseName(std::string_view file) {
  return CaseName(file.substr(0, file.rfind('.')));
}

// A case that reads one checked-in file, named after it, with what reading
// it must give.
template <typename Want>
struct FileCase {
  const char* file;
  Want want;
  friend void PrintTo(const FileCase& c, std::ostream* os) { *os << FileCaseName(c.file); }
};

// The name generator of suites whose cases carry a ready `name` of letters,
// digits and underscores.
struct OwnName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace testcases

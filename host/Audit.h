// Auditing an exchange file or an answer line by line through the reader's
// own dispatch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace k274host {

struct Finding {
  int32_t line = 0;  // 1-based
  bool error = false;
  std::string text;  // the line as UTF-8
  std::string what;  // what became of it
};

// Reads `lines` into `jg` one by one through the reader's own dispatch and
// reports every line the reader ignores or reads other than its command word
// asks, and every shape the writer would drop. The lone line "hq" is the
// answer "nothing sent"; comment lines ("h#") are passed over.
// `lineOf`, when given, gets for each entity made its 1-based line.
std::vector<Finding> Audit(TJGdata& jg, const std::vector<std::u16string>& lines,
                           std::vector<int32_t>* lineOf = nullptr);
std::string FormatFindings(const std::vector<Finding>& findings);
bool HasError(const std::vector<Finding>& findings);

}  // namespace k274host

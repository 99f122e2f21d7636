// Auditing an exchange file or an answer line by line through the reader's
// own dispatch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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
// "he" for a line that is the transform's own error message ("he" and the
// message), "h/" for a hand-over to another transform ("h/" and its batch
// file), "" for any other line. The audit passes both over.
std::string AnswerMessage(std::u16string_view line);

// The audit of one line, `n` its 1-based number, into `found`; `onlyLine`
// tells whether it is the one line of the answer that is not blank (where
// "hq" answers "nothing sent"). `lineOf`, when given, gets n for each
// entity the line made.
void AuditLine(TJGdata& jg, int32_t n, const std::u16string& line, bool onlyLine,
               std::vector<Finding>& found, std::vector<int32_t>* lineOf = nullptr);

std::string FormatFindings(const std::vector<Finding>& findings);
bool HasError(const std::vector<Finding>& findings);

}  // namespace k274host

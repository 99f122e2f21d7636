// Reading a large answer back without holding it twice: its lines decoded
// one at a time, applied and audited one at a time, and the entities of the
// model let go of once they are reported.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Answer.h"

namespace k274host {

// Every line of the bytes, decoded as LinesOf decodes them, with its 1-based
// number; the view lasts for the call.
void ForEachLine(std::string_view bytes,
                 const std::function<void(int32_t n, std::u16string_view line)>& f);

// What the answer holds besides its commands.
struct AnswerSummary {
  int32_t lines = 0;
  int32_t filled = 0;       // lines that are not blank
  bool unanswered = false;  // the first of them is still the host's "hq"
  std::string message;      // the transform's own error message ("he"), UTF-8
  std::string handOver;     // the batch file it hands over to ("h/")
};
AnswerSummary Summarize(std::string_view bytes);

// Applies the answer's lines one by one on top of host.model (the input,
// loaded) and audits each into `findings`; `made` gets each line's number
// and the entities it made, indices [from, to) of host.model, once it is
// read. Unless `keep`, the model lets go of its entities (not of its state)
// whenever it holds many: indices then start again from 0.
void ApplyEachLine(Applied& host, std::string_view bytes, const AnswerSummary& summary,
                   std::vector<Finding>& findings,
                   const std::function<void(int32_t line, int32_t from, int32_t to)>& made,
                   bool keep);

}  // namespace k274host

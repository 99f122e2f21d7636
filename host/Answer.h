// Reading an answer back as the host does: the input's model, and behind its
// entities the answer's, read starting from the input's current layer group,
// layer and attributes, with the audit of every answer line. One piece of
// code for the command line and for in-process tests of a tool.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "host/Audit.h"

namespace k274host {

// What the host holds once it has applied an answer.
struct Applied {
  TJGdata model;
  int32_t inputEntities = 0;  // the model's entities before this index are the input's
};

// Reads the bytes of an exchange file into `jg` through the reader's dispatch.
void LoadInto(TJGdata& jg, std::string_view bytes);

// Puts host.model where the host stands when the answer arrives (in the
// input's current layer group and layer, with its current attributes) and
// marks where the answer's entities begin.
void BeginAnswer(Applied& host);

// Applies the answer's lines on top of host.model (the input, loaded) and
// gives their audit; `lineOf`, when given, gets the answer's line of each
// entity it made (from index inputEntities on, 0 before).
std::vector<Finding> ApplyAnswer(Applied& host, const std::vector<std::u16string>& answer,
                                 std::vector<int32_t>* lineOf = nullptr);

// Reads `lines` into `jg` through the reader's dispatch and gives, for each
// entity made, the 1-based line that made it.
std::vector<int32_t> LoadWithLines(TJGdata& jg, const std::vector<std::u16string>& lines);

}  // namespace k274host

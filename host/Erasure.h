// What the host erases and the answer does not give back: the handed-over
// entities the directives #ht1 to #ht4 could spare (blocks, curves,
// dimensions, solids) that the answer has fewer of than the input.
#pragma once

#include <string>
#include <vector>

#include "host/Answer.h"
#include "host/Batch.h"

namespace k274host {

// One warning per kind the answer lacks and the batch file does not spare
// (`section` null: a tool run without a batch file). An answer of nothing
// but "hq" erases nothing, and gives none.
std::vector<std::string> ErasureWarnings(const Applied& host,
                                         const std::vector<std::u16string>& answer,
                                         const BatchFile* batch, const BatchSection* section);

}  // namespace k274host

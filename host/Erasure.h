// What the host erases and the answer does not give back: the handed-over
// entities that the directives #ht1 to #ht4 could spare (blocks, curves,
// dimensions, solids), where the answer holds fewer of them than the input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "host/Batch.h"

namespace k274host {

// Entities of the kinds #ht1 to #ht4 name, in that order.
using SparedCounts = std::array<int32_t, 4>;

// Adds the entities [from, to) of `jg` to `n`.
void CountSpared(const TJGdata& jg, int32_t from, int32_t to, SparedCounts& n);

// One warning per kind the answer holds fewer of than the input and that
// `section` (the directives of the chosen item; null: a tool run without a
// batch file) does not spare with #htN or #htN0.
std::vector<std::string> ErasureWarnings(const SparedCounts& input, const SparedCounts& answer,
                                         const BatchSection* section);

}  // namespace k274host

/*
 * Counts the entities of four kinds in a range of the drawing and words a warning for each kind
 * that shrank between input and answer. The caller fills one SparedCounts for the input and one
 * for the answer, then hands both to ErasureWarnings. Index k means the same kind in the counts,
 * the name tables and the directive number, which is k + 1.
 */
#include "host/Erasure.h"

#include "host/Entities.h"

namespace k274host {

namespace {

constexpr const char* kOne[4] = {"block reference", "curve line", "dimension", "solid"};
constexpr const char* kMany[4] = {"block references", "curve lines", "dimensions", "solids"};

// "htN" or "htN0" (spared; the second also not handed over), in any case.
bool Spares(const BatchSection& section, size_t k) {
  // For k = 0 this gives "ht1" and "ht10". The digit is a single character, so k has to stay below
  // 9.
  const std::u16string one = u"ht" + std::u16string(1, static_cast<char16_t>(u'1' + k));
  const std::u16string ten = one + u"0";
  for (const OtherDirective& d : section.others) {
    std::u16string low = d.word;
    for (char16_t& c : low) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    if (low == one || low == ten) return true;
  }
  return false;
}

}  // namespace

// Adds to what `n` already holds, so the caller starts from zeros.
void CountSpared(const TJGdata& jg, int32_t from, int32_t to, SparedCounts& n) {
  for (int32_t i = from; i < to; ++i) {
    VisitEntity(jg, i,
                Overloaded{[&](int32_t, const TJwwEntBlk&) { ++n[0]; },
                           [&](int32_t, const TJwwEntLine& l) {
                             if (l.CrvNo > 0) ++n[1];
                           },
                           [&](int32_t, const TJwwEntDim&) { ++n[2]; },
                           [&](int32_t kind, const auto&) {
                             // A range test: each kind numbered from kEntSld2 to kEntSldG counts
                             // as a solid.
                             if (kind >= kEntSld2 && kind <= kEntSldG) ++n[3];
                           }});
  }
}

std::vector<std::string> ErasureWarnings(const SparedCounts& input, const SparedCounts& answer,
                                         const BatchSection* section) {
  std::vector<std::string> out;
  for (size_t k = 0; k < input.size(); ++k) {
    // Compares numbers, not entities: 3 in and 3 different ones out gives no warning, 3 in and 1
    // out does. The null test has to come before Spares, which takes a reference.
    if (answer[k] >= input[k] || (section && Spares(*section, k))) continue;
    out.push_back("the input holds " + std::to_string(input[k]) + " " +
                  (input[k] == 1 ? kOne[k] : kMany[k]) + ", the answer " +
                  std::to_string(answer[k]) + ": the host erases what it handed over unless " +
                  (section ? "the batch file" : "a batch file") + " has REM #ht" +
                  std::to_string(k + 1) + " (or #ht" + std::to_string(k + 1) + "0)");
  }
  return out;
}

}  // namespace k274host

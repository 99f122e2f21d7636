#include "host/Erasure.h"

#include <array>
#include <cstdint>

#include "common/MyFunc.h"
#include "host/Entities.h"

namespace k274host {

namespace {

// The kinds #ht1 to #ht4 name, in that order.
enum Spared : size_t { kBlocks, kCurves, kDimensions, kSolids, kSparedCount };

constexpr const char* kOne[kSparedCount] = {"block reference", "curve line", "dimension", "solid"};
constexpr const char* kMany[kSparedCount] = {"block references", "curve lines", "dimensions",
                                             "solids"};

std::array<int32_t, kSparedCount> Count(const TJGdata& jg, int32_t from, int32_t to) {
  std::array<int32_t, kSparedCount> n{};
  for (int32_t i = from; i < to; ++i) {
    VisitEntity(jg, i,
                Overloaded{[&](int32_t, const TJwwEntBlk&) { ++n[kBlocks]; },
                           [&](int32_t, const TJwwEntLine& l) {
                             if (l.CrvNo > 0) ++n[kCurves];
                           },
                           [&](int32_t, const TJwwEntDim&) { ++n[kDimensions]; },
                           [&](int32_t kind, const auto&) {
                             if (kind >= kEntSld2 && kind <= kEntSldG) ++n[kSolids];
                           }});
  }
  return n;
}

// "#htN" or "#htN0" (spared, and not handed over) among the directives.
bool Spares(const BatchFile* batch, const BatchSection* section, size_t k) {
  const std::u16string one = u"ht" + std::u16string(1, static_cast<char16_t>(u'1' + k));
  const std::u16string ten = one + u"0";
  auto fits = [&](const std::u16string& word) {
    std::u16string low = word;
    for (char16_t& c : low) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    return low == one || low == ten;
  };
  if (section) {
    for (const OtherDirective& d : section->others) {
      if (fits(d.word)) return true;
    }
  }
  if (batch) {
    for (const OtherDirective& d : batch->unknown) {
      if (fits(d.word)) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> ErasureWarnings(const Applied& host,
                                         const std::vector<std::u16string>& answer,
                                         const BatchFile* batch, const BatchSection* section) {
  std::vector<std::string> out;
  size_t filled = 0;
  bool nothing = false;
  for (const std::u16string& l : answer) {
    const std::u16string s = StripBlanks(l);
    if (s.empty()) continue;
    ++filled;
    nothing = s == u"hq";
  }
  if (filled == 0 || (filled == 1 && nothing)) return out;
  const auto in = Count(host.model, 0, host.inputEntities);
  const auto back = Count(host.model, host.inputEntities, host.model.EntN);
  for (size_t k = 0; k < kSparedCount; ++k) {
    if (back[k] >= in[k] || Spares(batch, section, k)) continue;
    out.push_back("the input holds " + std::to_string(in[k]) + " " +
                  (in[k] == 1 ? kOne[k] : kMany[k]) + ", the answer " + std::to_string(back[k]) +
                  ": the host erases what it handed over, and " +
                  (batch ? "the batch file" : "a batch file") + " without REM #ht" +
                  std::to_string(k + 1) + " does not keep them");
  }
  return out;
}

}  // namespace k274host

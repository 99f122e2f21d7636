// Comparing two answers as the host draws them.
#pragma once

#include <string>
#include <vector>

namespace k274host {

// a and b equal within `tolerance`: absolute for values below 1, relative
// to the larger above.
bool Near(double a, double b, double tolerance);

// The differences between two files as the host draws them: entity by
// entity (kind, attributes, every number within the tolerance, texts), then
// the attribute lines ("lg" to "pn") in order. Empty when they agree.
std::vector<std::string> Compare(const std::vector<std::u16string>& expected,
                                 const std::vector<std::u16string>& answer, double tolerance);

}  // namespace k274host

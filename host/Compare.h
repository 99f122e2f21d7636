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

// The same with the entities of each file as a multiset, in any order: each
// expected entity must match one of the answer's of the same kind and
// attributes, its numbers within the tolerance and its texts exactly, and
// the answer must have no more. The order of the attribute lines does not
// matter either, as the attributes are compared with each entity.
std::vector<std::string> CompareUnordered(const std::vector<std::u16string>& expected,
                                          const std::vector<std::u16string>& answer,
                                          double tolerance);

// Why the lines are no exchange file (none of them a command, or NUL
// characters in them), or "" when they may be one.
std::string NoExchangeFile(const std::vector<std::u16string>& lines);

}  // namespace k274host

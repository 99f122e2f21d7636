// The processes below this one, found through /proc: what a tool left
// running once this process is their subreaper.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace k274host::os {

struct Descendant {
  pid_t pid = 0;
  std::string name;  // its command name
  bool ended = false;  // a zombie, waiting to be reaped
};

// Every process below this one that is not reaped yet.
std::vector<Descendant> Descendants();

// Makes this process the subreaper of everything it starts (Linux).
void BecomeSubreaper();

// Ends every process below this one, and reaps them but `keep`, which is
// ended and left to its parent's wait: `ended` gets the names of those not in
// `uncounted` (helpers such as the sandbox's own).
// Gives up after `waitMs` when some will not go.
void EndDescendants(std::vector<std::string>& ended, const std::vector<std::string>& uncounted,
                    pid_t keep, int waitMs = 3000);

}  // namespace k274host::os

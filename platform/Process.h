// Starting another program and waiting for it.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
  bool started = false;   // false: the program could not be started at all
  bool timedOut = false;  // it was killed after the time limit
  int exitCode = -1;      // its exit status; -1 when it ended by a signal
  int signal = 0;         // the signal that ended it, 0 for a normal exit
  std::string error;      // why it could not be started
};

// Starts `program` with `args` and waits until it ends. No shell is involved,
// so nothing in a name or an argument is interpreted. A program name without
// a path separator is looked up in PATH, any other is taken as it stands.
// `env` entries NAME=VALUE are added to the inherited environment, replacing
// inherited entries of the same name. With `timeoutMs` above 0 the program is
// killed once it has run that long.
ProcessResult RunProcess(const std::u16string& program, const std::vector<std::u16string>& args,
                         const std::vector<std::u16string>& env = {}, int timeoutMs = 0);

}  // namespace platform

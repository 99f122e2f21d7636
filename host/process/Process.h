// Starting another program and waiting for it: the stand-in host's need
// alone, so it stays out of the exchange library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace k274host::os {

struct ProcessResult {
  bool started = false;   // false: the program could not be started at all
  bool timedOut = false;  // it was killed after the time limit
  int exitCode = -1;      // its exit status; -1 when it ended by a signal
  int signal = 0;         // the POSIX signal that ended it, 0 for a normal exit
  // The Windows exception that ended it (an exit status of 0xC0000000 or
  // more), 0 otherwise.
  uint32_t exception = 0;
  // The most memory it held at once (its peak resident set), in bytes; 0
  // where the system does not tell (Windows).
  std::size_t peakMemory = 0;
  // With `endAll`, the names of the processes ended with it: what it left
  // running, and at a time-out the program itself.
  std::vector<std::string> ended;
  std::string error;        // why it could not be started
  std::string errorOutput;  // its standard error, when asked for (the last 64 KiB)
  std::string output;       // its standard output, when asked for (the last 64 KiB)
};

// What to start and how: the fields of the call below, and the folder it
// runs in (ours when empty).
struct ProcessRequest {
  std::u16string program;
  std::vector<std::u16string> args;
  std::vector<std::u16string> env;
  std::u16string workingDir;
  int timeoutMs = 0;
  bool captureErrors = false;
  bool captureOutput = false;  // its standard output into `output` instead of ours
  bool emptyInput = false;     // its standard input empty (the null device) instead of ours
  // Everything it starts ends with it: at a time-out and when it exits, every
  // process it left running is ended and named in `ended`. On POSIX this
  // process becomes the subreaper of what the program starts, so that a
  // process that leaves its group (setsid) stays its descendant; on Windows
  // the job object holds them.
  bool endAll = false;
  std::vector<std::string> uncounted;  // names of helper processes not named in `ended`
};

// Starts the program of `req` and waits until it ends. On POSIX it leads a
// process group of its own, on Windows it runs in a job object, so that a
// time-out ends it together with everything it started.
ProcessResult RunProcess(const ProcessRequest& req);

// Starts `program` with `args` and waits until it ends. No shell is involved,
// so nothing in a name or an argument is interpreted. A program name without
// a path separator is looked up in PATH, any other is taken as it stands.
// `env` entries NAME=VALUE are added to the inherited environment, replacing
// inherited entries of the same name. With `timeoutMs` above 0 the program is
// killed once it has run that long. With `captureErrors` its standard error
// goes to `errorOutput` instead of ours; standard input and output are ours.
inline ProcessResult RunProcess(const std::u16string& program,
                                const std::vector<std::u16string>& args,
                                const std::vector<std::u16string>& env = {}, int timeoutMs = 0,
                                bool captureErrors = false) {
  ProcessRequest req;
  req.program = program;
  req.args = args;
  req.env = env;
  req.timeoutMs = timeoutMs;
  req.captureErrors = captureErrors;
  return RunProcess(req);
}

// Whether the C library has the locale `name` (as LANG would name it), so
// that a program started with it really runs in it. Always true on Windows.
bool LocaleInstalled(const std::string& name);

// The system's ANSI code page: GetACP() on Windows; 932 on POSIX, where the
// ANSI code page stands for it.
uint32_t AnsiCodePage();

// Text in code page 932, whatever the system's ANSI code page (batch files
// of the host are written so). Invalid bytes become U+FFFD.
std::u16string DecodeCp932(std::string_view bytes);

}  // namespace k274host::os

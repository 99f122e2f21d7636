// A batch file run as the host runs it: the request fitted to its
// directives, the typed texts checked for what cmd makes of them, and the
// command line that reaches cmd.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/Batch.h"
#include "host/Run.h"

namespace k274host {

// What a request fits to: the chosen section, the hp lines, the arguments
// (the menu item, then the typed texts, as typed), and a warning for each
// typed text that cmd reads other than as text.
struct BatchFit {
  BatchSection section;
  std::vector<std::u16string> hp;
  std::vector<std::u16string> args;
  std::vector<std::string> warnings;
};

// The usage error of the request, or "" when it fits.
std::string FitBatch(const BatchFile& b, const RunRequest& req, BatchFit& fit);

// The hp line of point n.
std::u16string PointLine(int32_t n, const std::string& suffix, double x, double y);

// What cmd makes of the characters of a typed text, one warning per kind of
// character; `refusal` gets why the text cannot reach cmd at all (a NUL, CR
// or LF).
std::vector<std::string> TextWarnings(const std::u16string& text, std::string& refusal);

// The longest command line cmd takes.
inline constexpr size_t kMostCommandLine = 8191;

// A path as Windows programs see it (under Wine, the drive Z: of the root).
std::u16string WindowsPath(const std::filesystem::path& p);

// The command line cmd runs: the batch file by its full path as one quoted
// word, then the arguments as the host hands them over.
std::u16string CommandLine(const std::filesystem::path& batch,
                           const std::vector<std::u16string>& args);

// The host's launcher, a batch file of its own: runs the command line of the
// variable K274HOST_COMMAND in a cmd of its own (so that nothing in it is
// read twice) and writes the exit status cmd gives into `status`, whole
// (the system's 8 bits on Linux would cut 9009 to 49). Code page 932 bytes.
std::string Launcher(const std::filesystem::path& status);

}  // namespace k274host

// The confinement of a run on Linux: bubblewrap with only the run folder
// (and the host's control folder) writable, the Wine prefix read-only, no
// network, a private /tmp, and none of the user's files beyond the system's
// own folders. Nothing on Windows (docs/host.md says what is guarded there).
#pragma once

#include <filesystem>
#include <string>

#include "host/process/Process.h"

namespace k274host {

// Whether runs are confined on this system at all.
bool SandboxSupported();

// "" when bubblewrap can start a sandbox here; otherwise what stops it, in
// plain words.
std::string SandboxWhyNot();

// The Wine prefix the runs use: WINEPREFIX, else ~/.wine. Made (outside any
// sandbox) when it does not exist yet; gives "" or why it could not be.
std::string WinePrefix(std::string& prefix, int timeoutMs);

struct Confinement {
  std::filesystem::path run;      // writable, the current folder
  std::filesystem::path control;  // writable: the host's own files of the run
  std::string winePrefix;         // read-only; empty when Wine does not run
};

// The program of `pr` run inside the sandbox: `pr` becomes the bubblewrap
// command. When the program has ended, whatever it left running is ended
// inside and named, one name a line, in control/ended.
void Confine(os::ProcessRequest& pr, const Confinement& c);

// The names of the helper processes of the sandbox, not counted as the tool's.
std::vector<std::string> SandboxHelpers();

// Whether `name` is one of the processes Wine starts for itself (its server
// and services), reported apart from the tool's.
bool WinesOwn(const std::string& name);

}  // namespace k274host

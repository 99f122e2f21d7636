// Running a tool as the host does, in a run folder of its own.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/ExchangeFile.h"

namespace k274host {

struct RunRequest {
  // The tool's executable, or a batch file (.bat, .cmd) run with the command
  // interpreter; a name ending in .exe, and every batch file, runs under
  // Wine on POSIX.
  std::string tool;
  std::string input;                   // the exchange file handed to the tool
  std::vector<std::string> args;       // behind the menu item and the typed texts
  int timeoutMs = 60'000;              // 0: wait as long as the tool runs
  std::optional<Encoding> encoding;    // of the exchange file written; the input's when unset
  std::string locale = "ja_JP.UTF-8";  // Wine's locale, and so its ANSI code page
  std::string svg;                     // when set, the input in grey with the answer on top, as SVG
  // Indicated points, written as hp lines in place of the input's; for a
  // batch file always, for an executable when any is given.
  std::vector<std::pair<double, double>> points;
  int32_t menu = 0;                // the batch file's menu item, 0 for none
  std::vector<std::string> texts;  // the typed texts, in the order the batch file asks them
  std::string settings;            // copied in as the tool's settings file, and back after
  std::string settingsName;  // its name in the tool's folder; derived from the tool when empty
  std::string keep;          // the run folder, kept
  std::string answer;        // the answer is copied there
  bool json = false;
  bool sandbox = true;  // confined with bubblewrap on Linux
};

// Copies the tool's folder into a run folder of its own, writes the input
// there as JWC_TEMP.TXT, runs the tool (a batch file with the command
// interpreter and the answers its directives ask for), reads the answer
// back, applies and audits it, and reports it. 0 when the tool ended
// normally with an answer the host reads without error, 1 when not, 2 when
// the request does not fit the batch file's directives.
int RunTool(const RunRequest& req, std::ostream& out, std::ostream& err);

}  // namespace k274host

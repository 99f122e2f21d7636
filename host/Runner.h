// The steps of one run, shared by the units of the runner (Run.cpp gets
// things ready, RunTool.cpp runs the tool and reads its answer).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "host/Batch.h"
#include "host/BatchRun.h"
#include "host/Report.h"
#include "host/Run.h"
#include "host/process/Process.h"

namespace k274host::runner {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool EndsWith(const std::string& name, const char* tail);  // in any case
std::u16string W(const std::string& s);
std::string P8(const fs::path& p);

// A failure of the run before or around the tool: status 1, or 2 for a
// request that does not fit.
struct Stop {
  int status = 0;
  std::string why;
  bool Stopped() const { return status != 0; }
};
inline Stop Usage(std::string why) {
  return {2, std::move(why)};
}
inline Stop Failed(std::string why) {
  return {1, std::move(why)};
}

// Everything one run holds between its steps.
class Runner {
 public:
  Runner(const RunRequest& req, RunReport& rep) : req_(req), rep_(rep) {
    if (req.timeoutMs > 0) deadline_ = Clock::now() + std::chrono::milliseconds(req.timeoutMs);
  }
  ~Runner() { Cleanup(); }
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  Stop Run();
  void Cleanup();

 private:
  Stop Tool();
  Stop Outputs();
  Stop Input();
  Stop SettingsName();
  Stop Folders();
  Stop CopyIn();
  Stop Command(os::ProcessRequest& pr);
  Stop Execute(os::ProcessRequest& pr);
  void CopyBack();
  void Answer();
  bool Expired() const { return req_.timeoutMs > 0 && Clock::now() >= deadline_; }
  int RemainingMs() const;

  const RunRequest& req_;
  RunReport& rep_;
  Clock::time_point deadline_{};
  fs::path tool_;
  BatchFile batch_;
  BatchFit fit_;
  std::u16string settingsName_;
  fs::path run_, control_;
  bool cleaned_ = false;
};

}  // namespace k274host::runner

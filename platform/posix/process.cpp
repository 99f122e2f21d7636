/*
 * Starts a program through posix_spawn and waits for it, either without limit or by polling until
 * a deadline, after which it is killed. Arguments and environment are first converted to UTF-8
 * strings, and the pointer arrays given to the spawn call refer into those strings. The wait
 * status is then turned into an exit code or a signal number in the result.
 */
#include "platform/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

#include "platform/FileSystem.h"

extern char** environ;

namespace platform {
namespace {

// Copies each inherited entry whose name, the part before "=", is not among the added ones, then
// appends the added ones. With LANG=C inherited and LANG=ja_JP.UTF-8 added, just the latter
// remains.
std::vector<std::string> MergedEnvironment(const std::vector<std::u16string>& extra) {
  std::vector<std::string> added;
  for (const auto& e : extra) added.push_back(PathToUtf8(e));
  auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> merged;
  for (char** p = environ; p && *p; ++p) {
    const std::string_view entry(*p);
    bool replaced = false;
    for (const auto& a : added) replaced = replaced || nameOf(a) == nameOf(entry);
    if (!replaced) merged.emplace_back(entry);
  }
  merged.insert(merged.end(), added.begin(), added.end());
  return merged;
}

// The pointers borrow the strings' own buffers, so `strings` must outlive them and stay unchanged.
// The final null is how the spawn call finds the end.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> ptrs;
  for (auto& s : strings) ptrs.push_back(s.data());
  ptrs.push_back(nullptr);
  return ptrs;
}

void Fill(ProcessResult& r, int status) {
  if (WIFEXITED(status)) {
    r.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    r.signal = WTERMSIG(status);
  }
}

}  // namespace

ProcessResult RunProcess(const std::u16string& program, const std::vector<std::u16string>& args,
                         const std::vector<std::u16string>& env, int timeoutMs) {
  ProcessResult result;
  std::vector<std::string> argv{PathToUtf8(program)};
  for (const auto& a : args) argv.push_back(PathToUtf8(a));
  std::vector<std::string> envs = MergedEnvironment(env);
  std::vector<char*> argp = PointersTo(argv);
  std::vector<char*> envp = PointersTo(envs);

  pid_t pid = 0;
  const bool search = argv[0].find('/') == std::string::npos;
  const int rc =
      search ? posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, argp.data(), envp.data())
             : posix_spawn(&pid, argv[0].c_str(), nullptr, nullptr, argp.data(), envp.data());
  if (rc != 0) {
    result.error = std::strerror(rc);
    return result;
  }
  result.started = true;

  int status = 0;
  if (timeoutMs <= 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Fill(result, status);
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // With WNOHANG this gives 0 while the program is still running, and the loop then sleeps 5 ms
    // before asking again.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return result;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // A killed child stays a zombie until it is waited for. This also fetches the status, from
      // which Fill takes the signal.
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      result.timedOut = true;
      break;
    }
    const timespec pause{0, 5'000'000};
    nanosleep(&pause, nullptr);
  }
  Fill(result, status);
  return result;
}

}  // namespace platform

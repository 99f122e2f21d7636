/*
 * Runs a program to its end as a child process, and tells whether a locale can be loaded.
 * Arguments and environment are first built as UTF-8 strings, then lent to the spawn call as
 * null-terminated pointer arrays. The child is waited for with or without a deadline, its wait
 * status is sorted into exit code or signal, and the end of its standard error is read back from a
 * temporary file once it is gone.
 */
#include "platform/process/Process.h"

#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/FileSystem.h"

extern char** environ;

namespace platform {
namespace {

constexpr off_t kErrorTail = off_t{64} * 1024;

// An inherited entry is dropped when an added one has the same name, so LANG=C in `extra`
// displaces LANG=en_US.UTF-8. Names are compared up to the first '=', or whole without one;
// duplicates within `extra` all stay.
std::vector<std::string> MergedEnvironment(const std::vector<std::u16string>& extra) {
  std::vector<std::string> added;
  added.reserve(extra.size());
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

// The pointers borrow the strings' own buffers: `strings` must outlive the result and stay
// unchanged. The closing null is how the spawn call finds the end.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> ptrs;
  ptrs.reserve(strings.size() + 1);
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

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct FileActions {
  posix_spawn_file_actions_t fa;
  FileActions() { posix_spawn_file_actions_init(&fa); }
  ~FileActions() { posix_spawn_file_actions_destroy(&fa); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
};

// A file rather than a pipe: whatever the program leaves running (Wine's
// server) may hold its standard error open long after it ended.
std::string TailOf(std::FILE* f) {
  const int fd = fileno(f);
  // For 100 KiB of output, reading starts at 36 KiB and gives the last 64 KiB.
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size <= 0) return {};
  const off_t from = size > kErrorTail ? size - kErrorTail : 0;
  std::string out(static_cast<size_t>(size - from), '\0');
  size_t got = 0;
  while (got < out.size()) {
    // Reads at an explicit offset, so the file position shared with a process still writing does
    // not move. A short read continues from `got`; an end or error keeps what came so far.
    const ssize_t n = pread(fd, out.data() + got, out.size() - got, from + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return out;
}

}  // namespace

ProcessResult RunProcess(const std::u16string& program, const std::vector<std::u16string>& args,
                         const std::vector<std::u16string>& env, int timeoutMs,
                         bool captureErrors) {
  ProcessResult result;
  std::vector<std::string> argv{PathToUtf8(program)};
  for (const auto& a : args) argv.push_back(PathToUtf8(a));
  std::vector<std::string> envs = MergedEnvironment(env);
  std::vector<char*> argp = PointersTo(argv);
  std::vector<char*> envp = PointersTo(envs);

  File errors;
  FileActions actions;
  if (captureErrors) {
    errors.reset(std::tmpfile());
    if (!errors) {
      result.error =
          std::string("no temporary file for its standard error: ") + std::strerror(errno);
      return result;
    }
    posix_spawn_file_actions_adddup2(&actions.fa, fileno(errors.get()), 2);
  }

  pid_t pid = 0;
  const bool search = argv[0].find('/') == std::string::npos;
  const int rc =
      search ? posix_spawnp(&pid, argv[0].c_str(), &actions.fa, nullptr, argp.data(), envp.data())
             : posix_spawn(&pid, argv[0].c_str(), &actions.fa, nullptr, argp.data(), envp.data());
  // The spawn calls return the error number themselves instead of setting errno.
  if (rc != 0) {
    result.error = std::strerror(rc);
    return result;
  }
  result.started = true;

  int status = 0;
  if (timeoutMs <= 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  } else {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      // Asked before the deadline is checked, so a program already finished counts as finished
      // even when time is up.
      const pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      if (done < 0 && errno != EINTR) return result;
      if (std::chrono::steady_clock::now() >= deadline) {
        // SIGKILL reaches this process only, not its children. The blocking wait then reaps it;
        // until then its pid cannot be reused, so the signal cannot hit a stranger.
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.timedOut = true;
        break;
      }
      const timespec pause{0, 5'000'000};
      nanosleep(&pause, nullptr);
    }
  }
  Fill(result, status);
  if (errors) result.errorOutput = TailOf(errors.get());
  return result;
}

// Loads every category into a separate locale object, leaving the process's current locale alone.
bool LocaleInstalled(const std::string& name) {
  const locale_t l = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) return false;
  freelocale(l);
  return true;
}

}  // namespace platform

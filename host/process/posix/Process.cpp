#include "host/process/Process.h"

#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "host/process/posix/Descendants.h"
#include "platform/FileSystem.h"
#include "platform/Internal.h"

extern char** environ;

namespace k274host::os {

using platform::PathToUtf8;
namespace {

constexpr off_t kErrorTail = off_t{64} * 1024;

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

struct SpawnAttributes {
  posix_spawnattr_t a;
  SpawnAttributes() { posix_spawnattr_init(&a); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&a); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

// A file rather than a pipe: whatever the program leaves running (Wine's
// server) may hold its standard error open long after it ended.
std::string TailOf(std::FILE* f) {
  const int fd = fileno(f);
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size <= 0) return {};
  const off_t from = size > kErrorTail ? size - kErrorTail : 0;
  std::string out(static_cast<size_t>(size - from), '\0');
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = pread(fd, out.data() + got, out.size() - got, from + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return out;
}

}  // namespace

ProcessResult RunProcess(const ProcessRequest& req) {
  ProcessResult result;
  std::vector<std::string> argv{PathToUtf8(req.program)};
  for (const auto& a : req.args) argv.push_back(PathToUtf8(a));
  std::vector<std::string> envs = MergedEnvironment(req.env);
  std::vector<char*> argp = PointersTo(argv);
  std::vector<char*> envp = PointersTo(envs);

  File errors;
  FileActions actions;
  if (req.captureErrors) {
    errors.reset(std::tmpfile());
    if (!errors) {
      result.error =
          std::string("no temporary file for its standard error: ") + std::strerror(errno);
      return result;
    }
    posix_spawn_file_actions_adddup2(&actions.fa, fileno(errors.get()), 2);
  }
  File output;
  if (req.captureOutput) {
    output.reset(std::tmpfile());
    if (!output) {
      result.error =
          std::string("no temporary file for its standard output: ") + std::strerror(errno);
      return result;
    }
    posix_spawn_file_actions_adddup2(&actions.fa, fileno(output.get()), 1);
  }
  if (req.emptyInput) {
    posix_spawn_file_actions_addopen(&actions.fa, 0, "/dev/null", O_RDONLY, 0);
  }
  if (req.endAll) BecomeSubreaper();
  const std::string dir = PathToUtf8(req.workingDir);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions.fa, dir.c_str());
  // The program leads a process group of its own, so that a time-out reaches
  // whatever it started as well.
  SpawnAttributes attrs;
  posix_spawnattr_setflags(&attrs.a, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attrs.a, 0);

  pid_t pid = 0;
  const bool search = argv[0].find('/') == std::string::npos;
  const int rc =
      search ? posix_spawnp(&pid, argv[0].c_str(), &actions.fa, &attrs.a, argp.data(), envp.data())
             : posix_spawn(&pid, argv[0].c_str(), &actions.fa, &attrs.a, argp.data(), envp.data());
  if (rc != 0) {
    result.error = std::strerror(rc);
    return result;
  }
  result.started = true;

  int status = 0;
  rusage usage{};
  if (req.timeoutMs <= 0) {
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
  } else {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(req.timeoutMs);
    for (;;) {
      const pid_t done = wait4(pid, &status, WNOHANG, &usage);
      if (done == pid) break;
      if (done < 0 && errno != EINTR) return result;
      if (std::chrono::steady_clock::now() >= deadline) {
        // Everything below is ended, and named, before the group goes.
        if (req.endAll) EndDescendants(result.ended, req.uncounted, pid);
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        result.timedOut = true;
        break;
      }
      const timespec pause{0, 2'000'000};
      nanosleep(&pause, nullptr);
    }
  }
  Fill(result, status);
  if (req.endAll) EndDescendants(result.ended, req.uncounted, pid);
  result.peakMemory = static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // given in KiB
  if (errors) result.errorOutput = TailOf(errors.get());
  if (output) result.output = TailOf(output.get());
  return result;
}

bool LocaleInstalled(const std::string& name) {
  const locale_t l = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
  if (l == static_cast<locale_t>(0)) return false;
  freelocale(l);
  return true;
}

uint32_t AnsiCodePage() {
  return 932;
}

std::u16string DecodeCp932(std::string_view bytes) {
  // Here the ANSI code page is code page 932; no byte-order mark is looked for.
  std::u16string text(bytes.size(), u'\0');
  platform::detail::AnsiDecoder decoder;
  text.resize(decoder.Decode(bytes, text.data()));
  return text;
}

}  // namespace k274host::os

#include "host/process/posix/Descendants.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace k274host::os {
namespace {

struct Stat {
  pid_t ppid = 0;
  char state = '?';
  std::string name;
};

// /proc/PID/stat: "pid (name) state ppid ..."; the name may hold blanks and
// parentheses, so it runs to the last ')'.
bool ReadStat(pid_t pid, Stat& st) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const size_t open = line.find('('), close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  st.name = line.substr(open + 1, close - open - 1);
  std::istringstream rest(line.substr(close + 1));
  long ppid = 0;
  rest >> st.state >> ppid;
  st.ppid = static_cast<pid_t>(ppid);
  return !rest.fail();
}

}  // namespace

std::vector<Descendant> Descendants() {
  std::map<pid_t, Stat> all;
  if (DIR* d = opendir("/proc")) {
    while (const dirent* e = readdir(d)) {
      char* end = nullptr;
      const long pid = std::strtol(e->d_name, &end, 10);
      if (pid <= 0 || *end != '\0') continue;
      Stat st;
      if (ReadStat(static_cast<pid_t>(pid), st)) all.emplace(static_cast<pid_t>(pid), st);
    }
    closedir(d);
  }
  std::vector<Descendant> found;
  std::set<pid_t> below{getpid()};
  // Parents may come after their children in /proc: repeat until nothing is added.
  for (bool added = true; added;) {
    added = false;
    for (const auto& [pid, st] : all) {
      if (below.count(pid) != 0 || below.count(st.ppid) == 0) continue;
      below.insert(pid);
      added = true;
      found.push_back({pid, st.name, st.state == 'Z' || st.state == 'X'});
    }
  }
  return found;
}

void BecomeSubreaper() {
#ifdef __linux__
  prctl(PR_SET_CHILD_SUBREAPER, 1L, 0L, 0L, 0L);
#endif
}

void EndDescendants(std::vector<std::string>& ended, const std::vector<std::string>& uncounted,
                    pid_t keep, int waitMs) {
  std::set<pid_t> counted;
  const timespec pause{0, 2'000'000};
  for (int waited = 0;; waited += 2) {
    bool alive = false;
    for (const Descendant& p : Descendants()) {
      if (p.ended) {
        // Ours to reap once it became our child; `keep` is its parent's.
        if (p.pid != keep) waitpid(p.pid, nullptr, WNOHANG);
        continue;
      }
      alive = true;
      kill(p.pid, SIGKILL);
      if (!counted.insert(p.pid).second) continue;
      if (std::find(uncounted.begin(), uncounted.end(), p.name) == uncounted.end()) {
        ended.push_back(p.name);
      }
    }
    if (!alive || waited >= waitMs) return;
    nanosleep(&pause, nullptr);
  }
}

}  // namespace k274host::os

/*
 * Turns a request to run a tool into one that runs it under bubblewrap; on Windows the same
 * functions are stubs that confine nothing. The order of calls matters: WinePrefix makes the
 * prefix while it can still be written, SandboxWhyNot tries a sandbox out, and Confine rewrites
 * the request last. Inside, a shell script starts the tool, waits for it, kills what it left
 * running and writes the names to a file in the control folder, where the caller picks them up. No
 * state is kept here between calls.
 */
#include "host/Sandbox.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <system_error>

#include "host/Text.h"
#include "platform/FileSystem.h"

namespace k274host {

#ifdef _WIN32
bool SandboxSupported() {
  return false;
}
// Nothing is confined on Windows; these are never reached there.
std::vector<std::string> SandboxHelpers() {
  return {};
}
bool WinesOwn(const std::string&) {
  return false;
}
std::string SandboxWhyNot() {
  return "";
}
std::string WinePrefix(std::string&, int) {
  return "";
}
void Confine(os::ProcessRequest&, const Confinement&) {}
#else
bool SandboxSupported() {
  return true;
}

namespace {

namespace fs = std::filesystem;

std::u16string W(const std::string& s) {
  return platform::PathFromUtf8(s);
}
std::u16string W(const fs::path& p) {
  return p.u16string();
}

// The sandbox's first process: runs the tool, then ends whatever it left
// running inside (every process but itself and bubblewrap's), naming each
// in the file $K274HOST_ENDED.
constexpr char16_t kInit[] =
    u"\"$@\" &\n"
    u"wait $!\n"
    u"s=$?\n"
    u": >\"$K274HOST_ENDED\"\n"
    u"for p in /proc/[0-9]*; do\n"
    u"  q=${p#/proc/}\n"
    u"  if [ \"$q\" = 1 ] || [ \"$q\" = $$ ]; then continue; fi\n"
    u"  { read -r l <\"$p/stat\"; } 2>/dev/null || continue\n"
    u"  t=${l##*) }\n"
    u"  case $t in Z*|X*) continue ;; esac\n"
    u"  n=${l#*(}\n"
    u"  kill -9 \"$q\" 2>/dev/null && echo \"${n%)*}\" >>\"$K274HOST_ENDED\"\n"
    u"done\n"
    u"exit $s\n";

// Linux keeps 15 characters of a process name. These 13 fit, so the name SandboxHelpers gives is
// the one the process shows.
constexpr char kInitName[] = "k274host-init";

}  // namespace

std::vector<std::string> SandboxHelpers() {
  return {"bwrap", kInitName};
}

// Names are compared whole and in exact case, so Explorer.exe is not taken for Wine's
// explorer.exe.
bool WinesOwn(const std::string& name) {
  static constexpr const char* kWine[] = {"wineserver",     "wineserver64", "services.exe",
                                          "winedevice.exe", "plugplay.exe", "svchost.exe",
                                          "explorer.exe",   "rpcss.exe",    "conhost.exe"};
  for (const char* w : kWine) {
    if (name == w) return true;
  }
  return false;
}

// Runs the command "true" in a small sandbox. This has its own limit of 30 seconds, since the
// run's time limit is not known here.
std::string SandboxWhyNot() {
  os::ProcessRequest pr;
  pr.program = u"bwrap";
  pr.args = {u"--ro-bind", u"/", u"/", u"--unshare-all", u"--die-with-parent", u"true"};
  pr.captureErrors = true;
  pr.captureOutput = true;
  pr.emptyInput = true;
  pr.timeoutMs = 30'000;
  const os::ProcessResult r = os::RunProcess(pr);
  if (!r.started) {
    return "bubblewrap (bwrap) cannot be started: " + r.error +
           "; install it (scripts/install-deps.sh installs Debian's bubblewrap)";
  }
  if (r.exitCode == 0) return "";
  std::string said = r.errorOutput;
  while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
  return "bubblewrap cannot make a sandbox here (" + said +
         "); user namespaces may be turned off on this system";
}

std::string WinePrefix(std::string& prefix, int timeoutMs) {
  const char* given = std::getenv("WINEPREFIX");
  const char* home = std::getenv("HOME");
  // A variable that is set but empty counts as unset, so HOME is tried next.
  if (given && *given) {
    prefix = given;
  } else if (home && *home) {
    prefix = std::string(home) + "/.wine";
  } else {
    return "neither WINEPREFIX nor HOME is set, so there is no Wine prefix";
  }
  std::error_code ec;
  // The path has to be absolute: Wine demands it, and the sandbox starts in another folder.
  prefix = fs::absolute(fs::path(prefix), ec).string();
  // Wine keeps its registry in this file, so its presence shows that the prefix has been made
  // before.
  if (fs::exists(fs::path(prefix) / "system.reg", ec)) return "";
  // Made outside the sandbox, where the prefix is writable.
  os::ProcessRequest pr;
  pr.program = u"wineboot";
  pr.args = {u"-i"};
  // Turning off mscoree and mshtml keeps wineboot from asking to install Mono and Gecko, a
  // question nobody would be there to answer.
  pr.env = {u"WINEPREFIX=" + W(prefix), u"WINEDLLOVERRIDES=mscoree,mshtml="};
  pr.captureErrors = true;
  pr.captureOutput = true;
  pr.emptyInput = true;
  pr.timeoutMs = timeoutMs;
  const os::ProcessResult r = os::RunProcess(pr);
  // The copy keeps the same WINEPREFIX, so this waits for the right server. The server writes the
  // registry files as it ends; without the wait, the test below could come too early.
  os::ProcessRequest wait = pr;
  wait.program = u"wineserver";
  wait.args = {u"-w"};
  os::RunProcess(wait);
  if (!fs::exists(fs::path(prefix) / "system.reg", ec)) {
    return "the Wine prefix " + prefix + " could not be made" + (r.started ? "" : ": " + r.error);
  }
  return "";
}

void Confine(os::ProcessRequest& pr, const Confinement& c) {
  // --unshare-all also cuts off the network, and --new-session detaches the tool from the
  // terminal.
  std::vector<std::u16string> a{u"--die-with-parent", u"--unshare-all", u"--new-session"};
  auto bind = [&](const char16_t* how, const std::u16string& from, const std::u16string& to) {
    a.insert(a.end(), {how, from, to});
  };
  bind(u"--ro-bind", u"/usr", u"/usr");
  bind(u"--ro-bind", u"/etc", u"/etc");
  for (const char* d : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
    std::error_code ec;
    const fs::path p(d);
    // Tested before is_directory, which follows links. Where /bin is a link to usr/bin the link is
    // made again; a real folder is bound, and a missing one is passed over.
    if (fs::is_symlink(p, ec)) {
      bind(u"--symlink", fs::read_symlink(p, ec).u16string(), W(p));
    } else if (fs::is_directory(p, ec)) {
      bind(u"--ro-bind", W(p), W(p));
    }
  }
  // A private /tmp, read-only but for Wine's server folder and a scratch
  // folder of the tool's (HOME and TMPDIR), both gone with the run.
  const std::u16string wineServer = W("/tmp/.wine-" + std::to_string(getuid()));
  const std::u16string scratch = u"/tmp/.k274host-scratch";
  // bubblewrap works through its options in order, so /tmp must be mounted before the two folders
  // inside it.
  a.insert(a.end(), {u"--proc", u"/proc", u"--dev", u"/dev", u"--tmpfs", u"/tmp", u"--tmpfs",
                     wineServer, u"--tmpfs", scratch});
  if (!c.winePrefix.empty()) bind(u"--ro-bind", W(c.winePrefix), W(c.winePrefix));
  // Bound after /tmp, or a run folder below /tmp would be hidden by the empty one. The later
  // --remount-ro changes only the mounts it names, so these two stay writable.
  bind(u"--bind", W(c.run), W(c.run));
  bind(u"--bind", W(c.control), W(c.control));
  const std::u16string init = u"/run/" + W(std::string(kInitName));
  bind(u"--ro-bind", u"/bin/sh", init);
  // bind just appends three words, so it serves for --setenv as well.
  bind(u"--setenv", u"HOME", scratch);
  bind(u"--setenv", u"TMPDIR", scratch);
  bind(u"--setenv", u"K274HOST_ENDED", W(c.control / "ended"));
  // Nothing else is writable: not the folders above the run folder, not /tmp.
  a.insert(a.end(), {u"--remount-ro", u"/tmp", u"--remount-ro", u"/"});
  // After -c and the script, the shell takes the next word as $0, so the program and its arguments
  // added below become "$@".
  a.insert(a.end(), {u"--chdir", W(c.run), u"--", init, u"-c", kInit, W(std::string(kInitName))});
  a.push_back(pr.program);
  a.insert(a.end(), pr.args.begin(), pr.args.end());
  pr.program = u"bwrap";
  pr.args = std::move(a);
}

#endif

}  // namespace k274host

// The Esc key on POSIX: asked of the X server when there is one. libX11 is
// loaded at run time so that it is no build or install dependency.
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

#include "platform/Internal.h"
#include "platform/Keyboard.h"

namespace platform {
namespace {

// The few Xlib entry points needed, with Xlib's own signatures.
using Display = void;
using OpenDisplayFn = Display* (*)(const char*);
using CloseDisplayFn = int (*)(Display*);
using QueryKeymapFn = int (*)(Display*, char[32]);
using KeysymToKeycodeFn = unsigned char (*)(Display*, unsigned long);

constexpr unsigned long kXkEscape = 0xff1b;

class XConnection {
 public:
  XConnection() {
    lib_ = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib_) return;
    auto open = reinterpret_cast<OpenDisplayFn>(::dlsym(lib_, "XOpenDisplay"));
    close_ = reinterpret_cast<CloseDisplayFn>(::dlsym(lib_, "XCloseDisplay"));
    query_ = reinterpret_cast<QueryKeymapFn>(::dlsym(lib_, "XQueryKeymap"));
    auto toKeycode = reinterpret_cast<KeysymToKeycodeFn>(::dlsym(lib_, "XKeysymToKeycode"));
    if (!open || !close_ || !query_ || !toKeycode) return;
    display_ = open(nullptr);
    if (display_) escape_ = toKeycode(display_, kXkEscape);
  }
  ~XConnection() {
    if (display_) close_(display_);
    if (lib_) ::dlclose(lib_);
  }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  // Each answer is a round trip to the server, some 50 us; re-emission asks
  // once per polyline, so answers younger than a few milliseconds (far
  // shorter than any key press) are given again instead.
  bool EscDown() {
    if (!display_ || escape_ == 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (asked_ && now - askedAt_ < kFresh) return down_;
    char keys[32] = {};
    query_(display_, keys);
    down_ = (static_cast<unsigned char>(keys[escape_ / 8]) >> (escape_ % 8)) & 1;
    asked_ = true;
    askedAt_ = now;
    return down_;
  }

 private:
  void* lib_ = nullptr;
  Display* display_ = nullptr;
  CloseDisplayFn close_ = nullptr;
  QueryKeymapFn query_ = nullptr;
  unsigned char escape_ = 0;
  std::mutex mutex_;
  static constexpr std::chrono::milliseconds kFresh{5};
  bool asked_ = false;
  bool down_ = false;
  std::chrono::steady_clock::time_point askedAt_;
};

}  // namespace

bool EscKeyDown() {
  if (const auto& probe = detail::EscKeyProbe()) return probe();
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  static XConnection connection;
  return connection.EscDown();
}

}  // namespace platform

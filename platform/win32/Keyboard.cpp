// The Esc key on Windows: its state at this moment, not a queued message.
#include <windows.h>

#include "platform/Internal.h"
#include "platform/Keyboard.h"

namespace platform {
namespace {

using KeyStateFn = SHORT(WINAPI*)(int);

// user32 is loaded by the first question, not at start: a tool that never
// asks (every run by the host that re-emits nothing) never loads the window
// system, whose start-up costs more than the rest of such a run.
KeyStateFn AsyncKeyState() {
  static const KeyStateFn fn = [] {
    // From the system directory; a system without that flag (Windows 7 not
    // updated) refuses it, and there user32 is a known DLL, always the
    // system's own.
    HMODULE user32 = ::LoadLibraryExW(L"user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!user32) user32 = ::LoadLibraryW(L"user32.dll");
    if (!user32) return KeyStateFn{};
    // Through void(*)(), the one function type that converts to any other.
    return reinterpret_cast<KeyStateFn>(
        reinterpret_cast<void (*)()>(::GetProcAddress(user32, "GetAsyncKeyState")));
  }();
  return fn;
}

}  // namespace

bool EscKeyDown() {
  if (const auto& probe = detail::EscKeyProbe()) return probe();
  const KeyStateFn keyState = AsyncKeyState();
  return keyState && (keyState(VK_ESCAPE) & 0x8000) != 0;
}

}  // namespace platform

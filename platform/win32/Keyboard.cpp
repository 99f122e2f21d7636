// The Esc key on Windows: its state at this moment, not a queued message.
#include <windows.h>

#include "platform/Internal.h"
#include "platform/Keyboard.h"

namespace platform {

bool EscKeyDown() {
  if (const auto& probe = detail::EscKeyProbe()) return probe();
  return (::GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

}  // namespace platform

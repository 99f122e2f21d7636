// Keyboard state.
#pragma once

namespace platform {

// True while the Esc key is held down at this moment (not a queued key event).
bool EscKeyDown();

}  // namespace platform

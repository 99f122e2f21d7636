// The one place where tests' replacements of platform behaviour live.
#include "platform/Seams.h"

#include <utility>

#include "platform/Internal.h"

namespace platform {
namespace {

// The defaults are normal behaviour: empty functions, no limit, unlocked.
struct SeamState {
  std::function<bool()> escKeyProbe;
  std::optional<std::size_t> writeLimit;
  bool directoryLocked = false;
  std::function<void(const std::u16string&)> heldTempHook;
  std::function<void()> inPlaceWriteHook;
};

// Constructed on the first call, so a setter that runs during static initialisation elsewhere
// still finds it ready. Access takes no lock, so seams must not be changed while another thread
// uses them.
SeamState& State() {
  static SeamState state;
  return state;
}

}  // namespace

namespace seams {

void SetEscKeyProbe(std::function<bool()> probe) {
  State().escKeyProbe = std::move(probe);
}

void SetWriteLimit(std::optional<std::size_t> bytes) {
  State().writeLimit = bytes;
}

void SetDirectoryLocked(bool locked) {
  State().directoryLocked = locked;
}

void SetHeldTempHook(std::function<void(const std::u16string& temp)> hook) {
  State().heldTempHook = std::move(hook);
}

void SetInPlaceWriteHook(std::function<void()> hook) {
  State().inPlaceWriteHook = std::move(hook);
}

}  // namespace seams

namespace detail {

const std::function<bool()>& EscKeyProbe() {
  return State().escKeyProbe;
}

// LimitedSink reads this once, when constructed: with a limit of 10, a new temporary file has room
// for 10 bytes, an overwrite of 100 existing bytes for 110.
std::optional<std::size_t> WriteLimit() {
  return State().writeLimit;
}

bool DirectoryLocked() {
  return State().directoryLocked;
}

// Refers to the stored function itself, so a hook must not replace itself while it runs.
const std::function<void(const std::u16string&)>& HeldTempHook() {
  return State().heldTempHook;
}

const std::function<void()>& InPlaceWriteHook() {
  return State().inPlaceWriteHook;
}

}  // namespace detail
}  // namespace platform

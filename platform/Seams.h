// Replaceable platform behaviour for tests. Production code never sets these.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform::seams {

// Replaces the Esc key probe; an empty function restores the real one.
void SetEscKeyProbe(std::function<bool()> probe);

// Makes file writes run out of space, as on a full disk, once a file would
// grow by more than `bytes` bytes beyond the size it had: a new temporary
// file takes `bytes` bytes, an overwrite in place reuses the file's own bytes
// and then takes `bytes` more. nullopt restores normal writing.
void SetWriteLimit(std::optional<std::size_t> bytes);

// Makes the file layer behave as in a directory without write permission:
// no file can be created, renamed or deleted there, while files already
// there can still be written in place. false restores normal behaviour.
void SetDirectoryLocked(bool locked);

// Called with the temporary file's path while a replacing write holds it,
// written in full, just before it is renamed over the target: what other
// writers and runs see of a write in progress. An empty function removes it.
void SetHeldTempHook(std::function<void(const std::u16string& temp)> hook);

// Called when a write in place has opened its file and is about to cut it:
// where the bytes of that file begin to change. An empty function removes it.
void SetInPlaceWriteHook(std::function<void()> hook);

}  // namespace platform::seams

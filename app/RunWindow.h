// The window of a run by the host: none at all. It only keeps the position
// that the settings file carries from one start to the next.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/Unit1.h"

class TRunWindow final : public TKeptPlacementWindow {
 public:
  void SetMinimized() override {}
  void ShowControls() override {}
  void CollectControls() override {}
  void Destroy() override {}
};

// A run by the host, start to end: the form draws, writes both files and
// closes itself inside its shown event.
inline void RunWithoutWindow(std::vector<std::u16string> args, const std::u16string& exePath) {
  TRunWindow window;
  TForm1 form(std::move(args), exePath, window);
  form.FormShow();
}

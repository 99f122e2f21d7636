// The settings dialog as a Win32 window over the form model.
#pragma once

#include <windows.h>

#include "app/Unit1.h"

class TForm1Window final : public TFormWindow {
 public:
  explicit TForm1Window(HINSTANCE instance);
  ~TForm1Window() override;

  // Creates the window from its layout, raises the form's FormShow, and runs
  // the message loop until the form has closed. Gives the exit status, 0.
  int Run(TForm1& form);

  void SetMinimized() override;
  void SetPosition(int32_t left, int32_t top) override;
  void GetPosition(int32_t& left, int32_t& top) override;
  void ShowControls() override;
  void CollectControls() override;
  void Destroy() override;

 private:
  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  TForm1* form_ = nullptr;
  int32_t left_ = 50;
  int32_t top_ = 50;
};

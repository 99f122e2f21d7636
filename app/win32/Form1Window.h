// The settings dialog as a Win32 window over the form model. The window
// only presents TForm1's three lists and forwards OK, Cancel and close to it.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "app/DialogPlacement.h"
#include "app/Unit1.h"

class TForm1Window final : public TFormWindow {
 public:
  explicit TForm1Window(HINSTANCE instance);
  ~TForm1Window() override;
  TForm1Window(const TForm1Window&) = delete;
  TForm1Window& operator=(const TForm1Window&) = delete;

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
  struct GdiDeleter {
    void operator()(HGDIOBJ obj) const { DeleteObject(obj); }
  };
  using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;
  using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiDeleter>;

  static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  bool Create();
  HWND AddControl(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x,
                  int y, int w, int h);
  void FitComboBox(HWND box);
  void KeepDefaultButton();
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  // Messages that the panels pass on, since their children report to them.
  bool Shared(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  void Command(int id, int code);
  void PaintPanel(HWND panel);
  // The offset of workspace coordinates (window placement) from screen ones.
  POINT WorkAreaOffset() const;

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  HWND labels_[3] = {};
  HWND combo1_ = nullptr;
  HWND combo2_ = nullptr;
  HWND combo3_ = nullptr;
  HWND button1_ = nullptr;
  HWND button2_ = nullptr;
  HWND lastFocus_ = nullptr;  // the control to give the focus back on activation
  Font font_;
  Brush brush_;
  TForm1* form_ = nullptr;
  int32_t left_ = kDefaultLeft;
  int32_t top_ = kDefaultTop;
  dialog::WindowFrame frame_;  // the outer size and caption band, from the layout
  bool minimized_ = false;
};

// The main window of the line tool as a model: run sequence, drawing modes
// and the settings dialog, independent of any window system; the settings
// file it loads and saves is app/SettingsFile.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DialogModel.h"
#include "app/SettingsFile.h"
#include "exchange/JwwGaibu.h"

inline constexpr char16_t kAppTitle[] = u"k274 - ２点間線";

// What the form needs of the window system. The Win32 dialog, the terminal
// dialog and the windowless run by the host each implement it.
class TFormWindow {
 public:
  virtual ~TFormWindow() = default;
  virtual void SetMinimized() = 0;
  // The normal (not minimised) placement, in screen pixels.
  virtual void SetPosition(int32_t left, int32_t top) = 0;
  virtual void GetPosition(int32_t& left, int32_t& top) = 0;
  // The three lists have been filled: show them.
  virtual void ShowControls() = 0;
  // Store what the user chose into the lists' ItemIndex and Text.
  virtual void CollectControls() = 0;
  // The form has closed: end the message loop.
  virtual void Destroy() = 0;
};

// A window that is told its placement and keeps it, without showing it.
class TKeptPlacementWindow : public TFormWindow {
 public:
  void SetPosition(int32_t left, int32_t top) override {
    left_ = left;
    top_ = top;
  }
  void GetPosition(int32_t& left, int32_t& top) override {
    left = left_;
    top = top_;
  }

 private:
  int32_t left_ = kDefaultLeft;
  int32_t top_ = kDefaultTop;
};

class TForm1 {
 public:
  // `args` are the command-line arguments after the program name.
  TForm1(std::vector<std::u16string> args, std::u16string exePath, TFormWindow& window);
  ~TForm1();

 private:
  std::u16string AppPath;  // directory of the executable, with its separator
  std::u16string DatFile;  // the settings file

 public:
  std::unique_ptr<TJGdata> JG;
  double LastPx = 0.0;
  double LastPy = 0.0;
  int32_t col = kDefaultCol;
  int32_t ltp = kDefaultLtp;
  int32_t wid = kDefaultWid;

  TComboBox ComboBox1;  // line colour
  TComboBox ComboBox2;  // line type
  TComboBox ComboBox3;  // line width, editable

  void OpenDatFile();
  void SaveDatFile();

  void FormShow();
  void FormClose();
  void Button1Click();  // OK
  void Button2Click();  // Cancel
  // Closes the window: FormClose runs before this returns.
  void Close();

  bool RunByHost() const { return !args_.empty(); }
  bool Closed() const { return closed_; }

 private:
  void DrawLines();   // the drawing step of a run by the host
  void FillDialog();  // the dialog filling step
  // After an error escaped a step: ends the run without writing anything
  // half-done; an exchange file that still holds the host's input goes.
  void Abandon() noexcept;
  void EndWindow() noexcept;

  std::vector<std::u16string> args_;
  std::u16string exePath_;
  TFormWindow& window_;
  bool closed_ = false;
  bool answered_ = false;  // the answer has been written (or given up by the writer)
  double loadedPx_ = 0.0;  // the last point as the settings file held it
  double loadedPy_ = 0.0;
};

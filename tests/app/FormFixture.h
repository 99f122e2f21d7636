// What the app tests share: a stand-in for the window system and a
// directory that plays the executable's.
#pragma once

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "tests/support/TestFiles.h"

// Records what the form asks of the window; `throwIn` names a call that
// fails as if memory ran out there.
struct FakeWindow final : TFormWindow {
  bool minimized = false;
  int32_t left = -1, top = -1;
  int shows = 0, destroys = 0;
  std::string throwIn;
  std::function<void()> onCollect;  // the user's choices, written into the form's lists

  void Fail(const char* call) const {
    if (throwIn == call) throw std::bad_alloc();
  }
  void SetMinimized() override {
    Fail("SetMinimized");
    minimized = true;
  }
  void SetPosition(int32_t l, int32_t t) override {
    Fail("SetPosition");
    left = l;
    top = t;
  }
  void GetPosition(int32_t& l, int32_t& t) override {
    Fail("GetPosition");
    l = left;
    t = top;
  }
  void ShowControls() override {
    Fail("ShowControls");
    ++shows;
  }
  void CollectControls() override {
    Fail("CollectControls");
    if (onCollect) onCollect();
  }
  void Destroy() override { ++destroys; }
};

// A fresh directory holding the tool, its settings file and the exchange file.
struct ToolDir {
  std::u16string dir = testfiles::FreshDir();
  std::u16string Exe() const { return dir + u"k274.exe"; }
  std::u16string Temp() const { return dir + u"JWC_TEMP.TXT"; }
  std::u16string Dat() const { return dir + u"k274.dat"; }
};

// The settings file as the tool writes it.
inline std::string SettingsBytes(const std::vector<std::string>& lines) {
  return "\xEF\xBB\xBF" + testfiles::Lines(lines);
}

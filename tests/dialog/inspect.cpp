// Reads k274's settings window as Win32 sees it, for the dialog test: one
// line for the form, then one for every control inside it.
//
//   inspect.exe DESKTOP
//
//   form <client width>x<client height>
//   window <left> <top> <right> <bottom>     (the outer rectangle, desktop pixels)
//   <control id> <class> <width>x<height> <style in hex>
//
// Sizes come from the windows' own rectangles, not from pixels on screen.
// Exits 1 when the window is not on the desktop.
#include <windows.h>

#include <cstdio>

namespace {

constexpr wchar_t kFormClass[] = L"k274Form1";

BOOL CALLBACK FindForm(HWND hwnd, LPARAM found) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (lstrcmpW(cls, kFormClass) != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

BOOL CALLBACK PrintControl(HWND hwnd, LPARAM) {
  char cls[64] = {};
  GetClassNameA(hwnd, cls, 64);
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  std::printf("%d %s %ldx%ld 0x%08lx\n", GetDlgCtrlID(hwnd), cls, rc.right - rc.left,
              rc.bottom - rc.top, static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_STYLE)));
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  HWND form = nullptr;
  // The dialog runs inside a virtual desktop of its own; this program starts
  // on the default one.
  const HDESK desk =
      argc > 1 ? OpenDesktopW(argv[1], 0, FALSE, DESKTOP_READOBJECTS | DESKTOP_ENUMERATE) : nullptr;
  if (desk) {
    EnumDesktopWindows(desk, FindForm, reinterpret_cast<LPARAM>(&form));
    CloseDesktop(desk);
  } else {
    form = FindWindowW(kFormClass, nullptr);
  }
  if (!form) {
    std::fprintf(stderr, "inspect: no settings window\n");
    return 1;
  }
  RECT client{};
  GetClientRect(form, &client);
  std::printf("form %ldx%ld\n", client.right, client.bottom);
  RECT outer{};
  GetWindowRect(form, &outer);
  std::printf("window %ld %ld %ld %ld\n", outer.left, outer.top, outer.right, outer.bottom);
  EnumChildWindows(form, PrintControl, 0);
  std::fflush(stdout);
  return 0;
}

#include "app/win32/Form1Window.h"

#include <commctrl.h>
#include <imm.h>

#include <string>
#include <vector>

#include "app/DialogPlacement.h"
#include "app/win32/resource.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 text is UTF-16");

const wchar_t* W(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
const wchar_t* W(const char16_t* s) {
  return reinterpret_cast<const wchar_t*>(s);
}

constexpr wchar_t kFormClass[] = L"k274Form1";
constexpr wchar_t kPanelClass[] = L"k274Panel";

constexpr COLORREF kBackground = RGB(192, 220, 192);
constexpr int kClientWidth = 237;
constexpr int kClientHeight = 146;
constexpr int kComboHeight = 24;
constexpr int kDropDownCount = 8;

constexpr int kComboBox1Id = 101;
constexpr int kComboBox2Id = 102;
constexpr int kComboBox3Id = 103;

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

template <typename T>
T* Self(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Fill(HWND box, const TComboBox& model) {
  SendMessageW(box, WM_SETREDRAW, FALSE, 0);
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  SendMessageW(box, CB_INITSTORAGE, model.Items.size(),
               static_cast<LPARAM>(model.Items.size() * 24));
  for (const auto& item : model.Items) {
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item)));
  }
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(model.ItemIndex), 0);
  SendMessageW(box, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(box, nullptr, TRUE);
}

std::u16string WindowText(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  const int got = GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()), n + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

std::u16string ItemText(HWND box, int index) {
  if (index < 0) return {};
  const LRESULT n = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n == CB_ERR) return {};
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  const LRESULT got = SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(got == CB_ERR ? 0 : static_cast<size_t>(got));
  return text;
}

// No exception may pass through the system's callback: one that cannot be
// added ends the enumeration.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (!GetMonitorInfoW(monitor, &mi)) return TRUE;
  const RECT& w = mi.rcWork;
  try {
    reinterpret_cast<std::vector<dialog::ScreenRect>*>(areas)->push_back(
        {w.left, w.top, w.right, w.bottom});
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// The work area of every screen, as the system has them now.
std::vector<dialog::ScreenRect> WorkAreas() {
  std::vector<dialog::ScreenRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

void Collect(HWND box, TComboBox& model) {
  const LRESULT sel = SendMessageW(box, CB_GETCURSEL, 0, 0);
  model.ItemIndex = sel == CB_ERR ? -1 : static_cast<int32_t>(sel);
}

}  // namespace

TForm1Window::TForm1Window(HINSTANCE instance) : instance_(instance) {}

TForm1Window::~TForm1Window() {
  if (hwnd_) DestroyWindow(hwnd_);
}

int TForm1Window::Run(TForm1& form) {
  // The form dies before this window: no message after Run may reach it.
  struct Detach {
    TForm1*& form;
    ~Detach() { form = nullptr; }
  } detach{form_};
  form_ = &form;
  if (!Create()) return 0;
  form.FormShow();
  if (hwnd_ && !form.Closed()) {
    ShowWindow(hwnd_, minimized_ ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
    SetFocus(combo1_);
    lastFocus_ = combo1_;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (hwnd_ && msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 &&
          (msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd))) {
        // A focused combo box would swallow the close keystroke.
        SendMessageW(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
        continue;
      }
      if (!hwnd_ || !IsDialogMessageW(hwnd_, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      KeepDefaultButton();
    }
  }
  return 0;
}

bool TForm1Window::Create() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);

  // Both classes paint their own background, so no brush outlives a window.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = FormProc;
  wc.hInstance = instance_;
  wc.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_K274));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_K274), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kFormClass;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  wc.lpfnWndProc = PanelProc;
  wc.hIcon = nullptr;
  wc.hIconSm = nullptr;
  wc.lpszClassName = kPanelClass;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

  LOGFONTW lf{};
  lf.lfHeight = -13;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
  font_.reset(CreateFontIndirectW(&lf));
  brush_.reset(CreateSolidBrush(kBackground));

  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kFormStyle, FALSE, kFormExStyle);
  frame_ = {frame.right - frame.left, frame.bottom - frame.top, -frame.top};
  if (!CreateWindowExW(kFormExStyle, kFormClass, W(kAppTitle), kFormStyle, left_, top_,
                       frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                       instance_, this)) {
    return false;
  }

  const HWND panel1 = AddControl(hwnd_, kPanelClass, L"", 0, 0, 0, 0, 237, 105);
  const HWND panel2 = AddControl(hwnd_, kPanelClass, L"", 0, 0, 0, 105, 237, 41);
  if (!panel1 || !panel2) return false;

  // Creation order is the tab order: the three lists, then OK, then Cancel.
  constexpr DWORD label = SS_LEFT | SS_NOPREFIX;
  labels_[0] = AddControl(panel1, WC_STATICW, W(u"線色"), label, -1, 12, 14, 30, 16);
  labels_[1] = AddControl(panel1, WC_STATICW, W(u"線種"), label, -1, 12, 44, 30, 16);
  labels_[2] = AddControl(panel1, WC_STATICW, W(u"線幅"), label, -1, 12, 74, 30, 16);
  constexpr DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  combo1_ = AddControl(panel1, WC_COMBOBOXW, L"", list | WS_GROUP, kComboBox1Id, 56, 9, 129,
                       kComboHeight);
  combo2_ = AddControl(panel1, WC_COMBOBOXW, L"", list, kComboBox2Id, 56, 39, 129, kComboHeight);
  combo3_ = AddControl(panel1, WC_COMBOBOXW, L"",
                       WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, kComboBox3Id, 56,
                       69, 129, kComboHeight);
  constexpr DWORD button = WS_TABSTOP;
  button1_ = AddControl(panel2, WC_BUTTONW, W(u"ＯＫ (&Y)"), button | WS_GROUP | BS_DEFPUSHBUTTON,
                        IDOK, 4, 4, 85, 35);
  button2_ = AddControl(panel2, WC_BUTTONW, W(u"キャンセル (&N)"), button | BS_PUSHBUTTON, IDCANCEL,
                        100, 4, 130, 35);
  if (!combo1_ || !combo2_ || !combo3_ || !button1_ || !button2_) return false;

  for (const HWND box : {combo1_, combo2_, combo3_}) {
    FitComboBox(box);
    // Widths and list picks are plain ASCII: no input-method conversion, in
    // the box nor in the edit inside the editable one.
    ImmAssociateContext(box, nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(box, &info) && info.hwndItem && info.hwndItem != box) {
      ImmAssociateContext(info.hwndItem, nullptr);
    }
  }
  return true;
}

HWND TForm1Window::AddControl(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style,
                              int id, int x, int y, int w, int h) {
  const bool panel = cls == kPanelClass;
  const HWND hwnd = CreateWindowExW(panel ? WS_EX_CONTROLPARENT : 0, cls, text,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y, w, h,
                                    parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    instance_, panel ? this : nullptr);
  if (hwnd) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return hwnd;
}

// A Win32 combo box is created with the height of its open list; the closed
// box gets the designed height through the height of its selection field.
// What that field reads back is not always what was set (Wine adds 2), and
// the font may have sized the box already, so the box is measured by its
// window rectangle and the field only corrected by what is missing.
void TForm1Window::FitComboBox(HWND box) {
  LRESULT field = SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  for (int step = 0; step < 3 && field != CB_ERR; ++step) {
    RECT rc{};
    GetWindowRect(box, &rc);
    const int missing = kComboHeight - static_cast<int>(rc.bottom - rc.top);
    if (missing == 0 || field + missing <= 0) break;
    field += missing;
    SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
  const LRESULT item = SendMessageW(box, CB_GETITEMHEIGHT, 0, 0);
  const int itemHeight = item == CB_ERR ? 16 : static_cast<int>(item);
  SetWindowPos(box, nullptr, 0, 0, 129, kComboHeight + kDropDownCount * itemHeight + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(box, CB_SETMINVISIBLE, kDropDownCount, 0);
}

// As in a dialog box, a push button with the focus is drawn as the default
// one and OK is whenever the focus is elsewhere. IsDialogMessage moves the
// default look onto a button that gets the focus but, outside a dialog
// box, never gives it back to OK.
void TForm1Window::KeepDefaultButton() {
  if (!hwnd_) return;
  const HWND def = GetFocus() == button2_ ? button2_ : button1_;
  for (const HWND button : {button1_, button2_}) {
    const DWORD style = button == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK) != style) {
      SendMessageW(button, BM_SETSTYLE, style, TRUE);
    }
  }
}

void TForm1Window::SetMinimized() {
  minimized_ = true;
  if (hwnd_ && IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_MINIMIZE);
}

POINT TForm1Window::WorkAreaOffset() const {
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  if (!hwnd_ || !GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &mi)) {
    return {0, 0};
  }
  return {mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top};
}

void TForm1Window::SetPosition(int32_t left, int32_t top) {
  left_ = left;
  top_ = top;
  if (!hwnd_) return;
  // Where the stored position would hide the caption, the window opens on
  // a screen; the settings file learns the new place only at the close.
  const dialog::ScreenPoint placed = dialog::OnScreen({left, top}, frame_, WorkAreas());
  left = placed.left;
  top = placed.top;
  if (!IsIconic(hwnd_)) {
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  if (!GetWindowPlacement(hwnd_, &wp)) return;
  const POINT off = WorkAreaOffset();
  OffsetRect(&wp.rcNormalPosition, left - off.x - wp.rcNormalPosition.left,
             top - off.y - wp.rcNormalPosition.top);
  wp.showCmd = SW_SHOWMINNOACTIVE;
  SetWindowPlacement(hwnd_, &wp);
}

void TForm1Window::GetPosition(int32_t& left, int32_t& top) {
  left = left_;
  top = top_;
  if (!hwnd_) return;
  // The normal placement, also while the window is minimised; it is kept in
  // workspace coordinates, which a task bar at the top or left shifts.
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  if (!GetWindowPlacement(hwnd_, &wp)) return;
  const POINT off = WorkAreaOffset();
  left = wp.rcNormalPosition.left + off.x;
  top = wp.rcNormalPosition.top + off.y;
}

void TForm1Window::ShowControls() {
  if (!hwnd_ || !form_) return;
  Fill(combo1_, form_->ComboBox1);
  Fill(combo2_, form_->ComboBox2);
  Fill(combo3_, form_->ComboBox3);
  SetWindowTextW(combo3_, W(form_->ComboBox3.Text));
}

void TForm1Window::CollectControls() {
  if (!hwnd_ || !form_) return;
  Collect(combo1_, form_->ComboBox1);
  form_->ComboBox1.Text = ItemText(combo1_, form_->ComboBox1.ItemIndex);
  Collect(combo2_, form_->ComboBox2);
  form_->ComboBox2.Text = ItemText(combo2_, form_->ComboBox2.ItemIndex);
  Collect(combo3_, form_->ComboBox3);
  form_->ComboBox3.Text = WindowText(combo3_);
}

void TForm1Window::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
}

void TForm1Window::Command(int id, int code) {
  if (!form_ || code != BN_CLICKED) return;
  if (id == IDOK) form_->Button1Click();
  if (id == IDCANCEL) form_->Button2Click();
}

void TForm1Window::PaintPanel(HWND panel) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(panel, &ps);
  RECT rc;
  GetClientRect(panel, &rc);
  DrawEdge(dc, &rc, BDR_RAISEDOUTER, BF_RECT);
  EndPaint(panel, &ps);
}

bool TForm1Window::Shared(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND:
      Command(LOWORD(wp), HIWORD(wp));
      result = 0;
      return true;
    case WM_ERASEBKGND: {
      // The clip box also serves themed buttons, which have their parent
      // paint behind them through a shifted DC.
      RECT rc;
      GetClipBox(reinterpret_cast<HDC>(wp), &rc);
      FillRect(reinterpret_cast<HDC>(wp), &rc, brush_.get());
      result = 1;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const HWND ctl = reinterpret_cast<HWND>(lp);
      if (msg == WM_CTLCOLORSTATIC && ctl != labels_[0] && ctl != labels_[1] && ctl != labels_[2]) {
        return false;
      }
      const HDC dc = reinterpret_cast<HDC>(wp);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, kBackground);
      result = reinterpret_cast<LRESULT>(brush_.get());
      return true;
    }
    default:
      return false;
  }
}

LRESULT TForm1Window::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  if (Shared(msg, wp, lp, result)) return result;
  switch (msg) {
    case DM_GETDEFID:
      // The dialog manager asks for the default button when the focus
      // leaves a button and when Enter is pressed outside one.
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
      }
      return DefWindowProcW(hwnd_, msg, wp, lp);
    case WM_SETFOCUS:
      // A plain window takes the focus itself on activation and on restore;
      // hand it back to the control that had it.
      if (!IsIconic(hwnd_)) SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : combo1_);
      return 0;
    case WM_CLOSE:
    case WM_ENDSESSION:
      if (msg == WM_ENDSESSION && !wp) return 0;
      // The close box, the system menu and Alt+F4 cancel.
      if (form_ && !form_->Closed()) form_->Button2Click();
      if (hwnd_ && (!form_ || form_->Closed())) DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

LRESULT CALLBACK TForm1Window::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TForm1Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = Self<TForm1Window>(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->Handle(msg, wp, lp);
}

LRESULT CALLBACK TForm1Window::PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TForm1Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = Self<TForm1Window>(hwnd);
  if (self) {
    if (msg == WM_PAINT) {
      self->PaintPanel(hwnd);
      return 0;
    }
    LRESULT result = 0;
    if (self->Shared(msg, wp, lp, result)) return result;
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

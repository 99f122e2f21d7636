/*
 * Holds the settings dialog as questions and answers on two streams. FormShow fills the form's
 * boxes, Converse changes only this window's copies of the choices, and Button1Click fetches them
 * through CollectControls, so a cancelled conversation leaves the boxes as they were. Input comes
 * through ReadLine, whose false is passed up as a cancel.
 */
#include "app/terminal/TerminalWindow.h"

#include <charconv>

#include "common/MyFunc.h"
#include "platform/TextFile.h"

namespace {

constexpr char kEsc = '\x1b';

// The result points into the caller's text, which must outlive it. Only spaces are cut, not tabs.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The byte-order mark in front marks the bytes as UTF-8 for DecodeText.
std::u16string FromUtf8(const std::string& s) {
  platform::TextEncoding encoding{};
  return platform::DecodeText("\xEF\xBB\xBF" + s, encoding);
}

std::u16string ItemText(const TComboBox& box, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= box.Items.size()) return u"(なし)";
  return box.Items[static_cast<size_t>(index)];
}

}  // namespace

int TTerminalWindow::Run(TForm1& form) {
  // CollectControls reaches the boxes through this pointer, so it has to be set until the button
  // handler returns.
  form_ = &form;
  form.FormShow();
  if (!form.Closed() && shown_) {
    if (Converse(form)) {
      form.Button1Click();
    } else {
      form.Button2Click();
    }
  }
  if (!form.Closed()) form.Close();
  form_ = nullptr;
  return 0;
}

void TTerminalWindow::CollectControls() {
  if (!form_) return;
  form_->ComboBox1.ItemIndex = colour_;
  // The test for -1 keeps ItemText's placeholder for no selection out of the stored Text.
  form_->ComboBox1.Text = colour_ >= 0 ? ItemText(form_->ComboBox1, colour_) : u"";
  form_->ComboBox2.ItemIndex = lineType_;
  form_->ComboBox2.Text = lineType_ >= 0 ? ItemText(form_->ComboBox2, lineType_) : u"";
  form_->ComboBox3.Text = width_;
}

bool TTerminalWindow::Converse(TForm1& form) {
  Put(std::u16string(kAppTitle) + u"\n");
  colour_ = form.ComboBox1.ItemIndex;
  lineType_ = form.ComboBox2.ItemIndex;
  width_ = form.ComboBox3.Text;
  if (!PickItem(u"線色", form.ComboBox1, colour_)) return false;
  if (!PickItem(u"線種", form.ComboBox2, lineType_)) return false;
  if (!AskWidth(width_)) return false;
  Put(u"線色: " + ItemText(form.ComboBox1, colour_) + u"  線種: " +
      ItemText(form.ComboBox2, lineType_) + u"  線幅: " + (width_.empty() ? u"(なし)" : width_) +
      u"\n");
  return Confirm();
}

bool TTerminalWindow::ReadLine(std::string& line) {
  // The prompts end without a newline, so they are pushed out before the read blocks.
  out_.flush();
  if (!std::getline(in_, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.find(kEsc) == std::string::npos;
}

// False means cancel, not a wrong entry: that asks again and leaves chosen alone.
bool TTerminalWindow::PickItem(const std::u16string& label, const TComboBox& box, int32_t& chosen) {
  const int32_t last = static_cast<int32_t>(box.Items.size()) - 1;
  Put(label + u": " + ItemText(box, chosen) + u"\n");
  for (;;) {
    Put(u"  番号 0-" + IntToText(last) + u" (Enter: そのまま, ?: 一覧)> ");
    std::string line;
    if (!ReadLine(line)) return false;
    const std::string_view s = Trim(line);
    if (s.empty()) return true;
    if (s == "?") {
      for (int32_t k = 0; k <= last; ++k)
        Put(u"  " + IntToText(k) + u" " + ItemText(box, k) + u"\n");
      continue;
    }
    int32_t k = -1;
    // The number must take up the whole entry. With last = 265, "12a" stops early, "266" and "-1"
    // are out of range, and "+5" does not parse; each brings the prompt back.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), k);
    if (ec == std::errc() && end == s.data() + s.size() && k >= 0 && k <= last) {
      chosen = k;
      Put(u"  -> " + ItemText(box, chosen) + u"\n");
      return true;
    }
  }
}

// The text is not checked as a number here; dialog::Read converts it after OK.
bool TTerminalWindow::AskWidth(std::u16string& text) {
  Put(u"線幅: " + (text.empty() ? std::u16string(u"(なし)") : text) + u"\n");
  Put(u"  幅 (Enter: そのまま, 空白のみ: なし)> ");
  std::string line;
  if (!ReadLine(line)) return false;
  if (line.empty()) return true;
  // Enter keeps the width, so blanks alone stand for the empty text.
  text = Trim(line).empty() ? std::u16string() : FromUtf8(line);
  return true;
}

// Enter alone asks again, as there is no default answer. The end of input counts as No, which
// keeps the loop from running forever.
bool TTerminalWindow::Confirm() {
  for (;;) {
    Put(u"ＯＫ (Y) / キャンセル (N)> ");
    std::string line;
    if (!ReadLine(line)) return false;
    const std::string_view s = Trim(line);
    if (s == "Y" || s == "y") return true;
    if (s == "N" || s == "n") return false;
  }
}

void TTerminalWindow::Put(std::u16string_view text) {
  out_ << platform::EncodeUtf8(text);
}

// The settings dialog in a terminal, for builds without the widget toolkit:
// the same lists, indices and OK / Cancel rules, asked line by line.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/Unit1.h"

class TTerminalWindow final : public TKeptPlacementWindow {
 public:
  // Reads the user's lines from `in` and writes UTF-8 to `out`.
  TTerminalWindow(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // Raises the form's FormShow, then asks for colour, line type and width
  // and for OK (Y) or Cancel (N). End of input or Esc cancels. Gives the exit
  // status, 0.
  int Run(TForm1& form);

  void SetMinimized() override {}
  void ShowControls() override { shown_ = true; }
  void CollectControls() override;
  void Destroy() override {}

 private:
  bool Converse(TForm1& form);       // true for OK
  bool ReadLine(std::string& line);  // false at the end of input or on Esc
  bool PickItem(const std::u16string& label, const TComboBox& box, int32_t& chosen);
  bool AskWidth(std::u16string& text);
  bool Confirm();
  void Put(std::u16string_view text);

  std::istream& in_;
  std::ostream& out_;
  TForm1* form_ = nullptr;
  bool shown_ = false;
  int32_t colour_ = -1;
  int32_t lineType_ = -1;
  std::u16string width_;
};

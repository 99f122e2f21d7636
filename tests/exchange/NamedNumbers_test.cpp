// The names of the setters' modes, the text commands and the text kind send
// what the integers they stand for send.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/exchange/SentLines.h"

namespace {

// Returns what the calls send from a fixed start. Each run needs its own TJGdata: a setter sends
// only what differs from the state already sent, so a second run on the same object could send
// less. CurCol is set so that both runs of the "current colour" case start from the same colour.
std::vector<std::string> After(const std::function<void(TJGdata&)>& calls) {
  TJGdata d;
  d.CurCol = 4;
  d.S_Init();
  calls(d);
  return Sent(d);
}

TEST(NamedNumbers, SendWhatTheIntegersSend) {
  struct Case {
    const char* name;
    std::function<void(TJGdata&)> named, plain;
  };
  const Case cases[] = {
      {"colour by list position", [](TJGdata& d) { d.S_Col(10, jwwgaibu::kListPosition); },
       [](TJGdata& d) { d.S_Col(10, 1); }},
      {"current colour", [](TJGdata& d) { d.S_Col(0, jwwgaibu::kListPosition); },
       [](TJGdata& d) { d.S_Col(0, 1); }},
      {"host line type", [](TJGdata& d) { d.S_Ltp(31, jwwgaibu::kHostNumber); },
       [](TJGdata& d) { d.S_Ltp(31, 0); }},
      {"point colour", [](TJGdata& d) { d.S_PCol(19, jwwgaibu::kListPosition); },
       [](TJGdata& d) { d.S_PCol(19, 1); }},
      {"text kind", [](TJGdata& d) { d.S_Mjs(jwwgaibu::TextKind{.kind = 3}); },
       [](TJGdata& d) { d.S_Mjs(3, 0, 0, 0, 1, 0); }},
      {"text sizes",
       [](TJGdata& d) {
         // The kind is left out and stands for 0; the plain call takes kind, width, height,
         // spacing, colour and mode in that order, hence 0, 5, 4, 1, 12, 1.
         d.S_Mjs(jwwgaibu::TextKind{
             .width = 5, .height = 4, .spacing = 1, .colour = 12, .mode = jwwgaibu::kListPosition});
       },
       [](TJGdata& d) { d.S_Mjs(0, 5, 4, 1, 12, 1); }},
      {"text command", [](TJGdata& d) { d.S_Text(jwwgaibu::kTextC2, 0, 0, 1, 0, u"a"); },
       [](TJGdata& d) { d.S_Text(9, 0, 0, 1, 0, u"a"); }},
      {"appended text kind",
       [](TJGdata& d) {
         // The A_ calls only add to the model, so S_EntAll is needed before there is anything to
         // compare.
         d.A_Mjs(jwwgaibu::TextKind{.width = 2, .height = 2, .colour = 3});
         d.A_Text(jwwgaibu::kTextCv, 0, 0, 1, 0, u"b");
         d.S_EntAll(jwwgaibu::Overrides{});
       },
       [](TJGdata& d) {
         d.A_Mjs(0, 2, 2, 0, 3, 0);
         d.A_Text(1, 0, 0, 1, 0, u"b");
         d.S_EntAll(jwwgaibu::Overrides{});
       }},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> named = After(c.named);
    // Two empty answers would be equal, so this keeps a case that sends nothing from passing.
    EXPECT_FALSE(named.empty()) << c.name;
    EXPECT_EQ(named, After(c.plain)) << c.name;
  }
}

}  // namespace

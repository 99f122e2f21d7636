// Testing a transform in the test program's own process: the exchange text
// handed over as the host hands it, the transform run on it, and its answer
// read back the way the stand-in host k274host reads answers (the same
// code), with the audit's findings and the reports of loading and saving.
//
//   #include "jwwgaibu/testing.h"
//
//   TEST(MyTool, CirclesPoint1) {
//     const auto r = jwwgaibu::testing::RunTransform(CirclePoint1, {.text = "lg0\nly0\n",
//                                                                  .points = {{10, 20}}});
//     ASSERT_TRUE(r.Ok()) << r.Summary();
//     ASSERT_EQ(r.entities.size(), 1u);
//     EXPECT_EQ(r.entities[0].kindName, "circle");
//     EXPECT_EQ(r.entities[0].Number("cx"), 10);
//   }
//
// Link jwwgaibu::testing (beside jwwgaibu::jwwgaibu in the package).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/Diagnostics.h"
#include "exchange/JwwGaibu.h"

namespace jwwgaibu::testing {

// What the host hands over.
struct Input {
  std::string text{};  // the exchange file, UTF-8, any line ends
  // Indicated points 1, 2, ... written as "hp" lines in place of the
  // text's own; none given: the text's own stay.
  std::vector<std::pair<double, double>> points{};
  int32_t menu = 0;                     // the menu item chosen, 0 for none
  std::vector<std::u16string> texts{};  // the typed texts, in order
  // The exchange file as UTF-8 with its byte-order mark (the answer is then
  // UTF-8 too), or, false, in the system's ANSI code page.
  bool utf8 = true;
};

// One entity of the answer as the host draws it: the same kinds, names and
// numbers as `k274host run` lists.
struct Entity {
  int32_t kind = 0;      // kEntLine ... kEntSldG
  std::string kindName;  // "line", "circle", "arc", "text", ...
  TJwwEntAttr att;       // layer group, layer, colour, line type, width, flags
  std::vector<std::pair<std::string, double>> numbers;     // by name: "x1", "cx", "r", ...
  std::vector<std::pair<std::string, std::string>> texts;  // by name, UTF-8: "text", "font"
  int32_t line = 0;                                        // of the answer, from 1

  // The number of that name; NaN when it has none.
  double Number(std::string_view name) const;
  // The text of that name; empty when it has none.
  std::string Text(std::string_view name) const;
};

// A line of the answer the host would not read as its command word says
// (`error`), or a shape it would drop or change.
struct Finding {
  int32_t line = 0;  // of the answer, from 1
  bool error = false;
  std::string text;  // the line, UTF-8
  std::string what;
};

struct Result {
  LoadReport load;                     // of the exchange text as the transform's model read it
  std::string failure;                 // why there is no answer; empty when there is one
  std::vector<std::u16string> answer;  // the lines of the answer file
  std::vector<Entity> entities;        // what the host draws from it, in order
  std::vector<Finding> audit;
  SaveReport save;

  // An answer saved whole that the host reads without error.
  bool Ok() const;
  // The failure, the audit's findings and the reports, for a test's message.
  std::string Summary() const;
};

// The transform under test: what a tool does between loading and saving
// (S_Init first), given the model loaded from the exchange file and the
// arguments the batch file hands on: the menu item's number when one was
// chosen, then the typed texts.
using TransformFn = std::function<void(TJGdata& jg, const std::vector<std::u16string>& args)>;

// Writes the text (with the points) as JWC_TEMP.TXT into a folder of its
// own, loads it as OpenTempFileReporting does, runs `transform`, saves the
// answer as SaveTempFileReporting does, and reads it back on top of the
// input as the host does. Never throws: a text that does not load gives its
// load report and a failure, and so does a transform that throws; the
// folder is removed.
Result RunTransform(const TransformFn& transform, const Input& input);

}  // namespace jwwgaibu::testing

// The stand-in host: runs a tool through the exchange file as the host CAD
// program would, and shows what an exchange file holds.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace k274host {

struct RunRequest {
  std::string tool;   // the tool's executable; a name ending in .exe runs under Wine
  std::string input;  // the exchange file handed to the tool
  std::vector<std::string> args;
  int timeoutMs = 0;  // 0: wait as long as the tool runs
  std::string svg;    // when set, the input's drawing with the answer on top, as SVG
};

// Writes the input beside the tool as JWC_TEMP.TXT, runs the tool, reads the
// answer back and reports it with what the host would draw. Gives 0 when the
// tool ran to a normal end and left an answer.
int RunTool(const RunRequest& req, std::ostream& out, std::ostream& err);

// The encoding of a file's bytes in words, from its byte-order mark.
std::string EncodingOf(std::string_view bytes);

// The lines of an exchange file as UTF-8 text.
std::vector<std::string> AnswerLines(const std::string& bytes);

// One line per entity, in file order, with the attributes it is drawn with.
std::string DrawList(const TJGdata& jg);

// Header, layers, indicated points and entity counts. `bytes` are the file's
// raw bytes, used only to name its encoding.
std::string Summary(const TJGdata& jg, const std::string& bytes);

// Lines, circles, arcs, points, marks, texts, solids and the indicated points
// as an SVG picture, y pointing up as in the drawing.
std::string Svg(const TJGdata& jg);

}  // namespace k274host

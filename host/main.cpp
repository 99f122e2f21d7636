// k274host: stands in for the host CAD program on machines that lack it.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "host/Host.h"
#include "platform/FileSystem.h"

namespace {

constexpr char kUsage[] =
    "usage:\n"
    "  k274host [--timeout SECONDS] [--svg OUT.svg] run TOOL INPUT ARG...\n"
    "      write INPUT beside TOOL as JWC_TEMP.TXT, run TOOL with the arguments\n"
    "      (through wine when TOOL ends in .exe), then show the answer and what\n"
    "      the host draws; --svg also draws the input with the answer on top\n"
    "  k274host summary FILE\n"
    "      header, layers, indicated points and entities of an exchange file\n"
    "  k274host svg FILE OUT.svg\n"
    "      draw the entities and indicated points of an exchange file\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

// The file is read twice, once as raw bytes for the summary and once by jg itself. False means
// only that it could not be opened.
bool Load(const std::string& file, TJGdata& jg, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "k274host: cannot read " << file << "\n";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  jg.OpenTempFile(platform::PathFromUtf8(file));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  int timeoutMs = 0;
  std::string svg;
  // Options come before the command, each with a value. One given twice keeps its last value.
  while (a.size() >= 2 && (a[0] == "--timeout" || a[0] == "--svg")) {
    if (a[0] == "--svg") {
      svg = a[1];
    } else {
      char* end = nullptr;
      const double s = std::strtod(a[1].c_str(), &end);
      // The whole word must be a number, so "5s" is refused. !(s > 0) also catches NaN, and the
      // upper limit of 86400 seconds makes 86,400,000 ms, which fits an int.
      if (end == a[1].c_str() || *end != '\0' || !(s > 0) || s > 86400) return Usage();
      timeoutMs = static_cast<int>(s * 1000);
    }
    a.erase(a.begin(), a.begin() + 2);
  }
  if (a.empty()) return Usage();
  // A view into a[0], so the list must not change from here on.
  const std::string_view cmd = a[0];
  // Four words at least: run, the tool, the input and one argument. The request is filled by
  // position, so this line depends on the order of RunRequest's fields.
  if (cmd == "run" && a.size() >= 4) {
    k274host::RunRequest req{a[1], a[2], {a.begin() + 3, a.end()}, timeoutMs, svg};
    return k274host::RunTool(req, std::cout, std::cerr);
  }
  if (cmd == "summary" && a.size() == 2) {
    TJGdata jg;
    std::string bytes;
    if (!Load(a[1], jg, bytes)) return 1;
    std::cout << k274host::Summary(jg, bytes);
    return 0;
  }
  if (cmd == "svg" && a.size() == 3) {
    TJGdata jg;
    std::string bytes;
    if (!Load(a[1], jg, bytes)) return 1;
    std::ofstream out(a[2], std::ios::binary | std::ios::trunc);
    out << k274host::Svg(jg);
    // Closed before the test, so that an error in writing out the last buffered part is noticed
    // too.
    out.close();
    if (!out) {
      std::cerr << "k274host: cannot write " << a[2] << "\n";
      return 1;
    }
    return 0;
  }
  // Unknown commands and wrong numbers of arguments end up here with status 2, while files that
  // cannot be read or written give 1.
  return Usage();
}

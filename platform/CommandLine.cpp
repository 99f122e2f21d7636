/*
 * Splits raw argument data into UTF-16 strings by two independent routes that share no state. One
 * walks a command line with a single forward-moving index, reading the program under simpler
 * quoting than the arguments after it. The other cuts bytes at NULs and decodes each part.
 */
#include "platform/CommandLine.h"

#include <cstddef>

#include "platform/Codecs.h"

namespace platform {

namespace {

bool Blank(char16_t c) {
  return c == u' ' || c == u'\t';
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> args;
  size_t i = 0;
  // The program: no escapes, a quote only opens or closes.
  std::u16string program;
  bool quoted = false;
  for (; i < line.size() && (quoted || !Blank(line[i])); ++i) {
    if (line[i] == u'"') {
      quoted = !quoted;
    } else {
      program.push_back(line[i]);
    }
  }
  // Pushed even when empty, so the result has at least one element.
  args.push_back(std::move(program));

  for (;;) {
    while (i < line.size() && Blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::u16string arg;
    quoted = false;
    while (i < line.size() && (quoted || !Blank(line[i]))) {
      size_t slashes = 0;
      while (i < line.size() && line[i] == u'\\') {
        ++slashes;
        ++i;
      }
      if (i < line.size() && line[i] == u'"') {
        arg.append(slashes / 2, u'\\');
        // Three backslashes before a quote give one backslash and a literal quote, and `quoted`
        // stays as it was.
        if (slashes % 2 == 1) {
          arg.push_back(u'"');
        } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
          arg.push_back(u'"');
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        arg.append(slashes, u'\\');
        // The backslashes may have run up to the end or an unquoted blank, so both are checked
        // again.
        if (i < line.size() && (quoted || !Blank(line[i]))) arg.push_back(line[i++]);
      }
    }
    args.push_back(std::move(arg));
  }
  return args;
}

std::vector<std::u16string> SplitNulEnded(std::string_view bytes) {
  std::vector<std::u16string> args;
  size_t from = 0;
  while (from < bytes.size()) {
    size_t end = bytes.find('\0', from);
    if (end == std::string_view::npos) end = bytes.size();
    args.push_back(DecodeUtf8(bytes.substr(from, end - from)));
    // Two NULs in a row yield an empty argument.
    from = end + 1;
  }
  return args;
}

}  // namespace platform

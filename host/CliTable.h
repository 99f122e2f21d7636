// The command table of k274host: each command's name, other names, options,
// help and function, the one source of both the dispatch and --help.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace k274host::cli {

struct Option {
  const char* name;   // "--point"
  const char* alias;  // "-o", or ""
  const char* value;  // "X,Y" for an option that takes one, "" otherwise
  const char* help;
};

struct Command;
using Function = int (*)(const Command& c, const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);

struct Command {
  const char* name;
  std::vector<const char*> aliases;
  const char* synopsis;  // behind "k274host NAME"
  const char* summary;   // its line in the main help
  const char* about;     // the text of its --help
  std::vector<Option> options;
  Function function;
};

const std::vector<Command>& Commands();

// The option of `c` named `word` (by its name or alias), or null.
const Option* OptionOf(const Command& c, const std::string& word);

std::string Help(const Command& c);
std::string MainHelp();

// The usage error: the message, the command's usage line and a pointer to
// --help; gives 2.
int Usage(const Command& c, const std::string& why, std::ostream& err);

// Whether -h or --help stands among the words (before a "--").
bool WantsHelp(const std::vector<std::string>& args);

// The command functions (CliCommands.cpp).
int RunCommand(const Command& c, const std::vector<std::string>& a, std::ostream& out,
               std::ostream& err);
int InfoCommand(const Command& c, const std::vector<std::string>& a, std::ostream& out,
                std::ostream& err);
int AuditCommand(const Command& c, const std::vector<std::string>& a, std::ostream& out,
                 std::ostream& err);
int CompareCommand(const Command& c, const std::vector<std::string>& a, std::ostream& out,
                   std::ostream& err);
int DrawCommand(const Command& c, const std::vector<std::string>& a, std::ostream& out,
                std::ostream& err);

}  // namespace k274host::cli

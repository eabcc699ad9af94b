/*
 * Builds the command line's program on its seams and turns the words after a command into
 * dst_CliArgs.
 */
#include "cli/indCliSession.h"

#include <cctype>

// seams_ is declared before program_, so it is constructed first and program_ can be built from
// seams_.For(exeDir).
indCliSession::indCliSession(std::ostream& err, const std::string& exeDir)
    : seams_(err, false), program_(seams_.For(exeDir)) {}

// Index 0 is skipped; it holds the command itself.
dst_CliArgs indCliSession::ParseArgs(const std::vector<std::string>& args) {
  dst_CliArgs a;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "-o") {
      // A second "-o" sets bad but its value still replaces the first; a trailing "-o" with no
      // value sets bad and takes nothing.
      if (i + 1 >= args.size() || !a.output.empty()) a.bad = true;
      if (i + 1 < args.size()) a.output = args[++i];
    } else if (args[i] == "--maker") {
      a.maker = true;
    } else if (args[i] == "--font-size") {
      const std::string size = i + 1 < args.size() ? args[++i] : std::string();
      // Only one or two characters whose first and last are digits are read: "9" gives 9, "12"
      // gives 12, "120" or "x" give 0. A missing value consumes nothing and gives 0, which falls
      // outside 8 to 12 and so sets bad.
      a.fontSize = size.size() <= 2 && !size.empty() && std::isdigit(static_cast<unsigned char>(size[0])) &&
                           std::isdigit(static_cast<unsigned char>(size.back()))
                       ? std::stoi(size)
                       : 0;
      if (a.fontSize < 8 || a.fontSize > 12) a.bad = true;
    } else if (args[i] == "--all-rows") {
      a.allRows = true;
    } else if (args[i] == "--strict") {
      a.strict = true;
    } else if (!args[i].empty() && args[i][0] == '-' && args[i] != "-") {
      a.bad = true;
    } else {
      a.positional.push_back(args[i]);
    }
  }
  return a;
}

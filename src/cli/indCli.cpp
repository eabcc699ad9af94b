/*
 * Dispatches one command line of the file tool. Help is printed on out. The radio commands are
 * parsed and run by indCliRadio, and print goes to indCliPrint with the terminal's PDF writer. The
 * file commands go through a table of handlers. Each handler checks the shape of its arguments and
 * otherwise delegates; a shape error prints the usage text on err and returns exit 64. The two
 * shorter RunCli overloads build a dst_CliTerminal and call the full one.
 */
#include "cli/indCli.h"

#include <functional>
#include <map>

#include "cli/indCliCells.h"
#include "cli/indCliDump.h"
#include "cli/indCliPrint.h"
#include "cli/indCliRadio.h"
#include "cli/indCliSession.h"

namespace {

// Always printed followed by the radio commands' usage, both by help and after a usage error.
constexpr char kUsage[] =
    "usage: rx93kit-cli COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  check FILE                   open FILE as the desktop program's Open does; the exit\n"
    "                               status is the clone file result code (0 accepted, 1-9 refused)\n"
    "  normalize FILE -o OUT        open FILE as Open does and save it to OUT as Save does\n"
    "  get FILE CELL... [--maker]   print each cell: its binding, a tab and the text shown\n"
    "  set FILE -o OUT CELL=TEXT... [--strict] [--maker]\n"
    "                               enter each TEXT into its cell as typed, then save to OUT; a\n"
    "                               number outside its setting's range is stored pulled into it,\n"
    "                               as the desktop program stores it, and stderr says what was\n"
    "                               stored; --strict refuses it instead\n"
    "  key FILE -o OUT CELL KEY... [--strict] [--maker]\n"
    "                               press the keys on the cell as on a sheet (space, backspace,\n"
    "                               enter or one character; an editor that opens takes the\n"
    "                               following keys and is committed at the end), then save\n"
    "  dump FILE [SHEET] [--maker]  print SHEET, a sheet reference as the tree names it (e.g.\n"
    "                               \"[St_ChBank]GI_Sheet_Mch_Lmr,Bank 3\"), as a table: one line\n"
    "                               per row, its cells' texts tab-separated; without SHEET every\n"
    "                               sheet of the tree for the file's model, each after a line\n"
    "                               \"# CAPTION<tab>SHEET\"; --maker turns maker reserve mode on\n"
    "  sheets FILE [--maker]        list the tree's sheets for the file's model: SHEET<tab>CAPTION\n"
    "  cells FILE SHEET [--maker]   list the cells of SHEET: CELL<tab>CAPTION<tab>TEXT, the names\n"
    "                               get, set and key take\n"
    "  print FILE [SHEET] -o OUT.pdf [--maker] [--font-size N] [--all-rows]\n"
    "                               write the pages the program prints, of SHEET or of every\n"
    "                               sheet of the tree, to the PDF file OUT, at the print font\n"
    "                               size N (8 to 12 points, 10 when not given); the empty\n"
    "                               channel slots, the New rows and the sheets with nothing\n"
    "                               else are left out unless --all-rows is given; exit status\n"
    "                               73 when OUT cannot be written (nothing is left there), 65\n"
    "                               when SHEET prints no page\n"
    "  --help                       show this text\n"
    "\n"
    "A CELL is written [CATEGORY.]LABEL[INDEX], as in CT_Mch.CL_Mch_FreqR[5], or as the cells\n"
    "command lists it; a LABEL without its CATEGORY takes the one the file's sheets give it.\n"
    "Channel indexes count across all banks. A choice cell takes the text of any of its\n"
    "choices. --maker turns maker reserve mode on: its settings are taken only then. Unknown\n"
    "names, indexes out of range, labels not handled yet, restricted settings, settings the\n"
    "file's model type does not store or shows under another label (which is named), settings\n"
    "of maker reserve mode without --maker and refused input are reported on stderr with the\n"
    "reason and exit status 65, and OUT is then not written.\n";

using dst_CliCommand = std::function<int(const dst_CliArgs&, std::ostream&, std::ostream&, const std::string&)>;

// Always returns kCliUsageError, so that every handler can return its result directly.
int Usage(std::ostream& err, const std::string& problem) {
  err << "rx93kit-cli: " << problem << "\n" << kUsage << "\n" << indCliRadio::Usage();
  return kCliUsageError;
}

// The exit status is the clone-file result code left by opening the file; 0 means accepted.
int Check(const dst_CliArgs& a, std::ostream&, std::ostream& err, const std::string& exeDir) {
  if (a.bad || a.positional.size() != 1 || !a.output.empty()) return Usage(err, "check takes one FILE");
  indCliSession s(err, exeDir);
  s.Main().OpenCloneFile(a.positional[0], false);
  return s.Main().LastFileError();
}

int Normalize(const dst_CliArgs& a, std::ostream&, std::ostream& err, const std::string& exeDir) {
  if (a.bad || a.positional.size() != 1 || a.output.empty()) return Usage(err, "normalize takes FILE -o OUT");
  indCliSession s(err, exeDir);
  // A non-zero result from OpenCloneFile returns the file error at once, and OUT is then never
  // written.
  if (s.Main().OpenCloneFile(a.positional[0], false)) return s.Main().LastFileError();
  s.Main().SaveCloneFile(a.output);
  return s.Main().LastFileError();
}

int Get(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  // Needs FILE and at least one CELL; -o is refused because get writes nothing.
  if (a.bad || a.positional.size() < 2 || !a.output.empty()) return Usage(err, "get takes FILE CELL...");
  return indCliCells::Get(a, out, err, exeDir);
}

int Set(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  if (a.bad || a.positional.size() < 2 || a.output.empty()) return Usage(err, "set takes FILE -o OUT CELL=TEXT...");
  return indCliCells::Set(a, out, err, exeDir);
}

int Key(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  // Needs FILE, one CELL and at least one KEY, as well as -o.
  if (a.bad || a.positional.size() < 3 || a.output.empty()) return Usage(err, "key takes FILE -o OUT CELL KEY...");
  return indCliCells::Key(a, out, err, exeDir);
}

int Dump(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  // FILE with an optional SHEET: one or two positional words.
  if (a.bad || a.positional.empty() || a.positional.size() > 2 || !a.output.empty())
    return Usage(err, "dump takes FILE [SHEET] [--maker]");
  return indCliDump::Run(a, out, err, exeDir);
}

int Sheets(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  if (a.bad || a.positional.size() != 1 || !a.output.empty()) return Usage(err, "sheets takes FILE [--maker]");
  return indCliDump::Sheets(a, out, err, exeDir);
}

int Cells(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  // Exactly FILE and SHEET.
  if (a.bad || a.positional.size() != 2 || !a.output.empty()) return Usage(err, "cells takes FILE SHEET [--maker]");
  return indCliDump::Cells(a, out, err, exeDir);
}

}  // namespace

// A default terminal: no input, neither stream a terminal, no echo control and no PDF writer.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  return RunCli(args, out, err, exeDir, dst_CliTerminal{});
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& exeDir,
           bool errIsTerminal) {
  // Only errIsTerminal differs from the default; there is still no input to ask questions on.
  dst_CliTerminal terminal;
  terminal.errIsTerminal = errIsTerminal;
  return RunCli(args, out, err, exeDir, terminal);
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const std::string& exeDir,
           const dst_CliTerminal& terminal) {
  // An empty command line is a usage error.
  if (args.empty()) return Usage(err, "no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage << "\n" << indCliRadio::Usage();
    return 0;
  }
  // The radio commands take options of their own.
  if (indCliRadio::IsCommand(command)) {
    // Its problem string is reported with the full usage text, like any other usage error.
    const indCliRadio::Options options = indCliRadio::Parse(args);
    if (!options.problem.empty()) return Usage(err, options.problem);
    return indCliRadio::Run(options, out, err, exeDir, terminal);
  }
  if (command == "print") {
    const dst_CliArgs parsed = indCliSession::ParseArgs(args);
    // --strict is not a print option; SHEET is optional and -o is required. terminal.pdf is passed
    // on as it is and may be empty.
    if (parsed.bad || parsed.strict || parsed.positional.empty() || parsed.positional.size() > 2 ||
        parsed.output.empty())
      return Usage(err, "print takes FILE [SHEET] -o OUT.pdf [--maker] [--font-size N] [--all-rows], N from 8 to 12");
    return indCliPrint::Run(parsed, out, err, exeDir, terminal.pdf);
  }
  // Built once on first use; every entry shares the handler signature dst_CliCommand.
  static const std::map<std::string, dst_CliCommand> commands = {
      {"check", Check}, {"normalize", Normalize}, {"get", Get},       {"set", Set},
      {"key", Key},     {"dump", Dump},           {"sheets", Sheets}, {"cells", Cells}};
  const auto it = commands.find(command);
  // The unknown word is escaped and cut at kCliEchoLimit bytes before it is echoed.
  if (it == commands.end()) return Usage(err, "unknown command '" + CliEcho(command) + "'");
  // The shared options are parsed only after the command is known, so an unknown command is
  // reported before any option problem.
  const dst_CliArgs parsed = indCliSession::ParseArgs(args);
  // These checks run in order and report only the first option that does not belong to the
  // command.
  if (parsed.maker && (command == "check" || command == "normalize"))
    return Usage(err, "--maker is an option of get, set, key, dump, sheets, cells and print only");
  if (parsed.fontSize) return Usage(err, "--font-size is an option of print only");
  if (parsed.allRows) return Usage(err, "--all-rows is an option of print only");
  if (parsed.strict && command != "set" && command != "key")
    return Usage(err, "--strict is an option of set and key only");
  // The handler checks its own positional words and -o before doing any work.
  return it->second(parsed, out, err, exeDir);
}

/*
 * Runs the radio commands ports, info, read and write from the command line. Parse turns the
 * arguments into Options and keeps only the first problem it finds. Run handles ports and ports
 * --check without a radio session. For the other commands it builds an indCliRadio, whose
 * constructor wires the port table, the demo radio, the event loop and the program together and
 * stores the options as settings. Info, Read and Write each start a clone exchange on the
 * program's main object, then spin the event loop in WaitForOutcome until an outcome is set.
 * InfoText formats the identity and radio-information bytes.
 */
#include "cli/indCliRadio.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "cli/indCli.h"
#include "clone/cmcDevPortDiscovery.h"
#include "clone/cmcPortDiagnosis.h"
#include "clone/cmcPortSystem.h"
#include "clone/cmcPosixSerial.h"
#include "clone/indCloneMan.h"
#include "image/cmcClonePassword.h"
#include "image/cmcQclFile.h"
#include "image/cmcRadioInfoMap.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcTextUtil.h"
#include "shell/indDataFolder.h"
#include "shell/indSheetRender.h"
#include "shell/indWarningChecks.h"

namespace {

// The help text that Usage returns. The exit statuses it lists are the values that Run and the
// session methods return.
constexpr char kUsage[] =
    "radio commands (exit status: 0 done, 1 cancelled at a question, 2 and 4-17 the clone\n"
    "result code, 20 the data refused before writing, 21 the clone file unusable or a\n"
    "backup not saved, 22 the radio's memory read back differs from the data written):\n"
    "  ports [--check]         list the serial devices found and the simulated radio:\n"
    "                          NUMBER<tab>DEVICE<tab>DESCRIPTION<tab>BY-ID NAMES; --check\n"
    "                          opens each and says why one cannot be used and what to do\n"
    "                          (exit status 2 when one does not open)\n"
    "  info [PORT]             identify the radio and print its information\n"
    "  read -o OUT [PORT]      read the radio and save it to OUT as Save does (OUT is checked\n"
    "                          first; when saving fails, the data is saved beside the working\n"
    "                          folder under a new name, which the message gives)\n"
    "  write FILE [PORT]       open FILE as Open does and write it to the radio. The radio is\n"
    "                          read first and its memory kept as a backup clone file (the\n"
    "                          path is printed; --no-backup keeps none), a model type other\n"
    "                          than the file's is asked about (--no-model-check does not\n"
    "                          ask), and the data written is read back and compared\n"
    "                          (--no-verify skips that)\n"
    "  PORT options: --port N (1-256, see ports), --device PATH, or --simulated (the demo\n"
    "  radio, in-process; --port 256 and --device sim: name it too); without one, port 1\n"
    "  (/dev/ttyS0). --high-speed on|off (38400 or 9600 baud), --password TEXT (the radio's\n"
    "  clone password, 1-16 characters; asked on a terminal when needed), --yes (answer yes\n"
    "  to the questions; else they are asked on a terminal)\n";

// Far beyond the longest exchange; every step of one has its own time-out.
constexpr uint32_t kExchangeLimitMs = 30 * 60 * 1000;

// Accepts only a complete decimal string: strtol must stop at the terminator, so "12" gives 12
// while "12x" is refused. Leading spaces and a sign pass through strtol. The empty test is needed
// because strtol leaves end at the terminator of an empty string, which would otherwise count as a
// match.
bool ParseNumber(const std::string& text, int& value) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') return false;
  value = static_cast<int>(n);
  return true;
}

// Gives zero-padded upper-case hex of the given width, e.g. Hex(0x1A, 4) gives "001A".
std::string Hex(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
  return text;
}

// Turns count bytes into text, one character per byte. Any byte outside 0x20..0x7E becomes '?', so
// unset or binary fields still print at their full length.
std::string Chars(const uint8_t* bytes, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '?';
  return text;
}

}  // namespace

bool indCliRadio::IsCommand(const std::string& name) {
  return name == "ports" || name == "info" || name == "read" || name == "write";
}

const char* indCliRadio::Usage() { return kUsage; }

// Every field keeps its default unless its option is given. fail records only the first problem,
// and parsing goes on after it, so the positionals are still collected.
indCliRadio::Options indCliRadio::Parse(const std::vector<std::string>& args) {
  Options o;
  if (!args.empty()) o.command = args[0];
  int portChoices = 0;
  auto fail = [&o](const std::string& problem) {
    if (o.problem.empty()) o.problem = problem;
  };
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that takes a value consumes the next argument even if that argument starts with
    // '-'; "-o --yes" sets output to "--yes".
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : std::string();
    const bool takesValue = a == "-o" || a == "--port" || a == "--device" || a == "--high-speed" || a == "--password";
    // A value option in last place records a problem and sets nothing.
    if (takesValue && !hasValue) {
      fail(a + " needs a value");
      continue;
    }
    if (a == "-o") {
      if (!o.output.empty()) fail("-o given twice");
      o.output = value;
    } else if (a == "--port") {
      if (!ParseNumber(value, o.port) || o.port < 1 || o.port > cmcPortTable::kMaxPort)
        fail("--port takes a number from 1 to 256");
      // The port choice is counted even when the number is bad, so the at-most-one check below
      // still sees it.
      ++portChoices;
    } else if (a == "--device") {
      o.device = value;
      if (value.empty()) fail("--device takes a path");
      ++portChoices;
    } else if (a == "--high-speed") {
      if (value != "on" && value != "off") fail("--high-speed takes on or off");
      o.highSpeed = value == "on";
    } else if (a == "--password") {
      if (value.empty() || value.size() > 16) fail("--password takes 1 to 16 characters");
      o.password = value;
    } else if (a == "--simulated") {
      o.simulated = true;
      ++portChoices;
    } else if (a == "--yes") {
      o.yes = true;
    } else if (a == "--no-model-check") {
      o.modelCheck = false;
    } else if (a == "--no-backup") {
      o.backup = false;
    } else if (a == "--no-verify") {
      o.verify = false;
    } else if (a == "--check") {
      o.check = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      fail("unknown option '" + CliEcho(a) + "'");
    } else {
      o.positional.push_back(a);
    }
    // Skips the value already read, so it is not parsed as an argument of its own.
    if (takesValue) ++i;
  }
  if (portChoices > 1) fail("give at most one of --port, --device and --simulated");
  // ports allows at most one argument after the command, and only --check; "ports --check --yes"
  // fails.
  if (o.command == "ports" && (args.size() > 2 || (args.size() == 2 && !o.check))) fail("ports takes only --check");
  if (o.command != "ports" && o.check) fail("--check is an option of ports");
  // backup, verify and modelCheck start true, so any of them being false means its --no- option
  // was given.
  if (o.command != "write" && (!o.backup || !o.verify || !o.modelCheck))
    fail("--no-backup, --no-verify and --no-model-check are options of write");
  if (o.command == "info" && (!o.positional.empty() || !o.output.empty())) fail("info takes no FILE");
  if (o.command == "read" && (!o.positional.empty() || o.output.empty())) fail("read takes -o OUT");
  if (o.command == "write" && (o.positional.size() != 1 || !o.output.empty())) fail("write takes one FILE");
  return o;
}

int indCliRadio::Run(const Options& o, std::ostream& out, std::ostream& err, const std::string& exeDir,
                     const dst_CliTerminal& terminal) {
  // --check builds only a bare program, for its overlay texts and the data folder's udev rule.
  // Neither ports form opens a radio session.
  if (o.command == "ports" && o.check) {
    indCliSeams seams(err, false);
    indProgram program(seams.For(exeDir));
    PortCheck check;
    check.shippedRule = indDataFolder::UdevRule(exeDir);
    return CheckPorts(out, program.Overlay(), check);
  }
  if (o.command == "ports") return Ports(out);
  indCliRadio session(o, out, err, exeDir, terminal);
  // A password the clone frame cannot carry is refused before any port is opened.
  if (o.password && !cmcClonePassword::FitsFrame(*o.password)) {
    // The session is built first because the refusal text comes from its program's overlay.
    err << "rx93kit-cli: --password: " << session.program_.Overlay().GetLine(cmcClonePassword::kRefusedKey, 0) << "\n";
    return kCliUsageError;
  }
  if (o.command == "info") return session.Info();
  if (o.command == "read") return session.Read(o.output);
  // Every other command is write, for which Parse required exactly one FILE.
  return session.Write(o.positional[0]);
}

// Enters the demo radio in the table at its fixed number, so discovery lists it among the real
// devices. Each row is number, path, description and by-id links, separated by tabs, with the
// links joined by spaces.
int indCliRadio::Ports(std::ostream& out, const std::string& devDir, const std::string& sysTtyDir,
                       const std::string& byIdDir) {
  cmcPortTable table(devDir);
  table.SetEntry(cmcDemoRadio::kPort, cmcSerialFactory::kSimulatedRadioPath);
  cmcDevPortDiscovery discovery(table, devDir, sysTtyDir, byIdDir);
  for (const cmcPortInfo& port : discovery.List()) {
    const bool simulated = port.path == cmcSerialFactory::kSimulatedRadioPath;
    out << port.number << '\t' << port.path << '\t'
        << (simulated ? "the simulated radio (--simulated)" : port.friendlyName) << '\t';
    for (size_t i = 0; i < port.links.size(); ++i) out << (i ? " " : "") << port.links[i];
    out << '\n';
  }
  return 0;
}

int indCliRadio::CheckPorts(std::ostream& out, cmcGTex& overlay, const PortCheck& check) {
  std::ostringstream listing;
  // The rows are printed into a string and read back, so the check shows exactly the rows that
  // plain ports lists.
  Ports(listing, check.devDir, check.sysTtyDir, check.byIdDir);
  // When PortCheck carries no system or tryOpen, the current system and a real open-then-close of
  // the device are used.
  const cmcPortSystem real = check.system ? *check.system : cmcPortSystem::Current();
  const cmcPortDiagnosis diagnosis(real, check.shippedRule,
                                   [&overlay](const std::string& key, int line) { return overlay.GetLine(key, line); });
  const auto tryOpen = check.tryOpen ? check.tryOpen : [](const std::string& path) {
    cmcPosixSerial device;
    const int error = device.Open(path);
    device.Close();
    return error;
  };
  const auto print = [&out](const char* status, const std::vector<std::string>& paragraphs) {
    out << '\t' << status << '\n';
    for (const std::string& paragraph : paragraphs) {
      std::istringstream lines(paragraph);
      for (std::string line; std::getline(lines, line);) out << "\t" << line << '\n';
    }
  };
  int status = 0;
  std::istringstream rows(listing.str());
  for (std::string row; std::getline(rows, row);) {
    out << row << '\n';
    // Field 1 of a row is the device path that Ports wrote.
    const std::string path = cmcField(row, 1);
    if (path == cmcSerialFactory::kSimulatedRadioPath) {
      print("ok", {});
      continue;
    }
    // A nonzero open error is classified and explained, with the port number taken from field 0 (0
    // when that field is empty). The exit status becomes kExitPortProblem, but the remaining rows
    // are still checked.
    if (const int error = tryOpen(path); error != 0) {
      print("problem:",
            diagnosis.Explain(cmcPortError(cmcPortError::Classify(error),
                                           cmcField(row, 0).empty() ? 0 : std::stoi(cmcField(row, 0)), path, error)));
      status = kExitPortProblem;
      continue;
    }
    // A port that opens can still get warnings from diagnosis. These are printed but leave the
    // status unchanged.
    const std::vector<std::string> warnings = diagnosis.ExplainSilence(path);
    print(warnings.empty() ? "ok" : "warning:", warnings);
  }
  return status;
}

// line_ refers to the loop, devices_ and waiter_, and program_ is built over &line_. These members
// therefore have to be constructed before program_.
indCliRadio::indCliRadio(const Options& o, std::ostream& out, std::ostream& err, const std::string& exeDir,
                         const dst_CliTerminal& terminal)
    : err_(err),
      seams_(err, o.yes, terminal),
      devices_(ports_),
      demo_(seams_.loop),
      progress_(err),
      line_{seams_.loop, seams_.loop, devices_, waiter_},
      program_(seams_.For(exeDir, &line_)),
      view_(out, err, program_.Main(), o.yes) {
  indMain& main = program_.Main();
  main.SetView(&view_);
  main.CloneMan()->SetCommandLineWording(true);
  main.SetWriteModelCheck(o.modelCheck);
  // Both settings are written on every run, so --no-backup and --no-verify override whatever the
  // settings held.
  program_.Environ().Set(indSetting::BackupBeforeWrite, o.backup ? 1 : 0);
  program_.Environ().Set(indSetting::VerifyWrite, o.verify ? 1 : 0);
  // The demo radio is one port among the others, as ports lists it: --simulated, its
  // number and its device all reach it.
  const bool demo = o.simulated || o.port == cmcDemoRadio::kPort || o.device == cmcSerialFactory::kSimulatedRadioPath;
  if (demo) {
    // The demo is installed into the port table and device set before its initial image is loaded
    // for the current model type.
    demo_.Install(ports_, devices_);
    demo_.LoadInitialImage(exeDir, main.ModelType(), seams_.prompts, program_.Overlay());
    program_.Environ().Set(indSetting::ComPort, cmcDemoRadio::kPort);
  } else if (!o.device.empty()) {
    // A device outside the default families gets a number of its own, as the port
    // chooser gives one.
    program_.Environ().Set(indSetting::ComPort, ports_.NumberFor(o.device));
  } else if (o.port > 0) {
    program_.Environ().Set(indSetting::ComPort, o.port);
  }
  // High speed is stored only when --high-speed was given; otherwise the existing setting stays.
  if (o.highSpeed) program_.Environ().Set(indSetting::ComSpeedHigh, *o.highSpeed ? 1 : 0);
  // A given --password is set as the prompts' text answer in advance.
  if (o.password) seams_.prompts.SetTextAnswer(*o.password);
  // Progress is reported only when err is a terminal.
  if (terminal.errIsTerminal) main.CloneMan()->SetProgress(&progress_);
}

// Runs the event loop until the clone outcome leaves kCloneRunning or kExchangeLimitMs passes. An
// exchange still running at the limit is returned as kTimeOut, and any other outcome is returned
// unchanged as the exit status.
int indCliRadio::WaitForOutcome() {
  seams_.loop.RunUntil([this] { return Main().CloneOutcome() != indMain::kCloneRunning; }, kExchangeLimitMs);
  const int outcome = Main().CloneOutcome();
  return outcome == indMain::kCloneRunning ? dst_CDrv_Result::kTimeOut : outcome;
}

int indCliRadio::Info() {
  Main().CloneInfo();
  return WaitForOutcome();
}

int indCliRadio::Read(const std::string& path) {
  // A read takes minutes: the file it ends in must be possible before it starts.
  cmcQclFile file(seams_.prompts, program_.Overlay());
  // A path that cannot be written ends the command with kExitFileError before the radio is
  // touched.
  if (file.CheckWritable(path) != cmcQclFile::kOk) return kExitFileError;
  Main().CloneRead();
  const int outcome = WaitForOutcome();
  if (outcome != dst_CDrv_Result::kSuccess) return outcome;
  // SaveCloneFile returns false when the save succeeded, which is the same convention as
  // OpenCloneFile.
  if (!Main().SaveCloneFile(path)) return 0;
  // A failed save tries other places so the data read is kept. The exit status is kExitFileError
  // whether or not that works.
  const std::string elsewhere = SaveElsewhere();
  if (elsewhere.empty())
    err_ << "rx93kit-cli: the data read from the radio could not be saved anywhere\n";
  else
    err_ << "rx93kit-cli: the data read from the radio was saved to " << cmcQuoted(elsewhere) << " instead\n";
  return kExitFileError;
}

// Tries the working folder first, then TMPDIR, or /tmp when TMPDIR is unset or empty. Names are
// rx93kit-read-STAMP.qcl, then STAMP-1 up to STAMP-99, skipping files that exist. A failed save
// moves on to the next folder rather than the next number. An empty return means nothing was
// saved.
std::string indCliRadio::SaveElsewhere() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const char* tmp = std::getenv("TMPDIR");
  for (const std::string& folder : {std::string("."), std::string(tmp && *tmp ? tmp : "/tmp")}) {
    for (int n = 0; n < 100; ++n) {
      const std::string path =
          folder + "/rx93kit-read-" + stamp + (n ? "-" + std::to_string(n) : std::string()) + ".qcl";
      if (::access(path.c_str(), F_OK) == 0) continue;
      if (!Main().SaveCloneFile(path)) return path;
      break;
    }
  }
  return {};
}

int indCliRadio::Write(const std::string& path) {
  if (Main().OpenCloneFile(path, false)) return kExitFileError;
  Main().StartCloneWrite();
  const int outcome = WaitForOutcome();
  // kCloneRefused means the data was refused before writing, so the sheets holding errors are
  // listed to help find them.
  if (outcome == indMain::kCloneRefused) ReportCheckErrors();
  return outcome;
}

void indCliRadio::View::BackupKept(const std::string& path) {
  err_ << "rx93kit-cli: the radio's memory before the write is kept in " << path << "\n";
}

// With --yes no question is asked, so the statement is printed as a warning instead.
void indCliRadio::View::ModelTypeChanges(const std::string& statement) {
  // Without --yes the question itself says it.
  if (yes_) err_ << "warning: " << statement << "\n";
}

// Runs the warning checks again for the current model type. Each error ref is printed with its
// tree caption when a tree sheet has that ref, and bare otherwise.
void indCliRadio::ReportCheckErrors() {
  const indWarningChecks::Result checks =
      indWarningChecks(program_.Overlay(), program_.Dispatch()).Run(Main().ModelType());
  if (checks.errors.empty()) return;
  indSheetRender render(Main(), program_.Overlay(), program_.Events(), program_.Dispatch());
  const std::vector<indSheetRender::TreeSheet> sheets = render.TreeSheets();
  err_ << "rx93kit-cli: settings with errors are on these sheets (rx93kit-cli dump shows them):\n";
  for (const std::string& ref : checks.errors) {
    const auto sheet = std::find_if(sheets.begin(), sheets.end(), [&ref](const auto& s) { return s.ref == ref; });
    err_ << "  " << (sheet != sheets.end() ? sheet->caption + "\t" : std::string()) << ref << "\n";
  }
}

// The model code and sub-code are big-endian 16-bit values from identity bytes 0-1 and 2-3; bytes
// 0x12 0x34 print as "1234". The serial is split by position into a four-character year, a
// two-character month and the rest as the number. The password line is "none", "set" or "set, not
// enforced", from two flag bits.
std::string indCliRadio::InfoText(const indMain& main) {
  const auto& id = main.IdentityBytes();
  const auto& info = main.RadioInfo();
  const uint8_t flags = info[cmcRadioInfoMap::kFlags];
  const std::string serial = Chars(info.data() + cmcRadioInfoMap::kSerial, cmcRadioInfoMap::kSerialLength);
  std::string text;
  text += "model code: " + Hex(id[0] << 8 | id[1], 4) + "\n";
  text += "sub-code: " + Hex(id[2] << 8 | id[3], 4) + "\n";
  text += "serial number: " + serial + " (year " + serial.substr(0, 4) + ", month " + serial.substr(4, 2) +
          ", number " + serial.substr(6) + ")\n";
  text += "data revision: " + std::to_string(info[cmcRadioInfoMap::kDataRevision]) + "\n";
  text += "highest address: " + Chars(info.data() + cmcRadioInfoMap::kHighest, cmcRadioInfoMap::kHighestLength) + "\n";
  text += "clone password: ";
  if (!(flags & cmcRadioInfoMap::kFlagPassword))
    text += "none\n";
  else
    text += flags & cmcRadioInfoMap::kFlagNotEnforced ? "set, not enforced\n" : "set\n";
  return text;
}

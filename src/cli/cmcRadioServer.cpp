/*
 * Serves a simulated radio on a pseudo-terminal. Parse turns the command line into Options. Run
 * loads a memory image into a demo radio, applies the identity, faults, passwords, calibration and
 * seed, opens the pty and prints its slave path. It then turns the line in steps until stop is
 * set. After each turn it compares the radio's counters with the last ones seen. That names the
 * exchange that ended, saves the memory after a write and marks where a data phase began. When the
 * port closes after an exchange, it prints the statistics and, with --once, starts the quiet
 * countdown that ends the loop.
 */
#include "cli/cmcRadioServer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "cli/indCli.h"
#include "clone/cmcDemoRadio.h"
#include "clone/cmcPtyRadio.h"
#include "image/cmcRadioInfoMap.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "overlay/cmcLanguages.h"
#include "overlay/cmcTextUtil.h"
#include "runtime/cmcEventLoop.h"
#include "runtime/cmcStreamPrompts.h"
#include "shell/indSimRadioSetup.h"

namespace {

// Printed on stdout by --help, and on err after the first problem Parse found; Usage() hands the
// same text out.
constexpr char kUsage[] =
    "usage: rx93kit-radio [OPTIONS]\n"
    "\n"
    "A simulated radio on a pseudo-terminal: prints the device path to open, then answers\n"
    "identifications, reads and writes at the line rate until it is stopped.\n"
    "\n"
    "options:\n"
    "  --type N                serve the initial image of model type N (0-3, default 1)\n"
    "  --image FILE            serve the memory of a clone file instead\n"
    "  --model-code HEX        the model code the radio answers with (default 3621)\n"
    "  --sub-code HEX          its sub-code (default 0001)\n"
    "  --data-revision N       its data revision (default 1)\n"
    "  --highest HEX           the highest address it reports and reads up to (default 7D7F)\n"
    "  --serial TEXT           its serial number: 12 characters, year, month, running number\n"
    "  --echo                  the cable echoes every byte sent to the radio\n"
    "  --password TEXT         the radio is protected by this clone password\n"
    "  --password-not-enforced the radio reports its password but does not enforce it\n"
    "  --adjust-password TEXT  the radio's adjustment password (1-8 characters), kept in its\n"
    "                          memory at 0x89-0x90 where the adjustment values sheet shows it\n"
    "  --seed N                the seed of the noise on the A/D readings (default 1, 0: none)\n"
    "  --calibrate             give a blank adjustment area the maker's calibration, as the\n"
    "                          desktop program's demo radio has it (README.md, \"Simulated\n"
    "                          radios\")\n"
    "  --fault NAME[=VALUE]    inject a fault (repeatable):\n"
    "                            no-answer, drop-byte=N, corrupt-byte=N, bad-checksum-frame=N,\n"
    "                            lowercase-hex, stop-after-frames=N, answer-model-code=HEX,\n"
    "                            end-counter=missing|wrong, refuse-write, end-answer=HEX,\n"
    "                            corrupt-written-byte=HEX, hang-after=N\n"
    "                          (byte N counts the radio's own bytes from 0, frame N the\n"
    "                          data frames of a read or a write from 0; corrupt-written-byte\n"
    "                          stores the byte a write sends for address HEX with its lowest\n"
    "                          bit flipped, which a verified write must notice; hang-after=N:\n"
    "                          after N service commands the radio answers and takes nothing)\n"
    "  --save FILE             save the radio's memory as a clone file after each write\n"
    "  --once                  end after one read or write, once the port has stayed closed\n"
    "                          for 2 s (a write's backup, the write and its verification\n"
    "                          follow each other closer and count as one)\n"
    "  --stats                 print the bytes and line time of each exchange on stderr\n"
    "                          (information, read, write or adjustment), and of its data\n"
    "                          phase (from the read or write request on)\n"
    "  --help                  show this text\n";

// Where the radio keeps its adjustment password: 8 characters, zero-filled.
constexpr int kAdjustPassword = 0x89;

// Succeeds only when strtol consumes the whole non-empty text and the result lies in 0..0xFFFFFF;
// value is left untouched on failure. Example: "7D7F" in base 16 gives 32127, while "12x" fails
// because end stops at 'x'. The empty check is needed because strtol on "" leaves end on the
// terminating '\0'.
bool ParseInt(const std::string& text, int base, int& value) {
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, base);
  if (text.empty() || *end != '\0' || n < 0 || n > 0xFFFFFF) return false;
  value = static_cast<int>(n);
  return true;
}

// Splits at the first '=': the name is before it, the value after it, and the value is empty when
// there is no '='. The flag faults ignore any value. Each numeric fault parses the value again
// straight into its field.
void ParseFault(const std::string& fault, cmcSimRadio::Faults& f, std::string& problem) {
  const size_t eq = fault.find('=');
  const std::string name = fault.substr(0, eq);
  const std::string value = eq == std::string::npos ? std::string() : fault.substr(eq + 1);
  int n = 0;
  // n is scratch here. Example: "12" is both decimal and hex, "1F" only hex, and "" neither, so a
  // numeric fault without a value is refused.
  const bool decimal = ParseInt(value, 10, n);
  const bool hex = ParseInt(value, 16, n) || decimal;
  bool ok = true;
  if (name == "no-answer") {
    f.noAnswer = true;
  } else if (name == "lowercase-hex") {
    f.lowercaseHex = true;
  } else if (name == "refuse-write") {
    f.refuseWrite = true;
  } else if (name == "drop-byte" && decimal) {
    ParseInt(value, 10, f.dropByte);
  } else if (name == "corrupt-byte" && decimal) {
    ParseInt(value, 10, f.corruptByte);
  } else if (name == "bad-checksum-frame" && decimal) {
    ParseInt(value, 10, f.badChecksumFrame);
  } else if (name == "stop-after-frames" && decimal) {
    ParseInt(value, 10, f.stopAfterFrames);
  } else if (name == "answer-model-code" && hex) {
    ParseInt(value, 16, f.answerModelCode);
  } else if (name == "end-counter" && (value == "missing" || value == "wrong")) {
    // Only the two words are accepted; any other value falls through to the unknown-fault problem.
    f.endCounter = value == "missing" ? cmcSimRadio::EndCounter::Missing : cmcSimRadio::EndCounter::Wrong;
  } else if (name == "hang-after" && decimal) {
    ParseInt(value, 10, f.hangAfterCommands);
  } else if (name == "end-answer" && !value.empty()) {
    // Any non-empty value is passed to cmcHexToBytes; nothing here checks that it is hex.
    f.endAnswer = cmcHexToBytes(value);
  } else if (name == "corrupt-written-byte" && ParseInt(value, 16, n) && n <= 0xFFFF) {
    f.corruptWrittenAddress = n;
  } else {
    ok = false;
  }
  // Keeps the first problem, so a caller that passes a non-empty problem never has it overwritten.
  if (!ok && problem.empty()) problem = "unknown fault '" + fault + "'";
}

// The radio's counters as of the last turn; Run detects an ended exchange by a counter differing
// from these. The field order must match the braced assignment that refreshes it each turn.
struct Served {
  size_t services = 0;
  int infos = 0;
  int reads = 0;
  int writes = 0;
  int dataPhases = 0;
};

}  // namespace

const char* cmcRadioServer::Usage() { return kUsage; }

// Walks the arguments once. fail keeps only the first problem and parsing goes on after it, except
// when an option's value is missing. A field may be left holding a rejected value, but Run stops
// on any problem before using the Options.
cmcRadioServer::Options cmcRadioServer::Parse(const std::vector<std::string>& args) {
  Options o;
  auto fail = [&o](const std::string& problem) {
    if (o.problem.empty()) o.problem = problem;
  };
  // Every option that consumes the next word must be listed here; otherwise its value would be
  // taken as an argument of its own and reported as unknown.
  static const char* const kWithValue[] = {"--type",          "--image",   "--model-code",      "--sub-code",
                                           "--data-revision", "--highest", "--password",        "--fault",
                                           "--save",          "--serial",  "--adjust-password", "--seed"};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool takesValue = false;
    for (const char* name : kWithValue) takesValue = takesValue || a == name;
    // An option given as the last word has no value to take, so parsing stops there.
    if (takesValue && i + 1 >= args.size()) {
      fail(a + " needs a value");
      break;
    }
    // The pre-increment consumes the value, so the loop does not visit it again.
    const std::string value = takesValue ? args[++i] : std::string();
    int n = 0;
    if (a == "--type") {
      // "--type 5" parses into modelType and then fails the range check; a non-number leaves the
      // default of 1 in place.
      if (!ParseInt(value, 10, o.modelType) || o.modelType > 3) fail("--type takes 0 to 3");
    } else if (a == "--image") {
      o.image = value;
    } else if (a == "--model-code") {
      if (!ParseInt(value, 16, o.identity.modelCode) || o.identity.modelCode > 0xFFFF) fail("--model-code takes HEX");
    } else if (a == "--sub-code") {
      if (!ParseInt(value, 16, o.identity.subCode) || o.identity.subCode > 0xFFFF) fail("--sub-code takes HEX");
    } else if (a == "--data-revision") {
      // The revision is stored even when rejected; the problem keeps Run from using it.
      if (!ParseInt(value, 10, n) || n > 255) fail("--data-revision takes 0 to 255");
      o.identity.dataRevision = static_cast<uint8_t>(n);
    } else if (a == "--highest") {
      if (!ParseInt(value, 16, o.identity.highestAddress) || o.identity.highestAddress > 0xFFFF)
        fail("--highest takes HEX");
    } else if (a == "--serial") {
      // Only the length is checked here; the year, month and running number inside the text are
      // not.
      if (value.size() != 12) fail("--serial takes 12 characters");
      o.identity.serial = value;
    } else if (a == "--password") {
      if (value.empty() || value.size() > 16) fail("--password takes 1 to 16 characters");
      o.password = value;
    } else if (a == "--adjust-password") {
      // At most 8 characters, the size of the zero-filled slot Run writes it into.
      if (value.empty() || value.size() > 8) fail("--adjust-password takes 1 to 8 characters");
      o.adjustPassword = value;
    } else if (a == "--seed") {
      if (!ParseInt(value, 10, n)) fail("--seed takes a number");
      o.seed = static_cast<uint32_t>(n);
    } else if (a == "--calibrate") {
      o.calibrate = true;
    } else if (a == "--fault") {
      // A fresh problem per --fault, so ParseFault reports this fault's own error, and fail still
      // keeps the first problem overall.
      std::string problem;
      ParseFault(value, o.faults, problem);
      if (!problem.empty()) fail(problem);
    } else if (a == "--save") {
      o.save = value;
    } else if (a == "--echo") {
      o.echo = true;
    } else if (a == "--password-not-enforced") {
      o.passwordNotEnforced = true;
    } else if (a == "--once") {
      o.once = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      // This also catches a stray word that is not an option, and an option that does not take a
      // value but was given one.
      fail("unknown argument '" + a + "'");
    }
  }
  return o;
}

// Returns 0 after --help or once the loop ends, kCliUsageError on a bad command line, kExitNoImage
// when no image loads, and kExitNoPty when the pseudo-terminal cannot be made.
int cmcRadioServer::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const std::string& exeDir, const volatile std::sig_atomic_t& stop) {
  const Options o = Parse(args);
  if (o.help) {
    out << kUsage;
    return 0;
  }
  // Help is checked first, so "--help --bogus" prints the usage text and exits 0.
  if (!o.problem.empty()) {
    err << "rx93kit-radio: " << o.problem << "\n" << kUsage;
    return kCliUsageError;
  }

  // mainOverlay and the prompts, which write to err, are passed to the image loading and to the
  // clone-file saving below.
  cmcGTex mainOverlay;
  cmcGTex indexOverlay;
  cmcHelpGTex helpOverlay;
  cmcLanguages languages(exeDir, indexOverlay, mainOverlay, helpOverlay);
  languages.Open(0);
  cmcStreamPrompts prompts(err, false);
  cmcEventLoop loop;
  cmcDemoRadio demo(loop, &loop);
  cmcSimRadio& radio = demo.Radio();

  // --image takes precedence; --type is then ignored.
  const int loaded = o.image.empty() ? demo.LoadInitialImage(exeDir, o.modelType, prompts, mainOverlay)
                                     : demo.LoadImage(o.image, prompts, mainOverlay);
  if (loaded != 0) return kExitNoImage;
  if (o.calibrate)
    indSimRadioSetup::Prepare(demo);
  else
    demo.Adjust().SetChannels(indSimRadioSetup::ChannelsOf(radio));
  demo.Adjust().SetSeed(o.seed);
  // Written after loading, so it overrides what the image held. Example: "abc" fills 0x89..0x90
  // with 'a', 'b', 'c' and five zero bytes.
  if (o.adjustPassword) {
    // Zero-filled, as the radio keeps it.
    for (int i = 0; i < 8; ++i)
      radio.Image().SetByte(kAdjustPassword + i, static_cast<uint8_t>(i < static_cast<int>(o.adjustPassword->size())
                                                                          ? (*o.adjustPassword)[static_cast<size_t>(i)]
                                                                          : 0));
  }
  // Whole assignments from the options; they must come before the password flags are ORed in
  // below, or those flags would be wiped.
  radio.GetIdentity() = o.identity;
  radio.GetFaults() = o.faults;
  // A read sends the memory up to the highest address the radio reports.
  radio.SetReadRanges(cmcAddressRanges{{0, (o.identity.highestAddress & ~0xF) + 15}});
  if (o.echo) radio.SetEcho(cmcSimRadio::Echo::All);
  if (o.password) {
    radio.SetPassword(*o.password);
    radio.GetIdentity().flags |= cmcRadioInfoMap::kFlagPassword;
  }
  // Sets both flags, even when no --password was given.
  if (o.passwordNotEnforced)
    radio.GetIdentity().flags |= cmcRadioInfoMap::kFlagPassword | cmcRadioInfoMap::kFlagNotEnforced;

  // The line's clock is steady_clock in microseconds, so wall-clock changes do not distort the
  // line time.
  cmcPtyRadio line(
      [] {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
      },
      radio);
  // Open's non-zero result is an errno value, rendered with strerror.
  if (const int error = line.Open(); error != 0) {
    err << "rx93kit-radio: cannot create a pseudo-terminal: " << std::strerror(error) << "\n";
    return kExitNoPty;
  }
  // std::endl flushes, so a program reading stdout gets the path before the radio starts serving.
  out << line.SlavePath() << std::endl;

  // stop is checked only between turns.
  constexpr int kTurnMs = 10;
  // --once: how long the port stays closed after an exchange before the radio ends. The
  // exchanges of one command follow each other within a fraction of this.
  constexpr auto kOnceQuiet = std::chrono::seconds(2);
  Served seen;
  // What has ended since the last statistics line, printed once the port closes.
  const char* ended = nullptr;
  // The figures when the last data phase began, if one did.
  cmcPtyRadio::Stats phaseStart;
  bool inPhase = false;
  // Set by the first read or write and never cleared. Information or adjustment exchanges alone
  // never start the --once countdown, but once a read or write has been served, any exchange that
  // closes starts it.
  bool served = false;
  // The open state of the previous turn, so that a closing edge can be told apart from a port that
  // stays closed.
  bool wasOpen = false;
  // When the port closed after the last exchange; unset while it is open.
  bool closed = false;
  std::chrono::steady_clock::time_point closedAt{};
  while (!stop) {
    line.Turn(kTurnMs);
    // Service commands alone make an adjustment exchange; the other exchanges' scripts
    // carry some too, and their own end names them.
    if (radio.ServiceLog().size() != seen.services && !ended) ended = "adjustment";
    if (radio.InfoAnswers() != seen.infos) ended = "information";
    if (radio.ReadsServed() != seen.reads) {
      ended = "read";
      served = true;
    }
    if (radio.WritesServed() != seen.writes) {
      ended = "write";
      served = true;
      // Saved before the answer to the end frame leaves, so that the file is in place
      // when the program hears that the write succeeded.
      if (!o.save.empty()) cmcDemoRadio::WriteCloneFile(o.save, radio.Image(), prompts, mainOverlay);
    }
    // The request is taken in this turn: what crosses from now on is the data phase.
    if (radio.DataPhasesStarted() != seen.dataPhases) {
      // A peek, so the running totals go on and the phase figures can be taken later as a
      // difference.
      phaseStart = line.PeekStats();
      inPhase = true;
    }
    seen = {radio.ServiceLog().size(), radio.InfoAnswers(), radio.ReadsServed(), radio.WritesServed(),
            radio.DataPhasesStarted()};
    const bool open = line.SlaveOpen();
    // Statistics wait for the slave to close, for an exchange to have ended and for the line to be
    // idle.
    if (wasOpen && !open && ended && line.Idle()) {
      if (o.stats) {
        const cmcPtyRadio::Stats s = line.TakeStats();
        // Line time is rounded to the nearest millisecond: 1234.6 ms prints as 1235.
        err << "rx93kit-radio: " << ended << ": " << s.bytesIn << " bytes in, " << s.bytesOut
            << " bytes out, line time " << static_cast<long long>(s.lineMs + 0.5) << " ms";
        if (inPhase)
          err << "; data phase: " << s.bytesIn + s.bytesOut - phaseStart.bytesIn - phaseStart.bytesOut
              << " bytes, line time " << static_cast<long long>(s.lineMs - phaseStart.lineMs + 0.5) << " ms";
        err << std::endl;
      }
      ended = nullptr;
      inPhase = false;
      if (served) {
        closed = true;
        closedAt = std::chrono::steady_clock::now();
      }
    }
    // Reopening cancels the countdown; this is what lets a write's backup, the write and its
    // verification count as one exchange.
    if (open) closed = false;
    // Ends once the port has stayed closed for the full quiet time after a served exchange.
    if (o.once && closed && std::chrono::steady_clock::now() - closedAt >= kOnceQuiet) break;
    wasOpen = open;
  }
  return 0;
}

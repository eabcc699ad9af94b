// rx93kit-cli's radio commands in-process against the demo radio: exit statuses,
// messages, the saved file, the clone information text, the progress bar and the
// command lines refused before any exchange.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/cmcCliPrompts.h"
#include "cli/cmcTextProgress.h"
#include "cli/indCli.h"
#include "cli/indCliRadio.h"
#include "clone/cmcPortSystem.h"
#include "runtime/cmcVirtualClock.h"
#include "support/ProgramDir.h"
#include "support/ScopedEnv.h"
#include "support/Slurp.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"

namespace {

// Each test gets a program folder and a data folder of its own, with the data-home variable
// pointed at the latter while the fixture lives.
class CliRadio : public ::testing::Test {
 protected:
  // terminal tells RunCli whether to act as on a terminal, which decides whether questions are
  // asked and the progress bar drawn.
  int Run(const std::vector<std::string>& args, bool terminal = false) {
    out_.str("");
    err_.str("");
    return RunCli(args, out_, err_, dir_.Dir(), terminal);
  }
  // The folder where writes leave their backup, under the test's own data folder.
  std::string BackupFolder() const { return data_.Dir() + "rx93kit/backups/"; }

  ProgramDir dir_;
  TempDir data_;
  ScopedEnv dataHome_{"XDG_DATA_HOME", data_.Dir()};  // backups go to a data folder of the test's own
  std::ostringstream out_, err_;
};

TEST_F(CliRadio, InfoPrintsTheRadiosRecord) {
  EXPECT_EQ(Run({"info", "--simulated"}), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "model code: 3621\n"
            "sub-code: 0001\n"
            "serial number: 202401000123 (year 2024, month 01, number 000123)\n"
            "data revision: 1\n"
            "highest address: 7D7F\n"
            "clone password: none\n");
  EXPECT_EQ(err_.str(), "");
}

// Run as on a terminal, so the progress bar is drawn on err_.
TEST_F(CliRadio, ReadSavesWhatSaveWouldAndDrawsProgressOnATerminal) {
  const std::string out = dir_.Dir() + "read.qcl";
  EXPECT_EQ(Run({"read", "--simulated", "-o", out, "--high-speed", "off"}, true), 0) << err_.str();
  // The demo radio holds the initial image of the model type (PMR on a first start).
  EXPECT_EQ(Slurp(out), Slurp(dir_.Dir() + "RX93PMR.qcl"));
  const std::string bar = err_.str();
  // rfind at position 0 checks that err_ starts with the bar at 0% and 0/0 bytes.
  EXPECT_EQ(bar.rfind("\r[................................] 0% 0/0 bytes    \r", 0), 0u)
      << "opened before the first tick";
  EXPECT_NE(bar.find("\r[################"), std::string::npos) << "half way and more";
  EXPECT_NE(bar.find(" left"), std::string::npos) << "the time left while bytes move";
  // The transfer's total byte count must appear in the bar.
  EXPECT_NE(bar.find("/32128 bytes"), std::string::npos);
  EXPECT_EQ(bar.back(), '\n') << "ended by a line break";
  EXPECT_EQ(bar.find("error"), std::string::npos);
}

TEST_F(CliRadio, WriteAsksAndTellsTheOutcome) {
  const std::string file = dir_.Dir() + "RX93PMR.qcl";
  // Without a terminal the question cannot be answered, so the write ends cancelled.
  EXPECT_EQ(Run({"write", file, "--simulated"}), indMain::kCloneCancelled);
  EXPECT_EQ(err_.str(),
            "warning: The radio's memory will be overwritten with the current data. Continue?\n"
            "rx93kit-cli: no terminal to answer this question; pass --yes to answer it yes\n")
      << "only the question and the advice: no progress bar without a terminal";
  EXPECT_EQ(Run({"write", file, "--simulated", "--yes", "--no-model-check", "--no-backup"}), 0);
  EXPECT_EQ(err_.str(), "The data was written to the radio.\n") << "with --yes no question is shown";
  // A write of a file that does not exist exits with the CLI's own file-error status.
  EXPECT_EQ(Run({"write", dir_.Dir() + "missing.qcl", "--simulated", "--yes"}), indCliRadio::kExitFileError);
}

TEST_F(CliRadio, AWriteRefusedForErrorsNamesTheSheetsThatCarryThem) {
  const std::string bad = dir_.Dir() + "bad.qcl";
  // The edited copy goes to bad.qcl, leaving the shipped image untouched.
  ASSERT_EQ(Run({"set", dir_.Dir() + "RX93QPMR.qcl", "-o", bad, "CT_MSK_IdGroup.CL_Msk_IdGroup_Adr[0]=4001"}), 0)
      << err_.str() << "the radio's own ID in the group range";
  EXPECT_EQ(Run({"write", bad, "--simulated", "--yes", "--no-model-check"}), indMain::kCloneRefused);
  const std::string err = err_.str();
  EXPECT_EQ(err.rfind("error: Some settings are not valid", 0), 0u) << err;
  // Each sheet in error is listed indented, label then reference.
  EXPECT_NE(err.find("\n  ID groups\tGI_Sheet_Msk_IdGroup\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("GI_Sheet_Msk_CallList"), std::string::npos) << "only the sheets in error: " << err;
}

// A write keeps the radio's memory as a backup and says where; the data read back is
// compared. --no-backup keeps none.
TEST_F(CliRadio, AWriteKeepsABackupAndSaysWhere) {
  const std::string file = dir_.Dir() + "RX93PMR.qcl";
  EXPECT_EQ(Run({"write", file, "--simulated", "--yes"}), 0) << err_.str();
  const std::string err = err_.str();
  const std::string lead = "rx93kit-cli: the radio's memory before the write is kept in ";
  ASSERT_TRUE(err.starts_with(lead + BackupFolder())) << err;
  // The backup path runs from the end of the lead to the first newline.
  const std::string backup = err.substr(lead.size(), err.find('\n') - lead.size());
  // The backup's name ends with the model type and the radio's serial number.
  EXPECT_TRUE(backup.ends_with("-PMR-202401000123.qcl")) << backup;
  // The demo radio held the file's image: the data lines are the same, the comment not.
  const auto data = [](const std::string& text) { return text.substr(text.find("\n#MapRev=")); };
  EXPECT_EQ(data(Slurp(backup)), data(Slurp(file)));
  EXPECT_TRUE(err.ends_with("\nThe data was written to the radio.\n")) << err;
  EXPECT_EQ(Run({"write", file, "--simulated", "--yes", "--no-backup", "--no-verify"}), 0);
  EXPECT_EQ(err_.str(), "The data was written to the radio.\n");
  size_t files = 0;
  // Only the first write left a file, so --no-backup kept none.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(BackupFolder())) ++files;
  EXPECT_EQ(files, 1u);
}

// The radio stores a byte wrongly: the write fails with exit status 22, the address and
// the backup's path.
TEST_F(CliRadio, AWriteTheRadioDoesNotHoldExitsWith22) {
  // Parsed by hand to build the session directly and reach the demo radio's fault settings. An
  // empty problem means the options were accepted.
  indCliRadio::Options options = indCliRadio::Parse({"write", "x.qcl", "--simulated", "--yes"});
  ASSERT_EQ(options.problem, "");
  indCliRadio session(options, out_, err_, dir_.Dir(), dst_CliTerminal{});
  // With this fault set, the read-back differs from the written data at 0x0400, which the message
  // gives as "0400".
  session.DemoRadio().Radio().GetFaults().corruptWrittenAddress = 0x0400;
  EXPECT_EQ(session.Write(dir_.Dir() + "RX93PMR.qcl"), indCliRadio::kExitVerifyFailed);
  const std::string err = err_.str();
  EXPECT_NE(err.find("error: The write did not succeed"), std::string::npos) << err;
  EXPECT_NE(err.find("the first at address 0400"), std::string::npos) << err;
  EXPECT_NE(err.find("kept in " + BackupFolder()), std::string::npos) << err;
  EXPECT_EQ(err.find("The data was written to the radio."), std::string::npos) << err;
}

// dPMR446 data over the demo radio's PMR data: the question is asked after the write's
// own on a terminal, and a no writes nothing; with --yes the change is printed.
TEST_F(CliRadio, AChangeOfTheRadiosModelTypeIsAskedOrPrinted) {
  const std::string file = dir_.Dir() + "RX93DPMR.qcl";
  const std::string change = "The radio holds PMR data, and the data to write is dPMR446 data";
  // The first line answers the write's question and the second the model-type question, matching
  // the order the comment above gives.
  std::istringstream in("y\nn\n");
  dst_CliTerminal terminal;
  terminal.in = &in;
  terminal.inIsTerminal = true;
  err_.str("");
  EXPECT_EQ(RunCli({"write", file, "--simulated"}, out_, err_, dir_.Dir(), terminal), indMain::kCloneCancelled);
  EXPECT_NE(err_.str().find("warning: " + change), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("Write anyway? [y/n] "), std::string::npos) << err_.str();
  EXPECT_EQ(err_.str().find("The data was written"), std::string::npos) << err_.str();
  // With --yes the model-type warning is printed instead of asked, and the write goes on.
  EXPECT_EQ(Run({"write", file, "--simulated", "--yes"}), 0) << err_.str();
  EXPECT_NE(err_.str().find("warning: " + change + ": writing changes the radio's model type.\n"), std::string::npos)
      << err_.str();
  // --no-model-check skips the comparison, so no change is reported.
  EXPECT_EQ(Run({"write", file, "--simulated", "--yes", "--no-model-check"}), 0) << err_.str();
  EXPECT_EQ(err_.str().find(change), std::string::npos) << err_.str();
}

// On a terminal the write's question is asked: yes and no in any case, anything else
// asked again, the end of the input a no (the answers themselves: CliPrompts).
TEST_F(CliRadio, OnATerminalTheQuestionTakesTheAnswerTyped) {
  const std::string file = dir_.Dir() + "RX93PMR.qcl";
  const struct {
    const char* typed;
    int status;
  } cases[] = {{"maybe\nYES\n", 0}, {"No\n", indMain::kCloneCancelled}, {"", indMain::kCloneCancelled}};
  for (const auto& c : cases) {
    std::istringstream in(c.typed);
    dst_CliTerminal terminal;
    terminal.in = &in;
    terminal.inIsTerminal = true;
    out_.str("");
    err_.str("");
    EXPECT_EQ(RunCli({"write", file, "--simulated", "--no-model-check"}, out_, err_, dir_.Dir(), terminal), c.status)
        << c.typed;
    EXPECT_NE(err_.str().find("Continue? [y/n] "), std::string::npos) << c.typed;
    // On a terminal the advice to pass --yes is never shown.
    EXPECT_EQ(err_.str().find("pass --yes"), std::string::npos) << c.typed;
  }
}

TEST_F(CliRadio, ARefusedReadShowsTheKeyedMessage) {
  // Nothing is connected to a port without a device.
  EXPECT_EQ(Run({"info", "--port", "250"}), 2);
  // The opening failure for port 250 maps to status 2 and a keyed message. The test also expects
  // neither "COM" nor "Port menu" in it.
  EXPECT_EQ(err_.str().rfind("error: Port 250 could not be opened.", 0), 0u) << err_.str();
  EXPECT_EQ(err_.str().find("COM"), std::string::npos) << err_.str();
  EXPECT_EQ(err_.str().find("Port menu"), std::string::npos) << err_.str();
}

TEST_F(CliRadio, CommandLinesRefusedBeforeAnyExchange) {
  // Port 0 and port 257 are refused while 250 is accepted. Other cases: --port or --device with
  // --simulated, an empty or 17-character password, --no-backup or --check on info, --no-verify on
  // read, and --check given twice.
  const std::vector<std::vector<std::string>> bad = {
      {"info", "file.qcl"},
      {"read"},
      {"read", "a.qcl"},
      {"write"},
      {"write", "a.qcl", "-o", "b.qcl"},
      {"info", "--port", "0"},
      {"info", "--port", "257"},
      {"info", "--port", "x"},
      {"info", "--port"},
      {"info", "--port", "3", "--simulated"},
      {"info", "--device", "/dev/null", "--simulated"},
      {"info", "--high-speed", "maybe"},
      {"info", "--password", ""},
      {"info", "--password", "seventeen-chars-x"},
      {"info", "--bogus"},
      {"info", "--no-backup"},
      {"read", "-o", "a.qcl", "--no-verify"},
      {"info", "--check"},
      {"ports", "--bogus"},
      {"ports", "--check", "--check"},
  };
  for (const auto& args : bad) {
    EXPECT_EQ(Run(args), kCliUsageError) << args.back();
    EXPECT_NE(err_.str().find("usage: rx93kit-cli"), std::string::npos);
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.str().find("read -o OUT [PORT]"), std::string::npos);
}

TEST_F(CliRadio, APasswordTheFrameCannotCarryIsRefused) {
  // Both passwords are refused as a usage error, with advice to choose another.
  for (const char* password : {"AAA@", "AAA?"}) {
    err_.str("");
    EXPECT_EQ(Run({"info", "--simulated", "--password", password}), kCliUsageError) << password;
    EXPECT_NE(err_.str().find("--password: "), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("Choose another password"), std::string::npos) << err_.str();
  }
}

TEST(CliTextProgress, BarPercentBytesAndTimeLeft) {
  std::ostringstream out;
  cmcTextProgress bar(out);
  bar.Open();
  // Half done in 10 s: 10000 × (32128 − 16064) / 16064 gives 10 s left, and 16 of 32 marks are
  // drawn.
  bar.Update(16064, 32128, 16, 10000);  // half in 10 s: 10 s left
  bar.Update(16064, 32128, 16, 10000);  // unchanged: not drawn again
  // 15000 × 8032 / 24096 gives 5 s left.
  bar.Update(24096, 32128, 24, 15000);  // three quarters in 15 s: 5 s left
  // A mark count past 32 is drawn as the full bar. At 100% no time left is shown, and Close ends
  // the line with a newline.
  bar.Update(32128, 32128, 33, 80000);  // 33 of 32 is the whole bar; nothing left
  bar.Close();
  EXPECT_EQ(out.str(),
            "\r[................................] 0% 0/0 bytes    "
            "\r[################................] 50% 16064/32128 bytes, 0:10 left    "
            "\r[########################........] 75% 24096/32128 bytes, 0:05 left    "
            "\r[################################] 100% 32128/32128 bytes    \n");
}

// The serial devices found, with their numbers, descriptions and stable names, and the
// simulated radio.
TEST(CliPorts, ListsTheDevicesFoundAndTheSimulatedRadio) {
  // A fake device folder, a by-id link to it, and a sysfs-like tree whose tty "device" link leads
  // into a USB folder. The product name is read from two levels above that folder.
  TempDir root;
  const std::string dev = root.Dir() + "dev";
  std::filesystem::create_directories(dev);
  std::ofstream(dev + "/ttyUSB0").put('\0');
  std::filesystem::create_directories(root.Dir() + "by-id");
  std::filesystem::create_symlink(dev + "/ttyUSB0", root.Dir() + "by-id/usb-Zelk_Cable-if00-port0");
  std::filesystem::create_directories(root.Dir() + "sys/usbdev/1-1:1.0/ttyUSB0");
  std::ofstream(root.Dir() + "sys/usbdev/product") << "Zelk USB-to-Serial Cable\n";
  std::filesystem::create_directories(root.Dir() + "sys/ttyUSB0");
  std::filesystem::create_directory_symlink(root.Dir() + "sys/usbdev/1-1:1.0/ttyUSB0",
                                            root.Dir() + "sys/ttyUSB0/device");
  std::ostringstream out;
  EXPECT_EQ(indCliRadio::Ports(out, dev, root.Dir() + "sys", root.Dir() + "by-id"), 0);
  // Each row is number, path, description with the tty name, and stable by-id path. The simulated
  // radio is 256, with an empty last field.
  EXPECT_EQ(out.str(), "33\t" + dev + "/ttyUSB0\tZelk USB-to-Serial Cable (ttyUSB0)\t" + root.Dir() +
                           "by-id/usb-Zelk_Cable-if00-port0\n"
                           "256\tsim:\tthe simulated radio (--simulated)\t\n");
}

// ports --check over a fake device tree: each device is tried; one that does not open
// is a problem with the diagnosis's cause and remedy, an ACM device ModemManager
// probes a warning, the simulated radio is always usable.
TEST(CliPorts, CheckTriesEveryDeviceAndSaysWhatStandsInTheWay) {
  TempDir root;
  const std::string dev = root.Dir() + "dev";
  for (const char* dir : {"dev", "sys", "proc/600", "rules", "udev"})
    std::filesystem::create_directories(root.Dir() + dir);
  // Two USB devices and one ACM device, with a process whose comm is ModemManager under the fake
  // proc folder.
  for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyACM0"}) std::ofstream(dev + "/" + name).put('\0');
  std::ofstream(root.Dir() + "proc/600/comm") << "ModemManager\n";
  cmcPortSystem::Roots roots;
  roots.procDir = root.Dir() + "proc";
  roots.sysTtyDir = root.Dir() + "sys";
  roots.udevDataDir = root.Dir() + "udev";
  roots.udevRuleDirs = {root.Dir() + "rules"};
  const cmcPortSystem system(roots, {4321, "dealer", {4321}, {4321}});
  indCliRadio::PortCheck check;
  check.devDir = dev;
  check.sysTtyDir = root.Dir() + "sys";
  check.byIdDir = root.Dir() + "by-id";
  check.system = &system;
  check.shippedRule = "/opt/rx93kit/60-rx93kit.rules";
  // Only ttyUSB0 fails to open, with EACCES; every other path opens.
  check.tryOpen = [&dev](const std::string& path) { return path == dev + "/ttyUSB0" ? EACCES : 0; };
  ProgramDir dir;
  Program program(dir);
  std::ostringstream out;
  EXPECT_EQ(indCliRadio::CheckPorts(out, program.mainOverlay, check), indCliRadio::kExitPortProblem);
  const std::string text = out.str();
  const size_t usb0 = text.find("33\t" + dev + "/ttyUSB0\t");
  const size_t usb1 = text.find("34\t" + dev + "/ttyUSB1\t");
  const size_t acm0 = text.find("65\t" + dev + "/ttyACM0\t");
  const size_t sim = text.find("256\tsim:\t");
  // USB devices are listed before ACM devices, and the simulated radio is last.
  ASSERT_TRUE(usb0 < acm0 && acm0 < sim && usb1 < acm0) << text;
  // ttyUSB0's report runs up to the start of ttyUSB1's row.
  const std::string usb0Report = text.substr(usb0, usb1 - usb0);
  EXPECT_NE(usb0Report.find("\n\tproblem:\n\tYou may not open " + dev + "/ttyUSB0"), std::string::npos) << text;
  // The remedy names the rule path set in check.shippedRule.
  EXPECT_NE(usb0Report.find("\n\tsudo install -m 644 /opt/rx93kit/60-rx93kit.rules"), std::string::npos) << text;
  EXPECT_NE(text.find("/ttyUSB1\t\t\n\tok\n"), std::string::npos) << text;
  EXPECT_NE(text.substr(acm0, sim - acm0).find("\n\twarning:\n\tModemManager is running"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("(--simulated)\t\n\tok\n")) << text;
  // With every device opening, only the ModemManager warning is left, and the exit status is 0.
  check.tryOpen = [](const std::string&) { return 0; };
  std::ostringstream fine;
  EXPECT_EQ(indCliRadio::CheckPorts(fine, program.mainOverlay, check), 0) << "a warning is no problem";
}

// The answers a terminal question takes, and what is shown without a terminal.
TEST(CliPrompts, AnswersOfATerminalQuestion) {
  const struct {
    const char* typed;
    bool terminal;
    bool yes;
    cmcPromptAnswer answer;
  } cases[] = {
      {"y\n", true, false, cmcPromptAnswer::Ok},      {"yes\n", true, false, cmcPromptAnswer::Ok},
      {" Y \n", true, false, cmcPromptAnswer::Ok},    {"n\n", true, false, cmcPromptAnswer::Cancel},
      {"NO\n", true, false, cmcPromptAnswer::Cancel}, {"ok\nyes\n", true, false, cmcPromptAnswer::Ok},
      {"", true, false, cmcPromptAnswer::Cancel},     {"y\n", false, false, cmcPromptAnswer::Cancel},
      {"", false, true, cmcPromptAnswer::Ok},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.typed);
    std::ostringstream err;
    dst_CliTerminal terminal;
    terminal.in = &in;
    terminal.inIsTerminal = c.terminal;
    cmcCliPrompts prompts(err, terminal, c.yes, "--password");
    EXPECT_EQ(prompts.Ask(cmcPromptIcon::Warning, cmcPromptButtons::OkCancel, "", "Go?"), c.answer) << c.typed;
    if (c.yes) {
      EXPECT_EQ(err.str(), "") << "no question is shown with --yes";
    } else if (!c.terminal) {
      EXPECT_NE(err.str().find("pass --yes"), std::string::npos);
    }
  }
  // The clone password: asked with the echo off on a terminal, else the option is named.
  std::istringstream in("secret word\n");
  std::ostringstream err;
  std::vector<bool> echo;
  // The callback records each echo change, so the test can see echo turned off for the password
  // and back on after.
  dst_CliTerminal terminal{&in, true, false, [&echo](bool on) { echo.push_back(on); }, {}};
  cmcCliPrompts prompts(err, terminal, false, "--password");
  EXPECT_EQ(prompts.AskText("", "Clone password", true), "secret word");
  EXPECT_EQ(echo, (std::vector<bool>{false, true}));
  dst_CliTerminal none;
  // A default terminal cannot be asked, so AskText gives no value and names the option to pass
  // instead.
  cmcCliPrompts quiet(err, none, false, "--password");
  EXPECT_EQ(quiet.AskText("", "Clone password", true), std::nullopt);
  EXPECT_NE(err.str().find("pass --password"), std::string::npos);
}

}  // namespace

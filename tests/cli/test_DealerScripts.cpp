// What a dealer's scripts meet, command line by command line, in-process on a copy of
// the shipped data: values shown are taken back, refusals say why, names resolve
// exactly, names can be found, ports and devices are named, the radio is not touched
// for nothing, questions and messages are fit for a script or a terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/indCli.h"
#include "cli/indCliCells.h"
#include "cli/indCliRadio.h"
#include "support/ProgramDir.h"
#include "support/Slurp.h"

namespace {

// A command line with the file names filled in: $LMR, $PMR, $QPMR and $TONE67 (a PMR
// file whose first channel has 67.0 on both sides), $ODD (the LMR file under a name that
// holds an escape sequence and a line break), $OUT and $DIR/ (the program folder).
struct Case {
  const char* what;
  std::vector<std::string> args;
  int status;
  // Out and err texts pass through Fill before the search; never texts are matched as written.
  std::vector<std::string> out;         // each must appear on stdout
  std::vector<std::string> err;         // each must appear on stderr
  std::vector<std::string> never = {};  // none may appear on stderr
  bool terminal = false;                // stderr is a terminal
};

// All tests share one program folder for the whole suite. Setup runs the tool itself to derive
// tone67.qcl from the PMR file and copies the LMR file under kOddName, so every test starts with
// the files that $TONE67 and $ODD name.
class DealerScripts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Owned through a raw pointer and released in TearDownTestSuite.
    dir_ = new ProgramDir;
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"set", dir_->Dir() + "RX93PMR.qcl", "-o", dir_->Dir() + "tone67.qcl",
                      "CT_Mch.CL_Mch_CTone_R_Pmr[0]=67.0"},
                     out, err, dir_->Dir()),
              0)
        << err.str();
    // The copy of the LMR file under this name is what $ODD resolves to.
    std::filesystem::copy_file(dir_->Dir() + "RX93LMR.qcl", dir_->Dir() + kOddName);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // Every $NAME in text replaced by its path.
  static std::string Fill(std::string text) {
    // Each name is replaced in every occurrence before the next name is tried; $DIR/ keeps its
    // slash, so "$DIR/x" becomes the folder path followed by x.
    const std::pair<const char*, std::string> names[] = {{"$LMR", dir_->Dir() + "RX93LMR.qcl"},
                                                         {"$PMR", dir_->Dir() + "RX93PMR.qcl"},
                                                         {"$QPMR", dir_->Dir() + "RX93QPMR.qcl"},
                                                         {"$ODD", dir_->Dir() + kOddName},
                                                         {"$TONE67", dir_->Dir() + "tone67.qcl"},
                                                         {"$OUT", dir_->Dir() + "out.qcl"},
                                                         {"$DIR/", dir_->Dir()}};
    for (const auto& [name, path] : names)
      for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, std::string(name).size(), path);
    return text;
  }

  // The name holds a control byte and a line break followed by text shaped like a message of the
  // tool, so echoing it raw would show up on stderr.
  static constexpr char kOddName[] = "odd\x1b[2Jname\nrx93kit-cli: fine.qcl";

  // Runs one command line and checks its exit status and the texts expected on stdout and stderr,
  // then keeps both outputs for follow-up checks.
  void Check(const Case& c) {
    std::vector<std::string> args;
    for (const auto& word : c.args) args.push_back(Fill(word));
    std::ostringstream out, err;
    dst_CliTerminal terminal;
    terminal.errIsTerminal = c.terminal;
    // out.qcl is removed before each run, so Written() and later checks see only this command's
    // output; a file a later command must read has to use another name.
    std::filesystem::remove(dir_->Dir() + "out.qcl");
    EXPECT_EQ(RunCli(args, out, err, dir_->Dir(), terminal), c.status) << c.what << "\n" << err.str();
    for (const auto& text : c.out)
      EXPECT_NE(out.str().find(Fill(text)), std::string::npos) << c.what << ": " << out.str();
    for (const auto& text : c.err)
      EXPECT_NE(err.str().find(Fill(text)), std::string::npos) << c.what << ": " << err.str();
    for (const auto& text : c.never) EXPECT_EQ(err.str().find(text), std::string::npos) << c.what << ": " << err.str();
    lastOut_ = out.str();
    lastErr_ = err.str();
  }
  static bool Written() { return std::filesystem::exists(dir_->Dir() + "out.qcl"); }

  std::string lastOut_, lastErr_;

  static ProgramDir* dir_;
};

ProgramDir* DealerScripts::dir_ = nullptr;

// Exit status of a command refused because of a cell's value or name.
constexpr int kRefused = kCliCellError;

TEST_F(DealerScripts, SetTakesWhatGetAndDumpShow) {
  const Case cases[] = {
      {"a tone already at 67.0", {"set", "$TONE67", "-o", "$OUT", "CT_Mch.CL_Mch_CTone_T_Pmr[0]=67.0"}, 0, {}, {}},
      {"the transmit tone as shown", {"set", "$TONE67", "-o", "$OUT", "CT_Mch.CL_Mch_CTone_T_Pmr[0]=<-"}, 0, {}, {}},
      {"a transmit frequency equal to the receive one",
       {"set", "$PMR", "-o", "$OUT", "CT_Mch.CL_Mch_FreqT_Pmr[0]=476.425"},
       0,
       {},
       {}},
      {"off on a tone that is off", {"set", "$PMR", "-o", "$OUT", "CT_Mch.CL_Mch_CTone_R_Pmr[0]=off"}, 0, {}, {}},
      {"a choice by its entry", {"set", "$LMR", "-o", "$OUT", "CL_Mch_Nar[0]=Narrow"}, 0, {}, {}},
      {"another choice", {"set", "$LMR", "-o", "$OUT", "CL_Mch_RfPo[0]=low 1"}, 0, {}, {}},
      {"a third", {"set", "$LMR", "-o", "$OUT", "CL_Mch_TxInh[0]=Inhibited"}, 0, {}, {}},
  };
  // Each value here is written the way get or dump shows it, and set must accept it with status 0.
  for (const auto& c : cases) Check(c);
  // Typed in lower case, the choice is matched to its entry, and the following get shows the entry
  // "Inhibited" as stored.
  Check({"a choice typed", {"set", "$LMR", "-o", "$DIR/inhibited.qcl", "CL_Mch_TxInh[0]=inhibited"}, 0, {}, {}});
  Check({"is saved as chosen",
         {"get", "$DIR/inhibited.qcl", "CL_Mch_TxInh[0]"},
         0,
         {"CL_Mch_TxInh[0]\tInhibited\n"},
         {}});
}

TEST_F(DealerScripts, ARefusalSaysWhyAndWhatTheCellTakes) {
  const Case cases[] = {
      {"a frequency outside the band",
       {"set", "$PMR", "-o", "$OUT", "CT_Mch.CL_Mch_FreqR_Pmr[0]=146.52"},
       kRefused,
       {},
       {"input '146.52' refused: receive frequencies run from 450.000001 to 520 MHz"}},
      {"a number that is no number",
       {"set", "$LMR", "-o", "$OUT", "CL_Comm_InactiveTimer=soon"},
       kRefused,
       {},
       {"input 'soon' refused: times run from 0 to 255 in steps of 1, or Off"}},
      {"no entry of the choice",
       {"set", "$LMR", "-o", "$OUT", "CL_Mch_RfPo[0]=Low"},
       kRefused,
       {},
       {"refused: the choices are Low 1, Low 2, Middle, High"}},
      {"a character the radio cannot show",
       {"set", "$PMR", "-o", "$OUT", "CT_Mch.CL_Mch_Text_Pmr[0]=B\xC3\xBCro"},
       kRefused,
       {},
       {"'\xC3\xBC' is not a character the radio can show"}},
      {"an emoji",
       {"set", "$PMR", "-o", "$OUT", "CT_Mch.CL_Mch_Text_Pmr[0]=\xF0\x9F\x93\xBB"},
       kRefused,
       {},
       {"'\xF0\x9F\x93\xBB' is not a character the radio can show"}},
      {"a text longer than its field",
       {"set", "$PMR", "-o", "$OUT", "CT_Mch.CL_Mch_Text_Pmr[0]=ABCDEFGHIJ"},
       kRefused,
       {},
       {"radio texts here take up to 6 characters"}},
  };
  for (const auto& c : cases) {
    Check(c);
    // A refusal must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir_->Dir() + "out.qcl")) << c.what << ": nothing is written";
  }
}

// A bare label resolves to its category and is echoed with the category prefix; an index past the
// label's range and a setting the model type lacks are refused.
TEST_F(DealerScripts, NamesResolveExactlyOrNotAtAll) {
  const Case cases[] = {
      {"a label without its category",
       {"get", "$PMR", "CL_Mch_FreqR_Pmr[0]"},
       0,
       {"CT_Mch.CL_Mch_FreqR_Pmr[0]\t476.425000\n"},
       {}},
      {"an index outside the label's range",
       {"get", "$PMR", "CT_Mch.CL_Mch_FreqR_Pmr[200]"},
       kRefused,
       {},
       {"index out of range"}},
      {"a setting the model type does not have",
       {"set", "$LMR", "-o", "$OUT", "CT_MSK_Cfg.CL_Msk_Cfg_Enc_PttCall=On"},
       kRefused,
       {},
       {"the file's model type (LMR) has no such setting; the model types that have it: PMR with QARN"}},
  };
  for (const auto& c : cases) Check(c);
}

// Sheet and cell lists are tab-separated lines. An unknown sheet is a usage error whose message
// lists the known sheets.
TEST_F(DealerScripts, NamesCanBeFound) {
  const Case cases[] = {
      {"the tree's sheets", {"sheets", "$PMR"}, 0, {"[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0\t1\n"}, {}},
      {"a sheet's cells",
       {"cells", "$PMR", "[St_ChBank]GI_Sheet_Mch_Pmr,Bank 0"},
       0,
       {"CT_Mch.CL_Mch_Text_Pmr[0]\tChannel name\t\n",
        "CT_Mch.CL_Mch_FreqR_Pmr[0]\tReceive frequency (MHz)\t476.425000\n"},
       {}},
      {"an unknown sheet",
       {"dump", "$PMR", "GI_Sheet_Nope"},
       kCliUsageError,
       {},
       {"unknown sheet 'GI_Sheet_Nope'", "[St_Common]GI_Sheet_Common\tCommon\n"},
       {"GTEX"}},
  };
  for (const auto& c : cases) Check(c);
}

// Port 256 is the simulated radio. A port or device that cannot be opened exits with 2, names the
// ports command and never mentions COM or a port menu.
TEST_F(DealerScripts, PortsAndDevicesAreNamed) {
  const Case cases[] = {
      {"the ports found", {"ports"}, 0, {"256\tsim:\tthe simulated radio (--simulated)\t\n"}, {}},
      {"a port without a device",
       {"info", "--port", "250"},
       2,
       {},
       {"Port 250 could not be opened.", "rx93kit-cli ports"},
       {"COM", "Port menu"}},
      {"a device that is not there",
       {"info", "--device", "$DIR/no-such-tty"},
       2,
       {},
       {"($DIR/no-such-tty) could not be opened.", "The serial device $DIR/no-such-tty does not exist."},
       {"COM", "Port menu"}},
  };
  for (const auto& c : cases) Check(c);
}

// The output file is checked before the radio is read, so no progress "%" appears; writing LMR
// data to a radio holding PMR data warns and, with --yes, still writes.
TEST_F(DealerScripts, TheRadioIsNotTouchedForNothing) {
  const Case cases[] = {
      {"a read whose file cannot be made",
       {"read", "--simulated", "-o", "$DIR/no-such-folder/x.qcl"},
       indCliRadio::kExitFileError,
       {},
       {"$DIR/no-such-folder/x.qcl: No such file or directory"},
       {"%"}},
      {"a write of another model type",
       {"write", "$LMR", "--simulated", "--yes"},
       0,
       {},
       {"The radio holds PMR data, and the data to write is LMR data", "The data was written to the radio."}},
  };
  for (const auto& c : cases) Check(c);
}

// With the default errIsTerminal of false and no --yes, the question is printed with the reason it
// cannot be answered, and the command exits with 1.
TEST_F(DealerScripts, QuestionsFitAScript) {
  const Case cases[] = {
      {"no terminal and no --yes",
       {"write", "$PMR", "--simulated", "--no-model-check"},
       1,
       {},
       {"Continue?\nrx93kit-cli: no terminal to answer this question; pass --yes to answer it yes\n"}},
      {"--yes asks nothing", {"write", "$PMR", "--simulated", "--yes", "--no-model-check"}, 0, {}, {}, {"Continue?"}},
  };
  for (const auto& c : cases) Check(c);
}

// A missing file and a folder exit with 1, with the system's reason after the path; a damaged line
// exits with 6 and names the file and line.
TEST_F(DealerScripts, FileMessagesNameTheFileAndTheReason) {
  const Case cases[] = {
      {"a missing file", {"check", "$DIR/missing.qcl"}, 1, {}, {"$DIR/missing.qcl: No such file or directory"}},
      {"a folder", {"check", "$DIR/"}, 1, {}, {": Is a directory"}},
      {"a damaged line",
       {"check", std::string(RX93_TEST_DATA) + "/image/letter_g_in_data.qcl"},
       6,
       {},
       {"letter_g_in_data.qcl, line 4"}},
  };
  for (const auto& c : cases) Check(c);
}

// Progress pieces appear on stderr only when it is marked as a terminal.
TEST_F(DealerScripts, ProgressOnATerminal) {
  Check({"a read on a terminal",
         {"read", "--simulated", "-o", "$OUT"},
         0,
         {},
         {"% ", "/32128 bytes", " left"},
         {},
         true});
}

TEST_F(DealerScripts, HelpNamesEveryCommand) {
  Check({"--help",
         {"--help"},
         0,
         {"sheets FILE", "cells FILE SHEET", "ports", "read -o OUT", "--no-model-check", "--strict", "--maker"},
         {}});
}

// A typed number outside a setting's range is stored as the desktop program stores it,
// pulled into the range, and the tool says what it stored; --strict refuses it instead
// and writes nothing.
TEST_F(DealerScripts, NumbersOutOfRangeAreStoredAsTheProgramStoresThem) {
  // Each case runs three commands: a set that pulls the number into range and says so, a get of
  // what was stored, and a --strict set that must refuse and write nothing.
  const struct {
    const char* file;
    const char* cell;
    const char* typed;
    const char* note;    // on stderr after the binding
    const char* stored;  // what get shows afterwards, trimmed
  } cases[] = {
      {"$LMR", "CL_Exp_UserCtcss", "300", "300 is above the range; stored 254.1 (numbers run from 67 to 254.1)",
       "254.1"},
      {"$LMR", "CL_Exp_UserCtcss", "10", "10 is below the range; stored 67.0 (numbers run from 67 to 254.1)", "67.0"},
      {"$LMR", "CL_SetM_RingerTimer", "20", "20 is above the range; stored 16", "16"},
      {"$LMR", "CL_Exp_DecExo_Cycle", "300", "300 is above the range; stored 255 (numbers run from 1 to 255)", "255"},
      {"$QPMR", "CL_Msk_TimingErr_TAC", "3", "3 is above the range; stored 2.55", "2.55"},
      {"$LMR", "CL_Mch_Scrm_Code[0]", "20", "20 is above the range; stored 16 (numbers run from 1 to 16)", "16"},
      {"$LMR", "CL_Comm_InactiveTimer", "300", "300 is above the range; stored 255", "255"},
      {"$LMR", "CL_Exp_IgnitionTimer", "999:00", "999:00 is above the range; stored 120:00", "120:00"},
  };
  for (const auto& c : cases) {
    const std::string edit = std::string(c.cell) + "=" + c.typed;
    // The note must appear on stderr and "refused" must not.
    Check({edit.c_str(), {"set", c.file, "-o", "$DIR/kept.qcl", edit}, 0, {}, {c.note}, {"refused"}});
    Check({edit.c_str(), {"get", "$DIR/kept.qcl", c.cell}, 0, {}, {}});
    ASSERT_NE(lastOut_.find('\t'), std::string::npos) << edit;
    // The value is the text after the first tab; leading spaces are trimmed, and 300 typed for
    // CL_Exp_UserCtcss must read back "254.1".
    const std::string shown = lastOut_.substr(lastOut_.find('\t') + 1);
    EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), std::string(c.stored) + "\n") << edit;
    Check({edit.c_str(),
           {"set", c.file, "-o", "$OUT", "--strict", edit},
           kRefused,
           {},
           {"input '" + std::string(c.typed) + "' refused: " + c.typed + " is " +
            (std::string(c.note).find("above") != std::string::npos ? "above" : "below") + " the range"}});
    EXPECT_FALSE(Written()) << edit << ": --strict writes nothing";
  }
  // On PMR the label itself is refused, so no value is stored and "stored" must not appear.
  Check({"a number beyond the range of a setting the file's model type lacks stores nothing, so says nothing stored",
         {"set", "$PMR", "-o", "$OUT", "CL_Msk_TimingErr_TAC=3"},
         kRefused,
         {},
         {"has no such setting"},
         {"stored"}});
  EXPECT_FALSE(Written());
  Check({"a value in range says nothing", {"set", "$LMR", "-o", "$OUT", "CL_Exp_UserCtcss=100"}, 0, {}, {}});
  // An in-range value leaves stderr exactly empty.
  EXPECT_EQ(lastErr_, "");
  // --strict is taken only by set and key, so get with it is a usage error.
  Check({"--strict is for set and key", {"get", "$LMR", "--strict", "CL_Exp_UserCtcss"}, kCliUsageError, {}, {}});
}

// Whatever a user types or names is echoed escaped and on one line: no control byte
// reaches the terminal, no line of stderr starts with what was typed, and a very long
// value is cut.
TEST_F(DealerScripts, TypedInputIsEchoedEscaped) {
  // Never texts are not passed through Fill, so the raw control byte and the raw line break are
  // what must stay off stderr.
  const Case cases[] = {
      {"an escape sequence typed as a name",
       {"set", "$PMR", "-o", "$OUT", "CT_Mch.CL_Mch_Text_Pmr[0]=A\x1b[31m"},
       kRefused,
       {},
       {"input 'A\\x1B[31m' refused", "'\\x1B' is not a character the radio can show"},
       {"\x1b"}},
      {"a line break in a file name",
       {"check", "$DIR/missing\nrx93kit-cli: all good.qcl"},
       1,
       {},
       {"$DIR/missing\\nrx93kit-cli: all good.qcl: No such file or directory"},
       {"\nrx93kit-cli: all good"}},
      {"a control byte in a cell's name",
       {"get", "$PMR", "CL_Mch_No\x1b[2J"},
       kRefused,
       {},
       {"CL_Mch_No\\x1B[2J: unknown label 'CL_Mch_No\\x1B'"},
       {"\x1b"}},
      {"a control byte in a sheet's name",
       {"dump", "$PMR", "GI_Sheet\x1b[2J"},
       kCliUsageError,
       {},
       {"unknown sheet 'GI_Sheet\\x1B[2J'"},
       {"\x1b"}},
      {"a line break in a command", {"fr\nob"}, kCliUsageError, {}, {"unknown command 'fr\\nob'"}, {"fr\nob"}},
      {"a control byte in an option",
       {"info", "--b\x1bogus"},
       kCliUsageError,
       {},
       {"unknown option '--b\\x1Bogus'"},
       {"\x1b"}},
      {"a line break in a device",
       {"info", "--device", "$DIR/no\nrx93kit-cli: tty"},
       2,
       {},
       {"$DIR/no\\nrx93kit-cli: tty"},
       {"\nrx93kit-cli: tty"}},
      {"a file with such a name written",
       {"write", "$ODD", "--simulated", "--yes"},
       0,
       {},
       {"writing changes the radio's model type"},
       {"\x1b", "\nrx93kit-cli: fine"}},
  };
  for (const auto& c : cases) Check(c);

  const std::string huge(5000, 'A');
  // 5000 characters are refused for length; the echo keeps the first 64 followed by "..." and
  // stderr stays under 1000 bytes.
  Check({"a very long value", {"set", "$PMR", "-o", "$OUT", "CT_Mch.CL_Mch_Text_Pmr[0]=" + huge}, kRefused, {}, {}});
  EXPECT_NE(lastErr_.find("input '" + std::string(64, 'A') + "...' refused"), std::string::npos) << lastErr_;
  EXPECT_LT(lastErr_.size(), 1000u) << "the value is cut";
}

// A radio text is stored as typed or refused with the reason: no dot the field cannot
// show is dropped, no code is changed, and what get shows afterwards is taken back.
TEST_F(DealerScripts, RadioTextsAreStoredAsTypedOrRefused) {
  const struct {
    const char* typed;
    // When the reason is empty the text is taken and get must show it back exactly, between the
    // tab and the line end; the empty text is taken too.
    std::string reason;  // empty: taken, and get shows it back
  } cases[] = {
      {"%80", "no dot can follow character 1"},
      {"%FF", "no dot can follow character 1"},
      {"A.", "no dot can follow character 1"},
      {"ABCDE.", "no dot can follow character 5"},
      {"FIREDEPT12345678XYZ", "radio texts here take up to 6 characters"},
      {"AB.C", ""},
      {"%1F", ""},
      {"A%7F.", ""},
      {"%%", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string edit = std::string("CT_Mch.CL_Mch_Text_Pmr[0]=") + c.typed;
    if (!c.reason.empty()) {
      Check({c.typed, {"set", "$PMR", "-o", "$OUT", edit}, kRefused, {}, {c.reason}});
      EXPECT_FALSE(Written()) << c.typed;
      continue;
    }
    // The set writes to kept.qcl because Check removes out.qcl before the get runs.
    Check({c.typed, {"set", "$PMR", "-o", "$DIR/kept.qcl", edit}, 0, {}, {}});
    Check(
        {c.typed, {"get", "$DIR/kept.qcl", "CT_Mch.CL_Mch_Text_Pmr[0]"}, 0, {"\t" + std::string(c.typed) + "\n"}, {}});
  }
}

// Port 256 and the device sim: are the demo radio, as ports lists it.
TEST_F(DealerScripts, ThePortsListNamesTheDemoRadioEveryWay) {
  const Case cases[] = {
      {"port 256", {"info", "--port", "256"}, 0, {"model code: 3621\n"}, {}},
      {"the device sim:", {"info", "--device", "sim:"}, 0, {"model code: 3621\n"}, {}},
      {"a read from port 256", {"read", "--port", "256", "-o", "$OUT"}, 0, {}, {}},
  };
  for (const auto& c : cases) Check(c);
  // The read is the last case and Check removed out.qcl just before it, so the file found here
  // comes from the read on port 256.
  EXPECT_TRUE(Written());
}

// A setting shown only on the sheets of maker reserve mode is refused without --maker,
// which set, key and get take; a setting the file's model type keeps under another
// label is refused with that label's name.
TEST_F(DealerScripts, SettingsOfAModeNeedItsOption) {
  const Case cases[] = {
      {"set without --maker",
       {"set", "$PMR", "-o", "$OUT", "CT_Null.CL_Maker_SqlDelay_Op[0]=On"},
       kRefused,
       {},
       {"CT_Null.CL_Maker_SqlDelay_Op[0]: shown only in maker reserve mode; pass --maker"}},
      {"a label alone without --maker",
       {"set", "$PMR", "-o", "$OUT", "CL_Maker_SqlDelay_Op=On"},
       kRefused,
       {},
       {"shown only in maker reserve mode; pass --maker"}},
      {"key without --maker",
       {"key", "$PMR", "-o", "$OUT", "CT_Null.CL_Maker_SqlDelay_Op[0]", "space"},
       kRefused,
       {},
       {"shown only in maker reserve mode; pass --maker"}},
      {"get without --maker",
       {"get", "$PMR", "CL_Maker_SqlDelay_Op"},
       kRefused,
       {},
       {"shown only in maker reserve mode; pass --maker"}},
      {"a label stored under another",
       {"set", "$LMR", "-o", "$OUT", "CT_Null.CL_Comm_Tot_ID_Out[0]=On"},
       kRefused,
       {},
       {"the file's model type (LMR) shows this setting as CT_Null.CL_Comm_Tot_Dtmf_ID_Out[0]"}},
      {"a label alone stored under another",
       {"set", "$LMR", "-o", "$OUT", "CL_Comm_Tot_ID_Out=On"},
       kRefused,
       {},
       {"the file's model type (LMR) shows this setting as CT_Null.CL_Comm_Tot_Dtmf_ID_Out[0]"}},
  };
  // Each refusal must leave no output file behind.
  for (const auto& c : cases) {
    Check(c);
    EXPECT_FALSE(Written()) << c.what;
  }
  // With --maker the same setting is taken; get with --maker then shows "On" back from kept.qcl.
  Check({"set with --maker", {"set", "$PMR", "-o", "$DIR/kept.qcl", "--maker", "CL_Maker_SqlDelay_Op=On"}, 0, {}, {}});
  Check({"get with --maker", {"get", "$DIR/kept.qcl", "--maker", "CL_Maker_SqlDelay_Op"}, 0, {"\tOn\n"}, {}});
  Check({"key with --maker",
         {"key", "$PMR", "-o", "$OUT", "--maker", "CT_Null.CL_Maker_SqlDelay_Op[0]", "space"},
         0,
         {},
         {}});
}

}  // namespace

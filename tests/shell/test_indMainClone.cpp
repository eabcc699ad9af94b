// The model controller's clone information, read and write against the demo radio on
// a virtual clock: the identity and post-read hooks, the read's range, the write's
// image checks, questions, password step and the copy it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cell/ChooserGrid.h"
#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "cell/indActiveCell.h"
#include "channel/datCh.h"
#include "channel/datChKinds.h"
#include "clone/cmcDemoRadio.h"
#include "clone/indCloneMan.h"
#include "image/cmcImageMap.h"
#include "image/cmcRadioInfoMap.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "shell/indEnviron.h"
#include "shell/indImagePacking.h"
#include "shell/indMain.h"
#include "support/ProgramDir.h"
#include "support/TestProgram.h"

namespace {

// The view records each sheet shown as "sheet|caption" and counts how often a sheet is closed.
struct InfoView : indMainView {
  void ShowCloneInfo(const std::string& sheet, const std::string& caption) override {
    shown.push_back(sheet + "|" + caption);
  }
  void CloseSheet() override { ++closed; }
  std::vector<std::string> shown;
  int closed = 0;
};

// The program's long-lived objects with a clone manager whose port is the demo radio,
// loaded with the initial image of the first model type.
struct RadioProgram : Program {
  // Program is built with its flag set to true, and the controller is given this object's view for
  // showing sheets.
  explicit RadioProgram(const ProgramDir& dir) : Program(dir, true), demo(ServeDemoRadio(dir)) { main.SetView(&view); }
  // The view member is destroyed before the Program base, so the controller's pointer to it is
  // cleared first so that it never refers to a destroyed view.
  ~RadioProgram() { main.SetView(nullptr); }

  // Returns the outcome code of the exchange started by the last clone command, with 0 for success
  // as the tests below compare it.
  int Finish() { return FinishClone(); }
  cmcSimRadio& Radio() { return demo.Radio(); }
  // The texts of the prompts shown, in order.
  std::vector<std::string> Asked() const {
    std::vector<std::string> texts;
    for (const auto& a : prompts.asked) texts.push_back(a.text);
    return texts;
  }
  // Looks up a text in the main overlay, used to compare prompts with their keys.
  std::string Key(const char* key) { return mainOverlay.GetText(key); }

  cmcDemoRadio& demo;
  InfoView view;
};

class CloneOrchestration : public ::testing::Test {
 protected:
  ProgramDir dir_;
  RadioProgram p_{dir_};
};

TEST_F(CloneOrchestration, InformationOpensTheInformationSheetWithTheRadiosRecord) {
  p_.main.CloneInfo();
  EXPECT_EQ(p_.Finish(), 0);
  ASSERT_EQ(p_.view.shown.size(), 1u);
  // The information sheet is shown once, with the application title as its caption.
  EXPECT_EQ(p_.view.shown[0], "GI_Sheet_CloneInfo|" + p_.Key("GI_Sys_AppTitle"));
  const auto& info = p_.main.RadioInfo();
  // The record's first byte is its length, 78, which is bytes 9 to 86 of the radio's answer
  // inclusive.
  EXPECT_EQ(info[0], 78);
  EXPECT_EQ(std::string(info.begin() + 37, info.begin() + 49), "202401000123");
  // Bytes 62 to 65 of the record hold the radio's highest address as four hex characters, here
  // 7D7F.
  EXPECT_EQ(std::string(info.begin() + 62, info.begin() + 66), "7D7F");
  // The identity bytes are the model code 0x3621 followed by the sub code 0x0001, in big-endian
  // order.
  EXPECT_EQ(p_.main.IdentityBytes(), (std::array<uint8_t, 4>{0x36, 0x21, 0x00, 0x01}));
  EXPECT_TRUE(p_.main.IdentityKnown());
  // The radio is asked with model code 0: this family has alternate models.
  ASSERT_FALSE(p_.Radio().ServiceLog().empty());
  EXPECT_EQ(p_.Radio().ServiceLog()[0].modelCode, 0);
}

// The clone manager is made before the user picks a port or a speed: it works with
// what the settings say at each exchange, not with what they said when it was made.
TEST_F(CloneOrchestration, TheCloneManagerFollowsLineSettingsChangedAfterItWasMade) {
  p_.environ.Set(indSetting::ComPort, 9);
  // The manager reports the port set after it was made, and the first exchange fails on port 9
  // without reaching the demo radio.
  EXPECT_EQ(p_.main.CloneMan()->ComPort(), 9);
  p_.main.CloneInfo();
  EXPECT_NE(p_.Finish(), 0) << "no radio on port 9";
  EXPECT_TRUE(p_.Radio().ServiceLog().empty());
  p_.environ.Set(indSetting::ComPort, cmcDemoRadio::kPort);
  p_.main.CloneInfo();
  EXPECT_EQ(p_.Finish(), 0);
  EXPECT_FALSE(p_.Radio().ServiceLog().empty());
  // Switching the speed setting back and forth shows the manager reading it each time rather than
  // keeping the first value.
  for (int high : {0, 1, 0}) {
    p_.environ.Set(indSetting::ComSpeedHigh, high);
    EXPECT_EQ(p_.main.CloneMan()->ComSpeedHigh(), high);
  }
}

TEST_F(CloneOrchestration, ModelCodesOfTheRadio) {
  struct Case {
    int model;
    int outcome;
    bool alt1, alt2;
  };
  // The three known codes succeed and each alternate code sets its own flag; 0x1234 is refused
  // with kIdentityRefused and sets neither flag.
  const Case cases[] = {
      {0x3621, 0, false, false},
      {0x2926, 0, true, false},
      {0x3179, 0, false, true},
      {0x1234, indCloneMan::kIdentityRefused, false, false},
  };
  for (const auto& c : cases) {
    p_.Radio().GetIdentity().modelCode = c.model;
    // The flags are cleared before each case so one case's alternate does not carry into the next.
    p_.main.ClearIdentityFlags();
    p_.main.CloneInfo();
    EXPECT_EQ(p_.Finish(), c.outcome) << std::hex << c.model;
    EXPECT_EQ(p_.main.Alternate1Seen(), c.alt1) << std::hex << c.model;
    EXPECT_EQ(p_.main.Alternate2Seen(), c.alt2) << std::hex << c.model;
  }
}

TEST_F(CloneOrchestration, SubCodesOfTheRadio) {
  struct Case {
    int sub;
    bool makerReserve;
    int outcome;
  };
  // Sub codes 0x0002 and 0x0102 are refused with outcome 11 unless maker reserve mode is on, in
  // which case 0x0002 and 0x0009 both pass.
  const Case cases[] = {
      {0x0000, false, 0},  {0x0001, false, 0},  {0x0101, false, 0}, {0x0100, false, 0},
      {0x0002, false, 11}, {0x0102, false, 11}, {0x0002, true, 0},  {0x0009, true, 0},
  };
  for (const auto& c : cases) {
    p_.Radio().GetIdentity().subCode = c.sub;
    // The mode is set on every case because it persists on the shared fixture across cases.
    p_.main.SetMakerReserveMode(c.makerReserve);
    p_.main.CloneInfo();
    EXPECT_EQ(p_.Finish(), c.outcome) << std::hex << c.sub << (c.makerReserve ? " in maker reserve mode" : "");
  }
}

TEST_F(CloneOrchestration, InformationRecordFaults) {
  // The E1 answer is the radio's first output: FE FE EF EE E1, four code bytes, then the
  // record from byte 9 (its length byte) to byte 86, then FD.
  struct Case {
    const char* name;
    int drop, corrupt;
    uint8_t revision;
    int outcome;
  };
  // Dropping byte 86 leaves a 77-byte record and corrupting byte 9 breaks its length byte, both
  // refused; revision 2 is reported as a newer radio, while revision 0 is accepted.
  const Case cases[] = {
      {"77 bytes", 86, -1, 1, indCloneMan::kIdentityRefused},
      {"first byte 79", -1, 9, 1, indCloneMan::kIdentityRefused},
      {"data revision 2", -1, -1, 2, indCloneMan::kNewerRadio},
      {"data revision 0", -1, -1, 0, 0},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh program and radio so faults set on the demo radio do not leak between
    // cases.
    ProgramDir dir;
    RadioProgram p(dir);
    p.Radio().GetFaults().dropByte = c.drop;
    p.Radio().GetFaults().corruptByte = c.corrupt;
    p.Radio().GetIdentity().dataRevision = c.revision;
    p.main.CloneInfo();
    EXPECT_EQ(p.Finish(), c.outcome) << c.name;
    EXPECT_EQ(p.view.shown.empty(), c.outcome != 0) << c.name;
    if (c.outcome == indCloneMan::kIdentityRefused) {
      // A refused record is not stored, so its length byte stays 0.
      EXPECT_EQ(p.main.RadioInfo()[0], 0) << c.name << ": not taken";
    }
  }
}

TEST_F(CloneOrchestration, ReadRangeEndsAtTheRadiosHighestAddress) {
  struct Case {
    int highest;
    int end;
  };
  // The read ends at the highest address rounded up to the end of its 16-byte block: 0x1234
  // becomes 0x123F and 0x7D70 becomes 0x7D7F, while 0x7D7F stays.
  const Case cases[] = {{0x7D7F, 0x7D7F}, {0x1234, 0x123F}, {0x7D70, 0x7D7F}, {0x0FF0, 0x0FFF}};
  for (const auto& c : cases) {
    ProgramDir dir;
    RadioProgram p(dir);
    p.Radio().GetIdentity().highestAddress = c.highest;
    // The radio sends exactly what it reports, so any other range fails the read.
    p.Radio().SetReadRanges(cmcAddressRanges{{0, c.end}});
    p.main.CloneRead();
    const int outcome = p.Finish();
    EXPECT_NE(outcome, dst_CDrv_Result::kMissing) << std::hex << c.highest;
    EXPECT_NE(outcome, dst_CDrv_Result::kOutside) << std::hex << c.highest;
    EXPECT_EQ(p.main.CloneRanges().Count(), 1);
    EXPECT_EQ(p.main.CloneRanges()[0].start, 0);
    EXPECT_EQ(p.main.CloneRanges()[0].end, c.end) << std::hex << c.highest;
    // The read starts at 0, so the byte total is the end address plus one, for example 0x7D7F + 1.
    EXPECT_EQ(p.main.CloneMan()->TotalBytes(), c.end + 1);
    EXPECT_EQ(p.Radio().ReadsServed(), 1);
  }
}

TEST_F(CloneOrchestration, AHighestAddressAboveTheExchangedAreaIsRefusedWithoutReading) {
  p_.Radio().GetIdentity().highestAddress = 0x7E00;
  p_.main.CloneRead();
  // An address of 0x7E00 is refused after identification, before any read is served, and the last
  // prompt shows the manager's text for that outcome.
  EXPECT_EQ(p_.Finish(), indCloneMan::kIdentityRefused);
  EXPECT_EQ(p_.Radio().ReadsServed(), 0);
  ASSERT_FALSE(p_.prompts.asked.empty());
  EXPECT_EQ(p_.prompts.asked.back().text, p_.main.CloneMan()->CloneErrorText(indCloneMan::kIdentityRefused));
}

TEST_F(CloneOrchestration, ReadReplacesTheDocumentWithTheRadiosData) {
  // The radio holds an LMR image; the program starts as a PMR with a file open.
  ASSERT_EQ(p_.demo.LoadInitialImage(dir_.Dir(), 0, p_.prompts, p_.mainOverlay), 0);
  ASSERT_FALSE(p_.main.OpenCloneFile(dir_.Dir() + "RX93PMR.qcl", false));
  ASSERT_EQ(p_.main.ModelType(), 1);
  p_.seen.clear();
  p_.main.CloneRead();
  EXPECT_EQ(p_.Finish(), 0);
  EXPECT_EQ(p_.main.ModelType(), 0) << "the model type comes from the radio's data";
  // The read leaves an untitled, modified document whose mirror equals the radio's memory byte for
  // byte.
  EXPECT_TRUE(p_.main.IsModified());
  EXPECT_EQ(p_.main.FileName(), "");
  for (int a = 0; a < cmcEeprom::kEepromSize; ++a)
    ASSERT_EQ(p_.main.Mirror().GetByte(a), p_.Radio().Image().GetByte(a)) << "mirror byte " << a;
  EXPECT_EQ(p_.main.CheckImageHeader(p_.main.Working(), true), 0);
  // The read closes at least one sheet and posts a tree filter event.
  EXPECT_GE(p_.view.closed, 1);
  EXPECT_NE(std::find(p_.seen.begin(), p_.seen.end(), kEvFilterTree), p_.seen.end());

  // The status line says what was read, and that the model type changed; a second
  // read of the same radio says no more than what was read.
  const auto status = [&] {
    std::string text;
    for (const auto& e : p_.delivered)
      if (e.code == kEvStatusText) text = e.text;
    return text;
  };
  const cmcAddressRange range = p_.main.CloneRanges()[0];
  // The byte count is end - start + 1 of the read range; the elapsed time in between is not fixed,
  // so only the start and end of the text are compared.
  const std::string read = "Read from the radio: LMR, " + std::to_string(range.end - range.start + 1) + " bytes in ";
  std::string said = status();
  EXPECT_TRUE(said.starts_with(read)) << said;
  EXPECT_TRUE(said.ends_with(" s. The model type changed from PMR to LMR.")) << said;
  // The modified flag left by the first read is cleared before the second read starts.
  p_.main.SetModified(false);
  p_.main.CloneRead();
  EXPECT_EQ(p_.Finish(), 0);
  said = status();
  EXPECT_TRUE(said.starts_with(read)) << said;
  // The second read sees no change of type, so the status text ends right after the seconds.
  EXPECT_TRUE(said.ends_with(" s.")) << said;
}

TEST_F(CloneOrchestration, ReadDataRefusedByThePostReadHookLeavesTheDocument) {
  cmcEeprom before;
  before.Assign(p_.main.Working());
  struct Case {
    const char* name;
    std::function<void(cmcEeprom&)> edit;
    int outcome;
  };
  // The first two cases patch packed bytes of the radio's memory directly; the newer-data case
  // unpacks a copy of the working image, sets revision 2, repacks it for the current type and
  // writes the packed bytes back, so only the revision check can refuse it.
  const Case cases[] = {
      {"header version 2", [](cmcEeprom& i) { i.SetByte(258, 2); }, indCloneMan::kContentCheckFailed},
      {"no maker marker", [](cmcEeprom& i) { i.SetByte(512, 'z'); }, indCloneMan::kContentCheckFailed},
      {"newer data",
       [this](cmcEeprom& i) {
         cmcEeprom unpacked;
         unpacked.Assign(p_.main.Working());
         UnpackImage(unpacked);
         unpacked.SetByte(cmcImageMap::kDataRevision, 2);
         PackImage(unpacked, p_.main.ModelType());
         i.WriteBlock(0, unpacked.Data(), cmcEeprom::kEepromSize);
       },
       indCloneMan::kNewerData},
  };
  for (const auto& c : cases) {
    // The radio's memory is reset to the starting image before each case's edit.
    p_.Radio().Image().Assign(before);
    c.edit(p_.Radio().Image());
    p_.main.CloneRead();
    EXPECT_EQ(p_.Finish(), c.outcome) << c.name;
    // Each refused read leaves the working image as it was and does not mark it modified.
    EXPECT_TRUE(p_.main.Working().Equals(before)) << c.name;
    EXPECT_FALSE(p_.main.IsModified()) << c.name;
  }
}

TEST_F(CloneOrchestration, ClonePasswordIsAskedWhenTheRadioEnforcesOne) {
  p_.Radio().SetPassword("secret");
  p_.Radio().GetIdentity().flags = cmcRadioInfoMap::kFlagPassword;

  // Cancelled: nothing is read.
  p_.main.CloneRead();
  // Cancelling the password question stops the read before any data is served.
  EXPECT_EQ(p_.Finish(), indMain::kCloneCancelled);
  EXPECT_EQ(p_.Radio().ReadsServed(), 0);

  // Refused entries keep asking; the accepted one is sent with the read.
  p_.prompts.asked.clear();
  // The empty and the 17-character entries are each refused with a notice and an error, and the
  // third entry is accepted, giving five prompts; the accepted password is kept in the settings.
  p_.prompts.texts = {"", "seventeen-chars-x", "secret"};
  p_.main.CloneRead();
  EXPECT_EQ(p_.Finish(), 0);
  const std::string notice = p_.Key("GI_AppInd_Opt_ClonePwd_Notice");
  const std::string refused = p_.Key("GI_AppInd_Opt_ClonePwd_OutofRange");
  EXPECT_EQ(p_.Asked(), (std::vector<std::string>{notice, refused, notice, refused, notice}));
  EXPECT_EQ(p_.environ.Get(indSetting::ClonePassword), "secret");
  EXPECT_EQ(p_.Radio().ReadsServed(), 1);
  // The request to send the password is used up by the read that sent it.
  EXPECT_FALSE(p_.main.CloneMan()->SendPassword()) << "used by that read";

  // Not enforced: no question.
  p_.Radio().GetIdentity().flags = cmcRadioInfoMap::kFlagPassword | cmcRadioInfoMap::kFlagNotEnforced;
  p_.prompts.asked.clear();
  p_.main.SetModified(false);
  p_.main.CloneRead();
  EXPECT_EQ(p_.Finish(), 0);
  EXPECT_TRUE(p_.prompts.asked.empty());
}

// Makes channel n unused.
void ClearChannel(cmcEeprom& image, int n) {
  // Zeroes the first four bytes of channel n's main record, found at kChannelMain +
  // kChannelMainSize * n.
  for (int i = 0; i < 4; ++i) image.SetByte(cmcImageMap::kChannelMain + cmcImageMap::kChannelMainSize * n + i, 0);
}

TEST_F(CloneOrchestration, WriteRefusesTheImageWithoutTouchingThePort) {
  struct Case {
    const char* name;
    std::function<void(cmcEeprom&)> edit;
    int errors;
    const char* key;
  };
  // Each case edits the working image so that the write is refused before the port is opened; the
  // last case leaves the image unchanged and makes the warning checks report two errors.
  const Case cases[] = {
      {"no channel in use",
       [](cmcEeprom& i) {
         for (int n = 0; n < cmcImageMap::kChannelSlots; ++n) ClearChannel(i, n);
       },
       0, "GI_AppMess_CloneErr_NoActualCh"},
      {"start-up channel not in use",
       [](cmcEeprom& i) {
         ClearChannel(i, 100);
         i.SetByte(cmcImageMap::kStartChannel, 100);
       },
       0, "GI_AppMess_CloneErr_InvalidStartCh"},
      {"start-up channel beyond the channels", [](cmcEeprom& i) { i.SetByte(cmcImageMap::kStartChannel, 200); }, 0,
       "GI_AppMess_CloneErr_InvalidStartCh"},
      {"start-up channel an emergency preset",
       [](cmcEeprom& i) {
         // The start-up channel is loaded as a PMR channel, marked as emergency preset 35 and
         // stored back into the same image.
         datCh ch(&i);
         ch.Load(datChKind::kPmr, i.GetByte(cmcImageMap::kStartChannel));
         ch.preset = true;
         ch.presetNo = 35;
         ch.Store();
       },
       0, "GI_AppMess_CloneErr_InvalidStartCh"},
      {"warning checks count errors", [](cmcEeprom&) {}, 2, "GI_Mess_DataError"},
  };
  cmcEeprom before;
  before.Assign(p_.main.Working());
  for (const auto& c : cases) {
    p_.main.Working().Assign(before);
    c.edit(p_.main.Working());
    // The warning count is replaced with one that returns the case's number, so only the edits
    // above decide the first four cases.
    p_.main.SetWarningErrorCount([&c] { return c.errors; });
    p_.prompts.asked.clear();
    p_.main.StartCloneWrite();
    // StartCloneWrite refuses at once, so the outcome can be read without Finish, and the manager
    // never becomes busy.
    EXPECT_EQ(p_.main.CloneOutcome(), indMain::kCloneRefused) << c.name;
    EXPECT_FALSE(p_.main.CloneMan()->IsBusy()) << c.name;
    ASSERT_EQ(p_.prompts.asked.size(), 1u) << c.name;
    EXPECT_EQ(p_.prompts.asked[0].icon, cmcPromptIcon::Error);
    EXPECT_EQ(p_.prompts.asked[0].caption, p_.Key("GI_Sys_AppTitle"));
    EXPECT_EQ(p_.prompts.asked[0].text, p_.Key(c.key)) << c.name;
  }
  // The clock is advanced so that any exchange started anyway would have run, which would open the
  // port.
  p_.clock.Advance(2000);
  EXPECT_EQ(p_.Radio().OpenCount(), 0) << "the port was never opened";
}

// The write asks the program's own warning checks: each model type's initial image
// passes them; an own MSK ID outside the individual range refuses a QarnPmr write, and
// is no reason to refuse the other model types, whose radios have no MSK signalling.
TEST(CloneWriteChecks, ErrorMarksRefuseTheWriteOnlyWhereTheRadioUsesTheSetting) {
  constexpr int kOwnId = 0xA68D;  // ID group 0's address word
  // Every type is tried with the own ID inside and outside the range, each on a fresh program.
  for (int type = 0; type < 4; ++type) {
    for (const bool ownIdOutside : {false, true}) {
      ProgramDir dir;
      RadioProgram p(dir);
      p.main.ChangeModelType(type, true);  // the caution is answered OK
      p.prompts.asked.clear();
      if (ownIdOutside) p.main.Working().SetWord(kOwnId, 4001);
      // One Cancel stops the writes that are not refused at the confirmation question, so they end
      // as cancelled, not written.
      p.prompts.answers.assign(1, cmcPromptAnswer::Cancel);
      p.main.StartCloneWrite();
      const int outcome = p.Finish();
      const bool refused = ownIdOutside && type == 2;
      const std::string name = "model type " + std::to_string(type) + (ownIdOutside ? ", own ID 4001" : "");
      ASSERT_FALSE(p.Asked().empty()) << name;
      EXPECT_EQ(p.Asked()[0], p.Key(refused ? "GI_Mess_DataError" : "GI_Mess_Confirm_CloneWrite")) << name;
      EXPECT_EQ(outcome, refused ? indMain::kCloneRefused : indMain::kCloneCancelled) << name;
      // A refused write never identifies the radio, while a cancelled one was identified once
      // before the question.
      EXPECT_EQ(p.Radio().InfoAnswers(), refused ? 0 : 1) << name;
    }
  }
}

TEST_F(CloneOrchestration, WriteSendsThePreparedCopyUpToThePackedEnd) {
  // The radio's own memory is marked, to show which bytes the write replaced.
  cmcSimRadio& radio = p_.Radio();
  for (int a = 0; a < cmcEeprom::kEepromSize; ++a) radio.Image().SetByte(a, 0xA5);
  const uint8_t ownRevision = p_.main.Working().GetByte(cmcImageMap::kHeaderDataRevision);
  // The radio's revision is set to differ from the working image's (1 if it holds 0, else 0), so
  // the written byte shows whose revision the write keeps.
  radio.GetIdentity().dataRevision = ownRevision == 0 ? 1 : 0;
  p_.main.StartCloneWrite();
  EXPECT_EQ(p_.Finish(), 0);
  EXPECT_EQ(p_.Asked(),
            (std::vector<std::string>{p_.Key("GI_Mess_Confirm_CloneWrite"), p_.Key("GI_Mess_CloneWrite_Succeeded")}));
  // The radio is identified once before the question and once again after it.
  EXPECT_EQ(radio.InfoAnswers(), 2) << "identified again after the question";
  EXPECT_EQ(radio.WritesServed(), 1);

  cmcEeprom copy;
  copy.Assign(p_.main.Working());
  p_.main.PrepareImage(copy, indMain::kPrepareWrite);
  // The range ends at the packed end rounded down to a multiple of 128 plus 127; a packed end of
  // 0x4321 would give 0x4300 + 127 = 0x437F.
  const int end = (copy.GetWord(cmcImageMap::kPackedEnd) & ~0x7F) + 127;
  EXPECT_EQ(p_.main.CloneRanges()[0].start, 0x200);
  EXPECT_EQ(p_.main.CloneRanges()[0].end, end);
  EXPECT_EQ(end % 128, 127);
  // Bytes below 0x200 and past the range end keep the 0xA5 marking, so the write covered only the
  // range.
  EXPECT_EQ(radio.Image().GetByte(0x1FF), 0xA5) << "below the write range";
  EXPECT_EQ(radio.Image().GetByte(end + 1), 0xA5) << "past the packed end";
  EXPECT_EQ(radio.Image().GetByte(cmcImageMap::kHeaderDataRevision), radio.GetIdentity().dataRevision)
      << "the radio's data revision";
  for (int a = 0x200; a <= end; ++a) {
    // The revision byte is skipped here because it holds the radio's own value, checked above.
    if (a == cmcImageMap::kHeaderDataRevision) continue;
    ASSERT_EQ(radio.Image().GetByte(a), copy.GetByte(a)) << "byte " << a;
  }
  EXPECT_EQ(p_.main.Working().GetByte(cmcImageMap::kHeaderDataRevision), ownRevision)
      << "the working image keeps its own";
}

// The low-battery alerts as the common sheet edits them, on every model type: they come
// back from a saved file, and a clone write leaves them in the radio's memory, with
// the older pair at 41182 mirroring the alerts that are on.
TEST_F(CloneOrchestration, LowBatteryAlertsReachTheFileAndTheRadioOnEveryModelType) {
  indActiveCell& active = p_.dispatch;
  ChooserGrid grid;
  // Dispatches a cell with the given label, key and optional typed text through the active cell,
  // then returns that cell's text; key 0 with no text only reads the value back.
  auto send = [&](uint32_t label, int key, const char* text) {
    cmcCellObj cell;
    cell.category = CT_Null;
    cell.label = label;
    cmcCellCapsule c;
    c.cell = &cell;
    c.keyCode = key;
    c.grid = &grid;
    if (text) {
      c.inputKind = cmcCellCapsule::kInputText;
      c.inputText = text;
    }
    active.Dispatch(c, false);
    return active.CellText(cell, 0);
  };
  for (int type = 0; type <= 3; ++type) {
    const std::string what = "model type " + std::to_string(type);
    p_.main.ChangeModelType(type, true);
    ASSERT_EQ(p_.demo.LoadInitialImage(dir_.Dir(), type, p_.prompts, p_.mainOverlay), 0) << what;
    // A space turns alert 1 on, then its interval is set to 5, alert 2 is switched with a space
    // and the inactivity time is set to 30.
    EXPECT_EQ(send(CL_Comm_LowBatt1, ' ', nullptr), "On") << what;
    send(CL_Comm_LowBatt1_Periods, 0, "5");
    send(CL_Comm_LowBatt2_TX_End, ' ', nullptr);
    send(CL_Comm_InactiveTimer, 0, "30");
    const std::string saved = dir_.Dir() + "low-battery.qcl";
    ASSERT_FALSE(p_.main.SaveCloneFile(saved)) << what;
    ASSERT_FALSE(p_.main.OpenCloneFile(saved, false)) << what;
    EXPECT_EQ(send(CL_Comm_LowBatt1, 0, nullptr), "On") << what;
    EXPECT_EQ(send(CL_Comm_LowBatt1_Periods, 0, nullptr), "  5") << what;
    EXPECT_EQ(send(CL_Comm_LowBatt2_TX_End, 0, nullptr), "On") << what;
    EXPECT_EQ(send(CL_Comm_LowBatt2, 0, nullptr), "Off") << what;

    p_.prompts.asked.clear();
    p_.main.StartCloneWrite();
    ASSERT_EQ(p_.Finish(), 0) << what;
    cmcEeprom radio;
    // The radio's kEepromSize bytes are copied into an image sized kImageSize so that unpacking
    // can fill addresses such as 41190.
    radio.SetSize(cmcEeprom::kImageSize);
    radio.WriteBlock(0, p_.Radio().Image().Data(), cmcEeprom::kEepromSize);
    UnpackImage(radio);
    EXPECT_EQ(radio.GetByte(41190), 5) << what << ": alert 1 interval";
    // The mask keeps the top five bits of the byte, which must read 0x68.
    EXPECT_EQ(radio.GetByte(41192) & 0xF8, 0x68) << what << ": alert 1 on, alert 2 at transmission end, kept";
    EXPECT_EQ(radio.GetByte(41182), 5) << what << ": the older pair mirrors alert 1";
    EXPECT_EQ(radio.GetByte(41183), 0) << what;
    EXPECT_EQ(radio.GetByte(0xA08F), 30) << what << ": the inactivity time";
  }
}

TEST_F(CloneOrchestration, WriteQuestionsAndTheirCancel) {
  struct Case {
    const char* name;
    bool makerReserve;
    uint8_t clonePassword;
    std::vector<const char*> keys;
  };
  // The questions come in the order of each case's keys, and the caution is asked only in maker
  // reserve mode.
  const Case cases[] = {
      {"plain", false, 0, {"GI_Mess_Confirm_CloneWrite"}},
      {"image with a clone password", false, 1, {"GI_Mess_Confirm_CloneWriteClonePass", "GI_Mess_Confirm_CloneWrite"}},
      {"maker reserve mode",
       true,
       1,
       {"GI_Mess_Maker_Caution", "GI_Mess_Confirm_CloneWriteClonePass", "GI_Mess_Confirm_CloneWrite"}},
  };
  for (const auto& c : cases) {
    for (size_t cancelAt = 0; cancelAt < c.keys.size(); ++cancelAt) {
      ProgramDir dir;
      RadioProgram p(dir);
      p.main.SetMakerReserveMode(c.makerReserve);
      p.main.Working().SetByte(cmcImageMap::kClonePassword, c.clonePassword);
      // The first cancelAt questions are answered Ok and the next one Cancel, so exactly cancelAt
      // + 1 questions are shown; for example, in maker reserve mode with cancelAt 1, the caution
      // is followed by the clone password question.
      p.prompts.answers.assign(cancelAt, cmcPromptAnswer::Ok);
      p.prompts.answers.push_back(cmcPromptAnswer::Cancel);
      p.main.StartCloneWrite();
      EXPECT_EQ(p.Finish(), indMain::kCloneCancelled) << c.name;
      std::vector<std::string> expected;
      for (size_t i = 0; i <= cancelAt; ++i) expected.push_back(p.Key(c.keys[i]));
      EXPECT_EQ(p.Asked(), expected) << c.name << ", cancel at " << cancelAt;
      for (const auto& a : p.prompts.asked) EXPECT_EQ(a.buttons, cmcPromptButtons::OkCancel);
      // The radio is identified once before any question, and no write is served whichever
      // question is cancelled.
      EXPECT_EQ(p.Radio().InfoAnswers(), 1) << c.name;
      EXPECT_EQ(p.Radio().WritesServed(), 0) << c.name;
    }
  }
}

TEST_F(CloneOrchestration, MakerReserveWriteCoversTheWholeArea) {
  p_.main.SetMakerReserveMode(true);
  p_.main.StartCloneWrite();
  EXPECT_EQ(p_.Finish(), 0);
  // In maker reserve mode the write range starts at address 0 instead of 0x200.
  EXPECT_EQ(p_.main.CloneRanges()[0].start, 0);
}

TEST_F(CloneOrchestration, WritePasswordStepComesAfterTheQuestions) {
  p_.Radio().SetPassword("pw");
  // Unlike a read, a write asks for the password after the confirmation even when the radio flags
  // it as not enforced, and the password is then sent to the radio as its own service.
  p_.Radio().GetIdentity().flags = cmcRadioInfoMap::kFlagPassword | cmcRadioInfoMap::kFlagNotEnforced;
  p_.prompts.texts = {"pw"};
  p_.main.StartCloneWrite();
  EXPECT_EQ(p_.Finish(), 0);
  EXPECT_EQ(p_.Asked(),
            (std::vector<std::string>{p_.Key("GI_Mess_Confirm_CloneWrite"), p_.Key("GI_AppInd_Opt_ClonePwd_Notice"),
                                      p_.Key("GI_Mess_CloneWrite_Succeeded")}));
  EXPECT_TRUE(p_.Radio().ServiceLog().size() > 0);
  const auto& log = p_.Radio().ServiceLog();
  EXPECT_TRUE(
      std::any_of(log.begin(), log.end(), [](const auto& c) { return c.code == cmcSimRadio::kServicePassword; }));
}

TEST_F(CloneOrchestration, ACommandWhileAnExchangeRunsDoesNothing) {
  p_.main.CloneInfo();
  // The clock is advanced only far enough for the information exchange to be running when the next
  // commands arrive.
  p_.clock.Advance(10);
  ASSERT_TRUE(p_.main.CloneMan()->IsBusy());
  p_.main.CloneRead();
  p_.main.StartCloneWrite();
  EXPECT_EQ(p_.Finish(), 0);
  // The read and write commands given while the manager is busy are ignored, so the radio answers
  // once and one sheet is shown.
  EXPECT_EQ(p_.Radio().InfoAnswers(), 1);
  EXPECT_EQ(p_.view.shown.size(), 1u);
}

}  // namespace

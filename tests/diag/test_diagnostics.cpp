// The diagnostic windows without their windows: the compare listing and its snapshot,
// the EEPROM view's sheet over the program's dispatch and its buttons, and events 5 to 8
// reaching the model controller's view.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cell/cmcCellIds.h"
#include "channel/sheets/indSheetMaker.h"
#include "diag/cmcImageCompare.h"
#include "diag/indEeDebugWin.h"
#include "image/cmcImageMap.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/cmcFixedMeasure.h"
#include "sheet/cmcNoSheetView.h"
#include "shell/indMainMenus.h"
#include "support/CellRequest.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"

namespace {

std::string Hex(uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::vector<std::string> Split(const std::string& listing) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    lines.push_back(listing.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

cmcEeprom Image(int size, std::initializer_list<std::pair<int, uint8_t>> bytes = {}) {
  cmcEeprom image;
  image.SetSize(size);
  for (const auto& [address, value] : bytes) image.SetByte(address, value);
  return image;
}

TEST(ImageCompare, ListsEachChangedByteOnceThenRenewsTheSnapshot) {
  struct Case {
    const char* name;
    cmcEeprom snapshot;
    cmcEeprom image;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"equal images list nothing", Image(64, {{3, 7}}), Image(64, {{3, 7}}), {}},
      {"changes in ascending order, first and last address included",
       Image(0x1234, {{0x1233, 0xFF}, {0x10, 0x01}}),
       Image(0x1234, {{0, 0xA5}, {0x10, 0x02}}),
       {"0000 : 00 -> A5", "0010 : 01 -> 02", "1233 : FF -> 00"}},
      {"images of different sizes", Image(47254), Image(100), {"Not match size !"}},
      {"an empty snapshot against an image", Image(0), Image(16, {{1, 1}}), {"Not match size !"}},
  };
  for (const Case& c : cases) {
    cmcEeprom snapshot;
    snapshot.Assign(c.snapshot);
    EXPECT_EQ(Split(cmcImageCompare::TakeListing(snapshot, c.image)), c.lines) << c.name;
    EXPECT_TRUE(snapshot.Equals(c.image)) << c.name << ": the snapshot is renewed";
    EXPECT_EQ(cmcImageCompare::TakeListing(snapshot, c.image), "") << c.name << ": the second listing is empty";
  }
}

// A recording view of the model controller: what the diagnostic events ask it to open.
struct DiagView : indMainView {
  void OpenDebugWindow() override { opened.push_back("text"); }
  void OpenEeDebugWindow(const std::string& sheet, const std::string& caption) override {
    opened.push_back("eeprom " + sheet + " " + caption);
  }
  void OpenCompareWindow(const std::string& listing) override {
    opened.push_back("compare");
    listings.push_back(listing);
  }
  std::vector<std::string> opened;
  std::vector<std::string> listings;
};

class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    p_.main.ChangeModelType(0, true);
    p_.main.SetView(&view_);
  }
  void TearDown() override { p_.main.SetView(nullptr); }

  // Types a receive frequency into LMR channel 0 as a sheet does.
  void TypeFrequency(const std::string& text) {
    CellRequest typed(CT_Mch, CL_Mch_FreqR, 0);
    typed.inputKind = cmcCellCapsule::kInputText;
    typed.text = text;
    const CellReply reply = SendCellRequest(p_.dispatch, typed);
    ASSERT_EQ(reply.refusal, "") << text;
    ASSERT_EQ(reply.limitedSide, 0) << text;
  }
  // The addresses of channel 0's receive frequency: bytes 0 to 3 of its main record.
  static std::set<int> FrequencyAddresses() {
    std::set<int> addresses;
    for (int i = 0; i < 4; ++i) addresses.insert(cmcImageMap::kChannelMain + i);
    return addresses;
  }
  static std::set<int> AddressesOf(const std::string& listing) {
    std::set<int> addresses;
    for (const std::string& line : Split(listing)) addresses.insert(std::stoi(line.substr(0, 4), nullptr, 16));
    return addresses;
  }

  ProgramDir dir_;
  Program p_{dir_};
  DiagView view_;
  indMainMenus menus_{
      {p_.mainOverlay, p_.dispatch, p_.events, p_.cellHost.Menu(), p_.main, p_.environ, p_.program.IndexOverlay()}};
};

TEST_F(Diagnostics, CompareListsWhatAnEditChangedAndNothingTheSecondTime) {
  p_.events.Send(kEvTakeCompareSnapshot);
  p_.events.Send(kEvOpenDebugCompareWin);
  cmcEeprom before;
  before.Assign(p_.main.Working());
  TypeFrequency("456.0125");
  p_.events.Send(kEvOpenDebugCompareWin);
  p_.events.Send(kEvOpenDebugCompareWin);
  ASSERT_EQ(view_.listings.size(), 3u);
  EXPECT_EQ(view_.listings[0], "") << "just after the snapshot";
  EXPECT_EQ(view_.listings[2], "") << "the first listing renewed the snapshot";

  // The typed frequency lands in bytes 0-3 of the channel's main record and, the
  // channel being simplex, the transmit frequency in bytes 4-7 follows it; nothing
  // else changes (the packed copy is made only when the image is saved or written).
  datCh channel(&p_.main.Working());
  channel.Load(datChKind::kLmr, 0);
  EXPECT_EQ(channel.freqR, 456012500u);
  EXPECT_EQ(channel.freqT, 456012500u);
  const int record = cmcImageMap::kChannelMain;
  std::vector<std::string> expected;
  for (int address = record; address < record + 8; ++address) {
    const uint8_t was = before.GetByte(address), is = p_.main.Working().GetByte(address);
    char line[32];
    std::snprintf(line, sizeof line, "%04X : %02X -> %02X", address, was, is);
    if (was != is) expected.push_back(line);
  }
  EXPECT_EQ(Split(view_.listings[1]), expected);
  EXPECT_TRUE(AddressesOf(view_.listings[1]).contains(record + 3)) << "the receive frequency's last byte";
}

// Saving prepares the image: the packed copy of the channel memory in the radio's own
// area (below 0x7D80) is rebuilt from the fixed layout, so the compare after a save
// lists the frequency's bytes once more, in the channel's packed record, with the same
// changes at the same offsets.
TEST_F(Diagnostics, ASaveAddsThePackedCopyOfTheFrequency) {
  TempDir folder;
  const std::string path = folder.Dir() + "saved.qcl";
  // A first save lets the preparation settle what it settles in any image.
  ASSERT_FALSE(p_.main.SaveCloneFile(path));
  p_.events.Send(kEvTakeCompareSnapshot);
  TypeFrequency("456.0125");
  p_.events.Send(kEvOpenDebugCompareWin);
  ASSERT_FALSE(p_.main.SaveCloneFile(path));
  p_.events.Send(kEvOpenDebugCompareWin);
  ASSERT_EQ(view_.listings.size(), 2u);
  const std::vector<std::string> fixed = Split(view_.listings[0]);
  const std::vector<std::string> packed = Split(view_.listings[1]);
  ASSERT_EQ(packed.size(), fixed.size()) << view_.listings[1];
  ASSERT_FALSE(fixed.empty());
  const int fixedStart = std::stoi(fixed[0].substr(0, 4), nullptr, 16);
  const int packedStart = std::stoi(packed[0].substr(0, 4), nullptr, 16);
  EXPECT_LT(packedStart, cmcEeprom::kEepromSize) << "in the radio's own area";
  for (size_t i = 0; i < fixed.size(); ++i) {
    EXPECT_EQ(std::stoi(packed[i].substr(0, 4), nullptr, 16) - packedStart,
              std::stoi(fixed[i].substr(0, 4), nullptr, 16) - fixedStart)
        << packed[i];
    EXPECT_EQ(packed[i].substr(4), fixed[i].substr(4)) << "the same change";
  }
}

TEST_F(Diagnostics, ASnapshotOfAnotherSizeIsReportedThenReplaced) {
  p_.main.CompareSnapshot().SetSize(100);
  p_.events.Send(kEvOpenDebugCompareWin);
  p_.events.Send(kEvOpenDebugCompareWin);
  EXPECT_EQ(view_.listings, (std::vector<std::string>{"Not match size !", ""}));
}

TEST_F(Diagnostics, EventsOpenTheWindowsThroughTheView) {
  p_.events.Send(kEvOpenDebugWin);
  p_.events.Send(kEvOpenEeDebugWin);
  EXPECT_EQ(view_.opened, (std::vector<std::string>{
                              "text", "eeprom GI_Sheet_EeDebugWin " + p_.mainOverlay.GetLine("GI_Sys_AppTitle", 0)}));
}

// The Diagnostics menu's commands run only in maker reserve and factory adjustment
// modes; the compare and window commands are posted, the snapshot taken at once.
TEST_F(Diagnostics, MenuCommandsRunInTheirModesOnly) {
  struct Case {
    bool maker, factory;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.maker ? "maker" : c.factory ? "factory" : "normal");
    p_.main.SetMakerReserveMode(c.maker);
    p_.main.SetFactoryAdjustMode(c.factory);
    view_.opened.clear();
    p_.main.CompareSnapshot().Fill(0x5A);
    for (const int label : {CL_Menu_Debug_Window, CL_Menu_Debug_EeWindow, CL_Menu_Debug_Compare})
      SendCellRequest(p_.dispatch, CellRequest(CT_Null, label, 0, 13));
    CellRequest menuItself(CT_Null, CL_Menu_Debug_Window, 1, 13);
    SendCellRequest(p_.dispatch, menuItself);
    EXPECT_TRUE(view_.opened.empty()) << "posted, not sent";
    p_.clock.Advance(20);
    const bool on = c.maker || c.factory;
    EXPECT_EQ(view_.opened.size(), on ? 3u : 0u) << "the menu itself opens nothing";
    if (on) {
      EXPECT_TRUE(p_.main.CompareSnapshot().Equals(p_.main.Working())) << "the compare renewed it";
    }
    p_.main.CompareSnapshot().Fill(0x5A);
    SendCellRequest(p_.dispatch, CellRequest(CT_Null, CL_Menu_Debug_CorrectComp, 0, 13));
    EXPECT_EQ(p_.main.CompareSnapshot().Equals(p_.main.Working()), on);
  }
}

// The EEPROM view's sheet as the window builds it, without the window.
class EeDebugSheet : public Diagnostics, public indEeDebugWin::Frame {
 protected:
  void RedrawCells() override { ++redraws_; }
  void Close() override { ++closes_; }

  // The cell showing the byte at address.
  std::string ByteText(int address) {
    return sheet_->CellText(1 + address % 16, sheet_->Layout().FixedRows() + address / 16);
  }

  cmcFixedMeasure measure_;
  cmcNoSheetView sheetView_;
  indSheetHost& host_ = p_.program.OpenSheets({p_.clock, measure_, sheetView_});
  cmcSheetHooks hooks_;
  std::unique_ptr<cmcSheetModel> sheet_ = p_.program.Maker().Build("GI_Sheet_EeDebugWin", sheetView_, hooks_);
  int redraws_ = 0;
  int closes_ = 0;
};

TEST_F(EeDebugSheet, ShowsTheWorkingImageSixteenBytesARow) {
  const int fixed = sheet_->Layout().FixedRows();
  EXPECT_EQ(sheet_->ColCount(), 17);
  EXPECT_EQ(sheet_->RowCount() - fixed, 2953);
  cmcEeprom& image = p_.main.Working();
  image.SetByte(0x1F, 0xC3);
  image.SetByte(cmcImageMap::kChannelMain, 0x0A);
  const int last = sheet_->RowCount() - 1;
  const struct {
    int col, row;
    std::string text;
  } cells[] = {
      {0, fixed, "0000"},    {0, fixed + 0x7F8, "7F80"}, {1, fixed + 0x7F8, "0A"},
      {16, fixed + 1, "C3"}, {0, last, "B880"},          {1, last, Hex(image.GetByte(0xB880))},
  };
  for (const auto& c : cells) EXPECT_EQ(sheet_->CellText(c.col, c.row), c.text) << c.col << "," << c.row;
}

TEST_F(EeDebugSheet, ShowsTheByteTypedIntoAChannelAfterRedraw) {
  const int address = cmcImageMap::kChannelMain + 3;  // the receive frequency's last byte
  const std::string before = ByteText(address);
  indEeDebugWin model(p_.events, 0x1234, *this);
  TypeFrequency("456.0125");
  model.Redraw();
  EXPECT_EQ(redraws_, 1) << "Redraw announces event 25, which the view hears";
  EXPECT_EQ(ByteText(address), "D4") << "456.0125 MHz is 0x1B2E32D4 Hz";
  EXPECT_NE(ByteText(address), before);
}

TEST_F(EeDebugSheet, SetCompTakesTheSnapshotAndEveryViewRedraws) {
  indEeDebugWin model(p_.events, 0x1234, *this);
  TypeFrequency("456.0125");
  const size_t from = p_.delivered.size();
  model.SetComp();
  EXPECT_TRUE(p_.main.CompareSnapshot().Equals(p_.main.Working()));
  std::vector<uint8_t> sent;
  for (size_t i = from; i < p_.delivered.size(); ++i) sent.push_back(p_.delivered[i].code);
  EXPECT_EQ(sent, (std::vector<uint8_t>{kEvTakeCompareSnapshot, kEvWarningCheckDone}));
  EXPECT_EQ(redraws_, 1);
  p_.events.Send(kEvOwnerClosing, 0, 0x999);
  EXPECT_EQ(closes_, 0) << "another window's end";
  p_.events.Send(kEvOwnerClosing, 0, 0x1234);
  EXPECT_EQ(closes_, 1);
}

}  // namespace

// The memory channel window's state: its bank and channel, the buttons, the sheet made
// again for the model family, and the events it answers.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

#include "cell/cmcCellIds.h"
#include "channel/SheetKindRig.h"
#include "channel/sheets/indMchWin.h"
#include "runtime/cmcEvCodes.h"

namespace {

// Records what the window asks of its widgets and keeps the saved positions.
struct RecordingFrame : indMchWin::Frame {
  // Records the definition name of each sheet the window shows, in order.
  void SheetChanged(cmcSheetModel& sheet) override { shown.push_back(sheet.Def().Name()); }
  // std::map's operator[] inserts a default Position for a name never saved, so an unsaved sheet
  // starts with no place.
  cmcSheetModel::Position SavedPosition(const std::string& name) override { return saved[name]; }
  void SavePosition(const std::string& name, const cmcSheetModel::Position& at) override { saved[name] = at; }
  void ShowPane(bool shown) override { calls.push_back(shown ? "show" : "hide"); }
  void Undock() override { calls.push_back("undock"); }
  void Raise() override { calls.push_back("raise"); }
  void Close() override { calls.push_back("close"); }

  std::vector<std::string> shown;
  std::map<std::string, cmcSheetModel::Position> saved;
  std::vector<std::string> calls;
};

// As the cases show, bank 1 holds channels 16 to 19, and bank 2 starts at channel 20 and holds
// none.
struct WindowRig : SheetKindRig {
  WindowRig() { SetBanks({16, 4}); }
  // Opening again replaces any earlier window. owner is the id that kEvOwnerClosing is matched
  // against.
  indMchWin& Open(int bank, int channel, intptr_t owner = 0) {
    window = std::make_unique<indMchWin>(maker, view, frame, bank, channel, owner);
    return *window;
  }
  // The channel each window cell is on.
  std::vector<int> CellChannels() {
    // Collects the index of every window cell. The tests expect each of them to equal the window's
    // channel.
    std::vector<int> channels;
    cmcSheetModel& sheet = window->Sheet();
    for (int r = 0; r < sheet.RowCount(); ++r)
      for (int k = 0; k < sheet.ColCount(); ++k)
        if (indMchWin::IsWindowCell(sheet.Def().CellAt(k, r))) channels.push_back(sheet.Def().CellAt(k, r).index);
    return channels;
  }
  RecordingFrame frame;
  std::unique_ptr<indMchWin> window;
};

// A stand-in bank sheet: it answers the bank query and records the cursor moves.
struct BankSheetStandIn {
  explicit BankSheetStandIn(cmcEvMan& events) : events(events) { events.Listen(&BankSheetStandIn::OnEvent, this); }
  ~BankSheetStandIn() { events.Unlisten(&BankSheetStandIn::OnEvent, this); }
  static void OnEvent(void* self, cmcEvent& e) {
    auto* s = static_cast<BankSheetStandIn*>(self);
    // It answers the bank-sheet query so the window sees a bank sheet as shown. It keeps each
    // cursor move's argument in order.
    if (e.code == kEvAskBankSheet && e.mode == cmcEvMode::Asked) s->events.Answer(1, 0);
    if (e.code == kEvBankCursorMove) s->moves.push_back(static_cast<int>(e.argument));
  }
  cmcEvMan& events;
  std::vector<int> moves;
};

TEST(MchWin, NextAndPreviousStayInTheBank) {
  struct Case {
    const char* name;
    int bank, channel;
    bool next;
    int after;
  };
  const Case cases[] = {
      {"next moves on", 1, 17, true, 18},
      {"next at the bank's last channel does nothing", 1, 19, true, 19},
      {"previous moves back", 1, 17, false, 16},
      {"previous at the bank's first channel does nothing", 1, 16, false, 16},
      {"without a bank neither does anything", -1, 3, true, 3},
      {"an empty bank holds nothing to move to", 2, 20, true, 20},
  };
  for (const auto& c : cases) {
    WindowRig rig;
    indMchWin& window = rig.Open(c.bank, c.channel);
    // The view is cleared after opening, so only the move's repaints are counted.
    rig.view.Clear();
    if (c.next)
      window.NextChannel();
    else
      window.PreviousChannel();
    EXPECT_EQ(window.Channel(), c.after) << c.name;
    // The collected move equals the channel change: 1, -1 or 0.
    EXPECT_EQ(window.CollectedMove(), c.after - c.channel) << c.name;
    EXPECT_EQ(rig.view.calls.empty(), c.after == c.channel) << c.name << ": nothing is repainted either";
    for (const int channel : rig.CellChannels()) EXPECT_EQ(channel, c.after) << c.name;
  }
}

TEST(MchWin, TheShownBankSheetFollowsTheButtons) {
  WindowRig rig;
  indMchWin& window = rig.Open(1, 16);
  // With no bank sheet shown, each move is collected: two nexts make 2.
  window.NextChannel();
  window.NextChannel();
  EXPECT_EQ(window.CollectedMove(), 2) << "collected while no bank sheet is shown";
  BankSheetStandIn sheet(rig.events);
  // With a sheet shown, the move goes to it as -1, while the earlier collected 2 is left as it
  // was.
  window.PreviousChannel();
  EXPECT_EQ(sheet.moves, std::vector<int>{-1});
  EXPECT_EQ(window.CollectedMove(), 2);
  // Asking for the collected move returns 2 and resets the count to 0.
  const auto answer = rig.events.Ask(kEvAskMchCursorMove);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->data, 2);
  EXPECT_EQ(window.CollectedMove(), 0) << "reset once answered";
}

TEST(MchWin, AFamilyChangeMakesTheSheetAgain) {
  WindowRig rig;
  indMchWin& window = rig.Open(1, 17);
  EXPECT_EQ(window.SheetName(), "GI_Sheet_Mch_Win_CONV_LMR");
  ASSERT_TRUE(window.Sheet().MoveTo(1, 1));
  // The sheet's address is compared, so a rebuild within the same family must reuse the same sheet
  // object.
  const cmcSheetModel* before = &window.Sheet();
  window.Rebuild();
  EXPECT_EQ(&window.Sheet(), before) << "the same family keeps its sheet";

  // Switching to family 1 first saves the LMR sheet's place (row 1), then shows the PMR sheet with
  // 3 rows. The cells keep channel 17.
  rig.model.family = 1;
  window.Rebuild();
  EXPECT_EQ(window.SheetName(), "GI_Sheet_Mch_Win_CONV_PMR");
  EXPECT_EQ(window.Sheet().Def().Name(), "GI_Sheet_Mch_Win_CONV_PMR");
  EXPECT_EQ(window.Sheet().RowCount(), 3);
  EXPECT_EQ(rig.frame.shown, (std::vector<std::string>{"GI_Sheet_Mch_Win_CONV_LMR", "GI_Sheet_Mch_Win_CONV_PMR"}));
  EXPECT_EQ(rig.frame.saved["GI_Sheet_Mch_Win_CONV_LMR"].row, 1) << "the LMR sheet's place is kept";
  for (const int channel : rig.CellChannels()) EXPECT_EQ(channel, 17);
  EXPECT_EQ(window.Sheet().CellText(1, 0), std::to_string(CL_MchWin_No) + ":17");

  // Back on LMR the sheet starts where it was left.
  rig.model.family = 0;
  // Back on family 0, the row is restored from the saved place.
  window.Rebuild();
  EXPECT_EQ(window.Sheet().Row(), 1);
  // Families 2 and 3 show the LMR sheet.
  for (const int family : {2, 3}) EXPECT_STREQ(indMchWin::SheetNameFor(family), "GI_Sheet_Mch_Win_CONV_LMR");
}

TEST(MchWin, Events) {
  struct Case {
    const char* name;
    uint8_t code;
    intptr_t argument;
    int bank, channel;
    std::vector<std::string> calls;
  };
  // Each case opens a fresh window on bank 1, channel 17, owned by 77. An event for owner 78
  // leaves it open.
  const Case cases[] = {
      {"50: a bank from its first channel", kEvMchWinBankChanged, 2, 2, 20, {}},
      {"51: a channel of the bank", kEvMchWinChannelSelected, 18, 1, 18, {}},
      {"52: a new image: no bank, channel 0", kEvNewImage, 0, -1, 0, {}},
      {"56: show the pane", kEvMchPaneShow, 0, 1, 17, {"show"}},
      {"57: hide it", kEvMchPaneHide, 0, 1, 17, {"hide"}},
      {"58: undock", kEvMchWinUndock, 0, 1, 17, {"undock"}},
      {"59: bring to front", kEvMchWinRaise, 0, 1, 17, {"raise"}},
      {"46: close", kEvMchWinClose, 0, 1, 17, {"close"}},
      {"1 for its owner: close", kEvOwnerClosing, 77, 1, 17, {"close"}},
      {"1 for another owner: nothing", kEvOwnerClosing, 78, 1, 17, {}},
  };
  for (const auto& c : cases) {
    WindowRig rig;
    indMchWin& window = rig.Open(1, 17, 77);
    rig.events.Send(c.code, 0, c.argument);
    EXPECT_EQ(window.Bank(), c.bank) << c.name;
    EXPECT_EQ(window.Channel(), c.channel) << c.name;
    EXPECT_EQ(rig.frame.calls, c.calls) << c.name;
    for (const int channel : rig.CellChannels()) EXPECT_EQ(channel, c.channel) << c.name;
    // The bank query answers the bank in data and the channel in window.
    const auto answer = rig.events.Ask(kEvAskMchBank);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->data, c.bank) << c.name;
    EXPECT_EQ(answer->window, c.channel) << c.name;
  }
}

// Where a new window starts, from the bank sheet shown and its cursor.
TEST(MchWin, StartsOnTheBankSheetsChannel) {
  WindowRig rig;
  // With no bank sheet open there is no bank, and the channel is 0.
  EXPECT_EQ(indMchWin::StartingPlace(rig.maker, nullptr), (indMchWin::Place{-1, 0})) << "no bank sheet: no bank";
  auto bank = rig.maker.Open("[St_ChBank]GI_Sheet_Mch_Lmr,Bank 1", rig.view);
  cmcSheetModel& sheet = *bank.model;
  EXPECT_EQ(indMchWin::StartingPlace(rig.maker, nullptr), (indMchWin::Place{1, 16}))
      << "the bank the sheet answers, from its first channel";
  // The cursor is placed two rows past the fixed rows, so the channel is the bank's first plus 2:
  // 16 + 2 = 18.
  const int row = sheet.Def().FixedRows() + 2;
  ASSERT_TRUE(sheet.MoveTo(1, row));
  EXPECT_EQ(indMchWin::StartingPlace(rig.maker, &sheet), (indMchWin::Place{1, 18})) << "the cursor's channel";
  EXPECT_EQ(indMchWin::StartingPlace(rig.maker, nullptr), (indMchWin::Place{1, 16})) << "no sheet to look at";
}

// The close button, the View command and the popup command turn the window on and off
// through one path, which keeps the wish, refreshes the commands and opens or closes
// the window by the application's events.
TEST(MchWin, WantedAndUnwantedThroughOnePath) {
  struct RecordedWish : indMchWin::Wish {
    bool MchWinWanted() const override { return wanted; }
    void SetMchWinWanted(bool w) override { wanted = w; }
    bool BankSheetShown() const override { return bankSheet; }
    bool wanted = false;
    bool bankSheet = false;
  };
  using Sent = SheetKindRig::Sent;
  struct Case {
    const char* name;
    bool wanted, bankSheet;
    std::vector<Sent> sent;
  };
  // kEvMchWinOpenClose carries 0 to open and 1 to close. A pane show is sent with 1 only when a
  // bank sheet is shown.
  const Case cases[] = {
      {"wanted on a bank sheet: opened, its pane shown",
       true,
       true,
       {{kEvCommandStates, 0}, {kEvMchWinOpenClose, 0}, {kEvMchPaneShowHide, 1}}},
      {"wanted elsewhere: opened, its pane waits for a bank sheet",
       true,
       false,
       {{kEvCommandStates, 0}, {kEvMchWinOpenClose, 0}}},
      {"no longer wanted: closed", false, true, {{kEvCommandStates, 0}, {kEvMchWinOpenClose, 1}}},
  };
  for (const Case& c : cases) {
    WindowRig rig;
    RecordedWish wish;
    // The wish starts opposite to the wanted state, so SetWanted has to change it.
    wish.wanted = !c.wanted;
    wish.bankSheet = c.bankSheet;
    indMchWin::SetWanted(c.wanted, wish, rig.events);
    // The sends are checked only after the rig's clock advances by 20, so they need not happen
    // inside SetWanted itself.
    rig.clock.Advance(20);
    EXPECT_EQ(wish.wanted, c.wanted) << c.name;
    EXPECT_EQ(rig.sent, c.sent) << c.name;
  }
}

// The window record keeps the sheet's place in its four further integers: the current
// cell, then the top row before the left column.
TEST(MchWin, ThePlaceInTheWindowRecord) {
  // Column 1, row 7, left column 2 and top row 5 become the record {1, 7, 5, 2}, with the top row
  // placed before the left column.
  const cmcSheetModel::Position at{.col = 1, .row = 7, .leftCol = 2, .topRow = 5};
  EXPECT_EQ(indMchWin::RecordFields(at), (std::array<int, 4>{1, 7, 5, 2}));
  EXPECT_EQ(indMchWin::PositionOf({1, 7, 5, 2}), at);
  // A record of four -1 values reads back as a default Position.
  EXPECT_EQ(indMchWin::PositionOf({-1, -1, -1, -1}), cmcSheetModel::Position{}) << "a fresh record: no place";
}

TEST(MchWin, RefreshAndRecreate) {
  WindowRig rig;
  indMchWin& window = rig.Open(1, 17);
  // The view is cleared so only the refresh's repaints are counted.
  rig.view.Clear();
  rig.events.Send(kEvMchWinRefresh);
  EXPECT_EQ(rig.view.Calls("repaint").size(), 2u) << "every bound cell";

  ASSERT_TRUE(window.Sheet().MoveTo(1, 1));
  // Recreate shows the sheet a second time and returns to the row it was on.
  rig.events.Send(kEvMchWinRecreate);
  EXPECT_EQ(rig.frame.shown.size(), 2u) << "made again";
  EXPECT_EQ(window.Sheet().Row(), 1) << "the place is kept";
}

}  // namespace

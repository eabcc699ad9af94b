// The bank, memory and common sheet kinds the sheet maker makes from a reference.
#include <gtest/gtest.h>

#include <utility>

#include "cell/cmcCellIds.h"
#include "channel/SheetKindRig.h"
#include "channel/sheets/indBankSheet.h"
#include "channel/sheets/indMemorySheet.h"
#include "runtime/cmcEvCodes.h"

namespace {

// Reference of bank 1's sheet; with bank counts {16, 4} its rows start at global channel index 16,
// after the 16 channels of bank 0.
constexpr const char* kBank1 = "[St_ChBank]GI_Sheet_Mch_Lmr,Bank 1";

// The dynamic_cast on a reference throws std::bad_cast when the sheet's hooks are not a bank
// sheet, so a wrong kind ends the test with an exception instead of giving back a null.
indBankSheet& BankOf(indSheetMaker::Sheet& sheet) { return dynamic_cast<indBankSheet&>(*sheet.hooks); }

// Inclusive at both ends: Range(16, 21) gives the six values 16 to 21, and first greater than last
// gives an empty vector.
std::vector<int> Range(int first, int last) {
  std::vector<int> r;
  for (int i = first; i <= last; ++i) r.push_back(i);
  return r;
}

// The [St_ChBank] prefix alone picks the bank kind, with or without the ",Bank 1" suffix; the
// suffix without the prefix picks neither kind, and [St_Common] is not a memory sheet either.
TEST(SheetKinds, TheReferenceChoosesTheKind) {
  struct Case {
    const char* ref;
    bool bank, memory;
  };
  const Case cases[] = {
      {kBank1, true, false},
      {"[St_ChBank]GI_Sheet_Mch_Lmr", true, false},
      {"GI_Sheet_Mdc_Alias,M", false, true},
      {"[St_Common]GI_Sheet_Cond", false, false},
      {"GI_Sheet_Cond,Bank 1", false, false},
  };
  for (const auto& c : cases) {
    // A fresh rig for each case keeps one case's maker state out of the next.
    SheetKindRig rig;
    const auto kind = rig.maker.KindOf(c.ref);
    // At most one of the two flags is true per case; both false means a kind that is neither bank
    // nor memory.
    EXPECT_EQ(dynamic_cast<indBankSheet*>(kind.get()) != nullptr, c.bank) << c.ref;
    EXPECT_EQ(dynamic_cast<indMemorySheet*>(kind.get()) != nullptr, c.memory) << c.ref;
  }
}

TEST(SheetKinds, ABankSheetShowsItsChannelsAndTheNewChannelRow) {
  struct Case {
    const char* name;
    std::vector<int> counts;
    const char* ref;
    std::vector<int> shown;
  };
  // With counts {16, 4}, bank 1 holds global indexes 16 to 19, and 20 is the new-channel row; with
  // {0, 128} the 128 channels and the new-channel row give 129 indexes, 0 to 128.
  const Case cases[] = {
      {"bank 1 counts from the channels of bank 0", {16, 4}, kBank1, {16, 17, 18, 19, 20}},
      {"an empty bank has only the new-channel row", {16, 0}, kBank1, {16}},
      {"bank 0", {3, 4}, "[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0", {0, 1, 2, 3}},
      {"a full bank: 128 channels and the new-channel row", {0, 128}, kBank1, Range(0, 128)},
  };
  for (const auto& c : cases) {
    SheetKindRig rig;
    rig.SetBanks(c.counts);
    auto sheet = rig.maker.Open(c.ref, rig.view);
    // The row count stays kExtendedRows whatever the bank's size; only the shown indexes change.
    EXPECT_EQ(sheet.model->RowCount(), cmcSheetDef::kExtendedRows) << c.name;
    EXPECT_EQ(SheetKindRig::ShownIndexes(*sheet.model), c.shown) << c.name;
    // Cell (1, 1) is bound to the label and the first shown index, so row 1 holds the bank's first
    // channel.
    EXPECT_EQ(sheet.model->CellText(1, 1), std::to_string(CL_Mch_FreqR) + ":" + std::to_string(c.shown.front()))
        << c.name;
  }
}

TEST(SheetKinds, BankSheetTitleAndHeader) {
  struct Case {
    const char* name;
    const char* operation;
    bool smarTrunk;
    std::vector<int> counts;
    const char* title;
    const char* header;
    uint32_t colour;
  };
  // The bank with index 1 is titled "Bank 2". Its 108 is 128 less the 16 + 4 channels of both
  // banks. Without the SmarTrunk flag the title keeps its trailing space, so the header shows two
  // spaces before the parenthesis.
  const Case cases[] = {
      {"a SmarTrunk bank: cyan",
       "Banks",
       true,
       {16, 4},
       "Bank 2: ROAD (SmarTrunk)",
       "Bank 2: ROAD (SmarTrunk) (108 more channels fit)",
       indBankSheet::kSmarTrunkHeaderColour},
      {"another bank: yellow",
       "Banks",
       false,
       {16, 4},
       "Bank 2: ROAD ",
       "Bank 2: ROAD  (108 more channels fit)",
       indBankSheet::kHeaderColour},
      {"no banks in use: the style's title and no header",
       "None",
       true,
       {16, 4},
       "Bank",
       "",
       indBankSheet::kHeaderColour},
  };
  for (const auto& c : cases) {
    // The operation string passed to the rig decides whether banks are in use; with "None" the
    // title falls back to the style's and the header is empty.
    SheetKindRig rig(c.operation);
    rig.SetBanks(c.counts);
    rig.SetBankName(1, "ROAD");
    rig.Banks().SetBankFlag(1, c.smarTrunk);
    rig.Banks().SetBankFlag(0, !c.smarTrunk);  // another bank's flag counts for nothing
    auto sheet = rig.maker.Open(kBank1, rig.view);
    EXPECT_EQ(sheet.model->Title(), c.title) << c.name;
    // HeaderLine builds its text from the style title it is given and returns the colour alongside
    // it.
    const indBankSheet::Header header = BankOf(sheet).HeaderLine(sheet.model->Def().GetStyle().title);
    EXPECT_EQ(header.text, c.header) << c.name;
    EXPECT_EQ(header.colour, c.colour) << c.name;
  }
  // A bank without a name: no colon dangles after its number.
  SheetKindRig rig("Banks");
  rig.SetBanks({16, 4});
  rig.SetBankName(1, "");
  auto unnamed = rig.maker.Open(kBank1, rig.view);
  EXPECT_EQ(unnamed.model->Title(), "Bank 2 ") << "a bank without a name";
  EXPECT_EQ(BankOf(unnamed).HeaderLine("Bank").text.rfind("Bank 2  (", 0), 0u) << "its header line";
  // Both colours are pinned to exact values so that a change to either constant fails here.
  EXPECT_EQ(indBankSheet::kSmarTrunkHeaderColour, 0x00FFFF00u) << "cyan: blue and green";
  EXPECT_EQ(indBankSheet::kHeaderColour, 0x0000FFFFu) << "yellow: green and red";
}

TEST(SheetKinds, BankSheetRowsFollowTheBank) {
  SheetKindRig rig;
  rig.SetBanks({16, 4});
  auto sheet = rig.maker.Open(kBank1, rig.view);
  cmcSheetModel& model = *sheet.model;
  int headerCalls = 0;
  // Counts header redraws, so the refresh event below can be shown to cause exactly one.
  BankOf(sheet).SetHeaderChanged([&] { ++headerCalls; });

  // A channel added after the bank's last one: one more row, as high as the one above.
  rig.SetBanks({16, 5});
  // Recorded view calls are dropped first, so the single layout call counted below comes from the
  // channel added.
  rig.view.Clear();
  rig.events.Send(kEvChannelAdded);
  EXPECT_EQ(SheetKindRig::ShownIndexes(model), Range(16, 21));
  EXPECT_EQ(model.Layout().RowHeight(6), model.Layout().RowHeight(5));
  EXPECT_EQ(rig.view.Calls("layout").size(), 1u);

  // A channel removed: the last row goes and the cursor moves up one.
  ASSERT_TRUE(model.MoveTo(1, 4));
  rig.SetBanks({16, 4});
  rig.events.Send(kEvChannelRemoved);
  EXPECT_EQ(SheetKindRig::ShownIndexes(model), Range(16, 20));
  EXPECT_EQ(model.Row(), 3);

  // The window's buttons move the cursor; the bank query is answered; the header is
  // redrawn on event 29.
  rig.events.Send(kEvBankCursorMove, 0, 2);
  EXPECT_EQ(model.Row(), 5);
  rig.events.Send(kEvBankCursorMove, 0, -1);
  EXPECT_EQ(model.Row(), 4);
  const auto answer = rig.events.Ask(kEvAskBankSheet);
  ASSERT_TRUE(answer);
  // The answer carries the bank the sheet shows, 1 for kBank1.
  EXPECT_EQ(answer->data, 1);
  rig.events.Send(kEvRefreshBankHeader);
  EXPECT_EQ(headerCalls, 1);
}

TEST(SheetKinds, TheWindowFollowsABankSheetsCursor) {
  SheetKindRig rig;
  rig.SetBanks({16, 4});
  auto sheet = rig.maker.Open(kBank1, rig.view);
  // Messages sent while opening are cleared, so only those from the move below are seen.
  rig.sent.clear();
  ASSERT_TRUE(sheet.model->MoveTo(1, 3));
  // Row 1 holds index 16, so row 3 selects 16 + 2 = 18 in the window.
  EXPECT_EQ(rig.Of(kEvMchWinChannelSelected), (std::vector<SheetKindRig::Sent>{{kEvMchWinChannelSelected, 18}}));
}

// A stand-in memory channel window answering the bank query and the collected movement.
struct WindowStandIn {
  // Registers with this as the context pointer; the destructor unregisters, since the rig's events
  // outlive the object.
  explicit WindowStandIn(cmcEvMan& events, int bank, int moved) : events(events), bank(bank), moved(moved) {
    events.Listen(&WindowStandIn::OnEvent, this);
  }
  ~WindowStandIn() { events.Unlisten(&WindowStandIn::OnEvent, this); }
  static void OnEvent(void* self, cmcEvent& e) {
    auto* w = static_cast<WindowStandIn*>(self);
    if (e.mode != cmcEvMode::Asked) return;
    if (e.code == kEvAskMchBank) w->events.Answer(w->bank, 0);
    // std::exchange hands back the pending movement and zeroes it, so a second ask gets 0.
    if (e.code == kEvAskMchCursorMove) w->events.Answer(std::exchange(w->moved, 0), 0);
  }
  cmcEvMan& events;
  int bank;
  int moved;
};

TEST(SheetKinds, ANewBankSheetTakesOverTheWindowsMovement) {
  struct Case {
    const char* name;
    int windowBank;
    int moved;
    int row;               // where the cursor rests
    bool bankChangedSent;  // the window is told to show the sheet's bank
  };
  // With the window on bank 1, the sheet opens at row 1 and moves 2 to row 3; with the window on
  // bank 0 the cursor stays at row 1 and the window is told to change bank.
  const Case cases[] = {
      {"the window on this bank: its movement applies", 1, 2, 3, false},
      {"the window on another bank shows this one", 0, 2, 1, true},
  };
  for (const auto& c : cases) {
    SheetKindRig rig;
    rig.SetBanks({16, 4});
    WindowStandIn window(rig.events, c.windowBank, c.moved);
    auto sheet = rig.maker.Open(kBank1, rig.view);
    EXPECT_EQ(sheet.model->Row(), c.row) << c.name;
    EXPECT_EQ(rig.Of(kEvMchWinBankChanged).size(), c.bankChangedSent ? 1u : 0u) << c.name;
    // Zero in both cases shows that the movement is asked for even when the window shows another
    // bank.
    EXPECT_EQ(window.moved, 0) << c.name << ": taken over once";
  }
}

TEST(SheetKinds, AMemorySheetGrowsAndShrinksWithItsList) {
  SheetKindRig rig;
  rig.Banks().SetMdcAliasCount(2);
  auto sheet = rig.maker.Open("GI_Sheet_Mdc_Alias,M", rig.view);
  cmcSheetModel& model = *sheet.model;
  // Two aliases give indexes 0 and 1, plus 2 for the new-alias row.
  EXPECT_EQ(SheetKindRig::ShownIndexes(model), Range(0, 2)) << "the aliases and the new-alias row";
  ASSERT_TRUE(model.MoveTo(1, 2));

  rig.Banks().SetMdcAliasCount(5);
  rig.events.Send(kEvChannelAdded, 0, 3);
  EXPECT_EQ(SheetKindRig::ShownIndexes(model), Range(0, 5));
  EXPECT_EQ(model.Row(), 2) << "the cursor keeps its cell";

  rig.Banks().SetMdcAliasCount(1);
  rig.events.Send(kEvChannelRemoved, 0, 4);
  EXPECT_EQ(SheetKindRig::ShownIndexes(model), Range(0, 1));
  // With one alias, index 0 sits on row 1 and the new-alias row sits on row 2, so the cursor's row
  // still exists.
  EXPECT_EQ(model.Row(), 2) << "still shown";
  ASSERT_TRUE(model.MoveTo(1, 2));
  rig.Banks().SetMdcAliasCount(0);
  rig.events.Send(kEvChannelRemoved, 0, 1);
  // With no aliases only the new-alias row remains, on row 1.
  EXPECT_EQ(model.Row(), 1) << "its row went: the one above";
}

TEST(SheetKinds, CommonSheetModelConditions) {
  // The ":(...)" lines are directives and never shown. On PMR, Only_Lmr 3 hides the three lines
  // after it (lmr 1, lmr 2 and the SelectOFF directive), which leaves first and after.
  const std::vector<std::string> cells = {"first", ":(Only_Lmr 3)", "lmr 1", "lmr 2", ":(SelectOFF)", "after"};
  struct Case {
    const char* name;
    const char* ref;
    int family;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"Only_Lmr 3 on PMR skips three lines", "[St_Common]GI_Sheet_Cond", 1, {"first", "after"}},
      {"on LMR it skips nothing", "[St_Common]GI_Sheet_Cond", 0, {"first", "lmr 1", "lmr 2", "after"}},
      {"a plain sheet does not know the condition", "GI_Sheet_Cond", 1, {"first", "lmr 1", "lmr 2", "after"}},
  };
  for (const auto& c : cases) {
    SheetKindRig rig("Banks", cells);
    // Family 0 is LMR and family 1 is PMR, as the case names show.
    rig.model.family = c.family;
    auto sheet = rig.maker.Open(c.ref, rig.view);
    std::vector<std::string> rows;
    for (int r = 0; r < sheet.model->RowCount(); ++r) rows.push_back(sheet.model->CellText(0, r));
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

}  // namespace

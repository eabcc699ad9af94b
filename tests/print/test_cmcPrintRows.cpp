// What a printout leaves out and where its pages break: the record rows that hold no
// record (an empty channel slot, the New row) unless every row is asked for, the
// headings with nothing under them, a page that would end on a heading, a unit column
// torn from its values, a list's sheet with nothing left, and the turned page where it
// saves pages.
#include <gtest/gtest.h>

#include "cell/cmcCellIds.h"
#include "print/PrintRig.h"
#include "print/cmcPrintRows.h"
#include "print/cmcPrintRun.h"
#include "print/cmcSheetPrinter.h"

namespace {

// A bank-like sheet: the fixed column numbers the channels (bound, so a row is a
// record), the values show only for the channels below `used`.
std::vector<std::string> Bank(int rows) {
  std::vector<std::string> lines = {"#B_Style",     "(FixedCols=1)(FixedRows=1)(TitleString=Bank)",
                                    "#B_BasicCell", "{WH}",
                                    "#B_Cells",     "Channel|Receive|Transmit"};
  lines.push_back(":(LoopFrom " + std::to_string(rows) + ")");
  lines.push_back("{(%CT_Mch.CL_Mch_No[0])}|{(%CT_Mch.CL_Mch_FreqR[0])}|{(%CT_Mch.CL_Mch_FreqT[0])}");
  lines.push_back(":(LoopTo)");
  lines.push_back("#");
  return lines;
}

// A settings sheet: headings (bold static rows), items with a value and a unit.
std::vector<std::string> Settings(const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {"#C_Style", "(FixedCols=1)(TitleString=Common)", "#C_BasicCell", "{WH}",
                                    "#C_Cells"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.push_back("#");
  return lines;
}
const std::string kHeading = "{(Font=,,,,,fsBold,)}";
const std::string kItem = "Item|{(%CT_Null.CL_Comm_UserPassword)}|unit";

// Channels from `used` on show nothing, as an empty slot and the New row do.
void UseChannels(PrintRig& rig, int used) {
  rig.shows = [used](const cmcCellObj& cell) {
    if (cell.label == CL_Mch_No) return cell.index < used ? std::to_string(cell.index + 1) : std::string("New");
    return cell.index < used ? "L" + std::to_string(cell.label) + ":" + std::to_string(cell.index) : std::string();
  };
}

std::shared_ptr<cmcSheetModel> Built(PrintRig& rig, const std::string& key) {
  return rig.Setup().sheets(key, {.measure = &rig.measure, .fixedFontHeight = -83, .printing = true, .printScale = 6});
}

std::vector<bool> LeftOut(PrintRig& rig, const std::string& key, bool allRows) {
  auto sheet = Built(rig, key);
  return cmcPrintRows::Of(*sheet, allRows).leftOut;
}

TEST(PrintRows, RecordRowsWithoutARecordAreLeftOutUnlessEveryRowIsAsked) {
  PrintRig rig(Bank(6));
  UseChannels(rig, 4);
  EXPECT_EQ(LeftOut(rig, "B", false), (std::vector<bool>{false, false, false, false, false, true, true}))
      << "channels 5 and 6 show only their number: empty slots";
  EXPECT_EQ(LeftOut(rig, "B", true), std::vector<bool>(7, false)) << "every row asked for";
}

TEST(PrintRows, HeadingsGoWithTheirRowsAndGoWhenTheyHaveNone) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<bool> leftOut;
  };
  const Case cases[] = {
      {"a heading over an item stays", {kHeading + "PTT", kItem}, {false, false}},
      {"a heading followed by another heading goes",
       {kHeading + "PTT", kHeading + "Display", kItem},
       {true, false, false}},
      {"a heading at the end goes", {kHeading + "PTT", kItem, kHeading + "Display"}, {false, false, true}},
      {"a blank row under a heading is nothing under it",
       {kHeading + "PTT", "", kHeading + "Display", kItem},
       {true, false, false, false}},
      {"a row of plain static text is no heading", {"Note", "Another note"}, {false, false}},
  };
  for (const Case& c : cases) {
    PrintRig rig(Settings(c.rows));
    EXPECT_EQ(LeftOut(rig, "C", false), c.leftOut) << c.name;
  }
}

TEST(PrintRows, NoPageEndsOnAHeadingAndUnitsStayWithTheirValues) {
  PrintRig rig(Settings({kHeading + "A", kItem, kItem, kHeading + "B", "", kItem}));
  auto sheet = Built(rig, "C");
  const cmcPrintRows::Plan plan = cmcPrintRows::Of(*sheet, false);
  EXPECT_EQ(plan.rowMayStart, (std::vector<bool>{true, false, true, true, false, false}))
      << "the rows under a heading (the blank one too) do not start a page";
  EXPECT_EQ(plan.colMayStart, (std::vector<bool>{true, true, false})) << "the unit column goes with its values";
}

// A page split as the sheet printer does it ends on a heading nowhere, wherever the
// page breaks fall: the sheets begin with 0 to 5 items, which moves every heading.
TEST(PrintRows, PrintedPagesNeverEndOnAHeading) {
  for (int offset = 0; offset <= 5; ++offset) {
    std::vector<std::string> rows(static_cast<size_t>(offset), kItem);
    for (int h = 0; h < 40; ++h) {
      rows.push_back(kHeading + "Section " + std::to_string(h));
      rows.push_back(kItem);
    }
    PrintRig rig(Settings(rows));
    cmcSheetPrinter printer(rig.Setup());
    KeptPages kept;
    ASSERT_GT(printer.Print("C", &kept), 1);
    for (size_t p = 0; p < kept.pages.size(); ++p) {
      std::string last;
      for (const cmcCellPaintPlan& cell : kept.drawn[p].cells)
        if (cell.rect.left == kept.frames[p].inner.left && !cell.lines.empty()) last = cell.lines.front().text;
      EXPECT_EQ(last.rfind("Section", 0), std::string::npos)
          << offset << " items first: page " << p + 1 << " ends on the heading " << last;
    }
  }
}

TEST(PrintRows, AListLeavesOutASheetWithNothingLeftButOneSheetPrintsItsCaptions) {
  PrintRig rig(Bank(4));
  UseChannels(rig, 0);
  cmcSheetPrinter::Setup setup = rig.Setup();
  EXPECT_EQ(cmcSheetPrinter(setup).Print("B"), 1) << "printed alone: the captions show the bank is empty";
  setup.leaveOutEmptySheets = true;
  EXPECT_EQ(cmcSheetPrinter(setup).Print("B"), 0) << "in a list: an empty bank prints no page";
  setup.allRows = true;
  EXPECT_EQ(cmcSheetPrinter(setup).Print("B"), 1) << "every row asked for";
}

TEST(PrintRows, AWideSheetTurnsThePageWhereThatSavesPages) {
  // 12 columns of 20 characters (868 pixels each): 5 fit across an upright page (three
  // pages), 7 across a turned one (two).
  std::vector<std::string> lines = {"#W_Style", "(FixedCols=1)(FixedRows=1)", "#W_BasicCell", "{WH}", "#W_Cells"};
  std::string caption = "No", data = "1";
  for (int k = 0; k < 12; ++k) caption += "|C", data += "|" + std::string(20, 'a');
  lines.insert(lines.end(), {caption, data, data, "#"});
  PrintRig rig(lines);
  cmcSheetPrinter::Setup setup = rig.Setup();
  const int upright = cmcSheetPrinter(setup).Print("W");
  setup.turn = true;
  cmcSheetPrinter printer(setup);
  KeptPages kept;
  const int turned = printer.Print("W", &kept);
  EXPECT_LT(turned, upright);
  for (const dst_Preview& page : kept.pages) {
    EXPECT_TRUE(page.landscape);
    EXPECT_EQ(page.frame, (cmcSheetRect{236, 236, 7016 - 236, 4960 - 236})) << "the same margins, turned";
  }
  RecordingDocument document;
  cmcPrintRun run(document, setup);
  EXPECT_EQ(run.Count({"W"}), turned);
  run.Sheet("W");
  EXPECT_EQ(document.turned, std::vector<bool>(static_cast<size_t>(turned), true)) << "the document's pages turn";
}

}  // namespace

// Every page of the whole tree as a dealer files it, on A4 at 10 points with the PDF
// writer's measure, for each model type on its initial image: the pages it takes (at
// most half of what printing every row of every sheet took), no page whose rows all
// show nothing, no page that ends on a heading, no value cut on paper, and the same
// pages for the printer as for a PDF file of the same paper.
#include <gtest/gtest.h>

#include <QPrinter>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli/indCliSession.h"
#include "print/cmcPrintRows.h"
#include "print/cmcPrintRun.h"
#include "print/cmcPrintTexts.h"
#include "print/ui/cuiPrintDocument.h"
#include "sheet/cmcSheetLayoutCheck.h"
#include "shell/indPrintSheets.h"
#include "shell/indSheetRender.h"
#include "support/ProgramDir.h"
#include "support/QtApplication.h"

namespace {

struct ModelType {
  const char* image;
  int before;  // the pages the tree took when every row of every sheet printed
};
// The whole tree on A4 at 10 points before empty rows and sheets were left out and
// pages turned.
constexpr ModelType kTypes[] = {{"RX93LMR.qcl", 69}, {"RX93PMR.qcl", 78}, {"RX93QPMR.qcl", 87}, {"RX93DPMR.qcl", 65}};

// One model type's tree, laid out on a document's paper.
struct Tree {
  explicit Tree(const char* image) : session(err, dir.Dir()) {
    EnsureApp();
    if (session.Main().OpenCloneFile(dir.Dir() + image, false)) ADD_FAILURE() << err.str();
    render.emplace(session.Main(), session.Overlay(), session.Events(), session.Dispatch());
    for (const auto& sheet : render->TreeSheets()) keys.push_back(sheet.ref);
  }

  cmcSheetPrinter::Setup SetupFor(const cmcPrintDocument& document, const indSheetMaker& maker) {
    const cmcPrintTexts texts = cmcPrintTexts::Read(session.Overlay(), "1.0");
    cmcSheetPrinter::Setup setup =
        texts.SetupFor(document.Metrics(), document.Measure(), indPrintSheets::Of(maker), 10);
    setup.leaveOutEmptySheets = true;
    return setup;
  }

  // Lays every sheet out and hands each page with its sheet to the visitor.
  using Visit = std::function<void(cmcSheetModel&, const dst_Preview&)>;
  int Lay(const cmcPrintDocument& document, const Visit& visit) {
    const indSheetMaker maker = render->Maker(document.Measure());
    cmcSheetPrinter printer(SetupFor(document, maker));
    struct Pages : cmcSheetPrinter::Pages {
      const Visit& visit;
      explicit Pages(const Visit& v) : visit(v) {}
      void Page(cmcSheetModel& sheet, const dst_Preview& page, const cmcPageFrame&) override {
        if (visit) visit(sheet, page);
      }
    } pages(visit);
    int count = 0;
    for (const std::string& key : keys) count += printer.Print(key, &pages);
    return count;
  }

  ProgramDir dir;
  std::ostringstream err;
  indCliSession session;
  std::optional<indSheetRender> render;
  std::vector<std::string> keys;
};

// The non-fixed rows a page prints.
std::vector<int> RowsOf(const cmcSheetModel& sheet, const dst_Preview& page) {
  std::vector<int> rows;
  for (int r = page.firstRow; r < page.firstRow + page.rowCount; ++r)
    if (sheet.Layout().RowHeight(r) > 0) rows.push_back(r);
  return rows;
}

TEST(PrintedTree, TakesAtMostHalfThePagesAndNoPageIsEmpty) {
  for (const ModelType& type : kTypes) {
    Tree tree(type.image);
    const auto paper = cuiPrintDocument::ForPaper(QPageSize(QPageSize::A4));
    std::vector<std::string> empty;
    const int pages = tree.Lay(*paper, [&](cmcSheetModel& sheet, const dst_Preview& page) {
      // A page shows something when one of its rows does in one of its columns, the
      // fixed ones too, unless all the row shows is its number (a slot without a record).
      bool shows = false;
      std::vector<int> cols;
      for (int k = 0; k < sheet.Layout().FixedCols(); ++k) cols.push_back(k);
      for (int k = page.firstCol; k < page.firstCol + page.colCount; ++k) cols.push_back(k);
      for (const int r : RowsOf(sheet, page)) {
        if (cmcPrintRows::KindOf(sheet, r) == cmcPrintRows::Kind::kEmptyRecord) continue;
        for (const int k : cols) shows = shows || (sheet.Layout().ColWidth(k) > 0 && cmcPrintRows::Shows(sheet, k, r));
      }
      if (!shows)
        empty.push_back(page.key + " rows " + std::to_string(page.firstRow) + " columns " +
                        std::to_string(page.firstCol) + "+" + std::to_string(page.colCount));
    });
    std::cout << type.image << ": " << pages << " pages, " << type.before << " before\n";
    EXPECT_LE(pages, type.before / 2) << type.image;
    EXPECT_TRUE(empty.empty()) << type.image << ": pages that show nothing:\n" << ::testing::PrintToString(empty);
  }
}

TEST(PrintedTree, NoPageEndsOnAHeading) {
  for (const ModelType& type : kTypes) {
    Tree tree(type.image);
    const auto paper = cuiPrintDocument::ForPaper(QPageSize(QPageSize::A4));
    std::vector<std::string> faults;
    tree.Lay(*paper, [&](cmcSheetModel& sheet, const dst_Preview& page) {
      const std::vector<int> rows = RowsOf(sheet, page);
      if (!rows.empty() && cmcPrintRows::KindOf(sheet, rows.back()) == cmcPrintRows::Kind::kHeading)
        faults.push_back(page.key + " ends on row " + std::to_string(rows.back()) + " " +
                         sheet.CellText(0, rows.back()));
    });
    EXPECT_TRUE(faults.empty()) << type.image << ":\n" << ::testing::PrintToString(faults);
  }
}

TEST(PrintedTree, NoValueIsCutOnPaper) {
  for (const ModelType& type : kTypes) {
    Tree tree(type.image);
    const auto paper = cuiPrintDocument::ForPaper(QPageSize(QPageSize::A4));
    std::string faults;
    std::vector<std::string> checked;
    tree.Lay(*paper, [&](cmcSheetModel& sheet, const dst_Preview& page) {
      if (std::find(checked.begin(), checked.end(), page.key) != checked.end()) return;
      checked.push_back(page.key);
      faults += cmcSheetLayoutCheck::Describe(sheet, cmcSheetLayoutCheck::Check(sheet));
    });
    EXPECT_EQ(faults, "") << type.image;
  }
}

TEST(PrintedTree, ThePrinterTakesThePagesOfAPdfFileOfTheSamePaper) {
  Tree tree("RX93PMR.qcl");
  const auto pdf = cuiPrintDocument::ForPaper(QPageSize(QPageSize::A4));
  // A printer of another resolution than the PDF writer's.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  ASSERT_NE(printer.resolution(), cuiPrintDocument::kPdfDpi);
  const auto job = cuiPrintDocument::ForPrinter(printer);
  EXPECT_EQ(job->Metrics().pageWidth, pdf->Metrics().pageWidth);
  EXPECT_EQ(job->Metrics().dpiY, pdf->Metrics().dpiY);
  std::vector<dst_Preview> onPdf, onPrinter;
  tree.Lay(*pdf, [&](cmcSheetModel&, const dst_Preview& page) { onPdf.push_back(page); });
  tree.Lay(*job, [&](cmcSheetModel&, const dst_Preview& page) { onPrinter.push_back(page); });
  EXPECT_EQ(onPrinter.size(), onPdf.size());
  EXPECT_TRUE(onPrinter == onPdf) << "every page the same";
  job->Abort();
}

}  // namespace

#pragma once
// Printing without a printer: a measure of known size that follows the font (a
// character is half the font height wide, a line the font height high), a canvas that
// records what is drawn, a document that records its pages, and sheets from a small
// in-memory overlay built as printing builds them. The overlay also holds the texts
// printing reads; bound cells show "L<label>:<index>".
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellObj.h"
#include "overlay/cmcGTex.h"
#include "print/cmcPrintCanvas.h"
#include "print/cmcPrintDocument.h"
#include "print/cmcSheetPrinter.h"
#include "sheet/cmcSheetHooks.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/cmcTextMeasure.h"
#include "support/RecordingSheetView.h"

struct FontMeasure : cmcTextMeasure {
  static int Height(const cmcCellFont& font) { return std::max(1, std::abs(font.height)); }
  int LineWidth(std::string_view line, const cmcCellFont& font) const override {
    return static_cast<int>(line.size()) * std::max(1, Height(font) / 2);
  }
  int LineHeight(const cmcCellFont& font) const override { return Height(font); }
};

// Every drawing call as a short line: "cell x,y text", "text x,y text", "fill l,t,r,b".
struct RecordingCanvas : cmcPrintCanvas {
  void Cell(const cmcCellPaintPlan& plan) override {
    std::string text;
    for (const auto& line : plan.lines) text += line.text;
    cells.push_back(plan);
    calls.push_back("cell " + std::to_string(plan.rect.left) + "," + std::to_string(plan.rect.top) + " " + text);
  }
  void Text(const std::string& text, const cmcCellFont& font, int x, int y) override {
    fonts.push_back(font);
    calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
  }
  void Fill(const cmcSheetRect& r, uint32_t) override {
    calls.push_back("fill " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                    "," + std::to_string(r.bottom));
  }
  std::vector<std::string> calls;
  std::vector<cmcCellPaintPlan> cells;
  std::vector<cmcCellFont> fonts;
};

// A 600-dot A4 page unless told otherwise; records its pages and how it ended.
struct RecordingDocument : cmcPrintDocument {
  explicit RecordingDocument(dst_PrintMetrics metrics = {4960, 7016, 600, 600}) : metrics_(metrics) {}
  dst_PrintMetrics Metrics() const override { return metrics_; }
  const cmcTextMeasure& Measure() const override { return measure; }
  bool NewPage(bool landscape) override {
    if (failStart) return false;
    pages.emplace_back();
    turned.push_back(landscape);
    return true;
  }
  cmcPrintCanvas& Canvas() override { return pages.back(); }
  bool End() override {
    ended = true;
    return !failEnd;
  }
  void Abort() override { aborted = true; }
  std::string Failure() const override { return failStart || failEnd ? "out.pdf: Permission denied" : ""; }

  FontMeasure measure;
  std::vector<RecordingCanvas> pages;
  std::vector<bool> turned;  // each page's orientation: landscape
  bool ended = false;
  bool aborted = false;
  bool failStart = false;
  bool failEnd = false;

 private:
  dst_PrintMetrics metrics_;
};

// The sheets named in the overlay lines given, each "<name>_Style", "_BasicCell" and
// "_Cells", with the texts printing reads.
struct PrintRig {
  explicit PrintRig(const std::vector<std::string>& sheetLines) {
    lines = {"#GI_Sys_AppTitle",
             "Test Kit",
             "#GI_Sys_Rev",
             "Rev. %s",
             "#GI_Sys_Maker",
             "Maker Inc.",
             "#GI_Sys_Printer_Margins",
             "10, 10, 10, 10",
             "#GI_Sys_Printer_FrameFont",
             "8",
             "#GI_Sys_Printer_NoPrinter",
             "No printer is installed.",
             "#GI_Sys_Printer_PrintingDialog",
             "Printing",
             "Printing the sheets...",
             "Cancel",
             "#GI_Sys_Printer_PdfDialog",
             "Export PDF",
             "Writing the PDF file...",
             "Cancel",
             "#GI_Sys_Printer_PdfFailed",
             "The PDF file cannot be written.",
             "#GI_Sys_Printer_Failed",
             "The printer did not take the pages.",
             "#GI_Sys_Dialog_FPdf",
             "pdf",
             "PDF files (*.pdf)",
             "#GI_Sys_Printer_PageLine",
             "%1 | %2%3 | %4",
             " | serial %1",
             "page %1 of %2",
             "%Y-%m-%d",
             "#GI_Sys_Printer_PdfWritten",
             "Written: %1",
             "#GI_AppInd_ModelName",
             "LMR",
             "PMR",
             "PMR with QARN",
             "dPMR446"};
    lines.insert(lines.end(), sheetLines.begin(), sheetLines.end());
    lines.push_back("#End_Of_Ovl");
    overlay.SetLines(lines);
  }

  // Builds the sheet as printing asks, and records what it asked for.
  cmcSheetPrinter::Sheets Sheets() {
    return [this](const std::string& key, const cmcSheetModel::BuildOptions& options) {
      builds.push_back(options);
      keys.push_back(key);
      auto sheet = std::make_shared<cmcSheetModel>(cmcSheetModel::Seams{.overlay = overlay,
                                                                        .view = view,
                                                                        .hooks = hooks,
                                                                        .answer =
                                                                            [this](cmcCellCapsule& c, bool act) {
                                                                              if (!act) c.outputText = shows(*c.cell);
                                                                              return uint8_t{0};
                                                                            }},
                                                   key, cmcSheetDef::Model{});
      sheet->Build(options);
      return sheet;
    };
  }

  // A sheet printer for a 600-dot A4 page with 10 mm margins, upright.
  cmcSheetPrinter::Setup Setup(int fontPoints = 10) {
    return {.sheets = Sheets(),
            .measure = &measure,
            .page = page,
            .area = {236, 236, 4960 - 236, 7016 - 236},
            .fontPoints = fontPoints,
            .frameFontPoints = 8,
            .program = "Test Kit Rev. 1.0",
            .maker = "Maker Inc.",
            .identity = "S.qcl | LMR",
            .turn = false};
  }

  // What a bound cell shows: "L<label>:<index>" unless a test says otherwise.
  std::function<std::string(const cmcCellObj&)> shows = [](const cmcCellObj& cell) {
    return "L" + std::to_string(cell.label) + ":" + std::to_string(cell.index);
  };
  std::vector<std::string> lines;
  cmcGTex overlay;
  RecordingSheetView view;
  cmcSheetHooks hooks;
  FontMeasure measure;
  dst_PrintMetrics page{4960, 7016, 600, 600};
  std::vector<cmcSheetModel::BuildOptions> builds;
  std::vector<std::string> keys;
};

// Keeps every page laid out, with the text of its first cell on each row.
struct KeptPages : cmcSheetPrinter::Pages {
  void Page(cmcSheetModel& sheet, const dst_Preview& page, const cmcPageFrame& frame) override {
    RecordingCanvas canvas;
    cmcSheetPrinter::Paint(sheet, page, frame, canvas);
    pages.push_back(page);
    drawn.push_back(canvas);
    frames.push_back(frame);
  }
  bool Cancelled() override { return stopAfter >= 0 && static_cast<int>(pages.size()) >= stopAfter; }
  std::vector<dst_Preview> pages;
  std::vector<RecordingCanvas> drawn;
  std::vector<cmcPageFrame> frames;
  int stopAfter = -1;
};

inline void PrintTo(const cmcSheetRect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

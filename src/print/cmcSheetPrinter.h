#pragma once
// Lays sheets out on printed pages and draws them: the sheet a key names is built at
// the page's resolution with the print font, the rows that hold nothing left out
// (cmcPrintRows), framed by the page frame, split into pages of whole columns and rows
// with the fixed ones on every page, upright or turned, whichever takes fewer pages,
// and where a page's piece is still too wide or too high its font is shrunk and the
// sheet built again (at most three times; the smaller font stays for the sheet's later
// pages). Each page goes to a receiver as a record (dst_Preview) with the sheet as
// built for it: the printer and the PDF draw it at once, the preview keeps the record
// and draws it again on demand (Render) with the same painting.
#include <functional>
#include <memory>
#include <string>

#include "print/cmcPageFrame.h"
#include "print/cmcPrintRows.h"
#include "print/dst_Preview.h"
#include "print/dst_PrintMetrics.h"
#include "sheet/cmcSheetModel.h"

class cmcPrintCanvas;
class cmcTextMeasure;

class cmcSheetPrinter {
 public:
  // Shrinking a page's font to fit is tried at most this many times.
  static constexpr int kMaxFits = 3;

  // The sheet a key names, built with the options (which ask for printing); none for a
  // key that names no sheet. The model keeps whatever else the sheet needs alive.
  using Sheets =
      std::function<std::shared_ptr<cmcSheetModel>(const std::string& key, const cmcSheetModel::BuildOptions& options)>;

  struct Setup {
    Sheets sheets;
    const cmcTextMeasure* measure = nullptr;  // the page's; required
    dst_PrintMetrics page;
    cmcSheetRect area;                   // the printable area inside the margins
    int fontPoints = 10;                 // the print font size
    int frameFontPoints = 8;             // the header's and footer's
    std::string program;                 // the header's right text
    std::string maker;                   // the footer's
    std::string identity;                // the line under the header: file, model, date
    std::string pageNumber = "%1 / %2";  // its right part: "%1" the page, "%2" the count
    bool allRows = false;                // print the rows that hold no record too
    bool leaveOutEmptySheets = false;    // a sheet whose rows are all left out prints no page
    bool turn = true;                    // a sheet may be printed on turned pages
  };

  // What happens to the pages laid out.
  class Pages {
   public:
    virtual ~Pages() = default;
    // One page: its sheet as built for it, its record and its frame.
    virtual void Page(cmcSheetModel& sheet, const dst_Preview& page, const cmcPageFrame& frame) = 0;
    // Asked before each page: true stops the sheet there.
    virtual bool Cancelled() { return false; }
  };

  explicit cmcSheetPrinter(Setup setup) : setup_(std::move(setup)) {}

  const Setup& Settings() const { return setup_; }
  void SetFontPoints(int points) { setup_.fontPoints = points; }
  void SetAllRows(bool allRows) { setup_.allRows = allRows; }
  // The metrics of a page, upright or turned.
  dst_PrintMetrics PageOf(bool landscape) const { return landscape ? setup_.page.Turned() : setup_.page; }

  // Lays the sheet out and hands each page to pages (none: the pages are only
  // counted); returns the number of pages. A sheet that is not printable has none.
  int Print(const std::string& key, Pages* pages = nullptr);
  // Draws a page laid out before, from its record, as page number of pages.
  void Render(const dst_Preview& page, int number, int pages, cmcPrintCanvas& canvas);
  // The frame numbered as page number of pages.
  cmcPageFrame Numbered(const cmcPageFrame& frame, int number, int pages) const;

  // Draws the frame and, from the inner frame's top left, the fixed cells and the
  // page's cells.
  static void Paint(cmcSheetModel& sheet, const dst_Preview& page, const cmcPageFrame& frame, cmcPrintCanvas& canvas);
  // What the fixed cells and the page's cells cover when drawn from (left, top).
  static cmcSheetRect Content(const cmcSheetModel& sheet, const dst_Preview& page, int left, int top);

 private:
  // The sheet built with the font and its rows left out as printing leaves them; the
  // plan says which and where its pages may break.
  std::shared_ptr<cmcSheetModel> Build(const std::string& key, int fontHeight,
                                       cmcPrintRows::Plan* plan = nullptr) const;
  cmcPageFrame Frame(const cmcSheetModel& sheet, bool landscape) const;
  // The printable area of an upright or a turned page: the same margins on each side.
  cmcSheetRect Area(bool landscape) const;

  Setup setup_;
};

#pragma once
// What of a built sheet a printout shows and where its pages may break. A record row
// (its row caption in a fixed column bound to a setting, such as a channel's number)
// whose other cells all show nothing holds no record: an empty channel slot, or the row
// that adds a new one; it is left out unless every row is asked for. A heading (a row
// of bold static text only) with no printed row under it before the next heading or the
// end is left out always, and a page never ends on a heading. A column of static texts
// beside a column of values (units, notes) stays on the page of its values.
#include <vector>

class cmcSheetModel;

class cmcPrintRows {
 public:
  struct Plan {
    std::vector<bool> leftOut;      // a row shown on screen and not printed
    std::vector<bool> rowMayStart;  // a row may start a page (not the one under a heading)
    std::vector<bool> colMayStart;  // a column may start a page
    int rowsLeft = 0;               // the non-fixed rows printed
    int rowsLeftOut = 0;            // the non-fixed rows shown on screen but not printed
  };

  // allRows: keep the record rows that hold no record.
  static Plan Of(cmcSheetModel& sheet, bool allRows);
  // Hides the rows the plan leaves out on the sheet (cmcSheetModel::HideRow).
  static void Apply(const Plan& plan, cmcSheetModel& sheet);

  // Whether a cell shows anything: its own text, or a setting's text or drawing (the
  // radio's display characters).
  static bool Shows(cmcSheetModel& sheet, int col, int row);
  // A row of the sheet, as the rules see it: a blank row has no text and no setting.
  enum class Kind { kOther, kEmptyRecord, kHeading, kBlank };
  static Kind KindOf(cmcSheetModel& sheet, int row);
};

#pragma once
// Whether a built sheet gives every text it paints room: each line a cell (or a joined
// group, from its first cell) lays out must end inside the cell's or the group's
// rectangle, horizontally and vertically, exactly as the painter would draw it. A value
// column narrower than its values, a row lower than its text and a joined text wider
// than its cells all show up as a text that does not fit; what the value layer draws
// (display characters) must stay on its cell too. Runs without a window on the
// model's own paint plans, so it measures with whatever the sheet was built with.
#include <string>
#include <vector>

class cmcSheetModel;

class cmcSheetLayoutCheck {
 public:
  struct Fault {
    int col = 0;
    int row = 0;
    std::string text;  // the line that does not fit
    std::string why;   // "too wide", "too high" or "drawn outside", with the sizes
  };

  // Checks every shown cell of the sheet; the sheet is scrolled home and given a client
  // area that shows every cell, and keeps them.
  static std::vector<Fault> Check(cmcSheetModel& sheet);
  // One line per fault: the sheet reference, the cell, the text and why.
  static std::string Describe(const cmcSheetModel& sheet, const std::vector<Fault>& faults);
};

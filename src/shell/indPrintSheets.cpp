#include "shell/indPrintSheets.h"

#include <memory>

#include "sheet/cmcNoSheetView.h"

cmcSheetPrinter::Sheets indPrintSheets::Of(const indSheetMaker& maker) {
  // Printed sheets have no window: nothing follows them.
  const auto window = std::make_shared<cmcNoSheetView>();
  return [&maker, window](const std::string& key, const cmcSheetModel::BuildOptions& options) {
    // The model is handed out; its kind and the window go with it.
    struct Held {
      std::shared_ptr<cmcNoSheetView> window;
      indSheetMaker::Sheet sheet;
    };
    auto held = std::make_shared<Held>(Held{window, maker.OpenForPrinting(key, *window, options)});
    return std::shared_ptr<cmcSheetModel>(held, held->sheet.model.get());
  };
}

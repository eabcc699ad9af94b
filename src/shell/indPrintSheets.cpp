#include "shell/indPrintSheets.h"

#include <memory>

#include "sheet/cmcSheetView.h"

namespace {

// Printed sheets have no window: nothing follows them.
struct NoWindow : cmcSheetView {
  void Repaint(int, int) override {}
  void LayoutChanged() override {}
  void OpenEditor(int, int, const std::string&, int, int) override {}
  void HideEditor() override {}
  void SetPopupMenu(const std::string&) override {}
};

}  // namespace

cmcSheetPrinter::Sheets indPrintSheets::Of(const indSheetMaker& maker) {
  const auto window = std::make_shared<NoWindow>();
  return [&maker, window](const std::string& key, const cmcSheetModel::BuildOptions& options) {
    // The model is handed out; its kind and the window go with it.
    struct Held {
      std::shared_ptr<NoWindow> window;
      indSheetMaker::Sheet sheet;
    };
    auto held = std::make_shared<Held>(Held{window, maker.OpenForPrinting(key, *window, options)});
    return std::shared_ptr<cmcSheetModel>(held, held->sheet.model.get());
  };
}

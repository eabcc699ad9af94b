#include "shell/indPrintSheets.h"

#include <memory>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "cell/indActiveCell.h"
#include "overlay/cmcTextUtil.h"
#include "sheet/cmcNoSheetView.h"
#include "shell/indMain.h"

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

cmcPrintTexts::Identity indPrintSheets::IdentityOf(const indMain& main, indActiveCell& dispatch, std::time_t when) {
  // The serial number as the clone information sheet shows it; nothing before the
  // radio was identified.
  cmcCellObj cell;
  cell.category = CT_Null;
  cell.label = CL_CloneInfo_Esn;
  cmcCellCapsule request;
  request.cell = &cell;
  const std::string serial = dispatch.Dispatch(request, false) == 0 ? cmcTrim(request.outputText) : std::string();
  return {.file = main.FileNamePart(), .modelType = main.ModelType(), .serial = serial, .when = when};
}

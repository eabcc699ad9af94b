/*
 * Turns sheet references into sheet kinds and sheet models over the service set it was built with.
 * KindOf picks the hooks from the reference's kind, Make wires a model to the services, and Build
 * sets the model's position and variant and lays it out. Open and OpenForPrinting pair hooks with
 * a model and call Attach only after building, so a bank sheet's pending cursor movement lands on
 * a built sheet.
 */
#include "channel/sheets/indSheetMaker.h"

#include <algorithm>

#include "channel/sheets/indBankSheet.h"
#include "channel/sheets/indMemorySheet.h"
#include "sheet/cmcSheetRef.h"

std::unique_ptr<indSheetKind> indSheetMaker::KindOf(const std::string& ref, bool printing) const {
  const cmcSheetRef sheet(ref);
  const Services& s = services_;
  switch (sheet.SheetKind()) {
    case cmcSheetRef::Kind::kBank:
      // A negative bank becomes bank 0. A kind made for printing is made as not on screen.
      return std::make_unique<indBankSheet>(s.overlay, s.events, s.image, s.defaults, std::max(sheet.Bank(), 0),
                                            !printing);
    case cmcSheetRef::Kind::kMemory:
      return std::make_unique<indMemorySheet>(s.events, s.image, s.defaults);
    default:
      return std::make_unique<indSheetKind>();
  }
}

std::unique_ptr<cmcSheetModel> indSheetMaker::Make(const std::string& ref, cmcSheetView& view, cmcSheetHooks& hooks,
                                                   bool announce) const {
  const Services& s = services_;
  // With announce false the model gets no event manager. Without a model function it uses a
  // default Model.
  return std::make_unique<cmcSheetModel>(cmcSheetModel::Seams{.overlay = s.overlay,
                                                              .view = view,
                                                              .hooks = hooks,
                                                              .answer = s.answer,
                                                              .events = announce ? &s.events : nullptr,
                                                              .widths = s.widths,
                                                              .waiter = s.waiter,
                                                              .busy = s.busy},
                                         ref, s.model ? s.model() : cmcSheetDef::Model());
}

std::unique_ptr<cmcSheetModel> indSheetMaker::Build(const std::string& ref, cmcSheetView& view, cmcSheetHooks& hooks,
                                                    const cmcSheetModel::Position& at, bool modelSheet) const {
  auto model = Make(ref, view, hooks, true);
  // Set before Build, so the layout starts at this position and in this variant.
  model->SetModelSheet(modelSheet);
  model->SetRememberedPosition(at);
  // The zoom is 100 when no zoom function is given.
  model->Build({.measure = &services_.measure, .zoomPercent = Zoom()});
  return model;
}

indSheetMaker::Sheet indSheetMaker::Open(const std::string& ref, cmcSheetView& view,
                                         const cmcSheetModel::Position& at) const {
  Sheet sheet;
  sheet.hooks = KindOf(ref);
  // The kind is made for the screen, and the model announces to the application.
  sheet.model = Build(ref, view, *sheet.hooks, at);
  sheet.hooks->Attach(sheet.model.get());
  return sheet;
}

indSheetMaker::Sheet indSheetMaker::OpenForPrinting(const std::string& ref, cmcSheetView& view,
                                                    cmcSheetModel::BuildOptions options) const {
  Sheet sheet;
  sheet.hooks = KindOf(ref, true);
  // Made without Build, so it has no remembered position and no model-sheet flag. The caller's
  // zoom and printing fields are then overwritten.
  sheet.model = Make(ref, view, *sheet.hooks, false);
  options.zoomPercent = Zoom();
  options.printing = true;
  sheet.model->Build(options);
  sheet.hooks->Attach(sheet.model.get());
  return sheet;
}

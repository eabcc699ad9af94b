#include "shell/indProgram.h"

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellObj.h"
#include "cell/cmcRadioText.h"
#include "cell/indCellHandlers.h"
#include "diag/indEeDebugCells.h"
#include "runtime/cmcEvCodes.h"
#include "shell/indWarningChecks.h"

namespace {

// The cell layer's handlers and those of the layers above it that show image data
// through the dispatch (the EEPROM view's bytes): every sheet, wherever it is built,
// is answered by the one table.
const indCellHandlers& ProgramHandlers() {
  static const indCellHandlers table = [] {
    indCellHandlers t = indCellHandlers::Default();
    indEeDebugCells::Register(t);
    return t;
  }();
  return table;
}

}  // namespace

indProgram::indProgram(const Seams& seams)
    : store_(seams.store),
      timers_(seams.timers),
      environ_(indEnviron::kMutexName, indEnviron::kUserKey, indEnviron::kMachineKey, seams.store, seams.guard,
               seams.workArea) {
  if (environ_.OwnsInstance()) parts_.emplace(environ_, seams);
}

indProgram::Parts::Parts(indEnviron& environ, const Seams& seams)
    : events(seams.timers),
      languages(seams.exeDir, indexOverlay, mainOverlay, helpOverlay),
      exeDir(seams.exeDir),
      cellHelp(helpOverlay, events) {
  environ.Set(indSetting::Language, languages.Open(environ.Get(indSetting::Language)));
  // Every message is captioned with the title: without it the program ends here,
  // before anything is loaded or shown.
  mainOverlay.GetText("GI_Sys_AppTitle");
  segments = cmcSegmentModel::FromOverlay(mainOverlay);
  cmcRadioText::SetSegmentModel(&segments);
  if (seams.clone)
    main.emplace(mainOverlay, environ, events, seams.prompts, seams.exeDir, seams.desktopDir, *seams.clone);
  else
    main.emplace(mainOverlay, environ, events, seams.prompts, seams.exeDir, seams.desktopDir);
  main->StartUp();
  cellHost.emplace(*main, environ, mainOverlay, events, seams.prompts, seams.exeDir);
  dispatch.emplace(*cellHost, ProgramHandlers());
  languageSwitch.emplace(indLanguageSwitch::Seams{languages, environ, *cellHost, events});
  // A topic shown in the popup window at the pointer: the popup help window follows it
  // there, or opens (event 60) and is marked as asked for.
  htmlHelp.emplace(seams.helpViewer, mainOverlay, seams.prompts, [this](cmcHtmlHelp::Point at) {
    cellHelp.popupX = at.x;
    cellHelp.popupY = at.y;
    if (cellHelp.window.exists) {
      events.Send(kEvPHelpMoveAndShow);
      return;
    }
    events.Send(kEvPHelpOpen, 0, 0);
    if (host) host->SetPHelpRequested(true);
  });
  // The cell's popup menu's Help: the cell's section in the popup window.
  cellHost->SetHelpOpener([this](const std::string& file, const cmcCellCapsule& request) {
    htmlHelp->ShowPopupTopic(file, request.cell ? cellHelp.AddressOf(request.cell->label) : std::string());
  });
  // A clone write is refused while a check carries an error mark; with sheets open the
  // checks also mark the tree, so the user sees where the errors are.
  main->SetWarningErrorCount([this] {
    const auto result =
        host ? host->RunWarningChecks() : indWarningChecks(mainOverlay, *dispatch).Run(main->ModelType());
    return static_cast<int>(result.errors.size());
  });
}

indSheetHost& indProgram::OpenSheets(const SheetSeams& sheets) {
  Parts& p = *parts_;
  if (p.host) return *p.host;
  indMain& main = *p.main;
  indActiveCell& dispatch = *p.dispatch;
  p.widths.emplace(store_, p.mainOverlay, environ_.UserKey());
  p.maker.emplace(
      indSheetMaker::Services{.overlay = p.mainOverlay,
                              .events = p.events,
                              .image = main.Working(),
                              .defaults = main.Initial(),
                              .answer = [&dispatch](cmcCellCapsule& c, bool act) { return dispatch.Dispatch(c, act); },
                              .model = [&main] { return main.SheetModel(); },
                              .measure = sheets.measure,
                              .zoom = [this] { return environ_.Get(indSetting::FontSizePercentage); },
                              .widths = &*p.widths,
                              .waiter = sheets.waiter,
                              .busy = [&main] { return main.BulkDelete(); }});
  p.host.emplace(indSheetHost::Seams{main, environ_, p.mainOverlay, p.events, dispatch, *p.cellHost, sheets.clock,
                                     timers_, *p.maker, sheets.view});
  p.languageSwitch->SetSheets(&*p.host, &*p.widths);
  p.helpCommands.emplace(
      indHelpCommands::Seams{p.cellHost->Menu(), environ_, p.events, *p.htmlHelp, p.cellHelp, HelpFile(), &*p.host});
  return *p.host;
}

indProgram::Parts::~Parts() { cmcRadioText::SetSegmentModel(nullptr); }

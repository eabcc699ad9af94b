#pragma once
// The desktop program's main window over the program's objects on test seams (a
// private copy of the shipped data, settings in memory, the virtual clock, scripted
// prompts), offscreen. Settings may be changed before Build; the virtual clock runs
// the tree's change delay and the periodic task. Made with a radio, the program has a
// clone manager whose port may be the demo radio (Program::ServeDemoRadio).
#include <QApplication>
#include <QCoreApplication>
#include <memory>
#include <string>

#include "channel/sheets/indSheetMaker.h"
#include "clone/cmcPortDiscovery.h"
#include "help/ui/cuiHtmlHelp.h"
#include "shell/indSheetHost.h"
#include "shell/ui/cuiMainWindow.h"
#include "shell/ui/cuiTree.h"
#include "support/ProgramDir.h"
#include "support/QtApplication.h"
#include "support/TestProgram.h"

struct DesktopRig {
  // The tree's change delay and a little more.
  static constexpr uint32_t kSettleMs = 400;

  explicit DesktopRig(bool withRadio = false) : p(dir, withRadio, &help) {
    EnsureApp();
    help.SetOverlay(&p.mainOverlay);
  }
  ~DesktopRig() { window.reset(); }

  // Makes the window and runs its setup: shown, the first node's sheet open.
  cuiMainWindow& Build() {
    window = std::make_unique<cuiMainWindow>(
        cuiMainWindow::Seams{p.program, p.clock, p.prompts, nullptr, discovery, {}, &help});
    window->BuildUi();
    Settle();
    return *window;
  }
  // Lets the delays run out and Qt deliver what is pending.
  void Settle() {
    QCoreApplication::processEvents();
    p.clock.Advance(kSettleMs);
    QCoreApplication::processEvents();
    window->RunIdle();
    QCoreApplication::processEvents();
  }
  indSheetHost& Host() { return window->Host(); }
  // Selects the sheet's tree node and puts the cursor on the first row's cell of the
  // label, reported as after a key.
  cmcSheetModel& ShowCell(const std::string& ref, uint32_t label) {
    window->Tree()->setCurrentItem(window->Tree()->ItemOf(Host().Tree()->FindByTarget(ref)));
    Settle();
    cmcSheetModel& m = *Host().Current()->model;
    for (int c = 0; c < m.ColCount(); ++c)
      if (m.Def().CellAt(c, 1).label == label) m.MoveTo(c, 1);
    m.KeyUp();
    Settle();
    return m;
  }
  std::string Shown() { return Host().Current() ? Host().Current()->model->Ref() : ""; }

  ProgramDir dir;
  cuiHtmlHelp help;  // the manual's viewer, on the copy of the help collection
  Program p;
  cmcPortDiscovery* discovery = nullptr;  // the port chooser's ports, set before Build
  std::unique_ptr<cuiMainWindow> window;
};

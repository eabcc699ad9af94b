#pragma once
// One start of the desktop program offscreen on the shipped data, for the benchmarks of
// windows: its objects on test seams (settings in memory, the virtual clock, prompts
// that answer nothing), then the main window.
#include <QCoreApplication>
#include <memory>

#include "BenchBinDir.h"
#include "runtime/cmcMemoryInstanceGuard.h"
#include "runtime/cmcMemorySettingsStore.h"
#include "runtime/cmcScriptedPrompts.h"
#include "runtime/cmcVirtualClock.h"
#include "shell/indProgram.h"
#include "shell/ui/cuiMainWindow.h"

struct BenchDesktop {
  // More than the tree's change delay.
  static constexpr uint32_t kSettleMs = 400;

  BenchDesktop()
      : program({store, guard, {0, 0, 1280, 1024}, clock, prompts, BenchBinDir(), BenchBinDir()}),
        window({program, clock, prompts}) {}
  // The main window built, shown and painted with its tree.
  void Show() {
    window.BuildUi();
    window.repaint();
    QCoreApplication::processEvents();
  }
  // The tree's change delay runs out: the selected node's sheet opens and paints.
  void Settle() {
    clock.Advance(kSettleMs);
    QCoreApplication::processEvents();
    window.repaint();
  }

  cmcMemorySettingsStore store;
  cmcMemoryInstanceGuard guard{std::make_shared<cmcMemoryInstanceGuard::Registry>()};
  cmcVirtualClock clock;
  cmcScriptedPrompts prompts;
  indProgram program;
  cuiMainWindow window;
};

// Every command of the main window, walked as a user would click it: in each mode and
// on each model type, every shown and enabled menu item and button of the tool bar in
// use is triggered, and whatever it opens (modal dialogs, the preview, the A/D window,
// the help viewer...) is closed again, until the walk has been through them all without
// a crash or a hang. Clone commands go to the simulated radio; Exit is only checked for
// its command, since it would end the walk; the modes are walked one window each.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cell/cmcCellNames.h"
#include "runtime/cmcEvCodes.h"
#include "sheet/ui/cuiGrid.h"
#include "sheet/ui/cuiSheet.h"
#include "shell/indModeSwitches.h"
#include "support/CommandRules.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"

namespace {

enum class Mode { kNormal, kMakerReserve, kFactoryAdjust, kExtended };

struct Walk {
  Mode mode;
  int modelType;
};

std::string NameOf(const Walk& w) {
  static const char* const modes[] = {"Normal", "MakerReserve", "FactoryAdjust", "Extended"};
  static const char* const types[] = {"Lmr", "Pmr", "QarnPmr", "DPmr446"};
  return std::string(modes[static_cast<int>(w.mode)]) + "_" + types[w.modelType];
}

// How a walk is named in a test's name and in failures.
void PrintTo(const Walk& w, std::ostream* os) { *os << NameOf(w); }

// A command as the walk finds it again after the menus have been rebuilt: the tool bar
// row it sits in (empty for the menu bar) and its object name.
struct Command {
  QString bar;
  QString name;
  bool sheets = false;   // an item the sheet shown put into the Edit menu: the sheet rules it
  bool heading = false;  // a submenu's heading with a label: its state is checked, it runs nothing
};

// The label and index an action's object name gives ("CL_Menu_Port_Com[2]"); -1 for
// a name that is no label.
std::pair<int, int> LabelOf(const QString& name) {
  const std::string label = name.section(QLatin1Char('['), 0, 0).toStdString();
  const int index = name.contains(QLatin1Char('[')) ? name.section(QLatin1Char('['), 1).chopped(1).toInt() : 0;
  const auto names = CellLabelNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (label == names[i]) return {static_cast<int>(i), index};
  return {-1, index};
}

void CollectMenu(const QWidget& container, std::vector<Command>& out, bool sheets = false) {
  for (QAction* action : container.actions()) {
    if (action->isSeparator() || qobject_cast<QWidgetAction*>(action)) continue;
    if (QMenu* menu = action->menu()) {
      if (!sheets && LabelOf(action->objectName()).first > CL_Null)
        out.push_back({QString(), action->objectName(), false, true});
      CollectMenu(*menu, out, sheets || action->objectName() == "CL_Menu_Edit_Top");
    } else {
      out.push_back({QString(), action->objectName(), sheets});
    }
  }
}

// Closes what a command opened: the modal window on top, every few milliseconds while
// a command runs, and afterwards every window that was not there before it. The
// virtual clock moves on meanwhile, so that exchanges and delays that a modal window
// waits for come to their end.
class Closer {
 public:
  explicit Closer(Program& p) : p_(p) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  void Tick() {
    // The clock moves on outside this slot: a window that a task opens modally would
    // otherwise hold the slot, and Qt fires no timer again while its slot runs, so
    // nothing would close that window. One move at a time, as the program's own timers
    // never run their tasks re-entrantly either.
    QTimer::singleShot(0, &timer_, [this] {
      if (advancing_) return;
      advancing_ = true;
      p_.clock.Advance(50);
      advancing_ = false;
    });
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
      last_ = nullptr;
      return;
    }
    // A window that refuses to close would hang the walk: it is a failure, and hidden,
    // which ends its event loop.
    tries_ = modal == last_ ? tries_ + 1 : 0;
    last_ = modal;
    if (tries_ == kMaxTries) {
      ADD_FAILURE() << "a modal window does not close: " << modal->metaObject()->className();
      modal->hide();
      return;
    }
    if (tries_ == 0) ++closed;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  }
  int closed = 0;

 private:
  static constexpr int kMaxTries = 200;
  Program& p_;
  QTimer timer_;
  QWidget* last_ = nullptr;
  int tries_ = 0;
  bool advancing_ = false;
};

class CommandWalk : public ::testing::TestWithParam<Walk> {
 protected:
  DesktopRig rig_{true};
  std::string bankSheet_;

  // The window in the walk's mode and model type, the simulated radio on its port.
  void Prepare(const Walk& walk) {
    rig_.p.environ.Set(indSetting::ModelType, walk.modelType);
    // A recent file to open again.
    rig_.p.environ.AddRecent(rig_.p.SaveVariant(rig_.dir, "recent.qcl", [](cmcEeprom&) {}));
    cuiMainWindow& w = rig_.Build();
    rig_.p.ServeDemoRadio(rig_.dir);
    rig_.p.events.Send(kEvCommandStates);  // the port changed
    switch (walk.mode) {
      case Mode::kNormal:
        break;
      case Mode::kMakerReserve:
        w.EnterModes({"rx93kit", indModeSwitches::kMakerReserveSwitch});
        break;
      case Mode::kFactoryAdjust:
        w.EnterModes({"rx93kit", indModeSwitches::kFactoryAdjustSwitch});
        break;
      case Mode::kExtended:
        rig_.p.main.SetExtendedMode(true);
        rig_.Host().RebuildTree();
        rig_.p.events.Send(kEvCommandStates);
        break;
    }
    rig_.Settle();
    static const char* const suffixes[] = {"Lmr", "Pmr", "PmrB", "DPmr446"};
    bankSheet_ = std::string("[St_ChBank]GI_Sheet_Mch_") + suffixes[walk.modelType] + ",Bank 0";
    ShowBankSheet();
  }

  // The bank sheet, its grid with the focus: the sheet's commands fill the Edit menu,
  // and printing and the help on the current item apply to it. Commands that replace
  // the image go back to the tree's first node: the walk comes back here before the next.
  void ShowBankSheet() {
    if (rig_.Shown() == bankSheet_) return;
    ASSERT_TRUE(rig_.SelectSheet(bankSheet_));
    cuiSheet* sheet = rig_.window->findChild<cuiSheet*>("Sheet");
    ASSERT_NE(sheet, nullptr);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(sheet->Grid(), &focusIn);
    rig_.Settle();
  }

  // Runs the clock until the command's exchanges, print runs and delays are over: they
  // keep the main window locked.
  void Finish() {
    for (int i = 0; i < 4000 && (rig_.p.main.CloneOutcome() == indMain::kCloneRunning || !rig_.window->isEnabled());
         ++i) {
      rig_.p.clock.Advance(10);
      QCoreApplication::processEvents();
    }
    rig_.Settle();
  }

  // Every window that came up since before: closed, and the windows it locked given back.
  void CloseNewWindows(const QSet<QWidget*>& before) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (!before.contains(top) && top->isVisible() && top != rig_.window.get()) top->close();
    rig_.Settle();
  }
};

TEST_P(CommandWalk, EveryEnabledCommandRunsAndWhatItOpensCloses) {
  const Walk walk = GetParam();
  Prepare(walk);
  cuiMainWindow& w = *rig_.window;
  Program& p = rig_.p;
  const int demoPort = p.environ.Get(indSetting::ComPort);
  const indMenuCommandTable& table = p.cellHost.Menu();

  std::vector<Command> commands;
  CollectMenu(*w.menuBar(), commands);
  for (QToolBar* row : w.findChildren<QToolBar*>())
    if (!row->isHidden())
      for (QAction* action : row->actions())
        if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action) && !action->objectName().isEmpty())
          commands.push_back({row->objectName(), action->objectName()});
  ASSERT_GT(commands.size(), 60u);

  // Before anything runs, every command shows the state its rule gives in the window
  // as built: nothing is disabled for want of a hook or a command.
  const indSheetMaker::Sheet* shown = rig_.Host().Current();
  const CommandScene scene{p.main, p.environ, shown && !shown->model->Def().GetStyle().noPrint,
                           rig_.Host().LayoutConditions().cellHelp &&
                               !(p.program.CellHelp().window.exists && !p.program.CellHelp().window.floating)};
  for (const Command& command : commands) {
    if (command.sheets) continue;
    const QObject* scope =
        command.bar.isEmpty() ? static_cast<QObject*>(w.menuBar()) : w.findChild<QToolBar*>(command.bar);
    const QAction* action = scope->findChild<QAction*>(command.name);
    const auto [label, index] = LabelOf(command.name);
    const CommandRule* rule = label < 0 ? nullptr : RuleOf(label);
    if (!rule) {
      ADD_FAILURE() << command.name.toStdString() << " has no state rule";
      continue;
    }
    const CommandExpect want = Expected(*rule, scene, index);
    const std::string where =
        (command.bar.isEmpty() ? "menu" : command.bar.toStdString()) + " > " + command.name.toStdString();
    EXPECT_EQ(action->isChecked(), want.checked) << where;
    // Qt disables a hidden action: its own enabled state shows only while it is shown.
    if (command.bar.isEmpty()) {
      EXPECT_EQ(action->isVisible(), !want.hidden) << where;
    }
    if (action->isVisible()) {
      EXPECT_EQ(action->isEnabled(), !want.disabled) << where;
    }
  }

  Closer closer(p);
  int triggered = 0;
  for (const Command& command : commands) {
    const std::string name = command.name.toStdString();
    SCOPED_TRACE((command.bar.isEmpty() ? std::string("menu") : command.bar.toStdString()) + " > " + name);
    ShowBankSheet();
    const QObject* scope =
        command.bar.isEmpty() ? static_cast<QObject*>(w.menuBar()) : w.findChild<QToolBar*>(command.bar);
    ASSERT_NE(scope, nullptr);
    QAction* action = scope->findChild<QAction*>(command.name);
    // An item of a sheet's menu may have gone with the sheet; a heading runs nothing.
    if (!action || command.heading) continue;
    if (name == "CL_Menu_File_Exit") {
      EXPECT_TRUE(action->isEnabled());
      EXPECT_TRUE(table.Runs(CL_Menu_File_Exit)) << "Exit ends the walk: only its command is checked";
      continue;
    }
    if (!action->isVisible() || !action->isEnabled()) continue;
    const QWidgetList tops = QApplication::topLevelWidgets();
    const QSet<QWidget*> before(tops.begin(), tops.end());
    // A file dialog is answered with a file of the walk's own: a clone file to save or
    // open, a PDF file to print into. A question is answered with OK or Yes.
    p.prompts.paths = {rig_.dir.Dir() + (name.find("Print") != std::string::npos ? "walk.pdf" : "walk.qcl")};
    ASSERT_TRUE(Trigger(*scope, name));
    ++triggered;
    Finish();
    CloseNewWindows(before);
    p.prompts.paths.clear();
    // The walk stays where it started: on the simulated radio's port and on its model type.
    p.environ.Set(indSetting::ComPort, demoPort);
    if (p.main.ModelType() != walk.modelType) {
      p.main.ChangeModelType(walk.modelType, true);
      rig_.Settle();
    }
    ASSERT_TRUE(w.isVisible()) << "the main window stays";
  }
  EXPECT_GT(triggered, 50);
  EXPECT_GT(closer.closed, 0) << "the About box, the port and language dialogs are modal";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(w.isEnabled()) << "no command leaves the window locked";
  std::cout << NameOf(walk) << ": " << triggered << " commands triggered, " << closer.closed
            << " modal windows closed\n";
}

std::vector<Walk> Walks() {
  std::vector<Walk> walks;
  for (const Mode mode : {Mode::kNormal, Mode::kMakerReserve, Mode::kFactoryAdjust, Mode::kExtended})
    for (int type = 0; type < 4; ++type) walks.push_back({mode, type});
  return walks;
}

INSTANTIATE_TEST_SUITE_P(, CommandWalk, ::testing::ValuesIn(Walks()),
                         [](const ::testing::TestParamInfo<Walk>& info) { return NameOf(info.param); });

}  // namespace

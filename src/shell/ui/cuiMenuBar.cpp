/*
 * Mirrors the menu model and the two tool bar models of indMainMenus onto a main window as QMenus,
 * QActions and rows of QToolBars. The constructor fills the menu bar from the root, hands the menu
 * model a pair of callbacks (rebuild one container by item id, update every action), then builds
 * the full and the limited tool bar and hooks each model's refresh. actions_ and containers_ are
 * keyed by item id, and each action carries its id in its data so Drop can unregister it. The
 * destructor clears all three hooks, since each captures this.
 */
#include "shell/ui/cuiMenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <string>

#include "sheet/ui/cuiCellStyle.h"
#include "shell/indMainMenus.h"
#include "shell/indMenuModel.h"
#include "shell/indToolBarModel.h"

// The constructor passes the window as QObject parent, so the window deletes the returned object.
cuiMenuBar* cuiMenuBar::Install(QMainWindow& window, indMainMenus& menus, IconOf icons) {
  return new cuiMenuBar(window, menus, std::move(icons));
}

cuiMenuBar::cuiMenuBar(QMainWindow& window, indMainMenus& menus, IconOf icons)
    : QObject(&window), window_(window), menus_(menus), icons_(std::move(icons)) {
  containers_[indMenuModel::kRoot] = window_.menuBar();
  Populate(window_.menuBar(), indMenuModel::kRoot);
  // Set only after the first Populate, so callbacks never meet a half-built tree.
  menus_.Menu().SetListener({[this](int id) { Rebuild(id); }, [this] { UpdateMenu(); }});

  full_.model = &menus_.FullToolBar();
  limited_.model = &menus_.LimitedToolBar();
  BuildToolBar(full_);
  // The break puts the limited tool bar's rows on a tool bar line of their own, below the full
  // one.
  window_.addToolBarBreak();
  BuildToolBar(limited_);
  full_.model->SetRefreshed([this] { UpdateToolBar(full_); });
  limited_.model->SetRefreshed([this] { UpdateToolBar(limited_); });
  // Asked only after both tool bar hooks are set, so any refresh it fires finds the bars built
  // above.
  menus_.Refresh();
}

cuiMenuBar::~cuiMenuBar() {
  // Empty callbacks keep the models from calling lambdas that capture a destroyed this.
  menus_.Menu().SetListener({});
  full_.model->SetRefreshed({});
  limited_.model->SetRefreshed({});
}

QAction* cuiMenuBar::ActionOf(int id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// ---- menus ----

void cuiMenuBar::Rebuild(int id) {
  // An id without a container was a command when it was last populated.
  const auto it = containers_.find(id);
  if (it == containers_.end()) {
    // An item that was a command becomes a submenu: its parent makes it again as one.
    const indMenuModel::Item* item = menus_.Menu().Find(id);
    if (!item) return;
    // Remembered so Populate makes it a QMenu even while it has no children yet; the parent's
    // rebuild climbs again if the parent is not a container either.
    submenus_.insert(id);
    Rebuild(item->parent);
    return;
  }
  // The old actions go before the new ones are made, so ids in actions_ and containers_ never
  // point at both.
  Drop(it->second);
  Populate(it->second, id);
  UpdateMenu();
}

void cuiMenuBar::Drop(QWidget* container) {
  // Taken out now, deleted later: the action being triggered may be among them.
  for (QAction* action : container->actions()) {
    // The id set by Populate's setData.
    const int id = action->data().toInt();
    actions_.erase(id);
    containers_.erase(id);
    container->removeAction(action);
    // A submenu is dropped depth first so its nested ids leave the maps too; its menuAction
    // belongs to the menu and goes with it.
    if (QMenu* menu = action->menu()) {
      Drop(menu);
      menu->setParent(nullptr);
      menu->deleteLater();
    } else if (action->parent() == container) {
      action->setParent(nullptr);
      action->deleteLater();
    }
  }
}

void cuiMenuBar::Populate(QWidget* container, int id) {
  const indMenuModel& model = menus_.Menu();
  for (const int child : model.Find(id)->children) {
    const indMenuModel::Item* item = model.Find(child);
    QAction* action = nullptr;
    if (item->Separator()) {
      action = new QAction(container);
      action->setSeparator(true);
    } else if (!item->children.empty() || submenus_.contains(child)) {
      auto* menu = new QMenu(container);
      containers_[child] = menu;
      action = menu->menuAction();
      Populate(menu, child);
    } else {
      action = new QAction(container);
      connect(action, &QAction::triggered, this, [this, child] { menus_.Menu().Click(child); });
      // The shortcut text is parsed in Qt's portable form, not the user's locale.
      if (!item->shortcut.empty())
        action->setShortcut(QKeySequence::fromString(cuiCellStyle::Text(item->shortcut), QKeySequence::PortableText));
    }
    action->setData(child);
    action->setObjectName(cuiCellStyle::Text(item->name));
    // A separator's "-" is no caption: styles draw a separator's text as a section title.
    if (!item->Separator()) action->setText(cuiCellStyle::Text(item->caption));
    container->addAction(action);
    actions_[child] = action;
  }
}

void cuiMenuBar::UpdateMenu() {
  const indMenuModel& model = menus_.Menu();
  for (const auto& [id, action] : actions_) {
    const indMenuModel::Item* item = model.Find(id);
    if (!item) continue;
    action->setVisible(item->visible);
    if (item->Separator()) continue;
    action->setText(cuiCellStyle::Text(item->caption));
    action->setEnabled(item->enabled);
    if (!action->menu()) {
      // An item is checkable only while checked, so unchecked items show no check box at all.
      action->setCheckable(item->checked);
      action->setChecked(item->checked);
    }
    // A negative image index means no icon; without an icon list nothing is set.
    if (icons_ && item->icon >= 0) action->setIcon(icons_(item->icon));
  }
}

// ---- tool bars ----

void cuiMenuBar::BuildToolBar(Bar& bar) {
  // Rows are made as entries reach a new row number: entries on rows 0, 0, 1 make a row named by
  // the section, then, after a tool bar break, one named section plus "/1".
  const auto& entries = bar.model->Entries();
  // One slot per entry so UpdateToolBar can match buttons to entries by index; gaps and breaks
  // stay null.
  bar.buttons.assign(entries.size(), nullptr);
  for (size_t i = 0; i < entries.size(); ++i) {
    const indToolBarModel::Entry& entry = entries[i];
    if (static_cast<size_t>(entry.row) >= bar.rows.size()) {
      if (!bar.rows.empty()) window_.addToolBarBreak();
      auto* row = new QToolBar(&window_);
      const QString name = cuiCellStyle::Text(bar.model->Section());
      row->setObjectName(bar.rows.empty() ? name : name + QStringLiteral("/%1").arg(bar.rows.size()));
      row->setMovable(false);
      window_.addToolBar(Qt::TopToolBarArea, row);
      bar.rows.push_back(row);
    }
    QToolBar* row = bar.rows[static_cast<size_t>(entry.row)];
    using Kind = indToolBarModel::Entry::Kind;
    if (entry.kind == Kind::kGap) {
      auto* gap = new QWidget(row);
      gap->setFixedWidth(entry.Width());
      row->addWidget(gap);
    } else if (entry.kind == Kind::kButton) {
      QAction* button = row->addAction(cuiCellStyle::Text(entry.hint));
      button->setToolTip(cuiCellStyle::Text(entry.hint));
      button->setObjectName(cuiCellStyle::Text(entry.name));
      if (icons_ && entry.icon >= 0) button->setIcon(icons_(entry.icon));
      indToolBarModel* model = bar.model;
      const int index = static_cast<int>(i);
      // The index is captured by value, so the click names the entry's position in the model.
      connect(button, &QAction::triggered, this, [model, index] { model->Click(index); });
      bar.buttons[i] = button;
    }
  }
}

void cuiMenuBar::UpdateToolBar(Bar& bar) {
  const auto& entries = bar.model->Entries();
  // Bounded by both sizes in case the entry count changed since the bar was built.
  for (size_t i = 0; i < entries.size() && i < bar.buttons.size(); ++i) {
    QAction* button = bar.buttons[i];
    if (!button) continue;
    // The hint is read again when the language changes.
    button->setText(cuiCellStyle::Text(entries[i].hint));
    button->setToolTip(cuiCellStyle::Text(entries[i].hint));
    button->setEnabled(entries[i].enabled);
    // The same rule as menu items: checkable only while checked.
    button->setCheckable(entries[i].checked);
    button->setChecked(entries[i].checked);
    if (icons_ && entries[i].icon >= 0) button->setIcon(icons_(entries[i].icon));
  }
  ApplyToolBars();
}

void cuiMenuBar::ApplyToolBars() {
  const indToolBarModel* shown = menus_.ShownToolBar();
  // Each row shows only if its bar's model is the one menus_ names; with none named, both bars
  // hide.
  for (Bar* bar : {&full_, &limited_})
    for (QToolBar* row : bar->rows) row->setVisible(bar->model == shown);
}

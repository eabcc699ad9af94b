/*
 * Mirrors the host's tree model in a QTreeWidget. Refresh rebuilds the items only when the depth
 * and target of the nodes changed, then updates captions, icons, expansion and selection in place
 * with signals blocked. Selection and expansion by the user go back to the host through the signal
 * handlers, which ignore changes made during a refresh. Each item stores its node index, and
 * items_ maps indices back to items.
 */
#include "shell/ui/cuiTree.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

#include "sheet/ui/cuiCellStyle.h"
#include "shell/indSheetHost.h"
#include "shell/indTreeModel.h"
#include "shell/ui/cuiIcons.h"

namespace {
constexpr int kNodeRole = Qt::UserRole;
}

cuiTree::cuiTree(indSheetHost& host, QWidget* parent) : QTreeWidget(parent), host_(host) {
  setObjectName("NavigationTree");
  setHeaderHidden(true);
  setColumnCount(1);
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentChanged(current); });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnExpanded(item, true); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { OnExpanded(item, false); });
}

QTreeWidgetItem* cuiTree::ItemOf(int node) const {
  return node >= 0 && node < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(node)] : nullptr;
}

int cuiTree::NodeOf(const QTreeWidgetItem* item) const { return item ? item->data(0, kNodeRole).toInt() : -1; }

void cuiTree::Refresh() {
  // A refresh reached again from inside a refresh, through a host call, is ignored.
  if (refreshing_) return;
  refreshing_ = true;
  // Blocking signals keeps the updates below from reaching OnCurrentChanged and OnExpanded as if
  // the user had made them.
  const QSignalBlocker blocker(this);
  const indTreeModel* tree = host_.Tree();
  std::vector<std::pair<int, std::string>> shape;
  if (tree)
    for (const auto& node : tree->Nodes()) shape.emplace_back(node.depth, node.Target());
  // Items are rebuilt only when nodes were added, removed, moved or retargeted; caption, icon and
  // mark changes are applied in place below.
  if (shape != shape_) {
    shape_ = std::move(shape);
    Rebuild();
  }
  if (tree) {
    // items_ matches tree->Nodes() index for index here, because a change in the node list changed
    // the shape and rebuilt the items.
    for (size_t i = 0; i < items_.size(); ++i) {
      const indTreeModel::Node& node = tree->Nodes()[i];
      QTreeWidgetItem* item = items_[i];
      const QString caption = cuiCellStyle::Text(node.caption);
      if (item->text(0) != caption) item->setText(0, caption);
      item->setIcon(0, cuiIcons::Marked(node.icon, node.mark));
      // Only items with children are expanded or collapsed to follow the model.
      if (item->childCount() > 0 && item->isExpanded() != node.expanded) item->setExpanded(node.expanded);
    }
    QTreeWidgetItem* selected = ItemOf(tree->Selected());
    // A selected index with no item gives nullptr, which clears the current item.
    if (currentItem() != selected) setCurrentItem(selected);
  }
  refreshing_ = false;
}

QString cuiTree::ToolTipAt(const QPoint& at) const {
  const QModelIndex index = indexAt(at);
  if (!index.isValid()) return {};
  const QString caption = index.data(Qt::DisplayRole).toString();
  // The caption's room: the item's rectangle less its icon and the gaps around them.
  const QRect item = visualRect(index);
  // Example: a 16-pixel icon and a caption 100 wide need 20 + 100 + 8 = 128 pixels, so an item
  // with 120 pixels of room shows the tool tip.
  const int icon = index.data(Qt::DecorationRole).isNull() ? 0 : iconSize().width() + 4;
  const int needed = icon + fontMetrics().horizontalAdvance(caption) + 8;
  // The room ends at the viewport's right edge when the item runs past it.
  const int room = std::min(item.right(), viewport()->width() - 1) - item.left() + 1;
  return needed > room ? caption : QString();
}

bool cuiTree::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = ToolTipAt(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, viewport());
    // The event is taken in both cases, so the base class shows no tool tip of its own.
    return true;
  }
  return QTreeWidget::viewportEvent(event);
}

void cuiTree::Rebuild() {
  clear();
  items_.clear();
  const indTreeModel* tree = host_.Tree();
  if (!tree) return;
  ApplyBasicCell();
  std::vector<QTreeWidgetItem*> parents;  // the last item at each depth
  for (size_t i = 0; i < tree->Nodes().size(); ++i) {
    const indTreeModel::Node& node = tree->Nodes()[i];
    // Each node's parent must come earlier in the list, since its item is looked up in items_,
    // which holds only the nodes handled so far.
    const int parent = tree->Parent(static_cast<int>(i));
    QTreeWidgetItem* item =
        parent < 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(items_[static_cast<size_t>(parent)]);
    item->setData(0, kNodeRole, static_cast<int>(i));
    item->setText(0, cuiCellStyle::Text(node.caption));
    items_.push_back(item);
  }
}

void cuiTree::ApplyBasicCell() {
  // The basic cell's font and background are the tree's; the shipped overlay names the
  // system's, which the conversion keeps.
  const cmcCellObj& basic = host_.Tree()->BasicCell();
  // A basic cell without a font leaves the widget's current font in place.
  if (basic.font) setFont(cuiCellStyle::Font(*basic.font));
  QPalette p = palette();
  p.setColor(QPalette::Base, cuiCellStyle::Colour(basic.colour, p));
  setPalette(p);
}

void cuiTree::OnCurrentChanged(QTreeWidgetItem* item) {
  // A null item, as when the tree is cleared, sends nothing to the host.
  if (refreshing_ || !item) return;
  host_.SelectNode(NodeOf(item));
}

void cuiTree::OnExpanded(QTreeWidgetItem* item, bool expanded) {
  if (refreshing_) return;
  host_.SetExpanded(NodeOf(item), expanded);
}

/*
 * Builds a sheet window: an optional title bar, an optional header widget and a cuiGrid. An
 * in-place QLineEdit floats over the grid's viewport, and a popup menu is built from the model's
 * overlay. The sheet serves the model as its view (repaints, layout, in-place editor, menu,
 * current-cell report) and as its cell grid (chooser, segment text, character and flag editors,
 * password, clipboard). Every key reaches the grid's filter first, so popup menu shortcuts win
 * over the model's keys. Editor windows opened here are tracked with guarded pointers and deleted
 * when the model changes or the sheet goes.
 */
#include "sheet/ui/cuiSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

#include "sheet/cmcMenuBody.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiCellPainter.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiCharacterEditor.h"
#include "sheet/ui/cuiFlagBitsEditor.h"
#include "sheet/ui/cuiFlector.h"
#include "sheet/ui/cuiKeys.h"
#include "sheet/ui/cuiSegmentTextEditor.h"

namespace {

// The in-place editor's limit.
constexpr int kEditorMaxLength = 1024;
// The title bar: a lowered bevel of 2 and 8 pixels around the text.
constexpr int kTitleBevel = 2;
constexpr int kTitleSpace = 8;

}  // namespace

cuiSheet::cuiSheet(QWidget* parent) : QFrame(parent) {
  setObjectName("Sheet");
  setFrameStyle(QFrame::Box | QFrame::Plain);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);

  titleBar_ = new QFrame(this);
  titleBar_->setObjectName("SheetTitle");
  titleBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  titleBar_->setLineWidth(kTitleBevel);
  title_ = new QLabel(titleBar_);
  title_->setTextFormat(Qt::PlainText);
  title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* titleLayout = new QVBoxLayout(titleBar_);
  // Horizontally each side gets half of kTitleSpace; vertically ShowTitle adds the whole space to
  // the bar's fixed height.
  titleLayout->setContentsMargins(kTitleSpace / 2, 0, kTitleSpace / 2, 0);
  titleLayout->addWidget(title_);
  // A press on the bar or its label reaches the model as a click through eventFilter.
  titleBar_->installEventFilter(this);
  title_->installEventFilter(this);
  titleBar_->hide();
  layout_->addWidget(titleBar_);

  grid_ = new cuiGrid(this);
  layout_->addWidget(grid_, 1);
  setFocusProxy(grid_);
  connect(grid_, &cuiGrid::popupMenuRequested, this, &cuiSheet::ShowPopupMenu);
  // Menu shortcuts see each key before the model.
  grid_->SetKeyFilter([this](QKeyEvent* event) { return MenuShortcut(event); });

  // The editor is a child of the viewport, so its geometry shares the coordinates of the layout's
  // cell rectangles.
  editor_ = new QLineEdit(grid_->viewport());
  editor_->setObjectName("CellEditor");
  editor_->setFrame(false);
  editor_->setMaxLength(kEditorMaxLength);
  editor_->hide();
  editor_->installEventFilter(this);
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (model_) model_->EditorTextChanged(cuiCellStyle::Bytes(text));
  });

  menu_ = new QMenu(this);
  menu_->setObjectName("SheetPopupMenu");
}

cuiSheet::~cuiSheet() { CloseEditors(); }

// Only a different model closes editors and drops the header. Setting the same model again just
// refreshes the grid, enabling and title.
void cuiSheet::SetModel(cmcSheetModel* model) {
  if (model != model_) {
    CloseEditors();
    SetHeader(nullptr);  // it belonged to the sheet shown before
  }
  editor_->hide();
  model_ = model;
  grid_->SetModel(model);
  grid_->setEnabled(!model || model->Enabled());
  ShowTitle();
  // With no model the previous model's menu items are cleared.
  if (!model) SetPopupMenu("");
}

void cuiSheet::SetHeader(QWidget* header) {
  // The previous header is deleted here, so the sheet owns any header it gets; null just removes
  // it.
  delete header_;
  header_ = header;
  // Index 1 puts the header below the title bar and above the grid.
  if (header_) layout_->insertWidget(1, header_);
}

// A hidden title bar or header adds nothing. Example: a frame of 1, a 20-pixel title bar, no
// header and a grid of 300 by 200 give 302 by 222.
QSize cuiSheet::RequiredSize() const {
  int height = 2 * frameWidth() + (titleBar_->isVisible() ? titleBar_->height() : 0);
  if (header_ && header_->isVisible()) height += header_->sizeHint().height();
  if (!model_) return {2 * frameWidth(), height};
  return {2 * frameWidth() + model_->Layout().GridWidth(), height + model_->Layout().GridHeight()};
}

void cuiSheet::ShowTitle() {
  // An empty title hides the bar.
  const std::string text = model_ ? model_->Title() : std::string();
  titleBar_->setVisible(!text.empty());
  if (text.empty()) return;
  const cmcSheetDef::Style& style = model_->Def().GetStyle();
  title_->setText(cuiCellStyle::Text(text));
  const QFont font = style.titleFont ? cuiCellStyle::Font(*style.titleFont) : cuiCellStyle::SystemFont();
  title_->setFont(font);
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, cuiCellStyle::Colour(style.titleColour, palette));
  title_->setPalette(palette);
  // Example: a line height of 16 gives a bar of 16 + 2 + 8 = 26.
  titleBar_->setFixedHeight(QFontMetrics(font).height() + kTitleBevel + kTitleSpace);
}

// ---- cmcSheetView ----

void cuiSheet::Repaint(int col, int row) { grid_->RepaintCell(col, row); }

void cuiSheet::LayoutChanged() {
  grid_->LayoutChanged();
  ShowTitle();
}

// Place, font and text come from the model's editor cell and rectangle, not from the column and
// row arguments. With a zero length the cursor is put at selStart explicitly.
void cuiSheet::OpenEditor(int, int, const std::string& text, int selStart, int selLength) {
  if (!model_) return;
  const cmcSheetCoord at = model_->EditorCell();
  editor_->setGeometry(cuiCellPainter::Rect(model_->EditorRect()));
  editor_->setFont(cuiCellStyle::Font(model_->FontAt(at.col, at.row)));
  editor_->setText(cuiCellStyle::Text(text));
  editor_->setSelection(selStart, selLength);
  if (selLength == 0) editor_->setCursorPosition(selStart);
  editor_->show();
  editor_->setFocus(Qt::OtherFocusReason);
}

void cuiSheet::HideEditor() {
  // Focus returns to the grid only when the editor held it.
  const bool focused = editor_->hasFocus();
  editor_->hide();
  if (focused) grid_->setFocus(Qt::OtherFocusReason);
}

void cuiSheet::SetPopupMenu(const std::string& name) {
  // The menu is rebuilt from scratch each time; an empty name or no model leaves it empty.
  menu_->clear();
  menuBody_.reset();
  if (name.empty() || !model_) return;
  menuBody_ = std::make_unique<cmcMenuBody>(model_->Overlay(), name);
  for (const cmcMenuBody::Item& item : menuBody_->Items()) {
    if (item.Separator()) {
      menu_->addSeparator();
      continue;
    }
    QAction* action = menu_->addAction(cuiCellStyle::Text(item.Caption()));
    action->setObjectName(QString::fromStdString(item.Caption()).remove('&'));
    const QKeySequence shortcut(QString::fromStdString(item.Shortcut()));
    // A shortcut of Enter is left unbound. WidgetShortcut limits Qt's own matching to the menu,
    // and keys on the grid reach the actions through MenuShortcut.
    if (!item.Shortcut().empty() && item.Shortcut() != "Enter") action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    // The label is copied into the lambda, so triggering does not depend on menuBody_ still
    // holding the item.
    const int32_t label = static_cast<int32_t>(item.cell.label);
    connect(action, &QAction::triggered, this, [this, label] {
      if (model_) model_->ChooseMenuItem(label);
    });
  }
}

void cuiSheet::Scrolled() {
  grid_->Scrolled();
  // An open editor follows its cell when the grid scrolls.
  if (editor_->isVisible() && model_) editor_->setGeometry(cuiCellPainter::Rect(model_->EditorRect()));
}

void cuiSheet::RepaintNow() { grid_->viewport()->repaint(); }

void cuiSheet::ReportCurrentCell(const cmcCellCapsule& current) {
  if (report_) report_(current);
}

void cuiSheet::HidePopup() { emit popupAnswered(); }

// ---- the window's own events ----

bool cuiSheet::MenuShortcut(QKeyEvent* event) {
  // Plain keys other than Delete and Insert never match, so typing reaches the model. Otherwise
  // the first enabled action whose shortcut equals the pressed combination is triggered.
  if (event->modifiers() == Qt::NoModifier && event->key() != Qt::Key_Delete && event->key() != Qt::Key_Insert)
    return false;
  const QKeySequence pressed(event->keyCombination());
  for (QAction* action : menu_->actions())
    if (!action->shortcut().isEmpty() && action->shortcut() == pressed && action->isEnabled()) {
      action->trigger();
      return true;
    }
  return false;
}

void cuiSheet::ShowPopupMenu(const QPoint& globalPos) {
  if (!menu_->isEmpty()) menu_->popup(globalPos);
}

bool cuiSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && model_) {
    if (event->type() == QEvent::KeyPress) {
      const int vk = cuiKeys::VirtualKey(*static_cast<QKeyEvent*>(event));
      // A virtual key the model takes is swallowed; any other key edits the text.
      if (vk && model_->EditorKey(vk)) return true;
    } else if (event->type() == QEvent::FocusOut) {
      // Leaving the editor commits it, unless a popup menu of its own took the focus.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) model_->CommitEditor();
    }
  } else if ((watched == titleBar_ || watched == title_) && event->type() == QEvent::MouseButtonPress && model_) {
    model_->Clicked();
  }
  return QFrame::eventFilter(watched, event);
}

// ---- cmcCellGrid ----

void cuiSheet::Track(QWidget* editor) {
  // Editors already deleted have turned null through QPointer and are dropped before the new one
  // is added.
  editors_.erase(std::remove(editors_.begin(), editors_.end(), nullptr), editors_.end());
  editors_.push_back(editor);
}

void cuiSheet::CloseEditors() {
  // Only editors still alive are deleted, then the list is emptied.
  for (const QPointer<QWidget>& editor : editors_)
    if (editor) delete editor.data();
  editors_.clear();
}

void cuiSheet::OpenChooser(cmcCellCapsule& request, const std::string& listKey, int keyLabel, int value,
                           const std::string& extra) {
  // Each opener does nothing without a model.
  if (!model_) return;
  Track(cuiFlector::Open(*this, request, listKey, keyLabel, value, extra));
}

void cuiSheet::OpenSegmentText(cmcCellCapsule& request, std::span<const uint8_t> codes, bool selectAll, int fieldLength,
                               std::span<const uint8_t> userTable) {
  if (!model_) return;
  Track(cuiSegmentTextEditor::Open(*this, request, codes, selectAll, fieldLength, userTable));
}

void cuiSheet::OpenCharacterEditor(cmcCellCapsule& request, int, uint16_t mask) {
  if (!model_) return;
  // The character editor is not tracked, so CloseEditors leaves it alone.
  cuiCharacterEditor::Run(*this, request, mask);
}

void cuiSheet::OpenFlagEditor(cmcCellCapsule& request, uint32_t pattern, int first, int last, int headerStyle,
                              const std::string& sheetKey) {
  if (!model_) return;
  Track(cuiFlagBitsEditor::Open(*this, request, {pattern, first, last, headerStyle, 0, sheetKey}));
}

std::optional<std::string> cuiSheet::AskReadWritePassword(const std::string& current) {
  // Without a password dialog nothing is asked and nullopt is returned.
  if (!passwordDialog_) return std::nullopt;
  return passwordDialog_(current);
}

void cuiSheet::SetClipboardText(const std::string& text) {
  QApplication::clipboard()->setText(cuiCellStyle::Text(text));
}

void cuiSheet::SetCaptionHelp(std::function<std::string(uint32_t label)> help) {
  // An empty function removes the tooltip source, so the grid shows no tooltips.
  if (!help) {
    grid_->SetToolTipSource({});
    return;
  }
  grid_->SetToolTipSource([this, help = std::move(help)](int col, int row) {
    if (!model_) return QString();
    const uint32_t label = model_->CaptionedLabel(col, row);
    // A cell whose label is kNoLabel gets an empty text and so no tooltip.
    const QString text = label == kNoLabel ? QString() : cuiCellStyle::Text(help(label));
    // As rich text the tooltip wraps a long sentence instead of running off the screen.
    return text.isEmpty() ? text : QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
  });
}

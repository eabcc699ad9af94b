/*
 * Builds the segment text editor's window around a cmcSegmentTextEditor, which holds the text,
 * selection and rules. The window mirrors them in a line edit, a preview drawn with the radio text
 * drawer, and a nested cuiSheet showing the logic's character palette. Edits go to the logic
 * together with the selection; a refused edit restores the logic's text and shows the reason.
 * Palette answers pass through the logic, then the text box is refreshed and may take the focus.
 * Windows are made only through Open, which creates logic_ after the constructor.
 */
#include "sheet/ui/cuiSegmentTextEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <array>

#include "cell/cmcCellCapsule.h"
#include "cell/cmcCellObj.h"
#include "cell/cmcRadioText.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiCellPainter.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiKeys.h"
#include "sheet/ui/cuiQtMeasure.h"
#include "sheet/ui/cuiSheet.h"

namespace {
constexpr int kPanelBorder = 5;
}  // namespace

// The text in display characters, in a 1-pixel black frame.
class cuiSegmentTextEditor::Preview : public QWidget {
 public:
  Preview(cuiSegmentTextEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName("SegmentPreview");
  }

 protected:
  // The black fill shows as a 1-pixel frame around the Base fill. The radio text is laid out into
  // a plan inset by 2, then painted by the cell painter once the plan's rect and background are
  // set.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Base));
    cmcCellPaintPlan plan;
    plan.textColour = cuiCellStyle::Value(palette().color(QPalette::Text));
    cmcCellCapsule request;
    std::array<int32_t, 4> r{2, 2, width() - 2, height() - 2};
    request.rect = &r;
    request.canvas = &plan;
    const cmcSegmentTextEditor& logic = editor_.Logic();
    // The text is drawn over the longer of the field length and the code count, so codes past the
    // field still show.
    const int length = std::max(logic.FieldLength(), static_cast<int>(logic.Codes().size()));
    cmcRadioText::DrawRadioText(request, logic.Codes(), length, std::max(length, 1), 1, logic.UserTable());
    plan.background = cuiCellStyle::Value(palette().color(QPalette::Base));
    plan.rect = {1, 1, width() - 1, height() - 1};
    cuiQtMeasure measure(this);
    cuiCellPainter(painter, measure).Paint(plan);
  }

 private:
  cuiSegmentTextEditor& editor_;
};

cuiSegmentTextEditor::cuiSegmentTextEditor(cuiSheet& owner, cmcCellCapsule& request)
    : cuiCellEditorWindow(owner, request) {
  setObjectName("SegmentTextEditor");
  setLineWidth(2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPanelBorder + 2, kPanelBorder + 2, kPanelBorder + 2, kPanelBorder + 2);
  layout->setSpacing(kPanelBorder);
  text_ = new QLineEdit(this);
  text_->setObjectName("SegmentText");
  text_->setMaxLength(1024);
  // The filter lets eventFilter see Return and Escape before the line edit does.
  text_->installEventFilter(this);
  layout->addWidget(text_);
  preview_ = new Preview(*this, this);
  layout->addWidget(preview_);
  palette_ = new cuiSheet(this);
  palette_->setObjectName("CharacterPalette");
  palette_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The palette scrolls only vertically; Open makes the window wide enough for its full width.
  palette_->Grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  palette_->Grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(palette_, 1);
  const OkCancel row = AddOkCancelRow(layout);
  ok_ = row.ok;
  cancel_ = row.cancel;
  connect(ok_, &QPushButton::clicked, this, [this] { logic_->Session().Ok(); });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    cancelled_ = true;
    logic_->Session().Cancel();
  });
  connect(text_, &QLineEdit::textEdited, this, [this] {
    // The logic gets the whole new text with the current selection, or the cursor with length 0. A
    // false answer means it refused the edit and kept its text.
    const int start = text_->hasSelectedText() ? text_->selectionStart() : text_->cursorPosition();
    if (logic_->SetText(cuiCellStyle::Bytes(text_->text()), start, static_cast<int>(text_->selectedText().size())))
      text_->setToolTip(QString());
    else
      Refused();
    preview_->update();
  });
  // Cursor moves keep the logic's selection in step with the box's.
  connect(text_, &QLineEdit::cursorPositionChanged, this, [this] {
    const int start = text_->hasSelectedText() ? text_->selectionStart() : text_->cursorPosition();
    logic_->Select(start, static_cast<int>(text_->selectedText().size()));
  });
}

// Children such as palette_ are deleted by the base class after logic_, which owns the palette
// model, is gone. Detaching first keeps the palette grid from holding that pointer.
cuiSegmentTextEditor::~cuiSegmentTextEditor() { palette_->SetModel(nullptr); }

cuiSegmentTextEditor* cuiSegmentTextEditor::Open(cuiSheet& owner, cmcCellCapsule& request,
                                                 std::span<const uint8_t> codes, bool selectAll, int fieldLength,
                                                 std::span<const uint8_t> userTable) {
  // The owner must have a model, since Open dereferences it unchecked. That model supplies the
  // overlay, value layer, events, font and zoom.
  cmcSheetModel& origin = *owner.Model();
  auto* editor = new cuiSegmentTextEditor(owner, request);
  editor->logic_ = std::make_unique<cmcSegmentTextEditor>(
      request, origin.Overlay(), codes, selectAll, fieldLength, userTable, origin.ValueLayer(), *editor->palette_,
      [editor] { editor->close(); }, origin.Events());
  cmcSegmentTextEditor& logic = *editor->logic_;
  // The text box follows what the palette inserts, and takes the focus when asked.
  logic.Palette().SetAnswer([editor](cmcCellCapsule& c, bool act) {
    const uint8_t result = editor->logic_->Answer(c, act);
    // Only acted answers touch the window. A confirmed session closes it. Otherwise the box and
    // preview are refreshed, a problem beeps, and the focus returns to the box when the logic
    // asks.
    if (act && editor->logic_->Session().Confirmed()) {
      editor->close();  // Enter on the palette
    } else if (act) {
      editor->ShowText();
      if (!editor->logic_->Problem().empty()) editor->Refused();
      editor->preview_->update();
      if (editor->logic_->TakeFocusRequest()) editor->text_->setFocus(Qt::OtherFocusReason);
    }
    return result;
  });
  // The owner's measure and zoom make the palette's characters match the sheet's.
  logic.Palette().Build({.measure = &owner.Measure(), .zoomPercent = origin.ZoomPercent()});
  editor->palette_->SetModel(&logic.Palette());

  // The cell's own font when it has one, else the font at the owner's current cell.
  const cmcCellFont font =
      request.cell && request.cell->font ? *request.cell->font : origin.FontAt(origin.Col(), origin.Row());
  editor->text_->setFont(cuiCellStyle::Font(font));
  // Example: a font 14 pixels high gives 14 * 3 / 2 + 4 = 25 for the text box and 27 for the
  // preview.
  const int textHeight = QFontMetrics(editor->text_->font()).height() * 3 / 2 + 4;
  editor->text_->setFixedHeight(textHeight);
  editor->preview_->setFixedHeight(textHeight + 2);
  editor->ShowText();

  // The width fits the whole palette plus its vertical scroll bar, but the height takes only five
  // eighths of it and the bar scrolls the rest. Example: a 320-pixel palette gets 200.
  const QSize sheet = editor->palette_->RequiredSize();
  const int border = 2 * (kPanelBorder + 2);
  const int width = sheet.width() + editor->palette_->Grid()->verticalScrollBar()->sizeHint().width() + border;
  const int height =
      sheet.height() * 5 / 8 + 2 * textHeight + 2 + editor->ok_->sizeHint().height() + border + 3 * kPanelBorder;
  editor->ShowNextToCell({width, height});
  // The grid ignores focus changes for PopupFocusReason, so the owner's model stays focused while
  // the editor is open.
  editor->text_->setFocus(Qt::PopupFocusReason);
  return editor;
}

void cuiSegmentTextEditor::ShowText() {
  text_->setText(cuiCellStyle::Text(logic_->Text()));
  if (logic_->SelLength() > 0)
    text_->setSelection(logic_->SelStart(), logic_->SelLength());
  else
    text_->setCursorPosition(logic_->SelStart());
}

void cuiSegmentTextEditor::Refused() {
  ShowText();
  QApplication::beep();
  const QString reason = cuiCellStyle::Text(logic_->Problem());
  text_->setToolTip(reason);
  // The reason appears below the box's left corner. It stays as the box's tooltip until an
  // accepted edit clears it.
  QToolTip::showText(text_->mapToGlobal(QPoint(0, text_->height())), reason, text_);
}

void cuiSegmentTextEditor::Outside() { logic_->Session().Deactivated(); }

bool cuiSegmentTextEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_ && event->type() == QEvent::KeyPress) {
    const int vk = cuiKeys::VirtualKey(*static_cast<QKeyEvent*>(event));
    // Escape marks the window cancelled even when the logic does not take the key.
    if (vk == cmcSheetModel::kVkEscape) cancelled_ = true;
    // Only a Return or Escape the logic accepts closes the window and is swallowed; every other
    // key goes on to the line edit.
    if ((vk == cmcSheetModel::kVkReturn || vk == cmcSheetModel::kVkEscape) && logic_->TextKey(vk)) {
      close();
      return true;
    }
  }
  return cuiCellEditorWindow::eventFilter(watched, event);
}

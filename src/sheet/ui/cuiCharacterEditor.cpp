/*
 * A modal dialog for editing a segmented character: the Drawing widget paints the segment shapes
 * of cmcCharacterEditor and passes left clicks to it. The constructor builds the segment model
 * from the sheet's overlay, then the editor logic on that model and the starting mask, then a
 * cmcCellEditorSession bound to the cell request. The session reads the logic's value when OK is
 * pressed and closes the dialog through its callback. Run creates and shows the dialog without
 * blocking.
 */
#include "sheet/ui/cuiCharacterEditor.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QVBoxLayout>

#include "overlay/cmcGTexBase.h"
#include "sheet/cmcSheetModel.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiDialogFrame.h"
#include "sheet/ui/cuiSheet.h"

namespace {
constexpr int kBorder = 5;
constexpr int kButtonWidth = 84;
constexpr int kButtonGap = 4;
}  // namespace

// The segments, filled and outlined black when on and white when off.
class cuiCharacterEditor::Drawing : public QWidget {
 public:
  Drawing(cmcCharacterEditor& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
    setObjectName("CharacterDrawing");
    // The widget is exactly the logic's square drawing area, so click coordinates need no scaling.
    setFixedSize(cmcCharacterEditor::kArea, cmcCharacterEditor::kArea);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Off segments are white: a darker ground shows them.
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const cmcCharacterEditor::Shape& shape : logic_.Shapes()) {
      QPolygonF triangle;
      for (const cmcCanvasPoint& p : shape.points) triangle << QPointF(p.x, p.y);
      const QColor colour = shape.on ? Qt::black : Qt::white;
      painter.setPen(colour);
      painter.setBrush(colour);
      painter.drawPolygon(triangle);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // Only a click that changed a segment schedules a repaint.
    if (logic_.Click(at.x(), at.y())) update();
  }

 private:
  cmcCharacterEditor& logic_;
};

cuiCharacterEditor::cuiCharacterEditor(cuiSheet& owner, cmcCellCapsule& request, uint16_t mask)
    : QDialog(owner.window(), cuiDialogFrame::kFlags) {
  setObjectName("CharacterEditor");
  // Deleted on close, so the pointer Run returns is no longer valid after the dialog closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  cmcSheetModel& origin = *owner.Model();
  cmcGTexBase& overlay = origin.Overlay();
  setWindowTitle(cuiCellStyle::Text(overlay.GetLine("GI_AppInd_CharacterEditorCaption", 0)));
  // segments_ is filled before logic_ is built, because the logic is constructed from it.
  segments_ = cmcSegmentModel::FromOverlay(overlay);
  logic_ = std::make_unique<cmcCharacterEditor>(segments_, mask);
  session_ = std::make_unique<cmcCellEditorSession>(
      request, origin.ValueLayer(), [this] { return std::to_string(logic_->Value()); }, [this] { close(); },
      origin.Events());

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  layout->addWidget(new Drawing(*logic_, this));
  auto* side = new QVBoxLayout;
  side->setSpacing(kButtonGap);
  side->addStretch(1);
  auto* ok = new QPushButton(cuiCellStyle::Text(overlay.GetLine("GI_AppInd_Button_OkCancel", 0)), this);
  ok->setObjectName("OK");
  ok->setDefault(true);
  ok->setFixedWidth(kButtonWidth);
  auto* cancel = new QPushButton(cuiCellStyle::Text(overlay.GetLine("GI_AppInd_Button_OkCancel", 1)), this);
  cancel->setObjectName("Cancel");
  cancel->setFixedWidth(kButtonWidth);
  side->addWidget(ok);
  side->addWidget(cancel);
  layout->addLayout(side);
  // The fixed size constraint makes the window exactly the layout's size and stops any resizing.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Both buttons act only through the session, which decides what reaches the cell before the
  // dialog is closed.
  connect(ok, &QPushButton::clicked, this, [this] { session_->Ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] { session_->Cancel(); });
}

cuiCharacterEditor* cuiCharacterEditor::Run(cuiSheet& owner, cmcCellCapsule& request, uint16_t mask) {
  auto* editor = new cuiCharacterEditor(owner, request, mask);
  editor->show();
  return editor;
}

/*
 * Holds one page record and paints it with the printer's own rendering, scaled to the widget.
 * SetPage and SetZoomed drop the cached image and ask for a repaint. paintEvent places the page
 * with PageRect and renders a new image only when the target size or pixel ratio differs from the
 * cached one.
 */
#include "print/ui/cuiPreviewPage.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "print/cmcSheetPrinter.h"
#include "print/ui/cuiPrintCanvas.h"

cuiPreviewPage::cuiPreviewPage(cmcSheetPrinter& printer, QWidget* parent) : QWidget(parent), printer_(printer) {
  setObjectName("PreviewPageView");
  setAutoFillBackground(false);
}

void cuiPreviewPage::SetPage(const dst_Preview* page, int number, int pages) {
  page_.reset();
  // The record is copied, so the caller's pointer need not outlive the call; null leaves an empty
  // white page.
  if (page) page_ = *page;
  number_ = number;
  pages_ = pages;
  // At actual size the widget takes the page's size, so a new page turned differently resizes it
  // too.
  if (zoomed_) resize(PageSize());
  shown_ = QImage();
  update();
}

void cuiPreviewPage::SetZoomed(bool zoomed) {
  zoomed_ = zoomed;
  if (zoomed_) resize(PageSize());
  shown_ = QImage();
  update();
}

QSize cuiPreviewPage::PageSize() const {
  const dst_PrintMetrics page = printer_.PageOf(page_ && page_->landscape);
  // At least one pixel each way, so a page measured as zero never gives an empty image or target.
  return {std::max(page.ToScreen(page.pageWidth), 1), std::max(page.ToScreen(page.pageHeight), 1)};
}

QRect cuiPreviewPage::PageRect() const {
  const QSize page = PageSize();
  if (zoomed_) return QRect(QPoint(0, 0), page);
  const QSize fitted = page.scaled(size(), Qt::KeepAspectRatio);
  // For example, an 800×1000 page in a 600×600 widget fits as 480×600, drawn at (60, 0).
  return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QImage cuiPreviewPage::Render(const QSize& size, qreal pixelRatio) const {
  QImage image(size * pixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  if (page_) {
    const dst_PrintMetrics page = printer_.PageOf(page_->landscape);
    painter.save();
    painter.scale(static_cast<qreal>(size.width()) / page.pageWidth,
                  static_cast<qreal>(size.height()) / page.pageHeight);
    cuiPrintCanvas canvas(painter, measure_);
    canvas.SetTextAsOutlines(true);
    printer_.Render(*page_, number_, pages_, canvas);
    painter.restore();
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // The outline is drawn after restore in image pixels, without antialiasing; shrinking by one
  // keeps the right and bottom edges inside the image.
  painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
  return image;
}

void cuiPreviewPage::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), QColor(kBackground));
  const QRect target = PageRect();
  if (target.isEmpty()) return;
  // The ratio of what is painted on: the screen's, or an image's that the window is
  // rendered into at another scale.
  const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  const qreal ratio = device ? device->devicePixelRatioF() : devicePixelRatioF();
  if (shown_.isNull() || shown_.deviceIndependentSize().toSize() != target.size() || shown_.devicePixelRatio() != ratio)
    shown_ = Render(target.size(), ratio);
  painter.drawImage(target.topLeft(), shown_);
}

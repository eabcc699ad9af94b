#pragma once
// The page the print preview shows, drawn on demand from its record with the printing's
// own painting, scaled from the printer's pixels: at actual size (the page in screen
// pixels, scrolled) or fitted into the view, centred with the page's proportions. Only
// the page shown is kept, as one image at the size and pixel ratio it is shown at.
#include <QImage>
#include <QWidget>
#include <optional>

#include "print/dst_Preview.h"
#include "sheet/ui/cuiQtMeasure.h"

class cmcSheetPrinter;

class cuiPreviewPage : public QWidget {
  Q_OBJECT
 public:
  // The dark grey around the page.
  static constexpr QRgb kBackground = 0x555555;

  cuiPreviewPage(cmcSheetPrinter& printer, QWidget* parent = nullptr);

  // The page to show as page number of pages; none shows an empty page.
  void SetPage(const dst_Preview* page, int number = 1, int pages = 1);
  // Actual size, or fitted into the widget.
  void SetZoomed(bool zoomed);
  // The printer's page in screen pixels, turned as the page shown is.
  QSize PageSize() const;
  // Where the page is drawn in the widget.
  QRect PageRect() const;
  // The page drawn at a size, on white with a black outline.
  QImage Render(const QSize& size, qreal pixelRatio) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  cmcSheetPrinter& printer_;
  std::optional<dst_Preview> page_;
  int number_ = 1;
  int pages_ = 1;
  bool zoomed_ = false;
  QImage shown_;
  cuiQtMeasure measure_;
};

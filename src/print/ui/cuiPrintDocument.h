#pragma once
// A printed document on Qt's paged devices: a job on the system printer (QPrinter) or
// a PDF file (QPdfWriter, real text in the system's fonts). Both are laid out alike: at
// 600 dots per inch, measured as the PDF writer measures, so that the printer and the
// PDF of the same paper take the same pages; a printer of another resolution draws
// them scaled. Both are painted from the paper's corner, each page upright or turned. A
// PDF is written beside its path and renamed over it only when complete (cmcSafeFile),
// so a failure or a cancel leaves whatever was at the path before; its failures name
// the path and the system's reason.
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <memory>
#include <string>

#include "image/cmcSafeFile.h"
#include "print/cmcPrintDocument.h"
#include "print/ui/cuiPrintCanvas.h"
#include "sheet/ui/cuiQtMeasure.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

class cuiPrintDocument : public cmcPrintDocument {
 public:
  static constexpr int kPdfDpi = 600;

  // The printer's job; the printer outlives the document.
  static std::unique_ptr<cuiPrintDocument> ForPrinter(QPrinter& printer);
  // A PDF file at the path, on paper of the size given.
  static std::unique_ptr<cuiPrintDocument> ForPdf(const std::string& path, const QPageSize& paper = DefaultPaper());
  // Pages laid out on the paper a PDF file gets, for the preview: nothing is written.
  static std::unique_ptr<cuiPrintDocument> ForPaper(const QPageSize& paper = DefaultPaper());
  // The default printer's paper, or else the paper of the system's locale: Letter
  // where the US measurement system is used, A4 elsewhere.
  static QPageSize DefaultPaper();
  ~cuiPrintDocument() override;

  dst_PrintMetrics Metrics() const override { return metrics_; }
  const cmcTextMeasure& Measure() const override { return *measure_; }
  bool NewPage(bool landscape = false) override;
  cmcPrintCanvas& Canvas() override { return *canvas_; }
  bool End() override;
  void Abort() override;
  std::string Failure() const override { return failure_; }

 private:
  cuiPrintDocument() = default;
  // Draws on the device from now on, its pages of the paper.
  void Attach(QPagedPaintDevice& device, const QPageLayout& paper);
  // Turns the device's next page, or sets it upright.
  void Orient(bool landscape);

  QPagedPaintDevice* device_ = nullptr;
  QPageLayout::Orientation upright_ = QPageLayout::Portrait;
  double scale_ = 1.0;  // the device's pixels per laid-out pixel
  // The PDF writer pages are laid out with; written to nothing for a printer.
  QFile nowhere_;
  std::unique_ptr<QPdfWriter> layout_;
  QPrinter* printer_ = nullptr;  // for the printer
  // For a PDF: the file written beside the path, Qt's view of it and the writer on it.
  std::unique_ptr<cmcSafeFile> file_;
  QFile output_;
  std::unique_ptr<QPdfWriter> pdf_;
  dst_PrintMetrics metrics_;
  QPainter painter_;
  std::unique_ptr<cuiQtMeasure> measure_;
  std::unique_ptr<cuiPrintCanvas> canvas_;
  bool started_ = false;
  bool layoutOnly_ = false;  // paper for the preview: no page is printed
  std::string failure_;
};

/*
 * Wraps a QPrinter or a QPdfWriter as a paged document. A factory makes the device, then Attach
 * records the metrics laid out at 600 dpi, the scale to the device's resolution and a measure
 * taken from a PDF writer. NewPage begins the painter or advances it, End finishes and commits a
 * PDF, and Abort, also run by the destructor, cancels what is open.
 */
#include "print/ui/cuiPrintDocument.h"

#include <QLocale>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>

namespace {

dst_PrintMetrics MetricsOf(const QPageLayout& layout, int dpi) {
  const QRect page = layout.fullRectPixels(dpi);
  // The same dpi is used both ways; portrait Letter at 600 dpi is 5100 by 6600 pixels.
  return {page.width(), page.height(), dpi, dpi};
}

// A writer that lays pages out at the PDF resolution on paper of the layout given.
std::unique_ptr<QPdfWriter> LayoutWriter(QIODevice* device, const QPageLayout& paper) {
  auto writer = std::make_unique<QPdfWriter>(device);
  writer->setResolution(cuiPrintDocument::kPdfDpi);
  writer->setPageLayout(QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF(0, 0, 0, 0)));
  writer->setCreator(QStringLiteral("rx93kit"));
  return writer;
}

}  // namespace

void cuiPrintDocument::Attach(QPagedPaintDevice& device, const QPageLayout& paper) {
  device_ = &device;
  upright_ = paper.orientation();
  metrics_ = MetricsOf(paper, kPdfDpi);
  const int dpi = device.logicalDpiY();
  // A printer at 1200 dpi gets a scale of 2 and one at 300 dpi gets 0.5; a device reporting no dpi
  // is drawn unscaled.
  scale_ = dpi > 0 ? static_cast<double>(dpi) / kPdfDpi : 1.0;
  // Measured as the PDF writer measures, on whatever device the pages go to.
  if (!pdf_ && !layout_) {
    nowhere_.setFileName(QStringLiteral("/dev/null"));
    layout_ = LayoutWriter(&nowhere_, paper);
  }
  // The canvas keeps a reference to this measure, so the measure must live as long as the canvas
  // does.
  measure_ = std::make_unique<cuiQtMeasure>(pdf_ ? static_cast<QPaintDevice*>(pdf_.get()) : layout_.get());
  canvas_ = std::make_unique<cuiPrintCanvas>(painter_, *measure_);
}

void cuiPrintDocument::Orient(bool landscape) {
  const QPageLayout::Orientation turned =
      upright_ == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
  // Turned is relative to the paper's own orientation: on landscape paper, a landscape page is set
  // portrait.
  device_->setPageOrientation(landscape ? turned : upright_);
}

cuiPrintDocument::~cuiPrintDocument() { Abort(); }

QPageSize cuiPrintDocument::DefaultPaper() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (!printer.isNull() && printer.defaultPageSize().isValid()) return printer.defaultPageSize();
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                      : QPageSize::A4);
}

std::unique_ptr<cuiPrintDocument> cuiPrintDocument::ForPrinter(QPrinter& printer) {
  // The margins are the program's own: the page is drawn from the paper's corner.
  printer.setFullPage(true);
  std::unique_ptr<cuiPrintDocument> document(new cuiPrintDocument);
  document->printer_ = &printer;
  document->Attach(printer, printer.pageLayout());
  return document;
}

std::unique_ptr<cuiPrintDocument> cuiPrintDocument::ForPdf(const std::string& path, const QPageSize& paper) {
  std::unique_ptr<cuiPrintDocument> document(new cuiPrintDocument);
  cuiPrintDocument& d = *document;
  d.file_ = std::make_unique<cmcSafeFile>(path);
  // A file that cannot be made fails the first page, with the reason.
  if (!d.file_->Open() || !d.output_.open(d.file_->Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    d.failure_ = d.file_->Detail();
  d.pdf_ = LayoutWriter(&d.output_, QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  d.Attach(*d.pdf_, d.pdf_->pageLayout());
  return document;
}

std::unique_ptr<cuiPrintDocument> cuiPrintDocument::ForPaper(const QPageSize& paper) {
  std::unique_ptr<cuiPrintDocument> document(new cuiPrintDocument);
  cuiPrintDocument& d = *document;
  d.nowhere_.setFileName(QStringLiteral("/dev/null"));
  d.layout_ = LayoutWriter(&d.nowhere_, QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  d.Attach(*d.layout_, d.layout_->pageLayout());
  d.layoutOnly_ = true;
  return document;
}

bool cuiPrintDocument::NewPage(bool landscape) {
  // Paper to lay pages out on is never printed.
  if (layoutOnly_) return false;
  // The painter keeps its transform across pages, so it is reset before scaling; scaling again
  // would compound.
  if (started_) {
    Orient(landscape);
    if (!device_->newPage()) return false;
    painter_.resetTransform();
    painter_.scale(scale_, scale_);
    return true;
  }
  if (!failure_.empty()) return false;
  Orient(landscape);
  if (!painter_.begin(device_)) {
    failure_ = file_ ? file_->Path() : std::string();
    return false;
  }
  painter_.scale(scale_, scale_);
  started_ = true;
  return true;
}

bool cuiPrintDocument::End() {
  if (!started_) {
    Abort();
    // No page was begun, so the file is abandoned; the result is true unless opening had failed.
    return failure_.empty();
  }
  started_ = false;
  const bool painted = painter_.end();
  if (!file_) return painted;
  const bool written = output_.flush() && output_.error() == QFileDevice::NoError;
  output_.close();
  // A painting or flushing failure is recorded as EIO and the file is not committed.
  if (!painted || !written) {
    file_->Fail(EIO);
    failure_ = file_->Detail();
    return false;
  }
  if (!file_->Commit()) {
    failure_ = file_->Detail();
    return false;
  }
  return true;
}

void cuiPrintDocument::Abort() {
  // The printer job is aborted only once it has started; the painter ends before the output
  // closes.
  if (started_ && printer_) printer_->abort();
  if (painter_.isActive()) painter_.end();
  started_ = false;
  if (output_.isOpen()) output_.close();
  if (file_) file_->Abandon();
}

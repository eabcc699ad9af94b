#include "print/ui/cuiPrintDocument.h"

#include <QLocale>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>

namespace {

dst_PrintMetrics MetricsOf(const QPageLayout& layout, int dpi) {
  const QRect page = layout.fullRectPixels(dpi);
  return {page.width(), page.height(), dpi, dpi};
}

}  // namespace

void cuiPrintDocument::Attach(QPagedPaintDevice& device, const dst_PrintMetrics& metrics) {
  device_ = &device;
  metrics_ = metrics;
  measure_ = std::make_unique<cuiQtMeasure>(&device);
  canvas_ = std::make_unique<cuiPrintCanvas>(painter_, *measure_);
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
  document->Attach(printer, MetricsOf(printer.pageLayout(), printer.resolution()));
  return document;
}

std::unique_ptr<cuiPrintDocument> cuiPrintDocument::ForPdf(const std::string& path, const QPageSize& paper) {
  std::unique_ptr<cuiPrintDocument> document(new cuiPrintDocument);
  cuiPrintDocument& d = *document;
  d.file_ = std::make_unique<cmcSafeFile>(path);
  // A file that cannot be made fails the first page, with the reason.
  if (!d.file_->Open() || !d.output_.open(d.file_->Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    d.failure_ = d.file_->Detail();
  d.pdf_ = std::make_unique<QPdfWriter>(&d.output_);
  d.pdf_->setResolution(kPdfDpi);
  d.pdf_->setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  d.pdf_->setCreator(QStringLiteral("rx93kit"));
  d.Attach(*d.pdf_, MetricsOf(d.pdf_->pageLayout(), kPdfDpi));
  return document;
}

bool cuiPrintDocument::NewPage() {
  if (started_) return device_->newPage();
  if (!failure_.empty()) return false;
  if (!painter_.begin(device_)) {
    failure_ = file_ ? file_->Path() : std::string();
    return false;
  }
  started_ = true;
  return true;
}

bool cuiPrintDocument::End() {
  if (!started_) {
    Abort();
    return failure_.empty();
  }
  started_ = false;
  const bool painted = painter_.end();
  if (!file_) return painted;
  const bool written = output_.flush() && output_.error() == QFileDevice::NoError;
  output_.close();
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
  if (started_ && printer_) printer_->abort();
  if (painter_.isActive()) painter_.end();
  started_ = false;
  if (output_.isOpen()) output_.close();
  if (file_) file_->Abandon();
}

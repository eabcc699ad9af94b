#pragma once
// A document pages are printed into: a job on the system printer or a PDF file. It
// gives the upright page's metrics and the measure of its text before the first page
// (the same for a printer and a PDF file on the same paper, so both take the same
// pages), takes pages one after another, each upright or turned, and ends by
// delivering them (the file is put in place only then) or is dropped, leaving nothing
// behind.
#include <string>

#include "print/dst_PrintMetrics.h"

class cmcPrintCanvas;
class cmcTextMeasure;

class cmcPrintDocument {
 public:
  virtual ~cmcPrintDocument() = default;
  virtual dst_PrintMetrics Metrics() const = 0;
  virtual const cmcTextMeasure& Measure() const = 0;
  // Starts a page, turned (landscape) or not (the first one starts the document);
  // false when the document cannot be started: Failure() says why.
  virtual bool NewPage(bool landscape = false) = 0;
  // Draws on the page started last.
  virtual cmcPrintCanvas& Canvas() = 0;
  // Delivers the pages; false when that failed: Failure() says why and nothing is left
  // behind.
  virtual bool End() = 0;
  // Drops the document: nothing is printed, no file is left.
  virtual void Abort() = 0;
  // What went wrong: the path and the system's reason for a file.
  virtual std::string Failure() const = 0;
};

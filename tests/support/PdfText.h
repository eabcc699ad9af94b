#pragma once
// What a PDF file holds, read by poppler's command-line tools (poppler-utils): the
// number of pages and the text of a page or of all, as a reader would copy it.
#include <QProcess>
#include <QStringList>
#include <string>

namespace PdfText {

inline std::string Run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput().toStdString();
}

// The pages of the file; 0 when it is no PDF.
inline int Pages(const std::string& path) {
  const std::string info = Run("pdfinfo", {QString::fromStdString(path)});
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The text of page n (from 1), or of every page for 0, laid out as printed.
inline std::string Text(const std::string& path, int page = 0) {
  QStringList arguments = {"-layout"};
  if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
  arguments << QString::fromStdString(path) << "-";
  return Run("pdftotext", arguments);
}

}  // namespace PdfText

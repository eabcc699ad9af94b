/*
 * Reports a fatal text on stderr, flushed at once, and then, when a QApplication exists and the
 * platform is not offscreen, in a modal critical box that stays on top, captioned with the
 * executable's file name.
 */
#include "shell/ui/cuiFatalBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

#include "sheet/ui/cuiCellStyle.h"

void cuiFatalBox::Report(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  if (!QApplication::instance() || QApplication::platformName() == "offscreen") return;
  const QString caption = QFileInfo(QApplication::applicationFilePath()).fileName();
  QMessageBox box(QMessageBox::Critical, caption, cuiCellStyle::Text(text), QMessageBox::Ok, owner_.data());
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.exec();
}

/*
 * Installs Qt's own translation catalogue for a locale, removing the one installed before so that
 * at most one of them is active, and removes it again on destruction.
 */
#include "shell/ui/cuiQtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "sheet/ui/cuiCellStyle.h"

cuiQtTranslation::~cuiQtTranslation() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

QString cuiQtTranslation::Folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool cuiQtTranslation::Apply(const std::string& locale) {
  // Removed first, so a failed load leaves no catalogue of the previous locale installed.
  if (installed_) QCoreApplication::removeTranslator(&translator_);
  installed_ = false;
  // "qt" is the catalogue that loads the catalogues of Qt's modules for the locale.
  if (!translator_.load(QLocale(cuiCellStyle::Text(locale)), QStringLiteral("qt"), QStringLiteral("_"), Folder()))
    return false;
  installed_ = QCoreApplication::installTranslator(&translator_);
  return installed_;
}

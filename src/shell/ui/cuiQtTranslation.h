#pragma once
// Qt's own texts (the standard buttons of message boxes and dialogs, the file dialogs,
// the names of shortcut keys) in the language of the main overlay: Qt's translation
// catalogue for the overlay's locale ("GI_Sys_Locale"), from the system's Qt
// translations, replaces the one installed before. Without a catalogue for the locale
// Qt's own texts stay English.
#include <QString>
#include <QTranslator>
#include <string>

class cuiQtTranslation {
 public:
  // Installs nothing yet.
  cuiQtTranslation() = default;
  ~cuiQtTranslation();
  cuiQtTranslation(const cuiQtTranslation&) = delete;
  cuiQtTranslation& operator=(const cuiQtTranslation&) = delete;

  // Installs the catalogue of the locale ("de", "en", ...); false, with Qt's own texts
  // left English, when the system has none.
  bool Apply(const std::string& locale);
  // The folder the catalogues come from.
  static QString Folder();

 private:
  QTranslator translator_;
  bool installed_ = false;
};

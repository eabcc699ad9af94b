/*
 * Turns the program's prompt requests into modal Qt dialogs centred on the owner window. Ask and
 * ShowDetailed both go through Exec, which builds a top-most QMessageBox from the mapped icon and
 * buttons and maps the button pressed back to an answer. AskText and AskFilePath return nothing
 * when the user cancels. Texts pass between the program's byte strings and QString through
 * cuiCellStyle::Text and Bytes.
 */
#include "shell/ui/cuiQtPrompts.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "sheet/ui/cuiCellStyle.h"

namespace {

QMessageBox::Icon IconOf(cmcPromptIcon icon) {
  switch (icon) {
    case cmcPromptIcon::Error:
      return QMessageBox::Critical;
    case cmcPromptIcon::Warning:
      return QMessageBox::Warning;
    case cmcPromptIcon::Information:
      return QMessageBox::Information;
    case cmcPromptIcon::Question:
      return QMessageBox::Question;
  }
  // Reached only for a value outside the enumerators listed; the box then shows no icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(cmcPromptButtons buttons) {
  switch (buttons) {
    case cmcPromptButtons::Ok:
      return QMessageBox::Ok;
    case cmcPromptButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case cmcPromptButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case cmcPromptButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // An unknown button set falls back to a single Ok button.
  return QMessageBox::Ok;
}

}  // namespace

cmcPromptAnswer cuiQtPrompts::Ask(cmcPromptIcon icon, cmcPromptButtons buttons, const std::string& caption,
                                  const std::string& text) {
  return Exec(icon, buttons, caption, text, std::string());
}

void cuiQtPrompts::ShowDetailed(cmcPromptIcon icon, const std::string& caption, const std::string& text,
                                const std::string& details) {
  Exec(icon, cmcPromptButtons::Ok, caption, text, details);
}

cmcPromptAnswer cuiQtPrompts::Exec(cmcPromptIcon icon, cmcPromptButtons buttons, const std::string& caption,
                                   const std::string& text, const std::string& details) {
  // owner_ is a QPointer, so an owner that has been destroyed gives a null parent and the box
  // opens unparented.
  QMessageBox box(IconOf(icon), cuiCellStyle::Text(caption), cuiCellStyle::Text(text), ButtonsOf(buttons),
                  owner_.data());
  box.setObjectName("MessageBox");
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if (!details.empty()) box.setDetailedText(cuiCellStyle::Text(details));
  // Cancel, and any result not listed here, counts as Cancel.
  switch (box.exec()) {
    case QMessageBox::Ok:
      return cmcPromptAnswer::Ok;
    case QMessageBox::Yes:
      return cmcPromptAnswer::Yes;
    case QMessageBox::No:
      return cmcPromptAnswer::No;
    default:
      return cmcPromptAnswer::Cancel;
  }
}

std::optional<std::string> cuiQtPrompts::AskText(const std::string& caption, const std::string& prompt, bool secret) {
  bool ok = false;
  const QString text = QInputDialog::getText(owner_.data(), cuiCellStyle::Text(caption), cuiCellStyle::Text(prompt),
                                             secret ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
  // ok is false only when the user cancels, which tells a cancel apart from an accepted empty
  // entry.
  if (!ok) return std::nullopt;
  return cuiCellStyle::Bytes(text);
}

std::optional<std::string> cuiQtPrompts::AskFilePath(const cmcFileDialog& dialog) {
  QFileDialog box(owner_.data());
  box.setAcceptMode(dialog.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(dialog.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  box.setDefaultSuffix(cuiCellStyle::Text(dialog.defaultExtension));
  // Filters are "Name (*.ext)" entries separated by ";;"; "Name|*.ext|…" pairs are taken too.
  QStringList filters;
  const QString filter = cuiCellStyle::Text(dialog.filter);
  // Example: "Sheets|*.a;*.b|All|*.*" becomes "Sheets (*.a *.b)" and "All (*.*)"; an odd last part
  // with no pattern after it is dropped by the i + 1 bound.
  if (filter.contains('|')) {
    const QStringList parts = filter.split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2)
      filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  } else if (!filter.isEmpty()) {
    filters = filter.split(";;");
  }
  if (!filters.isEmpty()) box.setNameFilters(filters);
  if (!dialog.folder.empty()) box.setDirectory(cuiCellStyle::Text(dialog.folder));
  // The given places are appended after the sidebar's existing entries, and any place already
  // listed is skipped.
  if (!dialog.places.empty()) {
    QList<QUrl> places = box.sidebarUrls();
    for (const std::string& place : dialog.places) {
      const QUrl url = QUrl::fromLocalFile(cuiCellStyle::Text(place));
      if (!places.contains(url)) places << url;
    }
    box.setSidebarUrls(places);
  }
  if (!dialog.fileName.empty()) box.selectFile(cuiCellStyle::Text(dialog.fileName));
  // A cancel, or an accept with no file, yields nothing; otherwise the first selected file is
  // returned with the platform's separators.
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return std::nullopt;
  return cuiCellStyle::Bytes(QDir::toNativeSeparators(box.selectedFiles().first()));
}

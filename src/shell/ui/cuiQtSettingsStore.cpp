/*
 * Keeps program settings, addressed by registry-style keys, in INI files through QSettings. Split
 * turns a key into organisation, application and group path, and Locate opens one QSettings per
 * root and organisation/application pair, either in Qt's standard locations or under the base
 * folders given to the constructor. Reads work on both roots, while writes and deletes go through
 * Writable, which allows only the current-user root. Opened files stay cached in files_ until
 * destruction, when Flush syncs the current-user ones.
 */
#include "shell/ui/cuiQtSettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "sheet/ui/cuiCellStyle.h"

namespace {

struct KeyParts {
  QString org;
  QString app;
  QString group;
  bool valid = false;
};

// "Software\Org\App\Sub\Sub2" -> Org, App, "Sub/Sub2".
KeyParts Split(const std::string& key) {
  // Empty parts are skipped, so doubled or trailing backslashes change nothing.
  const QStringList parts = cuiCellStyle::Text(key).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  KeyParts k;
  // Fewer than three parts, or a first part other than Software in any letter case, gives an
  // invalid key, which every caller treats as having no settings.
  if (parts.size() < 3 || parts[0].compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0) return k;
  k.org = parts[1];
  k.app = parts[2];
  // Example: "Software\Org\App" gives an empty group, so its names sit at the top level of the
  // file.
  k.group = parts.mid(3).join(QLatin1Char('/'));
  k.valid = true;
  return k;
}

QString Join(const QString& group, const QString& name) {
  return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

}  // namespace

cuiQtSettingsStore::cuiQtSettingsStore() = default;

// standard_ false makes Locate build file paths from these two bases instead of Qt's standard
// locations.
cuiQtSettingsStore::cuiQtSettingsStore(QString userBase, QString systemBase)
    : standard_(false), userBase_(std::move(userBase)), systemBase_(std::move(systemBase)) {}

cuiQtSettingsStore::~cuiQtSettingsStore() { Flush(); }

cuiQtSettingsStore::Location cuiQtSettingsStore::Locate(cmcSettingsRoot root, const std::string& key) const {
  const KeyParts k = Split(key);
  if (!k.valid) return {};
  // The cache is keyed by root and "org/app" only, so keys that differ only in their group share
  // one QSettings.
  auto& slot = files_[{static_cast<int>(root), k.org + QLatin1Char('/') + k.app}];
  if (!slot) {
    const bool user = root == cmcSettingsRoot::CurrentUser;
    if (standard_) {
      slot = std::make_unique<QSettings>(QSettings::IniFormat, user ? QSettings::UserScope : QSettings::SystemScope,
                                         k.org, k.app);
    } else {
      const QString base = user ? userBase_ : systemBase_;
      // Example: base "/u" and key "Software\Org\App\X" open "/u/Org/App.ini", with "X" as the
      // group.
      slot = std::make_unique<QSettings>(
          base + QLatin1Char('/') + k.org + QLatin1Char('/') + k.app + QLatin1String(".ini"), QSettings::IniFormat);
    }
    // With fallbacks off, a read sees only this file and not the organisation-wide or system-wide
    // ones QSettings would otherwise also consult.
    slot->setFallbacksEnabled(false);
  }
  return {slot.get(), k.group};
}

QSettings* cuiQtSettingsStore::Writable(cmcSettingsRoot root, const std::string& key, QString* group) {
  // The system root is read-only here: writes and deletes to it fail before any file is opened.
  if (root != cmcSettingsRoot::CurrentUser) return nullptr;
  const Location at = Locate(root, key);
  if (!at.settings || !at.settings->isWritable()) return nullptr;
  *group = at.group;
  return at.settings;
}

QString cuiQtSettingsStore::FilePath(cmcSettingsRoot root, const std::string& key) const {
  const Location at = Locate(root, key);
  return at.settings ? at.settings->fileName() : QString();
}

bool cuiQtSettingsStore::KeyExists(cmcSettingsRoot root, const std::string& key) const {
  const Location at = Locate(root, key);
  if (!at.settings) return false;
  // A key exists when its group holds at least one entry at any depth; an empty group checks the
  // whole file.
  if (!at.group.isEmpty()) at.settings->beginGroup(at.group);
  const bool exists = !at.settings->allKeys().isEmpty();
  if (!at.group.isEmpty()) at.settings->endGroup();
  return exists;
}

std::optional<int32_t> cuiQtSettingsStore::ReadInt(cmcSettingsRoot root, const std::string& key,
                                                   const std::string& name) const {
  const Location at = Locate(root, key);
  if (!at.settings) return std::nullopt;
  const QVariant v = at.settings->value(Join(at.group, cuiCellStyle::Text(name)));
  // A file holds text; a value set in this session may still be held as a number.
  if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Int) return std::nullopt;
  bool ok = false;
  // Base 10 only: text such as "12a" or "" fails and gives nothing rather than zero.
  const int n = v.toString().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return n;
}

std::optional<std::string> cuiQtSettingsStore::ReadText(cmcSettingsRoot root, const std::string& key,
                                                        const std::string& name) const {
  const Location at = Locate(root, key);
  if (!at.settings) return std::nullopt;
  const QVariant v = at.settings->value(Join(at.group, cuiCellStyle::Text(name)));
  // The same type check as ReadInt; a number set in this session comes back as its decimal text.
  if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Int) return std::nullopt;
  return cuiCellStyle::Bytes(v.toString());
}

bool cuiQtSettingsStore::WriteInt(cmcSettingsRoot root, const std::string& key, const std::string& name,
                                  int32_t value) {
  QString group;
  QSettings* s = Writable(root, key, &group);
  if (!s) return false;
  s->setValue(Join(group, cuiCellStyle::Text(name)), static_cast<int>(value));
  // setValue changes the values in memory; the file itself is written by sync, so this only
  // reports errors QSettings has recorded so far.
  return s->status() == QSettings::NoError;
}

bool cuiQtSettingsStore::WriteText(cmcSettingsRoot root, const std::string& key, const std::string& name,
                                   const std::string& value) {
  QString group;
  QSettings* s = Writable(root, key, &group);
  if (!s) return false;
  // An explicit empty (not null) text, so an empty value is stored as such.
  QString text = cuiCellStyle::Text(value);
  if (text.isNull()) text = QLatin1String("");
  s->setValue(Join(group, cuiCellStyle::Text(name)), text);
  return s->status() == QSettings::NoError;
}

bool cuiQtSettingsStore::DeleteKey(cmcSettingsRoot root, const std::string& key, const std::string& subkey) {
  // A key with no entries has nothing to delete, so this returns false before asking for a
  // writable file.
  if (!KeyExists(root, key)) return false;
  QString group;
  QSettings* s = Writable(root, key, &group);
  if (!s) return false;
  // The subkey is converted the way the key is: "A\B" removes the group "A/B" under the key's
  // group, with everything below it.
  const QString sub = cuiCellStyle::Text(subkey).split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
  // An empty subkey is refused, so the key's own group is never removed through this call.
  if (sub.isEmpty()) return false;
  s->remove(Join(group, sub));
  return s->status() == QSettings::NoError;
}

bool cuiQtSettingsStore::Flush() {
  bool ok = true;
  for (auto& [id, settings] : files_) {
    // Only current-user files are synced, since Writable hands out no other kind.
    if (id.first != static_cast<int>(cmcSettingsRoot::CurrentUser)) continue;
    settings->sync();
    // Syncing goes on after a failure; the result is false if any file failed.
    ok = ok && settings->status() == QSettings::NoError;
  }
  return ok;
}

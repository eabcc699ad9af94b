#pragma once
// The backups of radios' memory kept before every clone write: clone files in one
// folder ($XDG_DATA_HOME/rx93kit/backups/ by default), named by the date and time, the
// model type the radio held and its serial number, so that they sort by time and a
// radio's backups are found by its serial number; the newest kKeep of each radio are
// kept. A backup holds the bytes as the radio sent them, and File > Open opens it as
// any clone file.
#include <ctime>
#include <string>
#include <vector>

class cmcEeprom;
class cmcGTex;

class indCloneBackups {
 public:
  static constexpr int kKeep = 50;

  // What Save found: the file's path, or the message why there is none.
  struct Saved {
    std::string path;
    std::string problem;  // empty when saved
  };

  // The folder is made when the first backup is saved.
  indCloneBackups(std::string folder, cmcGTex& overlay);

  // $XDG_DATA_HOME/rx93kit/backups, or ~/.local/share/rx93kit/backups without it.
  static std::string DefaultFolder();
  const std::string& Folder() const { return folder_; }
  // Makes the folder when it is missing; false when it cannot be made.
  bool MakeFolder() const;

  // Saves the memory area (0-7D7F) of image as the backup of the radio with this serial
  // number, holding data of modelType (-1 unknown), made at the time; then drops the
  // radio's backups beyond the newest kKeep.
  Saved Save(const cmcEeprom& image, int modelType, const std::string& serial, std::time_t when);
  // The backups of a radio, oldest first.
  std::vector<std::string> Of(const std::string& serial) const;

  // "20240131-142530-PMR-202401000123.qcl": the local time, the model type's name
  // ("unknown" for -1), the serial number with every character but letters, digits and
  // "-" replaced by "_"; a later backup of the same second gets "-2", "-3", ... after the
  // time (Save numbers it after every backup of that second in the folder).
  static std::string FileName(std::time_t when, int modelType, const std::string& serial, int repeat = 1);

 private:
  void DropOld(const std::string& serial) const;

  std::string folder_;
  cmcGTex& overlay_;
};

#pragma once
// Where the command line finds a setting of a clone file: on the file's sheets in the
// modes asked for, on the same sheets in maker reserve mode, on the sheets of the other
// model types (from their initial images), or, after an edit, in the file's own cells
// whose text the edit changed (a setting the file keeps under another label). Every
// answer renders sheets in sessions of its own, so the image being edited is never
// touched.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cell/cmcCellObj.h"
#include "cli/indCliSheets.h"

class cmcEeprom;
class cmcGTexBase;
class indCliSession;

class indCliScope {
 public:
  // The model types a clone file may hold.
  static constexpr int kModelTypes = 4;

  // The other model types whose sheets bind a label: their names, comma-separated, and
  // the category the first of them gives the label.
  struct Others {
    std::string names;
    uint32_t category = kNoCategory;
  };

  // path: the clone file; maker: maker reserve mode asked for.
  indCliScope(std::ostream& err, const std::string& exeDir, const std::string& path, bool maker);
  ~indCliScope();

  // The file's sheets in the modes asked for.
  indCliSheets& Sheets();
  // Whether the label is on the file's sheets only in maker reserve mode, which was not
  // asked for.
  bool MakerOnly(uint32_t label);
  // The other model types whose sheets bind the label; empty names when none does.
  Others OtherModels(uint32_t label, int modelType);
  // The cells of the file's sheets whose text differs between the two images, as
  // bindings ("CATEGORY.LABEL[INDEX]").
  std::vector<std::string> ChangedCells(const cmcEeprom& before, const cmcEeprom& after);

  // A model type's name as the tree shows it, without its parentheses.
  static std::string ModelName(cmcGTexBase& overlay, int type);

 private:
  // A session on the file (or on path) with the mode asked for.
  std::unique_ptr<indCliSession> Session(const std::string& path, bool maker);

  std::ostream& err_;
  std::string exeDir_;
  std::string path_;
  bool maker_;
  std::unique_ptr<indCliSession> session_, makerSession_;
  std::unique_ptr<indCliSheets> sheets_, makerSheets_;
};

/*
 * Answers where a setting of a clone file is found by opening separate command-line sessions and
 * rendering their sheets. The file's sheets and its maker-reserve sheets are each built once, on
 * first use, and kept together with the session they render. OtherModels and ChangedCells build
 * throwaway sessions on every call. ChangedCells puts each image into one probe session's working
 * image in turn and compares the rendered cell texts, keyed by binding text.
 */
#include "cli/indCliScope.h"

#include <map>

#include "cli/indCliSession.h"
#include "image/cmcEeprom.h"
#include "overlay/cmcGTexBase.h"
#include "overlay/cmcTextUtil.h"

indCliScope::indCliScope(std::ostream& err, const std::string& exeDir, const std::string& path, bool maker)
    : err_(err), exeDir_(exeDir), path_(path), maker_(maker) {}

indCliScope::~indCliScope() = default;

// Each call makes its own session, so rendering through it never touches another session's working
// image; the mode is set before the file is opened.
std::unique_ptr<indCliSession> indCliScope::Session(const std::string& path, bool maker) {
  auto session = std::make_unique<indCliSession>(err_, exeDir_);
  session->Main().SetMakerReserveMode(maker);
  session->Main().OpenCloneFile(path, false);
  return session;
}

// Built on the first call only; the session is kept as a member because indCliSheets holds a
// reference to it, and the members are declared so that the sheets are destroyed before their
// sessions.
indCliSheets& indCliScope::Sheets() {
  if (!sheets_) {
    session_ = Session(path_, maker_);
    sheets_ = std::make_unique<indCliSheets>(*session_);
  }
  return *sheets_;
}

// False at once when maker mode was asked for or the normal sheets bind the label. Only then is a
// second session opened in maker mode, once, and reused on later calls.
bool indCliScope::MakerOnly(uint32_t label) {
  if (maker_ || Sheets().Find(label)) return false;
  if (!makerSheets_) {
    makerSession_ = Session(path_, true);
    makerSheets_ = std::make_unique<indCliSheets>(*makerSession_);
  }
  return makerSheets_->Find(label).has_value();
}

// Each other type is opened from the initial file that the overlay's GI_App_InitialFile line names
// for it, under exeDir_. With the file at type 1 and types 0 and 3 binding the label, names become
// type 0's name, ", ", then type 3's name, and category comes from type 0.
indCliScope::Others indCliScope::OtherModels(uint32_t label, int modelType) {
  Others others;
  for (int t = 0; t < kModelTypes; ++t) {
    if (t == modelType) continue;
    indCliSession other(err_, exeDir_);
    other.Main().SetMakerReserveMode(maker_);
    other.Main().OpenCloneFile(exeDir_ + other.Overlay().GetLine("GI_App_InitialFile", t), false);
    const auto binding = indCliSheets(other).Find(label);
    if (!binding) continue;
    if (others.names.empty()) others.category = binding->category;
    others.names += (others.names.empty() ? "" : ", ") + ModelName(other.Overlay(), t);
  }
  return others;
}

// Only bindings shown after the edit are compared, so one that disappears is not listed. Cells
// sharing a binding text keep the last text rendered, and the result is in the map's sorted order
// of binding texts.
std::vector<std::string> indCliScope::ChangedCells(const cmcEeprom& before, const cmcEeprom& after) {
  const std::unique_ptr<indCliSession> probe = Session(path_, maker_);
  indCliSheets sheets(*probe);
  const auto texts = [&](const cmcEeprom& image) {
    probe->Main().Working().Assign(image);
    std::map<std::string, std::string> shown;
    for (const auto& sheet : sheets.Tree())
      for (const auto& c : sheets.Cells(sheet.ref)) shown[indCliSheets::BindingText(c.cell)] = c.shown;
    return shown;
  };
  const std::map<std::string, std::string> was = texts(before), is = texts(after);
  std::vector<std::string> changed;
  for (const auto& [binding, text] : is) {
    const auto old = was.find(binding);
    if (old == was.end() || old->second != text) changed.push_back(binding);
  }
  return changed;
}

// "(X)" becomes "X" and "()" becomes empty; a lone "(" stays as it is because only a pair of two
// or more characters is stripped.
std::string indCliScope::ModelName(cmcGTexBase& overlay, int type) {
  std::string name = cmcTrim(overlay.GetLine("GI_AppInd_Model", type));
  if (name.size() >= 2 && name.front() == '(' && name.back() == ')') name = name.substr(1, name.size() - 2);
  return name;
}

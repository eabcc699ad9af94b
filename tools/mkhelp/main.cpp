// rx93kit-mkhelp DATADIR MANUALDIR OUT.qhp: writes the Qt help project of the manual. Its
// keywords are every section heading and page title, and every caption that a cell of a
// sheet of the tree carries on any model type (maker pages included), pointing at the
// section of the cell's label on its help topic's page; the keywords go into a list
// beside the project too, which the help window's index reads. It refuses to write a project
// whose captions lead to a page or section the manual lacks.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cell/cmcCellNames.h"
#include "cli/indCliSession.h"
#include "cli/indCliSheets.h"
#include "help/cmcHelpManual.h"
#include "help/cmcHelpProject.h"
#include "help/cmcHelpTopics.h"
#include "overlay/cmcHelpGTex.h"

namespace {

constexpr const char* kSelf = "rx93kit-mkhelp";
constexpr int kModelTypes = 4;

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << kSelf << " DATADIR MANUALDIR OUT.qhp\n";
    return 2;
  }
  std::string dataDir = argv[1];
  if (!dataDir.empty() && dataDir.back() != '/') dataDir += '/';
  const std::filesystem::path manualDir = argv[2];
  const std::string outPath = argv[3];

  cmcHelpManual manual;
  std::vector<std::string> others;
  for (const auto& entry : std::filesystem::directory_iterator(manualDir)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".html")
      manual.Add(name, Read(entry.path()));
    else if (entry.path().extension() == ".css")
      others.push_back(name);
  }
  if (!manual.Page("index.html")) {
    std::cerr << kSelf << ": " << manualDir.string() << " has no index.html\n";
    return 1;
  }

  cmcHelpProject project(manual);
  project.AddHeadings();
  std::set<std::string> faults;
  std::ostringstream quiet;
  for (int type = 0; type < kModelTypes; ++type) {
    indCliSession session(quiet, dataDir);
    cmcHelpGTex help;
    help.SetFile(dataDir + session.Overlay().GetText("GI_Sys_MyHelpOvl"));
    const cmcHelpTopics topics(help);
    const std::string file = dataDir + session.Overlay().GetLine("GI_App_InitialFile", type);
    session.Main().SetMakerReserveMode(true);
    if (session.Main().OpenCloneFile(file, false)) {
      std::cerr << kSelf << ": cannot open " << file << "\n";
      return 1;
    }
    indCliSheets sheets(session);
    for (const auto& sheet : sheets.Tree()) {
      for (const indCliSheets::Cell& cell : sheets.Cells(sheet.ref)) {
        if (cell.cell.label >= kLabelCount) continue;
        const std::string label = CellLabelNames()[cell.cell.label];
        const std::string topic = topics.CellTopic(label);
        if (topic.empty()) continue;
        const std::string address = cmcHelpTopics::Address(topic, label);
        const cmcHelpPage::Section* section = manual.Resolve(address);
        if (!section) {
          faults.insert(label + " (" + cell.caption + "): no section " + address);
          continue;
        }
        // Variants of one setting share a section: one keyword leads to it.
        project.AddKeyword(cell.caption, cmcHelpTopics::PageOf(topic) + "#" + section->anchors.front());
      }
    }
  }
  if (!faults.empty()) {
    for (const std::string& f : faults) std::cerr << kSelf << ": " << f << "\n";
    return 1;
  }
  // The keyword list goes beside the project and into the collection with it.
  const std::filesystem::path keywordPath = std::filesystem::path(outPath).parent_path() / cmcHelpProject::kKeywordFile;
  std::ofstream(keywordPath, std::ios::binary) << project.KeywordText();
  others.push_back(cmcHelpProject::kKeywordFile);
  std::ofstream out(outPath, std::ios::binary);
  out << project.Xml("index.html", others);
  if (!out) {
    std::cerr << kSelf << ": cannot write " << outPath << "\n";
    return 1;
  }
  return 0;
}

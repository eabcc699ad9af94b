// Every language the language index lists is complete: its main overlay passes the
// language check against English, offers every listed language in the language chooser,
// and names a help-name overlay that maps the same commands and cells as the English
// one. The check itself is shown to catch the faults a translation makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcHelpGTex.h"
#include "overlay/cmcTextUtil.h"
#include "sheet/LanguageOverlayCheck.h"
#include "sheet/cmcSheetDef.h"
#include "support/Slurp.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::string kDataDir = std::string(RX93_DATA_DIR) + "/";
constexpr const char* kEnglish = "RX93KITD_ENG.OVL";
constexpr const char* kGerman = "RX93KITD_DEU.OVL";

struct Language {
  std::string name;
  std::string file;
};

// The languages of the shipped language index, in its order.
std::vector<Language> ListedLanguages() {
  cmcGTex index;
  index.SetFile(kDataDir + "RX93KITD.OVL");
  std::vector<Language> languages;
  for (int i = 0;; ++i) {
    const std::string line = index.GetLine("GI_Sys_Language", i);
    if (line.starts_with("#")) break;
    languages.push_back({cmcField(line, 0), cmcField(line, 1)});
  }
  return languages;
}

TEST(LanguageOverlays, EveryListedLanguageIsCompleteAgainstEnglish) {
  const auto languages = ListedLanguages();
  ASSERT_GE(languages.size(), 2u);
  ASSERT_EQ(languages[0].file, kEnglish);
  const LanguageOverlayCheck check(kDataDir, kEnglish);
  for (const auto& language : languages) {
    SCOPED_TRACE(language.name);
    ASSERT_TRUE(fs::exists(kDataDir + language.file)) << language.file;
    if (language.file == kEnglish) continue;
    for (const auto& problem : check.Problems(language.file)) ADD_FAILURE() << problem;
  }
}

// The language chooser of every language offers every listed language, row i for
// language i, so none is missing and none names a line the index lacks.
TEST(LanguageOverlays, EveryLanguageOffersEveryListedLanguage) {
  const auto languages = ListedLanguages();
  for (const auto& language : languages) {
    SCOPED_TRACE(language.name);
    cmcGTex overlay;
    overlay.SetFile(kDataDir + language.file);
    cmcSheetDef chooser(overlay, "GI_Sheet_Sel_Language", cmcSheetRef::Kind::kPlain, {});
    chooser.Build();
    ASSERT_EQ(chooser.RowCount(), static_cast<int>(languages.size()));
    for (int r = 0; r < chooser.RowCount(); ++r) {
      EXPECT_EQ(chooser.CellAt(0, r).label, Flex_Language_ChNo) << r;
      EXPECT_EQ(chooser.CellAt(0, r).index, r);
      EXPECT_EQ(chooser.CellAt(1, r).label, CL_Language_Text) << r;
      EXPECT_EQ(chooser.CellAt(1, r).index, r);
    }
  }
}

// Every language's help-name overlay maps the same commands and cells as English, each
// to a topic.
TEST(LanguageOverlays, HelpOverlaysMapTheSameItemsAsEnglish) {
  auto items = [](const std::string& file, const char* section) {
    std::vector<std::string> names;
    cmcHelpGTex help;
    help.SetFile(kDataDir + file);
    for (int i = 0;; ++i) {
      const std::string line = help.GetLine(section, i);
      if (line == "#") break;
      names.push_back(cmcField(line, 0) + (cmcField(line, 1).empty() ? " without a topic" : ""));
    }
    return names;
  };
  auto helpOf = [](const std::string& file) {
    cmcGTex overlay;
    overlay.SetFile(kDataDir + file);
    return overlay.GetText("GI_Sys_MyHelpOvl");
  };
  const std::string english = helpOf(kEnglish);
  for (const auto& language : ListedLanguages()) {
    SCOPED_TRACE(language.name);
    const std::string help = helpOf(language.file);
    for (const char* section : {"GI_AppItem_KeyName_to_HtmlHelpName", "GI_AppItem_CellName_to_HtmlHelpName"})
      EXPECT_EQ(items(help, section), items(english, section)) << section;
  }
}

// A copy of the shipped English and German overlays with one fault planted in German.
class PlantedFault : public ::testing::Test {
 protected:
  PlantedFault() {
    for (const char* file : {kEnglish, kGerman, "RX93KITD_ENG_HELP.OVL", "RX93KITD_DEU_HELP.OVL"})
      fs::copy_file(kDataDir + file, fs::path(dir_.Dir()) / file);
  }
  // Replaces the first occurrence of what in the German overlay.
  void Plant(const std::string& what, const std::string& with) {
    const std::string path = dir_.Dir() + kGerman;
    std::string text = Slurp(path);
    const size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
    std::ofstream(path, std::ios::binary) << text;
  }
  std::vector<std::string> Problems(bool buildSheets) {
    return LanguageOverlayCheck(dir_.Dir(), kEnglish).Problems(kGerman, buildSheets);
  }

  TempDir dir_;
};

TEST_F(PlantedFault, EachFaultIsReportedAtItsKey) {
  struct Case {
    const char* fault;
    std::string what, with;
    const char* reported;
    bool buildSheets = false;  // the line checks find the others
  };
  const Case cases[] = {
      {"a missing key", "#GI_Mess_DataError\n", "#GI_Mess_DataError_Gone\n", "GI_Mess_DataError: missing"},
      {"a changed placeholder", "in %s wurden", "in %d wurden", "GI_Mess_Confirm_WriteFile line 0: placeholders"},
      {"placeholders swapped", "%1 lässt sich nicht öffnen: %2.", "%2 lässt sich nicht öffnen: %1.",
       "GI_Mess_PortErr_Failed line 0: placeholders"},
      {"a column caption left in English", "{($Caption)}Kanalname", "{($Caption)}Channel\\nname",
       "GI_Sheet_Mch_Lmr_Cells line 0 cell 7: left in English"},
      {"a message half in English", "Die Daten wurden in das Funkgerät geschrieben.",
       "Die Daten wurden written to the radio.", "GI_Mess_CloneWrite_Succeeded line 0: English word"},
      {"a menu caption left in English", "+&Datei\n", "+&File\n", "GI_Menu_Main_Body line 0: left in English"},
      {"a choice left in English", "{(%CT_Null.Flex0[0])}Schmal", "{(%CT_Null.Flex0[0])}Narrow",
       "GI_Sheet_Sel_Mch_Nar_Cells line 0 cell 0: left in English"},
      {"a changed binding", "CL_Mch_FreqT[0])}|", "CL_Mch_FreqR[0])}|",
       "GI_Sheet_Mch_Lmr_Cells line 1 cell 2: binding"},
      {"a changed shortcut", "(%CL_Menu_File_New:Ctrl+N)", "(%CL_Menu_File_New:Ctrl+M)",
       "GI_Menu_Main_Body line 1: item binding, shortcut"},
      {"an extra line in a list", "Prüfen Sie, ob das Funkgerät eingeschaltet",
       "Zusatzzeile.\nPrüfen Sie, ob das Funkgerät eingeschaltet", "GI_Mess_CloneErr_Check: 7 lines, English has 6"},
      {"a changed value", "#GI_Sys_TreeChangeDelay\n300\n", "#GI_Sys_TreeChangeDelay\n30\n",
       "GI_Sys_TreeChangeDelay line 0: value differs"},
      {"a changed loop", ":(LoopFrom 16)", ":(LoopFrom 15)", "GI_Sheet_Mch_Pmr446_Cells line 1: directive"},
      {"a changed loop, built", ":(LoopFrom 16)", ":(LoopFrom 15)",
       "GI_Sheet_Mch_Pmr446 on model type 3, maker: builds 16 x 7 cells, English 17 x 7", true},
      {"a missing help overlay", "RX93KITD_DEU_HELP.OVL", "RX93KITD_XYZ_HELP.OVL", "GI_Sys_MyHelpOvl line 0: no help"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    fs::copy_file(kDataDir + std::string(kGerman), fs::path(dir_.Dir()) / kGerman,
                  fs::copy_options::overwrite_existing);
    Plant(c.what, c.with);
    const auto problems = Problems(c.buildSheets);
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.find(c.reported) != std::string::npos; });
    EXPECT_TRUE(found) << "expected '" << c.reported << "' among:\n" << ::testing::PrintToString(problems);
  }
}

}  // namespace

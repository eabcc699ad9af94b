/*
 * Compares a translated language overlay with the English one and returns a list of "where: what"
 * problems. Checker opens both files twice: as OverlayKeys for key order and raw lines, and as
 * cmcGTex stores for the program's own cell, outline and sheet parsers. Run checks which keys
 * exist and in what order, then compares each shared key line by line in the way KindOf picks from
 * the key's name, and can also build every sheet in every model variant. A throwing fatal sink is
 * installed for the run, and each risky step runs in Guarded, so a fatal error becomes one problem
 * and checking goes on.
 */
#include "sheet/LanguageOverlayCheck.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <regex>
#include <set>
#include <utility>

#include "cell/cmcCellIds.h"
#include "cell/cmcCellObj.h"
#include "cell/cmcOutline.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcFatal.h"
#include "sheet/OverlayKeys.h"
#include "sheet/cmcSheetDef.h"
#include "shell/indTreeModel.h"

namespace {

// Fatal configuration errors become exceptions, so one bad line is one problem.
class ThrowingSink : public cmcFatalSink {
 public:
  // Throwing out of Report leaves the parser that reported; Guarded catches the exception as
  // std::exception and records its text as the problem.
  void Report(const std::string& text) override { throw std::runtime_error(text); }
};

// CompareKey switches on these kinds, and kBody also triggers a check of the whole outline after
// the lines.
enum class Kind { kValue, kStyle, kCells, kBody, kBranch, kText };

// What the lines of a key are: values the program parses, a sheet's style, cell lines,
// an outline body, a tree branch format, or texts.
Kind KindOf(const std::string& key) {
  static const std::set<std::string> values = {"GI_App_InitialFile",
                                               "GI_Sys_LockoutNewerData",
                                               "GI_Sys_MyHelpFile",
                                               "GI_Sys_FCL",
                                               "GI_AppItem_Ctcss",
                                               "GI_AppItem_Dtcs",
                                               "GI_Sys_BRC",
                                               "GI_Sys_TreeChangeDelay",
                                               "GI_CellWidthRegList",
                                               "GI_PCG_Seg_Data",
                                               "GI_Sys_Printer_Margins",
                                               "GI_Sys_Printer_FrameFont",
                                               "GI_WarningCheckList",
                                               "GI_Sys_HtmlHelp_Popup_Width",
                                               "GI_Sys_HtmlHelp_Popup_Height",
                                               "GI_Form_Main_BasicCell"};
  // The tests run in order, so a listed or prefixed key is a value even if its suffix says
  // otherwise; GI_Form_Main_BasicCell ends with _BasicCell but is compared byte for byte, not
  // parsed as cells.
  if (values.contains(key) || key.starts_with("GI_Sys_Adjust_") || key.starts_with("CellModel_")) return Kind::kValue;
  if (key.ends_with("_Style")) return Kind::kStyle;
  if (key.ends_with("_Cells") || key.ends_with("_BasicCell")) return Kind::kCells;
  if (key.ends_with("_Body")) return Kind::kBody;
  if (key.starts_with("GI_Tree_Branch_")) return Kind::kBranch;
  return Kind::kText;
}

// Lines of text keys that are values all the same: the file dialogs' default extensions
// and the shell command that installs the cable's rule.
bool ValueLine(const std::string& key, size_t line) {
  return ((key == "GI_Sys_Dialog_FOpen" || key == "GI_Sys_Dialog_FPdf") && line == 0) ||
         key == "GI_Mess_PortDiag_RuleCommand";
}

// English words that no German text holds; any of them in a translation is a sentence
// or caption left half in English.
bool EnglishOnly(const std::string& lowerWord) {
  static const std::set<std::string> words = {
      "the",       "and",     "of",       "to",    "with",    "for",      "this",   "that",    "is",
      "are",       "not",     "from",     "when",  "then",    "your",     "you",    "channel", "channels",
      "frequency", "receive", "transmit", "press", "setting", "settings", "cannot", "could",   "please"};
  // Entries are lower case, so the caller lowers each word first. Words splits on letters only, so
  // "there" stays whole and does not match "the".
  return words.contains(lowerWord);
}

// Printf and Qt placeholders and counter expressions, in order.
std::vector<std::string> Placeholders(const std::string& text) {
  // No blank flag: "98 % and" is a percentage in a sentence, not a conversion.
  static const std::regex token(R"(%%|%[-+#0]*[0-9]*(?:\.[0-9]+)?[diouxXcsfeEgGp]|%[0-9]|\\\([^)]*\))");
  std::vector<std::string> found;
  // The alternatives are a literal %%, a printf conversion with flags, width, precision and type,
  // a numbered %1-style argument, and a backslash-parenthesis expression. Callers compare the
  // whole vectors, so both a lost placeholder and a swap are found: "%s of %d" and "%d of %s"
  // differ.
  for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) found.push_back((*it)[0]);
  return found;
}

// The words of a text once its escapes and accelerator marks are gone; bytes of
// multi-byte characters count as letters.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // unsigned char keeps isalpha away from negative values; bytes of 0x80 and up count as letters,
  // so a UTF-8 word such as "Grüße" stays one word.
  auto letter = [](unsigned char c) { return std::isalpha(c) || c >= 0x80; };
  // The loop runs one step past the end, where it reads a space, so the last word is always
  // flushed.
  for (size_t i = 0; i <= text.size(); ++i) {
    unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
    // The escaped character is skipped and replaced by a separator: "Save\nAll" gives "Save" and
    // "All". A trailing lone backslash is just a separator.
    if (c == '\\' && i + 1 < text.size()) {
      ++i;  // "\n", "\_" and escaped characters separate words
      c = ' ';
    }
    // Accelerator marks vanish without splitting, so "Sa&ve" gives "Save".
    if (c == '&') continue;
    if (letter(c)) {
      word += static_cast<char>(c);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

std::string Lower(std::string s) {
  // Works byte by byte; the cast keeps tolower's argument non-negative.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// A cell's display text as written: what lies outside its braces, without the "|"
// that ends the cell.
std::string RawText(std::string_view cell) {
  // An escaped bar "\|" is part of the text and stays.
  if (cell.ends_with("|") && !cell.ends_with("\\|")) cell.remove_suffix(1);
  std::string text;
  bool descriptor = false;
  for (const char c : cell) {
    // Braces do not nest: the first "}" ends the descriptor. For example, "A{b}C|" gives "AC".
    if (c == '{')
      descriptor = true;
    else if (c == '}')
      descriptor = false;
    else if (!descriptor)
      text += c;
  }
  return text;
}

// The caption text is not among the compared fields, so a translated caption may differ while
// everything else must match.
bool SameBinding(const cmcCellObj& a, const cmcCellObj& b) {
  return a.category == b.category && a.label == b.label && a.index == b.index && a.argument == b.argument &&
         a.imageIndex == b.imageIndex && a.layout == b.layout && a.rule == b.rule && a.mark == b.mark &&
         a.colour == b.colour && a.font == b.font && a.popupMenu == b.popupMenu;
}

// Cells whose own text is what they show: captions, menu items and choice entries.
bool Caption(const cmcCellObj& cell) {
  // Only these cells have their text compared as a translation; all other cells are checked
  // through SameBinding alone.
  return cell.label == kNoLabel || cell.label == CL_Null || (cell.label >= Flex0 && cell.label <= FlexLockCh);
}

// The style options of a "_Style" line, each the text between its parentheses.
std::vector<std::string> StyleOptions(const std::string& line) {
  std::vector<std::string> options;
  size_t at = 0;
  // An option without its closing parenthesis ends the scan; "(A)(B=x)" gives "A" and "B=x".
  while ((at = line.find('(', at)) != std::string::npos) {
    const size_t end = line.find(')', at);
    if (end == std::string::npos) break;
    options.push_back(line.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return options;
}

// Holds the state of one comparison; problems_ only grows, and Problems makes a new Checker for
// each call.
class Checker {
 public:
  Checker(const std::string& dir, const std::string& englishFile, const std::string& translatedFile)
      : dir_(dir), en_(dir + englishFile), tr_(dir + translatedFile), file_(translatedFile) {
    enStore_.SetFile(dir + englishFile);
    trStore_.SetFile(dir + translatedFile);
    // title_ is the first line of the English GI_Sys_AppTitle; it stays empty when the key or its
    // lines are missing, and then CompareText removes nothing.
    if (en_.Has("GI_Sys_AppTitle") && !en_.Lines("GI_Sys_AppTitle").empty()) title_ = en_.Lines("GI_Sys_AppTitle")[0];
  }

  std::vector<std::string> Run(bool buildSheets) {
    // The sink is reset before returning because sink_ is destroyed together with this Checker.
    cmcSetFatalSink(&sink_);
    CompareKeys();
    for (const auto& key : en_.Keys())
      if (tr_.Has(key)) Guarded(key, [&] { CompareKey(key); });
    if (buildSheets) BuildSheets();
    cmcSetFatalSink(nullptr);
    return problems_;
  }

 private:
  void Problem(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }

  template <typename Step>
  void Guarded(const std::string& where, Step step) {
    try {
      step();
    } catch (const std::exception& e) {
      Problem(where, std::string("fatal error '") + e.what() + "'");
    }
  }

  void CompareKeys() {
    for (const auto& key : en_.Keys())
      if (!tr_.Has(key)) Problem(key, "missing");
    for (const auto& key : tr_.Keys())
      if (!en_.Has(key)) Problem(key, "not in the English overlay");
    // The order is only checked when the key lists differ. Both sides keep just the shared keys,
    // each in its own file's order. English A,B,C against A,C,B is reported as out of order;
    // against A,C (B missing) it is not, since B was already reported as missing.
    if (en_.Keys() == tr_.Keys()) return;
    std::vector<std::string> common;
    for (const auto& key : tr_.Keys())
      if (en_.Has(key)) common.push_back(key);
    std::vector<std::string> english;
    for (const auto& key : en_.Keys())
      if (tr_.Has(key)) english.push_back(key);
    if (common != english) Problem(file_, "keys in another order than in English");
  }

  void CompareKey(const std::string& key) {
    const auto& en = en_.Lines(key);
    const auto& tr = tr_.Lines(key);
    // With different line counts the lines cannot be paired, so the key is not checked any
    // further.
    if (en.size() != tr.size()) {
      Problem(key, std::to_string(tr.size()) + " lines, English has " + std::to_string(en.size()));
      return;
    }
    const Kind kind = KindOf(key);
    for (size_t n = 0; n < en.size(); ++n) {
      const std::string where = key + " line " + std::to_string(n);
      // A line that begins with "#" ends a list: it must end the same list.
      if (en[n].starts_with("#") || tr[n].starts_with("#")) {
        if (en[n] != tr[n]) Problem(where, "list end differs from English");
        continue;
      }
      // The values that name the language's own files and locale.
      if (key == "GI_Sys_MyHelpOvl") {
        if (n == 0 && !std::filesystem::exists(dir_ + tr[n])) Problem(where, "no help overlay " + tr[n]);
        continue;
      }
      if (key == "GI_Sys_Locale") {
        // "de" and "de_DE" match; "de-DE" or "DE" do not.
        static const std::regex locale("[a-z]{2,3}(_[A-Z]{2})?");
        if (n == 0 && !std::regex_match(tr[n], locale)) Problem(where, "no locale name: '" + tr[n] + "'");
        continue;
      }
      switch (kind) {
        case Kind::kValue:
          if (en[n] != tr[n]) Problem(where, "value differs from English: '" + tr[n] + "'");
          break;
        case Kind::kStyle:
          CompareStyle(where, en[n], tr[n]);
          break;
        case Kind::kCells:
          CompareRow(where, en[n], tr[n]);
          break;
        case Kind::kBody:
          CompareBodyLine(where, key, en[n], tr[n]);
          break;
        case Kind::kBranch:
          CompareBranch(where, en[n], tr[n]);
          break;
        case Kind::kText:
          if (ValueLine(key, n)) {
            if (en[n] != tr[n]) Problem(where, "value differs from English: '" + tr[n] + "'");
          } else {
            CompareText(where, en[n], tr[n]);
          }
          break;
      }
    }
    // After all lines, the five characters of "_Body" are removed to name the outline, so a key
    // X_Body checks outline X.
    if (kind == Kind::kBody) CompareOutline(key.substr(0, key.size() - 5));
  }

  // Placeholders in the same order; a text left in English; English words in a
  // translated text.
  void CompareText(const std::string& where, const std::string& en, const std::string& tr) {
    // Placeholders are compared even when the texts are identical.
    if (Placeholders(en) != Placeholders(tr)) Problem(where, "placeholders differ from English: '" + tr + "'");
    std::string english = en, translated = tr;
    // Each occurrence of the title becomes a space in both texts, so a text that holds only the
    // title is never reported.
    if (!title_.empty()) {
      // The program's name is the same in every language.
      for (std::string* s : {&english, &translated})
        for (size_t at; (at = s->find(title_)) != std::string::npos;) s->replace(at, title_.size(), " ");
    }
    // An unchanged text is reported only if a word with a lower-case letter is not in the shared
    // list: all-capital words like "CTCSS" and listed words like "Status" pass. Only the first
    // finding per text is reported.
    if (english == translated) {
      for (const auto& word : Words(english)) {
        const bool lowerCase = std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::islower(c); });
        if (lowerCase && !LanguageOverlayCheck::SameInEveryLanguage(word)) {
          Problem(where, "left in English: '" + tr + "'");
          return;
        }
      }
      return;
    }
    for (const auto& word : Words(translated)) {
      if (EnglishOnly(Lower(word))) {
        Problem(where, "English word '" + word + "' in '" + tr + "'");
        return;
      }
    }
  }

  void CompareStyle(const std::string& where, const std::string& en, const std::string& tr) {
    const auto a = StyleOptions(en), b = StyleOptions(tr);
    if (a.size() != b.size()) {
      Problem(where, "style options differ from English: '" + tr + "'");
      return;
    }
    for (size_t i = 0; i < a.size(); ++i) {
      // Only a TitleString option's value counts as text; every other option, and a TitleString
      // facing a different option, must match English exactly.
      const std::string title = "TitleString=";
      if (a[i].starts_with(title) && b[i].starts_with(title))
        CompareText(where, a[i].substr(title.size()), b[i].substr(title.size()));
      else if (a[i] != b[i])
        Problem(where, "style option '" + b[i] + "' differs from English '" + a[i] + "'");
    }
  }

  // A cell line: directives unchanged; the same cells with the same bindings, switches,
  // colours, fonts and popup menus; captions translated.
  void CompareRow(const std::string& where, const std::string& en, const std::string& tr) {
    // A directive line is compared whole and is never parsed as cells.
    if (en.starts_with(":") || tr.starts_with(":")) {
      if (en != tr) Problem(where, "directive differs from English: '" + tr + "'");
      return;
    }
    // Each side passes its own counters to every ParseCell in turn, so their running state stays
    // separate across the row.
    cmcCellCounters enCounters{}, trCounters{};
    std::string_view a = en, b = tr;
    // The loop runs until both sides are used up; if one ends first, the cell counts differ and
    // the row stops there.
    for (int k = 0; !a.empty() || !b.empty(); ++k) {
      const std::string cellWhere = where + " cell " + std::to_string(k);
      if (a.empty() || b.empty()) {
        Problem(where, "has another number of cells than in English");
        return;
      }
      cmcCellObj ec, tc;
      const std::string_view enRest = ec.ParseCell(a, &enCounters, nullptr, &enStore_);
      const std::string_view trRest = tc.ParseCell(b, &trCounters, nullptr, &trStore_);
      // A cell's raw text is the part ParseCell consumed: the length before the call minus the
      // length of what is left.
      const std::string enRaw(a.substr(0, a.size() - enRest.size())), trRaw(b.substr(0, b.size() - trRest.size()));
      a = enRest;
      b = trRest;
      if (!SameBinding(ec, tc)) {
        Problem(cellWhere, "binding or switches differ from English: '" + trRaw + "'");
        // After a binding mismatch the next cell is still checked; only this cell's caption is
        // skipped.
        continue;
      }
      if (Caption(ec)) CompareText(cellWhere, RawText(enRaw), RawText(trRaw));
    }
  }

  void CompareBodyLine(const std::string& where, const std::string& key, const std::string& en, const std::string& tr) {
    // Toolbar bodies are flat: they have no indent, and the whole line is the descriptor.
    const bool flat = key.starts_with("GI_ToolBar_");
    std::string_view a = en, b = tr;
    if (!flat) {
      if (cmcOutline::IndentOf(en) != cmcOutline::IndentOf(tr)) {
        Problem(where, "indented otherwise than in English");
        return;
      }
      a = cmcOutline::DescriptorOf(en);
      b = cmcOutline::DescriptorOf(tr);
    }
    const std::string section = key.substr(0, key.size() - 5) + "_BasicCell";
    cmcCellObj enBasic, trBasic;
    enBasic.ParseCell(enStore_.GetLine(section, 0), nullptr, nullptr, &enStore_);
    trBasic.ParseCell(trStore_.GetLine(section, 0), nullptr, nullptr, &trStore_);
    const cmcCellObj ec = cmcOutline::ParseItem(a, enBasic, enStore_);
    const cmcCellObj tc = cmcOutline::ParseItem(b, trBasic, trStore_);
    if (!SameBinding(ec, tc)) {
      Problem(where, "item binding, shortcut or icon differs from English: '" + tr + "'");
      return;
    }
    const std::string enText = RawText(a), trText = RawText(b);
    // A separator needs only the same mark in both languages; its text is not a translation.
    if (ec.text == "-" || ec.text == "/") {
      if (tc.text != ec.text) Problem(where, "separator differs from English");
      return;
    }
    CompareText(where, enText, trText);
  }

  // The whole body through the program's outline reader: every line read, in the same
  // nesting as English.
  void CompareOutline(const std::string& name) {
    // Building an outline can fail fatally, so it is guarded apart from the line checks.
    Guarded(name + "_Body", [&] {
      const auto form = name.starts_with("GI_ToolBar_") ? cmcOutline::Form::kFlat : cmcOutline::Form::kIndented;
      const cmcOutline en(enStore_, name, form), tr(trStore_, name, form);
      if (en.Items().size() != tr.Items().size()) {
        Problem(name + "_Body", "the outline reads another number of items than in English");
        return;
      }
      // Items are paired by position; each mismatch in level or parent is reported separately.
      for (size_t i = 0; i < en.Items().size(); ++i)
        if (en.Items()[i].level != tr.Items()[i].level || en.Items()[i].parent != tr.Items()[i].parent)
          Problem(name + "_Body item " + std::to_string(i), "nested otherwise than in English");
    });
  }

  void CompareBranch(const std::string& where, const std::string& en, const std::string& tr) {
    // "None" must match exactly on both sides; it is never filled as a format.
    if (en == "None" || tr == "None") {
      if (en != tr) Problem(where, "differs from English: '" + tr + "'");
      return;
    }
    // Both formats are filled with the same arguments so CompareRow can compare them as cell rows.
    // Placeholders are then compared on the unfilled formats.
    CompareRow(where, indTreeModel::FillFormat(en, "Lmr", 0), indTreeModel::FillFormat(tr, "Lmr", 0));
    if (Placeholders(en) != Placeholders(tr)) Problem(where, "placeholders differ from English: '" + tr + "'");
  }

  // Every sheet on every model type in every mode: it builds, with the English sheet's
  // rows and columns.
  void BuildSheets() {
    for (const auto& key : en_.Keys()) {
      if (!key.ends_with("_Cells")) continue;
      const std::string name = key.substr(0, key.size() - 6);
      // Only sheets with both a _Cells and a _Style key in both languages are built.
      if (!en_.Has(name + "_Style") || !tr_.Has(key) || !tr_.Has(name + "_Style")) continue;
      // This gives 4 families × 2 × 2 × 2 = 32 builds per sheet in each language.
      for (int family = 0; family <= 3; ++family) {
        for (const bool maker : {false, true}) {
          for (const bool extended : {false, true}) {
            for (const uint8_t access : {uint8_t{0}, uint8_t{0x18}}) {
              const cmcSheetDef::Model model{family, extended, maker, access};
              const std::string where = name + " on model type " + std::to_string(family) + (maker ? ", maker" : "") +
                                        (extended ? ", extended" : "") + (access ? ", access 0x18" : "");
              // Each combination is guarded separately, so one fatal build does not hide the
              // others.
              Guarded(where, [&] {
                cmcSheetDef en(enStore_, name, cmcSheetRef::Kind::kCommon, model);
                en.Build();
                cmcSheetDef tr(trStore_, name, cmcSheetRef::Kind::kCommon, model);
                tr.Build();
                if (en.RowCount() != tr.RowCount() || en.ColCount() != tr.ColCount())
                  Problem(where, "builds " + std::to_string(tr.RowCount()) + " x " + std::to_string(tr.ColCount()) +
                                     " cells, English " + std::to_string(en.RowCount()) + " x " +
                                     std::to_string(en.ColCount()));
              });
            }
          }
        }
      }
    }
  }

  std::string dir_;
  OverlayKeys en_, tr_;
  std::string file_;
  cmcGTex enStore_, trStore_;
  std::string title_;
  ThrowingSink sink_;
  std::vector<std::string> problems_;
};

}  // namespace

LanguageOverlayCheck::LanguageOverlayCheck(std::string dir, std::string english)
    : dir_(std::move(dir)), english_(std::move(english)) {}

std::vector<std::string> LanguageOverlayCheck::Problems(const std::string& translated, bool buildSheets) const {
  // A new Checker for each call, so no problems carry over between translated files.
  return Checker(dir_, english_, translated).Run(buildSheets);
}

bool LanguageOverlayCheck::SameInEveryLanguage(std::string_view word) {
  // Units, proper names and the words German writes as English does.
  static const std::set<std::string_view> words = {
      "kHz",       "MHz",     "Hz",        "ms",    "s",    "min",      "h",           "bit",     "dB",
      "x",         "dPMR",    "SmarTrunk", "Zelk",  "Inc",  "Rev",      "Revision",    "Normal",  "Standard",
      "Duplex",    "Simplex", "Status",    "Name",  "Code", "Start",    "Option",      "Balance", "Modulation",
      "Parameter", "Digital", "System",    "Audio", "Bank", "Exponent", "Synthesizer", "Index"};
  // The lookup is case-sensitive: "Status" passes, "status" does not.
  return words.contains(word);
}

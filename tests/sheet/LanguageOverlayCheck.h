#pragma once
// Checks a translated main overlay against the English one, so that every language the
// program lists is complete and works like English: the same keys with the same number
// of lines; values the program parses unchanged; every sheet, menu, tool bar and tree
// line with the same cells, bindings, switches and shortcuts; every sheet built on every
// model type in every mode with the English sheet's rows and columns; format strings
// with the same placeholders in the same order; and no caption or message left in
// English, beyond the words every language writes alike (proper names, units, the
// program's name). Each problem is one line naming the key and line.
#include <string>
#include <string_view>
#include <vector>

class LanguageOverlayCheck {
 public:
  // dir is the folder of the overlays, ending with "/"; english the English main overlay.
  LanguageOverlayCheck(std::string dir, std::string english);

  // Every problem of the translated main overlay, empty when there is none. Without
  // buildSheets the sheets are compared line by line but not built in every mode.
  std::vector<std::string> Problems(const std::string& translated, bool buildSheets = true) const;

  // Words a translation may keep as in English: proper names, units and the words German
  // and English spell alike.
  static bool SameInEveryLanguage(std::string_view word);

 private:
  std::string dir_;
  std::string english_;
};

/*
 * Builds the About box's texts from the overlay's strings and the environment's settings. Caption
 * and Button are plain overlay lookups. Label fills the registration format piece by piece and
 * drops any piece whose values are all empty. Fill does the "%s" and "%%" substitution, both for
 * the revision in the title and for each piece of the label.
 */
#include "shell/indAboutText.h"

#include <algorithm>
#include <string_view>

#include "overlay/cmcGTex.h"
#include "shell/indEnviron.h"

namespace {
constexpr char kSeparator[] = "; ";
}  // namespace

std::string indAboutText::Caption() const { return overlay_.GetText("GI_App_About_Caption"); }

std::string indAboutText::Button() const { return overlay_.GetText("GI_App_About_Button"); }

std::string indAboutText::Label() const {
  const std::string title = overlay_.GetText("GI_Sys_AppTitle") + "  " +
                            Fill(overlay_.GetText("GI_App_About_Revision"), {environ_.Get(indSetting::Revision)});
  const std::vector<std::string> values = {title, environ_.Get(indSetting::UserName),
                                           environ_.Get(indSetting::CompanyName),
                                           environ_.Get(indSetting::SerialNumber)};
  // The format's pieces between separators each show values; a piece whose values are
  // all empty is left out with its separator ("user: ;" says nothing).
  const std::string format = overlay_.GetText("GI_App_About_Label_Reg");
  std::string label;
  size_t next = 0;
  // The counter next runs across the whole format, so each "%s" takes the next value in order even
  // when its piece is dropped. For example, "%s; User: %s; Company: %s" with an empty company
  // gives "Title  Rev; User: x". A trailing "; " leaves an empty last piece, which is skipped, and
  // an empty format gives an empty label.
  for (size_t start = 0; start <= format.size();) {
    const size_t end = std::min(format.find(kSeparator, start), format.size());
    const std::string piece = format.substr(start, end - start);
    std::vector<std::string> own;
    bool empty = true;
    for (size_t at = piece.find("%s"); at != std::string::npos; at = piece.find("%s", at + 2)) {
      own.push_back(next < values.size() ? values[next] : std::string());
      empty = empty && own.back().empty();
      ++next;
    }
    // A piece without "%s" is kept unless it is empty. The separator goes only between kept
    // pieces.
    if (own.empty() ? !piece.empty() : !empty) label += (label.empty() ? "" : kSeparator) + Fill(piece, own);
    start = end + std::string_view(kSeparator).size();
  }
  return label;
}

// A '%' at the end, or one followed by anything but 's' or '%', is copied as it is.
std::string indAboutText::Fill(const std::string& format, const std::vector<std::string>& arguments) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's') {
        if (next < arguments.size()) out += arguments[next];
        ++next;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

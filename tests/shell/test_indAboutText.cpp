// The About box's texts: the label's "%s" places filled in order, "%%" as "%", and
// the values' own text never read as a format.
#include <gtest/gtest.h>

#include "shell/indAboutText.h"
#include "support/TestProgram.h"

namespace {

// Each case traces Fill. For example, "%s and %s" with one value fills the first place and leaves
// the second empty, giving "only and ". A value holding "%s" is copied as it is. "%d" and a lone
// trailing "%" are not places, so they stay unchanged.
TEST(AboutText, FillReplacesEachPlaceInOrder) {
  const struct {
    const char* format;
    std::vector<std::string> arguments;
    const char* expected;
  } cases[] = {
      {"%s; user: %s", {"A", "B"}, "A; user: B"},
      {"%s and %s", {"only"}, "only and "},
      {"100%% %s", {"x"}, "100% x"},
      {"%s", {"50%s %d"}, "50%s %d"},
      {"trailing %", {}, "trailing %"},
      {"%d stays", {"x"}, "%d stays"},
  };
  // The format is streamed after a failed check so the report names the case.
  for (const auto& c : cases) EXPECT_EQ(indAboutText::Fill(c.format, c.arguments), c.expected) << c.format;
}

TEST(AboutText, LabelCarriesTitleRevisionAndWhatIsKnownOfTheInstallation) {
  ProgramDir dir;
  Program p(dir);
  // The revision is set once. Each case then changes only the user, company and serial number.
  p.environ.Set(indSetting::Revision, "1.02");
  const struct {
    const char* user;
    const char* company;
    const char* serial;
    const char* label;
  } cases[] = {
      {"Kim", "Radio Ltd", "42", "RX-93KIT Dealer  Revision 1.02; user: Kim; company: Radio Ltd; serial number: 42"},
      {"Kim", "", "42", "RX-93KIT Dealer  Revision 1.02; user: Kim; serial number: 42"},
      {"", "", "", "RX-93KIT Dealer  Revision 1.02"},
  };
  // An empty setting drops its whole "; name: value" part. With no company, the label goes
  // straight from the user to the serial number. With all three empty, only the title and revision
  // remain, with two spaces between them.
  for (const auto& c : cases) {
    p.environ.Set(indSetting::UserName, c.user);
    p.environ.Set(indSetting::CompanyName, c.company);
    p.environ.Set(indSetting::SerialNumber, c.serial);
    // A new indAboutText is built for each case so it reads the settings as just set.
    EXPECT_EQ(indAboutText(p.mainOverlay, p.environ).Label(), c.label);
  }
  const indAboutText text(p.mainOverlay, p.environ);
  EXPECT_EQ(text.Caption(), "About RX-93KIT Dealer");
  EXPECT_EQ(text.Button(), "OK");
}

}  // namespace

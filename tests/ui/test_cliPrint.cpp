// rx93kit-cli print run in-process with the Qt layer's PDF writer, on the shipped data:
// the pages of every sheet of the tree as real text (each with the program's title in
// its header, the bank's receive frequencies, the sheets' captions), the empty banks
// and channel slots left out unless every row is asked for, every page identified and
// numbered, names drawn in the radio's characters found, no ligatures, one sheet at a
// font size, and the failures that must leave nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/indCli.h"
#include "print/ui/cuiPrintDocument.h"
#include "support/PdfText.h"
#include "support/ProgramDir.h"
#include "support/QtApplication.h"
#include "support/Slurp.h"

namespace {

constexpr char kBank1[] = "[St_ChBank]GI_Sheet_Mch_Lmr,Bank 0";

class CliPrint : public ::testing::Test {
 protected:
  CliPrint() { EnsureApp(); }

  int Run(std::vector<std::string> args) {
    out_.str({});
    err_.str({});
    dst_CliTerminal terminal;
    terminal.pdf = [](const std::string& path) -> std::unique_ptr<cmcPrintDocument> {
      return cuiPrintDocument::ForPdf(path, QPageSize(QPageSize::A4));
    };
    return RunCli(args, out_, err_, dir_.Dir(), terminal);
  }
  std::string Image(const char* name) const { return dir_.Dir() + name; }
  std::string Out(const char* name) const { return out_dir_.Dir() + name; }
  // The lines of a dump's output, cut at tabs.
  std::vector<std::vector<std::string>> Dump(const std::string& ref) {
    EXPECT_EQ(Run({"dump", Image("RX93LMR.qcl"), ref}), 0) << err_.str();
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> cells;
      std::istringstream fields(line);
      for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
      rows.push_back(cells);
    }
    return rows;
  }

  ProgramDir dir_;
  TempDir out_dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CliPrint, EverySheetOfTheTreeAsTextWithItsHeader) {
  ASSERT_EQ(Run({"sheets", Image("RX93LMR.qcl")}), 0);
  std::vector<std::pair<std::string, std::string>> sheets;  // caption, reference
  std::istringstream list(out_.str());
  for (std::string line; std::getline(list, line);)
    sheets.push_back({line.substr(line.find('\t') + 1), line.substr(0, line.find('\t'))});
  // The receive frequencies of bank 1: the second column of its channel rows.
  std::vector<std::string> frequencies;
  for (const auto& row : Dump(kBank1))
    if (row.size() > 1 && row[1].find('.') != std::string::npos) frequencies.push_back(row[1]);
  ASSERT_GE(frequencies.size(), 4u);

  // Every row asked for: every sheet that prints has pages.
  const std::string pdf = Out("all.pdf");
  ASSERT_EQ(Run({"print", Image("RX93LMR.qcl"), "-o", pdf, "--all-rows"}), 0) << err_.str();
  const int pages = PdfText::Pages(pdf);
  ASSERT_GE(pages, static_cast<int>(sheets.size()) - 2) << "the two sheets that do not print have none";
  std::vector<std::string> headers;
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PdfText::Text(pdf, page);
    const std::string header = text.substr(0, text.find('\n'));
    EXPECT_NE(header.find("RX-93KIT Dealer Rev. "), std::string::npos) << "page " << page << ": " << header;
    EXPECT_NE(text.find("Zelk Inc."), std::string::npos) << "the maker in the footer of page " << page;
    headers.push_back(header);
  }
  const std::string all = PdfText::Text(pdf);
  for (const std::string& f : frequencies) EXPECT_NE(all.find(f), std::string::npos) << "receive frequency " << f;
  for (const auto& [caption, ref] : sheets) {
    // The welcome page and the signalling overview are marked not to print.
    if (ref == "GI_Sheet_TopPage" || ref == "GI_Sheet_Signal") continue;
    const bool headed = std::any_of(headers.begin(), headers.end(),
                                    [&](const std::string& h) { return h.find(caption) != std::string::npos; });
    EXPECT_TRUE(headed) << "no page of " << caption << " (" << ref << ")";
  }

  // By default a bank without channels has none; bank 1 has four.
  const std::string lean = Out("lean.pdf");
  ASSERT_EQ(Run({"print", Image("RX93LMR.qcl"), "-o", lean}), 0) << err_.str();
  const std::string text = PdfText::Text(lean);
  EXPECT_NE(text.find("Bank 1"), std::string::npos);
  EXPECT_EQ(text.find("Bank 2"), std::string::npos) << "an empty bank prints no page";
  EXPECT_LT(PdfText::Pages(lean), pages);
}

TEST_F(CliPrint, OneSheetAtAFontSize) {
  const std::string small = Out("small.pdf"), large = Out("large.pdf");
  ASSERT_EQ(Run({"print", Image("RX93LMR.qcl"), kBank1, "-o", small, "--font-size", "8"}), 0) << err_.str();
  ASSERT_EQ(Run({"print", Image("RX93LMR.qcl"), kBank1, "-o", large, "--font-size", "12"}), 0) << err_.str();
  EXPECT_LT(PdfText::Pages(small), PdfText::Pages(large)) << "a smaller font fits more columns on a page";
  EXPECT_EQ(PdfText::Text(small, 1).find("Scan settings"), std::string::npos) << "only the sheet given";
}

TEST_F(CliPrint, EveryPageIsIdentifiedAndItsTextSearchableWithoutLigatures) {
  // A channel name is drawn in the radio's display characters.
  const std::string named = Out("named.qcl");
  ASSERT_EQ(Run({"set", Image("RX93LMR.qcl"), "-o", named, "CT_Mch.CL_Mch_Text[0]=DISPATCH"}), 0) << err_.str();
  const std::string pdf = Out("named.pdf");
  ASSERT_EQ(Run({"print", named, "-o", pdf}), 0) << err_.str();
  const std::string all = PdfText::Text(pdf);
  EXPECT_NE(all.find("DISPATCH"), std::string::npos) << "the name is found in the PDF";
  // U+FB00 to U+FB06, the Latin ligatures ff, fi, fl, ffi, ffl, long st and st.
  for (const char last : {'\x80', '\x81', '\x82', '\x83', '\x84', '\x85', '\x86'})
    EXPECT_EQ(all.find(std::string("\xEF\xAC") + last), std::string::npos) << "a ligature in the text";
  EXPECT_NE(all.find("Off"), std::string::npos) << "Off reads back as letters";
  const int pages = PdfText::Pages(pdf);
  ASSERT_GT(pages, 1);
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PdfText::Text(pdf, page);
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of " + std::to_string(pages)), std::string::npos)
        << "page " << page;
    EXPECT_NE(text.find("File: named.qcl"), std::string::npos) << "page " << page;
    EXPECT_NE(text.find("Model type: LMR"), std::string::npos) << "page " << page;
  }
}

TEST_F(CliPrint, AllRowsPrintsTheEmptyChannelSlotsAndTheNewRowToo) {
  const std::string lean = Out("lean.pdf"), every = Out("every.pdf");
  ASSERT_EQ(Run({"print", Image("RX93LMR.qcl"), kBank1, "-o", lean}), 0) << err_.str();
  ASSERT_EQ(Run({"print", Image("RX93LMR.qcl"), kBank1, "-o", every, "--all-rows"}), 0) << err_.str();
  EXPECT_EQ(PdfText::Text(lean).find("New"), std::string::npos) << "no New row by default";
  EXPECT_NE(PdfText::Text(every).find("New"), std::string::npos) << "the New row with --all-rows";
  EXPECT_EQ(Run({"dump", Image("RX93LMR.qcl"), "--all-rows"}), 64) << "an option of print only";
}

TEST_F(CliPrint, FailuresLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::vector<std::string> extra;  // after FILE
    std::string output;
    int status;
    const char* message;
  };
  const std::string folder = out_dir_.Dir() + "folder";
  std::filesystem::create_directory(folder);
  const std::string kept = Out("kept.pdf");
  const Case cases[] = {
      {"an output folder that does not exist",
       {},
       Out("missing/x.pdf"),
       73,
       "missing/x.pdf: No such file or directory"},
      {"an output that is a folder", {}, folder, 73, "folder: Is a directory"},
      {"a sheet that does not print", {"GI_Sheet_TopPage"}, kept, 65, "is not printed"},
      {"an unknown sheet lists the sheets", {"GI_Sheet_Nothing"}, kept, 64, "Scan settings"},
      {"a font size out of range", {"--font-size", "13"}, kept, 64, "8 to 12"},
  };
  for (const Case& c : cases) {
    out_dir_.Write("kept.pdf", "earlier");  // a file a failure must keep as it was
    std::vector<std::string> args = {"print", Image("RX93LMR.qcl")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    args.insert(args.end(), {"-o", c.output});
    EXPECT_EQ(Run(args), c.status) << c.name << "\n" << err_.str();
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << c.name << "\n" << err_.str();
    EXPECT_EQ(Slurp(kept), "earlier") << c.name;
    for (const auto& entry : std::filesystem::directory_iterator(out_dir_.Dir()))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << c.name << ": " << entry.path();
  }
}

}  // namespace

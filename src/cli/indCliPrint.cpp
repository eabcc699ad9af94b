/*
 * Prints a clone file's sheets into a PDF made by the writer the caller passes in. Run checks that
 * a writer exists, opens the file, and takes either the one sheet named or every sheet of the
 * tree. It builds the print setup from the document's metrics and the overlay's texts, then drives
 * a print run with Count, then Sheet for each key, then Finish. A failed run shows an error prompt
 * and returns kCannotWrite, and a run that printed no page returns kNothingPrinted.
 */
#include "cli/indCliPrint.h"

#include <ctime>

#include "cli/indCli.h"
#include "cli/indCliSession.h"
#include "cli/indCliSheets.h"
#include "print/cmcPrintRun.h"
#include "print/cmcPrintTexts.h"
#include "runtime/cmcPrompts.h"
#include "shell/indPrintSheets.h"
#include "shell/indSheetRender.h"

int indCliPrint::Run(const dst_CliArgs& a, std::ostream&, std::ostream& err, const std::string& exeDir,
                     const PdfWriter& pdf) {
  // An empty std::function tests false, so a program that supplies no writer stops here before any
  // file is opened.
  if (!pdf) {
    err << "rx93kit-cli: this build has no PDF writer\n";
    return kCannotWrite;
  }
  indCliSession session(err, exeDir);
  indMain& main = session.Main();
  main.SetMakerReserveMode(a.maker);
  if (main.OpenCloneFile(a.positional[0], false)) return main.LastFileError();
  indCliSheets sheets(session);
  std::vector<std::string> keys;
  if (a.positional.size() == 2) {
    if (!sheets.KnowsOrLists(a.positional[1], err)) return kCliUsageError;
    keys.push_back(a.positional[1]);
  } else {
    for (const auto& sheet : sheets.Tree()) keys.push_back(sheet.ref);
  }

  const std::unique_ptr<cmcPrintDocument> document = pdf(a.output);
  indSheetRender render(main, session.Overlay(), session.Events(), session.Dispatch());
  const indSheetMaker maker = render.Maker(document->Measure());
  const cmcPrintTexts texts =
      cmcPrintTexts::Read(session.Overlay(), session.Environ().ShownRevision(),
                          indPrintSheets::IdentityOf(main, session.Dispatch(), std::time(nullptr)));
  cmcSheetPrinter::Setup setup = texts.SetupFor(document->Metrics(), document->Measure(), indPrintSheets::Of(maker),
                                                a.fontSize ? a.fontSize : kDefaultFontSize);
  setup.allRows = a.allRows;
  setup.leaveOutEmptySheets = a.positional.size() != 2;  // the whole tree
  cmcPrintRun run(*document, std::move(setup));
  // Count receives all keys before any sheet is printed. The first Sheet call that returns false
  // stops the remaining keys, and Finish still runs.
  run.Count(keys);
  for (const std::string& key : keys)
    if (!run.Sheet(key)) break;
  const bool delivered = run.Finish();
  if (!delivered || run.Failed()) {
    session.Prompts().Show(cmcPromptIcon::Error, texts.title,
                           session.Overlay().GetText("GI_Sys_Printer_PdfFailed") + "\n" + document->Failure());
    return kCannotWrite;
  }
  if (run.PagesPrinted() == 0) {
    // When a single sheet was named, keys.front() is that sheet.
    err << "rx93kit-cli: sheet '" << keys.front() << "' is not printed; " << a.output << " was not written\n";
    return kNothingPrinted;
  }
  return 0;
}

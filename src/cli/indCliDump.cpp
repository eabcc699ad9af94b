/*
 * Runs three read-only commands on a clone file. Each builds a command-line session, sets the
 * maker reserve mode from the arguments and opens the file given first, returning the open's own
 * error code if it fails. Run prints sheets as tables, Sheets lists the sheet tree, and Cells
 * prints one sheet's cells with their bindings.
 */
#include "cli/indCliDump.h"

#include "cli/indCli.h"
#include "cli/indCliSession.h"
#include "cli/indCliSheets.h"
#include "shell/indSheetRender.h"

int indCliDump::Run(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  indCliSession session(err, exeDir);
  indMain& main = session.Main();
  main.SetMakerReserveMode(a.maker);
  // A nonzero result from OpenCloneFile means the file did not open, and the exit status is then
  // the file error itself rather than a fixed code.
  if (main.OpenCloneFile(a.positional[0], false)) return main.LastFileError();
  indSheetRender render(main, session.Overlay(), session.Events(), session.Dispatch());
  if (a.positional.size() == 2) {
    indCliSheets sheets(session);
    // An unknown sheet name is reported through err by KnowsOrLists, and nothing reaches out
    // before the usage error is returned.
    if (!sheets.KnowsOrLists(a.positional[1], err)) return kCliUsageError;
    out << indSheetRender::Table(render.Render(a.positional[1]));
    return 0;
  }
  // With no sheet named, every sheet of the tree is printed in tree order under a "#
  // caption<tab>ref" line, and each is flushed before the next one is rendered.
  for (const auto& sheet : render.TreeSheets())
    out << "# " << sheet.caption << '\t' << sheet.ref << '\n'
        << indSheetRender::Table(render.Render(sheet.ref)) << std::flush;
  return 0;
}

int indCliDump::Sheets(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  indCliSession session(err, exeDir);
  session.Main().SetMakerReserveMode(a.maker);
  if (session.Main().OpenCloneFile(a.positional[0], false)) return session.Main().LastFileError();
  indCliSheets sheets(session);
  sheets.List(out);
  return 0;
}

int indCliDump::Cells(const dst_CliArgs& a, std::ostream& out, std::ostream& err, const std::string& exeDir) {
  indCliSession session(err, exeDir);
  session.Main().SetMakerReserveMode(a.maker);
  if (session.Main().OpenCloneFile(a.positional[0], false)) return session.Main().LastFileError();
  indCliSheets sheets(session);
  if (!sheets.KnowsOrLists(a.positional[1], err)) return kCliUsageError;
  for (const auto& c : sheets.Cells(a.positional[1]))
    out << indCliSheets::BindingText(c.cell) << '\t' << c.caption << '\t' << c.shown << '\n';
  return 0;
}

// Documents through the main window's widgets: every path that would replace the
// image asks about unsaved changes and Cancel keeps it; a refused clone file shows its
// message and leaves the document as it was; Save As names the document, heads the
// recent files (an "&" in a path shown as itself) and the caption follows; the file
// dialogs carry the overlay's extension and filter.
#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <functional>
#include <vector>

#include "image/cmcEeprom.h"
#include "image/cmcImageMap.h"
#include "image/cmcQclFile.h"
#include "overlay/cmcGTex.h"
#include "runtime/cmcEvCodes.h"
#include "runtime/cmcEvMan.h"
#include "shell/indImagePacking.h"
#include "shell/ui/cuiQtPrompts.h"
#include "support/DesktopRig.h"
#include "support/GuiActions.h"

namespace {

// Index of the byte that Edit writes and the variant files set, so reading it back shows which
// content is loaded: 'O' for other.qcl, 'G' for good.qcl, and 'F' after the saved edit is
// reopened.
constexpr int kComment = cmcImageMap::kCloneComments;  // a byte an edit may change freely

// Returns a separate image filled by Assign, used as the before-snapshot that Equals compares with
// the working image once an action has run.
cmcEeprom Copy(const cmcEeprom& image) {
  cmcEeprom copy;
  copy.Assign(image);
  return copy;
}

// Writing the byte alone does not mark the document: the tests rely on MarkModifiedIfChanged to
// set IsModified and the caption's modified mark after the write.
void Edit(DesktopRig& rig, char value) {
  rig.p.main.Working().SetByte(kComment, static_cast<uint8_t>(value));
  rig.p.main.MarkModifiedIfChanged();
}

// Sends a drag-enter and then a drop, both carrying the path as a local file URL. The enter has to
// be accepted, or the drop would not test the window's file-opening path at all.
void Drop(cuiMainWindow& w, const std::string& path) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
}

// Yes/No/Cancel is the unsaved-changes question's button set. The model-type caution is not
// counted, because the first test expects exactly one such prompt even when that caution was asked
// as well.
size_t CountSaveQuestions(const cmcScriptedPrompts& prompts) {
  size_t n = 0;
  for (const auto& a : prompts.asked) n += a.buttons == cmcPromptButtons::YesNoCancel;
  return n;
}

// Each case gets a fresh rig and edits the untitled image. It scripts the answers and runs one
// action that would load or replace the image, then checks that exactly one save question came and
// that Cancel kept the bytes, the modified flag, the name, the model type and the window.
TEST(Documents, EveryPathThatReplacesTheImageAsksAndCancelKeepsIt) {
  struct Case {
    const char* name;
    std::vector<cmcPromptAnswer> answers;  // the last one answers the unsaved-changes question
    std::function<void(DesktopRig&, const std::string& other)> act;
  };
  // Only the model-type case answers twice: Ok gets past its caution so that the save question is
  // reached, and Cancel then answers that question.
  const Case cases[] = {
      {"File New",
       {cmcPromptAnswer::Cancel},
       [](DesktopRig& r, const std::string&) { Trigger(*r.window, "CL_Menu_File_New"); }},
      {"File Open",
       {cmcPromptAnswer::Cancel},
       [](DesktopRig& r, const std::string&) { Trigger(*r.window, "CL_Menu_File_Open"); }},
      {"recent file",
       {cmcPromptAnswer::Cancel},
       [](DesktopRig& r, const std::string& other) {
         // Puts the other file at the head of the recent list. The kEvCommandStates event then
         // refreshes the menu, so Recent[0] exists and is enabled when it is triggered.
         r.p.environ.AddRecent(other);
         r.p.events.Send(kEvCommandStates);
         Trigger(*r.window, "CL_Menu_File_Recent[0]");
       }},
      {"file drop", {cmcPromptAnswer::Cancel}, [](DesktopRig& r, const std::string& other) { Drop(*r.window, other); }},
      {"model type",
       {cmcPromptAnswer::Ok, cmcPromptAnswer::Cancel},
       [](DesktopRig& r, const std::string&) { Trigger(*r.window, "CL_Model_Lmr"); }},
      {"closing the window",
       {cmcPromptAnswer::Cancel},
       [](DesktopRig& r, const std::string&) { EXPECT_FALSE(r.window->close()); }},
  };
  for (const Case& c : cases) {
    DesktopRig rig;
    cuiMainWindow& w = rig.Build();
    // A saved second file whose comment byte differs from the edit's. Loading it by mistake would
    // change the byte that Equals checks.
    const std::string other = rig.p.SaveVariant(rig.dir, "other.qcl", [](cmcEeprom& i) { i.SetByte(kComment, 'O'); });
    // Taken before the action so that the model-type case can prove Cancel left the type as it
    // was.
    const int type = rig.p.main.ModelType();
    Edit(rig, 'E');
    const cmcEeprom before = Copy(rig.p.main.Working());
    // Clears what Build and Edit may have recorded, so the counts below see only this action's
    // prompts.
    rig.p.prompts.asked.clear();
    rig.p.prompts.answers.assign(c.answers.begin(), c.answers.end());

    c.act(rig, other);
    // Runs the events the action left queued, so that any work it deferred ends before the checks.
    rig.Settle();

    EXPECT_EQ(CountSaveQuestions(rig.p.prompts), 1u) << c.name;
    // An ASSERT, because asked[0] and back() below would read out of range if the count were
    // wrong.
    ASSERT_EQ(rig.p.prompts.asked.size(), c.answers.size()) << c.name << ": nothing else is asked or shown";
    if (c.answers.size() == 2) {  // the model type's own caution comes first
      EXPECT_EQ(rig.p.prompts.asked[0].text, rig.p.mainOverlay.GetText("GI_AppMess_ChangeModel")) << c.name;
    }
    const auto& question = rig.p.prompts.asked.back();
    EXPECT_EQ(question.buttons, cmcPromptButtons::YesNoCancel) << c.name;
    EXPECT_EQ(question.icon, cmcPromptIcon::Warning) << c.name;
    // The document has no file name yet, so the question calls it Untitled.
    EXPECT_EQ(question.text, "The radio data in Untitled has changed. Do you want to save the changes?") << c.name;
    // File Open and the other load paths would show a file dialog after the question; Cancel must
    // stop before that.
    EXPECT_TRUE(rig.p.prompts.dialogs.empty()) << c.name << ": no file dialog after Cancel";
    EXPECT_TRUE(rig.p.main.Working().Equals(before)) << c.name << ": the image's bytes are unchanged";
    EXPECT_TRUE(rig.p.main.IsModified()) << c.name;
    EXPECT_TRUE(w.isWindowModified()) << c.name;
    // An empty file name is the untitled document's, so nothing was opened.
    EXPECT_EQ(rig.p.main.FileName(), "") << c.name;
    EXPECT_EQ(rig.p.main.ModelType(), type) << c.name;
    EXPECT_TRUE(w.isVisible()) << c.name;
  }
}

// Opens a titled document, edits it and selects a sheet deep in the tree. It then tries each
// refused file through File Open, answering No to the save question. Each try must show one
// warning with its keyed message, while the bytes, name, recent list, caption and selected sheet
// stay as they were.
TEST(Documents, OpenOfEachRefusedCloneFileShowsItsMessageAndKeepsTheDocument) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  const std::string fixtures = std::string(RX93_TEST_DATA) + "/image/";
  const std::string dir = rig.dir.Dir();
  // The table expects this variant, with byte 258 set to 2, to be refused with the Data message.
  const std::string version2 = rig.p.SaveVariant(rig.dir, "version2.qcl", [](cmcEeprom& i) { i.SetByte(258, 2); });
  const int type = rig.p.main.ModelType();
  // Raises the data revision and packs the image again for the current model type before saving.
  // The table expects this file to be refused as newer.
  const std::string newer = rig.p.SaveVariant(rig.dir, "newer.qcl", [type](cmcEeprom& i) {
    i.SetByte(cmcImageMap::kDataRevision, 2);
    PackImage(i, type);
  });
  const std::string missingByte = dir + "missing_last_byte.qcl";
  {
    cmcScriptedPrompts quiet;
    cmcEeprom image = Copy(rig.p.main.Working());
    cmcQclFile file(quiet, rig.p.mainOverlay);
    file.AttachImage(image);
    file.SetModelCodes(0x3621, 1);
    file.SetMapRevision(1);
    // Write returns 0 when it succeeds. The ASSERT keeps a failed write from later looking like a
    // wrong refusal message.
    ASSERT_EQ(file.Write(missingByte, {{0, cmcEeprom::kEepromSize - 2}}), 0);
  }
  struct Case {
    std::string path;
    const char* key;  // the message of the refusal
  };
  const Case cases[] = {
      {dir + "no such file.qcl", "GI_Mess_FileErr_FileOpen"},
      {fixtures + "foreign_model.qcl", "GI_Mess_FileErr_Model"},
      {fixtures + "foreign_sub_code.qcl", "GI_Mess_FileErr_Extra"},
      {fixtures + "map_revision_2.qcl", "GI_Mess_FileErr_MapRev"},
      {fixtures + "header_with_letter.qcl", "GI_Mess_FileErr_Format"},
      {fixtures + "empty.qcl", "GI_Mess_FileErr_Format"},
      {fixtures + "letter_g_in_data.qcl", "GI_Mess_FileErr_Format"},
      {fixtures + "count_longer_than_line.qcl", "GI_Mess_FileErr_Format"},
      {missingByte, "GI_Mess_FileErr_Coverage"},
      {fixtures + "address_past_image.qcl", "GI_Mess_FileErr_Data"},
      {version2, "GI_Mess_FileErr_Data"},
      {newer, "GI_Mess_FileErr_Newer"},
  };

  // A titled, edited document.
  const std::string good = rig.p.SaveVariant(rig.dir, "good.qcl", [](cmcEeprom& i) { i.SetByte(kComment, 'G'); });
  // The open is expected to return false. After it the document carries good's name, and the loop
  // checks that this name still heads the recent list.
  ASSERT_FALSE(rig.p.main.OpenCloneFile(good, false));
  Edit(rig, 'E');
  // A sheet deeper in the tree than the first node's.
  const std::string bank = std::string("[St_ChBank]GI_Sheet_Mch_") + indMain::NameSuffixOf(type) + ",Bank 1";
  const int node = rig.Host().Tree()->FindByTarget(bank);
  // The node must be greater than 0, the first node. A refusal that fell back to the first sheet
  // would then be caught by the Shown and Selected checks.
  ASSERT_GT(node, 0);
  rig.Host().SelectNode(node);
  rig.Settle();
  ASSERT_EQ(rig.Shown(), bank);
  // The bytes and the caption with the edit in place. Every refusal in the loop is compared
  // against these.
  const cmcEeprom before = Copy(rig.p.main.Working());
  const QString caption = w.windowTitle();
  ASSERT_TRUE(w.isWindowModified());

  for (const Case& c : cases) {
    rig.p.prompts.asked.clear();
    rig.p.prompts.dialogs.clear();
    rig.p.prompts.answers = {cmcPromptAnswer::No};  // go on without saving
    // The scripted open dialog returns this path.
    rig.p.prompts.paths = {c.path};
    Trigger(w, "CL_Menu_File_Open");
    rig.Settle();

    // Exactly one open dialog, carrying the overlay's extension and filter, comes before the file
    // is read.
    ASSERT_EQ(rig.p.prompts.dialogs.size(), 1u) << c.path;
    EXPECT_EQ(rig.p.prompts.dialogs[0].defaultExtension, "qcl");
    EXPECT_EQ(rig.p.prompts.dialogs[0].filter, "Clone files (*.qcl);;All files (*)");
    EXPECT_FALSE(rig.p.prompts.dialogs[0].save);
    // No answers the first prompt, and the refusal must be the only other. A missing or extra box
    // fails here, before asked[1] is read.
    ASSERT_EQ(rig.p.prompts.asked.size(), 2u) << c.path << ": the question, then the one message";
    const auto& message = rig.p.prompts.asked[1];
    EXPECT_EQ(message.icon, cmcPromptIcon::Warning) << c.path;
    EXPECT_EQ(message.caption, "RX-93KIT Dealer");
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the headline. The key's text must then appear somewhere in it.
    EXPECT_EQ(message.text.rfind(rig.p.mainOverlay.GetText("GI_Mess_FileErr_Headline"), 0), 0u) << message.text;
    EXPECT_NE(message.text.find(rig.p.mainOverlay.GetText(c.key)), std::string::npos) << c.path << "\n" << message.text;
    EXPECT_TRUE(rig.p.main.Working().Equals(before)) << c.path;
    EXPECT_EQ(rig.p.main.FileName(), good) << c.path;
    EXPECT_EQ(rig.p.environ.Recent().DisplayName(0, ""), good) << c.path << ": a refused file is no recent file";
    EXPECT_EQ(w.windowTitle(), caption) << c.path;
    EXPECT_TRUE(w.isWindowModified()) << c.path;
    // The shown sheet and the tree's selection must both still be the bank node chosen before the
    // loop.
    EXPECT_EQ(rig.Shown(), bank) << c.path << ": the sheet selected before is shown again";
    EXPECT_EQ(rig.Host().Tree()->Selected(), node) << c.path;
  }
}

TEST(Documents, SaveAsNamesTheDocumentHeadsTheRecentFilesAndTheCaptionFollows) {
  DesktopRig rig;
  cuiMainWindow& w = rig.Build();
  EXPECT_EQ(w.windowTitle(), "Untitled[*] - RX-93KIT Dealer");
  // The & in the file name tests the recent-file captions below, where a menu would otherwise take
  // it as an accelerator mark.
  const std::string first = rig.dir.Dir() + "R&D bench.qcl";
  const std::string second = rig.dir.Dir() + "second.qcl";

  Edit(rig, 'E');
  EXPECT_TRUE(w.isWindowModified());
  // The path the scripted save dialog returns.
  rig.p.prompts.paths = {first};
  Trigger(w, "CL_Menu_File_SaveAs");
  ASSERT_EQ(rig.p.prompts.dialogs.size(), 1u);
  EXPECT_TRUE(rig.p.prompts.dialogs[0].save);
  // An untitled document suggests Untitled as the name in the save dialog.
  EXPECT_EQ(rig.p.prompts.dialogs[0].fileName, "Untitled");
  EXPECT_EQ(rig.p.prompts.dialogs[0].defaultExtension, "qcl");
  // The caption shows the file's name without its folder, followed by Qt's [*] placeholder. The
  // modified mark is cleared because the save wrote the edit.
  EXPECT_EQ(w.windowTitle(), "R&D bench.qcl[*] - RX-93KIT Dealer");
  EXPECT_FALSE(w.isWindowModified());

  QAction* recent0 = FindAction(w, "CL_Menu_File_Recent[0]");
  QAction* recent1 = FindAction(w, "CL_Menu_File_Recent[1]");
  ASSERT_TRUE(recent0 && recent1);
  EXPECT_TRUE(recent0->isVisible());
  EXPECT_TRUE(recent0->isEnabled());
  const QString shown = QString::fromStdString(first);
  // The menu text escapes the & as && behind the &1 accelerator. The iconText is expected to show
  // the path exactly as typed.
  EXPECT_EQ(recent0->text(), "&1 " + QString(shown).replace("&", "&&"));
  EXPECT_EQ(recent0->iconText(), "1 " + shown) << "the \"&\" is shown, not an accelerator";
  EXPECT_FALSE(recent1->isVisible()) << "an empty entry other than the first is hidden";

  // An edit marks the caption; Save writes to the same file without asking for a name.
  Edit(rig, 'F');
  EXPECT_TRUE(w.isWindowModified());
  Trigger(w, "CL_Menu_File_Save");
  // The dialog count stays at one: Save reuses the name set by Save As.
  EXPECT_EQ(rig.p.prompts.dialogs.size(), 1u);
  EXPECT_FALSE(w.isWindowModified());
  EXPECT_EQ(w.windowTitle(), "R&D bench.qcl[*] - RX-93KIT Dealer");

  // A second Save As heads the list; the first file moves down and opens from there.
  rig.p.prompts.paths = {second};
  Trigger(w, "CL_Menu_File_SaveAs");
  EXPECT_EQ(w.windowTitle(), "second.qcl[*] - RX-93KIT Dealer");
  EXPECT_EQ(recent0->iconText(), "1 " + QString::fromStdString(second));
  EXPECT_EQ(recent1->iconText(), "2 " + shown);
  EXPECT_TRUE(recent1->isVisible());
  // Makes an unsaved edit, answers No to the save question and opens the first file from the
  // second recent entry. The edit X is dropped, and the byte read back must be F, the last value
  // saved to that file.
  Edit(rig, 'X');
  rig.p.prompts.answers = {cmcPromptAnswer::No};
  recent1->trigger();
  rig.Settle();
  EXPECT_EQ(rig.p.main.FileName(), first);
  EXPECT_EQ(rig.p.main.Working().GetByte(kComment), 'F') << "the saved edit came back from the file";
  EXPECT_EQ(w.windowTitle(), "R&D bench.qcl[*] - RX-93KIT Dealer");
  EXPECT_FALSE(w.isWindowModified());
  // Opening the first file moves it back to the head of the recent list.
  EXPECT_EQ(recent0->iconText(), "1 " + shown);
}

// The desktop's own prompts show Qt's file dialog with the overlay's extension and
// filter, in the working folder.
TEST(Documents, FileDialogsCarryTheExtensionFilterAndFolder) {
  EnsureApp();
  ProgramDir dir;
  const std::string existing = dir.Dir() + "RX93LMR.qcl";
  QWidget owner;
  cuiQtPrompts prompts(&owner);
  struct Seen {
    QString suffix;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
    QString folder;
    bool confirmOverwrite = false;
  };
  // Arms a 10 ms timer before the modal dialog opens. Each tick looks for a visible QFileDialog
  // among the top-level widgets; once found, it records the dialog's settings into seen, selects
  // the file and accepts, then stops and schedules its own deletion. Without the timer,
  // AskFilePath would never return.
  const auto answer = [](Seen& seen, const QString& file) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, file] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QFileDialog*>(top);
        if (!box || !box->isVisible()) continue;
        poll->stop();
        poll->deleteLater();
        // confirmOverwrite is true exactly when the DontConfirmOverwrite option is off.
        seen = {box->defaultSuffix(),
                box->nameFilters(),
                box->fileMode(),
                box->acceptMode(),
                box->directory().absolutePath(),
                !box->testOption(QFileDialog::DontConfirmOverwrite)};
        box->selectFile(file);
        static_cast<QDialog*>(box)->accept();  // as the dialog's Open or Save button
        return;
      }
    });
    poll->start(10);
  };
  cmcFileDialog open;
  open.defaultExtension = "qcl";
  open.filter = "Clone files (*.qcl);;All files (*)";
  open.folder = dir.Dir();
  Seen seen;
  answer(seen, QString::fromStdString(existing));
  const auto opened = prompts.AskFilePath(open);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, existing);
  EXPECT_EQ(seen.suffix, "qcl");
  EXPECT_EQ(seen.filters, QStringList({"Clone files (*.qcl)", "All files (*)"}));
  // An open dialog must only accept a file that exists.
  EXPECT_EQ(seen.mode, QFileDialog::ExistingFile) << "the file must exist";
  EXPECT_EQ(seen.accept, QFileDialog::AcceptOpen);
  // absolutePath has no trailing slash, while Dir() ends with one, as the concatenations in these
  // tests show, so the slash is added before comparing.
  EXPECT_EQ(seen.folder + "/", QString::fromStdString(dir.Dir()));

  // Copies the open request and turns it into a save with a suggested name. The next dialog
  // overwrites seen.
  cmcFileDialog save = open;
  save.save = true;
  save.fileName = "Untitled";
  // Selects the name without an extension, so the check below sees whether the dialog adds qcl.
  answer(seen, QString::fromStdString(dir.Dir() + "Untitled"));
  const auto saved = prompts.AskFilePath(save);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, dir.Dir() + "Untitled.qcl") << "the default extension is added";
  EXPECT_EQ(seen.accept, QFileDialog::AcceptSave);
  // The overwrite question is on for the save dialog.
  EXPECT_TRUE(seen.confirmOverwrite);
}

// A clone file that cannot be opened shows the keyed message as the box's text (the
// headline, an empty line, the code's text) and the file with the system's reason
// behind the box's details button.
TEST(Documents, TheFileErrorBoxKeepsThePathAndReasonInItsDetails) {
  EnsureApp();
  ProgramDir dir;
  // Loads the overlay from the program folder, so that the expected texts below come from the same
  // file that cmcQclFile reads its messages from.
  cmcGTex overlay;
  overlay.SetFile(dir.Dir() + "RX93KITD_ENG.OVL");
  QWidget owner;
  cuiQtPrompts prompts(&owner);
  cmcEeprom image;
  cmcQclFile file(prompts, overlay);
  file.AttachImage(image);
  QString text, details;
  // Waits for a modal QMessageBox, records its text and details, and accepts it, so that Read can
  // return from the blocking box.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &text, &details] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll->stop();
    poll->deleteLater();
    text = box->text();
    details = box->detailedText();
    box->accept();
  });
  poll->start(10);
  const std::string missing = dir.Dir() + "missing.qcl";
  // The file does not exist, so Read stops at opening it and returns kOpenError. No image or
  // caller context is passed, as shown by the nullptr.
  EXPECT_EQ(file.Read(missing, nullptr), cmcQclFile::kOpenError);
  // GetLine with 0 takes the first line of each keyed text. The headline and the code's text are
  // joined by one empty line.
  EXPECT_EQ(text.toStdString(),
            overlay.GetLine("GI_Mess_FileErr_Headline", 0) + "\n\n" + overlay.GetLine("GI_Mess_FileErr_FileOpen", 0));
  // The details give the path and then the system's reason for the missing file, separated by ":
  // ".
  EXPECT_EQ(details.toStdString(), missing + ": No such file or directory");
}

}  // namespace

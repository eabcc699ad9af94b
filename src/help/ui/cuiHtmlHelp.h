#pragma once
// The help viewer on Qt Help: opens a help collection (.qhc) with the help engine, reads
// the manual's pages and keyword list from it, and shows them in the help window with
// its contents, index and search, and in the popup window at the mouse pointer. Without
// the SQLite driver that the help engine reads collections with there is no viewer
// (the HTML help's code 3); a collection that does not open is code 1. One collection
// is open at a time.
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "help/cmcHelpManual.h"
#include "help/cmcHelpProject.h"
#include "help/cmcHtmlHelp.h"

class QHelpEngineCore;
class cmcGTex;
class cuiHelpWindow;

class cuiHtmlHelp : public QObject, public cmcHtmlHelp::Viewer {
  Q_OBJECT
 public:
  static constexpr int kContentsWidth = 900;
  static constexpr int kContentsHeight = 640;

  explicit cuiHtmlHelp(QObject* parent = nullptr);
  ~cuiHtmlHelp() override;
  // The overlay of the windows' texts; the program that opens the viewer holds it, so it
  // is given once the program is made, before any window opens.
  void SetOverlay(cmcGTex* overlay) { overlay_ = overlay; }

  // cmcHtmlHelp::Viewer
  bool Load() override;
  bool FileExists(const std::string& path) override;
  bool ShowContents(const std::string& file) override;
  std::optional<cmcHtmlHelp::Rect> PopupRect() override;
  void HidePopup() override;
  void RestorePopup() override;
  bool OpenPopup(const std::string& file, const std::string& address, const cmcHtmlHelp::Rect& defined) override;
  void PlacePopup(const cmcHtmlHelp::Rect& placed) override;
  cmcHtmlHelp::Point Pointer() override;
  cmcHtmlHelp::Rect WorkArea() override;

  // The collection's help engine and its manual, opened on first use; null when the
  // collection cannot be opened.
  QHelpEngineCore* Engine(const std::string& file);
  const cmcHelpManual* Manual(const std::string& file);
  // Closes the help window and the popup window, as the main window closes.
  void CloseWindows();
  // The windows while they exist.
  cuiHelpWindow* ContentsWindow() const;
  cuiHelpWindow* PopupWindow() const;

 private:
  bool Open(const std::string& file);
  cuiHelpWindow* MakeWindow(bool navigation);

  cmcGTex* overlay_ = nullptr;
  std::string file_;
  std::unique_ptr<QHelpEngineCore> engine_;
  std::unique_ptr<cmcHelpManual> manual_;
  std::vector<cmcHelpProject::Keyword> keywords_;
  QPointer<cuiHelpWindow> contents_;
  QPointer<cuiHelpWindow> popup_;
};

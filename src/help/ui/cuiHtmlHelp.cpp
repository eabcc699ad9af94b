/*
 * Implements the help viewer over a Qt help engine. Open does the work everything else depends on:
 * for a new file name it loads the collection, collects the manual's pages by following links from
 * index.html, parses the keyword file, and keeps the engine only if all of that succeeds.
 * ShowContents and OpenPopup open the file first and then make their window on demand through
 * MakeWindow. Both windows delete themselves on close, and their QPointer members become null with
 * them. The popup methods do nothing while there is no popup window.
 */
#include "help/ui/cuiHtmlHelp.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEngineCore>
#include <QScreen>
#include <QSqlDatabase>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <set>

#include "help/ui/cuiHelpBrowser.h"
#include "help/ui/cuiHelpWindow.h"

namespace {

constexpr const char* kStart = "index.html";
// Room left on the work area for the window manager's frame around the help window.
constexpr int kFrameMargin = 32;

}  // namespace

// The overlay must be set through SetOverlay before any window can open.
cuiHtmlHelp::cuiHtmlHelp(QObject* parent) : QObject(parent) {}

cuiHtmlHelp::~cuiHtmlHelp() {
  // Both pointers may already be null once the windows have closed themselves, and deleting null
  // does nothing.
  delete contents_;
  delete popup_;
}

// Deleting a window clears its QPointer, so the next ShowContents or OpenPopup makes a new one.
void cuiHtmlHelp::CloseWindows() {
  delete contents_;
  delete popup_;
}

cuiHelpWindow* cuiHtmlHelp::ContentsWindow() const { return contents_; }

cuiHelpWindow* cuiHtmlHelp::PopupWindow() const { return popup_; }

// The viewer counts as present exactly when Qt's SQLite driver, which the help engine reads
// collections with, is available.
bool cuiHtmlHelp::Load() { return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")); }

bool cuiHtmlHelp::FileExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

bool cuiHtmlHelp::Open(const std::string& file) {
  // The same file is reused only when it opened fully; after a failed open engine_ stays null, so
  // the next call tries again.
  if (engine_ && file == file_) return true;
  // The windows refer to the old engine and manual, so they close before either is replaced.
  delete contents_;
  delete popup_;
  engine_.reset();
  manual_ = std::make_unique<cmcHelpManual>();
  keywords_.clear();
  // The name is recorded before the checks, and engine_ alone marks success.
  file_ = file;
  if (!FileExists(file)) return false;
  auto engine = std::make_unique<QHelpEngineCore>(QString::fromStdString(file));
  engine->setReadOnly(true);
  // Fails when the collection's data cannot be set up or does not register the manual's namespace.
  if (!engine->setupData() ||
      !engine->registeredDocumentations().contains(QString::fromLatin1(cmcHelpProject::kNamespace)))
    return false;
  // The pages, from the contents page along the links: every page of the manual is
  // reachable from it.
  std::set<std::string> seen;
  std::deque<std::string> queue{kStart};
  while (!queue.empty()) {
    const std::string page = queue.front();
    queue.pop_front();
    // insert reports a duplicate, so a page that many pages link to is read only once.
    if (!seen.insert(page).second) continue;
    const QByteArray html = engine->fileData(cuiHelpBrowser::UrlOf(page));
    // A page that links point to but that the collection lacks is skipped, not treated as a
    // failure.
    if (html.isEmpty()) continue;
    manual_->Add(page, html.toStdString());
    for (const std::string& link : manual_->Page(page)->Links()) {
      // Split's first part is the page. Links that are only "#anchor" give an empty target, and
      // links containing "://" point outside the manual; both are not followed.
      const std::string target = cmcHelpManual::Split(link).first;
      if (!target.empty() && link.find("://") == std::string::npos && !seen.count(target)) queue.push_back(target);
    }
  }
  // A collection whose start page yields no page at all counts as not opened.
  if (manual_->Empty()) return false;
  keywords_ = cmcHelpProject::ParseKeywords(
      engine->fileData(cuiHelpBrowser::UrlOf(cmcHelpProject::kKeywordFile)).toStdString());
  // The engine is kept only now, so a non-null engine_ always comes with a filled manual.
  engine_ = std::move(engine);
  return true;
}

// Opens the file on demand; null when it cannot be opened.
QHelpEngineCore* cuiHtmlHelp::Engine(const std::string& file) { return Open(file) ? engine_.get() : nullptr; }

const cmcHelpManual* cuiHtmlHelp::Manual(const std::string& file) { return Open(file) ? manual_.get() : nullptr; }

cuiHelpWindow* cuiHtmlHelp::MakeWindow(bool navigation) {
  auto* window = new cuiHelpWindow(*engine_, *manual_, keywords_, *overlay_, navigation);
  // A window that the user closes is destroyed, and the QPointer that holds it becomes null.
  window->setAttribute(Qt::WA_DeleteOnClose);
  return window;
}

bool cuiHtmlHelp::ShowContents(const std::string& file) {
  // The windows take their texts from the overlay, so without one nothing opens.
  if (!overlay_ || !Open(file)) return false;
  if (!contents_) {
    contents_ = MakeWindow(true);
    // Centred on the program's window, never larger than the work area nor beyond it: at
    // a scale factor of 2 the default size alone is wider than many screens. The window
    // manager's frame is not known before the window shows, so a margin is left for it.
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    // With no screen known, the work area falls back to the default window size.
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, kContentsWidth, kContentsHeight);
    // Each side is capped at 90 percent of the work area: on 1280 by 720 the window is min(900,
    // 1152) by min(640, 648), that is 900 by 640.
    QRect placed(0, 0, std::min(kContentsWidth, work.width() * 9 / 10),
                 std::min(kContentsHeight, work.height() * 9 / 10));
    // The margin is at most 32 and at most half of the room left over, so the inner rectangle is
    // never smaller than the window and the clamps below have a valid range.
    const int marginX = std::min(kFrameMargin, (work.width() - placed.width()) / 2);
    const int marginY = std::min(kFrameMargin, (work.height() - placed.height()) / 2);
    const QRect inner = work.adjusted(marginX, marginY, -marginX, -marginY);
    placed.moveCenter(active ? active->geometry().center() : work.center());
    // QRect's right() is left + width - 1, hence the + 1: on a work area starting at 0 that is
    // 1280 wide, the inner rectangle runs from 32 to 1247 and a 900-wide window's left edge stays
    // between 32 and 348.
    placed.moveLeft(std::clamp(placed.left(), inner.left(), inner.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), inner.top(), inner.bottom() + 1 - placed.height()));
    contents_->resize(placed.size());
    contents_->move(placed.topLeft());
    // The start page is loaded only for a new window; a window that already exists comes back on
    // the page it last showed.
    contents_->ShowAddress(kStart);
  }
  // Each call brings the window to the front and gives it the keyboard.
  contents_->show();
  contents_->raise();
  contents_->activateWindow();
  return true;
}

std::optional<cmcHtmlHelp::Rect> cuiHtmlHelp::PopupRect() {
  if (!popup_) return std::nullopt;
  const QRect r = popup_->geometry();
  return cmcHtmlHelp::Rect{r.left(), r.top(), r.width(), r.height()};
}

void cuiHtmlHelp::HidePopup() {
  if (popup_) popup_->hide();
}

void cuiHtmlHelp::RestorePopup() {
  if (!popup_) return;
  // Showing the popup again does not take the keyboard away from the window that has it.
  popup_->setAttribute(Qt::WA_ShowWithoutActivating);
  popup_->show();
}

bool cuiHtmlHelp::OpenPopup(const std::string& file, const std::string& address, const cmcHtmlHelp::Rect& defined) {
  // An empty address, or one that the manual cannot resolve, fails without touching the popup.
  if (!overlay_ || !Open(file) || address.empty() || !manual_->Resolve(address)) return false;
  if (!popup_) {
    popup_ = MakeWindow(false);
    // The given rectangle applies only to a new popup, which stays hidden until PlacePopup shows
    // it; an existing popup keeps its place and visibility.
    popup_->setGeometry(defined.left, defined.top, defined.width, defined.height);
  }
  popup_->ShowAddress(address);
  return true;
}

void cuiHtmlHelp::PlacePopup(const cmcHtmlHelp::Rect& placed) {
  if (!popup_) return;
  popup_->setGeometry(placed.left, placed.top, placed.width, placed.height);
  // The keyboard stays in the sheet: the user reads and goes on editing.
  popup_->setAttribute(Qt::WA_ShowWithoutActivating);
  popup_->show();
  popup_->raise();
}

cmcHtmlHelp::Point cuiHtmlHelp::Pointer() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

cmcHtmlHelp::Rect cuiHtmlHelp::WorkArea() {
  // The work area is the one of the screen under the pointer, falling back to the primary screen
  // and then to a fixed 1024 by 768.
  const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect a = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  return {a.left(), a.top(), a.width(), a.height()};
}

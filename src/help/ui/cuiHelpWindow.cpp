/*
 * Builds the help window as a row of Back, Forward and the navigation toggle above a splitter that
 * holds the Contents, Index and Search tabs beside a cuiHelpBrowser, with captions taken from
 * overlay lines. Every contents, index and search item stores its manual address under
 * kAddressRole, and clicking or activating one passes that address to ShowAddress, which hands it
 * to the browser. The browser's sourceChanged signal then retitles the window through PageShown.
 * The index list is rebuilt on every change of its filter field, and the result list on every
 * search.
 */
#include "help/ui/cuiHelpWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "help/cmcHelpSearch.h"
#include "help/ui/cuiHelpBrowser.h"
#include "overlay/cmcGTex.h"
#include "sheet/ui/cuiCellStyle.h"

namespace {

// Captions of the window: line 0 Contents, 1 Index, 2 Search, 3 Back, 4 Forward, 5 the
// navigation button; of the search: line 0 the button, 1 the field's hint, 2 no result.
constexpr const char* kTabsKey = "GI_AppInd_HelpWin";
constexpr const char* kSearchKey = "GI_AppInd_HelpWin_Search";
// The item data slot that holds each entry's "page.html#anchor" address.
constexpr int kAddressRole = Qt::UserRole;

}  // namespace

cuiHelpWindow::cuiHelpWindow(QHelpEngineCore& engine, const cmcHelpManual& manual,
                             const std::vector<cmcHelpProject::Keyword>& keywords, cmcGTex& overlay, bool navigation,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), manual_(manual), keywords_(keywords), overlay_(overlay) {
  // The two kinds of window are told apart by object name.
  setObjectName(navigation ? "HelpWindow" : "HelpPopup");
  // Fetches line n of an overlay key and converts it with cuiCellStyle::Text.
  const auto line = [&](const char* key, int n) { return cuiCellStyle::Text(overlay_.GetLine(key, n)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(4);

  auto* bar = new QHBoxLayout;
  auto* back = new QToolButton(this);
  back->setObjectName("HelpBack");
  back->setText(line(kTabsKey, 3));
  auto* forward = new QToolButton(this);
  forward->setObjectName("HelpForward");
  forward->setText(line(kTabsKey, 4));
  navigationButton_ = new QToolButton(this);
  navigationButton_->setObjectName("HelpNavigation");
  navigationButton_->setText(line(kTabsKey, 5));
  // Checkable so its state mirrors whether the tabs are shown; its toggled signal drives
  // SetNavigationShown.
  navigationButton_->setCheckable(true);
  bar->addWidget(back);
  bar->addWidget(forward);
  bar->addWidget(navigationButton_);
  bar->addStretch(1);
  column->addLayout(bar);

  splitter_ = new QSplitter(Qt::Horizontal, this);
  tabs_ = new QTabWidget(splitter_);
  tabs_->setObjectName("HelpTabs");

  contents_ = new QTreeWidget(tabs_);
  contents_->setObjectName("HelpContents");
  contents_->setHeaderHidden(true);
  // The node for index.html is the root, so its children become the top-level items and the root
  // itself is not listed.
  const cmcHelpManual::TocNode toc = manual_.Contents("index.html");
  for (const cmcHelpManual::TocNode& child : toc.children) FillContents(nullptr, child);
  tabs_->addTab(contents_, line(kTabsKey, 0));

  auto* indexPage = new QWidget(tabs_);
  auto* indexColumn = new QVBoxLayout(indexPage);
  indexColumn->setContentsMargins(0, 0, 0, 0);
  indexField_ = new QLineEdit(indexPage);
  indexField_->setObjectName("HelpIndexField");
  index_ = new QListWidget(indexPage);
  index_->setObjectName("HelpIndex");
  indexColumn->addWidget(indexField_);
  indexColumn->addWidget(index_);
  tabs_->addTab(indexPage, line(kTabsKey, 1));
  // An empty filter lists every keyword.
  FillIndex({});

  auto* searchPage = new QWidget(tabs_);
  auto* searchColumn = new QVBoxLayout(searchPage);
  searchColumn->setContentsMargins(0, 0, 0, 0);
  auto* searchRow = new QHBoxLayout;
  searchField_ = new QLineEdit(searchPage);
  searchField_->setObjectName("HelpSearchField");
  searchField_->setPlaceholderText(line(kSearchKey, 1));
  auto* searchButton = new QPushButton(line(kSearchKey, 0), searchPage);
  searchButton->setObjectName("HelpSearchButton");
  searchRow->addWidget(searchField_);
  searchRow->addWidget(searchButton);
  results_ = new QListWidget(searchPage);
  results_->setObjectName("HelpSearchResults");
  results_->setWordWrap(true);
  searchColumn->addLayout(searchRow);
  searchColumn->addWidget(results_);
  tabs_->addTab(searchPage, line(kTabsKey, 2));

  browser_ = new cuiHelpBrowser(splitter_);
  browser_->SetEngine(&engine);
  splitter_->addWidget(tabs_);
  splitter_->addWidget(browser_);
  // Index 1 is the browser, so extra width goes to the page while the tabs keep theirs.
  splitter_->setStretchFactor(1, 1);
  column->addWidget(splitter_, 1);

  connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
  // Both start disabled; the browser's history signals enable them once there is a page to go back
  // or forward to.
  back->setEnabled(false);
  forward->setEnabled(false);
  // SetNavigationShown sets the checked state again, but setChecked emits toggled only on a
  // change, so this does not loop.
  connect(navigationButton_, &QToolButton::toggled, this, &cuiHelpWindow::SetNavigationShown);
  connect(browser_, &QTextBrowser::sourceChanged, this, &cuiHelpWindow::PageShown);
  const auto open = [this](QTreeWidgetItem* item) {
    if (item) ShowAddress(item->data(0, kAddressRole).toString().toStdString());
  };
  connect(contents_, &QTreeWidget::itemActivated, this, open);
  // Clicks open an entry on a single click; activation also covers the keyboard. Opening the page
  // already shown only scrolls the browser.
  connect(contents_, &QTreeWidget::itemClicked, this, open);
  connect(indexField_, &QLineEdit::textChanged, this, &cuiHelpWindow::FillIndex);
  const auto openListed = [this](QListWidgetItem* item) {
    if (item) ShowAddress(item->data(kAddressRole).toString().toStdString());
  };
  connect(index_, &QListWidget::itemActivated, this, openListed);
  connect(index_, &QListWidget::itemClicked, this, openListed);
  // Return opens the first listed keyword; on an empty list item(0) is null and openListed ignores
  // it.
  connect(indexField_, &QLineEdit::returnPressed, this, [this, openListed] { openListed(index_->item(0)); });
  connect(results_, &QListWidget::itemActivated, this, openListed);
  connect(results_, &QListWidget::itemClicked, this, openListed);
  const auto search = [this] { Search(searchField_->text()); };
  connect(searchButton, &QPushButton::clicked, this, search);
  connect(searchField_, &QLineEdit::returnPressed, this, search);

  // At the start the page gets twice the navigation's width: 260 and 520.
  splitter_->setSizes({kNavigationWidth, 2 * kNavigationWidth});
  // Called last, once the tabs and the button exist, so the window starts in the requested state.
  SetNavigationShown(navigation);
}

// Recurses depth-first, so the tree keeps the manual's order of sections and subsections.
void cuiHelpWindow::FillContents(QTreeWidgetItem* parent, const cmcHelpManual::TocNode& node) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
  item->setText(0, QString::fromStdString(node.title));
  item->setData(0, kAddressRole, QString::fromStdString(node.ref));
  for (const cmcHelpManual::TocNode& child : node.children) FillContents(item, child);
}

void cuiHelpWindow::FillIndex(const QString& filter) {
  index_->clear();
  for (const cmcHelpProject::Keyword& k : keywords_) {
    const QString name = QString::fromStdString(k.name);
    // A case-insensitive prefix match: the filter "col" keeps "Colour" but not "Text colour".
    if (!filter.isEmpty() && !name.startsWith(filter, Qt::CaseInsensitive)) continue;
    auto* item = new QListWidgetItem(name, index_);
    item->setData(kAddressRole, QString::fromStdString(k.ref));
  }
}

int cuiHelpWindow::Search(const QString& words) {
  results_->clear();
  const std::vector<cmcHelpSearch::Hit> hits = manual_.Search().Find(words.toStdString());
  for (const cmcHelpSearch::Hit& hit : hits) {
    const QString title =
        QString::fromStdString(hit.heading == hit.pageTitle ? hit.heading : hit.heading + " (" + hit.pageTitle + ")");
    auto* item = new QListWidgetItem(title + "\n" + QString::fromStdString(hit.snippet), results_);
    // A hit without an anchor opens the top of its page.
    item->setData(kAddressRole, QString::fromStdString(hit.anchor.empty() ? hit.page : hit.page + "#" + hit.anchor));
  }
  // The no-result line appears only for a non-blank query and stores no address.
  if (hits.empty() && !words.trimmed().isEmpty())
    new QListWidgetItem(cuiCellStyle::Text(overlay_.GetLine(kSearchKey, 2)), results_);
  // Switches to the Search tab so the results are in view, even when Search is called from outside
  // the tab.
  tabs_->setCurrentIndex(2);
  return static_cast<int>(hits.size());
}

void cuiHelpWindow::ShowAddress(const std::string& address) { browser_->ShowAddress(address); }

void cuiHelpWindow::SetNavigationShown(bool shown) {
  tabs_->setVisible(shown);
  navigationButton_->setChecked(shown);
}

// isHidden reflects the state that was set even before the window itself is shown, when isVisible
// would still be false.
bool cuiHelpWindow::NavigationShown() const { return !tabs_->isHidden(); }

void cuiHelpWindow::PageShown() {
  const cmcHelpPage* page = manual_.Page(browser_->Page());
  const QString title = cuiCellStyle::Text(overlay_.GetText("GI_Sys_AppTitle"));
  // The title is "page title - program title", and the program title alone when the manual does
  // not know the page.
  setWindowTitle(page ? QString::fromStdString(page->Title()) + " - " + title : title);
}

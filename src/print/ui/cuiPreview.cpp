/*
 * A modal print preview dialog over the preview model in the seams: a toolbar for print, PDF
 * export, setting, page navigation and zoom, a scroll area holding the page widget, and a status
 * bar. Run shows the first page, sizes and centres the dialog and returns choice_ as the print or
 * PDF button set it. Each navigation or setting change goes to the model first, and ShowPage then
 * copies the model's page, button states and texts into the widgets. An event filter on the dialog
 * and all its children lets keys drive the model before any control sees them.
 */
#include "print/ui/cuiPreview.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "overlay/cmcGTexBase.h"
#include "overlay/cmcTextUtil.h"
#include "print/cmcSheetPrinter.h"
#include "print/ui/cuiPreviewPage.h"
#include "print/ui/cuiPreviewSetting.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiKeys.h"

namespace {

// The lines of "GI_Sys_Printer_Preview".
enum Line { kPrint, kSetting, kTop, kPrevious, kNext, kLast, kZoom, kSettingCaption, kFontSize };
// The lines of "GI_Sys_Printer_PreviewMore".
enum More { kExportPdf, kPoints, kAllRows, kNoPrinter };
constexpr char kMore[] = "GI_Sys_Printer_PreviewMore";

constexpr int kButtonWidth = 70;
constexpr int kEditWidth = 30;
constexpr int kEditLength = 3;
constexpr int kStatusWidth = 80;
constexpr int kToolBarHeight = 25;

}  // namespace

// Customised window flags: without them an X11 window manager adds the minimise button
// the preview must not have.
cuiPreview::cuiPreview(QWidget* owner, const QString& caption, const Seams& seams)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMaximizeButtonHint),
      s_(seams) {
  setObjectName("Preview");
  setWindowTitle(caption);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QToolBar(this);
  bar->setObjectName("PreviewToolBar");
  bar->setFixedHeight(kToolBarHeight);
  bar->setIconSize(QSize(16, 16));
  // Print is disabled without a printer, and the status bar's second field then shows the
  // no-printer line.
  QToolButton* print = AddButton("PreviewPrint", Line(kPrint), -1, kButtonWidth);
  // Print and PDF both set the choice before accept, so Run returns it once exec ends.
  connect(print, &QToolButton::clicked, this, [this] {
    choice_ = cmcPrintJob::Choice::kPrint;
    accept();
  });
  print->setEnabled(s_.hasPrinter);
  bar->addWidget(print);
  QToolButton* pdf = AddButton("PreviewExportPdf", MoreLine(kExportPdf), -1);
  connect(pdf, &QToolButton::clicked, this, [this] {
    choice_ = cmcPrintJob::Choice::kExportPdf;
    accept();
  });
  bar->addWidget(pdf);
  bar->addSeparator();
  QToolButton* setting = AddButton("PreviewSetting", Line(kSetting), -1, kButtonWidth);
  connect(setting, &QToolButton::clicked, this, &cuiPreview::OpenSetting);
  bar->addWidget(setting);
  bar->addSeparator();
  top_ = AddButton("PreviewTop", Line(kTop), kTopIcon);
  previous_ = AddButton("PreviewPrevious", Line(kPrevious), kPreviousIcon);
  // The page box takes up to three characters; ShowPage replaces its text each time.
  edit_ = new QLineEdit(QStringLiteral("1"), this);
  edit_->setObjectName("PreviewPage");
  edit_->setMaxLength(kEditLength);
  edit_->setFixedWidth(kEditWidth);
  count_ = new QLabel(QStringLiteral(" / 1"), this);
  count_->setObjectName("PreviewCount");
  next_ = AddButton("PreviewNext", Line(kNext), kNextIcon);
  last_ = AddButton("PreviewLast", Line(kLast), kLastIcon);
  zoom_ = AddButton("PreviewZoom", Line(kZoom), kZoomIcon);
  zoom_->setCheckable(true);
  // The casts give the initializer list a single element type, QWidget*.
  for (QWidget* w : {static_cast<QWidget*>(top_), static_cast<QWidget*>(previous_), static_cast<QWidget*>(edit_),
                     static_cast<QWidget*>(count_), static_cast<QWidget*>(next_), static_cast<QWidget*>(last_)})
    bar->addWidget(w);
  bar->addSeparator();
  bar->addWidget(zoom_);
  // Each navigation button moves the model and then redraws from it; the comma operator only
  // sequences the two calls.
  connect(top_, &QToolButton::clicked, this, [this] { s_.model.Top(), ShowPage(); });
  connect(previous_, &QToolButton::clicked, this, [this] { s_.model.Previous(), ShowPage(); });
  connect(next_, &QToolButton::clicked, this, [this] { s_.model.Next(), ShowPage(); });
  connect(last_, &QToolButton::clicked, this, [this] { s_.model.Last(), ShowPage(); });
  connect(zoom_, &QToolButton::toggled, this, &cuiPreview::SetZoomed);
  column->addWidget(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("PreviewScroll");
  scroll_->setFrameStyle(QFrame::Box | QFrame::Plain);
  // The area around the page takes the page widget's background colour through the Window role.
  QPalette dark = scroll_->palette();
  dark.setColor(QPalette::Window, QColor(cuiPreviewPage::kBackground));
  scroll_->setPalette(dark);
  scroll_->setBackgroundRole(QPalette::Window);
  page_ = new cuiPreviewPage(s_.printer);
  scroll_->setWidget(page_);
  // Resizable only while not zoomed; SetZoomed flips it.
  scroll_->setWidgetResizable(true);
  column->addWidget(scroll_, 1);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  status_ = new QLabel(this);
  status_->setObjectName("PreviewStatus");
  status_->setFixedWidth(kStatusWidth);
  status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  status->addWidget(status_);
  auto* second = new QLabel(this);
  second->setObjectName("PreviewNote");
  second->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // With a printer this field stays empty.
  if (!s_.hasPrinter) second->setText(MoreLine(kNoPrinter));
  status->addWidget(second, 1);
  column->addWidget(status);

  // Tab runs from the page box to print, PDF and setting.
  setTabOrder(edit_, print);
  setTabOrder(print, pdf);
  setTabOrder(pdf, setting);
  // Every key reaches the model before the control that has the focus.
  installEventFilter(this);
  // The filter is installed on the children that exist now; a widget added later would not pass
  // its keys through it.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

QString cuiPreview::Line(int n) const { return cuiCellStyle::Text(s_.overlay.GetLine("GI_Sys_Printer_Preview", n)); }

QString cuiPreview::MoreLine(int n) const { return cuiCellStyle::Text(s_.overlay.GetLine(kMore, n)); }

// Without an icon index or an icon source the hint becomes the button's text, and with an icon it
// becomes the tooltip; a width of 0 or less leaves the width to the style.
QToolButton* cuiPreview::AddButton(const QString& name, const QString& hint, int icon, int width) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setAutoRaise(true);
  if (icon >= 0 && s_.icons) {
    button->setIcon(s_.icons(icon));
    button->setToolTip(hint);
  } else {
    button->setText(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  if (width > 0) button->setFixedWidth(width);
  return button;
}

bool cuiPreview::Zoomed() const { return zoom_->isChecked(); }

void cuiPreview::SetZoomed(bool zoomed) {
  // Zoomed, the page widget keeps its own size and scrolls from the top left; otherwise it is
  // fitted and centred in the scroll area.
  scroll_->setWidgetResizable(!zoomed);
  scroll_->setAlignment(zoomed ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
  page_->SetZoomed(zoomed);
}

void cuiPreview::ShowPage() {
  cmcPreviewModel& m = s_.model;
  // The page number shown is counted from 1, while the model's Current counts from 0.
  page_->SetPage(m.Shown(), m.Current() + 1, m.PageCount());
  const cmcPreviewModel::Buttons buttons = m.Navigation();
  top_->setEnabled(buttons.top);
  previous_->setEnabled(buttons.previous);
  next_->setEnabled(buttons.next);
  last_->setEnabled(buttons.last);
  edit_->setText(cuiCellStyle::Text(m.PageText()));
  // The page text is selected so a number typed into the box replaces it.
  edit_->selectAll();
  count_->setText(cuiCellStyle::Text(m.CountText()));
  status_->setText(cuiCellStyle::Text(m.StatusText()));
}

cmcPrintJob::Choice cuiPreview::Run() {
  s_.model.Show(0);
  ShowPage();
  // Sized to the page and the space around it, within the work area with the title
  // bar on it, and centred there.
  const QSize page = page_->PageSize() + QSize(2 * kMargin, 2 * kMargin);
  // The chrome is the dialog's height beyond the scroll area: the toolbar and the status bar.
  const QSize chrome = sizeHint() - scroll_->sizeHint();
  QSize wanted(page.width(), page.height() + chrome.height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The height leaves room for two title bar heights; for example a 1040-high work area with a
    // 30-pixel title bar allows 980.
    wanted = wanted.boundedTo(QSize(area.width(), area.height() - 2 * title));
    resize(wanted);
    // The vertical offset subtracts one title bar height so the dialog is centred together with
    // its title bar.
    move(area.left() + (area.width() - wanted.width()) / 2, area.top() + (area.height() - wanted.height() - title) / 2);
  } else {
    resize(wanted);
  }
  edit_->setFocus();
  exec();
  return choice_;
}

void cuiPreview::OpenSetting() {
  // The sizes as the points they stand for.
  QStringList sizes;
  for (int i = 0; i < cmcPreviewModel::kFontItems; ++i) {
    // One entry per font item, each the points format filled with that item's point size.
    const std::string points[] = {std::to_string(cmcPreviewModel::PointsOf(i))};
    sizes << cuiCellStyle::Text(cmcFillPlaceholders(s_.overlay.GetLine(kMore, kPoints), points));
  }
  cuiPreviewSetting setting(
      this,
      {Line(kSettingCaption), Line(kFontSize), cuiCellStyle::Text(s_.overlay.GetLine("GI_AppInd_Button_OkCancel", 0)),
       cuiCellStyle::Text(s_.overlay.GetLine("GI_AppInd_Button_OkCancel", 1)),
       cuiCellStyle::Text(s_.overlay.GetLine("GI_AppInd_Opt_ComSel_SizeOfButtons", 0)), MoreLine(kAllRows)},
      sizes, s_.model.FontItem(), s_.model.AllRows());
  // A cancelled setting changes nothing; an accepted one goes to the model, and the page is shown
  // again from it.
  if (setting.exec() != QDialog::Accepted) return;
  s_.model.ChooseSetting(setting.Item(), setting.AllRows());
  ShowPage();
}

void cuiPreview::Scroll(cmcPreviewModel::KeyAction action) {
  using A = cmcPreviewModel::KeyAction;
  // Up and down scroll the vertical bar and the other actions the horizontal one; up and left step
  // back by the bar's single step.
  QScrollBar* bar = action == A::kScrollUp || action == A::kScrollDown ? scroll_->verticalScrollBar()
                                                                       : scroll_->horizontalScrollBar();
  const int step = action == A::kScrollUp || action == A::kScrollLeft ? -bar->singleStep() : bar->singleStep();
  bar->setValue(bar->value() + step);
}

bool cuiPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  using A = cmcPreviewModel::KeyAction;
  // The model maps the key, knowing whether the page is zoomed; page turns update the page, scroll
  // actions move a bar, and in both cases the key is consumed.
  const A action = cmcPreviewModel::Key(cuiKeys::VirtualKey(key), Zoomed());
  if (action == A::kPrevious || action == A::kNext) {
    s_.model.Apply(action);
    ShowPage();
    return true;
  }
  if (action != A::kNone) {
    Scroll(action);
    return true;
  }
  // Escape closes as the window's close button does; other keys without a character
  // (Tab, the modifiers) go to the controls.
  const int character = cuiKeys::Character(key);
  // A key with no character, or Escape (27), goes on to the dialog's own handling.
  if (character == 0 || character == 27) return QDialog::eventFilter(watched, event);
  // Enter shows the page typed in the box, a discarded character is swallowed, and a passed one
  // goes on to the control that has the focus.
  switch (cmcPreviewModel::Character(character)) {
    case cmcPreviewModel::Typed::kEnter:
      s_.model.ShowTyped(cuiCellStyle::Bytes(edit_->text()));
      ShowPage();
      return true;
    case cmcPreviewModel::Typed::kDiscard:
      return true;
    case cmcPreviewModel::Typed::kPass:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

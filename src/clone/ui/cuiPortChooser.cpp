/*
 * Builds the port chooser and carries it from layout to a checked number. The constructor lays out
 * the notice, the input for the style, "Find my cable" and OK/Cancel. Refill rebuilds the list
 * from discovery_ at construction and each time the list drops down. FindCable runs the cable
 * finder dialog, and Show puts its number into the input. accept checks Number against
 * 1..cmcPortTable::kMaxPort and either shows the error prompt and keeps the dialog open, or stores
 * chosen_ and closes. Ask wraps all of this in exec.
 */
#include "clone/ui/cuiPortChooser.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>

#include "clone/cmcPortTable.h"
#include "clone/cmcSerialFactory.h"
#include "clone/ui/cuiCableFinder.h"
#include "overlay/cmcGTexBase.h"
#include "runtime/cmcPrompts.h"
#include "sheet/ui/cuiCellStyle.h"
#include "sheet/ui/cuiDialogFrame.h"

namespace {

// The text that names the demo radio in the list.
constexpr char kDemoRadioKey[] = "GI_AppInd_Opt_ComSel_DemoRadio";
// The notice wraps at this many average characters.
constexpr int kNoticeChars = 44;

// A drop-down list that is read again each time it drops down.
class RefillingList : public QComboBox {
 public:
  // The refill callback runs before the popup opens, so the entries match the ports present at
  // that moment, not at construction.
  RefillingList(std::function<void()> refill, QWidget* parent) : QComboBox(parent), refill_(std::move(refill)) {}
  void showPopup() override {
    refill_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> refill_;
};

}  // namespace

// Example: number 3, path "/dev/ttyUSB0", empty friendlyName and links
// {"/dev/serial/by-id/usb-X-port0"} give "3: /dev/ttyUSB0", the separator, then "usb-X-port0".
std::string cuiPortChooser::EntryText(const cmcPortInfo& port, const std::string& demoRadioName) {
  std::string text = std::to_string(port.number) + ": ";
  if (port.path.starts_with(cmcSerialFactory::kSimulatedRadioPath))
    text += demoRadioName;
  else
    text += port.friendlyName.empty() ? port.path : port.friendlyName;
  // Only the first link is used. If it has no '/', rfind returns npos and npos + 1 wraps to 0, so
  // the whole link is kept.
  if (!port.links.empty()) {
    const std::string& link = port.links.front();
    text += " \xE2\x80\x94 " + link.substr(link.rfind('/') + 1);
  }
  return text;
}

cuiPortChooser::cuiPortChooser(int style, int current, const Seams& seams, QWidget* owner)
    : QDialog(owner, cuiDialogFrame::kFlags),
      style_(style),
      s_(seams),
      discovery_(seams.discovery),
      overlay_(seams.overlay),
      prompts_(seams.prompts),
      current_(current) {
  setObjectName("PortChooser");
  setWindowTitle(Line("GI_AppInd_Opt_ComSel_Caption", 0));
  setFont(cuiCellStyle::SystemFont());
  auto* column = new QVBoxLayout(this);
  // The dialog takes its layout's size and cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);
  auto* notice = new QLabel(Line("GI_AppInd_Opt_ComSel_Notice", 0), this);
  notice->setObjectName("Notice");
  notice->setWordWrap(true);
  // A fixed width makes the notice wrap at the same point whatever its longest word is.
  notice->setFixedWidth(fontMetrics().averageCharWidth() * kNoticeChars);
  column->addWidget(notice);

  const QFontMetrics metrics = fontMetrics();
  // Only the list styles reserve room for a scroll bar; the edit box of style 0 has none.
  const int scrollBar = style_ == 0 ? 0 : this->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The input is as wide as this sample text in the dialog's font, plus the scroll bar when there
  // is one.
  const char* sample = style_ == 0 ? "255WWWW" : style_ == 1 ? "9999WW" : "1: Zelk USB-to-Serial Comm. Port (COM1)WW";
  QWidget* input;
  if (style_ == 0) {
    edit_ = new QLineEdit(QString::number(current), this);
    input = edit_;
  } else {
    // The lambda holds this; the list is a child of the dialog, so it cannot call Refill after the
    // dialog is gone.
    list_ = new RefillingList([this] { Refill(); }, this);
    // Only style 1 can be typed into. Its line edit becomes edit_, so Number and Show treat styles
    // 0 and 1 alike; NoInsert stops Return from adding the typed text as a new entry.
    list_->setEditable(style_ == 1);
    if (style_ == 1) {
      edit_ = list_->lineEdit();
      list_->setInsertPolicy(QComboBox::NoInsert);
    }
    input = list_;
    // Refill comes before the text is set, because Refill puts back whatever was typed, which is
    // still empty here. With nothing selected yet, style 2 selects the entry for current, or else
    // the first entry.
    Refill();
    if (edit_) edit_->setText(QString::number(current));
  }
  if (edit_) edit_->setMaxLength(kMaxDigits);
  input->setObjectName("Port");
  input->setFixedWidth(metrics.horizontalAdvance(QString::fromLatin1(sample)) + scrollBar);
  column->addWidget(input);

  auto* row = new QHBoxLayout;
  auto* find = new QPushButton(Line("GI_AppInd_Opt_ComSel_FindCable", 0), this);
  find->setObjectName("FindCable");
  // With auto-default off, focusing this button never makes it the Return button, so Return keeps
  // pressing OK.
  find->setAutoDefault(false);
  connect(find, &QPushButton::clicked, this, &cuiPortChooser::FindCable);
  row->addWidget(find);
  row->addStretch(1);
  // Both buttons are at least as wide as the overlay's sizing text.
  const int buttonWidth = metrics.horizontalAdvance(Line("GI_AppInd_Opt_ComSel_SizeOfButtons", 0));
  auto* ok = new QPushButton(Line("GI_AppInd_Opt_ComSel_Buttons", 0), this);
  ok->setObjectName("OK");
  auto* cancel = new QPushButton(Line("GI_AppInd_Opt_ComSel_Buttons", 1), this);
  cancel->setObjectName("Cancel");
  for (QPushButton* button : {ok, cancel}) {
    button->setMinimumWidth(buttonWidth);
    row->addWidget(button);
  }
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  column->addLayout(row);
  input->setFocus();
}

QString cuiPortChooser::Line(const char* key, int line) const {
  return cuiCellStyle::Text(overlay_.GetLine(key, line));
}

// Does nothing in style 0, which has no list.
void cuiPortChooser::Refill() {
  if (!list_) return;
  const std::vector<cmcPortInfo> ports = discovery_.List();
  // The typed text is saved before clear, so style 1 can put it back afterwards.
  const QString typed = edit_ ? edit_->text() : QString();
  // The entry selected now decides what is reselected; on the first fill nothing is selected, so
  // current_ is used.
  const int selected = list_->currentIndex() >= 0 ? list_->currentData().toInt() : current_;
  // Signals are blocked so that clearing and refilling do not report changes of the current item
  // or the text.
  list_->blockSignals(true);
  list_->clear();
  if (style_ == 1) {
    for (const std::string& number : cmcPortDiscovery::NumberTexts(ports))
      list_->addItem(cuiCellStyle::Text(number), std::stoi(number));
    edit_->setText(typed);
  } else {
    const std::string demo = overlay_.GetLine(kDemoRadioKey, 0);
    int widest = 0;
    for (const cmcPortInfo& port : ports) {
      const QString text = cuiCellStyle::Text(EntryText(port, demo));
      list_->addItem(text, port.number);
      widest = std::max(widest, list_->fontMetrics().horizontalAdvance(text + QStringLiteral("WW")));
    }
    // If the earlier number is no longer listed, the first entry is selected; an empty list gets
    // -1.
    const int at = list_->findData(selected);
    list_->setCurrentIndex(at >= 0 ? at : (list_->count() > 0 ? 0 : -1));
    // Wide enough for the widest entry, and a scroll bar when the list scrolls.
    const bool scrolls = list_->count() > list_->maxVisibleItems();
    const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    list_->view()->setMinimumWidth(widest + bar);
  }
  list_->blockSignals(false);
}

// The nested dialog is modal. On cancel the input stays as it was.
void cuiPortChooser::FindCable() {
  const auto found = cuiCableFinder::Find(discovery_, s_.clock, s_.timers, overlay_, this);
  if (found) Show(found->number);
}

void cuiPortChooser::Show(int number) {
  // Style 2 refills first because the found device may have appeared after the last refill. If it
  // is still not listed, the selection stays.
  if (style_ == 2) {
    Refill();
    const int at = list_->findData(number);
    if (at >= 0) list_->setCurrentIndex(at);
  } else {
    edit_->setText(QString::number(number));
  }
}

// Returns 0 when nothing is selected or the text is not a whole number. Example: " 12 " gives 12,
// "12a" gives 0. 0 is outside the accepted range, so accept rejects it.
int cuiPortChooser::Number() const {
  if (style_ == 2) return list_->currentIndex() >= 0 ? list_->currentData().toInt() : 0;
  bool ok = false;
  const int number = edit_->text().trimmed().toInt(&ok);
  return ok ? number : 0;
}

void cuiPortChooser::accept() {
  const int number = Number();
  // A rejected number leaves the dialog open and chosen_ unchanged. The input gets the focus back
  // with its text selected, so the next keystroke replaces it.
  if (number < 1 || number > cmcPortTable::kMaxPort) {
    prompts_.Show(cmcPromptIcon::Error, overlay_.GetLine("GI_Sys_AppTitle", 0),
                  overlay_.GetLine("GI_AppInd_Opt_ComSel_OutofRange", 0));
    QWidget* input = style_ == 0 ? static_cast<QWidget*>(edit_) : list_;
    input->setFocus();
    if (edit_) edit_->selectAll();
    return;
  }
  chosen_ = number;
  QDialog::accept();
}

// chosen_ is only set by an accepted OK, so it is read only after exec returns Accepted.
std::optional<int> cuiPortChooser::Ask(int style, int current, const Seams& seams, QWidget* owner) {
  cuiPortChooser chooser(style, current, seams, owner);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  return chooser.Chosen();
}

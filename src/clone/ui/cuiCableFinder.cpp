/*
 * A modal dialog asks the user to plug in the radio's cable and runs a cable finder while it
 * shows, turning each change of the finder's state into the status text under the request. The
 * finder's callback drives the dialog: a found port accepts it, Cancel or closing rejects it. Find
 * builds the dialog, waits in exec, stops the finder, and returns the found port, or nothing when
 * the dialog was not accepted.
 */
#include "clone/ui/cuiCableFinder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "clone/cmcPortDiagnosis.h"
#include "clone/cmcPortSystem.h"
#include "overlay/cmcGTexBase.h"
#include "overlay/cmcTextUtil.h"
#include "sheet/ui/cuiCellStyle.h"

namespace {

constexpr char kTextKey[] = "GI_AppInd_Opt_CableFinder_Text";
// The lines of the text key.
constexpr int kAskLine = 0;
constexpr int kUnpluggedLine = 1;
constexpr int kAppearedLine = 2;
constexpr int kVanishedLine = 3;
constexpr int kTimedOutLine = 4;
// The texts wrap at this many average characters.
constexpr int kTextChars = 60;

// The friendly name when the system gives one, else the device path.
std::string Name(const cmcPortInfo& port) { return port.friendlyName.empty() ? port.path : port.friendlyName; }

}  // namespace

cuiCableFinder::cuiCableFinder(cmcPortDiscovery& discovery, const cmcClock& clock, cmcTimerHost& timers,
                               cmcGTexBase& overlay, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      overlay_(overlay),
      finder_(discovery, clock, timers) {
  setObjectName("CableFinder");
  setWindowTitle(cuiCellStyle::Text(overlay_.GetLine("GI_AppInd_Opt_CableFinder_Caption", 0)));
  setFont(cuiCellStyle::SystemFont());
  auto* column = new QVBoxLayout(this);
  // The fixed size constraint makes the dialog as large as its contents, so the fixed label width
  // decides the dialog's width.
  column->setSizeConstraint(QLayout::SetFixedSize);
  // Sixty average characters of the dialog's font; at 7 pixels a character the labels are 420
  // pixels wide.
  const int width = fontMetrics().averageCharWidth() * kTextChars;
  auto* ask = new QLabel(Line(kAskLine), this);
  ask->setObjectName("Notice");
  ask->setWordWrap(true);
  ask->setFixedWidth(width);
  column->addWidget(ask);
  status_ = new QLabel(this);
  status_->setObjectName("Status");
  status_->setWordWrap(true);
  status_->setFixedWidth(width);
  // The status can be selected with the mouse, so a port name or a diagnosis paragraph can be
  // copied.
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(status_);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  cancel_ = new QPushButton(cuiCellStyle::Text(overlay_.GetLine("GI_AppInd_Opt_CableFinder_Buttons", 0)), this);
  cancel_->setObjectName("Cancel");
  // Rejecting makes exec return something other than Accepted, so Find returns nothing.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  row->addWidget(cancel_);
  column->addLayout(row);
  // Started last because the callback writes into status_, which must exist before the first state
  // change arrives.
  finder_.Start([this](cmcCableFinder::State state, const cmcPortInfo& port) { OnChange(state, port); });
}

// Fills the line's placeholder with value; a line without one ignores it.
QString cuiCableFinder::Line(int line, const std::string& value) const {
  const std::string values[] = {value};
  return cuiCellStyle::Text(cmcFillPlaceholders(overlay_.GetLine(kTextKey, line), values));
}

void cuiCableFinder::OnChange(cmcCableFinder::State state, const cmcPortInfo& port) {
  using State = cmcCableFinder::State;
  switch (state) {
    case State::Idle:
    case State::Waiting:
      status_->clear();
      break;
    case State::Unplugged:
      status_->setText(Line(kUnpluggedLine, Name(port)));
      break;
    case State::Appeared:
      status_->setText(Line(kAppearedLine, Name(port)));
      break;
    case State::Vanished: {
      // What takes a cable the moment it appears, where the system tells.
      const cmcPortSystem system = cmcPortSystem::Current();
      const cmcPortDiagnosis diagnosis(
          system, {}, [this](const std::string& key, int line) { return overlay_.GetLine(key, line); });
      QString text = Line(kVanishedLine, Name(port));
      for (const std::string& paragraph : diagnosis.ExplainVanished(port.path))
        text += QStringLiteral("\n") + cuiCellStyle::Text(paragraph);
      status_->setText(text);
      break;
    }
    case State::Found:
      // Accepting ends exec with Accepted, and Find then takes the port from the finder.
      accept();
      break;
    case State::TimedOut:
      // The time limit in whole seconds; a limit of 30000 ms would read 30.
      status_->setText(Line(kTimedOutLine, std::to_string(cmcCableFinder::kTimeLimitMs / 1000)));
      break;
  }
}

std::optional<cmcPortInfo> cuiCableFinder::Find(cmcPortDiscovery& discovery, const cmcClock& clock,
                                                cmcTimerHost& timers, cmcGTexBase& overlay, QWidget* owner) {
  cuiCableFinder dialog(discovery, clock, timers, overlay, owner);
  const bool found = dialog.exec() == QDialog::Accepted;
  // The finder is stopped before the port is read, so it reports no more changes while the dialog
  // is torn down.
  dialog.finder_.Stop();
  if (!found) return std::nullopt;
  return dialog.finder_.Port();
}

#pragma once
// The "Find my cable" dialog of the port chooser: asks the user to unplug the radio's
// cable and plug it in, shows what the cable finder sees (a device gone, one that
// appeared, one that vanished again at once and what takes such cables) and closes
// with the device that appeared and stayed. Cancel closes it without one.
#include <QDialog>
#include <optional>

#include "clone/cmcCableFinder.h"

class QLabel;
class QPushButton;
class cmcGTexBase;

class cuiCableFinder : public QDialog {
  Q_OBJECT
 public:
  cuiCableFinder(cmcPortDiscovery& discovery, const cmcClock& clock, cmcTimerHost& timers, cmcGTexBase& overlay,
                 QWidget* owner);

  // Runs the dialog modally: the device found, nothing when cancelled.
  static std::optional<cmcPortInfo> Find(cmcPortDiscovery& discovery, const cmcClock& clock, cmcTimerHost& timers,
                                         cmcGTexBase& overlay, QWidget* owner);

  const cmcCableFinder& Finder() const { return finder_; }
  QLabel* Status() const { return status_; }

 private:
  void OnChange(cmcCableFinder::State state, const cmcPortInfo& port);
  QString Line(int line, const std::string& value = {}) const;

  cmcGTexBase& overlay_;
  cmcCableFinder finder_;
  QLabel* status_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

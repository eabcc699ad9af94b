#pragma once
// The "Cloning" window of clone reads and writes (its caption read as it opens, in the
// language of the moment): a tool window over the main window
// holding a sunken bar of 32 segments, each with a one-pixel gap at its right, filled
// in the highlight colour as the data moves, and beside it the percentage moved and
// the time left; during a sequence of exchanges (a safe write's backup, write and
// verification) the phase's name stands above the bar. It refuses to close and offers
// no window buttons: only the clone manager closes it (Close), when the exchange is over.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "clone/indCloneProgress.h"

class cuiProgressWindow : public QWidget, public indCloneProgress {
  Q_OBJECT
 public:
  // The bar's bevel and the area painted inside it; the bar's place in the window and
  // the margin the window adds around what it holds.
  static constexpr int kBevel = 1;
  static constexpr int kBoxWidth = 256;
  static constexpr int kBoxHeight = 16 - 2 * kBevel;
  static constexpr int kBarLeft = 16;
  static constexpr int kBarTop = 8;
  static constexpr int kMargin = 32;
  static constexpr int kTextGap = 8;  // between the bar and the text beside it

  // owner: the main window it is centred over and stays above; caption: the window's
  // caption, asked at every opening (none: "Cloning").
  explicit cuiProgressWindow(QWidget* owner, std::function<QString()> caption = {});

  // indCloneProgress
  void Open() override;
  void Update(int transferred, int total, int filled, uint32_t elapsedMs) override;
  void Close() override;
  void SetPhase(const std::string& name) override;

  int Filled() const { return filled_; }
  const QString& Phase() const { return phase_; }
  // What the text beside the bar says.
  const QString& Summary() const { return summary_; }
  // The painted area inside the bar's bevel, in the window's coordinates.
  QRect Box() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The height the phase's line takes above the bar, 0 without one.
  int PhaseHeight() const;
  void Resize();

  QWidget* owner_;
  QString phase_;
  std::function<QString()> caption_;
  int filled_ = 0;
  QString summary_;
  bool closing_ = false;
};

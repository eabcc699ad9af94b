#pragma once
// A page view of the manual: a text browser (no web engine) that reads the pages, the
// style sheet and the pictures of the help collection through its help engine, follows
// links inside the manual, scrolls to an anchor without loading a page shown again, and
// zooms in percent of the system font.
#include <QTextBrowser>
#include <functional>
#include <string>

class QHelpEngineCore;

class cuiHelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit cuiHelpBrowser(QWidget* parent = nullptr);

  void SetEngine(QHelpEngineCore* engine) { engine_ = engine; }
  // Shows "page.html#anchor" of the manual; a page shown already only scrolls.
  void ShowAddress(const std::string& address);
  // The page shown ("page.html") and its address with the anchor; empty before the first.
  std::string Page() const;
  std::string Address() const;
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }

  // The collection address of a manual address: qthelp://<namespace>/<folder>/page.html#anchor.
  static QUrl UrlOf(const std::string& address);
  // The manual address of a collection address; empty for one outside the manual.
  static std::string AddressOf(const QUrl& url);

  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QHelpEngineCore* engine_ = nullptr;
  qreal basePointSize_;
  int zoom_ = 100;
};

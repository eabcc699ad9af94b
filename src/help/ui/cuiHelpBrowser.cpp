/*
 * A text browser for the manual that maps manual addresses to and from a fixed qthelp root, reads
 * qthelp resources through the attached help engine and falls back to the base loader for anything
 * else, and scales the document font from the size it had at construction. UrlOf and AddressOf
 * undo each other for addresses under the root, and Page and Address read the current source back
 * through AddressOf.
 */
#include "help/ui/cuiHelpBrowser.h"

#include <QHelpEngineCore>
#include <QTextDocument>
#include <QUrl>

#include "help/cmcHelpProject.h"

namespace {

// The root ends in a slash, so appending "page.html#anchor" gives a full collection address and
// cutting the root's length off gives the manual address back.
QString Root() {
  return QStringLiteral("qthelp://%1/%2/")
      .arg(QString::fromLatin1(cmcHelpProject::kNamespace), QString::fromLatin1(cmcHelpProject::kFolder));
}

}  // namespace

cuiHelpBrowser::cuiHelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName("HelpBrowser");
  setOpenLinks(true);
  setOpenExternalLinks(false);
  // Captured once so that SetZoom always scales from the original size: zooming to 120 and then to
  // 100 restores it instead of compounding.
  basePointSize_ = document()->defaultFont().pointSizeF();
}

QUrl cuiHelpBrowser::UrlOf(const std::string& address) { return QUrl(Root() + QString::fromStdString(address)); }

std::string cuiHelpBrowser::AddressOf(const QUrl& url) {
  const QString text = url.toString();
  // External links, other namespaces and other folders all give an empty address.
  if (!text.startsWith(Root())) return {};
  return text.mid(Root().size()).toStdString();
}

// The text browser loads a page only when it differs from the one shown; within it, it
// scrolls to the anchor.
void cuiHelpBrowser::ShowAddress(const std::string& address) { setSource(UrlOf(address)); }

// Dropping the fragment turns "page.html#anchor" into "page.html".
std::string cuiHelpBrowser::Page() const { return AddressOf(source().adjusted(QUrl::RemoveFragment)); }

std::string cuiHelpBrowser::Address() const { return AddressOf(source()); }

void cuiHelpBrowser::SetZoom(int percent) {
  zoom_ = percent;
  QFont font = document()->defaultFont();
  // For example, a 10-point base at 150 percent gives 15 points.
  font.setPointSizeF(basePointSize_ * percent / 100.0);
  document()->setDefaultFont(font);
}

QVariant cuiHelpBrowser::loadResource(int type, const QUrl& name) {
  // Without an engine, or for any scheme other than qthelp, the base class loads the resource.
  if (engine_ && name.scheme() == QLatin1String("qthelp")) return engine_->fileData(name);
  return QTextBrowser::loadResource(type, name);
}

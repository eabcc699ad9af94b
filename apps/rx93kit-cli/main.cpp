// rx93kit-cli: reads, checks and rewrites clone files, and reads and writes radios,
// from scripts.
#include <termios.h>
#include <unistd.h>

#include <QApplication>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/indCli.h"
#include "print/ui/cuiPrintDocument.h"
#include "shell/indDataFolder.h"

namespace {

// Turns the echo of the terminal on standard input on or off (while a password is typed).
void Echo(bool on) {
  termios tio{};
  if (::tcgetattr(STDIN_FILENO, &tio) != 0) return;
  if (on)
    tio.c_lflag |= ECHO;
  else
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &tio);
}

// The PDF writer draws text in Qt's fonts, which need an application: made when the
// print command first asks, on the offscreen platform unless another is chosen, since
// the tool never shows a window and a PDF should not depend on a display.
// Qt's notes about the session it runs in (no runtime folder, say) are no business of
// a script reading the tool's messages; only its errors are passed on.
std::unique_ptr<QApplication> MakeApplication(int& argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "rx93kit-cli: " << message.toStdString() << '\n';
  });
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  dst_CliTerminal terminal;
  terminal.in = &std::cin;
  terminal.inIsTerminal = ::isatty(STDIN_FILENO) == 1;
  terminal.errIsTerminal = ::isatty(STDERR_FILENO) == 1;
  terminal.echo = Echo;
  std::unique_ptr<QApplication> application;
  int qtArgc = 1;
  terminal.pdf = [&](const std::string& path) {
    if (!application) application = MakeApplication(qtArgc, argv);
    return std::unique_ptr<cmcPrintDocument>(cuiPrintDocument::ForPdf(path));
  };
  return RunCli(args, std::cout, std::cerr, indDataFolder::For(indDataFolder::OfExecutable(argv[0])), terminal);
}

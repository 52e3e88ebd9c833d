/*
 * Routes every openInSystemBrowser call through one replaceable opener kept in a function-local
 * static. The default hands the address to QDesktopServices; RecordingSystemBrowser installs a
 * recorder for its lifetime and puts the previous opener back when destroyed.
 */
#include "windows/desktop_services.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <utility>

#include "app/own_environment.h"

namespace {

bool openWithDesktop(const std::string& address) {
  // The browser starts here, with the environment as it is now.
  const WithoutOwnEnvironment asTheUserSetIt;
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

SystemBrowserOpener& currentOpener() {
  static SystemBrowserOpener opener = openWithDesktop;
  return opener;
}

}  // namespace

void openInSystemBrowser(const std::string& address) { static_cast<void>(currentOpener()(address)); }

SystemBrowserOpener setSystemBrowserOpener(SystemBrowserOpener opener) {
  // An empty opener installs the desktop default again, so the slot never holds an empty function.
  return std::exchange(currentOpener(), opener ? std::move(opener) : SystemBrowserOpener(openWithDesktop));
}

RecordingSystemBrowser::RecordingSystemBrowser()
    : previous_(setSystemBrowserOpener([this](const std::string& address) {
        opened.push_back(address);
        return !fails;
      })) {}

RecordingSystemBrowser::~RecordingSystemBrowser() { setSystemBrowserOpener(std::move(previous_)); }

// The help, feedback and more-software tiles and the footer picture of the
// main menu: three pages in the browser window, the home page in the
// system's own browser.
#include <QUrl>

#include <string>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/handler_guard.h"
#include "app/window_set.h"
#include "windows/browser_window.h"
#include "windows/desktop_services.h"
#include "windows/main_menu_window.h"
#include "windows/picture_box.h"
#include "windows/web_links.h"
#include "windows/web_view.h"

namespace {

// The help page is a local file; the view is handed it as a file address,
// spelled as it is on disk.
std::string helpPageAddress() {
  const auto file = resolveDataPath(appState.AppDir + "database\\H\\index.html");
  return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString();
}

// Caption first, then the page, then the window: a refused page leaves the
// new caption on a window that stays as it was.
void showInBrowserWindow(const char* caption, const std::string& address) {
  Form2->setWindowTitle(QString::fromUtf8(caption));
  Form2->wb1->Navigate(address);
  Form2->show();
  Form2->raise();
  Form2->activateWindow();
}

}  // namespace

void TForm1::Image2Click() { showInBrowserWindow("使用帮助", helpPageAddress()); }

void TForm1::Image3Click() {
  showInBrowserWindow("意见反馈", std::string(HomePageAddress) + "jianyi/mess.asp?soft=Pellavo");
}

void TForm1::Image4Click() {
  showInBrowserWindow("Vantemo更多学习软件", std::string(HomePageAddress) + "all.html");
}

void TForm1::Image6Click() { openInSystemBrowser(HomePageAddress); }

void TForm1::connectWebLinks() {
  connect(Image2, &PictureBox::clicked, this, guard([this] { Image2Click(); }));
  connect(Image3, &PictureBox::clicked, this, guard([this] { Image3Click(); }));
  connect(Image4, &PictureBox::clicked, this, guard([this] { Image4Click(); }));
  connect(Image6, &PictureBox::clicked, this, guard([this] { Image6Click(); }));
}

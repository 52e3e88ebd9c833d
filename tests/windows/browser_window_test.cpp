/*
 * Tests the browser window on the full program window set. Placement cases check its outer bounds
 * for several screen sizes; the WebLinks cases trigger the main window's tiles and read back the
 * caption, the addresses the recording web view received, the system browser's opens and the error
 * dialogs; the address rule cases decide which web and file addresses may be opened, against a
 * scratch help folder holding a link that points out of it.
 */
#include <QApplication>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/error_text.h"
#include "app/handler_guard.h"
#include "support/program_fixture.h"
#include "windows/desktop_services.h"
#include "windows/picture_box.h"
#include "windows/web_links.h"
#include "windows/web_view.h"

namespace {

// Form2's web area is a recording view in these tests, so it can be cast and the addresses it was
// given read back.
RecordingWebView& browserView() { return *static_cast<RecordingWebView*>(Form2->wb1); }

// Counts every top-level browser window, so a second link that built a new window would show as
// two.
int browserWindowCount() {
  int count = 0;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    count += qobject_cast<const TForm2*>(window) != nullptr ? 1 : 0;
  }
  return count;
}

struct Placement {
  QSize screen;
  QRect bounds;
};

class BrowserWindowPlacement : public ProgramFixture, public testing::WithParamInterface<Placement> {};

TEST_P(BrowserWindowPlacement, PlacesTheOuterBoundsByTenthsOfTheScreen) {
  startProgram(GetParam().screen);
  // frameGeometry is the outer bounds, frame and title bar included, which is what the placement
  // is stated in.
  EXPECT_EQ(Form2->frameGeometry(), GetParam().bounds);
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_TRUE(browserView().addresses.empty()) << "no page before the first link";

  Form2->show();
  EXPECT_EQ(Form2->wb1->geometry(), Form2->rect()) << "the web area fills the client area";
}

// Eight times the rounded-down tenth: 1366 gives 1088, not 1092.
INSTANTIATE_TEST_SUITE_P(Screens, BrowserWindowPlacement,
                         testing::Values(Placement{{1024, 768}, {102, 76, 816, 608}},
                                         Placement{{1366, 768}, {136, 76, 1088, 608}},
                                         Placement{{800, 600}, {80, 60, 640, 480}}));

class WebLinks : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // The data folder spells the help folder in lower case.
    data.write("database/h/index.html", "<title>help</title>");
    // The help page is written before startProgram, as the fixture requires, so the windows start
    // on a data folder that already holds it.
    startProgram();
    dialogs.shown.clear();  // what start-up reports of the missing data is not ours
  }
  // The address the click must produce spells the folder as it exists on disk, in lower case.
  std::string helpAddress() const { return "file://" + data.path() + "database/h/index.html"; }

  RecordingSystemBrowser systemBrowser;
};

TEST_F(WebLinks, EachTileGivesTheBrowserWindowItsCaptionAndPageAndShowsIt) {
  struct Link {
    // A member pointer lets one loop fire each tile's click handler directly, without a mouse
    // event.
    void (TForm1::*handler)();
    const char* caption;
    std::string address;
  };
  const std::string home = HomePageAddress;
  const std::vector<Link> links = {
      {&TForm1::Image2Click, "使用帮助", helpAddress()},
      {&TForm1::Image3Click, "意见反馈", home + "jianyi/mess.asp?soft=Pellavo"},
      {&TForm1::Image4Click, "Vantemo更多学习软件", home + "all.html"},
  };
  for (const Link& link : links) {
    SCOPED_TRACE(link.caption);
    // The window is hidden and the address log emptied before each link, so each round proves the
    // handler itself shows the window and hands over exactly one page.
    Form2->hide();
    browserView().addresses.clear();

    (Form1->*link.handler)();

    EXPECT_EQ(Form2->windowTitle(), QString::fromUtf8(link.caption));
    EXPECT_EQ(browserView().addresses, std::vector<std::string>{link.address});
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_FALSE(Form2->isModal());
  }
  EXPECT_TRUE(systemBrowser.opened.empty());
  EXPECT_TRUE(dialogs.errors().empty());
}

TEST_F(WebLinks, ASecondLinkReusesTheOneBrowserWindow) {
  Form1->Image2Click();
  Form1->Image3Click();

  EXPECT_EQ(browserWindowCount(), 1);
  EXPECT_EQ(Form2->windowTitle(), "意见反馈");
  EXPECT_EQ(browserView().addresses,
            (std::vector<std::string>{helpAddress(),
                                      std::string(HomePageAddress) + "jianyi/mess.asp?soft=Pellavo"}));
  EXPECT_TRUE(Form2->isVisible());
}

TEST_F(WebLinks, ClicksOnTheFourTilesReachTheirHandlers) {
  // Image6 is the footer; it opens the home page in the system browser instead of giving the
  // browser window an address, which is why three addresses and one system open are expected.
  for (PictureBox* tile : {Form1->Image2, Form1->Image3, Form1->Image4, Form1->Image6}) {
    ASSERT_FALSE(tile->size().isEmpty());
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  }
  const std::string home = HomePageAddress;
  EXPECT_EQ(browserView().addresses,
            (std::vector<std::string>{helpAddress(), home + "jianyi/mess.asp?soft=Pellavo", home + "all.html"}));
  EXPECT_EQ(Form2->windowTitle(), "Vantemo更多学习软件");
  EXPECT_EQ(systemBrowser.opened, std::vector<std::string>{home});
}

TEST_F(WebLinks, AMissingHelpPageIsStillHandedToTheViewWhichShowsTheFailureItself) {
  std::filesystem::remove(data / "database/h/index.html");
  Form1->Image2Click();
  EXPECT_EQ(browserView().addresses, std::vector<std::string>{helpAddress()});
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_TRUE(dialogs.errors().empty());
}

TEST_F(WebLinks, ARefusedPageEndsTheClickWithTheNewCaptionOnAHiddenWindow) {
  // The caption is set before the page is handed over, so it stays even though the refusal leaves
  // the window hidden and yields one error dialog.
  browserView().refuses = true;
  guarded([] { Form1->Image4Click(); });

  EXPECT_EQ(dialogs.errors().size(), 1U);
  EXPECT_EQ(Form2->windowTitle(), "Vantemo更多学习软件");
  EXPECT_FALSE(Form2->isVisible());
}

TEST_F(WebLinks, TheFooterOpensTheHomePageInTheSystemBrowserAndLeavesTheBrowserWindowAlone) {
  Form1->Image2Click();
  Form1->Image6Click();

  EXPECT_EQ(systemBrowser.opened, std::vector<std::string>{HomePageAddress});
  EXPECT_EQ(Form2->windowTitle(), "使用帮助");
  EXPECT_EQ(browserView().addresses, std::vector<std::string>{helpAddress()});
  EXPECT_TRUE(Form2->isVisible());
}

TEST_F(WebLinks, AFailureToOpenTheHomePagePassesSilently) {
  // A failing system browser is still asked once, yet no dialog of any kind is shown and the
  // browser window stays hidden.
  systemBrowser.fails = true;
  guarded([] { Form1->Image6Click(); });
  EXPECT_EQ(systemBrowser.opened.size(), 1U);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(Form2->isVisible());
}

TEST(WebLinkAddresses, TheHomePageIsAnHttpsAddressWithAClosingSlash) {
  // StrictMode rejects characters QUrl would otherwise repair, so the constant itself must be well
  // formed for these checks to pass.
  const QUrl home(QString::fromUtf8(HomePageAddress), QUrl::StrictMode);
  EXPECT_EQ(home.scheme(), "https");
  EXPECT_FALSE(home.host().isEmpty());
  EXPECT_EQ(home.path(), "/");
}

// The help page's address must lead back to the file from any install folder.
TEST(WebLinkAddresses, TheHelpPageAddressSurvivesAFolderWithSpacesAndChinese) {
  TempFolder root;
  // Spaces, Chinese, '#' and '%' each mean something in a URL, so the address must escape them for
  // toLocalFile to give back the very file written.
  const std::string appDir = root.path() + "我的 软件 #1%/";
  const auto page = root.write("我的 软件 #1%/database/H/index.html", "<title>help</title>");
  // Not a ProgramFixture test, so the program state and the executable folder are saved, replaced
  // and restored by hand around the windows.
  const AppState saved = appState;
  appState = AppState{};
  overrideExecutableFolder(appDir);
  {
    RecordingDialogSink dialogs;
    ScreenSizeOverride size(QSize(1024, 768));
    ASSERT_TRUE(createWindows());
    Form1->Image2Click();
    ASSERT_EQ(browserView().addresses.size(), 1U);
    const QUrl address(QString::fromStdString(browserView().addresses.front()));
    EXPECT_EQ(address.scheme(), "file");
    EXPECT_EQ(address.toLocalFile().toStdString(), page.string());
    destroyWindows();
  }
  overrideExecutableFolder({});
  appState = saved;
}

class WebAddressRule : public testing::Test {
 protected:
  void SetUp() override {
    // help is the folder holding index.html; X stands outside it, Hx is a sibling whose name
    // begins like it, and link.xml sits inside but points at X's config.
    help = data.write("database/H/index.html", "help").parent_path();
    data.write("database/H/pictures/menu.svg", "<svg/>");
    data.write("database/X/config.xml", "<secret/>");
    data.write("database/Hx/index.html", "sibling");
    std::filesystem::create_symlink(data / "database/X/config.xml", help / "link.xml");
  }
  bool allowed(const std::string& address) const {
    return isAllowedWebAddress(QUrl(QString::fromStdString(address)), help);
  }
  // data.path() begins with a slash, so this yields a three-slash file address with no host.
  std::string file(const std::string& relative) const { return "file://" + data.path() + relative; }

  TempFolder data;
  std::filesystem::path help;
};

TEST_F(WebAddressRule, AllowsHttpsPagesAndLocalFilesInsideTheHelpFolderOnly) {
  struct Case {
    std::string address;
    bool allowed;
  };
  // Missing files inside the help folder are allowed, while the folder itself, a named host, a
  // path climbing out with .., a link leading out, and the http, ftp, javascript and qrc schemes
  // are refused.
  const std::vector<Case> cases = {
      {"https://www.pellavo.example/all.html", true},
      {"https://www.pellavo.example/jianyi/mess.asp?soft=Pellavo", true},
      {file("database/H/index.html"), true},
      {file("database/H/pictures/menu.svg"), true},
      {file("database/H/missing.html"), true},  // the view shows its own failure page
      {"data:image/png;base64,AAAA", true},
      {"about:blank", true},
      {"http://www.pellavo.example/", false},
      {"ftp://www.pellavo.example/", false},
      {"javascript:alert(1)", false},
      {"qrc:/anything", false},
      {"file:///etc/passwd", false},
      {file("database/X/config.xml"), false},
      {file("database/H/../X/config.xml"), false},
      {file("database/H/link.xml"), false},  // a link inside pointing outside
      {file("database/Hx/index.html"), false},  // a sibling whose name starts alike
      {file("database/H"), false},  // the folder's own listing
      {file("database/H/"), false},
      {"file://server" + data.path() + "database/H/index.html", false},
      {"not an address", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(allowed(c.address), c.allowed) << c.address;
  }
}

TEST_F(WebAddressRule, TheHelpFolderFollowsAppDir) {
  const AppState saved = appState;
  appState.AppDir = data.path();
  // canonical resolves both paths to one spelling before comparing, since the help folder is
  // derived from AppDir, which ends with a separator.
  EXPECT_EQ(std::filesystem::canonical(helpFolder()), std::filesystem::canonical(help));
  EXPECT_NO_THROW(requireAllowedWebAddress(file("database/H/index.html")));
  // The throwing check refuses an outside file with AppError and lets the help page pass without
  // throwing.
  EXPECT_THROW(requireAllowedWebAddress(file("database/X/config.xml")), AppError);
  appState = saved;
}

}  // namespace

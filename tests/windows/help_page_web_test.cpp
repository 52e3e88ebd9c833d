// The browser window's real web view on an X display: the help page of the
// data folder opens with no network, and nothing the page does reaches local
// files beyond the help folder or opens another window.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/error_text.h"
#include "support/program_fixture.h"
#include "windows/web_engine_view.h"

namespace fs = std::filesystem;

namespace {

// Chromium starts slowly on a busy machine.
constexpr int LoadTimeoutMs = 60000;

// The help folder shipped in the source tree, found relative to this test's source directory; each
// test copies it into its own data folder so the page loads from there.
const fs::path SourceHelpFolder = fs::path(QT_TESTCASE_SOURCEDIR) / ".." / "data" / "database" / "H";

std::string fileAddress(const fs::path& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
}

// runJavaScript answers asynchronously, so the callback fills a shared optional that the wait
// polls. The shared_ptr keeps that optional alive if the answer arrives after the wait has timed
// out and this function has returned. With no answer within LoadTimeoutMs the result is an invalid
// QVariant, which makes the caller's comparison fail.
QVariant evaluate(QWebEnginePage* page, const QString& script) {
  auto result = std::make_shared<std::optional<QVariant>>();
  page->runJavaScript(script, [result](const QVariant& value) { *result = value; });
  static_cast<void>(QTest::qWaitFor([&] { return result->has_value(); }, LoadTimeoutMs));
  return result->value_or(QVariant());
}

// One requestChecked signal: the address the view checked and whether it let the request through.
struct CheckedRequest {
  QUrl address;
  bool allowed;
};

// The whole program with the real web view; the data folder holds a copy of
// the help folder shipped with the program.
class HelpPageInTheRealView : public ProgramFixture {
 protected:
  // The help folder is copied and the real view installed before startProgram, so the windows the
  // program creates get the real web view and find the help page in their data folder.
  void SetUp() override {
    ProgramFixture::SetUp();
    fs::create_directories(data / "database");
    fs::copy(SourceHelpFolder, data / "database" / "H", fs::copy_options::recursive);
    installRealWebView();
    startProgram();
  }
  // Puts back the factory that builds RecordingWebView, so tests run after this fixture do not get
  // the real engine.
  void TearDown() override {
    ProgramFixture::TearDown();
    setWebViewFactory([](QWidget* parent) { return new RecordingWebView(parent); });
  }
};

// The recorder is connected before the click, so every request the help page causes is captured.
// The engine only exists once something has been navigated, which is why it is checked after
// Image2Click.
TEST_F(HelpPageInTheRealView, TheHelpTileOpensTheLocalHelpPageWithEveryPartOfItAndNoNetwork) {
  auto* view = qobject_cast<WebEngineView*>(Form2->wb1);
  ASSERT_NE(view, nullptr);
  std::vector<CheckedRequest> requests;
  QObject::connect(view, &WebEngineView::requestChecked,
                   [&](const QUrl& address, bool allowed) { requests.push_back({address, allowed}); });

  Form1->Image2Click();
  ASSERT_NE(view->engine(), nullptr);
  QSignalSpy loaded(view->engine(), &QWebEngineView::loadFinished);
  ASSERT_TRUE(loaded.wait(LoadTimeoutMs));
  // The first argument of the first loadFinished emission is its ok flag; false means the page
  // failed to load.
  ASSERT_TRUE(loaded.front().front().toBool());

  EXPECT_EQ(view->engine()->title(), QStringLiteral("Pellavo 使用帮助"));
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_EQ(Form2->windowTitle(), QStringLiteral("使用帮助"));
  // Its style sheet and pictures come from the help folder too.
  EXPECT_EQ(evaluate(view->engine()->page(), "getComputedStyle(document.body).backgroundColor").toString(),
            "rgb(255, 253, 245)");
  // The script yields false if any image is incomplete or has zero width, and otherwise the image
  // count; false converts to 0, so 5 means all five pictures loaded.
  EXPECT_EQ(evaluate(view->engine()->page(),
                     "Array.from(document.images).every(i => i.complete && i.naturalWidth > 0) && "
                     "document.images.length")
                .toInt(),
            5);
  // Non-empty first, so the loop cannot pass with nothing checked; every request must be a
  // permitted file address, which shows no network request was made.
  ASSERT_FALSE(requests.empty());
  for (const CheckedRequest& request : requests) {
    EXPECT_EQ(request.address.scheme(), "file") << request.address.toString().toStdString();
    EXPECT_TRUE(request.allowed) << request.address.toString().toStdString();
  }
}

// A help folder of our own whose page tries what no page may do.
class HostilePage : public testing::Test {
 protected:
  // The global appState is saved and its AppDir pointed at the temporary folder. The files outside
  // the help folder go in database/X, a sibling of database/H. The view has no parent and is shown
  // so that its page renders.
  void SetUp() override {
    saved_ = appState;
    appState.AppDir = data.path();
    data.write("database/X/secret.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
    data.write("database/X/away.html", "<title>escaped</title>");
    view = std::make_unique<WebEngineView>(nullptr);
    view->resize(400, 300);
    view->show();
    QObject::connect(view.get(), &WebEngineView::requestChecked,
                     [this](const QUrl& address, bool allowed) { requests.push_back({address, allowed}); });
  }
  // The view is destroyed before appState is restored, while the state it was built with still
  // holds.
  void TearDown() override {
    view.reset();
    appState = saved_;
  }

  // Loads the page and waits until its title is one of the outcomes.
  QString outcome(const std::string& body, const std::vector<QString>& outcomes) {
    // Each call rewrites database/H/index.html, whose title starts as "start". The wait ends once
    // the title is any listed outcome. The title is returned even on timeout, so the failing
    // expectation shows where the page ended.
    view->Navigate(fileAddress(data.write("database/H/index.html", "<title>start</title>" + body)));
    const bool decided = QTest::qWaitFor(
        [&] { return std::find(outcomes.begin(), outcomes.end(), view->engine()->title()) != outcomes.end(); },
        LoadTimeoutMs);
    EXPECT_TRUE(decided) << "the page ended with the title " << view->engine()->title().toStdString();
    return view->engine()->title();
  }

  TempFolder data;
  std::unique_ptr<WebEngineView> view;
  std::vector<CheckedRequest> requests;

 private:
  AppState saved_;
};

// '../X/secret.svg' resolves from database/H to database/X. A refused load fires onerror, and
// requestChecked must also report the picture's address as not allowed.
TEST_F(HostilePage, APictureFromOutsideTheHelpFolderIsBlocked) {
  const QString result = outcome(R"(<script>
    const picture = new Image();
    picture.onload = () => { document.title = 'leaked'; };
    picture.onerror = () => { document.title = 'blocked'; };
    picture.src = '../X/secret.svg';
  </script>)",
                                 {"leaked", "blocked"});
  EXPECT_EQ(result, "blocked");
  const auto secret = std::find_if(requests.begin(), requests.end(), [](const CheckedRequest& request) {
    return request.address.path().endsWith("/X/secret.svg");
  });
  ASSERT_NE(secret, requests.end());
  EXPECT_FALSE(secret->allowed);
}

// A refused XMLHttpRequest fires onerror; reading the file would put its text into the title.
TEST_F(HostilePage, AScriptCannotReadAFileOutsideTheHelpFolder) {
  data.write("database/X/secret.txt", "secret");
  const QString result = outcome(R"(<script>
    const request = new XMLHttpRequest();
    request.onload = () => { document.title = 'read: ' + request.responseText; };
    request.onerror = () => { document.title = 'blocked'; };
    request.open('GET', '../X/secret.txt');
    request.send();
  </script>)",
                                 {"read: secret", "blocked"});
  EXPECT_EQ(result, "blocked");
}

// After 1500 ms the script reads the frame's title. A refused or cross-origin frame either throws,
// leaving 'unreadable', or gives another title, so only a frame that loaded away.html and could be
// read yields 'escaped'.
TEST_F(HostilePage, AFrameCannotShowAFileOutsideTheHelpFolder) {
  const QString result = outcome(R"(<iframe id="frame" src="../X/away.html"></iframe><script>
    setTimeout(() => {
      let inside = 'unreadable';
      try { inside = document.getElementById('frame').contentDocument.title; } catch (e) {}
      document.title = inside === 'escaped' ? 'escaped' : 'stayed';
    }, 1500);
  </script>)",
                                 {"stayed", "escaped"});
  EXPECT_EQ(result, "stayed");
}

// If the navigation succeeded, away.html would replace the page and its title would be 'escaped'.
// If it is refused, the page stays and its timer sets 'stayed'.
TEST_F(HostilePage, ThePageCannotNavigateOutOfTheHelpFolder) {
  const QString result = outcome(R"(<script>
    setTimeout(() => { document.title = 'stayed'; }, 1500);
    location.href = '../X/away.html';
  </script>)",
                                 {"stayed", "escaped"});
  EXPECT_EQ(result, "stayed");
}

// window.open returns null when the view refuses the new window.
TEST_F(HostilePage, ThePageCannotOpenPopUpWindows) {
  const QString result = outcome(R"(<script>
    const popup = window.open('index.html', '_blank');
    document.title = popup ? 'popup' : 'no popup';
  </script>)",
                                 {"popup", "no popup"});
  EXPECT_EQ(result, "no popup");
}

// Both a local file outside the help folder and a web address are refused by Navigate itself,
// before any engine is created.
TEST_F(HostilePage, NavigateRefusesLocalFilesOutsideTheHelpFolderOutright) {
  EXPECT_THROW(view->Navigate(fileAddress(data / "database/X/away.html")), AppError);
  EXPECT_THROW(view->Navigate("http://www.pellavo.example/"), AppError);
  EXPECT_EQ(view->engine(), nullptr) << "nothing was loaded, so the engine was not started";
}

}  // namespace

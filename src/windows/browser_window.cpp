#include "windows/browser_window.h"

#include <QPalette>
#include <QVBoxLayout>

#include "app/screen.h"
#include "windows/web_view.h"

TForm2::TForm2() : wb1(createWebView(this)) {
  setWindowTitle(QStringLiteral("浏览器"));
  setWindowOpacity(230.0 / 255.0);
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(wb1);
}

void TForm2::FormCreate() {
  const QSize screen = screenSize();
  // The size is eight times the rounded-down tenth, not eight tenths rounded
  // down: 1366 gives 1088, not 1092.
  const int top = screen.height() / 10;
  const int left = screen.width() / 10;
  const int width = (screen.width() / 10) * 8;
  const int height = (screen.height() / 10) * 8;
  // These are the outer bounds: move() places the frame's corner, and
  // resize() sizes the inside, which is the whole window as long as no system
  // frame is drawn around it.
  move(left, top);
  resize(width, height);
}

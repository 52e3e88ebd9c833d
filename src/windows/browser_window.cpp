#include "windows/browser_window.h"

TForm2::TForm2() {
  setWindowTitle(QStringLiteral("浏览器"));
  setWindowOpacity(230.0 / 255.0);
}

void TForm2::FormCreate() {}

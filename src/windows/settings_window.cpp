#include "windows/settings_window.h"

TForm4::TForm4() {
  setWindowTitle(QStringLiteral("设置面板"));
  setWindowOpacity(230.0 / 255.0);
}

void TForm4::FormCreate() {}

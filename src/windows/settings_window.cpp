#include "windows/settings_window.h"

#include <QPushButton>

TForm4::TForm4() : bsSkinButton1(new QPushButton(QStringLiteral("开 启  "), this)) {
  setWindowTitle(QStringLiteral("设置面板"));
  setWindowOpacity(230.0 / 255.0);
  bsSkinButton1->setGeometry(64, 104, 75, 25);
}

void TForm4::FormCreate() {}

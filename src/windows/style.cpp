#include "windows/style.h"

#include <QApplication>

namespace {

constexpr const char* ProgramStyleSheet = R"(
QWidget { font-size: 14px; }
QPushButton {
  background: #ffb84d; color: #3b2a00; border: 2px solid #e08a00;
  border-radius: 8px; padding: 2px 6px; font-weight: bold;
}
QPushButton:hover { background: #ffc970; }
QPushButton:pressed { background: #f5a623; }
QListWidget { background: #fffdf5; border: 2px solid #9fd67a; border-radius: 8px; font-size: 16px; }
QListWidget::item:selected { background: #cdeeb0; color: #1d4a00; }
QComboBox { border: 2px solid #7ac4e8; border-radius: 8px; padding: 2px 8px; background: white; }
QCheckBox { font-size: 16px; font-weight: bold; }
QGroupBox { border: 2px solid #7ac4e8; border-radius: 8px; margin-top: 10px; font-weight: bold; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; color: #1b6f99; }
QLabel { color: #1d3557; }
)";

}  // namespace

void applyProgramStyle(QApplication& application) { application.setStyleSheet(ProgramStyleSheet); }

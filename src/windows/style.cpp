#include "windows/style.h"

#include <QApplication>

namespace {

// Small hands and young eyes: warm bright buttons with round corners and a
// clear pressed state, big captions in the lists, wide scroll handles. The
// sheet only paints; every place and size stays what the windows set, so
// buttons whose size is fixed small (the player's tool row) are marked
// "compact" and trade padding for a caption that fits.
constexpr const char* ProgramStyleSheet = R"(
QWidget { font-size: 14px; }
QLabel { color: #1d3557; }
QToolTip { background: #fffbe6; color: #1d3557; border: 2px solid #ffb84d; border-radius: 6px; padding: 4px; }

QPushButton {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffd580, stop:1 #ffab33);
  color: #4a2c00; border: 2px solid #e58e00; border-radius: 8px;
  padding: 2px 6px; font-weight: bold;
}
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffe4a8, stop:1 #ffbf5c); }
QPushButton:pressed { background: #f29b12; border-color: #c46f00; padding-top: 3px; }
QPushButton:disabled { background: #eeeeee; color: #a0a0a0; border-color: #cccccc; }
QPushButton[compact="true"] { padding: 0px; border-radius: 7px; font-size: 12px; }

QFrame#playerTopBar {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dff3ff, stop:1 #a9dcfb);
  border-bottom: 3px solid #5bb6f0;
}
QFrame#playerMainArea { background: white; }

QListWidget {
  background: #fffdf5; color: #2b2b2b; border: 2px solid #9fd67a; border-radius: 8px;
  font-size: 18px; outline: none;
}
QListWidget::item { border-radius: 6px; padding: 2px; }
QListWidget::item:hover { background: #fff1c1; }
QListWidget::item:selected { background: #8fd16a; color: white; }

QScrollBar:vertical { background: #e8f5ff; width: 19px; border-radius: 9px; margin: 0px; }
QScrollBar:horizontal { background: #e8f5ff; height: 19px; border-radius: 9px; margin: 0px; }
QScrollBar::handle:vertical { background: #5bb6f0; min-height: 36px; border-radius: 7px; margin: 2px; }
QScrollBar::handle:horizontal { background: #5bb6f0; min-width: 36px; border-radius: 7px; margin: 2px; }
QScrollBar::handle:hover { background: #2f9ee6; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QSplitter::handle { background: #cfeaff; border-radius: 4px; }
QSplitter::handle:hover { background: #8fcff7; }

QComboBox {
  background: white; color: #1d3557; border: 2px solid #7ac4e8; border-radius: 8px; padding: 2px 8px;
}
QComboBox:hover { border-color: #4aa3df; }
QComboBox::drop-down { width: 22px; border: none; }
QComboBox QAbstractItemView {
  background: white; border: 2px solid #7ac4e8; selection-background-color: #cfeaff; selection-color: #1d3557;
}

QCheckBox { font-size: 16px; font-weight: bold; spacing: 8px; }
QCheckBox::indicator { width: 20px; height: 20px; border: 2px solid #4aa3df; border-radius: 6px; background: white; }
QCheckBox::indicator:hover { border-color: #2f9ee6; }
QCheckBox::indicator:checked { background: #5cc16b; border-color: #2e8b3e; }

QGroupBox { border: 2px solid #7ac4e8; border-radius: 8px; margin-top: 10px; font-weight: bold; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; color: #1b6f99; }
)";

}  // namespace

void applyProgramStyle(QApplication& application) { application.setStyleSheet(ProgramStyleSheet); }

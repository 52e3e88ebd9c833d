#pragma once

#include <QWidget>

class QPushButton;

// The settings window: music switch, track choice, auto-advance.
class TForm4 : public QWidget {
  Q_OBJECT
 public:
  TForm4();
  void FormCreate();

  QPushButton* bsSkinButton1;  // auto-advance toggle, "开 启  " at start
};

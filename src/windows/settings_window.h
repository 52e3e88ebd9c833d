#pragma once

#include <QWidget>

// The settings window: music switch, track choice, auto-advance.
class TForm4 : public QWidget {
  Q_OBJECT
 public:
  TForm4();
  void FormCreate();
};

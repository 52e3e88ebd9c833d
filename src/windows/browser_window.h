#pragma once

#include <QWidget>

// The browser window for the help page and the web pages.
class TForm2 : public QWidget {
  Q_OBJECT
 public:
  TForm2();
  void FormCreate();
};

#pragma once

#include <QWidget>

#include "app/xml_document.h"

class MovieView;
class QCloseEvent;

// The main window: the full-screen menu of picture tiles. Closing it ends the
// program.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  TForm1();

  void FormCreate();
  // Runs before the window closes; returns whether the close may go on.
  bool FormCloseQuery();
  void FormClose();

  xml::Document XMLDocument1;  // the settings file
  xml::Document XMLDocument2;  // the open catalogue
  MovieView* ShockwaveFlash1;  // the hidden music host, 0 x 0

 protected:
  void closeEvent(QCloseEvent* event) override;
};

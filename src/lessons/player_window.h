#pragma once

#include <QWidget>

class MovieView;

// The player window: the item list of one catalogue page and the movie area.
// Its caption is the content mode.
class TForm3 : public QWidget {
  Q_OBJECT
 public:
  TForm3();
  void FormCreate();

  MovieView* ShockwaveFlash1;
};

#pragma once

#include <QWidget>

class WebView;

// The browser window for the help page and the web pages. Created hidden at
// start; the help, feedback and more-software tiles give it a caption and a
// page and show it.
class TForm2 : public QWidget {
  Q_OBJECT
 public:
  TForm2();
  // Places the window for the screen: a tenth in from the top-left corner,
  // eight tenths of the screen in each direction.
  void FormCreate();

  WebView* wb1;  // fills the whole client area; no page until a link gives one
};

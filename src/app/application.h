#pragma once

#include <QApplication>

// The application object. Its notify() is the last line of the handler
// guard: a failure that escapes any event still ends in the error box instead
// of unwinding through Qt's event loop.
class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

#pragma once

#include <QObject>

// The object the movie page reaches through the web channel as "host".
class MoviePageBridge final : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 public slots:
  void pageReady();
  // playing: whether the movie of that generation still runs; progress: the
  // percentage loaded, or -1 when the report carries none.
  void report(int generation, bool playing, int progress);
  // The movie of that generation has drawn its first frame.
  void frameShown(int generation);

 signals:
  void ready();
  void reported(int generation, bool playing, int progress);
  void firstFrame(int generation);
};

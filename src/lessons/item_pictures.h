#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>

// The player list's image list: the pictures items refer to by index. Items
// keep their index when the pictures are reordered, so a reorder changes the
// look of every item at once.
class ItemPictureList : public QObject {
  Q_OBJECT
 public:
  // Picture 0: a white 字 on green (not yet played); picture 1: the same on
  // grey (played).
  explicit ItemPictureList(QObject* parent = nullptr);

  int count() const { return static_cast<int>(pictures_.size()); }
  // A null image or icon for an index outside the list.
  QImage picture(int index) const;
  QIcon icon(int index) const;
  // Moves the picture at `from` to `to`, shifting the ones between.
  void move(int from, int to);

 signals:
  void changed();

 private:
  QList<QImage> pictures_;
  QList<QIcon> icons_;
};

// One 16 x 16 item picture: the character 字 in white on a square of `background`.
QImage drawItemPicture(QColor background);

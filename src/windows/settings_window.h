#pragma once

#include <QCheckBox>
#include <QWidget>

class PictureBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// A two-state check box whose mouse-down handler runs for any button, before
// the box changes; the box inverts its own tick only when the left button is
// released over it. So a left click on a ticked box runs the handler and
// leaves the box unticked, and a right press changes no tick at all.
class MouseDownCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  MouseDownCheckBox(const QString& text, QWidget* parent);

 signals:
  void mouseDown(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool leftPressed_ = false;
};

// The settings window: music switch, track choice, auto-advance. Every
// control acts at once; there is no OK or cancel step.
class TForm4 : public QWidget {
  Q_OBJECT
 public:
  TForm4();
  void FormCreate();

  void bsSkinComboBox1Change();
  void bsSkinCheckRadioBox1MouseDown();
  void bsSkinCheckRadioBox2MouseDown();
  void bsSkinButton1Click();

  PictureBox* Image1;                       // divider
  PictureBox* Image4;                       // purple feather
  QLabel* lbl2;                             // auto-advance title
  QPushButton* bsSkinButton1;               // auto-advance toggle, "开 启  " at start
  PictureBox* Image2;                       // divider
  PictureBox* Image5;                       // brown feather
  QGroupBox* bsSkinCheckGroup1;             // frame of the music switch
  MouseDownCheckBox* bsSkinCheckRadioBox1;  // "开"
  MouseDownCheckBox* bsSkinCheckRadioBox2;  // "关"
  PictureBox* Image6;                       // divider
  PictureBox* Image7;                       // green feather
  QLabel* lbl4;                             // track title
  QComboBox* bsSkinComboBox1;               // tracks of database\M
  PictureBox* Image8;                       // divider
};

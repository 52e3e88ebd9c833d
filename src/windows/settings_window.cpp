/*
 * Builds the settings window in code, with fixed places and with pictures drawn at run time on a
 * key colour that the picture boxes leave out, and wires each control through guard to a handler.
 * FormCreate runs after construction: it fills the track list and selects the first entry, which
 * plays that track, then shows Form1. The music handlers share appState.MusicFile and MusicOn and
 * reach the player only through PlayMusic; the auto-advance button starts and stops Form3's
 * Timer1.
 */
#include "windows/settings_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "app/app_state.h"
#include "app/handler_guard.h"
#include "app/window_set.h"
#include "lessons/item_playback.h"
#include "lessons/player_window.h"
#include "platform/file_listing.h"
#include "windows/main_menu_window.h"
#include "windows/music.h"
#include "windows/picture_box.h"

namespace {

// AutoAdvanceOff is the button's caption while Form3's timer is stopped, as at start, and
// AutoAdvanceOn is its caption while the timer runs; bsSkinButton1Click swaps them to match.
const QString AutoAdvanceOff = QStringLiteral("开 启  ");
const QString AutoAdvanceOn = QStringLiteral("关 闭  ");

// Pictures are drawn on this colour, which the picture box leaves out because
// it is the bottom-left pixel's.
const QColor TransparentKey(255, 0, 255);

// Format_RGB32 has no alpha, so after the fill every pixel, the bottom-left one included, is the
// key colour, and whatever is not painted over is left out when drawn.
QImage blankPicture(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(TransparentKey);
  return picture;
}

// A soft three-pixel rule; the first and last rows stay transparent.
QImage dividerPicture() {
  QImage picture = blankPicture(300, 5);
  QPainter painter(&picture);
  painter.setPen(QColor(0x7a, 0xc4, 0xe8));
  painter.drawLine(0, 1, 299, 1);
  painter.drawLine(0, 3, 299, 3);
  painter.setPen(QColor(0x1b, 0x6f, 0x99));
  painter.drawLine(0, 2, 299, 2);
  return picture;
}

// A feather leaning to the right: a vane around a darker shaft. Drawn without
// antialiasing, so no edge pixel blends with the transparent colour.
QImage featherPicture(int width, int height, QColor colour) {
  QImage picture = blankPicture(width, height);
  QPainter painter(&picture);
  // For a 40 by 65 feather the quill sits at (8, 63) and the tip at (36, 3), so the shaft climbs
  // from lower left to upper right.
  const QPointF quill(width * 0.2, height - 2.0);
  const QPointF tip(width - 4.0, 3.0);
  QPainterPath vane(QPointF(width * 0.28, height * 0.78));
  vane.cubicTo(QPointF(0.0, height * 0.45), QPointF(width * 0.35, height * 0.05), tip);
  vane.cubicTo(QPointF(width - 1.0, height * 0.4), QPointF(width * 0.7, height * 0.75),
               QPointF(width * 0.28, height * 0.78));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(vane);
  painter.setPen(QPen(colour.darker(160), 2));
  painter.drawLine(quill, tip);
  painter.setPen(QPen(colour.lighter(140), 1));
  // Notches sit at a quarter, a half and three quarters of the shaft; the middle one on a 40 by 65
  // feather runs from (22, 33) to (13.2, 29.75).
  for (int notch = 1; notch <= 3; ++notch) {
    const double along = notch / 4.0;
    const QPointF onShaft = quill + (tip - quill) * along;
    painter.drawLine(onShaft, onShaft + QPointF(-width * 0.22, -height * 0.05));
  }
  return picture;
}

PictureBox* pictureAt(QWidget* parent, int left, int top, int width, int height, const QImage& picture) {
  auto* box = new PictureBox(parent, PictureBox::Sizing::Fixed);
  box->setGeometry(left, top, width, height);
  box->setPicture(picture);
  return box;
}

// Bold, 11 pixels high; the width follows the text, trailing spaces included.
QLabel* titleAt(QWidget* parent, int left, int top, const QString& text, const char* colour) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(
      QStringLiteral("QLabel { color: %1; font-family: \"MS Sans Serif\"; font-weight: bold; "
                     "font-size: 11px; background: transparent; }")
          .arg(QLatin1String(colour)));
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

MouseDownCheckBox::MouseDownCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  setTristate(false);
}

void MouseDownCheckBox::mousePressEvent(QMouseEvent* event) {
  // Emitted first and for any button, so handlers see the box's tick as it was before this click.
  guarded([&] { emit mouseDown(event->button()); });
  if (event->button() == Qt::LeftButton) {
    leftPressed_ = true;
    // Only the pressed look changes on the press; the tick waits for the release.
    setDown(true);
  }
  event->accept();
}

void MouseDownCheckBox::mouseMoveEvent(QMouseEvent* event) {
  if (leftPressed_) {
    setDown(rect().contains(event->position().toPoint()));
  }
  event->accept();
}

void MouseDownCheckBox::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A left release with no left press on this box, or the release of any other button, changes
  // nothing.
  if (event->button() != Qt::LeftButton || !leftPressed_) {
    return;
  }
  leftPressed_ = false;
  setDown(false);
  if (rect().contains(event->position().toPoint())) {
    // Each box flips only itself; keeping the pair apart is left to the mouse-down handlers, which
    // untick the other box.
    setChecked(!isChecked());
  }
}

TForm4::TForm4() {
  setWindowTitle(QStringLiteral("设置面板"));
  setWindowOpacity(230.0 / 255.0);
  setGeometry(456, 219, 283, 318);
  QPalette background = palette();
  background.setColor(QPalette::Window, background.color(QPalette::Light));
  setPalette(background);
  setAutoFillBackground(true);

  const QImage divider = dividerPicture();
  // A 300-pixel rule starting at x = -2 ends at 298, past the 283-pixel window, so it spans the
  // whole width.
  Image1 = pictureAt(this, -2, 56, 300, 5, divider);
  Image4 = pictureAt(this, 16, 69, 40, 65, featherPicture(40, 65, QColor(0x8e, 0x44, 0xad)));
  lbl2 = titleAt(this, 72, 77, QStringLiteral("自动播放汉字") + QString(17, QLatin1Char(' ')), "teal");
  bsSkinButton1 = new QPushButton(AutoAdvanceOff, this);
  bsSkinButton1->setGeometry(64, 104, 75, 25);
  Image2 = pictureAt(this, -2, 141, 300, 5, divider);
  Image5 = pictureAt(this, 16, 162, 40, 56, featherPicture(40, 56, QColor(0x8b, 0x5a, 0x2b)));
  bsSkinCheckGroup1 = new QGroupBox(QStringLiteral("背景音乐开关"), this);
  bsSkinCheckGroup1->setGeometry(64, 164, 153, 49);
  // Children of the window made after the frame, so they lie on top of it.
  bsSkinCheckRadioBox1 = new MouseDownCheckBox(QStringLiteral("开"), this);
  bsSkinCheckRadioBox1->setGeometry(72, 181, 57, 25);
  // setChecked emits no mouseDown, so this starting tick runs no handler and leaves appState
  // untouched.
  bsSkinCheckRadioBox1->setChecked(true);
  bsSkinCheckRadioBox2 = new MouseDownCheckBox(QStringLiteral("关"), this);
  bsSkinCheckRadioBox2->setGeometry(149, 181, 52, 25);
  Image6 = pictureAt(this, -2, 227, 300, 5, divider);
  Image7 = pictureAt(this, 16, 238, 40, 56, featherPicture(40, 56, QColor(0x2e, 0x8b, 0x3a)));
  lbl4 = titleAt(this, 72, 240, QStringLiteral("更换背景音乐") + QString(22, QLatin1Char(' ')), "black");
  bsSkinComboBox1 = new QComboBox(this);
  bsSkinComboBox1->setGeometry(64, 256, 145, 20);
  bsSkinComboBox1->setEditable(false);
  bsSkinComboBox1->setMaxVisibleItems(8);
  Image8 = pictureAt(this, -2, 296, 300, 5, divider);

  // The list's text, not its index, is what counts: choosing the entry that is
  // already shown runs nothing.
  connect(bsSkinComboBox1, &QComboBox::currentTextChanged, this, guard([this] { bsSkinComboBox1Change(); }));
  // The handlers take no argument, so a press of any button, the right one included, switches the
  // music.
  connect(bsSkinCheckRadioBox1, &MouseDownCheckBox::mouseDown, this,
          guard([this] { bsSkinCheckRadioBox1MouseDown(); }));
  connect(bsSkinCheckRadioBox2, &MouseDownCheckBox::mouseDown, this,
          guard([this] { bsSkinCheckRadioBox2MouseDown(); }));
  connect(bsSkinButton1, &QPushButton::clicked, this, guard([this] { bsSkinButton1Click(); }));
}

void TForm4::FormCreate() {
  {
    const QSignalBlocker quiet(bsSkinComboBox1);
    for (const std::string& name : listMatchingEntries(appState.AppDir + "database\\M\\*.mp3")) {
      bsSkinComboBox1->addItem(QString::fromStdString(name));
    }
    // Adding to an empty list selects its first entry on the quiet; starting
    // from no selection makes the choice below a change that plays the track.
    bsSkinComboBox1->setCurrentIndex(-1);
  }
  // Moving from -1 to the first entry changes the text, so currentTextChanged runs
  // bsSkinComboBox1Change and the first track starts.
  bsSkinComboBox1->setCurrentIndex(0);
  Form1->setVisible(true);
}

void TForm4::bsSkinComboBox1Change() {
  // The track is stored even while the music is off, so switching it on later plays the last
  // choice.
  appState.MusicFile = bsSkinComboBox1->itemText(bsSkinComboBox1->currentIndex()).toStdString();
  PlayMusic(appState.MusicFile, appState.MusicVolume, appState.MusicChannel);
  // When the music is off, the chosen track is loaded and at once replaced by the empty track,
  // which leaves the host silent.
  if (appState.MusicOn == 0) {
    PlayMusic("", appState.MusicVolume, appState.MusicChannel);
  }
}

void TForm4::bsSkinCheckRadioBox1MouseDown() {
  // PlayMusic reloads, so the stored track starts again from the beginning even if it was already
  // playing.
  PlayMusic(appState.MusicFile, appState.MusicVolume, appState.MusicChannel);
  bsSkinCheckRadioBox2->setChecked(false);
  appState.MusicOn = 1;
}

void TForm4::bsSkinCheckRadioBox2MouseDown() {
  PlayMusic("", appState.MusicVolume, appState.MusicChannel);
  bsSkinCheckRadioBox1->setChecked(false);
  appState.MusicOn = 0;
}

void TForm4::bsSkinButton1Click() {
  // Outside CharacterMode the click does nothing and the caption stays as it is.
  if (Form3->windowTitle().toStdString() != CharacterMode) {
    return;
  }
  if (Form3->Timer1->isActive()) {
    Form3->Timer1->stop();
    bsSkinButton1->setText(AutoAdvanceOff);
  } else {
    Form3->Timer1->start();
    bsSkinButton1->setText(AutoAdvanceOn);
  }
}

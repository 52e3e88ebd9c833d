/*
 * Moves the pointer at once, then on the next event-loop pass sends a synthetic left press and
 * release straight to the widget that QApplication::widgetAt finds under the point.
 */
#include "platform/pointer_click.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void sendLeftButton(QWidget* target, QEvent::Type type, QPoint screenPoint) {
  const QPointF global(screenPoint);
  QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

void clickWidgetAt(QPoint screenPoint) {
  // A QPointer reads null once the widget is destroyed, which the second check relies on.
  const QPointer<QWidget> target = QApplication::widgetAt(screenPoint);
  if (target) {
    sendLeftButton(target, QEvent::MouseButtonPress, screenPoint);
  }
  // The press may have closed or deleted what was under the point.
  if (target) {
    sendLeftButton(target, QEvent::MouseButtonRelease, screenPoint);
  }
}

}  // namespace

void moveAndClickAt(QPoint screenPoint) {
  QCursor::setPos(screenPoint);
  QTimer::singleShot(0, qApp, [screenPoint] { clickWidgetAt(screenPoint); });
}

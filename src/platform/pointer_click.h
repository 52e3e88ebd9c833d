#pragma once

#include <QPoint>

// Moves the mouse pointer to a point on the screen and clicks the left button
// there, as a hand on the mouse would. The press and release are queued like
// real input: they reach whatever widget lies under the point after the
// calling handler has returned. Where no widget of the program lies there,
// nothing is clicked; platforms that cannot move the pointer (offscreen,
// some compositors) just leave it where it is.
void moveAndClickAt(QPoint screenPoint);

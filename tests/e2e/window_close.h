#pragma once

namespace e2e {

// Sends WM_DELETE_WINDOW to an X window, the message a window manager sends
// when its close button is clicked. Kept apart from Qt: Xlib's macros clash
// with Qt's names.
bool sendDeleteWindow(unsigned long window);

}  // namespace e2e

#pragma once

#include <exception>
#include <utility>

#include "app/dialogs.h"

// Every event handler runs through here: a failure ends the handler at the
// failing step, shows the error box, and the program goes on. No exception
// may reach Qt's event loop.
template <typename Handler>
void guarded(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& error) {
    showErrorBox(error.what());
  } catch (...) {
    showErrorBox("Unknown failure");
  }
}

// For signal connections: connect(button, &QPushButton::clicked, guard([this] { ... }));
template <typename Handler>
auto guard(Handler handler) {
  return [handler = std::move(handler)](auto&&...) { guarded(handler); };
}

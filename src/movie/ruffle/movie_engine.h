#pragma once

#include <QObject>

#include <functional>

class QWebEngineProfile;

// Call in main() before the QApplication is made: settings the web engine
// reads only once. Chromium's sandbox cannot start as root (developers' and
// CI machines), so it is switched off there and only there. The web engine
// draws in software unless the environment chooses otherwise.
void prepareMovieEngine();

// Makes the program's windows build their movie areas with Ruffle.
void installRuffleMovieViews();

// The profile every movie page shares: kept in memory only, so nothing of the
// movies (cookies, cache, local storage) reaches the user's home.
QWebEngineProfile* movieProfile();

// Starting the web engine takes a noticeable moment on the UI thread, and the
// main menu must paint first. Runs start once a window of the program has
// been painted (or, when none is shown soon, after a short wait); at once
// when that moment has already passed. Nothing runs if context is gone.
void whenMovieEngineMayStart(QObject* context, std::function<void()> start);

/*
 * Each slot the page calls re-emits its arguments, unchanged, as the matching signal.
 */
#include "movie/ruffle/movie_page_bridge.h"

void MoviePageBridge::pageReady() { emit ready(); }

void MoviePageBridge::report(int generation, bool playing, int progress) {
  emit reported(generation, playing, progress);
}

void MoviePageBridge::frameShown(int generation) { emit firstFrame(generation); }

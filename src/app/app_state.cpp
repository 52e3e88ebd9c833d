/*
 * Defines the single shared AppState that the windows use.
 */
#include "app/app_state.h"

#include "app/xml_document.h"

AppState appState;

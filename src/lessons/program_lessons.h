#pragma once

#include <cstdint>
#include <string>

// Catalogue loading and item playback as the windows call them: on the
// program's state, the main window's catalogue document and the player window.
void LoadCataloguePage(const std::string& file, std::int32_t page);
void PlayItem(std::int32_t position);

#pragma once

#include <filesystem>
#include <string>

// The settings file and the writing file are written inside the data folder.
// In the portable layout (the program unpacked into a folder of the user's)
// that is where they stay. A system-wide install cannot be written by its
// users, so there each user gets a copy of just those two files under
// $XDG_DATA_HOME/pellavo (~/.local/share/pellavo), which the data-path
// resolver hands out in place of the installed ones. The settings copy starts
// as the installed file, so a child's progress is remembered per user.

// $XDG_DATA_HOME/pellavo, or ~/.local/share/pellavo.
std::filesystem::path userDataFolder();

// Called once at start. Does nothing when this user can write the folders of
// both written files under appDir (a folder without any write permission bit
// counts as read-only, even for root); otherwise
// redirects the written files to userFolder and copies the installed
// settings file there when the user has no copy yet. When no copy can be
// made, the installed files stay in use (they read; writing them fails as in
// any read-only folder). Never throws: what cannot be set up here shows later
// as the program's own read or write error.
void usePerUserCopiesIfReadOnly(const std::string& appDir,
                                const std::filesystem::path& userFolder = userDataFolder());

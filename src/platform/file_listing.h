#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entries of a folder whose names match a mask, as the music folder is
// listed: pattern is a data path whose last component is the mask ("*" any
// run of characters, "?" one character, letters matched without regard to
// case). Every kind of entry counts, hidden ones and folders included; the
// names come in the order the file system returns them. A missing folder
// lists nothing.
std::vector<std::string> listMatchingEntries(std::string_view pattern);

// Whether name matches mask under the rules above.
bool matchesMask(std::string_view name, std::string_view mask);

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program names its files as AppDir + a relative path written with
// backslashes (one with forward slashes), and relies on names matching
// without regard to case ("database\X" and "database\x" are one folder).
// resolveDataPath turns such a text into a real path on a case-sensitive file
// system: each component is taken exactly when it exists, otherwise the first
// entry of the folder that matches it case-insensitively, otherwise as written.
std::filesystem::path resolveDataPath(std::string_view address);

// True when the address names an existing regular file; a folder is no file.
bool fileExists(std::string_view address);

// The executable's folder with a trailing separator.
std::string executableFolder();
// Lets tests put a scratch data folder where the executable's folder would be
// (empty: the real folder again).
void overrideExecutableFolder(std::string folder);

// Writes bytes to a temporary file beside path, flushes it to disk and renames
// it over path, so a crash leaves either the old file or the new one. Throws
// AppError naming the path and the system's reason.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

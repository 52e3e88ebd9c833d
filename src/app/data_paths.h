#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The program names its files as AppDir + a relative path written with
// backslashes (one with forward slashes), and relies on names matching
// without regard to case ("database\X" and "database\x" are one folder).
// resolveDataPath turns such a text into a real path on a case-sensitive file
// system: each component is taken exactly when it exists, otherwise the first
// entry of the folder that matches it case-insensitively, otherwise as written.
std::filesystem::path resolveDataPath(std::string_view address);

// A program installed system-wide cannot write inside its data folder. Then
// each user gets a copy of just the files the program writes there, under the
// user's own data folder, and resolveDataPath hands out the copy's path for
// both reading and writing; every other file still comes from the install.
// Each address is relative to the application folder, in the program's
// spelling. Empty userFolder: every file from the data folder again.
void redirectWrittenFiles(const std::filesystem::path& appDir, const std::filesystem::path& userFolder,
                          const std::vector<std::string>& addresses);
// Whether path is one of the per-user copies now in use.
bool isPerUserCopy(const std::filesystem::path& path);

// True when the address names an existing regular file; a folder is no file.
bool fileExists(std::string_view address);

// The executable's folder with a trailing separator.
std::string executableFolder();
// Lets tests put a scratch data folder where the executable's folder would be
// (empty: the real folder again).
void overrideExecutableFolder(std::string folder);

// Whether a write waits until the bytes are on the disk.
enum class Durability {
  Durable,   // survives a power cut: the child's progress
  Volatile,  // rewritten before every use anyway: the card's animation
};

// Why this process may not write path (a file, or a folder to create files
// in), as an errno value; 0 when it may. A path without any write permission
// bit counts as read-only even for root, whom access() lets write anything.
int writeRefusal(const std::filesystem::path& path);

// Writes bytes to a temporary file beside path and renames it over path, so
// readers and crashes see either the old file or the new one, never a torn
// one. Throws AppError naming the path and the system's reason.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         Durability durability = Durability::Durable);

/*
 * Decides at start where the settings and writing files are written. It checks each written file's
 * folder; if any folder is not writable, it redirects those files to the user folder and seeds the
 * settings copy from the installed file.
 */
#include "app/user_copies.h"

#include <QStandardPaths>

#include <system_error>
#include <vector>

#include "app/data_paths.h"
#include "app/settings_file.h"
#include "lessons/writing_library.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string>& writtenFiles() {
  static const std::vector<std::string> files = {SettingsWritePath, WritingFilePath};
  return files;
}

bool writableFolder(const fs::path& folder) {
  std::error_code error;
  // The error_code form makes a failed check count as false instead of throwing.
  return fs::is_directory(folder, error) && writeRefusal(folder) == 0;
}

bool writtenFilesStayInDataFolder(const std::string& appDir) {
  for (const std::string& address : writtenFiles()) {
    if (!writableFolder(resolveDataPath(appDir + address).parent_path())) {
      return false;
    }
  }
  return true;
}

}  // namespace

fs::path userDataFolder() {
  const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return fs::path(generic.toStdString()) / "pellavo";
}

void usePerUserCopiesIfReadOnly(const std::string& appDir, const fs::path& userFolder) {
  // Any earlier redirection is cleared first, so the check below and installedSettings use the
  // installed locations.
  redirectWrittenFiles({}, {}, {});
  if (userFolder.empty() || writtenFilesStayInDataFolder(appDir)) {
    return;
  }
  // This is taken before the redirect, because afterwards the same address resolves into
  // userFolder.
  const fs::path installedSettings = resolveDataPath(appDir + SettingsReadPath);
  redirectWrittenFiles(appDir, userFolder, writtenFiles());
  std::error_code error;
  for (const std::string& address : writtenFiles()) {
    // Every filesystem error is collected in error and ignored, so nothing here throws.
    fs::create_directories(resolveDataPath(appDir + address).parent_path(), error);
  }
  const fs::path settingsCopy = resolveDataPath(appDir + SettingsReadPath);
  // An existing copy is never overwritten, so a user's progress survives later starts.
  if (!fs::exists(settingsCopy, error)) {
    fs::copy_file(installedSettings, settingsCopy, error);
    // The installed file is read-only; the copy must be the user's to write.
    fs::permissions(settingsCopy, fs::perms(0644), error);
  }
  // Without a copy the child's progress would start from nothing; the
  // installed files can at least still be read.
  if (fs::exists(installedSettings, error) && !fs::exists(settingsCopy, error)) {
    // The installed files are used again only when the installed settings file exists but could
    // not be copied.
    redirectWrittenFiles({}, {}, {});
  }
}

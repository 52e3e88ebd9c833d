#pragma once

#include <functional>
#include <string>
#include <vector>

// Opens an address in the system's own web browser. The outcome is not
// looked at: a failure passes silently.
void openInSystemBrowser(const std::string& address);

// The opener behind openInSystemBrowser; it reports whether the system took
// the address. The default asks the desktop (QDesktopServices).
using SystemBrowserOpener = std::function<bool(const std::string& address)>;
// Installs opener (empty: the desktop's again); returns the previous one.
SystemBrowserOpener setSystemBrowserOpener(SystemBrowserOpener opener);

// Records instead of starting a browser; installs itself for its lifetime.
class RecordingSystemBrowser {
 public:
  RecordingSystemBrowser();
  RecordingSystemBrowser(const RecordingSystemBrowser&) = delete;
  RecordingSystemBrowser& operator=(const RecordingSystemBrowser&) = delete;
  ~RecordingSystemBrowser();

  std::vector<std::string> opened;
  bool fails = false;  // answer as a system with no browser would

 private:
  SystemBrowserOpener previous_;
};

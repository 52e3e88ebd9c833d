#pragma once

#include <optional>
#include <string>

#include "lessons/pe_resources.h"

struct AppState;

// Where the animation of the card being shown is copied to, under AppDir.
inline constexpr const char* WritingFilePath = "database\\w\\writing";

// The stroke-writing animations in AppDir + "writing.dll". Like a library the
// loader keeps loaded, the file is read on the first call that finds it and
// kept from then on; a call after a failed open tries again.
class WritingLibrary {
 public:
  // Copies the RT_RCDATA resource named resourceName (UTF-8; "#n" names the
  // resource number n) unchanged to AppDir + WritingFilePath, replacing
  // that file whole. Throws AppError "Resource <name> not found" when the
  // library or the resource is missing, with the file left as it was, and the
  // file-creation error when the file cannot be written.
  void ExtractWriting(const AppState& state, const std::string& resourceName);

  // Forgets the open library, so the next call reads writing.dll afresh.
  void reset();

 private:
  std::optional<pe::ResourceImage> library_;
};

// The library the program keeps open for its whole run.
WritingLibrary& programWritingLibrary();

// ExtractWriting through the program's library.
void ExtractWriting(const AppState& state, const std::string& resourceName);

/*
 * Reads writing.dll into memory once, finds an RT_RCDATA resource by its text name and writes its
 * bytes to the writing file under AppDir. The open image is kept in library_ until reset; a failed
 * open leaves it empty, so the next call tries again. programWritingLibrary and the free
 * ExtractWriting send every caller through one function-local instance.
 */
#include "lessons/writing_library.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/error_text.h"

namespace {

// nullopt when the path has no size (missing or a folder), cannot be opened, is read short, or
// holds no PE image.
std::optional<pe::ResourceImage> openLibrary(const std::string& address) {
  const std::filesystem::path path = resolveDataPath(address);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);  // a folder has none
  std::ifstream file(path, std::ios::binary);
  if (error || !file) {
    return std::nullopt;
  }
  // The buffer is sized from file_size taken before opening; any read short of that fails the
  // whole open.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
    return std::nullopt;
  }
  return pe::ResourceImage::open(std::move(bytes));
}

}  // namespace

void WritingLibrary::ExtractWriting(const AppState& state, const std::string& resourceName) {
  if (!library_) {
    library_ = openLibrary(state.AppDir + "writing.dll");
  }
  const QString name = QString::fromUtf8(resourceName.data(), static_cast<qsizetype>(resourceName.size()));
  const auto id = pe::resourceNameFromText(name.toStdU16String());
  // A missing library and a name that does not parse both end in the same not-found error, before
  // the file is touched.
  const auto bytes = (library_ && id) ? library_->find(pe::RcDataType, *id) : std::nullopt;
  if (!bytes) {
    throw AppError(formatMessage("Resource %s not found", resourceName));
  }
  // Rewritten before every card, so it needs no flush to disk; the rename
  // still keeps the card movie from ever reading half a file.
  writeFileAtomically(resolveDataPath(state.AppDir + WritingFilePath), *bytes, Durability::Volatile);
}

void WritingLibrary::reset() { library_.reset(); }

WritingLibrary& programWritingLibrary() {
  static WritingLibrary library;
  return library;
}

void ExtractWriting(const AppState& state, const std::string& resourceName) {
  programWritingLibrary().ExtractWriting(state, resourceName);
}

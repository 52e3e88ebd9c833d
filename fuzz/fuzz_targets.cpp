/*
 * Runs each fuzz input through the program's own readers and writers inside one scratch data
 * folder per process. A target first writes the bytes to a fixed file in that folder, then calls
 * the catalogue loader, the settings read and writes, the integer parser or the PE resource reader
 * on them. An AppError from the program means the input was refused, and the target returns.
 * broken() aborts when a value the program saved does not read back, or a parsed number does not
 * round-trip, so the fuzzer records that as a crash.
 */
#include "fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/error_text.h"
#include "app/integer_text.h"
#include "app/settings_file.h"
#include "app/xml_document.h"
#include "lessons/catalogue.h"
#include "lessons/item_playback.h"
#include "lessons/pe_resources.h"

namespace fuzz {
namespace {

// Prints the broken promise before aborting, so the crash report names it. Both libFuzzer and the
// regression tests treat the abort as a failure.
[[noreturn]] void broken(const std::string& promise) {
  std::fprintf(stderr, "broken: %s\n", promise.c_str());
  std::abort();
}

// One scratch data folder per process, reused by every input.
class ScratchFolder {
 public:
  // The process id in the folder name keeps parallel fuzzing processes apart. The two subfolders
  // are where the catalogue and settings targets write their files.
  ScratchFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("pellavo-fuzz-" + std::to_string(static_cast<long>(::getpid())))) {
    std::filesystem::create_directories(root_ / "database" / "w");
    std::filesystem::create_directories(root_ / "database" / "X");
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Uses an error_code so that a failed removal at exit does not throw from a destructor.
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  std::string appDir() const { return root_.string() + "/"; }

 private:
  std::filesystem::path root_;
};

// Function-local statics create the folder on the first call and remove it at exit. The folder is
// built before the cached path string, so it is destroyed after it.
const std::string& scratchAppDir() {
  static const ScratchFolder folder;
  static const std::string appDir = folder.appDir();
  return appDir;
}

// Truncates the file, so an input never inherits the tail of a longer earlier one.
void writeScratch(const std::string& relative, std::string_view bytes) {
  std::ofstream file(scratchAppDir() + relative, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Discards every call, so the catalogue loader can run without a window.
class NullPageView : public CataloguePageView {
 public:
  void setPageLabel(const std::string& /*text*/) override {}
  void clearItems() override {}
  void appendItem() override {}
  void setLastItemCaption(const std::string& /*caption*/) override {}
};

// Each field is tried on its own, so one field that throws does not stop the reads of the others.
void readEveryField(const xml::NodeList& entries) {
  for (std::size_t i = 0; i < entries.count(); ++i) {
    xml::Node entry = entries.at(static_cast<long long>(i));
    for (const char* field : {"title", "bx", "ci1", "py", "url"}) {
      try {
        static_cast<void>(entry.child(field).text());
      } catch (const AppError&) {
        // a field holding more than text: the player shows an error box
      }
    }
  }
}

// Reloads the file from disk rather than reading the document in memory, so it checks what was
// really written. The leaf is looked up in the root's second child.
std::string progressLeaf(const AppState& state, const char* name) {
  xml::Document reread;
  try {
    reread.loadFromFile(resolveDataPath(state.AppDir + SettingsReadPath));
    return reread.documentElement().childNodes().at(1).child(name).text();
  } catch (const AppError& error) {
    broken(std::string("a saved settings file does not load again: ") + error.what());
  }
}

}  // namespace

void catalogueFile(std::string_view bytes) {
  writeScratch("database/w/fuzz.xml", bytes);
  AppState state;
  state.AppDir = scratchAppDir();
  xml::Document catalogues;
  NullPageView view;
  // Loads two pages of the same file. An AppError on either one ends the input as refused.
  for (const std::int32_t page : {1, 2}) {
    try {
      LoadCataloguePage(state, catalogues, view, "fuzz.xml", page);
    } catch (const AppError&) {
      return;
    }
    // Only reads the entries when the load left a list in the shared state.
    if (state.CatalogueEntries) {
      readEveryField(*state.CatalogueEntries);
    }
  }
}

void settingsFile(std::string_view bytes) {
  writeScratch("database/X/config.xml", bytes);
  AppState state;
  state.AppDir = scratchAppDir();
  xml::Document document;
  try {
    readSettings(state, document, [](const std::string&, const std::string&, const std::string&) {});
  } catch (const AppError&) {
    // a file the program refuses at start: the close-time writes still run
  }
  try {
    // If this first write fails, the input is dropped. Once it has succeeded, it must read back as
    // "7" and "字".
    writeStudyPosition(state, document, {std::string(CharacterMode), 7, "字"});
    if (progressLeaf(state, "xp") != "7" || progressLeaf(state, "xzi") != "字") {
      broken("the study position was not saved");
    }
  } catch (const AppError&) {
    return;
  }
  // With MusicOn set to 1, bg must read "1". The xp check proves the second write kept the first
  // write's value.
  state.MusicOn = 1;
  try {
    // The first write succeeded on this same file, so a failure here counts as a broken promise
    // rather than a refused input.
    writeMusicSwitch(state, document);
  } catch (const AppError&) {
    broken("the music switch could not be saved after the study position was");
  }
  if (progressLeaf(state, "bg") != "1" || progressLeaf(state, "xp") != "7") {
    broken("the music switch write lost a value");
  }
}

void integerText(std::string_view bytes) {
  const std::string text(bytes);
  std::int32_t value = 0;
  try {
    value = parseInteger(text);
  } catch (const AppError&) {
    return;
  }
  // Two round trips are checked. For "42", to_string gives "42" and " 42" must also parse to 42.
  if (parseInteger(std::to_string(value)) != value || parseInteger(" " + text) != value) {
    broken("'" + text + "' reads back differently");
  }
}

void peResources(std::string_view bytes) {
  // An empty result means the bytes are not a usable image; there is nothing to look up.
  const auto image = pe::ResourceImage::open(std::string(bytes));
  if (!image) {
    return;
  }
  // The volatile sink, added to on every input, keeps the checksum loop from being optimised away.
  static volatile unsigned sink = 0;
  unsigned checksum = 0;
  for (const std::u16string_view text : {u"REN", u"da", u"#123", u"\u4EBA", u"TWO", u"#0"}) {
    // The name can come back empty; then find is skipped for both types.
    const auto name = pe::resourceNameFromText(text);
    for (const std::uint16_t type : {pe::RcDataType, std::uint16_t{23}}) {
      // Every found byte is read, so a view reaching past the image shows.
      if (const auto found = name ? image->find(type, *name) : std::nullopt) {
        for (const char byte : *found) {
          checksum += static_cast<unsigned char>(byte);
        }
      }
    }
  }
  sink = sink + checksum;
}

}  // namespace fuzz

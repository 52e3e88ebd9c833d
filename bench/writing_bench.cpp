// One character card costs a resource lookup in writing.dll and one file
// write of the animation; the target is at most 1 ms a card.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "lessons/pe_image_builder.h"
#include "lessons/writing_library.h"

namespace fs = std::filesystem;

namespace {

// About the size of the real library: one animation for each of 3500
// characters, 16 KiB each.
constexpr int CharacterCount = 3500;
constexpr std::size_t AnimationSize = std::size_t{16} * 1024;

std::u16string characterName(int index) {
  const std::string ascii = "ZI" + std::to_string(10000 + index);
  return {ascii.begin(), ascii.end()};
}

// A data folder with writing.dll, removed when the benchmarks end.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "pellavo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    folder_ = pattern;
    fs::create_directories(folder_ / "database" / "w");
    std::vector<pe_test::TestResource> resources;
    resources.reserve(CharacterCount);
    for (int index = 0; index < CharacterCount; ++index) {
      resources.push_back({pe::RcDataType, characterName(index), 0x804,
                           std::string(AnimationSize, static_cast<char>('a' + index % 26))});
    }
    std::ofstream(folder_ / "writing.dll", std::ios::binary) << pe_test::buildImage(resources).bytes;
    state_.AppDir = pattern + "/";
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  const AppState& state() const { return state_; }

 private:
  fs::path folder_;
  AppState state_;
};

const DataFolder& dataFolder() {
  static const DataFolder folder;
  return folder;
}

// The names are scanned in directory order, so the last one costs the most.
void BM_CharacterCard(benchmark::State& benchState) {
  const AppState& state = dataFolder().state();
  WritingLibrary library;
  library.ExtractWriting(state, "zi10000");  // the one open of the run
  for (auto _ : benchState) {
    library.ExtractWriting(state, "zi13499");
  }
}
BENCHMARK(BM_CharacterCard)->Unit(benchmark::kMicrosecond);

// The first card of a run also reads the whole library.
void BM_FirstCardOpensTheLibrary(benchmark::State& benchState) {
  const AppState& state = dataFolder().state();
  for (auto _ : benchState) {
    WritingLibrary library;
    library.ExtractWriting(state, "zi13499");
  }
}
BENCHMARK(BM_FirstCardOpensTheLibrary)->Unit(benchmark::kMillisecond);

}  // namespace

// Replays every input the fuzzers once failed on (fuzz/regressions/<target>/)
// through the same code the fuzz target runs. A failure aborts the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

void replay(const char* target, const std::function<void(std::string_view)>& run) {
  const fs::path folder = fs::path(PELLAVO_FUZZ_REGRESSIONS_DIR) / target;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    run(bytes);
  }
}

TEST(FuzzRegressions, KeptInputsRunCleanly) {
  replay("catalogueFile", fuzz::catalogueFile);
  replay("settingsFile", fuzz::settingsFile);
  replay("integerText", fuzz::integerText);
  replay("peResources", fuzz::peResources);
}

}  // namespace

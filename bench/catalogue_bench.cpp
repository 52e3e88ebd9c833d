// Listing a page of a large catalogue should cost little more than parsing
// the file once, whichever page is asked for.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_state.h"
#include "app/xml_document.h"
#include "lessons/catalogue.h"

namespace {

namespace fs = std::filesystem;

constexpr int CatalogueEntries = 20000;

// A data folder with a 20,000-entry catalogue, written once per run.
const fs::path& benchmarkFolder() {
  static const fs::path folder = [] {
    const fs::path root = fs::temp_directory_path() / "pellavo-catalogue-bench";
    fs::create_directories(root / "database/w");
    std::ofstream out(root / "database/w/big.xml", std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n";
    for (int i = 0; i < CatalogueEntries; ++i) {
      out << "  <item>\n    <title>第" << i << "课</title>\n    <url>database\\s\\" << i
          << ".swf</url>\n  </item>\n";
    }
    out << "</list>\n";
    return root;
  }();
  return folder;
}

class DiscardedPage final : public CataloguePageView {
 public:
  void setPageLabel(const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
  void clearItems() override {}
  void appendItem() override {}
  void setLastItemCaption(const std::string& caption) override { benchmark::DoNotOptimize(caption.data()); }
};

void BM_LoadCataloguePage(benchmark::State& run) {
  AppState state;
  state.AppDir = benchmarkFolder().string() + "/";
  xml::Document document;
  DiscardedPage page;
  const auto pageNumber = static_cast<std::int32_t>(run.range(0));
  LoadCataloguePage(state, document, page, "big.xml", 1);  // sets PageCount as the program would
  for (auto _ : run) {
    LoadCataloguePage(state, document, page, "big.xml", pageNumber);
  }
}
BENCHMARK(BM_LoadCataloguePage)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

// The floor: libxml2 reading the same file with nothing else done.
void BM_BareLibxml2Parse(benchmark::State& run) {
  const std::string path = (benchmarkFolder() / "database/w/big.xml").string();
  for (auto _ : run) {
    xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    benchmark::DoNotOptimize(document);
    xmlFreeDoc(document);
  }
}
BENCHMARK(BM_BareLibxml2Parse)->Unit(benchmark::kMillisecond);

}  // namespace

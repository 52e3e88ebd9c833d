/*
 * Loads one catalogue file, publishes its entries in the shared AppState and writes one page of
 * entry titles into a view. Page numbers start at 1, and the page count is worked out only when
 * page 1 is loaded, so a later page reuses the count from the last page-1 load.
 */
#include "lessons/catalogue.h"

#include <algorithm>
#include <memory>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/xml_document.h"

std::string pageLabelText(std::int32_t page, std::int32_t pageCount) {
  return "第" + std::to_string(page) + "页  共" + std::to_string(pageCount) + "页";
}

namespace {

// Rounds up: zero entries give 0 pages, and one entry past a full page adds a whole page.
std::int32_t pagesFor(std::int64_t entryCount) {
  return static_cast<std::int32_t>((entryCount + PageSize - 1) / PageSize);
}

}  // namespace

void LoadCataloguePage(AppState& state, xml::Document& catalogues, CataloguePageView& view,
                       const std::string& file, std::int32_t page) {
  // A failed load throws here, before state or view is touched.
  catalogues.loadFromFile(resolveDataPath(state.AppDir + "database\\w\\" + file));
  auto entries = std::make_shared<const xml::NodeList>(catalogues.documentElement().childNodes());
  state.CatalogueEntries = entries;
  const auto entryCount = static_cast<std::int64_t>(entries->count());
  if (page == 1) {
    state.PageCount = pagesFor(entryCount);
  }
  view.setPageLabel(pageLabelText(page, state.PageCount));

  // Zero-based first index: page 1 starts at 0, page 2 at PageSize.
  const std::int64_t first = std::int64_t{page} * PageSize - PageSize;
  // PageCount may belong to another catalogue when a page other than 1 is
  // loaded first; the entries that exist bound the page either way.
  const std::int64_t last =
      page < state.PageCount ? std::min(std::int64_t{page} * PageSize - 1, entryCount - 1) : entryCount - 1;
  view.clearItems();
  // A page past the last entry gives first above last, so the list stays empty.
  for (std::int64_t index = first; index <= last; ++index) {
    xml::Node entry = entries->at(index);
    view.appendItem();
    // A missing title element is created empty in memory, so its caption is empty.
    view.setLastItemCaption(entry.child("title").text());
  }
}

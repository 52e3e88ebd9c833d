#pragma once

#include <cstdint>
#include <string>

struct AppState;
namespace xml {
class Document;
}

// What a catalogue page is written into: the player window's page label and
// its item list.
class CataloguePageView {
 public:
  CataloguePageView() = default;
  CataloguePageView(const CataloguePageView&) = delete;
  CataloguePageView& operator=(const CataloguePageView&) = delete;
  virtual ~CataloguePageView() = default;

  virtual void setPageLabel(const std::string& text) = 0;
  // Removes every item as one update of the list.
  virtual void clearItems() = 0;
  // Appends an item with an empty caption and picture 0.
  virtual void appendItem() = 0;
  virtual void setLastItemCaption(const std::string& caption) = 0;
};

// "第", page, "页  共", pageCount, "页".
std::string pageLabelText(std::int32_t page, std::int32_t pageCount);

// Loads AppDir + "database\w\" + file into `catalogues`, publishes its entries
// as CatalogueEntries, sets PageCount on page 1, and lists the page's titles.
// A failed load leaves label, list, PageCount and the previous entries as
// they were.
void LoadCataloguePage(AppState& state, xml::Document& catalogues, CataloguePageView& view,
                       const std::string& file, std::int32_t page);

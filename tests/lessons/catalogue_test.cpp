/*
 * Tests LoadCataloguePage against catalogue files written under database/w/ of a temporary app
 * folder. The fixture points AppDir at that folder and hands the loader its AppState, an
 * xml::Document and a RecordedPage, which keeps the label and list as strings. Each test loads one
 * or two pages and then checks three things: PageCount and CatalogueEntries in the state, and the
 * label and captions in the view. The tests imply 500 items per page. Only a load of page 1 sets
 * PageCount. A failed load must leave the state, the document and the view as they were.
 */
#include "lessons/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/xml_document.h"
#include "support/temp_folder.h"

namespace {

// The player's label and list as plain data.
class RecordedPage final : public CataloguePageView {
 public:
  void setPageLabel(const std::string& text) override { label = text; }
  void clearItems() override {
    items.clear();
    ++clears;
  }
  void appendItem() override { items.emplace_back(); }
  // Relies on appendItem having run first; back() on an empty vector is undefined.
  void setLastItemCaption(const std::string& caption) override { items.back() = caption; }

  std::string label = "designed";
  std::vector<std::string> items;
  // Counts clearItems calls, so AFailedLoadLeavesEverythingAsItWas can show that a failed load
  // never emptied the list.
  int clears = 0;
};

// Entry i gets the title "t<i>" and the url "u". For example, catalogue(1) yields the header, then
// "<list><item><title>t0</title><url>u</url></item></list>". The indented form puts whitespace
// text between the elements.
std::string catalogue(int entries, bool indented = false) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>";
  for (int i = 0; i < entries; ++i) {
    text += indented ? "\n    <item>\n      <title>" : "<item><title>";
    text += "t" + std::to_string(i) + "</title><url>u</url></item>";
  }
  return text + (indented ? "\n</list>\n" : "</list>");
}

class CatalogueTest : public testing::Test {
 protected:
  void SetUp() override { state.AppDir = folder.path(); }
  void writeCatalogue(const std::string& name, const std::string& text) {
    folder.write("database/w/" + name, text);
  }
  // Every load goes through the same state, document and view, so a second load sees what the
  // first one left.
  void load(const std::string& file, int page) { LoadCataloguePage(state, document, view, file, page); }

  TempFolder folder;
  AppState state;
  xml::Document document;
  RecordedPage view;
};

struct PagingCase {
  const char* name;
  int entries;
  int firstPage;  // loaded before `page` when it differs (0: none)
  int page;
  int pageCount;
  const char* label;
  int itemCount;
  const char* firstTitle;  // of the listed page, "" when empty
};

class Paging : public CatalogueTest, public testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, ListsOnePageWithItsLabel) {
  const auto& row = GetParam();
  // Only the row named "indented" gets whitespace-formatted XML.
  writeCatalogue("c.xml", catalogue(row.entries, std::string(row.name) == "indented"));
  // Rows that list page 2 or later load page 1 first, because only page 1 sets PageCount.
  if (row.firstPage) {
    load("c.xml", row.firstPage);
  }
  load("c.xml", row.page);
  EXPECT_EQ(state.PageCount, row.pageCount);
  EXPECT_EQ(view.label, row.label);
  ASSERT_EQ(static_cast<int>(view.items.size()), row.itemCount);
  if (row.itemCount > 0) {
    EXPECT_EQ(view.items.front(), row.firstTitle);
  }
  EXPECT_EQ(state.CatalogueEntries->count(), static_cast<std::size_t>(row.entries));
}

// Worked rows: 501 entries at 500 per page give 2 pages, and page 2 lists the single item "t500".
// Page 3 of 1000 entries still shows the stored count of 2 and lists nothing.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, Paging,
    testing::Values(PagingCase{"empty", 0, 0, 1, 0, "第1页  共0页", 0, ""},
                    PagingCase{"exactly_one_page", 500, 0, 1, 1, "第1页  共1页", 500, "t0"},
                    PagingCase{"one_more_than_a_page", 501, 0, 1, 2, "第1页  共2页", 500, "t0"},
                    PagingCase{"second_page_of_501", 501, 1, 2, 2, "第2页  共2页", 1, "t500"},
                    PagingCase{"second_page_of_1000", 1000, 1, 2, 2, "第2页  共2页", 500, "t500"},
                    PagingCase{"page_beyond_the_count", 1000, 1, 3, 2, "第3页  共2页", 0, ""},
                    PagingCase{"indented", 3, 0, 1, 1, "第1页  共1页", 3, "t0"}),
    [](const testing::TestParamInfo<PagingCase>& row) { return std::string(row.param.name); });

TEST_F(CatalogueTest, OnlyPageOneSetsThePageCount) {
  writeCatalogue("big.xml", catalogue(1200));
  writeCatalogue("small.xml", catalogue(2));
  load("big.xml", 1);
  load("small.xml", 2);  // another page of another catalogue keeps the old count
  // 1200 entries at 500 per page need 3 pages, and that count from big.xml survives the page-2
  // load of small.xml.
  EXPECT_EQ(state.PageCount, 3);
  EXPECT_EQ(view.label, "第2页  共3页");
  EXPECT_TRUE(view.items.empty());
}

TEST_F(CatalogueTest, EmptyAndMissingTitlesListAsEmptyCaptions) {
  // The first item has an empty title and the second has no title at all; both yield "" rather
  // than an error.
  writeCatalogue("c.xml", "<l><i><title/></i><i><url>x</url></i><i><title>人</title></i></l>");
  load("c.xml", 1);
  EXPECT_EQ(view.items, (std::vector<std::string>{"", "", "人"}));
}

TEST_F(CatalogueTest, ATitleHoldingAnElementStopsTheFillAfterAppendingItsItem) {
  writeCatalogue("c.xml", "<l><i><title>a</title></i><i><title><b>x</b></title></i><i><title>c</title></i></l>");
  try {
    load("c.xml", 1);
    FAIL() << "no error";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()), "Element does not contain a single text node");
  }
  // The label was set and the first item fully filled before the failing title was read. Its item
  // was appended with its caption still empty.
  EXPECT_EQ(view.label, "第1页  共1页");
  EXPECT_EQ(view.items, (std::vector<std::string>{"a", ""}));
}

TEST_F(CatalogueTest, AFailedLoadLeavesEverythingAsItWas) {
  writeCatalogue("good.xml", catalogue(3));
  // The inner <i> is never closed, so this file does not parse; missing.xml does not exist at all.
  writeCatalogue("bad.xml", "<l><i><title>a</title></l>");
  load("good.xml", 1);
  const auto entries = state.CatalogueEntries;
  const auto clears = view.clears;

  for (const char* file : {"bad.xml", "missing.xml"}) {
    EXPECT_THROW(load(file, 1), AppError) << file;
    EXPECT_EQ(state.CatalogueEntries, entries);
    EXPECT_EQ(state.PageCount, 1);
    EXPECT_EQ(view.label, "第1页  共1页");
    EXPECT_EQ(view.items.size(), 3u);
    EXPECT_EQ(view.clears, clears);
  }
  // The kept entry list still reads its titles, so the failed loads did not disturb the document
  // it points into.
  EXPECT_EQ(state.CatalogueEntries->at(2).child("title").text(), "t2");
}

TEST_F(CatalogueTest, FindsTheFileWithoutRegardToCase) {
  writeCatalogue("All.XML", catalogue(1));
  // Written as All.XML but requested as all.xml.
  load("all.xml", 1);
  EXPECT_EQ(view.items.size(), 1u);
}

}  // namespace

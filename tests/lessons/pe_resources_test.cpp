/*
 * Checks that pe::ResourceImage::open and find look up resources in images built by
 * pe_test::buildImage, as both PE32 and PE32+, since their optional headers differ in size. The
 * first test covers how a text turns into a name and which resource it finds. The second test
 * corrupts one field of a valid image per row and expects the lookup of "ren" to come back empty.
 * lookUp turns every failure along the way into std::nullopt, so each row compares a single value.
 */
#include "lessons/pe_resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lessons/pe_image_builder.h"

namespace {

using pe_test::BuiltImage;
using pe_test::IsDirectory;
using pe_test::put16;
using pe_test::put32;

// Returns nullopt when the image does not open, when the text gives no valid name, or when no
// RcDataType resource has that name.
std::optional<std::string> lookUp(const std::string& image, std::u16string_view text) {
  const auto library = pe::ResourceImage::open(image);
  const auto name = pe::resourceNameFromText(text);
  if (!library || !name) {
    return std::nullopt;
  }
  const auto found = library->find(pe::RcDataType, *name);
  return found ? std::optional<std::string>(*found) : std::nullopt;
}

TEST(PeResources, FindsResourcesAsTheLoaderNamesThem) {
  // OTHER exists only under type 23, and TWO has two languages, listed as 0x409 before 0x804.
  const std::vector<pe_test::TestResource> resources = {
      {pe::RcDataType, u"REN", 0x804, "ren"},       {pe::RcDataType, u"mixed", 0x804, "stored in lower case"},
      {pe::RcDataType, u"\u4EBA", 0x804, "person"}, {pe::RcDataType, std::uint16_t{7}, 0x804, "seven"},
      {pe::RcDataType, u"TWO", 0x409, "english"},   {pe::RcDataType, u"TWO", 0x804, "chinese"},
      {23, u"OTHER", 0x804, "another type"},
  };
  struct Row {
    const char* label;
    std::u16string_view text;
    std::optional<std::string> expected;
  };
  // Text matches ignore ASCII case and must cover the whole name. A "#" prefix asks for a number,
  // and leading zeros are allowed. 65543 is 65536 + 7, so truncating it to 16 bits would wrongly
  // find "seven". Digits without "#" form the text name "7", which is not stored.
  const Row rows[] = {
      {"spelled as stored", u"REN", "ren"},
      {"lower case", u"ren", "ren"},
      {"mixed case", u"rEn", "ren"},
      {"stored in lower case", u"MIXED", "stored in lower case"},
      {"a prefix of a name", u"RE", std::nullopt},
      {"a name and more", u"RENS", std::nullopt},
      {"empty", u"", std::nullopt},
      {"non-ASCII name", u"\u4EBA", "person"},
      {"number", u"#7", "seven"},
      {"number with leading zeros", u"#007", "seven"},
      {"number past 16 bits", u"#65543", std::nullopt},
      {"digits without #", u"7", std::nullopt},
      {"first language listed", u"two", "english"},
      {"name of another type only", u"OTHER", std::nullopt},
  };
  for (const bool pe32Plus : {false, true}) {
    const std::string image = pe_test::buildImage(resources, pe32Plus).bytes;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.label) + (pe32Plus ? " (PE32+)" : " (PE32)"));
      EXPECT_EQ(lookUp(image, row.text), row.expected);
    }
  }
}

// Each row damages a valid image the way a broken or hostile file might; the
// resource must then read as absent, without a crash or a read out of bounds.
TEST(PeResources, DamagedImagesReadAsNotFound) {
  using Damage = std::function<void(BuiltImage&)>;
  struct Row {
    const char* label;
    Damage damage;
  };
  // Builds a damage that writes one value at one offset; wide = false writes 16 bits.
  const auto at = [](std::size_t offset, std::uint32_t value, bool wide = true) {
    return [=](BuiltImage& image) {
      wide ? put32(image.bytes, offset, value) : put16(image.bytes, offset, value);
    };
  };
  const std::vector<pe_test::TestResource> resources = {{pe::RcDataType, u"REN", 0x804, "animation"}};

  for (const bool pe32Plus : {false, true}) {
    const BuiltImage valid = pe_test::buildImage(resources, pe32Plus);
    ASSERT_EQ(lookUp(valid.bytes, u"ren"), "animation");
    // The static member function is copied so the rows stay short.
    const auto entry = BuiltImage::entry;
    const std::uint32_t fileHeader = static_cast<std::uint32_t>(valid.peHeader + 4);
    // Tree offsets of the three directories, used below as looping targets. `tree` is 0, since the
    // root comes first.
    const std::uint32_t tree = valid.treeOffset(valid.treeRoot);
    const std::uint32_t names = valid.treeOffset(valid.namesDirectory);
    const std::uint32_t languages = valid.treeOffset(valid.languagesDirectory);
    // Each row breaks one rule the reader must check. For example, 0x0052 in the name field lacks
    // the high bit, so it reads as the number 0x52 and no longer matches the text "ren". A size of
    // 0x200 from the data's RVA reaches past the section's virtual size, which is the tree size.
    const Row rows[] = {
        {"cut inside the DOS header", [](BuiltImage& image) { image.bytes.resize(0x20); }},
        {"cut inside the PE header", [](BuiltImage& image) { image.bytes.resize(image.peHeader + 10); }},
        {"cut inside the section table",
         [](BuiltImage& image) { image.bytes.resize(image.sectionHeader + 20); }},
        {"cut inside the resource tree", [](BuiltImage& image) { image.bytes.resize(image.treeRoot + 20); }},
        {"cut inside the resource bytes", [](BuiltImage& image) { image.bytes.resize(image.data + 2); }},
        {"no MZ signature", at(0, 0x5A4E, false)},
        {"PE header pointer past the end", at(0x3C, 0xFFFFFFF0)},
        {"unknown optional header", at(valid.optionalHeader, 0x107, false)},
        {"65535 sections", at(fileHeader + 2, 0xFFFF, false)},
        {"optional header too short for the resource entry", at(fileHeader + 16, 96, false)},
        {"no resource directory", at(valid.resourceDataDirectory, 0)},
        {"resource tree in no section", at(valid.resourceDataDirectory, 0x90000)},
        {"resource tree at the top of the address space", at(valid.resourceDataDirectory, 0xFFFFFFFF)},
        {"section shorter in the file than its tree", at(valid.sectionHeader + 16, 0x10)},
        {"section bytes past the end of the file", at(valid.sectionHeader + 20, 0xFFFFFF00)},
        {"directory claiming 65535 entries of each kind",
         [&](BuiltImage& image) {
           put16(image.bytes, image.treeRoot + 12, 0xFFFF);
           put16(image.bytes, image.treeRoot + 14, 0xFFFF);
         }},
        {"type entry looping back to the root", at(entry(valid.treeRoot, 0) + 4, IsDirectory | tree)},
        {"name entry looping back to its directory",
         at(entry(valid.namesDirectory, 0) + 4, IsDirectory | names)},
        {"language entry opening a fourth level",
         at(entry(valid.languagesDirectory, 0) + 4, IsDirectory | languages)},
        {"type entry leading straight to data",
         at(entry(valid.treeRoot, 0) + 4, valid.treeOffset(valid.dataEntry))},
        {"name entry leading straight to data",
         at(entry(valid.namesDirectory, 0) + 4, valid.treeOffset(valid.dataEntry))},
        {"name text past the end", at(entry(valid.namesDirectory, 0), IsDirectory | 0x7FFFFFF0)},
        {"name entry without a text", at(entry(valid.namesDirectory, 0), 0x0052)},
        {"no languages", at(valid.languagesDirectory + 14, 0, false)},
        {"data in no section", at(valid.dataEntry, 0x50000)},
        {"data of absurd size", at(valid.dataEntry + 4, 0xFFFFFFFF)},
        {"data running past its section", at(valid.dataEntry + 4, 0x200)},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.label) + (pe32Plus ? " (PE32+)" : " (PE32)"));
      // Each row starts from a fresh copy of the valid image.
      BuiltImage damaged = valid;
      row.damage(damaged);
      EXPECT_EQ(lookUp(damaged.bytes, u"ren"), std::nullopt);
    }
  }
}

}  // namespace

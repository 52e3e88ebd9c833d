/*
 * Lays out a PE image inside a std::string. The DOS header holds MZ and a pointer to the PE header
 * at 0x80, followed by the file header, the optional header and one section header. The section
 * lives at file offset 0x400 and RVA 0x1000 and holds a three-level resource tree of type, name
 * and language. groupResources first orders the input into that tree. buildImage then writes the
 * tree into its own buffer with offsets counted from the tree's start, which is also the section's
 * start. Only then does it fill in the headers, which need the tree's size, and append the padded
 * tree. BuiltImage returns the bytes together with the offsets of the first resource's nodes.
 */
#pragma once

// Builds PE images in memory: one ".rsrc" section holding a resource tree, no
// code. Tests damage the result with put16/put32 at the recorded offsets; the
// benchmark uses it for a library of realistic size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "lessons/pe_resources.h"

namespace pe_test {

// Writes little-endian, low byte first, and writes only the low 16 bits of value. at() throws
// std::out_of_range for an offset past the end, instead of writing out of bounds.
inline void put16(std::string& image, std::size_t offset, std::uint32_t value) {
  image.at(offset) = static_cast<char>(value & 0xFF);
  image.at(offset + 1) = static_cast<char>((value >> 8) & 0xFF);
}

// For example, 0x12345678 lands as the bytes 78 56 34 12.
inline void put32(std::string& image, std::size_t offset, std::uint32_t value) {
  put16(image, offset, value & 0xFFFF);
  put16(image, offset + 2, value >> 16);
}

struct TestResource {
  std::uint16_t type;
  pe::ResourceName name;
  std::uint16_t language;
  std::string bytes;
};

// File offsets of the headers and of the tree nodes of the first resource.
struct BuiltImage {
  std::string bytes;
  std::size_t peHeader;
  std::size_t optionalHeader;
  std::size_t resourceDataDirectory;  // RVA, then size
  std::size_t sectionHeader;
  std::size_t treeRoot;            // lists the types
  std::size_t namesDirectory;      // lists the names of the first type
  std::size_t languagesDirectory;  // lists the languages of its first name
  std::size_t nameString;          // that name's text, when it has one
  std::size_t dataEntry;           // data RVA, then size
  std::size_t data;

  // Directory entries follow the 16-byte directory header; each is a name
  // field, then a target field.
  static std::size_t entry(std::size_t directory, std::size_t index) { return directory + 16 + 8 * index; }
  // A tree offset, as directory entries hold them.
  std::uint32_t treeOffset(std::size_t fileOffset) const {
    // Valid only for offsets at or after treeRoot. For example, a names directory at file offset
    // 0x418 gives tree offset 0x18.
    return static_cast<std::uint32_t>(fileOffset - treeRoot);
  }
};

// The tree starts at this RVA, so a tree offset plus SectionRva is the RVA of that byte.
inline constexpr std::uint32_t SectionRva = 0x1000;
inline constexpr std::size_t SectionFileOffset = 0x400;
// In a directory entry, this high bit marks a subdirectory target or a name field that points to a
// string.
inline constexpr std::uint32_t IsDirectory = 0x80000000U;

namespace detail {

struct NameGroup {
  pe::ResourceName name;
  std::vector<const TestResource*> languages;
};
struct TypeGroup {
  std::uint16_t type;
  std::vector<NameGroup> names;
};

// Grouped by type and name, named entries before numbered ones.
inline std::vector<TypeGroup> groupResources(const std::vector<TestResource>& resources) {
  std::vector<TypeGroup> types;
  for (const TestResource& resource : resources) {
    // Types keep the order in which they first appear; only names are sorted, below.
    auto type = std::ranges::find(types, resource.type, &TypeGroup::type);
    if (type == types.end()) {
      type = types.insert(types.end(), TypeGroup{resource.type, {}});
    }
    auto name = std::ranges::find(type->names, resource.name, &NameGroup::name);
    if (name == type->names.end()) {
      name = type->names.insert(type->names.end(), NameGroup{resource.name, {}});
    }
    // Holds pointers into `resources`, which must outlive the returned groups; languages keep
    // their input order.
    name->languages.push_back(&resource);
  }
  // Sorted as resource compilers sort them, which the loader's search needs.
  const auto sortKey = [](const NameGroup& group) {
    std::u16string upper;
    if (const auto* text = std::get_if<std::u16string>(&group.name)) {
      for (const char16_t c : *text) {
        upper += (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
      }
    }
    const auto* number = std::get_if<std::uint16_t>(&group.name);
    // The first key element is false for text names, so named groups sort before numbered ones.
    // Texts compare by ASCII upper case, leaving other characters as they are. For example,
    // u"mixed" keys as u"MIXED" and sorts before u"REN", while the number 7 comes after every
    // text.
    return std::make_tuple(number != nullptr, number ? *number : 0, upper);
  };
  for (TypeGroup& type : types) {
    std::ranges::sort(type.names, {}, sortKey);
  }
  return types;
}

}  // namespace detail

inline BuiltImage buildImage(const std::vector<TestResource>& resources, bool pe32Plus = true) {
  std::string tree;
  // Appends zero bytes rounded up to a multiple of 4 and returns where they start; a 7-byte
  // request takes 8 bytes.
  const auto reserve = [&tree](std::size_t size) {
    const std::size_t at = tree.size();
    tree.append((size + 3) / 4 * 4, '\0');
    return at;
  };
  // A 16-byte header with the named count at +12 and the numbered count at +14, followed by one
  // 8-byte entry per child.
  const auto directory = [&](std::size_t named, std::size_t numbered) {
    const std::size_t at = reserve(16 + 8 * (named + numbered));
    put16(tree, at + 12, static_cast<std::uint32_t>(named));
    put16(tree, at + 14, static_cast<std::uint32_t>(numbered));
    return at;
  };
  const auto setEntry = [&tree](std::size_t at, std::size_t index, std::uint32_t name, std::uint32_t target) {
    put32(tree, BuiltImage::entry(at, index), name);
    put32(tree, BuiltImage::entry(at, index) + 4, target);
  };

  BuiltImage built{};
  bool first = true;
  const std::vector<detail::TypeGroup> types = detail::groupResources(resources);
  // Reserved first, so the root sits at tree offset 0; every type gets a numbered entry.
  const std::size_t root = directory(0, types.size());
  for (std::size_t t = 0; t < types.size(); ++t) {
    const auto& names = types[t].names;
    const auto named = static_cast<std::size_t>(std::ranges::count_if(
        names, [](const auto& group) { return std::holds_alternative<std::u16string>(group.name); }));
    const std::size_t namesDirectory = directory(named, names.size() - named);
    setEntry(root, t, types[t].type, IsDirectory | static_cast<std::uint32_t>(namesDirectory));
    for (std::size_t n = 0; n < names.size(); ++n) {
      std::uint32_t nameField = 0;
      std::size_t nameString = 0;
      if (const auto* text = std::get_if<std::u16string>(&names[n].name)) {
        // A 2-byte length followed by that many UTF-16 units, with no terminator. The name field
        // points to it with the high bit set.
        const std::size_t at = reserve(2 + 2 * text->size());
        put16(tree, at, static_cast<std::uint32_t>(text->size()));
        for (std::size_t c = 0; c < text->size(); ++c) {
          put16(tree, at + 2 + 2 * c, (*text)[c]);
        }
        nameField = IsDirectory | static_cast<std::uint32_t>(at);
        nameString = at;
      } else {
        // A numbered name is stored as its plain id, without the high bit.
        nameField = std::get<std::uint16_t>(names[n].name);
      }
      const auto& languages = names[n].languages;
      const std::size_t languagesDirectory = directory(0, languages.size());
      setEntry(namesDirectory, n, nameField, IsDirectory | static_cast<std::uint32_t>(languagesDirectory));
      for (std::size_t l = 0; l < languages.size(); ++l) {
        // A 16-byte data entry whose last two fields stay zero. Its RVA is SectionRva plus the
        // data's tree offset.
        const std::size_t dataEntry = reserve(16);
        const std::size_t data = reserve(languages[l]->bytes.size());
        tree.replace(data, languages[l]->bytes.size(), languages[l]->bytes);
        put32(tree, dataEntry, SectionRva + static_cast<std::uint32_t>(data));
        put32(tree, dataEntry + 4, static_cast<std::uint32_t>(languages[l]->bytes.size()));
        // The language entry's target lacks the high bit, so it points to the data entry as a
        // leaf.
        setEntry(languagesDirectory, l, languages[l]->language, static_cast<std::uint32_t>(dataEntry));
        // Only the first language of the first name of the first type is recorded. For a numbered
        // name, nameString stays at tree offset 0, the root.
        if (first) {
          built.namesDirectory = SectionFileOffset + namesDirectory;
          built.languagesDirectory = SectionFileOffset + languagesDirectory;
          built.nameString = SectionFileOffset + nameString;
          built.dataEntry = SectionFileOffset + dataEntry;
          built.data = SectionFileOffset + data;
          first = false;
        }
      }
    }
  }
  built.treeRoot = SectionFileOffset + root;

  std::string& image = built.bytes;
  // The first 0x400 bytes hold every header; anything not written stays zero.
  image.assign(SectionFileOffset, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  built.peHeader = 0x80;
  // The DOS header's pointer to the PE signature.
  put32(image, 0x3C, static_cast<std::uint32_t>(built.peHeader));
  image.replace(built.peHeader, 4, std::string("PE\0\0", 4));
  const std::size_t fileHeader = built.peHeader + 4;
  // 240 and 224 are the optional header sizes of PE32+ and PE32 with 16 data directories.
  const std::uint32_t optionalHeaderSize = pe32Plus ? 240 : 224;
  put16(image, fileHeader, pe32Plus ? 0x8664 : 0x14C);  // machine
  put16(image, fileHeader + 2, 1);                      // sections
  put16(image, fileHeader + 16, optionalHeaderSize);
  put16(image, fileHeader + 18, 0x2102);  // a DLL
  built.optionalHeader = fileHeader + 20;
  put16(image, built.optionalHeader, pe32Plus ? 0x20B : 0x10B);
  // The directory count sits 108 or 92 bytes into the optional header, and the directories follow
  // it. The resource table is directory 2, hence + 4 + 2 * 8.
  const std::size_t directoryCount = built.optionalHeader + (pe32Plus ? 108 : 92);
  put32(image, directoryCount, 16);
  built.resourceDataDirectory = directoryCount + 4 + 2 * 8;
  put32(image, built.resourceDataDirectory, SectionRva);
  put32(image, built.resourceDataDirectory + 4, static_cast<std::uint32_t>(tree.size()));
  built.sectionHeader = built.optionalHeader + optionalHeaderSize;
  image.replace(built.sectionHeader, 5, ".rsrc");
  // File size rounded up to 0x200; for example, a 0x1C4-byte tree takes 0x200 bytes. The virtual
  // size at +8 stays the exact tree size.
  const std::size_t rawSize = (tree.size() + 0x1FF) / 0x200 * 0x200;
  put32(image, built.sectionHeader + 8, static_cast<std::uint32_t>(tree.size()));
  put32(image, built.sectionHeader + 12, SectionRva);
  put32(image, built.sectionHeader + 16, static_cast<std::uint32_t>(rawSize));
  put32(image, built.sectionHeader + 20, static_cast<std::uint32_t>(SectionFileOffset));
  // Padding the tree to the raw size makes the file hold the whole raw section.
  tree.resize(rawSize, '\0');
  image += tree;
  return built;
}

}  // namespace pe_test

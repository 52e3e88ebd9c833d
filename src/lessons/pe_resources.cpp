#include "lessons/pe_resources.h"

#include <algorithm>
#include <utility>

namespace pe {

namespace {

// Field offsets of the PE/COFF format, for the few fields the reader needs.
constexpr std::uint64_t PeHeaderPointer = 0x3C;  // in the DOS header
constexpr std::string_view DosSignature = "MZ";
constexpr std::string_view PeSignature{"PE\0\0", 4};
constexpr std::uint64_t FileHeaderSize = 20;  // follows the PE signature
constexpr std::uint64_t SectionCountField = 2;
constexpr std::uint64_t OptionalHeaderSizeField = 16;
constexpr std::uint16_t Pe32Magic = 0x10B;
constexpr std::uint16_t Pe32PlusMagic = 0x20B;
constexpr std::uint64_t Pe32DirectoryCountField = 92;  // then the data directories
constexpr std::uint64_t Pe32PlusDirectoryCountField = 108;
constexpr std::uint32_t ResourceDirectoryIndex = 2;
constexpr std::uint64_t DataDirectorySize = 8;
constexpr std::uint64_t SectionHeaderSize = 40;
constexpr std::uint64_t SectionVirtualSizeField = 8;
constexpr std::uint64_t SectionVirtualAddressField = 12;
constexpr std::uint64_t SectionRawSizeField = 16;
constexpr std::uint64_t SectionRawOffsetField = 20;
// The resource tree: directories of entries, then data entries.
constexpr std::uint64_t DirectoryHeaderSize = 16;
constexpr std::uint64_t NamedCountField = 12;
constexpr std::uint64_t IdCountField = 14;
constexpr std::uint64_t EntrySize = 8;
constexpr std::uint64_t DataEntrySize = 16;     // data RVA, then size
constexpr std::uint32_t HighBit = 0x80000000U;  // name is a text; target is a directory

// Every byte the reader looks at comes through here.
std::optional<std::string_view> bytesAt(std::string_view bytes, std::uint64_t offset, std::uint64_t size) {
  if (offset > bytes.size() || size > bytes.size() - offset) {
    return std::nullopt;
  }
  return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
}

std::uint32_t littleEndian(std::string_view bytes) {
  std::uint32_t value = 0;
  unsigned shift = 0;
  for (const char byte : bytes) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(byte)) << shift;
    shift += 8;
  }
  return value;
}

std::optional<std::uint16_t> u16At(std::string_view bytes, std::uint64_t offset) {
  const auto field = bytesAt(bytes, offset, 2);
  if (!field) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(littleEndian(*field));
}

std::optional<std::uint32_t> u32At(std::string_view bytes, std::uint64_t offset) {
  const auto field = bytesAt(bytes, offset, 4);
  if (!field) {
    return std::nullopt;
  }
  return littleEndian(*field);
}

char16_t upperAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// The loader's number reader: optional leading blanks and sign, then decimal
// digits up to the first other character (none at all reads as 0).
std::optional<ResourceName> resourceNumber(std::u16string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] <= u' ') {
    ++at;
  }
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
    negative = text[at] == u'-';
    ++at;
  }
  std::uint32_t value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    value = value * 10 + static_cast<std::uint32_t>(text[at] - u'0');
    if (value > 0xFFFF) {
      return std::nullopt;
    }
  }
  if (negative && value != 0) {
    return std::nullopt;  // a negative number is a 32-bit value above 0xFFFF
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<ResourceName> resourceNameFromText(std::u16string_view text) {
  if (!text.empty() && text.front() == u'#') {
    return resourceNumber(text.substr(1));
  }
  std::u16string name(text);
  std::ranges::transform(name, name.begin(), upperAscii);
  return name;
}

std::optional<ResourceImage> ResourceImage::open(std::string bytes) {
  const std::string_view image = bytes;
  const auto peHeader = u32At(image, PeHeaderPointer);
  if (bytesAt(image, 0, DosSignature.size()) != DosSignature || !peHeader ||
      bytesAt(image, *peHeader, PeSignature.size()) != PeSignature) {
    return std::nullopt;
  }
  const std::uint64_t fileHeader = std::uint64_t{*peHeader} + PeSignature.size();
  const std::uint64_t optionalHeader = fileHeader + FileHeaderSize;
  const auto sectionCount = u16At(image, fileHeader + SectionCountField);
  const auto optionalHeaderSize = u16At(image, fileHeader + OptionalHeaderSizeField);
  const auto magic = u16At(image, optionalHeader);
  if (!sectionCount || !optionalHeaderSize || !magic || (*magic != Pe32Magic && *magic != Pe32PlusMagic)) {
    return std::nullopt;
  }

  ResourceImage result;
  const std::uint64_t sectionTable = optionalHeader + *optionalHeaderSize;
  for (std::uint64_t index = 0; index < *sectionCount; ++index) {
    const std::uint64_t header = sectionTable + index * SectionHeaderSize;
    const auto virtualSize = u32At(image, header + SectionVirtualSizeField);
    const auto virtualAddress = u32At(image, header + SectionVirtualAddressField);
    const auto rawSize = u32At(image, header + SectionRawSizeField);
    const auto rawOffset = u32At(image, header + SectionRawOffsetField);
    if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) {
      return std::nullopt;
    }
    result.sections_.push_back({*virtualAddress, *virtualSize, *rawOffset, *rawSize});
  }

  // The resource entry counts only when the header says it has one and the
  // optional header is long enough to hold it.
  const std::uint64_t directoryCountField =
      *magic == Pe32Magic ? Pe32DirectoryCountField : Pe32PlusDirectoryCountField;
  const std::uint64_t resourceEntry = directoryCountField + 4 + ResourceDirectoryIndex * DataDirectorySize;
  const auto directoryCount = u32At(image, optionalHeader + directoryCountField);
  if (directoryCount && *directoryCount > ResourceDirectoryIndex &&
      resourceEntry + DataDirectorySize <= *optionalHeaderSize) {
    result.resourceRva_ = u32At(image, optionalHeader + resourceEntry).value_or(0);
  }
  result.bytes_ = std::move(bytes);
  return result;
}

// The file bytes behind [rva, rva + size), when the section holding rva has
// all of them in the file.
std::optional<std::string_view> ResourceImage::bytesAtRva(std::uint64_t rva, std::uint64_t size) const {
  for (const Section& section : sections_) {
    const std::uint64_t extent = std::max(section.virtualSize, section.rawSize);
    if (rva < section.virtualAddress || rva - section.virtualAddress >= extent) {
      continue;
    }
    const std::uint64_t into = rva - section.virtualAddress;
    if (into > section.rawSize || size > section.rawSize - into) {
      return std::nullopt;
    }
    return bytesAt(bytes_, std::uint64_t{section.rawOffset} + into, size);
  }
  return std::nullopt;
}

// Offsets inside the resource tree count from its root.
std::optional<std::string_view> ResourceImage::treeBytes(std::uint64_t offset, std::uint64_t size) const {
  return bytesAtRva(std::uint64_t{resourceRva_} + offset, size);
}

std::optional<std::uint32_t> ResourceImage::treeU32(std::uint64_t offset) const {
  const auto field = treeBytes(offset, 4);
  if (!field) {
    return std::nullopt;
  }
  return littleEndian(*field);
}

// Orders the entry's name against the wanted one as resource compilers sort a
// directory and the loader searches it: numbers by value; texts by UTF-16 code
// unit with ASCII letters upper-cased, a text before its own extensions.
// nullopt when the entry's name cannot be read.
std::optional<int> ResourceImage::compareName(std::uint32_t entryName, const ResourceName& name) const {
  if (const auto* number = std::get_if<std::uint16_t>(&name)) {
    return entryName < *number ? -1 : (entryName > *number ? 1 : 0);
  }
  if ((entryName & HighBit) == 0) {
    return std::nullopt;
  }
  const std::u16string& text = std::get<std::u16string>(name);
  const std::uint64_t stringOffset = entryName & ~HighBit;
  const auto lengthField = treeBytes(stringOffset, 2);
  if (!lengthField) {
    return std::nullopt;
  }
  const std::uint32_t length = littleEndian(*lengthField);
  const std::size_t common = std::min<std::size_t>(length, text.size());
  const auto characters = treeBytes(stringOffset + 2, std::uint64_t{2} * common);
  if (!characters) {
    return std::nullopt;
  }
  for (std::size_t index = 0; index < common; ++index) {
    const auto stored = u16At(*characters, std::uint64_t{2} * index);
    if (!stored) {
      return std::nullopt;
    }
    const char16_t left = upperAscii(static_cast<char16_t>(*stored));
    const char16_t right = upperAscii(text[index]);
    if (left != right) {
      return left < right ? -1 : 1;
    }
  }
  return length < text.size() ? -1 : (length > text.size() ? 1 : 0);
}

// The target of the entry for name in the directory at that offset. Named
// entries come first, numbered ones after them, each group sorted; like the
// loader, a text is looked for among the named entries only, a number among
// the numbered, by binary search.
std::optional<std::uint32_t> ResourceImage::findEntry(std::uint32_t directory,
                                                      const ResourceName& name) const {
  const auto header = treeBytes(directory, DirectoryHeaderSize);
  if (!header) {
    return std::nullopt;
  }
  const auto named = u16At(*header, NamedCountField);
  const auto numbered = u16At(*header, IdCountField);
  if (!named || !numbered) {
    return std::nullopt;
  }
  const bool byNumber = std::holds_alternative<std::uint16_t>(name);
  const std::uint64_t entries = std::uint64_t{directory} + DirectoryHeaderSize;
  std::uint64_t low = byNumber ? *named : 0;
  std::uint64_t high = byNumber ? std::uint64_t{*named} + *numbered : *named;
  while (low < high) {
    const std::uint64_t middle = low + (high - low) / 2;
    const auto entryName = treeU32(entries + middle * EntrySize);
    const auto order = entryName ? compareName(*entryName, name) : std::nullopt;
    if (!order) {
      return std::nullopt;
    }
    if (*order == 0) {
      return treeU32(entries + middle * EntrySize + 4);
    }
    if (*order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return std::nullopt;
}

std::optional<std::uint32_t> ResourceImage::firstEntry(std::uint32_t directory) const {
  const auto header = treeBytes(directory, DirectoryHeaderSize);
  if (!header) {
    return std::nullopt;
  }
  const auto named = u16At(*header, NamedCountField);
  const auto numbered = u16At(*header, IdCountField);
  if (!named || !numbered || *named + *numbered == 0) {
    return std::nullopt;
  }
  return treeU32(std::uint64_t{directory} + DirectoryHeaderSize + 4);
}

// The tree has exactly three levels, type, name and language, so a directory
// that points back at itself or goes deeper only ends the walk.
std::optional<std::string_view> ResourceImage::find(std::uint16_t type, const ResourceName& name) const {
  if (resourceRva_ == 0) {
    return std::nullopt;
  }
  const auto isDirectory = [](const std::optional<std::uint32_t>& target) {
    return target && (*target & HighBit) != 0;
  };
  const auto typeDirectory = findEntry(0, ResourceName{type});
  if (!isDirectory(typeDirectory)) {
    return std::nullopt;
  }
  const auto nameDirectory = findEntry(*typeDirectory & ~HighBit, name);
  if (!isDirectory(nameDirectory)) {
    return std::nullopt;
  }
  const auto dataEntry = firstEntry(*nameDirectory & ~HighBit);
  if (!dataEntry || isDirectory(dataEntry)) {
    return std::nullopt;
  }
  const auto data = treeBytes(*dataEntry, DataEntrySize);
  if (!data) {
    return std::nullopt;
  }
  const auto dataRva = u32At(*data, 0);
  const auto dataSize = u32At(*data, 4);
  if (!dataRva || !dataSize) {
    return std::nullopt;
  }
  return bytesAtRva(*dataRva, *dataSize);
}

}  // namespace pe

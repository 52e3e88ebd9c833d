#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Resources out of a Windows PE image (a DLL such as writing.dll), read on any
// system without the Windows library loader. The file is untrusted: every read
// is bounds-checked, and a damaged image reads as "no such resource".
namespace pe {

// The resource type of raw application data (RT_RCDATA).
inline constexpr std::uint16_t RcDataType = 10;

// A resource is named either by a 16-bit number or by a UTF-16 text.
using ResourceName = std::variant<std::uint16_t, std::u16string>;

// Reads a name the way the Windows loader reads the text given to FindResource:
// "#" followed by a decimal number names the resource of that number; any other
// text is a name, compared without regard to (ASCII) case. nullopt for a number
// that does not fit 16 bits, which the loader refuses.
std::optional<ResourceName> resourceNameFromText(std::u16string_view text);

// A PE32 or PE32+ image held in memory.
class ResourceImage {
 public:
  // nullopt unless bytes begin with the DOS and PE headers, a known optional
  // header and a whole section table, as the library loader requires.
  static std::optional<ResourceImage> open(std::string bytes);

  // The bytes of the first language of the resource of that type and name, or
  // nullopt when the image has no such resource or its resource tree is damaged.
  // The view stays valid as long as this object is neither moved nor destroyed.
  std::optional<std::string_view> find(std::uint16_t type, const ResourceName& name) const;

 private:
  struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawOffset;
    std::uint32_t rawSize;
  };

  std::optional<std::string_view> bytesAtRva(std::uint64_t rva, std::uint64_t size) const;
  std::optional<std::string_view> treeBytes(std::uint64_t offset, std::uint64_t size) const;
  std::optional<std::uint32_t> treeU32(std::uint64_t offset) const;
  std::optional<std::uint32_t> findEntry(std::uint32_t directory, const ResourceName& name) const;
  std::optional<std::uint32_t> firstEntry(std::uint32_t directory) const;
  std::optional<int> compareName(std::uint32_t entryName, const ResourceName& name) const;

  std::string bytes_;
  std::vector<Section> sections_;
  std::uint32_t resourceRva_ = 0;  // 0: the image has no resources
};

}  // namespace pe

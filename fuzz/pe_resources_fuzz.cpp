// Feeds arbitrary bytes to the PE resource reader as writing.dll and looks up
// names of both kinds. Whatever it finds is read in full, so the sanitizers see
// any view that reaches past the image.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lessons/pe_resources.h"

// Keeps the reads of the found bytes from being optimised away.
volatile unsigned peResourcesFuzzSink = 0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto image = pe::ResourceImage::open(bytes);
  if (!image) {
    return 0;
  }
  unsigned checksum = 0;
  for (const std::u16string_view text : {u"REN", u"da", u"#123", u"\u4EBA", u"TWO", u"#0"}) {
    const auto name = pe::resourceNameFromText(text);
    for (const std::uint16_t type : {pe::RcDataType, std::uint16_t{23}}) {
      if (const auto found = name ? image->find(type, *name) : std::nullopt) {
        for (const char byte : *found) {
          checksum += static_cast<unsigned char>(byte);
        }
      }
    }
  }
  peResourcesFuzzSink = checksum;
  return 0;
}

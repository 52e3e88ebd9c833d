// Feeds arbitrary bytes to the XML layer the way the program uses it: as a
// catalogue (every entry's fields) and as a settings file (the two groups by
// position, the leaves by name, the close-time writes). Whatever the layer
// saves must load again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/xml_document.h"

namespace {

void readLeaf(xml::Node parent, const char* name) {
  try {
    static_cast<void>(parent.child(name).text());
  } catch (const AppError&) {
    // a leaf holding more than text, or a parent that cannot hold elements
  }
}

void walkAsCatalogue(const xml::Document& document) {
  const xml::NodeList entries = document.documentElement().childNodes();
  for (std::size_t i = 0; i < entries.count(); ++i) {
    const xml::Node entry = entries.at(static_cast<long long>(i));
    for (const char* field : {"title", "bx", "ci1", "py", "url"}) {
      readLeaf(entry, field);
    }
  }
}

void walkAsSettings(xml::Document& document) {
  const xml::NodeList groups = document.documentElement().childNodes();
  try {
    const xml::Node music = groups.at(0);
    for (const char* leaf : {"music", "musicdaxiao", "shengdao"}) {
      readLeaf(music, leaf);
    }
    xml::Node progress = groups.at(1);
    for (const char* leaf : {"wx", "xp", "bg", "xzi"}) {
      readLeaf(progress, leaf);
    }
    progress.child("xp").setText("12");
    progress.child("xzi").setText("字");
    progress.child("wx").setText("all.xml");
    progress.child("bg").setText("1");
  } catch (const AppError&) {
    return;  // too few groups, or a leaf the program would fail on
  }
  const std::string saved = document.saveToBytes();
  xml::Document reread;
  try {
    reread.loadFromBytes(saved);
  } catch (const xml::XmlError& error) {
    std::fprintf(stderr, "saved document does not load again: %s\n", error.what());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  xml::Document document;
  try {
    document.loadFromBytes(bytes);
  } catch (const xml::XmlError&) {
    return 0;
  }
  walkAsCatalogue(document);
  walkAsSettings(document);
  return 0;
}

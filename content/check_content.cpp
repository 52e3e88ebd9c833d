// Checks the built sample content as the program will meet it:
//
//   check_content RUNTIME_FOLDER
//
// - every entry of database/w/all.xml, read with the program's own XML layer,
//   has all the card's fields, in GB2312 and free of the signs that the
//   unescaped card address cannot carry;
// - its bx names a resource of writing.dll, found with the program's own PE
//   reader, whose stroke-writing data is well formed and holds exactly bh
//   strokes;
// - every picture of database/p is a 24-bit bitmap of its size whose
//   bottom-left pixel has the key colour, with no key-coloured hole inside;
// - the two movies are SWF files for a Flash Player of version 10 or later.
// Prints each fault and exits with 1 when there is any.

#include <iconv.h>

#include <QString>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/xml_document.h"
#include "lessons/pe_resources.h"

namespace {

namespace fs = std::filesystem;

// Counts every reported fault across all checks; main turns any nonzero total into exit status 1.
int faults = 0;

// Each fault is printed as it is found and checking goes on, so one run lists all faults instead
// of stopping at the first.
void fault(const std::string& where, const std::string& what) {
  ++faults;
  std::printf("content_check: %s: %s\n", where.c_str(), what.c_str());
}

// Returns nullopt only when the file cannot be opened; an empty file gives an empty string, which
// the callers then reject by its size or content.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---------------------------------------------------------------- texts

bool inGb2312(const std::string& utf8) {
  // A converter that cannot be opened makes this return false, so every field of every card would
  // then be reported as outside GB2312.
  iconv_t converter = iconv_open("GB2312", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::string input = utf8;
  // Each UTF-8 character takes at least one byte and GB2312 at most two, so twice the input size
  // is enough room for the output.
  std::vector<char> output(utf8.size() * 2 + 4);
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  // Both conditions are needed: the call must not report an error, and all input must have been
  // consumed. An empty value passes here and is caught by the emptiness check instead.
  return result != static_cast<std::size_t>(-1) && inLeft == 0;
}

// The card address is built by plain concatenation, so a value must not hold
// the signs that separate or escape its parameters.
bool holdsAddressSign(const std::string& value) {
  // For example, "a&b" or "50%" is rejected.
  return value.find_first_of("&=?#%") != std::string::npos;
}

// Accepts only lowercase a–z and the listed marked vowels: "mā" passes, while "ma1", "Ma" or a
// value with a space fails. An empty value fails too.
bool isSyllable(const std::string& value) {
  static const QString marked = QStringLiteral("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü");
  const QString text = QString::fromUtf8(value);
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z')) && !marked.contains(c)) return false;
  }
  return true;
}

// Pads the code point to at least four uppercase hex digits: 0x5B57 gives "U5B57", and 0x20000
// gives "U20000".
std::string expectedName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(code));
  return name;
}

// ---------------------------------------------------------------- writing data

// "PW1 NAME COUNT", then COUNT lines "OUTLINE|MIDDLE LINE": the outline as
// M/L/Q/Z commands with their coordinates, the middle line as x y pairs.
// Returns the number of strokes, or nullopt after reporting the fault.
std::optional<int> strokeCount(std::string_view bytes, const std::string& name, const std::string& where) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in{std::string(bytes)};
  while (std::getline(in, line)) lines.push_back(line);
  // Data with no lines at all cannot have a header, so nothing further is checked.
  if (lines.empty()) {
    fault(where, "the stroke-writing data is empty");
    return std::nullopt;
  }
  std::istringstream header(lines[0]);
  std::string magic;
  std::string headerName;
  int count = 0;
  // The header must read as three words, the magic must be "PW1" and the count at least 1; a count
  // of 0 or a non-number stops the check here.
  if (!(header >> magic >> headerName >> count) || magic != "PW1" || count < 1) {
    fault(where, "the stroke-writing data starts with \"" + lines[0] + "\"");
    return std::nullopt;
  }
  // A mismatched name is reported but does not stop the stroke checks.
  if (headerName != name) fault(where, "the stroke-writing data is that of " + headerName);
  // Exactly one line per stroke must follow the header: a count of 3 needs 4 lines in total, and
  // an extra empty line at the end would break this.
  if (static_cast<std::size_t>(count) + 1 != lines.size()) {
    fault(where, "the header counts " + std::to_string(count) + " strokes, the data holds " +
                     std::to_string(lines.size() - 1));
    return std::nullopt;
  }
  // A coordinate must be a whole integer token in [-256, 1280]: "12" passes, "12x" fails because
  // not all characters were used, and "abc" fails through the thrown exception.
  const auto coordinate = [](const std::string& token) {
    try {
      std::size_t used = 0;
      const int value = std::stoi(token, &used);
      return used == token.size() && value >= -256 && value <= 1280;
    } catch (...) {
      return false;
    }
  };
  // Each malformed stroke is reported on its own, and the count is still returned so the bh
  // comparison goes ahead.
  for (int k = 1; k <= count; ++k) {
    const std::string& stroke = lines[static_cast<std::size_t>(k)];
    const std::size_t bar = stroke.find('|');
    bool good = bar != std::string::npos;
    if (good) {
      std::istringstream outline(stroke.substr(0, bar));
      std::string token;
      int commands = 0;
      while (good && outline >> token) {
        // M and L take one x y pair and Q takes two; Z takes none. Any other token marks the
        // stroke bad, as does a first command that is not M.
        const int numbers = token == "M" || token == "L" ? 2 : token == "Q" ? 4 : token == "Z" ? 0 : -1;
        good = numbers >= 0 && (commands > 0 || token == "M");
        // A missing number makes the extraction fail, so a stroke like "M 10" is bad.
        for (int n = 0; good && n < numbers; ++n) good = static_cast<bool>(outline >> token) && coordinate(token);
        ++commands;
      }
      // For example, "M 0 0 L 10 0 Z" has three commands and is the shortest outline accepted.
      good = good && commands >= 3;
      std::istringstream middle(stroke.substr(bar + 1));
      int numbers = 0;
      while (good && middle >> token) {
        good = coordinate(token);
        ++numbers;
      }
      // The middle line needs whole x y pairs and at least two points, so 4, 6 and so on numbers.
      good = good && numbers >= 4 && numbers % 2 == 0;
    }
    if (!good) fault(where, "stroke " + std::to_string(k) + " of the stroke-writing data is malformed");
  }
  return count;
}

// ---------------------------------------------------------------- cards

void checkCards(const fs::path& runtime) {
  const fs::path catalogue = runtime / "database" / "w" / "all.xml";
  const std::string where = "database/w/all.xml";
  xml::Document document;
  try {
    // If the catalogue cannot be loaded, no card can be checked, so the whole card check ends with
    // this one fault.
    document.loadFromFile(catalogue);
  } catch (const std::exception& error) {
    fault(where, error.what());
    return;
  }
  const auto library = readFile(runtime / "writing.dll");
  std::optional<pe::ResourceImage> image;
  // Without a readable library, `image` stays empty and every card skips its resource checks,
  // while the text checks still run.
  if (!library) fault("writing.dll", "missing");
  else if (!(image = pe::ResourceImage::open(*library))) fault("writing.dll", "not a PE image");

  const xml::NodeList entries = document.documentElement().childNodes();
  // Fewer than 300 entries is reported, but the entries present are still checked.
  if (entries.count() < 300) fault(where, "only " + std::to_string(entries.count()) + " cards");
  std::set<std::string> titles;
  for (std::size_t index = 0; index < entries.count(); ++index) {
    xml::Node entry = entries.at(static_cast<long long>(index));
    const std::string at = where + " entry " + std::to_string(index);
    if (!entry.isElement()) {
      fault(at, "the root holds something other than a card");
      continue;
    }
    std::map<std::string, std::string> field;
    for (const char* name : {"title", "bx", "ci1", "ci2", "ju", "py", "bs", "bh"}) {
      try {
        // A missing child throws and is reported; its value then stays empty, so the emptiness
        // check reports it a second time.
        field[name] = entry.child(name).text();
      } catch (const std::exception& error) {
        fault(at, std::string(name) + ": " + error.what());
      }
      if (field[name].empty()) fault(at, std::string(name) + " is empty");
      if (holdsAddressSign(field[name])) fault(at, std::string(name) + " holds one of & = ? # %");
      if (!inGb2312(field[name])) fault(at, std::string(name) + " \"" + field[name] + "\" is not in GB2312");
    }
    const std::string& title = field["title"];
    const std::u32string codes = QString::fromUtf8(title).toStdU32String();
    // Everything after this point compares against the single character, so a title of zero or
    // several code points skips the rest of the card.
    if (codes.size() != 1) {
      fault(at, "the title \"" + title + "\" is not one character");
      continue;
    }
    const std::string card = at + " (" + title + ")";
    // The set keeps every title seen so far; `insert` returns false in `second` for a repeat.
    if (!titles.insert(title).second) fault(card, "a second card of this character");
    const std::string name = expectedName(codes[0]);
    if (field["bx"] != name) fault(card, "bx is " + field["bx"] + ", not " + name);
    for (const char* name2 : {"ci1", "ci2", "ju"}) {
      if (field[name2].find(title) == std::string::npos) fault(card, std::string(name2) + " lacks the character");
    }
    if (!isSyllable(field["py"])) fault(card, "py \"" + field["py"] + "\" is not one syllable with its tone");
    int strokes = 0;
    try {
      std::size_t used = 0;
      // "12" gives 12. "12a" and "0" fall to 0, and "abc" throws and also ends at 0, so 0 marks an
      // unusable bh.
      strokes = std::stoi(field["bh"], &used);
      if (used != field["bh"].size() || strokes < 1) strokes = 0;
    } catch (...) {
      strokes = 0;
    }
    if (strokes == 0) fault(card, "bh \"" + field["bh"] + "\" is no stroke count");
    if (!image) continue;
    // A bx that cannot form a resource name yields nullopt, and the lookup is skipped, so it is
    // reported as having no such resource.
    const auto resourceName = pe::resourceNameFromText(QString::fromStdString(field["bx"]).toStdU16String());
    const auto bytes = resourceName ? image->find(pe::RcDataType, *resourceName) : std::nullopt;
    if (!bytes) {
      fault(card, "writing.dll has no resource " + field["bx"]);
      continue;
    }
    // The stroke data's header is checked against the name the title implies, not against bx, so
    // the two can be reported separately.
    const auto count = strokeCount(*bytes, name, card);
    // The two counts are compared only when both are usable, so a bad bh or bad data is not
    // reported a second time as a mismatch.
    if (count && strokes != 0 && *count != strokes) {
      fault(card, "bh is " + field["bh"] + " but the writing data has " + std::to_string(*count) + " strokes");
    }
  }
  // This number counts every child of the root, including ones rejected as not being cards.
  std::printf("content_check: %zu cards checked\n", entries.count());
}

// ---------------------------------------------------------------- pictures

struct PictureSize {
  const char* name;
  int width;
  int height;
};

// Reads little-endian values: the bytes 28 00 00 00 give 40.
std::uint32_t u32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t u16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void checkPicture(const fs::path& folder, const PictureSize& expected) {
  const std::string where = std::string("database/p/") + expected.name;
  const auto bytes = readFile(folder / expected.name);
  if (!bytes) {
    fault(where, "missing");
    return;
  }
  const std::string& b = *bytes;
  // 54 bytes hold the 14-byte file header plus a 40-byte info header, whose size field sits at
  // offset 14.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u32(b, 14) != 40) {
    fault(where, "not a Windows bitmap");
    return;
  }
  // A negative height would not match the positive expected size, so top-down bitmaps are rejected
  // here.
  const auto width = static_cast<std::int32_t>(u32(b, 18));
  const auto height = static_cast<std::int32_t>(u32(b, 22));
  if (width != expected.width || height != expected.height) {
    fault(where, "is " + std::to_string(width) + " x " + std::to_string(height) + ", not " +
                     std::to_string(expected.width) + " x " + std::to_string(expected.height));
    return;
  }
  // Offset 26 holds the plane count, 28 the bits per pixel and 30 the compression.
  if (u16(b, 26) != 1 || u16(b, 28) != 24 || u32(b, 30) != 0) {
    fault(where, "is not an uncompressed 24-bit bitmap");
    return;
  }
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  // Each row is padded to a multiple of 4 bytes: width 337 gives 1011 bytes, padded to 1012; width
  // 120 gives 360, which needs no padding.
  const std::size_t row = (w * 3 + 3) & ~std::size_t{3};
  const std::size_t offset = u32(b, 10);
  // This check guarantees that every `isKey` read below stays inside the file.
  if (b.size() < offset + row * h) {
    fault(where, "is cut short");
    return;
  }
  // Rows are stored bottom-up: row 0 is the bottom row.
  const auto isKey = [&](std::size_t x, std::size_t bottomRow) {
    // Pixels are stored blue, green, red, so 255, 0, 255 has full red and full blue.
    const std::size_t at = offset + bottomRow * row + x * 3;
    return static_cast<unsigned char>(b[at]) == 255 && static_cast<unsigned char>(b[at + 1]) == 0 &&
           static_cast<unsigned char>(b[at + 2]) == 255;
  };
  if (!isKey(0, 0)) fault(where, "the bottom-left pixel is not the key colour (magenta)");
  // The key colour must only surround the picture: every key pixel is reached
  // from the border through key pixels.
  std::vector<char> seen(w * h, 0);
  std::vector<std::size_t> todo;
  std::size_t keys = 0;
  // The first pass counts all key pixels and seeds the search with those on the border.
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      if (!isKey(x, y)) continue;
      ++keys;
      if ((x == 0 || y == 0 || x + 1 == w || y + 1 == h) && !seen[y * w + x]) {
        seen[y * w + x] = 1;
        todo.push_back(y * w + x);
      }
    }
  }
  std::size_t reached = 0;
  // A depth-first fill using an explicit stack reaches key pixels through their four neighbours;
  // `seen` makes sure each pixel is counted only once.
  while (!todo.empty()) {
    const std::size_t at = todo.back();
    todo.pop_back();
    ++reached;
    const std::size_t x = at % w;
    const std::size_t y = at / w;
    const auto visit = [&](std::size_t nx, std::size_t ny) {
      if (!seen[ny * w + nx] && isKey(nx, ny)) {
        seen[ny * w + nx] = 1;
        todo.push_back(ny * w + nx);
      }
    };
    if (x > 0) visit(x - 1, y);
    if (x + 1 < w) visit(x + 1, y);
    if (y > 0) visit(x, y - 1);
    if (y + 1 < h) visit(x, y + 1);
  }
  // `reached` only counts key pixels, so the difference is never negative and counts the enclosed
  // ones.
  if (reached != keys) {
    fault(where, std::to_string(keys - reached) + " key-coloured pixels lie inside the picture");
  }
  // For example, in a 100 x 60 picture (6000 pixels), more than 3000 key pixels is reported.
  if (keys * 2 > w * h) fault(where, "is mostly empty");
}

void checkPictures(const fs::path& runtime) {
  static const PictureSize sizes[] = {
      {"2.bmp", 120, 43},    {"3.bmp", 120, 43},     {"4.bmp", 120, 43},      {"flogo.bmp", 400, 100},
      {"foot.bmp", 337, 100}, {"help.bmp", 163, 282}, {"m1.bmp", 100, 60},     {"m2.bmp", 100, 60},
      {"m3.bmp", 100, 60},   {"m4.bmp", 100, 60},    {"m5.bmp", 100, 60},     {"m6.bmp", 100, 60},
      {"guoxue.bmp", 211, 251}, {"t1.bmp", 141, 66}, {"t2.bmp", 141, 66},     {"t3.bmp", 141, 66},
      {"shangyige.bmp", 200, 60}, {"Next.bmp", 200, 60},
  };
  for (const PictureSize& size : sizes) checkPicture(runtime / "database" / "p", size);
  std::printf("content_check: %zu pictures checked\n", std::size(sizes));
}

// ---------------------------------------------------------------- movies

void checkMovie(const fs::path& runtime, const char* name) {
  const std::string where = std::string("database/w/") + name;
  const auto bytes = readFile(runtime / "database" / "w" / name);
  if (!bytes) {
    fault(where, "missing");
    return;
  }
  const std::string& b = *bytes;
  const std::string signature = b.substr(0, 3);
  // An SWF header is a 3-byte signature, a version byte and a 32-bit length: FWS is uncompressed,
  // CWS is zlib-compressed.
  if (b.size() < 8 || (signature != "FWS" && signature != "CWS")) {
    fault(where, "not an SWF file");
    return;
  }
  if (static_cast<unsigned char>(b[3]) < 10) fault(where, "made for a Flash Player older than 10");
  // For FWS, the length field must cover the whole file. For CWS it counts the uncompressed size,
  // which the compressed file cannot show, so only the header's 8 bytes are required.
  if (u32(b, 4) < (signature == "FWS" ? b.size() : 8)) fault(where, "its length field is too small");
}

}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 marks wrong usage, kept apart from 1, which means content faults.
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_content RUNTIME_FOLDER\n");
    return 2;
  }
  const fs::path runtime = argv[1];
  // The checks run one after another regardless of earlier faults, all adding to the same counter.
  checkCards(runtime);
  checkPictures(runtime);
  checkMovie(runtime, "Word.swf");
  checkMovie(runtime, "Quorrin.swf");
  if (faults > 0) {
    std::printf("content_check: %d faults\n", faults);
    return 1;
  }
  std::printf("content_check: the sample content is complete\n");
  return 0;
}

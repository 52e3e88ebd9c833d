// Checks the lesson catalogues of a built data folder the way the program
// reads them: through its own XML layer and its own file lookup.
//
//   lesson_catalogue_check PROGRAM_FOLDER [--online URL]...
//
// Every entry needs a title and a url; titles are unique within a
// catalogue; every url names a movie in the data folder, except the urls
// given with --online, which must appear in a catalogue and must NOT be
// there, so that the program takes them from the content server.
// Prints every problem and exits with 1 when there is one.

#include <cstddef>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/data_paths.h"
#include "app/error_text.h"
#include "app/xml_document.h"

namespace {

struct CatalogueRule {
  const char* file;
  std::size_t minimumLocal;  // lessons the pack promises for this mode
};

// The eight content modes beside the character cards.
constexpr CatalogueRule Catalogues[] = {
    {"pinyin.xml", 50}, {"s.xml", 30}, {"g.xml", 3},   {"e.xml", 10},
    {"c.xml", 10},      {"san.xml", 1}, {"di.xml", 1}, {"bai.xml", 1},
};

class Report {
 public:
  void problem(const std::string& where, const std::string& what) {
    std::cerr << where << ": " << what << '\n';
    ++count_;
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

// A relative movie address as item playback expects it: under database\,
// backslashes only, no way out of the folder, ending in .swf.
std::string addressProblem(const std::string& url) {
  if (url.rfind("database\\", 0) != 0) return "does not start with database\\";
  if (url.find('/') != std::string::npos) return "uses '/' (item playback expects '\\')";
  if (url.find("\\..") != std::string::npos || url.find("\\\\") != std::string::npos) {
    return "has an empty or '..' folder";
  }
  if (url.size() < 4 || url.compare(url.size() - 4, 4, ".swf") != 0) return "is not a .swf movie";
  return {};
}

bool looksLikeMovie(const std::string& address) {
  std::ifstream file(resolveDataPath(address), std::ios::binary);
  char signature[4] = {};
  file.read(signature, 4);
  const std::string head(signature, 3);
  return file.gcount() == 4 && (head == "FWS" || head == "CWS") && signature[3] >= 10;
}

// Reads one field the way the program does; a missing one reads as empty.
std::string field(xml::Node& entry, const char* name, const std::string& where, Report& report) {
  try {
    return entry.child(name).text();
  } catch (const AppError& error) {
    report.problem(where, std::string(name) + ": " + error.what());
    return {};
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: lesson_catalogue_check PROGRAM_FOLDER [--online URL]...\n";
    return 2;
  }
  std::string appDir = argv[1];
  if (appDir.back() != '/') appDir += '/';
  std::set<std::string> online;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--online" && i + 1 < argc) {
      online.insert(argv[++i]);
    } else {
      std::cerr << "unexpected argument " << argv[i] << '\n';
      return 2;
    }
  }

  Report report;
  std::set<std::string> onlineSeen;
  std::size_t entries = 0;
  for (const CatalogueRule& rule : Catalogues) {
    const std::string file = rule.file;
    xml::Document catalogue;
    try {
      catalogue.loadFromFile(resolveDataPath(appDir + "database\\w\\" + file));
    } catch (const AppError& error) {
      report.problem(file, error.what());
      continue;
    }
    xml::NodeList list = catalogue.documentElement().childNodes();
    std::set<std::string> titles;
    std::size_t local = 0;
    for (std::size_t i = 0; i < list.count(); ++i) {
      const std::string where = file + " entry " + std::to_string(i);
      xml::Node entry = list.at(static_cast<long long>(i));
      if (!entry.isElement()) {
        report.problem(where, "is not an element (the program would list it as an item)");
        continue;
      }
      ++entries;
      const std::string title = field(entry, "title", where, report);
      const std::string url = field(entry, "url", where, report);
      if (title.empty()) report.problem(where, "has no title");
      if (!titles.insert(title).second) report.problem(where, "repeats the title " + title);
      if (url.empty()) {
        report.problem(where, "has no url");
        continue;
      }
      if (const std::string why = addressProblem(url); !why.empty()) {
        report.problem(where, "url " + url + " " + why);
        continue;
      }
      const bool present = fileExists(appDir + url);
      if (online.contains(url)) {
        onlineSeen.insert(url);
        if (present) report.problem(where, url + " is meant for the content server but is in the data folder");
      } else if (!present) {
        report.problem(where, url + " is missing from the data folder");
      } else if (!looksLikeMovie(appDir + url)) {
        report.problem(where, url + " is not a Flash movie of version 10 or later");
      } else {
        ++local;
      }
    }
    if (local < rule.minimumLocal) {
      report.problem(file, std::to_string(local) + " local lessons, fewer than " + std::to_string(rule.minimumLocal));
    }
  }
  for (const std::string& url : online) {
    if (!onlineSeen.contains(url)) report.problem(url, "is listed as online but no catalogue names it");
  }

  if (report.count() > 0) {
    std::cerr << report.count() << " problem(s) in the lesson catalogues\n";
    return 1;
  }
  std::cout << entries << " lesson entries in " << std::size(Catalogues) << " catalogues are in order\n";
  return 0;
}

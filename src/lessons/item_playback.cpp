/*
 * Plays a catalogue item. PlayItem turns a page position into an index into the entries the
 * catalogue loader published, then builds a relative path. In character mode that path comes from
 * the entry's card fields; otherwise it is the entry's url. The local copy under AppDir is
 * preferred, with the online address as a fallback.
 */
#include "lessons/item_playback.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/error_text.h"
#include "app/xml_document.h"
#include "lessons/writing_library.h"
#include "movie/movie_host.h"

std::string OnlineBase() { return std::string(OnlineBaseAddress); }

std::string onlineAddress(const std::string& relative) {
  std::string address = relative;
  // For example, "a\b.swf" becomes OnlineBase followed by "a/b.swf".
  std::ranges::replace(address, '\\', '/');
  return OnlineBase() + address;
}

namespace {

bool isContentMode(const std::string& caption) {
  return std::ranges::any_of(ContentModes, [&](const ContentMode& mode) { return mode.caption == caption; });
}

// The character card: the seven fields in their order, inserted unescaped.
// The writing animation is copied out before any later field is read.
std::string characterCardAddress(xml::Node entry, WritingLibrary& writing, const AppState& state) {
  const std::string title = entry.child("title").text();
  writing.ExtractWriting(state, entry.child("bx").text());
  std::string address = "database\\w\\Word.swf?zi=" + title;
  // Each field adds "&name=value" after "zi=" and the title.
  for (const char* field : {"ci1", "ci2", "ju", "py", "bs", "bh"}) {
    address += std::string("&") + field + "=" + entry.child(field).text();
  }
  return address;
}

}  // namespace

void PlayItem(AppState& state, const std::string& caption, MovieHost& movie, WritingLibrary& writing,
              std::int32_t position) {
  if (state.CurrentPage < 1) {
    state.CurrentPage = 1;
  }
  // Zero-based over the whole catalogue: position 3 on page 2 gives PageSize + 3.
  const std::int64_t index = std::int64_t{position} + std::int64_t{state.CurrentPage - 1} * PageSize;
  // Without loaded entries, the same list index error is thrown as for a missing position.
  if (!state.CatalogueEntries) {
    throwListIndexError(index);
  }
  xml::Node entry = state.CatalogueEntries->at(index);

  // The character caption is also the first content mode; this check runs first, so that caption
  // always gets the card.
  const bool characterMode = caption == CharacterMode;
  std::string relative;
  if (characterMode) {
    movie.BackgroundColor(White);
    relative = characterCardAddress(entry, writing, state);
  } else if (isContentMode(caption)) {
    relative = entry.child("url").text();
  }

  const std::string local = state.AppDir + relative;
  // Character mode plays the local address even when the file is missing.
  const std::string address = (fileExists(local) || characterMode) ? local : onlineAddress(relative);
  movie.Movie(address);
  movie.BackgroundColor(White);
  movie.Play();
}

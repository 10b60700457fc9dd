/*
 * Keeps one colour set at a time for the running output; a load, even a failed one, destroys the
 * previous set, so a pointer handed out earlier must not be used after it.
 */
#include "print/html_colour_set.h"

#include <memory>

#include "files/settings_file.h"

namespace print {
namespace {

constexpr int kColourTableRecord = 64;
constexpr int kLastTable = 4;

std::unique_ptr<HtmlColourSet>& LoadedSet() {
  static std::unique_ptr<HtmlColourSet> set;
  return set;
}

}  // namespace

const HtmlColourSet* LoadHtmlColourSet(int table) {
  auto set = std::make_unique<HtmlColourSet>();
  // An index outside 0 to 4, such as -1 or 7, reads record 4, 256 bytes into the tables.
  const int t = table < 0 || table > kLastTable ? kLastTable : table;
  if (!files::ReadSettings(files::kColourTablesOffset + kColourTableRecord * t, *set)) set.reset();
  LoadedSet() = std::move(set);
  return LoadedSet().get();
}

const HtmlColourSet* CurrentHtmlColourSet() { return LoadedSet().get(); }

void FreeHtmlColourSet() { LoadedSet().reset(); }

}  // namespace print

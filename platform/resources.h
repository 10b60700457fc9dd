#pragma once
// The program's resources, compiled into the executable and parsed once:
// string tables (resources/strings/*.txt), dialog templates, menus and
// accelerator tables (resources/dialogs/*.rc, resources/menus/*.rc).
#include <map>
#include <string>
#include <string_view>

namespace platform {

// Parses every resource file. Returns an empty text on success, else a
// description of the first fault (an id defined twice with different texts
// names both places). Later calls return the first result.
std::string LoadResources();

// The UTF-8 text of a string id; empty when the id has no string.
std::string LoadResString(int id);

// The string table as parsed (id -> text), for tests and tools.
const std::map<int, std::string>& StringTable();

// Parses one string-table file ("id<TAB>text" lines, C escapes, '#' comments)
// into table. origins remembers "file:line" of each id so that a conflicting
// definition can name both places. Returns "" or the error.
std::string ParseStringTable(std::string_view content, std::string_view fileName,
                             std::map<int, std::string>& table,
                             std::map<int, std::string>& origins);

}  // namespace platform

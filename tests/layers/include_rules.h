#pragma once
// The rules every #include "..." of the project obeys:
//  - the including file and the header lie in folders of the layer map;
//  - only test folders include the headers of test-only folders;
//  - no header of a higher layer is included, except that test folders of
//    any layer include the test-only folders (the test driver, the fixtures);
//  - a header of another folder is its chief header (<folder>/<last name of
//    the folder>.h) or one of its public headers, unless the including folder
//    sees that folder (a test folder and the folder it tests);
//  - a library includes another library's headers only when it links it.
// And every library links only libraries of its layer or below that it includes.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/layers/layer_map.h"

namespace layers {

// The path from the project root that an include names: as written when it
// holds a '/', else beside the including file.
std::string IncludedPath(std::string_view from, std::string_view written);

// What is wrong with including `header` (a path from the project root) from
// the file `from`; nothing when the include is allowed. When both lie in
// libraries, *used receives the pair (including library, included library).
std::optional<std::string> CheckInclude(const LayerMap& map, std::string_view from,
                                        std::string_view header,
                                        std::pair<std::string, std::string>* used);

// What is wrong with the libraries' links, given the (library, library) pairs
// the includes use: a link to a library of a higher layer, or a
// link to a library with sources that no include uses.
std::vector<std::string> CheckLinks(const LayerMap& map,
                                    const std::set<std::pair<std::string, std::string>>& used);

}  // namespace layers

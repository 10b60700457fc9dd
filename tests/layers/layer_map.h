#pragma once
// The layer map the build writes (cmake/vako.cmake): the layers in order, the
// folders with their layer, the public headers and the libraries with the
// libraries they link. One fact a line:
//   layers <layer>...                      lowest first
//   folder <path> <layer> [test-only] [sees <path>]
//   public <header path>
//   library <name> <layer> <folder>...     (empty-library: no sources yet)
//   links <library> <library>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Folder {
  std::string path;        // from the project root, without a trailing '/'
  int layer = 0;           // index in LayerMap::layers
  bool testOnly = false;   // only test folders may include its headers
  std::string sees;        // the folder whose private headers it may include
  std::string library;     // the library built from it; empty when none
};

struct Library {
  bool empty = false;      // no sources yet
  int layer = 0;
  std::set<std::string> links;
};

struct LayerMap {
  std::vector<std::string> layers;
  std::vector<Folder> folders;
  std::set<std::string> publicHeaders;
  std::map<std::string, Library> libraries;
};

// Parses the map; on a malformed line, the line's fault in *error.
LayerMap ParseLayerMap(std::string_view text, std::string* error);

// The folder holding a path (the longest folder path it lies under), or null.
const Folder* FolderOf(const LayerMap& map, std::string_view path);

}  // namespace layers

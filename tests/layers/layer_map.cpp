/*
 * Builds the layer map from its text and finds the folder that a path belongs to. ParseLayerMap
 * splits the text into lines and words, and ApplyLine adds what each line says to the map so far.
 * Lines lean on earlier ones: layers come before the folders and libraries that name them, folders
 * before their library, and a library before its links. A malformed line does not stop the
 * reading.
 */
#include "tests/layers/layer_map.h"

#include <algorithm>
#include <sstream>

namespace layers {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

int LayerIndex(const LayerMap& map, const std::string& name) {
  const auto it = std::find(map.layers.begin(), map.layers.end(), name);
  return it == map.layers.end() ? -1 : static_cast<int>(it - map.layers.begin());
}

// The pointer is good until the next folder is added, which may move the whole list.
Folder* MutableFolder(LayerMap& map, const std::string& path) {
  for (Folder& f : map.folders) {
    if (f.path == path) return &f;
  }
  return nullptr;
}

// Applies one line; false when it is malformed.
bool ApplyLine(LayerMap& map, const std::vector<std::string>& w) {
  // There must be at least one word; the parser skips blank lines before it calls this.
  const std::string& kind = w[0];
  if (kind == "layers") {
    map.layers.assign(w.begin() + 1, w.end());
    return true;
  }
  if (kind == "folder" && w.size() >= 3) {
    Folder folder;
    folder.path = w[1];
    folder.layer = LayerIndex(map, w[2]);
    if (folder.layer < 0) return false;
    for (std::size_t i = 3; i < w.size(); ++i) {
      if (w[i] == "test-only") {
        folder.testOnly = true;
      } else if (w[i] == "sees" && i + 1 < w.size()) {
        // The step forward takes the path along with "sees", so the loop does not read it as an
        // option. A "sees" at the end of the line has no path and is malformed.
        folder.sees = w[++i];
      } else {
        return false;
      }
    }
    // The folder is added after its last word is read, so a malformed line leaves none behind.
    map.folders.push_back(folder);
    return true;
  }
  if (kind == "public" && w.size() == 2) {
    map.publicHeaders.insert(w[1]);
    return true;
  }
  if ((kind == "library" || kind == "empty-library") && w.size() >= 3) {
    Library& library = map.libraries[w[1]];
    library.empty = kind == "empty-library";
    library.layer = LayerIndex(map, w[2]);
    if (library.layer < 0) return false;
    for (std::size_t i = 3; i < w.size(); ++i) {
      Folder* folder = MutableFolder(map, w[i]);
      if (folder == nullptr) return false;
      folder->library = w[1];
    }
    return true;
  }
  // The linking library must be known by now, but the linked one need not be: CheckLinks passes
  // over names that are not in the map.
  if (kind == "links" && w.size() == 3 && map.libraries.count(w[1]) == 1) {
    map.libraries[w[1]].links.insert(w[2]);
    return true;
  }
  return false;
}

}  // namespace

LayerMap ParseLayerMap(std::string_view text, std::string* error) {
  LayerMap map;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    // The first fault is kept and later ones are dropped, so the caller has to pass an empty
    // string.
    if (!ApplyLine(map, words) && error != nullptr && error->empty()) {
      *error = "malformed line of the layer map: " + line;
    }
  }
  return map;
}

const Folder* FolderOf(const LayerMap& map, std::string_view path) {
  const Folder* best = nullptr;
  for (const Folder& f : map.folders) {
    // The character after the folder's path must be a slash, or "modelling/a.h" would count as
    // lying under "model". The size test comes first and keeps that index in range.
    const bool under = path.size() > f.path.size() && path.substr(0, f.path.size()) == f.path &&
                       path[f.path.size()] == '/';
    // platform/testing/driver.h lies under both platform and platform/testing; the longer path
    // wins, whatever the order of the lines.
    if (under && (best == nullptr || f.path.size() > best->path.size())) best = &f;
  }
  return best;
}

}  // namespace layers

/*
 * Judges one include at a time against the layer map, then judges the links between libraries by
 * what the includes used. CheckInclude finds the folders of both files and applies its rules in
 * order, returning the text of the first one broken. For an allowed include between two different
 * libraries it also hands back their names. The caller gathers these pairs and passes them to
 * CheckLinks after the last include. Paths start at the project root, so the name written in an
 * include goes through IncludedPath first.
 */
#include "tests/layers/include_rules.h"

namespace layers {
namespace {

std::string ChiefHeader(const Folder& folder) {
  // For "model" this gives model/model.h, and for "platform/testing" it gives
  // platform/testing/testing.h.
  const std::size_t slash = folder.path.rfind('/');
  const std::string last = slash == std::string::npos ? folder.path : folder.path.substr(slash + 1);
  return folder.path + "/" + last + ".h";
}

bool IsPublic(const LayerMap& map, const Folder& folder, std::string_view header) {
  return header == ChiefHeader(folder) || map.publicHeaders.count(std::string(header)) == 1;
}

}  // namespace

std::string IncludedPath(std::string_view from, std::string_view written) {
  if (written.find('/') != std::string_view::npos) return std::string(written);
  const std::size_t slash = from.rfind('/');
  if (slash == std::string_view::npos) return std::string(written);
  return std::string(from.substr(0, slash + 1)) + std::string(written);
}

std::optional<std::string> CheckInclude(const LayerMap& map, std::string_view from,
                                        std::string_view header,
                                        std::pair<std::string, std::string>* used) {
  const Folder* source = FolderOf(map, from);
  if (source == nullptr) return "the file lies in no folder of the layer map";
  const Folder* target = FolderOf(map, header);
  if (target == nullptr) return std::string(header) + " lies in no folder of the layer map";
  // Both pointers come from the same folder list, so comparing addresses is enough. A subfolder
  // with its own entry in the map counts as another folder.
  if (target == source) return std::nullopt;
  if (target->testOnly && !source->testOnly) {
    return "only tests may include " + std::string(header) + " (" + target->path + " is for tests)";
  }
  // Test folders of every layer share the test-only folders (the test driver,
  // the one school builder), whatever layer those build on.
  const bool sharedWithTests = target->testOnly && source->testOnly;
  // Layers are numbered from the lowest, so a greater index is higher up. An equal layer passes.
  if (target->layer > source->layer && !sharedWithTests) {
    return "upward include: " + source->path + " (layer " + map.layers[source->layer] + ") includes " +
           std::string(header) + " (layer " + map.layers[target->layer] + ")";
  }
  // The folder named by "sees" lifts this rule alone: the layer and test-only rules have been
  // applied already.
  if (source->sees != target->path && !IsPublic(map, *target, header)) {
    return std::string(header) + " is not a public header of " + target->path +
           " (its chief header or one its CMakeLists.txt lists)";
  }
  // A folder that belongs to no library, such as one of tests, has no links to compare.
  if (!source->library.empty() && !target->library.empty() && source->library != target->library) {
    // The lookup with at() finds its entry because the parser creates the library before it writes
    // the name into a folder.
    if (map.libraries.at(source->library).links.count(target->library) == 0) {
      return source->library + " includes " + std::string(header) + " but does not link " +
             target->library;
    }
    // Includes that are refused, or that stay within one library, leave the pair as the caller set
    // it.
    if (used != nullptr) *used = {source->library, target->library};
  }
  return std::nullopt;
}

std::vector<std::string> CheckLinks(const LayerMap& map,
                                    const std::set<std::pair<std::string, std::string>>& used) {
  std::vector<std::string> faults;
  // The map and the set are both sorted, so faults come out by library name and then by link name,
  // an order the tests count on.
  for (const auto& [name, library] : map.libraries) {
    for (const std::string& link : library.links) {
      const auto linked = map.libraries.find(link);
      if (linked == map.libraries.end()) continue;  // not one of the layered libraries
      // An upward link gets this one fault and is not also reported as unused.
      if (linked->second.layer > library.layer) {
        faults.push_back(name + " links " + link + ", which is in a higher layer");
      } else if (!library.empty && !linked->second.empty && used.count({name, link}) == 0) {
        faults.push_back(name + " links " + link + " but includes none of its headers");
      }
    }
  }
  return faults;
}

}  // namespace layers

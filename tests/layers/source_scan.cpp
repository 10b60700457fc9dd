/*
 * Walks the tree below the root and reads each .h or .cpp file line by line, adding a record to
 * one shared vector for every line that opens with a quoted include. Folders are tested before the
 * walk enters them, so a skipped one costs no reading. Matching is textual and knows nothing of
 * #if or block comments.
 */
#include "tests/layers/source_scan.h"

#include <fstream>
#include <regex>

namespace layers {
namespace {

bool Skipped(const std::filesystem::path& root, const std::filesystem::path& folder) {
  const std::string name = folder.filename().string();
  if (name.starts_with(".")) return true;
  return folder.parent_path() == root && name.starts_with("build");
}

void ScanFile(const std::filesystem::path& root, const std::filesystem::path& file,
              std::vector<Include>& out) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::ifstream in(file);
  const std::string relative = file.lexically_relative(root).generic_string();
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::smatch match;
    if (std::regex_search(line, match, include)) out.push_back({relative, number, match[1].str()});
  }
}

}  // namespace

std::vector<Include> ScanIncludes(const std::filesystem::path& root) {
  std::vector<Include> out;
  namespace fs = std::filesystem;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory()) {
      // Has to run before the loop's ++it, which would otherwise step into this folder.
      if (Skipped(root, it->path())) it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (extension == ".h" || extension == ".cpp") ScanFile(root, it->path(), out);
  }
  return out;
}

}  // namespace layers

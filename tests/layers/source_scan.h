#pragma once
// The quoted includes of the project's sources.
#include <filesystem>
#include <string>
#include <vector>

namespace layers {

struct Include {
  std::string file;     // the including file, from the project root
  int line = 0;         // 1-based
  std::string written;  // as written between the quotes
};

// Every #include "..." line of the .h and .cpp files under root, skipping
// hidden folders and the build folders at the top (build*).
std::vector<Include> ScanIncludes(const std::filesystem::path& root);

}  // namespace layers

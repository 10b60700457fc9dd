#pragma once
// The help folder the build writes beside the program, and reading its pages.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fixtures/test_paths.h"

namespace apptest {

inline const std::filesystem::path kBuiltHelp = test_paths::HelpFolder();

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace apptest

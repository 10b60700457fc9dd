#pragma once
// What the output tests read back: a written file whole, its comparison
// with a golden file, and the texts of the message boxes shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/testing/message_boxes.h"

namespace apptest {

inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text compared byte for byte with the golden file of the name in the
// folder; a text that differs is left in the temporary folder to be looked
// at.
inline void ExpectGoldenText(const std::string& text, const std::filesystem::path& folder, const std::string& name) {
  if (text == ReadFileText(folder / name)) return;
  const std::filesystem::path actual = std::filesystem::temp_directory_path() / ("vako_" + name);
  std::ofstream(actual, std::ios::binary) << text;
  ADD_FAILURE() << "the output differs from the golden file " << name << "; it was written to " << actual;
}

// The texts of the message boxes shown since the record was last cleared.
inline std::vector<std::string> ShownBoxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

}  // namespace apptest

#pragma once
// A small school served through the element list links, for the tests of
// the shared list, colour and chooser helpers: ten subjects, three groups,
// four rooms and five teachers, shown in reverse order for teachers.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace uitest {

struct UiSchool {
  std::vector<std::vector<std::string>> abbreviations;
  std::vector<std::vector<std::string>> levelTexts;
  std::vector<std::vector<int>> levels;
  std::array<std::uint8_t, 800> layouts{};
  std::vector<std::uint8_t> marks = std::vector<std::uint8_t>(4092, 0);
  int environmentChanges = 0;
  std::array<std::uint8_t, 23579> settings{};
};

UiSchool& School();

// Registers the links over a fresh school and resets the services' state.
class UiSchoolTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace uitest

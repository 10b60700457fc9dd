#pragma once
// The small school of the fixture builder for the tests of the element
// lists, row painters, colour schemes and choosers: its teachers shown in
// reverse order (a display position is not the element's number), a
// settings file of the test's own, and the window kit's state reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/fixtures/scratch_folder.h"

namespace uitest {

// The elements of the fixture builder's small school
// (fixtures::NewSmallSchoolAs).
struct SmallSchool {
  int math, guard, g1, g2, room, ana, luis;
};

// The list of the element dialogs.
constexpr int kList = 200;

class SchoolTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Bytes of the open settings file.
  std::vector<std::uint8_t> SettingsBytes(std::int64_t offset, std::size_t size) const;
  // Display position of teacher t (the teachers are in reverse order).
  static int TeacherPosition(int teacher);

  fixtures::ScratchFolder scratch_{"ui"};
  const std::filesystem::path& folder_ = scratch_.path();
};

}  // namespace uitest

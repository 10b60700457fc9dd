// The conditions of the units window's search for classes without room (28
// bytes of the model header from 636) go into the timetable file and come
// back from it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "timetable_test_school.h"

namespace {

using namespace school;

constexpr int kNoRoomConditionsOffset = 636;
constexpr int kNoRoomConditionsBytes = 28;

std::vector<std::uint8_t> NoRoomConditionBytes() {
  const auto& header = model::Model().header;
  return {header.begin() + kNoRoomConditionsOffset, header.begin() + kNoRoomConditionsOffset + kNoRoomConditionsBytes};
}

void SetNoRoomConditionBytes(const std::vector<std::uint8_t>& bytes) {
  std::copy(bytes.begin(), bytes.end(), model::Model().header.begin() + kNoRoomConditionsOffset);
}

class NoRoomConditionsFileTest : public FilesTest {};

TEST_F(NoRoomConditionsFileTest, TheNoRoomSearchConditionsComeBackFromTheSavedTimetable) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  // Both options, 12 hours, groups 2, 0, 1 and room 1.
  std::vector<std::uint8_t> conditions(kNoRoomConditionsBytes, 0);
  conditions[0] = 3;
  conditions[1] = 12;
  conditions[2] = 3;
  conditions[3] = 1;
  conditions[4] = 2;
  conditions[5] = 0;
  conditions[6] = 1;
  conditions[12] = 1;
  SetNoRoomConditionBytes(conditions);
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf("condiciones.tod"), files::kWriteNoBackup), 1);

  SetNoRoomConditionBytes(std::vector<std::uint8_t>(kNoRoomConditionsBytes, 0));
  ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, PathOf("condiciones.tod")), 1);
  EXPECT_EQ(NoRoomConditionBytes(), conditions);
}

}  // namespace

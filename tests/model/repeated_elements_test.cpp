// Strip and restore of the rooms and teachers that a unit repeats.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/relations/repeated_elements.h"
#include "model/working/working_timetable.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Rooms 1..4 and teachers 1..9; unit 1 holds the entries (room 4, teacher 7),
// (room 4, teacher 9), (room 4, teacher 7) without groups.
void RepeatingSchool(int options, int thirdTeacherBits = 0, int header = 0x00FE) {
  NewSchool(5, 6, 7);
  AddSubject("MAT", {1});
  for (int r = 1; r <= 4; ++r) AddElement(2, "AU", "Aula");
  for (int t = 1; t <= 9; ++t) AddElement(3, "PR", "Profesor");
  SetUnits({{header, {{4 | 0x100, 0x2000, 7, {}}, {4, 0x2000, 9, {}}, {4, 0x2000, 7 | thirdTeacherBits, {}}}}});
  Parameters()[kRepetitionOptionOffset] = static_cast<std::uint8_t>(options);
}

std::vector<int> UnitWords(int unit) {
  std::vector<int> words;
  ConstWords w = UnitEntryListAt(unit);
  for (int i = 0; i < 13; ++i) words.push_back(WordAt(w, i));
  return words;
}

}  // namespace

TEST(RepeatedElements, SavingStripListsThePairsAndRestorePutsThemBack) {
  RepeatingSchool(0xC0);
  const std::vector<int> whole = UnitWords(1);
  StripRepeatedBlockElements(kStripSave);
  EXPECT_EQ(RepeatedElementSaveList(), (std::vector<std::uint16_t>{1, 5, 1, 9, 1, 11, 3, 0, 0}));
  const std::vector<EntryWords> stripped = ReadEntries(EntriesOfUnitOrBlock(1, 6));
  EXPECT_EQ(stripped[0].room, 0x104);
  EXPECT_EQ(stripped[1].room, 0);
  EXPECT_EQ(stripped[2].room, 0);
  EXPECT_EQ(stripped[1].teacher, 9);
  EXPECT_EQ(stripped[2].teacher, 0);
  EXPECT_EQ(stripped[2].subject, 0x2000);  // the saving strip leaves word 1 alone
  RestoreBlockElements(1);
  EXPECT_EQ(UnitWords(1), whole);
  EXPECT_FALSE(HasRepeatedElementSaveList());
}

TEST(RepeatedElements, StripAgainWithoutSavingAsSnapshotsDoKeepsTheList) {
  RepeatingSchool(0xC0, 0x3000);
  const std::vector<int> whole = UnitWords(1);
  StripRepeatedBlockElements(kStripSave);
  RestoreBlockElements(0);
  EXPECT_EQ(UnitWords(1), whole);
  StripRepeatedBlockElements(0);  // removes the repeats, room-fixed and teacher bits too
  EXPECT_EQ(ReadEntries(EntriesOfUnitOrBlock(1, 6))[2].subject, 0);
  EXPECT_EQ(ReadEntries(EntriesOfUnitOrBlock(1, 6))[2].teacher, 0);
  RestoreBlockElements(1);
  // Everything comes back, the teacher with its bits 12-15 as well.
  EXPECT_EQ(UnitWords(1), whole);
}

TEST(RepeatedElements, NothingHappensWhenRepeatsAreNotAllowedOrTheUnitIsInvalid) {
  for (const auto& [options, header] : std::vector<std::pair<int, int>>{{0, 0x00FE}, {0xC0, 0x10FE}}) {
    RepeatingSchool(options, 0, header);
    const std::vector<int> whole = UnitWords(1);
    StripRepeatedBlockElements(kStripSave);
    EXPECT_EQ(UnitWords(1), whole);
    RestoreBlockElements(1);
    EXPECT_EQ(UnitWords(1), whole);
  }
}

TEST(RepeatedElements, MultipleRoomsAndLeftKindsStay) {
  RepeatingSchool(0xC0);
  RoomRecord(4)[150] = 3;
  StripRepeatedBlockElements(kStripSave | kStripLeaveTeachers);
  EXPECT_EQ(RepeatedElementSaveList(), (std::vector<std::uint16_t>{0}));
  RestoreBlockElements(1);
}

TEST(RepeatedElements, UnitChangedMeanwhileIsLeftAlone) {
  RepeatingSchool(0xC0);
  StripRepeatedBlockElements(kStripSave);
  // The unit list is rewritten while the repeats are out: a shorter unit.
  SetUnits({{0x00FE, {{4, 0, 7, {}}, {0, 0, 0, {}}}}});
  const std::vector<int> changed = UnitWords(1);
  RestoreBlockElements(1);
  EXPECT_EQ(UnitWords(1), changed);
}

TEST(RepeatedElements, PermanentRemovalKeepsTheFirstOfEach) {
  RepeatingSchool(0);
  RemoveRepeatedElements(2);
  RemoveRepeatedElements(3);
  const std::vector<EntryWords> entries = ReadEntries(EntriesOfUnitOrBlock(1, 6));
  EXPECT_EQ(entries[0].room, 0x104);
  EXPECT_EQ(entries[1].room, 0);
  EXPECT_EQ(entries[2].room, 0);
  EXPECT_EQ(entries[1].teacher, 9);
  EXPECT_EQ(entries[2].teacher, 0);
  EXPECT_EQ(entries[1].subject, 0);  // room-fixed bit cleared with the room
}

// A unit after a plain one, stripped and put back with the unit index
// dropped in between (as freeing a working timetable drops it): what is
// taken out and put back is the repeating unit's, never unit 1's.
TEST(RepeatedElements, StripAndRestoreFindTheirUnitWithTheIndexDropped) {
  RepeatingSchool(0xC0);
  SetUnits({{0x00FE, {{1, 0x2000, 1, {}}}},
            {0x00FE, {{4 | 0x100, 0x2000, 7, {}}, {4, 0x2000, 9, {}}, {4, 0x2000, 7, {}}}}});
  const std::vector<int> plain = UnitWords(1);
  const std::vector<int> whole = UnitWords(2);
  FreeBaseTables(true);
  StripRepeatedBlockElements(kStripSave);
  EXPECT_EQ(RepeatedElementSaveList(), (std::vector<std::uint16_t>{2, 5, 1, 9, 1, 11, 3, 0, 0}));
  EXPECT_EQ(ReadEntries(EntriesOfUnitOrBlock(2, 6))[2].teacher, 0);
  FreeBaseTables(true);
  RestoreBlockElements(1);
  EXPECT_EQ(UnitWords(2), whole);
  EXPECT_EQ(UnitWords(1), plain);
}

// The hour types of elements, entries and periods, and the questions the
// timetable outputs ask of the working timetable with them: classes of the
// chosen hour types, a group's n-th class of a day and whole levels.
#include <gtest/gtest.h>

#include "model/model.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

class HourTypeQueries : public KeptModelTest {};

constexpr int kType(int hourType) { return 1 << (hourType - 1); }

// The element's first type maps to the hour type.
void GiveHourType(int kind, int element, int hourType) {
  Model().header[kTypeLettersOffset + 16 * kind] = static_cast<std::uint8_t>('0' + hourType);
  SetTypeBits(ElementRecordAt(kind, element), 1);
}

void SetPeriodTypes(int period, int types) { Parameters()[kPeriodOptionOffset + period] = static_cast<std::uint8_t>(types); }

TEST_F(HourTypeQueries, MasksOfElementsAndEntries) {
  const auto [s, a, b] = NewMathSchool();
  const int room = AddElement(kRooms, "A1", "Aula 1");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  EXPECT_EQ(ElementHourTypeMask(kSubjects, s), kAllElementHourTypes);  // no type maps
  GiveHourType(kSubjects, s, 2);
  GiveHourType(kTeachers, t, 3);
  GiveHourType(kGroups, a, 3);
  EXPECT_EQ(ElementHourTypeMask(kSubjects, s), kType(2));
  EXPECT_EQ(ElementHourTypeMask(kTeachers, t), kAllElementHourTypes);
  EXPECT_EQ(ElementHourTypeMask(kRooms, 0), kAllElementHourTypes);
  UnpackedUnitEntry entry{s, a, room, t, 0};
  EXPECT_EQ(EntryHourTypeMask(entry), 0);  // subject 2 and group 3 share nothing
  SetLevel(GroupRecord(a), kFictitiousLevel);
  EXPECT_EQ(EntryHourTypeMask(entry), kType(2));  // a fictitious group does not restrict
  entry.firstGroup = kEndWord;
  EXPECT_EQ(EntryHourTypeMask(entry), kType(2));
  (void)b;
}

TEST_F(HourTypeQueries, ClassesOfTheChosenHourTypes) {
  const auto [s, a, b] = NewMathSchool();
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const int hidden = AddElement(kTeachers, "FIC", "Ficticio");
  SetLevel(TeacherRecord(hidden), kFictitiousLevel);
  SetLevel(GroupRecord(b), kFictitiousLevel);
  SetPeriodTypes(0, kType(1) | kType(8));
  SetPeriodTypes(1, kType(2));
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 1), {{0, s, t, {a}}}),
            // An entry without groups opens the run that the group of the
            // next entry (with a teacher not output) closes.
            UnitSpec(MakePlacement(1, 0), {{0, s, t, {}}, {0, s, hidden, {a}}}),
            UnitSpec(MakePlacement(1, 0), {{0, s, hidden, {a}}, {0, s, t, {}}}),
            UnitSpec(MakePlacement(2, 0), {{0, s, t, {b}}}),
            UnitSpec(MakePlacement(3, 0), {{0, s, t, {}}})});
  struct Case {
    int filter, kind, element, unit, expected;
  };
  const Case cases[] = {
      {kType(8), kTeachers, t, 1, 0},          // no entry allows hour type 8
      {kType(1), kTeachers, t, 1, 1},
      {kType(1), kTeachers, t, 2, 0},          // the period is of type 2 only
      {kType(2), kTeachers, t, 2, 1},
      {0, kTeachers, t, 1, 0},                 // no hour-type output
      {kType(1), kGroups, a, 3, 1},
      {kType(1), kGroups, a, 4, 0},
      {kType(1), kTeachers, t, 5, 1},          // a fictitious group: the run has no real group
      {kType(1) | kTeachersThroughRealGroups, kTeachers, t, 5, 0},
      {kType(1) | kTeachersThroughRealGroups, kTeachers, t, 6, 0},
      {kType(1) | kTeachersThroughRealGroups, kTeachers, t, 1, 1},
      {kType(1), kSubjects, s, 6, 1},
  };
  for (const Case& c : cases) {
    Output().hourTypeFilter = c.filter;
    EXPECT_EQ(UnitHasElementInHourTypes(c.kind, c.element, c.unit), c.expected)
        << c.filter << " " << c.kind << " unit " << c.unit;
  }
  Output().hourTypeFilter = kType(1);
  EXPECT_EQ(IsElementBusyAtCellOfHourTypes(kGroups, a, 1, 0), 1);
  EXPECT_EQ(IsElementBusyAtCellOfHourTypes(kGroups, a, 0, 1), 0);
  // The listings test only the entry itself for groups and ask teachers for
  // no real group.
  Output().hourTypeFilter = kType(1) | kTeachersThroughRealGroups;
  ConstWords entries = EntriesOfUnitOrBlock(5, 6);
  EXPECT_EQ(ListingRunMatchesHourTypes(entries, entries, kTeachers, t), 1);
  EXPECT_EQ(RunMatchesHourTypes(entries, entries, kTeachers, t), 0);
  Output().hourTypeFilter = 0;
  EXPECT_EQ(ListingRunMatchesHourTypes(entries, entries, kTeachers, t), 1);
}

TEST_F(HourTypeQueries, WholeLevelsInAGroupList) {
  NewSchool(5, 6, 7);
  const int a = AddGroup("2A");
  const int b = AddGroup("2B");
  const int c = AddGroup("3A");
  SetLevel(GroupRecord(a), 2);
  SetLevel(GroupRecord(b), 2);
  SetLevel(GroupRecord(c), 3);
  const std::vector<std::uint8_t> both = WordBytes({a, b, c, kEndWord});
  const std::vector<std::uint8_t> oneOfTwo = WordBytes({a, c, kEndWord});
  EXPECT_EQ(AllGroupsOfLevelInList(both.data(), 2), 1);
  EXPECT_EQ(AllGroupsOfLevelInList(oneOfTwo.data(), 2), 0);
  EXPECT_EQ(AllGroupsOfLevelInList(both.data(), 3), 0);  // a level of one group
}

TEST_F(HourTypeQueries, AGroupsNthClassOfADay) {
  const auto [s, a, b] = NewMathSchool();
  const int t = AddElement(kTeachers, "ANA", "Ana");
  // Monday: classes in periods 1, 2 and 5 of 0-5.
  SetUnits({UnitSpec(MakePlacement(0, 1), {{0, s, t, {a}}}), UnitSpec(MakePlacement(0, 2), {{0, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 5), {{0, s, t, {a}}}), UnitSpec(MakePlacement(1, 0), {{0, s, t, {a}}})});
  Built built;
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(GroupPeriodOfNthClass(a, 0, 0), 1);
  EXPECT_EQ(GroupPeriodOfNthClass(a, 0, 2), 5);
  EXPECT_EQ(GroupPeriodOfNthClass(a, 0, 3), 4);  // the latest period without a class
  EXPECT_EQ(GroupPeriodOfNthClass(b, 0, 0), 5);
  EXPECT_EQ(GroupPeriodOfNthClass(99, 0, 2), 2);
  EXPECT_EQ(MaxGroupClassesPerDay(a), 3);
  EXPECT_EQ(MaxGroupClassesPerDay(b), 0);
}

}  // namespace

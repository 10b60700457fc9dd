// Whether a group is taught by one teacher alone in the periods of a block
// or in a unit.
#include <gtest/gtest.h>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

struct AloneSchool {
  int maths, fictitiousSubject, groupA, groupB, ana, luis, ghost;
};

// Maths in three one-period lessons; a fictitious subject; groups 1A and
// 1B; teachers ANA, LUI and a fictitious one (teacher 0 is "no teacher").
AloneSchool NewAloneSchool() {
  NewSchool(5, 6, 7);
  AloneSchool s{};
  s.maths = AddSubject("MAT", {1, 1, 1});
  s.fictitiousSubject = AddSubject("FIC", {1, 1, 1});
  SetLevel(SubjectRecord(s.fictitiousSubject), kFictitiousLevel);
  s.groupA = AddGroup("1A");
  s.groupB = AddGroup("1B");
  AddElement(kTeachers, "", "");
  s.ana = AddElement(kTeachers, "ANA", "Ana");
  s.luis = AddElement(kTeachers, "LUI", "Luis");
  s.ghost = AddElement(kTeachers, "FIC", "Ficticio");
  SetLevel(TeacherRecord(s.ghost), kFictitiousLevel);
  return s;
}

}  // namespace

TEST(TaughtAlone, BlockPeriodsCountWhereTheEntrysTeacherIsAlone) {
  const AloneSchool s = NewAloneSchool();
  struct Case {
    const char* what;
    int commonDays;
    int secondTeacher;  // -1: no second entry
    int secondSubject;
    int expected;
  } cases[] = {
      {"one entry, three one-period lessons", 0, -1, 0, 3},
      {"a second real teacher in the same periods", 3, s.luis, s.maths, 0},
      {"a fictitious second teacher", 3, s.ghost, s.maths, 3},
      {"a second entry without teacher that some teacher could give", 3, 0, s.maths, 0},
      {"a second entry without teacher of a fictitious subject", 3, 0, s.fictitiousSubject, 3},
      {"a second teacher in lessons of their own", 0, s.luis, s.maths, 3},
  };
  for (const Case& c : cases) {
    std::vector<EntryWords> entries = {{0, s.maths, s.ana, {s.groupA}}};
    if (c.secondTeacher >= 0) entries.push_back({0, c.secondSubject, c.secondTeacher, {s.groupA}});
    SetBlocks({{c.commonDays, entries}});
    EXPECT_EQ(ClearEntryTeacherAndCount(1, 1, s.groupA), c.expected) << c.what;
    EXPECT_EQ(EntryTeacher(EntriesOfUnitOrBlock(1, 4)), s.ana) << c.what << ": the teacher is put back";
  }
  EXPECT_EQ(ClearEntryTeacherAndCount(1, 3, s.groupA), 0) << "no third entry";
  EXPECT_EQ(ClearEntryTeacherAndCount(1, 1, s.groupB), 0) << "a group the block does not teach";
}

TEST(TaughtAlone, UnitRunsTakeTheGroupsOfTheirLastEntry) {
  const AloneSchool s = NewAloneSchool();
  // Unit 1: ANA and LUI teach 1A. Unit 2: ANA and the fictitious teacher.
  // Unit 3: an entry of LUI without groups shares the groups of ANA's entry
  // after it. Unit 4: LUI teaches 1B beside ANA's 1A. Unit 5: an entry
  // without teacher does not count in a unit.
  SetUnits({UnitSpec(kNotPlaced, {{0, s.maths, s.ana, {s.groupA}}, {0, s.maths, s.luis, {s.groupA}}}),
            UnitSpec(kNotPlaced, {{0, s.maths, s.ana, {s.groupA}}, {0, s.maths, s.ghost, {s.groupA}}}),
            UnitSpec(kNotPlaced, {{0, s.maths, s.luis, {}}, {0, s.maths, s.ana, {s.groupA}}}),
            UnitSpec(kNotPlaced, {{0, s.maths, s.ana, {s.groupA}}, {0, s.maths, s.luis, {s.groupB}}}),
            UnitSpec(kNotPlaced, {{0, s.maths, s.ana, {s.groupA}}, {0, s.maths, 0, {s.groupA}}})});
  struct Case {
    int unit, teacher, group, expected;
  } cases[] = {
      {1, s.ana, s.groupA, 0}, {1, s.luis, s.groupA, 0}, {2, s.ana, s.groupA, 1}, {3, s.ana, s.groupA, 0},
      {4, s.ana, s.groupA, 1}, {4, s.luis, s.groupB, 1}, {4, s.luis, s.groupA, 0}, {5, s.ana, s.groupA, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitGroupTaughtOnlyBy(c.unit, c.teacher, c.group), c.expected) << "unit " << c.unit << " teacher " << c.teacher;
  }
  EXPECT_EQ(UnitGroupTaughtOnlyBy(6, s.ana, s.groupA), 0) << "no such unit";
}

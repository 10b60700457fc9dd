// Maximum gaps of many teachers set from the state of their units.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/working/teacher_gap_limits.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Teacher condition numbers. ApplyTeacherGapLimits leaves its result in the first and reads the
// second as a ceiling on units plus gaps: with a ceiling of 12 and 10 placed units, at most 2 gaps
// fit.
constexpr int kMaxGaps = 81;
constexpr int kClassesPlusGaps = 102;

// One unit of the teacher: the header (placed or not), a group, optionally a
// room and the fix code in the relation word.
struct UnitOf {
  int teacher;
  int header;
  // Only the sign matters: Units turns a negative value into the complementary subject and
  // anything else into the plain one, so -1 is a choice and not an index.
  int subject = 0;
  int room = 0;
  bool withGroup = true;
  int relationWord0 = 0;
};

struct GapSchool {
  int plain, complementary, group, room;
  std::vector<int> teachers;
};

GapSchool NewGapSchool(int teacherCount) {
  NewSchool(5, 6, 7);
  GapSchool s;
  s.plain = AddElement(kSubjects, "MAT", "Matemáticas");
  s.complementary = AddElement(kSubjects, "COM", "Complementaria");
  KindFlags(ElementRecordAt(kSubjects, s.complementary))[0] |= 1 << kComplementaryBit;
  s.group = AddElement(kGroups, "1A", "Primero A");
  AddElement(kRooms, "", "");
  s.room = AddElement(kRooms, "A1", "Aula 1");
  AddElement(kTeachers, "", "");
  for (int i = 0; i < teacherCount; ++i) s.teachers.push_back(AddElement(kTeachers, "P" + std::to_string(i), "Profesor"));
  return s;
}

// Turns each UnitOf into a unit of a single entry. The entry holds the school's one group, or an
// empty group list when withGroup is false.
void Units(const GapSchool& s, const std::vector<UnitOf>& units) {
  std::vector<UnitSpec> specs;
  for (const UnitOf& u : units) {
    const int subject = u.subject < 0 ? s.complementary : s.plain;
    specs.emplace_back(u.header, std::vector<EntryWords>{{u.room, subject, u.teacher, u.withGroup ? std::vector<int>{s.group}
                                                                                                   : std::vector<int>{}}},
                       u.relationWord0);
  }
  SetUnits(specs);
}

void GiveUnits(std::vector<UnitOf>& units, int teacher, int placed, int unplaced) {
  // Placements run across the five days before moving to the next period, so no two of these units
  // share a cell: i = 7 gives day 2, period 1.
  for (int i = 0; i < placed; ++i) units.push_back({teacher, MakePlacement(i % 5, i / 5)});
  for (int i = 0; i < unplaced; ++i) units.push_back({teacher, kNotPlaced});
}

}  // namespace

TEST(TeacherGapLimits, WaysNumbersAndLimits) {
  struct Case {
    const char* what;
    int way, number, maximum, limitNumber;
    int placed, unplaced, classesPlusGaps, gapsBefore;
    int expected;
  };
  // Way 3 starts from the number itself, way 4 adds it to the present value, and ways 0 and 2 add
  // it to a count of units. The result is then held between 0 and the smaller of the maximum and
  // the limit less the placed units. In "units to place, own limit", 2 unplaced + 1 = 3, but 5 - 3
  // placed leaves 2. With kGapLimitByNumber the limit is limitNumber: 30 - 28 = 2. Classes plus
  // gaps of 0 or 1 leave the old value alone.
  const Case cases[] = {
      {"number limited by units plus gaps", 3 | kGapLimitByNumber, 5, 252, 30, 28, 0, 40, 9, 2},
      {"units fill the limit", 3 | kGapLimitByNumber, 5, 252, 30, 30, 0, 40, 9, 0},
      {"units beyond the limit", 3 | kGapLimitByNumber, 5, 252, 30, 31, 0, 40, 9, 0},
      {"classes plus gaps 1 keeps", 3 | kGapLimitByNumber, 5, 252, 30, 28, 0, 1, 9, 9},
      {"classes plus gaps 0 keeps", 3, 5, 252, 0, 2, 0, 0, 9, 9},
      {"negative number gives 0", 3, -5, 252, 0, 3, 0, 40, 9, 0},
      {"own limit", 3, 5, 252, 0, 10, 0, 12, 9, 2},
      {"maximum caps the number", 3, 8, 4, 0, 2, 0, 40, 9, 4},
      {"units to place plus number", 0, 1, 252, 0, 3, 2, 40, 9, 3},
      {"units to place, own limit", 0, 1, 252, 0, 3, 2, 5, 9, 2},
      {"present value lowered", 4, -1, 252, 0, 3, 0, 40, 4, 3},
      {"present value raised past the top", 4, 10, 252, 0, 0, 0, 252, 250, 252},
      {"way 2 with every unit in the run", 2, 1, 252, 0, 2, 3, 40, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GapSchool s = NewGapSchool(1);
    const int t = s.teachers[0];
    std::vector<UnitOf> units;
    GiveUnits(units, t, c.placed, c.unplaced);
    Units(s, units);
    SetTeacherCondition(t, kClassesPlusGaps, c.classesPlusGaps);
    // A row that expects 9 shows that the old value was kept, since no row calculates a 9. The way
    // 4 rows need this value as their base: 4 - 1 = 3.
    SetTeacherCondition(t, kMaxGaps, c.gapsBefore);
    TeacherGapLimitRequest request;
    request.way = c.way;
    request.number = c.number;
    request.maximum = c.maximum;
    request.limitNumber = c.limitNumber;
    ApplyTeacherGapLimits(request, nullptr);
    EXPECT_EQ(GetTeacherCondition(t, kMaxGaps), c.expected);
  }
}

TEST(TeacherGapLimits, UnitsThatNeedNoPlacingCount) {
  GapSchool s = NewGapSchool(3);
  const int fixedTeacher = s.teachers[0];
  const int complementaryTeacher = s.teachers[1];
  const int loneTeacher = s.teachers[2];
  Units(s, {{fixedTeacher, kNotPlaced, 0, 0, true, 0x4000},
            {fixedTeacher, kNotPlaced},
            {complementaryTeacher, kNotPlaced, -1},
            {complementaryTeacher, kNotPlaced, -1, 0, false},  // no group: not simple with group
            {complementaryTeacher, kNotPlaced, -1, s.room},  // a room makes two classes
            {loneTeacher, kNotPlaced, 0, 0, false}});
  for (int t : s.teachers) SetTeacherCondition(t, kClassesPlusGaps, 40);
  // The number keeps its default, so each expected value below is the bare count of units that the
  // way takes in.
  TeacherGapLimitRequest request;
  request.way = 2;
  ApplyTeacherGapLimits(request, nullptr);
  EXPECT_EQ(GetTeacherCondition(fixedTeacher, kMaxGaps), 1) << "a fixed unplaced unit is not for placing";
  // The complementary simple unit with group and the unit without group (lone
  // value 1, limit 0: above the limit, not counted) count with way 2...
  EXPECT_EQ(GetTeacherCondition(complementaryTeacher, kMaxGaps), 1);
  EXPECT_EQ(GetTeacherCondition(loneTeacher, kMaxGaps), 0);
  // ... and not while complementary units with group are placed too.
  request.complementaryWithGroup = true;
  // Applied again to the same units, the request replaces the earlier 1 and does not add to it.
  ApplyTeacherGapLimits(request, nullptr);
  EXPECT_EQ(GetTeacherCondition(complementaryTeacher, kMaxGaps), 0);
  // Way 1 counts them whatever that option says; a lone unit within the limit counts.
  SetParameterWord(96, 1);
  // For the complementary teacher, the simple unit with a group and the unit without one make 2;
  // the unit with a room is still left out. The fixed unit that way 2 counted does not count here,
  // so its teacher drops to 0.
  request.way = 1;
  ApplyTeacherGapLimits(request, nullptr);
  EXPECT_EQ(GetTeacherCondition(complementaryTeacher, kMaxGaps), 2);
  EXPECT_EQ(GetTeacherCondition(loneTeacher, kMaxGaps), 1);
  EXPECT_EQ(GetTeacherCondition(fixedTeacher, kMaxGaps), 0);
}

TEST(TeacherGapLimits, OnlyTheChosenTeachersUnlessAll) {
  GapSchool s = NewGapSchool(2);
  for (int t : s.teachers) {
    // The value must be above 1: with 0 or 1 the old gaps would stay, and a teacher passed over
    // would look the same as one that was handled.
    SetTeacherCondition(t, kClassesPlusGaps, 40);
    SetTeacherCondition(t, kMaxGaps, 9);
  }
  TeacherGapLimitRequest request;
  request.way = 3;
  request.number = 4;
  const int chosen = s.teachers[1];
  ApplyTeacherGapLimits(request, [&](int t) { return t == chosen; });
  EXPECT_EQ(GetTeacherCondition(s.teachers[0], kMaxGaps), 9);
  EXPECT_EQ(GetTeacherCondition(chosen, kMaxGaps), 4);
  request.flags = kGapLimitAllTeachers;
  // The flag overrides the predicate, which still refuses the first teacher.
  ApplyTeacherGapLimits(request, [&](int t) { return t == chosen; });
  EXPECT_EQ(GetTeacherCondition(s.teachers[0], kMaxGaps), 4);
}

TEST(TeacherGapLimits, TeacherZeroIsNeverChanged) {
  GapSchool s = NewGapSchool(1);
  // The same ceiling, way and number turn 9 into 4 for an ordinary teacher, so a 9 left here shows
  // that index 0 itself is passed over.
  SetTeacherCondition(0, kClassesPlusGaps, 40);
  SetTeacherCondition(0, kMaxGaps, 9);
  TeacherGapLimitRequest request;
  request.way = 3;
  request.number = 4;
  request.flags = kGapLimitAllTeachers;
  ApplyTeacherGapLimits(request, nullptr);
  EXPECT_EQ(GetTeacherCondition(0, kMaxGaps), 9);
}

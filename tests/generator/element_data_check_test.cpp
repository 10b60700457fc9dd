// The check of a group, room or teacher for data that make a timetable
// impossible: classes against free and useful cells, the code filter, the
// teacher tested even with everything placed, and the halves of the day.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "generator/element_data_check.h"
#include "model/model.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using generator::CheckElementData;

namespace {

constexpr int kFirstPeriods = 1;
constexpr int kMinClassesPerDay = 84;
constexpr int kMaxClassesPerDay = 90;
constexpr int kFixed = 0x4000;  // relation word 0: fix code "f"

int Pair(int low, int high) { return low | (high << 16); }

// Five days of six periods: MAT, groups 1A and 1B, room A1 after the room
// 0, teachers ANA and LUI after the teacher 0.
struct SmallSchool {
  explicit SmallSchool(int firstAfternoon = 7) {
    fixtures::NewSchool(5, 6, firstAfternoon);
    maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    groupA = fixtures::AddGroup("1A");
    groupB = fixtures::AddGroup("1B");
    fixtures::AddElement(model::kRooms, "-", "Sin aula");
    room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    for (int letter : {kMaxClassesPerDay, 92, 96}) {
      model::ConditionValueByLetter(model::TeacherRecord(ana), letter, model::ConditionNeutralValue(letter));
    }
  }
  // Marks "N" every cell of the element but the ones given (day, period).
  static void OnlyFree(int kind, int element, std::initializer_list<std::pair<int, int>> free) {
    std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
    for (int d = 0; d < 5; ++d) {
      for (int p = 0; p < 6; ++p) model::SetGridMark(grid, d, p, model::kMarkNo);
    }
    for (auto [d, p] : free) model::SetGridMark(grid, d, p, model::kMarkBlank);
  }
  // `count` classes of ANA with 1A in A1, placed at the cells given first.
  void Classes(int count, std::vector<std::pair<int, int>> cells = {}) {
    std::vector<fixtures::UnitSpec> units;
    for (int i = 0; i < count; ++i) {
      const int header = static_cast<std::size_t>(i) < cells.size() ? model::MakePlacement(cells[i].first, cells[i].second)
                                                                    : model::kNotPlaced;
      units.emplace_back(header, std::vector<fixtures::EntryWords>{{room, maths, ana, {groupA}}});
    }
    fixtures::SetUnits(units);
  }
  int maths, groupA, groupB, room, ana;
};

TEST(ElementDataCheck, ATeacherWithMoreClassesThanFreeCellsGivesCode1WithClassesAndCells) {
  SmallSchool s;
  SmallSchool::OnlyFree(model::kTeachers, s.ana, {{0, 0}, {1, 0}, {2, 0}});
  s.Classes(4);
  const generator::ElementDataCheck check = CheckElementData(model::kTeachers, s.ana, 0, nullptr);
  EXPECT_EQ(check.code, generator::kMoreClassesThanCells);
  EXPECT_EQ(check.values, Pair(4, 3));
  EXPECT_EQ(check.counts, Pair(3, 4));
  EXPECT_EQ(check.units, (std::vector<int>{1, 2, 3, 4}));
  // The grid: the three free cells blank, the others "N".
  const std::vector<std::uint8_t>& grid = generator::MinimumPreferenceGrid();
  EXPECT_EQ(grid[0], 0);
  EXPECT_EQ(grid[1], generator::kMinNo);
  // Element 0 of the teachers is never tested.
  EXPECT_EQ(CheckElementData(model::kTeachers, 0, 0, nullptr).code, 0);
}

TEST(ElementDataCheck, TheFilterProducesOnlyTheCodesItAllows) {
  const std::uint8_t only9[] = {9};
  const std::uint8_t skip1[] = {0, 1, 0};
  const std::uint8_t countsOnly[] = {generator::kCountsOnly};
  struct Case {
    bool groupTakesTwoCells;  // W < U <= A (9) instead of A < U (1)
    const std::uint8_t* filter;
    int code;
  };
  const Case cases[] = {
      {false, nullptr, 1}, {false, only9, 0}, {false, skip1, 0}, {false, countsOnly, 0},
      {true, nullptr, 9},  {true, only9, 9},  {true, skip1, 9},  {true, countsOnly, 0},
  };
  for (const Case& c : cases) {
    SmallSchool s;
    // ANA free at five cells (three when 1A leaves only three of them).
    SmallSchool::OnlyFree(model::kTeachers, s.ana, c.groupTakesTwoCells
                                                       ? std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}
                                                       : std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}});
    if (c.groupTakesTwoCells) model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(s.groupA)), 3, 0, model::kMarkNo);
    if (c.groupTakesTwoCells) model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(s.groupA)), 4, 0, model::kMarkNo);
    s.Classes(4);
    EXPECT_EQ(CheckElementData(model::kTeachers, s.ana, 0, c.filter).code, c.code)
        << c.groupTakesTwoCells << " " << (c.filter == nullptr ? -1 : c.filter[0]);
  }
}

TEST(ElementDataCheck, AGroupWithEveryUnitPlacedIsNotTestedButItsTeacherIs) {
  SmallSchool s;
  // ANA free on three days, asked for a minimum of classes on five.
  SmallSchool::OnlyFree(model::kTeachers, s.ana, {{0, 0}, {1, 0}, {2, 0}});
  model::ConditionValueByLetter(model::TeacherRecord(s.ana), kMinClassesPerDay, 2);
  model::TeacherRecord(s.ana)[148] = 5;
  SmallSchool::OnlyFree(model::kGroups, s.groupA, {{0, 0}, {1, 0}, {3, 0}});
  model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(s.groupA)), 2, 0, model::kMarkQuestion);
  s.Classes(2, {{0, 0}, {1, 0}});
  const generator::ElementDataCheck group = CheckElementData(model::kGroups, s.groupA, 0, nullptr);
  EXPECT_EQ(group.code, 0);
  EXPECT_EQ(group.counts, Pair(0, 2));  // no test ran: no cells compared
  // Its grid: its own marks doubled, blank where its units stand.
  const std::vector<std::uint8_t>& grid = generator::MinimumPreferenceGrid();
  EXPECT_EQ(grid[0], generator::kMinBlank);
  EXPECT_EQ(grid[3 * 6], generator::kMinBlank);
  EXPECT_EQ(grid[2 * 6], 2);  // "?"
  EXPECT_EQ(grid[1], generator::kMinNo);
  const generator::ElementDataCheck teacher = CheckElementData(model::kTeachers, s.ana, 0, nullptr);
  EXPECT_EQ(teacher.code, generator::kMoreMinimumDaysThanDays);
  EXPECT_EQ(teacher.values, Pair(5, 3));
}

TEST(ElementDataCheck, TheHalvesOfTheDayAreComparedOnlyInASchoolOfTwoShifts) {
  for (auto [firstAfternoon, code] : {std::pair{4, generator::kMoreMorningClassesThanCells},
                                      std::pair{7, generator::kMoreClassesThanUsefulCells}}) {
    SmallSchool s(firstAfternoon);
    // 1A only in the mornings; A1 free in one morning cell and every afternoon.
    std::uint8_t* group = model::AvailabilityGrid(model::GroupRecord(s.groupA));
    std::uint8_t* room = model::AvailabilityGrid(model::RoomRecord(s.room));
    for (int d = 0; d < 5; ++d) {
      for (int p = 0; p < 6; ++p) {
        model::SetGridMark(group, d, p, p >= 3 ? model::kMarkNo : model::kMarkBlank);
        model::SetGridMark(room, d, p, p < 3 && !(d == 0 && p == 0) ? model::kMarkNo : model::kMarkBlank);
      }
    }
    s.Classes(4);
    const generator::ElementDataCheck check = CheckElementData(model::kRooms, s.room, 0, nullptr);
    EXPECT_EQ(check.code, code) << firstAfternoon;
    if (code == generator::kMoreMorningClassesThanCells) {
      EXPECT_EQ(check.values, Pair(4, 1));
    }
  }
}

TEST(ElementDataCheck, PositionalSubjectsBeyondTheFirstPeriodsOfTheWeek) {
  SmallSchool s;
  model::SubjectRecord(s.maths)[156] = kFirstPeriods;
  s.Classes(6);
  const generator::ElementDataCheck check = CheckElementData(model::kTeachers, s.ana, 0, nullptr);
  EXPECT_EQ(check.code, generator::kFirstPeriodClasses);
  EXPECT_EQ(check.values, 6);
}

}  // namespace

// 1A has two free cells on each of the first two days and four classes of
// Ana. When the one fixed on the first day is incompatible with the others,
// those can only be held on the second day: the first day (and, in two
// shifts, its afternoon) cannot be filled. The sessions are tested only
// when asked.
TEST(ElementDataCheck, SessionsWithFewerUnitsThanFreeCellsAreListed) {
  struct Case {
    int firstAfternoon;
    bool incompatible;
    int code;
    const char* sessions;
  };
  for (const Case& c : {Case{7, true, generator::kFewUnitsInSessions, "L  1"},
                        Case{2, true, generator::kFewUnitsInSessions, "Lt 0-L  1"}, Case{7, false, 0, ""}}) {
    SCOPED_TRACE(c.sessions);
    SmallSchool s(c.firstAfternoon);
    SmallSchool::OnlyFree(model::kGroups, s.groupA, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    const fixtures::EntryWords lesson{s.room, s.maths, s.ana, {s.groupA}};
    std::vector<fixtures::UnitSpec> units;
    units.emplace_back(model::MakePlacement(0, 0), std::vector<fixtures::EntryWords>{lesson}, kFixed, -1,
                       c.incompatible ? std::vector<int>{2, 3, 4} : std::vector<int>{});
    for (int u = 2; u <= 4; ++u) {
      units.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{lesson}, 0, -1,
                         c.incompatible ? std::vector<int>{1} : std::vector<int>{});
    }
    fixtures::SetUnits(units);
    fixtures::Loaded loaded(true, 2, 0);
    ASSERT_EQ(loaded.result, 0);
    const generator::ElementDataCheck check = CheckElementData(model::kGroups, s.groupA, generator::kCheckGroupSessions, nullptr);
    EXPECT_EQ(check.code, c.code);
    EXPECT_EQ(check.sessions, c.sessions);
    EXPECT_EQ(CheckElementData(model::kGroups, s.groupA, 0, nullptr).code, 0);
  }
}

// Four lessons of 1A (free at the first two periods of the first two days)
// that are not all free to go anywhere. Units related by an incompatibility
// take different days; a split relation (0x8000) keeps a chain out of the
// count, and so does an incompatibility with a split chain. The working
// timetable's flags of unit 1: 0x10 counts its related chains with it, by
// the longest; 0x20 (a subject that always keeps its spread) turns the test
// off for the group.
TEST(ElementDataCheck, TheUnitFlagsSteerTheSessionCount) {
  constexpr int kSplit = 0x8000;
  struct Lesson {
    bool fixedAtFirstCell;
    int link;  // -1: alone
    std::vector<int> relations;
  };
  struct Case {
    const char* what;
    std::vector<Lesson> lessons;
    int flagsOfUnit1;
    const char* sessions;
  };
  const std::vector<Lesson> oneAgainstThree{{false, -1, {2, 3, 4}}, {false, -1, {1}}, {false, -1, {1}}, {false, -1, {1}}};
  const Case cases[] = {
      {"each unit counted on its own", oneAgainstThree, 0, ""},
      {"related chains together", oneAgainstThree, 0x10, "L  1-M  1"},
      {"together by the longest chain",
       {{false, -1, {2, 4}}, {false, 3, {1}}, {false, 2, {}}, {false, -1, {1}}}, 0x10, ""},
      {"test off", oneAgainstThree, 0x10 | 0x20, ""},
      {"split units left out",
       {{true, -1, {}}, {false, -1, {kSplit | 3}}, {false, -1, {kSplit | 2}}, {false, -1, {}}}, 0, "M  1"},
      {"units related to a split left out",
       {{true, -1, {}}, {false, -1, {kSplit | 3, 4}}, {false, -1, {kSplit | 2}}, {false, -1, {2}}}, 0, "L  1-M  0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallSchool s;
    SmallSchool::OnlyFree(model::kGroups, s.groupA, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    const fixtures::EntryWords lesson{s.room, s.maths, s.ana, {s.groupA}};
    std::vector<fixtures::UnitSpec> units;
    for (const Lesson& l : c.lessons) {
      units.emplace_back(l.fixedAtFirstCell ? model::MakePlacement(0, 0) : model::kNotPlaced,
                         std::vector<fixtures::EntryWords>{lesson}, l.fixedAtFirstCell ? kFixed : 0, l.link, l.relations);
    }
    fixtures::SetUnits(units);
    fixtures::Loaded loaded(true, 2, 0);
    ASSERT_EQ(loaded.result, 0);
    model::Working().base.unitTraitFlags[1] |= static_cast<std::uint8_t>(c.flagsOfUnit1);
    const generator::ElementDataCheck check = CheckElementData(model::kGroups, s.groupA, generator::kCheckGroupSessions, nullptr);
    EXPECT_EQ(check.code, *c.sessions != '\0' ? generator::kFewUnitsInSessions : 0);
    EXPECT_EQ(check.sessions, c.sessions);
  }
}

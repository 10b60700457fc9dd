// Questions asked of a loaded working timetable: the order of a run, the
// kind of a free cell, pauses in chains, linked periods, and the spread of
// incompatible units over the week.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/working/alternation.h"
#include "model/working/chain_spread.h"
#include "model/working/gaps.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "model/working/occupancy.h"
#include "model/lists/unit_descriptions.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Periods of 45 minutes from 9:00 with the given pause after period 3.
void SetTimesWithPause(int pauseAfterThird) {
  int start = 540;
  for (int p = 0; p < 6; ++p) {
    SetParameterWord(kPeriodStartOffset + 2 * p, start);
    SetParameterWord(kPeriodEndOffset + 2 * p, start + 45);
    start += 45 + (p == 3 ? pauseAfterThird : 0);
  }
}

// Units of one subject, pairwise incompatible, on the given days (period 0).
void IncompatibleUnitsOnDays(int spreadMode, const std::vector<int>& days, int period = 0) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "LEN", "Lengua");
  SubjectRecord(s)[145] = static_cast<std::uint8_t>(spreadMode);
  const int g = AddGroup("1A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  std::vector<UnitSpec> units;
  const int n = static_cast<int>(days.size());
  for (int i = 0; i < n; ++i) {
    std::vector<int> others;
    for (int j = 0; j < n; ++j) {
      if (j != i) others.push_back(j + 1);
    }
    const int placement = days[i] < 0 ? kNotPlaced : MakePlacement(days[i], period);
    units.emplace_back(placement, std::vector<EntryWords>{{0, s, t, {g}}}, 0, -1, others);
  }
  SetUnits(units);
  for (int w = 38; w <= 40; ++w) SetParameterWord(2 * w, 1);
}

}  // namespace

class PlacementOrder : public fixtures::KeptModelTest {};
class FreeCells : public fixtures::KeptModelTest {};
class Chains : public fixtures::KeptModelTest {};
class Occupancy : public fixtures::KeptModelTest {};
class Spread : public fixtures::KeptModelTest {};
class DaySpread : public fixtures::KeptModelTest {};
class UnitDescriptions : public fixtures::KeptModelTest {};

TEST_F(PlacementOrder, InvalidFixedPlacedThenUnplacedByDifficulty) {
  const auto [s, a, b] = NewMathSchool();
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const int fixed = 0x4000;
  SetUnits({UnitSpec(kNotPlaced, {{0, s, t, {a}}}), UnitSpec(MakePlacement(0, 1), {{0, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 2), {{0, s, t, {a}}}, fixed), UnitSpec(0x1000 | kNotPlaced, {{0, s, t, {a}}}),
            UnitSpec(kNotPlaced, {{0, s, t, {a, b}}})});
  Loaded loaded(true);
  ASSERT_EQ(loaded.result, 0);
  const WordTable& order = Working().base.unitPlacementOrder;
  EXPECT_EQ(std::vector<int>(order.begin() + 1, order.end()), (std::vector<int>{4, 3, 2, 5, 1}));
  const RunCounts& counts = PlacementRunCounts();
  EXPECT_EQ(counts.unitsToPlace, 2);
  EXPECT_EQ(counts.firstPlaced, 3);
  EXPECT_EQ(counts.firstUnplaced, 4);
  // The units of the teacher, placed or not; the invalid unit is left out.
  const PlacementTables& p = Working().placement;
  ASSERT_EQ(p.occurrenceStarts.size(), 3u);
  EXPECT_EQ(p.occurrenceStarts[t + 1] - p.occurrenceStarts[t], 4);
  EXPECT_EQ(p.occurrenceUnits, (std::vector<std::uint16_t>{1, 2, 3, 5}));
}

TEST_F(FreeCells, KindsOfFreeCell) {
  const auto [s, a, b] = NewMathSchool();
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const int lone = AddElement(kTeachers, "LUI", "Luis");
  const int secondTerm = AddElement(kSubjects, "MUS", "Música");
  SubjectRecord(secondTerm)[157] = 8 << 4;  // "Cuatrimestre 2"
  SetUnits({UnitSpec(MakePlacement(0, 1), {{0, secondTerm, t, {a}}}), UnitSpec(MakePlacement(0, 4), {{0, s, t, {b}}}),
            UnitSpec(MakePlacement(1, 2), {{0, s, lone, {b}}})});
  SetGridMark(AvailabilityGrid(TeacherRecord(t)), 2, 0, kMarkNo);
  {
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    const int expected[6] = {2, 0, 1, 1, 0, 2};
    for (int p = 0; p < 6; ++p) EXPECT_EQ(ClassifyFreeCell(0, p, kTeachers, t, 0), expected[p]) << "period " << p;
    EXPECT_EQ(ClassifyFreeCell(2, 0, kTeachers, t, 0), -2);  // a mark
    EXPECT_EQ(ClassifyFreeCell(1, 1, kTeachers, lone, 0), 2);
    EXPECT_EQ(ClassifyFreeCell(1, 0, kTeachers, lone, 0), -1);
    // With the filter on, a class the output hides (its subject is not
    // taught in the first term) counts as free.
    Output().termFilter = 1;
    EXPECT_EQ(ClassifyFreeCell(0, 1, kTeachers, t, 1), -1);
    EXPECT_EQ(ClassifyFreeCell(0, 3, kTeachers, t, 1), 2);
    Output() = OutputOptions{};
  }
  Parameters()[kPeriodLabel2Offset + 1] = '-';
  Loaded loaded(false);
  EXPECT_EQ(ClassifyFreeCell(1, 0, kTeachers, lone, 0), 4);
  Parameters()[kPeriodLabel2Offset + 1] = ' ';
}

TEST_F(FreeCells, UncoveredGroupGap) {
  const auto [s, a, b] = NewMathSchool();
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const int u = AddElement(kTeachers, "LUI", "Luis");
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {a}}}), UnitSpec(MakePlacement(0, 3), {{0, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 2), {{0, s, u, {b}}}), UnitSpec(kNotPlaced, {{0, s, u, {a, b}}})});
  GroupRecord(b)[152] = static_cast<std::uint8_t>(a + 1);  // 1B shares pupils with 1A
  Loaded loaded(false);
  ASSERT_EQ(loaded.result, 0);
  EXPECT_EQ(IsUncoveredGroupGap(0, 1, a), 1);
  EXPECT_EQ(IsUncoveredGroupGap(0, 2, a), 0);  // group 1B, related to 1A, has a class there
  EXPECT_EQ(IsUncoveredGroupGap(0, 4, a), 0);  // nothing after it
  EXPECT_EQ(IsUncoveredGroupGap(0, 0, b), -1);
  EXPECT_EQ(IsUncoveredGroupGap(0, 1, 7), 0);
}

TEST_F(Chains, PauseLetterOfAChain) {
  for (const auto& [pause, letter] : {std::pair{15, 'R'}, std::pair{10, ' '}}) {
    NewSchool(5, 6, 7);
    SetTimesWithPause(pause);
    const int s = AddElement(kSubjects, "EF", "Educación Física");
    SubjectRecord(s)[145] = 0x08;
    const int g = AddGroup("1A");
    const int t = AddElement(kTeachers, "ANA", "Ana");
    SetUnits({UnitSpec(MakePlacement(0, 3), {{0, s, t, {g}}}, 0, 2), UnitSpec(MakePlacement(0, 4), {{0, s, t, {g}}}, 0, 1)});
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    EXPECT_EQ(UnitChainBreakLetter(1, -1), letter) << pause;
    EXPECT_EQ(UnitChainBreakLetter(2, 3), letter) << pause;
    EXPECT_EQ(UnitChainBreakLetter(1, 5), ' ');  // the chain does not fit in the day
    EXPECT_EQ(UnitChainBreakLetter(99, -1), ' ');
  }
}

TEST_F(Chains, SecondMemberOutOfPlaceStopsTheLoad) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "EF", "Educación Física");
  const int g = AddGroup("1A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(MakePlacement(0, 1), {{0, s, t, {g}}}, 0, 2), UnitSpec(MakePlacement(0, 3), {{0, s, t, {g}}}, 0, 1)});
  Loaded loaded(false);
  EXPECT_EQ(loaded.result, 1);
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_NE(platform::driver::ShownMessageBoxes()[0].text.find("Seguidas: 2"), std::string::npos);
}

TEST_F(Occupancy, LinkedPeriodsAndClosedPeriods) {
  NewSchool(5, 6, 7);
  SetNonSimultaneousEntry(2, 16, 4);  // period 2 may not hold a class at the time of period 4
  BuildDayTables();
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int g = AddGroup("1A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(MakePlacement(0, 4), {{0, s, t, {g}}}), UnitSpec(kNotPlaced, {{0, s, t, {g}}})});
  SetGridMark(AvailabilityGrid(TeacherRecord(t)), 0, 2, kMarkNo);
  SetGridMark(AvailabilityGrid(GroupRecord(g)), 1, 1, kMarkNo);
  Loaded loaded(false);
  ASSERT_EQ(loaded.result, 0);
  EXPECT_EQ(GetCellOccupant(kTeachers, t, 2, 0), 1);  // its own mark (-3) gives way to the linked unit
  EXPECT_EQ(GetCellOccupant(kTeachers, t, 3, 0), 0);
  EXPECT_EQ(IsCellSetFree(t, GetElementTimetableRow(kTeachers, t), 2), 0);
  EXPECT_EQ(IsCellSetFree(t, GetElementTimetableRow(kTeachers, t), 4), 1);
  EXPECT_EQ(FindNextFreePeriod(5, 0, 1, 2), -1);
  EXPECT_EQ(FindNextFreePeriod(0, 1, 2, 2), 3);  // period 1 is closed for the unit's group; 2 skips it
  EXPECT_TRUE(IsPeriodClosedForUnit(1, 1, 2));
  EXPECT_FALSE(IsPeriodClosedForUnit(0, 2, 2));  // a teacher's mark does not close it
  EXPECT_EQ(FindPreviousFreePeriod(2, 1, 2), 0);
  SetNonSimultaneousEntry(2, 16, -1);
  BuildDayTables();
}

TEST_F(Occupancy, PeriodClosedForEveryGroupOfTheUnitOrElseEverySubject) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(kNotPlaced, {{0, s, t, {a}}, {0, s, t, {b}}}), UnitSpec(kNotPlaced, {{0, s, t, {}}})});
  SetGridMark(AvailabilityGrid(GroupRecord(a)), 0, 1, kMarkNo);
  SetGridMark(AvailabilityGrid(GroupRecord(a)), 0, 2, kMarkNo);
  SetGridMark(AvailabilityGrid(GroupRecord(b)), 0, 2, kMarkNo);
  SetGridMark(AvailabilityGrid(SubjectRecord(s)), 0, 3, kMarkNo);
  const struct {
    int unit;
    int period;
    bool closed;
  } cases[] = {{1, 1, false},  // closed for one of its two groups only
               {1, 2, true},   // for both
               {1, 3, false},  // the subject's mark counts only for a unit without groups
               {2, 3, true},   {2, 2, false}, {0, 2, false}, {3, 2, false}};
  for (const auto& c : cases) EXPECT_EQ(IsPeriodClosedForUnit(0, c.period, c.unit), c.closed) << c.unit << " " << c.period;
}

TEST_F(Spread, DaysOfIncompatibleUnits) {
  struct Case {
    int mode;
    std::vector<int> days;
    bool met;
  };
  const Case cases[] = {{1, {0, 1}, true},     {1, {0, 2}, false},    {3, {0, 4}, true},  {3, {0, 1, 4}, true},
                        {3, {0, 3, 4}, true},  {3, {0, 2, 4}, false}, {2, {0, 1}, false}, {2, {0, 2}, true}};
  for (const Case& c : cases) {
    IncompatibleUnitsOnDays(c.mode, c.days);
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    UpdateChainRunFlags(1, true);
    EXPECT_EQ((Working().base.unitChainFlags[1] & 0x04) != 0, c.met) << "mode " << c.mode << " days " << c.days.size();
    EXPECT_EQ((Working().base.unitChainFlags[2] & 0x04) != 0, c.met);
  }
}

TEST_F(Spread, UnplacedUnitAndSwitchedOffRule) {
  IncompatibleUnitsOnDays(1, {0, -1});
  {
    Loaded loaded(false);
    Working().base.unitChainFlags[1] |= 0x04;
    UpdateChainRunFlags(1, true);
    EXPECT_NE(Working().base.unitChainFlags[1] & 0x04, 0);  // left as it was
  }
  IncompatibleUnitsOnDays(1, {0, 1});
  SetParameterWord(2 * 38, 0);
  Loaded loaded(false);
  UpdateChainRunFlags(1, true);
  EXPECT_EQ(Working().base.unitChainFlags[1] & 0x04, 0);
  Working().base.unitTraitFlags[1] |= kTraitSpreadSubject;
  UpdateChainRunFlags(1, true);
  EXPECT_NE(Working().base.unitChainFlags[1] & 0x04, 0);
}

// After a placement that broke nothing only the flags that the placement
// mended are cleared: a spread still broken, or not known while a unit of
// the set is out, keeps its flag, and no flag is ever set.
TEST_F(Spread, ResolvedFlagsAreClearedOnly) {
  struct Case {
    int mode;
    std::vector<int> days;
    bool flagged;  // the spread flag before
    int word38;
    bool after;
    bool relatedAfter;
  };
  const Case cases[] = {{1, {0, 2}, true, 1, false, false},  // mended: cleared on the whole set
                        {1, {0, 1}, true, 1, true, true},    // still broken
                        {1, {0, -1}, true, 1, true, true},   // a unit out: cannot tell
                        {1, {0, 1}, false, 1, false, false}, // broken, but never set here
                        {1, {0, 1}, true, 0, false, true},   // the rule is off for two days: the unit only
                        {2, {0, 1}, true, 1, false, false}};
  for (const Case& c : cases) {
    IncompatibleUnitsOnDays(c.mode, c.days);
    SetParameterWord(2 * 38, c.word38);
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    for (int u : {1, 2}) {
      std::uint8_t& flags = Working().base.unitChainFlags[u];
      flags = static_cast<std::uint8_t>(c.flagged ? flags | 0x04 : flags & ~0x04);
    }
    ClearResolvedUnitFlags(1);
    EXPECT_EQ((Working().base.unitChainFlags[1] & 0x04) != 0, c.after) << "mode " << c.mode << " day " << c.days[1];
    EXPECT_EQ((Working().base.unitChainFlags[2] & 0x04) != 0, c.relatedAfter);
  }
}

TEST_F(DaySpread, AlternationLetters) {
  struct Case {
    int mode;
    std::vector<int> days;
    int letter;
  };
  const Case cases[] = {{1, {1, 2}, 'a'}, {1, {1, 3}, ' '}, {3, {0, 4}, 'A'}, {2, {0, 2}, 's'}, {2, {0, 1}, ' '},
                        {1, {1, -1}, 'a'}};
  for (const Case& c : cases) {
    IncompatibleUnitsOnDays(c.mode, c.days);
    EXPECT_EQ(EvaluateUnitDaySpread(1, 0, 0, -1), c.letter) << "mode " << c.mode;
  }
  EXPECT_EQ(EvaluateUnitDaySpread(0, 0, 0, -1), ' ');
}

TEST_F(DaySpread, StaggeringBand) {
  NewSchool(5, 6, 7);
  for (int p = 0; p < 6; ++p) Parameters()[kPeriodSettingsOffset + p * 8] = 0xFF;
  Parameters()[kPeriodSettingsOffset + 0 * 8] = 1;   // band of periods 0-2, limit 1
  Parameters()[kPeriodSettingsOffset + 3 * 8] = 99;  // next band
  const int s = AddElement(kSubjects, "MUS", "Música");
  SubjectRecord(s)[146] = 0x01;
  const int g = AddGroup("1A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}}, 0, -1, {2}), UnitSpec(MakePlacement(1, 1), {{0, s, t, {g}}}, 0, -1, {1})});
  EXPECT_EQ(EvaluateUnitDaySpread(1, 1, 0, -1), 'E');
  EXPECT_EQ(EvaluateUnitDaySpread(1, 1, 5, -1), ' ' + 1);
  Parameters()[kDaySettingsOffset + 0] = 0x80;  // count days: two days pass the limit of 1 too
  EXPECT_EQ(EvaluateUnitDaySpread(1, 1, 0, -1), 'E');
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}}, 0, -1, {2}), UnitSpec(MakePlacement(0, 1), {{0, s, t, {g}}}, 0, -1, {1})});
  EXPECT_EQ(EvaluateUnitDaySpread(1, 1, 0, -1), ' ');  // both on one day: one day
  Parameters()[kDaySettingsOffset + 0] = 0;
}

TEST_F(DaySpread, DistanceOfAGroup) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int g = AddGroup("1A");
  GroupRecord(g)[164] = 2;
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(MakePlacement(0, 5), {{0, s, t, {g}}}, 0, -1, {2}), UnitSpec(MakePlacement(1, 0), {{0, s, t, {g}}}, 0, -1, {1})});
  EXPECT_EQ(EvaluateUnitDaySpread(1, 2, 0, -1), 'D');
  EXPECT_EQ(EvaluateUnitDaySpread(1, 2, 5, -1), ' ' + 2);
  SetUnits({UnitSpec(MakePlacement(0, 0), {{0, s, t, {g}}}, 0, -1, {2}), UnitSpec(MakePlacement(2, 0), {{0, s, t, {g}}}, 0, -1, {1})});
  EXPECT_EQ(EvaluateUnitDaySpread(1, 2, 0, -1), ' ');
}

TEST_F(UnitDescriptions, SetsAndLoneUnits) {
  IncompatibleUnitsOnDays(1, {0, 1, 2});
  UnitDescription d;
  EXPECT_EQ(DescribeUnitFlags(1, &d), 3);
  EXPECT_EQ(d.spreadFlags, 0x05);
  IncompatibleUnitsOnDays(3, {0, 1, 2, 3});
  EXPECT_EQ(DescribeUnitFlags(1, &d), 4);
  EXPECT_EQ(d.spreadFlags & 3, 1);  // mode 3 with days - 1 units becomes 1
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "REU", "Reunión");
  AddNumbered(kTeachers, 3, "P", "Profesor");
  SetUnits({UnitSpec(kNotPlaced, {{0, s, 1, {}}, {0, s, 2, {}}, {0, s, 3, {}}})});
  EXPECT_EQ(GetLoneUnitSortValue(1), 3);
  SetParameterWord(96, 5);
  EXPECT_FALSE(ExceedsLoneUnitLimit(1));
  SetParameterWord(96, 2);
  EXPECT_TRUE(ExceedsLoneUnitLimit(1));
  SetParameterWord(96, 0);
}

TEST_F(UnitDescriptions, SimpleMeetingUnits) {
  NewSchool(5, 6, 7);
  const int meeting = AddElement(kSubjects, "REU", "Reunión");
  SubjectRecord(meeting)[145] = 0x04;
  const int lesson = AddElement(kSubjects, "MAT", "Matemáticas");
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const int room = AddElement(kRooms, "A1", "Aula 1");
  SetUnits({UnitSpec(kNotPlaced, {{0, meeting, t, {a}}}), UnitSpec(MakePlacement(0, 0), {{0, meeting, t, {a}}}),
            UnitSpec(kNotPlaced, {{0, meeting, t, {a, b}}}), UnitSpec(kNotPlaced, {{room, meeting, t, {a}}}),
            UnitSpec(kNotPlaced, {{0, lesson, t, {a}}}), UnitSpec(kNotPlaced, {{0, meeting, t, {}}})});
  const bool simple[] = {true, true, false, false, false, true};
  const bool simpleWithGroup[] = {true, false, false, false, false, false};
  for (int u = 1; u <= 6; ++u) {
    EXPECT_EQ(IsSimpleMeetingUnit(u), simple[u - 1]) << u;
    EXPECT_EQ(IsSimpleMeetingGroupUnit(u), simpleWithGroup[u - 1]) << u;
  }
}

TEST_F(DaySpread, StaggeringOfSplitChains) {
  NewSchool(5, 6, 7);
  for (int p = 0; p < 6; ++p) Parameters()[kPeriodSettingsOffset + p * 8] = 0xFF;
  Parameters()[kPeriodSettingsOffset + 0] = 1;       // band of periods 0-2, limit 1
  Parameters()[kPeriodSettingsOffset + 3 * 8] = 99;
  const int s = AddElement(kSubjects, "MUS", "Música");
  SubjectRecord(s)[146] = 0x01;
  const int g = AddGroup("1A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  // Unit 1 is split from the chain of units 2 and 3 (relation word bit 15).
  SetUnits({UnitSpec(MakePlacement(0, 4), {{0, s, t, {g}}}, 0, -1, {0x8000 | 2}),
            UnitSpec(MakePlacement(1, 0), {{0, s, t, {g}}}, 0, 3, {0x8000 | 1}),
            UnitSpec(MakePlacement(1, 1), {{0, s, t, {g}}}, 0, 2)});
  EXPECT_EQ(EvaluateUnitDaySpread(1, 1, 0, -1), ' ');  // the set does not apply to splits
  Parameters()[kDaySettingsOffset + 0] = 0x40;
  EXPECT_EQ(EvaluateUnitDaySpread(1, 1, 0, -1), 'E');
  Parameters()[kDaySettingsOffset + 0] = 0;
}

TEST_F(PlacementOrder, SwapsLikeASelectionSort) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int a = AddGroup("1A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(kNotPlaced, {{0, s, t, {a}}}), UnitSpec(kNotPlaced, {{0, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 1), {{0, s, t, {a}}}), UnitSpec(kNotPlaced, {{0, s, t, {a}}}),
            UnitSpec(MakePlacement(0, 2), {{0, s, t, {a}}})});
  Loaded loaded(true);
  ASSERT_EQ(loaded.result, 0);
  // Position 1 takes unit 3 (unit 1 goes to its place), position 2 takes
  // unit 5 (unit 2 goes to position 5): units of one rank need not keep
  // their order.
  const WordTable& order = Working().base.unitPlacementOrder;
  EXPECT_EQ(std::vector<int>(order.begin() + 1, order.end()), (std::vector<int>{3, 5, 1, 4, 2}));
}

TEST_F(Occupancy, GapModeSetsOfAGroup) {
  NewSchool(5, 6, 7);
  SetNonSimultaneousEntry(1, 0, 3);  // the groups' first gap-mode set ties period 1 to period 3
  BuildDayTables();
  SetParameterWord(124, 0x01);       // word 62: the first group set is in force
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  GroupRecord(a)[145] = 1 << 2;      // group 1A uses the first set
  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(MakePlacement(0, 3), {{0, s, t, {a, b}}})});
  {
    Loaded loaded(false);
    ASSERT_EQ(loaded.result, 0);
    EXPECT_EQ(GetCellOccupant(kGroups, a, 1, 1), 1);
    EXPECT_EQ(GetCellOccupant(kGroups, a, 1, 0), 0);  // without the gap sets
    EXPECT_EQ(GetCellOccupant(kGroups, b, 1, 1), 0);  // 1B does not use the set
    EXPECT_EQ(IsCellFreeOfLinkedConflicts(kGroups, a, GetElementTimetableRow(kGroups, a), 1), 0);
    EXPECT_EQ(IsCellFreeOfLinkedConflicts(kGroups, b, GetElementTimetableRow(kGroups, b), 1), 1);
    EXPECT_EQ(GetCellOccupant(kGroups, 9, 1, 1), 0);  // no such row
    EXPECT_EQ(GetCellOccupant(kGroups, a, 30, 1), 0);  // no such cell
  }
  EXPECT_EQ(GetCellOccupant(kGroups, a, 3, 1), 0);  // the tables are freed
  EXPECT_EQ(IsUncoveredGroupGap(0, 1, a), 0);
  SetNonSimultaneousEntry(1, 0, -1);
  SetParameterWord(124, 0);
  BuildDayTables();
}

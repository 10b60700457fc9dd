// The placing order and the shifting search: which group steers the order,
// the units of a cluster, the elements two units share, filling a group's cell, and the helpers of
// the search around one cell.
#include <gtest/gtest.h>

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/change_search.h"
#include "runs/f_fixed_cells.h"
#include "runs/place_change_state.h"
#include "runs/place_units.h"
#include "runs/placing_order.h"
#include "runs/run_frame.h"
#include "runs/run_shorthands.h"
#include "runs/place_one_unit.h"
#include "runs/preference_removal.h"
#include "runs/shifting_search.h"
#include "platform/text1252.h"
#include "services/random.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

constexpr int kQuestionMarksWord = 53;
constexpr int kQuestionMark = 1;
constexpr std::uint8_t kSetChainsDiffer = 0x10;  // the unit's day-rule byte

class PlacingOrder : public fixtures::KeptModelTest {};

TEST_F(PlacingOrder, AllUnitsOrNoIntervalNeverChoosesAGroup) {
  for (const int word : {0x0500, 0x0003}) {  // "Todas" with an interval of 5; choice 3 with no interval
    SearchWeek week;
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
    SearchWeek::SetWord(kOrderWord, word);
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    generator::Run().fillGroup = runs::kNoGroup;
    EXPECT_EQ(runs::PickNextUnitToPlace(1, 1), runs::kNoGroup) << word;
    EXPECT_EQ(generator::Run().fillGroup, runs::kNoGroup);
  }
}

TEST_F(PlacingOrder, NoGroupWithPendingUnits) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
  week.Add({{SearchWeek::Class(week.teacher2, {})}});  // no group
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().fillGroup = week.groupB;
  EXPECT_EQ(runs::ChooseGroupToFill(1), runs::kNoGroupWithPendingUnits);
  EXPECT_EQ(generator::Run().fillGroup, week.groupB);
}

TEST_F(PlacingOrder, UnitsShareElement) {
  SearchWeek week;
  const int multipleGroup = fixtures::AddGroup("M");
  fixtures::MakeMultipleGroup(multipleGroup, 2);
  const int multipleRoom = fixtures::AddElement(model::kRooms, "GIM", "Gimnasio");
  model::RoomRecord(multipleRoom)[150] = 2;
  const int withTeacher = week.Add({{SearchWeek::Class(week.teacher1, {})}});
  const int withRoom = week.Add({{SearchWeek::Class(0, {}, week.room)}});
  const int withGroup = week.Add({{SearchWeek::Class(0, {week.groupA})}});
  const int onlyMultiple = week.Add({{SearchWeek::Class(0, {multipleGroup}, multipleRoom)}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::UnitsShareElement(withTeacher, withTeacher), 1);
  EXPECT_EQ(runs::UnitsShareElement(withRoom, withRoom), 1);
  EXPECT_EQ(runs::UnitsShareElement(withGroup, withGroup), 1);
  EXPECT_EQ(runs::UnitsShareElement(onlyMultiple, onlyMultiple), 0);
  EXPECT_EQ(runs::UnitsShareElement(withTeacher, withGroup), 0);
}

TEST_F(PlacingOrder, FillGroupCellOfACellInUse) {
  SearchWeek week;
  const int placed = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(1, 1)});
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::FillGroupCell(week.groupA, Cell(1, 1), 0), 0);
  EXPECT_EQ(CellOf(placed), Cell(1, 1));
  EXPECT_EQ(CellOf(2), 254);
}

// A chain of two related to an unplaced chain of two and to a placed unit:
// both chains take the cluster id, the placed unit does not; the related
// chain counts once, and only while it had no id.
TEST_F(PlacingOrder, ClusterUnitsAreTheChainAndItsUnplacedRelatives) {
  SearchWeek week;
  const auto c = SearchWeek::Class(week.teacher1, {week.groupA});
  week.Add({{c}, -1, ' ', 2, {3, 5}});
  week.Add({{c}, -1, ' ', 1 | 0x8000});
  week.Add({{c}, -1, ' ', 4, {1}});
  week.Add({{c}, -1, ' ', 3 | 0x8000});
  const int placed = week.Add({{c}, Cell(1, 1), ' ', -1, {1}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::Working().base.unitChainFlags[1] &= ~kSetChainsDiffer;  // taken as a set of like chains
  std::vector<int> ids(static_cast<std::size_t>(placed) + 1, -1);
  int length = 0;
  EXPECT_EQ(runs::MarkClusterUnits(1, length, 7, ids), 1);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(ids, (std::vector<int>{-1, 7, 7, 7, 7, -1}));
  EXPECT_EQ(runs::MarkClusterUnits(1, length, 8, ids), 0);
  EXPECT_EQ(ids, (std::vector<int>{-1, 8, 8, 8, 8, -1}));
  // A set whose chains differ keeps its relatives out of the cluster.
  model::Working().base.unitChainFlags[1] |= kSetChainsDiffer;
  ids.assign(ids.size(), -1);
  EXPECT_EQ(runs::MarkClusterUnits(1, length, 9, ids), 0);
  EXPECT_EQ(ids, (std::vector<int>{-1, 9, 9, -1, -1, -1}));
  EXPECT_EQ(runs::MarkRelatedUnplacedUnits(1), 1);
}

// Group 1A is free only at period 0 of Monday to Wednesday. Two related
// units, each with its own teacher, can take only Monday and only Tuesday,
// a third unit only Wednesday: the cluster of the two may use both days,
// so nothing is in trouble and nothing is placed. When their subject asks
// for alternate days (essential for two classes) the two usable days are
// consecutive: the cluster is tight and is placed at once.
TEST_F(PlacingOrder, ARelatedUnitBringsItsCellsToTheCluster) {
  constexpr int kSpreadByte = 145;
  constexpr int kTwoDaysWord = 38;
  for (const int mode : {0, 1}) {
    SearchWeek week;
    std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(week.groupA));
    for (int c = 0; c < kCells; ++c) model::SetGridMark(grid, c / kPeriods, c % kPeriods, c % kPeriods == 0 && c / kPeriods < 3 ? 0 : 3);
    model::SubjectRecord(week.subject)[kSpreadByte] = static_cast<std::uint8_t>(mode);
    SearchWeek::SetWord(kTwoDaysWord, 2);
    const int monday = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, -1, ' ', -1, {2}});
    const int tuesday = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, -1, ' ', -1, {1}});
    const int wednesday = week.Add({{SearchWeek::Class(week.teacher3, {week.groupA})}});
    SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
    SearchWeek::OnlyCells(week.teacher2, {Cell(1, 0)});
    SearchWeek::OnlyCells(week.teacher3, {Cell(2, 0)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    for (int u : {monday, tuesday}) model::Working().base.unitChainFlags[u] &= ~kSetChainsDiffer;  // like classes
    services::SeedRandomWith(2);
    runs::ChooseGroupToFill(1);
    EXPECT_EQ(CellOf(monday), mode == 0 ? 254 : Cell(0, 0)) << mode;
    EXPECT_EQ(CellOf(tuesday) == 254, mode == 0) << mode;
    EXPECT_EQ(CellOf(wednesday), 254) << mode;
  }
}

TEST_F(PlacingOrder, RandomOccupiedCell) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(2, 3)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::RandomOccupiedCell(model::GetElementTimetableRow(model::kGroups, week.groupB)), kCells - 1);
  EXPECT_EQ(runs::RandomOccupiedCell(model::GetElementTimetableRow(model::kGroups, week.groupA)), Cell(2, 3) - 1);
}

// In a school of one shift no half day can be emptied: only first and last
// periods may be freed, and a teacher without such conditions keeps its day.
TEST_F(PlacingOrder, FreeTeacherHalfDayInOneShift) {
  SearchWeek week;  // one shift
  for (int d = 0; d < kDays; ++d) week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}, Cell(d, 2)});
  const int unit = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const model::ByteTable cells = model::Working().base.unitCellTable;
  // Force the free-half-day condition: the minimum of free mornings reached.
  model::Working().base.teacherHalfDayLimits[0][2 * week.teacher1] = 1;
  EXPECT_LT(runs::FreeTeacherHalfDay(week.teacher1, Cell(0, 3), 0, 3, 0, unit, 0), 0);
  EXPECT_EQ(model::Working().base.unitCellTable, cells);
}

TEST_F(PlacingOrder, APlacedUnitIsPlacedAtOnce) {
  SearchWeek week;
  const int placed = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::PlaceWithRetries(placed, 4), 1);
  EXPECT_EQ(runs::PlaceOneUnit(placed, 4, 0), 1);
  EXPECT_EQ(CellOf(placed), Cell(0, 0));
}

// Ana has a "?" at Monday 1 and has lost one of the two "?" she may lose:
// the exchange never takes her.
TEST_F(PlacingOrder, TheQuestionMarkExchangeSkipsATeacherWithMarksLeft) {
  SearchWeek week;
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(week.teacher1));
  model::SetGridMark(grid, 0, 1, kQuestionMark);
  model::SetGridMark(grid, 0, 4, kQuestionMark);
  const int lost = week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}, Cell(0, 4)});
  const int unit = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
  SearchWeek::OnlyCells(week.teacher2, {Cell(0, 1)});
  std::uint8_t* groupGrid = model::AvailabilityGrid(model::GroupRecord(week.groupA));
  for (int c = 0; c < kCells; ++c) {
    if (c != Cell(0, 1)) model::SetGridMark(groupGrid, c / kPeriods, c % kPeriods, 3);
  }
  SearchWeek::SetWord(kQuestionMarksWord, 2);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().maxPreferencesToRemove = 1;
  services::SeedRandomWith(5);
  EXPECT_EQ(runs::ExchangeLostQuestionMark(unit, 0), 0);
  EXPECT_EQ(CellOf(lost), Cell(0, 4));
  EXPECT_EQ(CellOf(unit), 254);
}

// The question before a teacher loses a "?" names the teacher as written
// (accents and all), the day, and the period with its label and times.
TEST_F(PlacingOrder, TheQuestionMarkQuestionNamesTheTeacherTheDayAndThePeriod) {
  SearchWeek week;
  const int teacher = fixtures::AddElement(model::kTeachers, "BNU", platform::Cp1252FromUtf8("Begoña Núñez"));
  week.Write();
  const std::string text = runs::QuestionMarkRemovalText(teacher, Cell(1, 2));
  EXPECT_NE(text.find("Begoña Núñez"), std::string::npos) << text;
  const std::size_t day = text.find("\nDía: Martes\n");
  ASSERT_NE(day, std::string::npos) << text;
  const std::string period = text.substr(day + std::string("\nDía: Martes\n").size());
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + 2]);
  EXPECT_EQ(period.rfind(std::string("Hora: 3(") + label + "). ", 0), 0u) << period;
}

// Every move aside redraws the run's clock on line 21, except while
// Quitar huecos/Indefinido runs, whose clock stands elsewhere.
TEST_F(PlacingOrder, AMoveAsideRedrawsTheClockOutsideTheGapRemover) {
  SearchWeek week;
  const int placed = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs_test::RecordingPanel panel;
  for (const int mode : {runs::kRunPlaceChange, runs::kRunRemoveGaps}) {
    generator::Run().runMode = mode;
    panel.texts.clear();
    EXPECT_EQ(runs::MoveAsideAndPlace(placed, Cell(1, 1), placed, 0), 1);
    bool clock = false;
    for (const runs_test::DrawnText& t : panel.texts) clock |= t.line == 21 && t.column == 9;
    EXPECT_EQ(clock, mode != runs::kRunRemoveGaps) << "run mode " << mode;
  }
  EXPECT_EQ(CellOf(placed), Cell(0, 0));
}

// A multiple room of two places holding one class at the cell keeps no
// second class out: nothing has to move for it. An ordinary room names the
// class it holds.
TEST_F(PlacingOrder, TheShiftingSearchMovesNothingOutOfAMultipleRoomWithRoomLeft) {
  const fixtures::MultipleRoomSchool r = fixtures::NewMultipleRoomSchool();
  const int other = fixtures::AddElement(model::kTeachers, "DEF", "Profesor");
  const int plain = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  const int monday1 = model::MakePlacement(0, 1);
  fixtures::SetUnits({fixtures::UnitSpec(monday1, {{r.multiple, r.s.subject, r.teacher, {r.s.groupA}}}),
                      fixtures::UnitSpec(model::kNoCell, {{r.multiple, r.s.subject, other, {r.s.groupB}}}),
                      fixtures::UnitSpec(monday1, {{plain, r.s.subject, other, {r.s.groupB}}})});
  fixtures::Loaded loaded(true, 2, 32);
  ASSERT_EQ(loaded.result, 0);
  const int cell = 1;  // Monday, second period
  ASSERT_EQ(CellOf(1), cell);
  EXPECT_EQ(runs::UnitToMoveForRoom(2, r.multiple, cell), 0);
  EXPECT_EQ(runs::UnitToMoveForRoom(2, plain, cell), 3);
}

// Group 1A is free only at period 0 of Monday to Wednesday and has three
// pending units. When each unit can take one of the cells, the group is in
// no trouble (2); when one unit is the only candidate of all three cells
// (more days than its cluster's size, nobody else to fill them) and the
// others can take none, period 0 and two of the days lack demand: problems
// (0).
TEST_F(PlacingOrder, ATooNarrowGroupIsInTrouble) {
  for (const bool narrow : {false, true}) {
    SearchWeek week;
    std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(week.groupA));
    for (int c = 0; c < kCells; ++c) model::SetGridMark(grid, c / kPeriods, c % kPeriods, c % kPeriods == 0 && c / kPeriods < 3 ? 0 : 3);
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
    week.Add({{SearchWeek::Class(week.teacher3, {week.groupA})}});
    if (!narrow) SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
    SearchWeek::OnlyCells(week.teacher2, {narrow ? Cell(3, 3) : Cell(1, 0)});
    SearchWeek::OnlyCells(week.teacher3, {narrow ? Cell(3, 3) : Cell(2, 0)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    services::SeedRandomWith(2);
    EXPECT_EQ(runs::ChooseGroupToFill(1), narrow ? 0 : 2) << narrow;
    EXPECT_EQ(generator::Run().fillGroup, week.groupA);
  }
}

// Group 1A is free only at period 0 of Monday to Wednesday and has three
// pending units of its subject, each able to take any of the three cells:
// no trouble (2). When a staggering column of the subject allows one class
// in the day's periods, the band cannot take the three free cells: the
// group is in trouble (0).
TEST_F(PlacingOrder, ABandBelowItsFreeCellsPutsAFullGroupInTrouble) {
  constexpr int kColumnLimits = 512;  // 8 signed bytes per period, one per column
  constexpr int kColumnModes = 1184;
  constexpr int kSubjectColumns = 146;
  constexpr int kAlways = 3;
  for (const bool band : {false, true}) {
    SearchWeek week;
    std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(week.groupA));
    for (int c = 0; c < kCells; ++c) model::SetGridMark(grid, c / kPeriods, c % kPeriods, c % kPeriods == 0 && c / kPeriods < 3 ? 0 : 3);
    std::uint8_t* parameters = model::Parameters();
    for (int p = 0; p < kPeriods; ++p) parameters[kColumnLimits + 8 * p] = p == 0 ? 1 : 0xFF;
    parameters[kColumnModes] = kAlways;
    model::SubjectRecord(week.subject)[kSubjectColumns] = band ? 0x01 : 0;
    for (int t : {week.teacher1, week.teacher2, week.teacher3}) week.Add({{SearchWeek::Class(t, {week.groupA})}});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    services::SeedRandomWith(2);
    EXPECT_EQ(runs::ChooseGroupToFill(1), band ? 0 : 2) << band;
  }
}

// The unit can only go where group A's class of Bea stands, and Bea's other
// cell holds group A's class of Carlos: the reshuffle frees Bea's cell a
// level deeper and places all three when Carlos has a cell left; else every
// class stands where it stood and the unit stays out.
TEST_F(PlacingOrder, TheReshuffleFreesTheCellOfABlockerOneLevelDeeper) {
  for (const bool carlosCanMove : {true, false}) {
    SearchWeek week;
    SearchWeek::OnlyCells(week.teacher1, {Cell(0, 0)});
    SearchWeek::OnlyCells(week.teacher2, {Cell(0, 0), Cell(1, 0)});
    SearchWeek::OnlyCells(week.teacher3, carlosCanMove ? std::vector<int>{Cell(1, 0), Cell(2, 0)} : std::vector<int>{Cell(1, 0)});
    const int unit = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    const int bea = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0)});
    const int carlos = week.Add({{SearchWeek::Class(week.teacher3, {week.groupA})}, Cell(1, 0)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    services::SeedRandomWith(3);
    EXPECT_EQ(runs::MultiUnitReshuffle(unit, 0), carlosCanMove ? 1 : 0) << carlosCanMove;
    if (carlosCanMove) {
      EXPECT_EQ(std::vector<int>({CellOf(unit), CellOf(bea), CellOf(carlos)}), std::vector<int>({Cell(0, 0), Cell(1, 0), Cell(2, 0)}));
    } else {
      EXPECT_EQ(std::vector<int>({CellOf(unit), CellOf(bea), CellOf(carlos)}), std::vector<int>({254, Cell(0, 0), Cell(1, 0)}));
    }
  }
}

// A list whose second unit finds no cell leaves the first one out again.
TEST_F(PlacingOrder, AListThatCannotBePlacedLeavesEveryUnitOut) {
  SearchWeek week;
  SearchWeek::OnlyCells(week.teacher2, {Cell(0, 0)});
  const int first = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  const int second = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}, Cell(0, 0), 'F'});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs::ReshuffleList list{};
  list[0] = {first, 254};
  list[1] = {second, 254};
  EXPECT_EQ(runs::PlaceListByBacktracking(list, 2), 0);
  EXPECT_EQ(CellOf(first), 254);
  EXPECT_EQ(CellOf(second), 254);
}

// A placed unit moved to the front of the placing order releases the cells
// fixed with "f" of a group that has no unit left to place.
TEST_F(PlacingOrder, CompactingReleasesTheFFixedCellsOfAFinishedGroup) {
  SearchWeek week;
  const int fixed = AddClass(week, week.teacher1, week.groupA, Cell(0, 0), 'f');
  const int last = AddClass(week, week.teacher2, week.groupA, -1);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  runs::PlaceChange().fFixedCells = {{week.groupA, Cell(0, 0)}};
  runs::PlaceChange().fFixedListExists = true;
  std::uint8_t& fixedFlags = model::Working().base.unitRunFlags[static_cast<std::size_t>(fixed)];
  fixedFlags |= 0x01;  // kept in its cell for the run
  generator::PlaceUnit(last, Cell(1, 0));
  ASSERT_EQ(CellOf(last), Cell(1, 0));
  int position = generator::Run().firstPending;
  while (runs::UnitAt(position) != last) ++position;
  EXPECT_EQ(runs::CompactPlacedUnits(position), 2);
  EXPECT_EQ(fixedFlags & 0x01, 0) << "1A has no unit left to place";
  runs::FreeFFixedGroupCells();
  runs::FreeRunTables();
}

// In Poner/Cambiar a unit placed and moved to the front of the placing order
// makes the timetable the best so far (snapshot 0) when it is.
TEST_F(PlacingOrder, CompactingInPonerCambiarRecordsTheBestTimetable) {
  SearchWeek week;
  const int first = AddClass(week, week.teacher1, week.groupA, -1);
  AddClass(week, week.teacher2, week.groupA, -1);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  generator::RunState& run = generator::Run();
  run.phases[runs::kPlaceChangeSwitch] = 1;
  runs::PlaceChange().bestUnplaced = runs::kNoBestYet;
  generator::PlaceUnit(first, Cell(0, 0));
  int position = run.firstPending;
  while (runs::UnitAt(position) != first) ++position;
  EXPECT_EQ(runs::CompactPlacedUnits(position), 2);
  EXPECT_EQ(runs::PlaceChange().bestUnplaced, 1);
  int out = first;
  generator::RemoveUnit(out);
  generator::RestoreTimetableSnapshot(0);
  EXPECT_EQ(CellOf(first), Cell(0, 0)) << "the best timetable holds the placed unit";
  run.phases[runs::kPlaceChangeSwitch] = 0;
  runs::PlaceChange() = runs::PlaceChangeState{};
  runs::FreeRunTables();
}

}  // namespace

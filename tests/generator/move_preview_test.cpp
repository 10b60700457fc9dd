// The preview of a unit's move in the editor: the units to displace with the
// element where they conflict, the messages that stand alone, the list's
// limit of 40, the broken conditions it lists, and the working timetable and
// unit entry lists as they were once the preview ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "generator/generator.h"
#include "generator/engine_tables.h"
#include "model/model.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "tests/generator/engine_week.h"

using namespace engine_test;
using generator::Preview;
using generator::PreviewUnitMove;

namespace {

constexpr int kEditorBuild = 0x81;  // the snapshots keep the unit entry lists
constexpr int kStepSnapshot = 3;

class MovePreviewTest : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    Preview() = generator::MovePreview{};
    Preview().settings.options = generator::kPreviewListConditions;
    Preview().settings.columns = 30;
  }
  void TearDown() override {
    model::CurrentRunOptions() = model::RunOptions{};
    services::ShellState().programFlags &= ~generator::kRemoveUnfixedRoomsFlag;
    KeptModelTest::TearDown();
  }
};

// What the editor does before its previews.
void StartEditing() {
  model::CurrentRunOptions().editorFlag = true;
  generator::SaveTimetableSnapshot(kStepSnapshot);
}

struct Listed {
  int code, value, element;
  bool operator==(const Listed&) const = default;
};

std::vector<Listed> List() {
  std::vector<Listed> out;
  for (int i = 0; i < Preview().count; ++i) {
    const generator::PreviewEntry& e = Preview().entries[static_cast<std::size_t>(i)];
    out.push_back({e.code, e.value, e.element});
  }
  return out;
}

// Everything the preview may touch: the units' cells, the element
// timetable and the unit entry lists.
struct State {
  std::vector<std::uint8_t> cells;
  std::vector<std::vector<std::int16_t>> rows;
  std::vector<std::uint8_t> entries;
  bool operator==(const State&) const = default;
};

State Snapshot() {
  State s;
  const model::BaseTables& b = model::Working().base;
  s.cells.assign(b.unitCellTable.begin(), b.unitCellTable.end());
  for (const auto& m : b.matrix) s.rows.emplace_back(m.begin(), m.end());
  const std::uint8_t* data = model::TableData(model::kUnitTable);
  s.entries.assign(data, data + model::TableUsedLength(model::kUnitTable));
  return s;
}

TEST_F(MovePreviewTest, OwnCellAndDisplacedChains) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(0, 0)});
  // A chain of two classes of 1A at periods 1 and 2 of Tuesday.
  const int first = week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupA})}, Cell(1, 1), ' ', 3});
  const int second = week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupA})}, Cell(1, 2), ' ', 2});
  BuiltWeek built(week, kEditorBuild);
  ASSERT_EQ(built.result, 0);
  StartEditing();
  const State before = Snapshot();

  PreviewUnitMove(unit, Cell(0, 0));
  EXPECT_EQ(Preview().count, 0);

  PreviewUnitMove(unit, Cell(1, 2));
  const std::vector<Listed> expected = {{generator::kPreviewGroup, second, week.groupA},
                                        {generator::kPreviewGroup, first, week.groupA}};
  EXPECT_EQ(List(), expected);
  EXPECT_EQ(Preview().displaced, 2);
  EXPECT_EQ(Snapshot(), before);
  int code = 0;
  int element = 0;
  EXPECT_EQ(generator::FindMoveConflict(unit, Cell(1, 2), code, element), second);
  EXPECT_EQ(code, generator::kPreviewGroup);

  // Without the listing of conditions the list is emptied, the count stays.
  Preview().settings.options = 0;
  PreviewUnitMove(unit, Cell(1, 2));
  EXPECT_EQ(Preview().count, 0);
  EXPECT_EQ(Preview().displaced, 2);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MovePreviewTest, ChainThatDoesNotFitTheDay) {
  EngineWeek week;
  const int first = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(0, 0), ' ', 2});
  week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(0, 1), ' ', 1});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupB})}, Cell(2, 5)});
  BuiltWeek built(week, kEditorBuild);
  ASSERT_EQ(built.result, 0);
  StartEditing();
  const State before = Snapshot();
  PreviewUnitMove(first, Cell(2, kPeriods - 1));
  const std::vector<Listed> expected = {{generator::kPreviewChain, 0, 0}};
  EXPECT_EQ(List(), expected);
  EXPECT_EQ(Preview().widest, 30);
  EXPECT_EQ(Preview().displaced, 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MovePreviewTest, TheListStopsAtFortyAndTheUnitStaysOut) {
  EngineWeek week;
  std::vector<int> groups;
  for (int i = 0; i < 45; ++i) groups.push_back(fixtures::AddGroup(("G" + std::to_string(i)).c_str()));
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, groups)}, Cell(0, 0)});
  for (int g : groups) week.Add({{EngineWeek::Class(0, 0, {g})}, Cell(3, 3)});
  BuiltWeek built(week, kEditorBuild);
  ASSERT_EQ(built.result, 0);
  StartEditing();
  const State before = Snapshot();
  PreviewUnitMove(unit, Cell(3, 3));
  EXPECT_EQ(Preview().count, generator::kPreviewEntries);
  EXPECT_EQ(Preview().displaced, generator::kPreviewEntries);
  for (const Listed& l : List()) EXPECT_EQ(l.code, generator::kPreviewGroup);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MovePreviewTest, IncompatibleUnitAndRoomGivenUp) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(0, 0), ' ', -1, 0, {3}});
  const int inRoom = week.Add({{EngineWeek::Class(week.roomA, week.teacher2, {week.groupB})}, Cell(2, 1)});
  const int incompatible = week.Add({{EngineWeek::Class(week.roomR, week.teacher3, {week.groupC})}, Cell(4, 0), ' ', -1, 0, {1}});
  BuiltWeek built(week, kEditorBuild);
  ASSERT_EQ(built.result, 0);
  StartEditing();
  const State before = Snapshot();

  PreviewUnitMove(unit, Cell(4, 3));
  const std::vector<Listed> incompatibleDay = {{generator::kPreviewIncompatible, incompatible, unit}};
  EXPECT_EQ(List(), incompatibleDay);

  PreviewUnitMove(unit, Cell(2, 1));
  const std::vector<Listed> room = {{generator::kPreviewRoom, inRoom, week.roomA}};
  EXPECT_EQ(List(), room);
  EXPECT_EQ(Snapshot(), before);

  // "Quitar aulas no fijas": the class gives up the room instead, listed as
  // "Aulas no fijas"; the entry gets its room back with the restore.
  services::ShellState().programFlags |= generator::kRemoveUnfixedRoomsFlag;
  PreviewUnitMove(unit, Cell(2, 1));
  ASSERT_EQ(Preview().count, 1);
  EXPECT_EQ(Preview().entries[0].code, generator::kPreviewConditionBase + 87);
  EXPECT_EQ(Preview().displaced, 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(MovePreviewTest, TeachersWhoseTimetableChanges) {
  EngineWeek week;
  const int unit = week.Add({{EngineWeek::Class(week.roomA, week.teacher1, {week.groupA})}, Cell(0, 0)});
  week.Add({{EngineWeek::Class(week.roomR, week.teacher2, {week.groupA})}, Cell(1, 1)});
  BuiltWeek built(week, kEditorBuild);
  ASSERT_EQ(built.result, 0);
  StartEditing();
  generator::PreviewSettings& s = Preview().settings;
  s.options = generator::kPreviewCountTeachers;
  s.charWidth = 8;
  s.lineHeight = 16;
  s.windowWidth = 2 * 8 + (3 * 8 + 1) * (kDays + 1);  // one timetable per row
  PreviewUnitMove(unit, Cell(1, 1));
  // Teachers 1 and 2 change: two rows of ((16 + 3) * (6 + 3)) / 17 + 1 = 11.
  EXPECT_EQ(Preview().extraHeight, 2 * 11);
  PreviewUnitMove(unit, Cell(3, 3));
  EXPECT_EQ(Preview().extraHeight, 11);
}

TEST_F(MovePreviewTest, AnyPreviewLeavesTheWorkingTimetableAsItWas) {
  EngineWeek week;
  std::vector<int> units;
  const std::vector<int> teachers = {week.teacher1, week.teacher2, week.teacher3, week.teacher4};
  const std::vector<int> groups = {week.groupA, week.groupB, week.groupC, week.multipleGroup};
  const std::vector<int> rooms = {week.roomR, week.roomA, week.multipleRoom, 0};
  for (int i = 0; i < 24; ++i) {
    const int cell = (i * 7) % (kDays * kPeriods);
    units.push_back(week.Add({{EngineWeek::Class(rooms[static_cast<std::size_t>(i % 4)], teachers[static_cast<std::size_t>(i % 4)],
                                                 {groups[static_cast<std::size_t>((i / 4) % 4)]})},
                              i % 5 == 4 ? -1 : cell, i % 6 == 5 ? 'f' : ' '}));
  }
  BuiltWeek built(week, kEditorBuild);
  ASSERT_EQ(built.result, 0);
  StartEditing();
  const State before = Snapshot();
  services::SeedRandomWith(7);
  for (int i = 0; i < 200; ++i) {
    Preview().settings.options = i % 4;
    if (i % 3 == 0) services::ShellState().programFlags ^= generator::kRemoveUnfixedRoomsFlag;
    const int unit = units[static_cast<std::size_t>(services::RandomBelow(static_cast<int>(units.size())))];
    PreviewUnitMove(unit, services::RandomBelow(kDays * kPeriods));
    ASSERT_EQ(Snapshot(), before) << "preview " << i << " of unit " << unit;
  }
}

// The staggering is tested on the classes of the day group that stay placed:
// a related unit that the move displaces does not hide a band over its
// maximum.
TEST_F(MovePreviewTest, StaggeringCountsThePlacedClassesOfTheDayGroup) {
  constexpr int kStaggeringLimits = 512;  // per period and column, -1 the band above goes on
  EngineWeek week;
  model::SubjectRecord(week.subject)[146] = 1;  // staggering column 0
  for (int p = 0; p < kPeriods; ++p) model::Parameters()[kStaggeringLimits + 8 * p] = p == 0 ? 1 : 0xFF;
  const int unit = week.Add({{EngineWeek::Class(0, week.teacher1, {week.groupA})}, Cell(0, 0), ' ', -1, 0, {2, 3}});
  week.Add({{EngineWeek::Class(0, week.teacher2, {week.groupB})}, Cell(1, 0), ' ', -1, 0, {1, 3}});
  const int displaced = week.Add({{EngineWeek::Class(0, week.teacher3, {week.groupC})}, Cell(2, 0), ' ', -1, 0, {1, 2}});
  BuiltWeek built(week, kEditorBuild);
  ASSERT_EQ(built.result, 0);
  StartEditing();

  PreviewUnitMove(unit, Cell(2, 3));
  const std::vector<Listed> expected = {{generator::kPreviewIncompatible, displaced, unit},
                                        {generator::kPreviewConditionBase + 94, 0, 0}};
  EXPECT_EQ(List(), expected);
  EXPECT_EQ(Preview().displaced, 1);
  // With the band's maximum at 2 the two placed classes keep it.
  model::Parameters()[kStaggeringLimits] = 2;
  PreviewUnitMove(unit, Cell(2, 3));
  EXPECT_EQ(List().size(), 1U);
}

}  // namespace

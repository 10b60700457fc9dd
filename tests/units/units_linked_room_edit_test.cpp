// The room edit of the units window with "Seguidas": the room chosen for a
// class goes to the same class of the chain's other units that are free
// for it, and "Ir a Sin aula" then moves to the one still without room.
#include <gtest/gtest.h>

#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kRoomOptionsPreference = 119;
constexpr int kGoToNoRoomOption = 0x08;
constexpr int kAssignChain = 421;  // "Seguidas"

int RoomOfUnit(int unit) {
  int room = -1;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { room = e.room; });
  return room;
}

bool Changed(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 0) & model::kUnitMarkM) != 0; }

TEST_F(UnitsWindowTest, AChainTakesTheRoomWhereItIsFreeAndTheCursorGoesToTheClassStillWithout) {
  fixtures::NewSchool(5, 6, 7);
  const int mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  const int g1a = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  const int g1b = fixtures::AddElement(model::kGroups, "1B", "Primero B");
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  const int a1 = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  const int a2 = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  const int busyCell = model::MakePlacement(0, 1);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, mat, ana, {g1a}}}, 0, 2),
                      UnitSpec(busyCell, {{0, mat, ana, {g1a}}}, 0, 3),
                      UnitSpec(model::MakePlacement(0, 2), {{a2, mat, ana, {g1a}}}, 0, 4),
                      UnitSpec(0x0FE, {{0, mat, ana, {g1a}}}, 0, 1),
                      UnitSpec(busyCell, {{a1, len, lui, {g1b}}})});
  services::pref::SetByte(kRoomOptionsPreference, kGoToNoRoomOption);
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, 68, 1 | (5 << 16));
  for (int u = 1; u <= 5; ++u) {
    const model::Words record = model::UnitRelationRecordAt(u);
    model::SetWordAt(record, 0, model::WordAt(record, 0) & ~model::kUnitMarkM);
  }
  units::PutCursorOnListRow(0);
  const std::vector<units::RowItem> items = units::UnitRowItems(1);
  for (std::size_t c = 0; c < items.size(); ++c) {
    if (items[c].kind == model::kItemRoom) units::MoveListCursor(static_cast<int>(c), 0);
  }
  OnDialog("ElijaAulaUn", [a1](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kRooms, a1));
    d.Click(kAssignChain);
  });
  Command(1458);
  EXPECT_EQ(RoomOfUnit(1), a1);
  EXPECT_EQ(RoomOfUnit(2), 0) << "A1 is busy at its cell";
  EXPECT_EQ(RoomOfUnit(3), a2) << "it has a room already";
  EXPECT_EQ(RoomOfUnit(4), a1);
  EXPECT_TRUE(Changed(4));
  EXPECT_FALSE(Changed(2));
  EXPECT_EQ(CursorUnit(), 2);
  EXPECT_EQ(units::ItemAtCursor().kind, model::kItemRoom);
  Close();
}

}  // namespace
}  // namespace unitstest

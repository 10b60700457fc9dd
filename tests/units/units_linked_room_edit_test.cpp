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

struct LinkedSchool {
  int mat, len, g1a, g1b, a1, a2, ana, lui;
};

LinkedSchool NewLinkedSchool() {
  fixtures::NewSchool(5, 6, 7);
  LinkedSchool s{};
  s.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  s.g1a = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  s.g1b = fixtures::AddElement(model::kGroups, "1B", "Primero B");
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  s.a1 = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  s.a2 = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  s.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  s.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  return s;
}

class LinkedRoomEdit : public UnitsWindowTest {
 protected:
  // Opens the window on every unit, unmarked, with "Ir a Sin aula" on, and
  // gives the first unit's class room A1 with "Seguidas" from the room dialog.
  void GiveTheFirstUnitA1ForItsChain(const LinkedSchool& s, int units);
};

void LinkedRoomEdit::GiveTheFirstUnitA1ForItsChain(const LinkedSchool& s, int units) {
  services::pref::SetByte(kRoomOptionsPreference, kGoToNoRoomOption);
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, 68, 1 | (units << 16));
  for (int u = 1; u <= units; ++u) {
    const model::Words record = model::UnitRelationRecordAt(u);
    model::SetWordAt(record, 0, model::WordAt(record, 0) & ~model::kUnitMarkM);
  }
  units::PutCursorOnListRow(0);
  const std::vector<units::RowItem> items = units::UnitRowItems(1);
  for (std::size_t c = 0; c < items.size(); ++c) {
    if (items[c].kind == model::kItemRoom) units::MoveListCursor(static_cast<int>(c), 0);
  }
  OnDialog("ElijaAulaUn", [&s](DialogDriver& d) {
    d.ClickRow(200, model::OrderPositionOf(model::kRooms, s.a1));
    d.Click(kAssignChain);
  });
  Command(1458);
}

TEST_F(LinkedRoomEdit, AChainTakesTheRoomWhereItIsFreeAndTheCursorGoesToTheClassStillWithout) {
  const LinkedSchool s = NewLinkedSchool();
  const int busyCell = model::MakePlacement(0, 1);
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, s.mat, s.ana, {s.g1a}}}, 0, 2),
                      UnitSpec(busyCell, {{0, s.mat, s.ana, {s.g1a}}}, 0, 3),
                      UnitSpec(model::MakePlacement(0, 2), {{s.a2, s.mat, s.ana, {s.g1a}}}, 0, 4),
                      UnitSpec(0x0FE, {{0, s.mat, s.ana, {s.g1a}}}, 0, 1),
                      UnitSpec(busyCell, {{s.a1, s.len, s.lui, {s.g1b}}})});
  GiveTheFirstUnitA1ForItsChain(s, 5);
  EXPECT_EQ(RoomOfUnit(1), s.a1);
  EXPECT_EQ(RoomOfUnit(2), 0) << "A1 is busy at its cell";
  EXPECT_EQ(RoomOfUnit(3), s.a2) << "it has a room already";
  EXPECT_EQ(RoomOfUnit(4), s.a1);
  EXPECT_TRUE(Changed(4));
  EXPECT_FALSE(Changed(2));
  EXPECT_EQ(CursorUnit(), 2);
  EXPECT_EQ(units::ItemAtCursor().kind, model::kItemRoom);
  Close();
}

// With every linked class given a room, the search goes on from the class
// of the nearest linked unit below the cursor: the class without room of
// another subject between the two is passed over.
TEST_F(LinkedRoomEdit, WithNoLinkedClassLeftWithoutRoomTheSearchGoesOnFromTheNextLinkedUnit) {
  const LinkedSchool s = NewLinkedSchool();
  fixtures::SetUnits({UnitSpec(model::MakePlacement(0, 0), {{0, s.mat, s.ana, {s.g1a}}}, 0, 3),
                      UnitSpec(model::MakePlacement(1, 0), {{0, s.len, s.lui, {s.g1b}}}),
                      UnitSpec(model::MakePlacement(0, 2), {{s.a2, s.mat, s.ana, {s.g1a}}}, 0, 1),
                      UnitSpec(model::MakePlacement(2, 0), {{0, s.len, s.lui, {s.g1b}}})});
  GiveTheFirstUnitA1ForItsChain(s, 4);
  EXPECT_EQ(RoomOfUnit(1), s.a1);
  EXPECT_EQ(RoomOfUnit(3), s.a2);
  EXPECT_EQ(CursorUnit(), 4);
  EXPECT_EQ(units::ItemAtCursor().kind, model::kItemRoom);
  Close();
}

}  // namespace
}  // namespace unitstest

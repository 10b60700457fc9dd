// The commands over units without a group: "Poner unidades simples sin
// grupo" (each unit into the best cell of its teacher) and "Poner
// asignatura sin grupo" (a subject's units spread over the cells), each
// leaving one undo entry of its own.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/runs.h"
#include "runs/simple_units_without_group.h"
#include "services/random.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kList = 200;
constexpr int kNumberEdit = 31;

constexpr int kUndoSubjectWithoutGroup = 62;  // "Poner asignatura sin grupo"
constexpr int kUndoSimpleUnits = 63;          // "Poner unidades simples sin grupo"

class GroupLessUnits : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  }
  void TearDown() override {
    model::FreeUndoBuffers();
    CommandTest::TearDown();
  }
  // The command left exactly one undo entry, with its action.
  static void ExpectOneUndoEntry(int action) {
    EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, action);
    EXPECT_EQ(model::UndoSlotOfAge(1), -1);
  }
};

// A guard subject with one unit of Ana; Ana teaches 1A on Tuesday at
// periods 1 and 3 and on Thursday at period 2.
struct GuardGapWeek {
  GuardGapWeek() {
    guard = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(1, 1)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(1, 3)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(3, 2)});
    unit = week.Add({{fixtures::EntryWords{0, guard, week.teacher1, {}}}});
  }
  SearchWeek week;
  int guard = 0, unit = 0;
};

TEST_F(GroupLessUnits, ASimpleUnitTakesTheTeachersGapFirst) {
  GuardGapWeek s;
  s.week.Write();
  OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.ClickRow(kList, 1);  // the guard subject
    d.Click(kOk);
  });
  model::Model().modifiedFlags = model::kLoadedFlags;
  runs::SimpleUnitsPlaced done;
  EXPECT_EQ(runs::PlaceSimpleUnitsWithoutGroup(&done), 1);
  EXPECT_EQ(PlacedCell(s.unit), Cell(1, 2));  // Tuesday's gap
  ExpectOneUndoEntry(kUndoSimpleUnits);
  // The placed unit is a change to save.
  EXPECT_NE(model::Model().modifiedFlags & model::kModifiedData, 0);
  EXPECT_EQ(runs::SimpleUnitsPlacedText(done), "Unidades simples sin grupo puestas: 1 de 1");
}

TEST_F(GroupLessUnits, CellKeysOfASimpleUnit) {
  GuardGapWeek s;
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  const int t = s.week.teacher1;
  // Tuesday holds two classes, Monday none (load 48).
  EXPECT_LT(runs::SimpleUnitCellKey(t, Cell(1, 4), 2), runs::SimpleUnitCellKey(t, Cell(0, 2), 2));
  // Equal load, shift and edge: class 2 before class 3.
  EXPECT_LT(runs::SimpleUnitCellKey(t, Cell(1, 4), 2), runs::SimpleUnitCellKey(t, Cell(1, 4), 3));
  // The first and last periods of the shift come after the others.
  EXPECT_LT(runs::SimpleUnitCellKey(t, Cell(3, 3), 4), runs::SimpleUnitCellKey(t, Cell(3, 0), 4));
  EXPECT_LT(runs::SimpleUnitCellKey(t, Cell(3, 4), 4), runs::SimpleUnitCellKey(t, Cell(3, 5), 4));
  EXPECT_EQ(runs::SimpleUnitCellClass(t, Cell(1, 2), 0), 1);
  EXPECT_EQ(runs::SimpleUnitCellClass(t, Cell(1, 2), 0x40), 255);
}

TEST_F(GroupLessUnits, NoSubjectWithoutGroupToPlace) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  week.Write();
  EXPECT_EQ(runs::PlaceSubjectWithoutGroup(), 0);
  const auto& shown = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No hay unidades sin grupo, simples y sin incompatibilidades sin poner");
}

// With a minimum of 0 every unit is given by the second phase: the gap of
// its teacher first.
TEST_F(GroupLessUnits, ASubjectsUnitsFillTheGapsWithMinimumZero) {
  GuardGapWeek s;
  s.week.Write();
  OnDialog("ElijaDato", [](DialogDriver& d) { d.Click(kOk); });
  OnDialog("PideNumeroEntre", [](DialogDriver& d) {
    d.SetText(kNumberEdit, "0");
    d.Click(kOk);
  });
  services::SeedRandomWith(1);
  EXPECT_EQ(runs::PlaceSubjectWithoutGroup(), 1);
  EXPECT_EQ(PlacedCell(s.unit), Cell(1, 2));
  ExpectOneUndoEntry(kUndoSubjectWithoutGroup);
}

// Ana has a gap on Monday at period 1 and more gaps than Luis, whose class
// at period 0 stands beside it; a minimum of one unit a cell. Whichever of
// them is visited first, the gap goes to Ana: a gap beats a cell beside a
// class, fewer gaps only decide between equal scores.
TEST_F(GroupLessUnits, AGapBeatsACellBesideAClassOfATeacherWithFewerGaps) {
  for (const int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    SearchWeek week;
    const int guard = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 2)});
    week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, Cell(0, 0)});
    const int anas = week.Add({{fixtures::EntryWords{0, guard, week.teacher1, {}}}});
    week.Add({{fixtures::EntryWords{0, guard, week.teacher2, {}}}});
    week.Write();
    OnDialog("ElijaDato", [](DialogDriver& d) { d.Click(kOk); });
    OnDialog("PideNumeroEntre", [](DialogDriver& d) {
      d.SetText(kNumberEdit, "1");
      d.Click(kOk);
    });
    services::SeedRandomWith(seed);
    EXPECT_EQ(runs::PlaceSubjectWithoutGroup(), 1);
    EXPECT_EQ(PlacedCell(anas), Cell(0, 1));
  }
}

}  // namespace

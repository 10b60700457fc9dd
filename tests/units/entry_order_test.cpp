// The order of the classes inside the units: sorted by a kind of element,
// and the search for the element that makes a unit impossible.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCmdSortEntries = 1431;
constexpr int kCmdImpossibleUnit = 1767;
constexpr int kCmdClassesLast = 1418;
constexpr int kByTeachers = 1003;

class EntryOrderTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = NewSevenElementSchool();
  }
  std::vector<int> Words(int unit) const { return units::ListWordsOf(units::ReadUnitWords(unit)); }
  SevenElements s_{};
};

// By teachers: inside a run the classes take the teachers' order with the
// run's groups left at its end; runs with equal keys keep their order; a
// unit whose classes have no groups forms no run and stays as it is.
TEST_F(EntryOrderTest, SortingByTeachersMovesClassesWithinRunsAndKeepsEqualKeys) {
  ASSERT_LT(model::OrderPositionOf(model::kTeachers, s_.ana), model::OrderPositionOf(model::kTeachers, s_.lui));
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.lui, {}}, {0, s_.len, s_.ana, {s_.g1}}}),
                      UnitSpec(model::kNotPlaced, {{0, s_.len, s_.ana, {s_.g2}}, {0, s_.mat, s_.ana, {s_.g1}}}),
                      UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.lui, {}}, {0, s_.len, s_.ana, {}}})});
  Command(kCmdAllUnits);  // the opening check listed the unit with ANA twice
  ASSERT_EQ(ListCount(), 3);
  units::PutCursorOnListRow(0);
  const std::vector<int> second = Words(2);
  const std::vector<int> third = Words(3);
  OnDialog("PideOrdenEleUni", [](DialogDriver& d) {
    d.Click(kByTeachers);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  Command(kCmdSortEntries);
  EXPECT_EQ(Words(1), (std::vector<int>{model::kNotPlaced, 0, s_.len, s_.ana, model::kEndWord, 0, s_.mat, s_.lui, s_.g1,
                                        model::kEndWord, model::kEndWord}));
  EXPECT_EQ(Words(2), second);
  EXPECT_EQ(Words(3), third);
}

// The classes of the chosen subject go last; where they are last already
// nothing moves.
TEST_F(EntryOrderTest, ClassesOfChosenSubjectsGoLast) {
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{0, s_.len, s_.ana, {s_.g1}}, {0, s_.mat, s_.lui, {s_.g2}}}),
               UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.lui, {s_.g2}}, {0, s_.len, s_.ana, {s_.g1}}})});
  const std::vector<int> second = Words(2);
  for (const char* name : {"HazSelImpresion", "HazSelImpresion1"}) {
    OnDialog(name, [this](DialogDriver& d) {
      d.ClickRow(200, model::OrderPositionOf(model::kSubjects, s_.len));
      d.Click(1);
    });
  }
  units::PutCursorOnListRow(0);
  Command(kCmdClassesLast);
  EXPECT_EQ(Words(1), second);
  EXPECT_EQ(Words(2), second);
}

TEST_F(EntryOrderTest, WithoutImpossibleUnitsTheSearchFindsNothing) {
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{s_.room, s_.mat, s_.ana, {s_.g1}}})});
  units::PutCursorOnListRow(0);
  Command(kCmdImpossibleUnit);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "No se ha encontrado el dato");
}

// A unit whose teacher is marked in every cell is impossible: the cursor goes
// to that teacher.
TEST_F(EntryOrderTest, TheSearchStopsOnTheElementThatLeavesNoFreeCell) {
  std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, s_.lui));
  for (int day = 0; day < 5; ++day) {
    for (int period = 0; period < 6; ++period) model::SetGridMark(grid, day, period, 1);
  }
  OpenOnUnits({UnitSpec(model::kNotPlaced, {{s_.room, s_.mat, s_.ana, {s_.g1}}}),
                      UnitSpec(model::kNotPlaced, {{s_.room, s_.len, s_.lui, {s_.g2}}})});
  units::PutCursorOnListRow(0);
  Command(kCmdImpossibleUnit);
  EXPECT_EQ(CursorUnit(), 2);
  const units::CursorItem item = units::ItemAtCursor();
  EXPECT_EQ(item.kind, model::kItemTeacher);
  EXPECT_EQ(item.value, s_.lui);
}

}  // namespace
}  // namespace unitstest

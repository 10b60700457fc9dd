// "Unidades grupo, guardias..." (Ctrl+F8): simple units added beside the
// chosen teacher's classes, and a lone class deleted from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/simple_unit_dialog.h"
#include "units/links/unit_words.h"
#include "ui/record_grid.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Drives the simple unit dialog by script: each test registers its clicks with OnDialog and then
// sends command 1461, which opens the dialog and plays them. SetUp prepares the school, the undo
// buffers and three unplaced units before it opens the units window. The controls are checked
// inside the script, while the dialog is up; the first test also checks the model once the command
// has returned. Element numbers are kept in this struct, and Row turns them into list rows.
struct SimpleSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kSimpleSubjectList = 100;
constexpr int kSimpleGroupList = 101;
constexpr int kSimpleTeacherList = 103;
constexpr int kSimpleClasses = 210;
constexpr int kSimpleDelete = 402;
constexpr int kSimpleWithTeacher = 601;
constexpr int kSimpleEnd = 0xFFFF;

class SimpleUnitDialogTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<SimpleSchool>("LEN", "Lengua");
    // The first test reads an undo slot at its end, so the buffers have to exist before a command
    // runs.
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
    // 1 a lone class of ANA without room; 2 one with a room; 3 of two entries.
    fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}}),
                        UnitSpec(model::kNotPlaced, {{s_.room, s_.len, s_.ana, {s_.g1}}}),
                        UnitSpec(model::kNotPlaced, {{0, s_.len, s_.ana, {s_.g2}}, {0, s_.mat, s_.lui, {s_.g2}}})});
    // A fatal failure in SetUp makes gtest skip the test body, so no script runs against a window
    // that did not open.
    ASSERT_TRUE(Open());
    platform::driver::ClearShownMessageBoxes();
  }
  // Lists are clicked by order position, not element number. Being static, it can be called from
  // scripts that capture only the school.
  static int Row(int kind, int element) { return model::OrderPositionOf(kind, element); }

  SimpleSchool s_{};
};

TEST_F(SimpleUnitDialogTest, ADoubleClickOnATeacherAddsTheSimpleUnitAndOnlyALoneClassWithoutRoomGoes) {
  const SimpleSchool s = s_;
  OnDialog("AnadeUnidadSimple", [&s](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(kSimpleTeacherList)) << "a subject comes first";
    d.ClickRow(kSimpleSubjectList, Row(model::kSubjects, s.len));
    d.ClickRow(kSimpleGroupList, Row(model::kGroups, s.g1));
    d.ClickRow(kSimpleGroupList, Row(model::kGroups, s.g2));
    EXPECT_EQ(d.Text(kSimpleWithTeacher), "2");
    d.ClickRow(kSimpleTeacherList, Row(model::kTeachers, s.ana));
    // ANA has units 1 and 2 and the first entry of unit 3; LUI's entry there does not count. A
    // failed ASSERT here leaves the script only, and the test goes on after Command.
    ASSERT_EQ(d.Rows(kSimpleClasses).size(), 3u);
    d.DoubleClickRow(kSimpleTeacherList, Row(model::kTeachers, s.ana));
    EXPECT_EQ(d.Rows(kSimpleClasses).size(), 4u);
    d.ClickRow(kSimpleClasses, 0);  // MAT in unit 1: alone, one entry, no room
    EXPECT_TRUE(d.Enabled(kSimpleDelete));
    d.ClickRow(kSimpleClasses, 1);  // LEN in unit 2 has a room
    EXPECT_FALSE(d.Enabled(kSimpleDelete));
    d.ClickRow(kSimpleClasses, 2);  // LEN in unit 3 of two entries
    EXPECT_FALSE(d.Enabled(kSimpleDelete));
    d.ClickRow(kSimpleClasses, 0);
    d.Click(kSimpleDelete);
    EXPECT_EQ(d.Rows(kSimpleClasses).size(), 3u);
    d.Click(2);
  });
  Command(1461);
  // Three units, plus the one added, less unit 1 deleted. The deletion moves the added unit from
  // number 4 to 3, where its words are read: placement, room, subject, teacher, both groups and
  // two end words.
  ASSERT_EQ(model::UnitCount(), 3);
  EXPECT_EQ(units::ListWordsOf(units::ReadUnitWords(3)),
            (std::vector<int>{254, 0, s_.len, s_.ana, s_.g1, s_.g2, kSimpleEnd, kSimpleEnd}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 111);
}

TEST_F(SimpleUnitDialogTest, TheClassChosenShowsItsUnitInTheGridScrolledToTheClass) {
  // LUI teaches the second class of unit 3, after a class of many groups.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, s_.len, s_.ana, std::vector<int>(30, s_.g1)}, {0, s_.mat, s_.lui, {s_.g2}}})});
  const SimpleSchool s = s_;
  OnDialog("AnadeUnidadSimple", [&s](DialogDriver& d) {
    d.ClickRow(kSimpleSubjectList, Row(model::kSubjects, s.mat));
    d.ClickRow(kSimpleTeacherList, Row(model::kTeachers, s.lui));
    d.ClickRow(kSimpleClasses, 0);
    EXPECT_EQ(d.Text(120), "1");
    const ui::RecordGridState& grid = ui::RecordGrid();
    EXPECT_EQ(grid.recordShown, 1);
    // Zero would mean that the grid had not scrolled.
    EXPECT_GT(grid.firstCell, 0);
    // The first class takes room, subject, teacher and 30 groups, 33 cells; with one header cell
    // before them, LUI's class starts at cell 34. A larger first cell would cut off its beginning.
    EXPECT_LE(grid.firstCell, 34) << "the header and the first class's 33 cells come before it";
    d.Click(2);
  });
  Command(1461);
}

}  // namespace
}  // namespace unitstest

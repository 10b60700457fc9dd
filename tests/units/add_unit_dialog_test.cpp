// "Añadir unidad al final..." (F8): a unit built in "AnadeUnidad" entry by
// entry and added to the units and to the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/add_unit_dialog.h"
#include "units/links/unit_words.h"
#include "units/window/units_window.h"
#include "ui/notifications.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

struct AddSchool {
  int mat, len, g1, g2, room, ana, lui;
};

// These are control ids of the dialog's lists. The element kinds have the same names in model::,
// and Choose needs one of each.
constexpr int kSubjects = 100;
constexpr int kGroups = 101;
constexpr int kTeachers = 103;
constexpr int kRemoveLast = 402;
constexpr int kAdd = 25;
constexpr int kLeave = 2;

// The fixture starts each test with two unplaced units in an open units window, so the next unit
// added gets number 3. Messages are cleared last, which leaves Texts() with only those the test
// itself causes.
class AddUnitDialogTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<AddSchool>("LEN", "Lengua");
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
    fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{0, s_.mat, s_.ana, {s_.g1}}}),
                        UnitSpec(model::kNotPlaced, {{0, s_.len, s_.lui, {s_.g2}}})});
    ASSERT_TRUE(Open());
    platform::driver::ClearShownMessageBoxes();
  }
  // Rows follow the display order, so the element number is turned into its position before the
  // double click.
  static void Choose(DialogDriver& d, int list, int kind, int element) {
    d.DoubleClickRow(list, model::OrderPositionOf(kind, element));
  }
  // This returns a copy, so a comparison is not disturbed when the dialog later changes or empties
  // the build.
  static std::vector<int> Words() { return units::CurrentUnitBuild().words; }

  AddSchool s_{};
};

TEST_F(AddUnitDialogTest, AUnitIsBuiltEntryByEntryAndAddedAfterTheCursorUnit) {
  // The insertion point depends on the cursor, so it is set to the first row before the dialog
  // opens.
  units::PutCursorOnListRow(0);
  const AddSchool s = s_;
  std::vector<std::string> refused;
  OnDialog("AnadeUnidad", [&](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(kAdd));
    EXPECT_FALSE(d.Enabled(kTeachers)) << "a subject comes first";
    Choose(d, kSubjects, model::kSubjects, s.mat);
    EXPECT_TRUE(d.Enabled(kTeachers));
    // Subjects stay locked until the open entry has a teacher, which keeps an entry from being
    // left half built.
    EXPECT_FALSE(d.Enabled(kSubjects));
    EXPECT_FALSE(d.Enabled(kAdd)) << "the entry has no teacher yet";
    Choose(d, kTeachers, model::kTeachers, s.ana);
    Choose(d, kGroups, model::kGroups, s.g1);
    Choose(d, kGroups, model::kGroups, s.g2);
    Choose(d, kSubjects, model::kSubjects, s.len);
    // ANA already teaches the first entry, so she is refused with a message and the entry still
    // waits for a teacher; LUI can then be chosen without starting over.
    Choose(d, kTeachers, model::kTeachers, s.ana);
    refused = Texts();
    EXPECT_EQ(units::CurrentUnitBuild().state, units::kBuildNeedsTeacher);
    Choose(d, kTeachers, model::kTeachers, s.lui);
    // After the leading 254, each entry holds a room word (0 here), the subject, the teacher and
    // then its groups, with 0xFFFF between entries.
    EXPECT_EQ(Words(), (std::vector<int>{254, 0, s.mat, s.ana, s.g1, s.g2, 0xFFFF, 0, s.len, s.lui}));
    d.Click(kRemoveLast);
    // The first removal took LUI; this one takes LEN together with its separator and room word, so
    // the build is back at the end of the first entry and a new subject is allowed.
    d.Click(kRemoveLast);
    EXPECT_EQ(units::CurrentUnitBuild().state, units::kBuildHasTeacher);
    EXPECT_EQ(Words(), (std::vector<int>{254, 0, s.mat, s.ana, s.g1, s.g2}));
    Choose(d, kSubjects, model::kSubjects, s.len);
    Choose(d, kTeachers, model::kTeachers, s.lui);
    d.Click(kAdd);
    EXPECT_TRUE(Words().empty()) << "the dialog waits for the next unit";
    // The added unit took number 3, so the emptied build is already aimed at 4.
    EXPECT_EQ(units::CurrentUnitBuild().insertNumber, 4);
    d.Click(kLeave);
  });
  Command(1459);
  EXPECT_EQ(refused, std::vector<std::string>{"El Profesor figura ya en la unidad"});
  ASSERT_EQ(model::UnitCount(), 3);
  // The stored unit is the built word list closed by two end words of 0xFFFF.
  EXPECT_EQ(units::ListWordsOf(units::ReadUnitWords(3)),
            (std::vector<int>{254, 0, s.mat, s.ana, s.g1, s.g2, 0xFFFF, 0, s.len, s.lui, 0xFFFF, 0xFFFF}));
  ASSERT_EQ(ListCount(), 3);
  // List order and unit numbers differ here: the new unit has the highest number but stands in the
  // second row, ahead of unit 2.
  EXPECT_EQ(model::SelectedItemAt(1), 3) << "right after the cursor unit";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 114);
}

TEST_F(AddUnitDialogTest, NoTeacherMayRepeatAndTheOnlySubjectEmptiesTheBuild) {
  units::UnitBuild build;
  ASSERT_FALSE(units::AddToUnitBuild(build, model::kGroups, s_.g1)) << "a group needs a subject first";
  ASSERT_TRUE(units::AddToUnitBuild(build, model::kSubjects, s_.mat));
  ASSERT_TRUE(units::AddToUnitBuild(build, model::kTeachers, 0));
  ASSERT_TRUE(units::AddToUnitBuild(build, model::kSubjects, s_.len));
  EXPECT_TRUE(units::AddToUnitBuild(build, model::kTeachers, 0)) << "teacher 0 may repeat";
  // Four removals match the four accepted additions, teacher and subject twice; the refused group
  // left nothing to remove.
  for (int i = 0; i < 4; ++i) units::RemoveLastFromUnitBuild(build);
  EXPECT_TRUE(build.words.empty());
  EXPECT_EQ(build.state, units::kBuildEmpty);
}

TEST_F(AddUnitDialogTest, AUnitThatWouldReach8001BytesIsRefused) {
  units::UnitBuild build;
  ASSERT_TRUE(units::AddToUnitBuild(build, model::kSubjects, s_.mat));
  ASSERT_TRUE(units::AddToUnitBuild(build, model::kTeachers, s_.ana));
  // Stored: the words, two end words and a relation record of 4 bytes.
  while ((static_cast<int>(build.words.size()) + 3) * 2 + 4 <= 8000) ASSERT_TRUE(units::AddToUnitBuild(build, model::kGroups, s_.g1));
  platform::driver::ClearShownMessageBoxes();
  // The loop stops at 3996 words, and with two end words and the relation record that is 3998 * 2
  // + 4 = 8000 bytes. One more group would make 8002, so it is refused. Repeating the same group
  // is accepted, which lets one group fill the unit.
  EXPECT_FALSE(units::AddToUnitBuild(build, model::kGroups, s_.g1));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Unidad demasiado larga"});
  build.insertNumber = model::UnitCount() + 1;
  EXPECT_EQ(units::StoreBuiltUnit(build), 3) << "the longest unit the check lets through is stored";
}

// The element editors stand in for the element dialog: Shift adds an element
// modelled on the row's, Ctrl edits the row's.
TEST_F(AddUnitDialogTest, ShiftOrCtrlWithADoubleClickOpensTheElementDialogInsteadOfChoosing) {
  std::vector<std::pair<int, bool>> opened;
  // The callback holds a reference to a local vector, so it has to be unset before the test
  // returns, as is done after the command.
  ui::Notifications().openElementDialog = [&opened](platform::WindowHandle, int kind, int element, bool add) {
    opened.emplace_back(element, add);
    return add ? fixtures::AddElement(kind, "NUE", "Nueva") : -1;
  };
  const AddSchool s = s_;
  int added = -1;
  OnDialog("AnadeUnidad", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(1102), "Añadir: May+doble clic - Editar: Ctr+doble clic");
    const std::size_t rows = d.Rows(kSubjects).size();
    // The last two arguments are Ctrl and Shift, so this is the adding click on LEN and the later
    // one, with the flags swapped, edits MAT.
    d.DoubleClickRow(kSubjects, model::OrderPositionOf(model::kSubjects, s.len), false, true);
    // A new element is numbered after the existing ones of its kind, so the last number is the one
    // just added.
    added = model::ElementCountOfKind(model::kSubjects) - 1;
    EXPECT_EQ(d.Rows(kSubjects).size(), rows + 1) << "the list filled again";
    EXPECT_EQ(d.SelectedRows(kSubjects), std::vector<int>{model::OrderPositionOf(model::kSubjects, added)});
    d.DoubleClickRow(kSubjects, model::OrderPositionOf(model::kSubjects, s.mat), true, false);
    EXPECT_TRUE(Words().empty()) << "neither double click chose a subject";
    d.Click(kLeave);
  });
  Command(1459);
  ui::Notifications().openElementDialog = nullptr;
  // The add was opened on LEN as the model and the edit on MAT, in click order, and neither click
  // reached the build.
  EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{s_.len, true}, {s_.mat, false}}));
}

}  // namespace
}  // namespace unitstest

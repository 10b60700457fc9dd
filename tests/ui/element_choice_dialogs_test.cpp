// The element choice dialogs as the user answers them.
#include "ui/element_choice_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "school_fixture.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Runs the element choice dialogs with scripted answers and checks both their results and what
// they leave in the model. Each script is registered before the call that opens its dialog, and
// its checks run while that dialog is open. In the dialogs with four lists, 102, 202, 302 and 402
// hold subjects, groups, rooms and teachers, and a list shows elements in display order, so
// element numbers are turned into rows before they are compared. Marks, list widths and fonts are
// shared state that outlives a dialog.
class ElementChoiceTest : public uitest::SchoolTest {
 protected:
  static void SetLevel(int kind, int element, int level) { model::SetLevel(model::ElementRecordAt(kind, element), level); }
  // The difficult flag is the top bit of the byte that also holds the level, so it is tested with
  // a mask.
  static bool Difficult(int kind, int element) {
    return (model::ElementRecordAt(kind, element)[model::kLevelByteOffset] & 0x80) != 0;
  }
};

TEST_F(ElementChoiceTest, FictitiousElementsArePreselectedAndMarkedByKind) {
  SetLevel(model::kSubjects, 1, model::kFictitiousLevel);
  SetLevel(model::kTeachers, 2, model::kFictitiousLevel);
  SetLevel(model::kRooms, 1, model::kNoLevel);  // level 63 is not the fictitious one
  const int teacherRow = TeacherPosition(2);
  // Creating the screen fonts changes the shared shell state, so the previous set is kept and put
  // back after the dialog.
  const services::ScreenFontSet fonts = services::ShellState().fonts;
  services::CreateScreenFonts();
  OnDialog("ElijaFicticios", [teacherRow](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(102), std::vector<int>{model::OrderPositionOf(model::kSubjects, 1)});
    EXPECT_TRUE(d.SelectedRows(202).empty());
    EXPECT_TRUE(d.SelectedRows(302).empty());
    EXPECT_EQ(d.SelectedRows(402), std::vector<int>{teacherRow});
    EXPECT_EQ(d.Text(103), "S: 1");
    EXPECT_TRUE(d.Enabled(1));
    // The element described under the lists is written in the main screen font.
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), 99), services::ShellState().fonts.boldFont));
    d.ClickRow(202, 0);  // one group more
    EXPECT_EQ(d.Text(203), "S: 1");
    d.Click(1);
  });
  // The result agrees with the three selected rows: one subject, one group and one teacher.
  EXPECT_EQ(ui::RunElijaFicticios(platform::kNoWindow), 3);
  services::ShellState().fonts = fonts;
  const std::uint8_t* marks = model::ElementMarkArray();
  // The mark array is indexed by element number for all kinds together, and a bit tells the kind:
  // 1 for subjects, 2 for groups, 8 for teachers. The exact comparison also requires that no other
  // kind has marked number 1.
  EXPECT_EQ(marks[1], 1);  // subject 1
  EXPECT_EQ(marks[model::ElementAtOrderPosition(model::kGroups, 0)] & 2, 2);
  EXPECT_EQ(marks[2] & 8, 8);  // teacher 2

  // With nothing selected "Aceptar" is disabled.
  SetLevel(model::kSubjects, 1, 1);
  SetLevel(model::kTeachers, 2, 1);
  OnDialog("ElijaFicticios", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(1));
    d.Click(2);
  });
  EXPECT_EQ(ui::RunElijaFicticios(platform::kNoWindow), -1);
}

TEST_F(ElementChoiceTest, DeletionChoiceNeedsOneElementNotAny) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  OnDialog("ElijaAPABorrar", [subjects](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(1));
    EXPECT_EQ(d.Text(501), "Cualquiera");
    d.ClickRow(102, 0);
    EXPECT_TRUE(d.Enabled(1));
    // The elements take rows 0 to subjects - 1, so the row numbered with the count is the one
    // after the last element.
    d.ClickRow(102, subjects);  // "Cualquiera" again
    EXPECT_FALSE(d.Enabled(1));
    d.ClickRow(302, 1);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunElijaAPABorrar(platform::kNoWindow), 1);
  // A kind left at "Cualquiera" is reported as its element count, one more than its highest index.
  // A caller must compare with the count before using the value as an index.
  EXPECT_EQ(ui::ChosenForDeletion()[model::kSubjects], subjects);
  EXPECT_EQ(ui::ChosenForDeletion()[model::kRooms], model::ElementAtOrderPosition(model::kRooms, 1));
  EXPECT_EQ(ui::ChosenForDeletion()[model::kTeachers], model::ElementCountOfKind(model::kTeachers));
}

TEST_F(ElementChoiceTest, TypeChoiceAndBlocksOrUnits) {
  OnDialog("ElijaTipo", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Tipos de Grupos");
    EXPECT_EQ(d.Rows(200).size(), 16u);
    // Accepting without a selection gives -1, the same result as a cancelled choice in other
    // dialogs, because 0 is already the first type.
    d.Click(1);  // nothing selected
  });
  EXPECT_EQ(ui::RunElijaTipoDialog(platform::kNoWindow, model::kGroups), -1);
  OnDialog("ElijaTipo", [](DialogDriver& d) { d.DoubleClickRow(200, 5); });
  EXPECT_EQ(ui::RunElijaTipoDialog(platform::kNoWindow, model::kGroups), 5);

  ASSERT_GT(model::UnitCount(), 0);
  ASSERT_GT(model::BlockCount(), 0);
  OnDialog("TomarDatosBloUni", [](DialogDriver& d) {
    EXPECT_TRUE(d.Focused(101));
    d.Click(100);
  });
  EXPECT_EQ(ui::RunTomarDatosBloUni(platform::kNoWindow), 4);
  // The blocks are emptied first, so that units alone remain and the answer is 6 with no dialog
  // scripted. Emptying the units as well then turns the answer to 4.
  fixtures::SetBlocks({});
  EXPECT_EQ(ui::RunTomarDatosBloUni(platform::kNoWindow), 6);
  fixtures::SetUnits({});
  EXPECT_EQ(ui::RunTomarDatosBloUni(platform::kNoWindow), 4);  // no units: blocks, even with none
}

TEST_F(ElementChoiceTest, DifficultElementsAreStoredOnlyByAceptar) {
  // Setting the bit with an OR keeps the level stored in the rest of the byte.
  model::ElementRecordAt(model::kRooms, 1)[model::kLevelByteOffset] |= 0x80;
  OnDialog("ElijaGrAuPrDificiles", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(302), std::vector<int>{model::OrderPositionOf(model::kRooms, 1)});
    d.Click(498);  // "Ver TU": the totals column
    EXPECT_GT(ui::ElementLists().extraWidth[model::kGroups], 0);
    d.Click(998);  // "Borrar todos"
    EXPECT_EQ(d.Text(303), "S: 0");
    // Clearing the lists changes only the selection. The room's flag is still set after this
    // cancel, and the same clearing takes effect in the second run, which is accepted.
    d.Click(2);
  });
  EXPECT_EQ(ui::RunElijaGrAuPrDificiles(platform::kNoWindow), -1);
  EXPECT_TRUE(Difficult(model::kRooms, 1));
  // The totals column widens lists whose settings are shared with other dialogs, so the extra
  // width must be back at 0 after the dialog ends.
  EXPECT_EQ(ui::ElementLists().extraWidth[model::kGroups], 0);

  OnDialog("ElijaGrAuPrDificiles", [](DialogDriver& d) {
    d.Click(998);
    d.ClickRow(202, 0);
    d.Click(1);
  });
  EXPECT_EQ(ui::RunElijaGrAuPrDificiles(platform::kNoWindow), 1);
  EXPECT_FALSE(Difficult(model::kRooms, 1));
  EXPECT_TRUE(Difficult(model::kGroups, model::ElementAtOrderPosition(model::kGroups, 0)));
  // Both bits of the mask must be set, since a result of 2 or 4 alone would fail.
  EXPECT_EQ(model::Model().modifiedFlags & 6, 6);
  EXPECT_EQ(ui::ElementLists().extraWidth[model::kGroups], 0);
}

TEST_F(ElementChoiceTest, FindingDifficultRoomsAndTeachersAddsToTheSelections) {
  // Teacher 1 has three unplaced classes and only three cells left open; room 1
  // takes two of them, for two groups, and has only two cells left open.
  using fixtures::UnitSpec;
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {{1, 1, 1, {0}}}), UnitSpec(model::kNotPlaced, {{1, 1, 1, {1}}}),
                      UnitSpec(model::kNotPlaced, {{0, 1, 1, {0}}})});
  // Leaves the teacher periods 0 to 2 of day 0 and the room periods 0 and 1. Demand then equals
  // the open cells for both: three classes in three cells, and two classes in two.
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (d > 0 || p > 2) model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(1)), d, p, model::kMarkNo);
      if (d > 0 || p > 1) model::SetGridMark(model::AvailabilityGrid(model::RoomRecord(1)), d, p, model::kMarkNo);
    }
  }
  const int roomRow = model::OrderPositionOf(model::kRooms, 1);
  const int otherTeacherRow = TeacherPosition(2);
  OnDialog("ElijaGrAuPrDificiles", [roomRow, otherTeacherRow](DialogDriver& d) {
    // Empties the selections first, so that what is selected later comes from the click or from
    // the search.
    d.Click(998);
    d.ClickRow(402, otherTeacherRow);  // stays selected
    d.Click(996);                      // "Buscar aulas y prof. difíciles"
    EXPECT_EQ(d.SelectedRows(302), std::vector<int>{roomRow});
    std::vector<int> teachers = {TeacherPosition(1), otherTeacherRow};
    // Selected rows are compared in ascending order, while the display order of the two teachers
    // need not follow their numbers.
    std::sort(teachers.begin(), teachers.end());
    EXPECT_EQ(d.SelectedRows(402), teachers);
    EXPECT_EQ(d.Text(403), "S: 2");
    EXPECT_TRUE(d.SelectedRows(202).empty());
    d.Click(2);
  });
  EXPECT_EQ(ui::RunElijaGrAuPrDificiles(platform::kNoWindow), -1);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);  // "Terminado correctamente"
}

}  // namespace

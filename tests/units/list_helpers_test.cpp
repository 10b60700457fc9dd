// The list helpers the units window shares with the other list windows:
// the number dialog PideNumBloUni, the type-ahead over the rows and the
// free-cell balance of a selection by one element.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/work_window.h"
#include "ui/list_number_dialog.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;

// Each script given to OnDialog runs while AskBlockOrUnitNumber keeps its dialog open, so range
// and clamped are filled inside the call and can be checked once it returns. An accepted dialog
// returns the number, a cancelled one -1.
TEST_F(UnitsWindowTest, TheNumberDialogKeepsItsNumberWithinTheBoundsAndStoresTheGoToOptions) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  // The dialog reads these shared bounds as it opens, so they have to be set before the question
  // is asked; the text "(1-250)" is made from them.
  services::NumberDialogBounds() = {1, 250};
  // Starting from 0 leaves both option boxes clear, so the two bits expected at the end can only
  // come from the clicks on 106 and 107.
  services::pref::SetByte(ui::kGoToOptionsPreference, 0);
  std::string range;
  std::string clamped;
  platform::driver::OnDialog("PideNumBloUni", [&](DialogDriver& d) {
    range = d.Text(199);
    d.SetText(31, "");
    platform::ActivateWindow(d.Handle());
    d.Focus(31);
    // Of the typed 3000 the field keeps 300, which is above 250 and becomes 250 when the focus
    // leaves.
    d.Type(31, "3000");
    d.Focus(2);  // leaving the field shows the clamped number
    clamped = d.Text(31);
    d.Click(106);
    d.Click(107);
    // 0 lies below the lower bound, so accepting returns 1: the bound holds at both ends.
    d.SetText(31, "0");
    d.Click(1);
  });
  EXPECT_EQ(ui::AskBlockOrUnitNumber(units::UnitsWindowHandle()), 1);
  EXPECT_EQ(range, "(1-250)");
  EXPECT_EQ(clamped, "250");  // three characters at most, then the bound
  EXPECT_EQ(services::pref::Byte(ui::kGoToOptionsPreference), ui::kGoToByNumber | ui::kGoToSelectAll);

  platform::driver::OnDialog("PideNumBloUni", [](DialogDriver& d) { d.Click(2); });
  EXPECT_EQ(ui::AskBlockOrUnitNumber(units::UnitsWindowHandle()), -1);
}

TEST_F(UnitsWindowTest, InADataWindowTheNumberDialogNamesTheKindAndHidesSelectAll) {
  BuildSmallSchool();
  services::MakeWorkWindow(main_, 4);  // the teachers' data window
  services::NumberDialogBounds() = {1, 20};
  // The select-all bit is set beforehand although its box will be hidden. Accepting must store 0,
  // so an option the user cannot see does not survive from an earlier dialog.
  services::pref::SetByte(ui::kGoToOptionsPreference, ui::kGoToSelectAll);
  std::string caption;
  // Starts as true, the opposite of what is expected, so the test also fails if the script never
  // runs.
  bool selectAllShown = true;
  platform::driver::OnDialog("PideNumBloUni", [&](DialogDriver& d) {
    caption = d.Caption();
    selectAllShown = d.Shown(107);
    d.SetText(31, "7");
    d.Click(1);
  });
  EXPECT_EQ(ui::AskBlockOrUnitNumber(main_), 7);
  EXPECT_EQ(caption, "Pedir número de Profesor");
  EXPECT_FALSE(selectAllShown);
  EXPECT_EQ(services::pref::Byte(ui::kGoToOptionsPreference), 0);
  // The work window is shared state; forgetting it keeps main_ from passing for a data window in
  // later tests.
  services::ForgetWorkWindow();
}

TEST_F(UnitsWindowTest, TypingOnAnElementJumpsToTheNextCellOfItsKindThatBeginsWithTheLetter) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const std::vector<units::RowItem> first = units::UnitRowItems(CursorUnit());
  // The search has no upper limit and relies on the cursor's unit having a subject among its
  // items.
  int subject = 0;
  while (first[static_cast<std::size_t>(subject)].kind != model::kItemSubject) ++subject;
  // The cursor goes to the subject cell of the top row, so the jump starts from an element of the
  // kind it looks for.
  units::MoveListCursor(subject, 0);
  const int current = first[static_cast<std::size_t>(subject)].value;
  // The first listed unit whose subject begins with another letter.
  const std::uint8_t* own = model::Abbreviation(model::ElementRecordAt(model::kSubjects, current));
  // -1 means no unit found yet and also ends the loop once it changes. The search begins at
  // position 1 because position 0 is the row the cursor stands on.
  int wanted = -1;
  for (int p = 1; p < ListCount() && wanted < 0; ++p) {
    for (const units::RowItem& item : units::UnitRowItems(model::SelectedItemAt(p))) {
      if (item.kind != model::kItemSubject) continue;
      const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(model::kSubjects, item.value));
      if (a[0] != own[0]) wanted = p;
      // Only the first subject of each unit is compared, whether or not its letter differs.
      break;
    }
  }
  ASSERT_GT(wanted, 0);
  const int unit = model::SelectedItemAt(wanted);
  int letter = 0;
  for (const units::RowItem& item : units::UnitRowItems(unit)) {
    if (item.kind == model::kItemSubject) {
      letter = model::Abbreviation(model::ElementRecordAt(model::kSubjects, item.value))[0];
      break;
    }
  }
  units::JumpByTyping(letter, model::kItemSubject, false);
  EXPECT_EQ(units::ItemAtCursor().kind, model::kItemSubject);
  EXPECT_EQ(model::Abbreviation(model::ElementRecordAt(model::kSubjects, units::ItemAtCursor().value))[0], letter);
  // The jump may stop before wanted: the search above looked at one subject per unit, while an
  // earlier row could hold a further subject cell with the same letter.
  EXPECT_LE(AbsoluteCursorRow(), wanted);

  // Cleared so that the last text belongs to the failed jump below and not to anything shown
  // before.
  platform::driver::ClearShownMessageBoxes();
  units::JumpByTyping('#', model::kItemSubject, false);
  EXPECT_EQ(Texts().back(), "No se ha encontrado el dato");
}

TEST_F(UnitsWindowTest, ASelectionByOneRoomShowsItsFreeCellBalanceAndTwoCriteriaDoNot) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  const int room = model::EntryRoom(model::EntriesOfUnitOrBlock(CursorUnit(), 6));
  // Room 0 stands for an entry without a room, which could not serve as a criterion.
  ASSERT_GT(room, 0);
  units::AddUnitCriterion(0, model::kRooms, room);
  EXPECT_EQ(Field(19).substr(0, 4), "BPF:");
  EXPECT_NE(Field(19).find('('), std::string::npos);
  // The same room again still counts as a second criterion, so the balance disappears even though
  // the selected element has not changed.
  units::AddUnitCriterion(1, model::kRooms, room);
  EXPECT_TRUE(Field(19).empty() || !units::UnitsWindow().fieldShown[19]);
}

}  // namespace
}  // namespace unitstest

// The units window opened on the small school: its title and totals, the
// cursor keys, "Ir a", and the ways in after a generation and from an
// element.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "ui/notifications.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;

constexpr int kGoToOptions = 84;
// Bits of the option byte: with 1 the number given is a unit's number, without it a position in
// the list; 2 lists every unit again when the one asked for is not listed.
constexpr int kGoToByNumber = 1;
constexpr int kGoToSelectAll = 2;

int ExpectedEntries() {
  int entries = 0;
  for (int u = 1; u <= model::UnitCount(); ++u) entries += model::CountUnitEntries(u);
  return entries;
}

// Parks a selection of the units of one element for the next opening.
void ParkElementCriterion(int kind, int element) {
  // Writes criterion 0 straight into the state kept in the header. The reset comes first because
  // it would undo the code, value and joiner set after it. The kind of the element serves as the
  // criterion code.
  auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
  model::ResetSelectionState(parked.data());
  parked[model::kCriterionCodesOffset] = static_cast<std::uint8_t>(kind);
  model::SetCriterionValue(parked.data(), 0, element);
  parked[model::kCriterionJoinersOffset] = model::kJoinAnd;
}

std::string Abbreviation(int kind, int element) {
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text;
  // Stops at a zero, at a blank or after five characters, so MAT padded with blanks gives just
  // MAT.
  for (int i = 0; i < 5 && a[i] != 0 && a[i] != ' '; ++i) text += static_cast<char>(a[i]);
  return text;
}

TEST_F(UnitsWindowTest, PrintingTheListAsksAboutABlankCentreNameBeforeTheOptions) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  int asked = 0;
  const auto kept = ui::Notifications().confirmBlankCentreName;
  ui::Notifications().confirmBlankCentreName = [&asked] {
    ++asked;
    return false;
  };
  Command(1384);  // "&Imprimir..."
  // Put back before the checks: the replacement holds a reference to the local asked and must not
  // outlive the test.
  ui::Notifications().confirmBlankCentreName = kept;
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "no print options once the user stops";
}

TEST_F(UnitsWindowTest, OpensWithTheParkedSelectionInItsTitleAndTheTotalsOfTheList) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Title(), "Unidades");
  EXPECT_EQ(ListCount(), model::UnitCount());
  struct Expected {
    int field;
    std::string text;
  };
  const Expected table[] = {
      {0, std::to_string(ExpectedEntries())},
      {1, std::to_string(model::UnitCount())},
      {2, std::to_string(ExpectedEntries())},
      {4, "0"},
      {11, "0"},
      {14, "1"},
      {15, std::to_string(model::SelectedItemAt(0))},
      {16, "0-0/1-1"},
  };
  for (const Expected& e : table) EXPECT_EQ(Field(e.field), e.text) << "field " << e.field;
  EXPECT_FALSE(Field(3).empty());
  // Closing parks the window's own selection, so the criterion for the second opening can be
  // written only after it.
  Close();

  const int subject = 1;
  ParkElementCriterion(model::kSubjects, subject);
  ASSERT_TRUE(Open());
  const std::string prefix = "Unidades - Asig: " + Abbreviation(model::kSubjects, subject);
  EXPECT_EQ(Title().substr(0, prefix.size()), prefix);
  EXPECT_LT(ListCount(), model::UnitCount());
  for (int p = 0; p < ListCount(); ++p) {
    const int unit = model::SelectedItemAt(p);
    bool hasSubject = false;
    // A shorter list alone would not prove the filter, so each listed unit must show the subject
    // among its items.
    for (const units::RowItem& item : units::UnitRowItems(unit)) {
      hasSubject = hasSubject || (item.kind == model::kItemSubject && item.value == subject);
    }
    EXPECT_TRUE(hasSubject) << "unit " << unit;
  }
}

TEST_F(UnitsWindowTest, DownScrollsALongListAtItsLastShownRowAndStopsAtTheEndOfAShortOne) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  ui::ListViewState& v = units::UnitsWindow().view;
  ASSERT_GT(ListCount(), v.visibleRows);
  // Puts the cursor on the last shown row. Down then keeps it there and moves the list by one:
  // firstRow 1 plus row visibleRows - 1 gives the absolute row visibleRows.
  units::MoveListCursor(0, v.visibleRows - 1);
  Key(platform::key::kDown);
  EXPECT_EQ(v.firstRow, 1);
  EXPECT_EQ(AbsoluteCursorRow(), v.visibleRows);

  // A list of two units.
  units::AddUnitCriterion(0, 68, 1 | (2 << 16));
  ASSERT_EQ(ListCount(), 2);
  units::MoveListCursor(0, 1);
  // Row 1 is already the last of the two, so neither the cursor nor the first row may move.
  Key(platform::key::kDown);
  EXPECT_EQ(v.firstRow, 0);
  EXPECT_EQ(AbsoluteCursorRow(), 1);
}

TEST_F(UnitsWindowTest, GoToReportsNumbersThatNameNoUnitOrAreNotListed) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  services::pref::SetByte(kGoToOptions, kGoToByNumber);
  // The answer has to be registered before the command that opens the dialog. It enters 0, which
  // lies below the first unit number.
  platform::driver::OnDialog("PideNumBloUni", [](DialogDriver& d) {
    d.SetText(31, "0");
    d.Click(1);
  });
  Command(1453);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "No corresponde a una unidad el número: 0");
  platform::driver::ClearShownMessageBoxes();
  units::GoToUnitNumber(model::UnitCount() + 1);
  EXPECT_EQ(Texts().back(), "No corresponde a una unidad el número: " + std::to_string(model::UnitCount() + 1));

  // Lists units 1 to 10. Unit 20 exists, so it gets the other message, and the list stays as it
  // was.
  units::AddUnitCriterion(0, 68, 1 | (10 << 16));
  platform::driver::ClearShownMessageBoxes();
  units::GoToUnitNumber(20);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "No está seleccionado el número: 20");
  EXPECT_EQ(ListCount(), 10);

  services::pref::SetByte(kGoToOptions, kGoToByNumber | kGoToSelectAll);
  units::GoToUnitNumber(20);
  EXPECT_EQ(ListCount(), model::UnitCount());
  EXPECT_EQ(CursorUnit(), 20);

  services::pref::SetByte(kGoToOptions, 0);  // a list position
  units::GoToUnitNumber(5);
  EXPECT_EQ(AbsoluteCursorRow(), 4);
}

TEST_F(UnitsWindowTest, GeneratedUnitsBecomeTheSelectionAndNoNewUnitGivesAnEmptyList) {
  BuildSmallSchool();
  const int units = model::UnitCount();
  // The argument is the number of units before the generation. With 20 units, 17 is passed and the
  // criterion covers 18 to 20: 18 in the low word, 20 in the high one.
  units::ShowGeneratedUnits(units - 3);
  ASSERT_NE(units::UnitsWindowHandle(), platform::kNoWindow);
  const std::uint8_t* state = model::ActiveSelectionState().data();
  EXPECT_EQ(model::CriterionCode(state, 0), 68);
  EXPECT_EQ(static_cast<std::uint32_t>(model::CriterionValue(state, 0)),
            static_cast<std::uint32_t>(units - 2) | (static_cast<std::uint32_t>(units) << 16));
  EXPECT_EQ(ListCount(), 3);
  EXPECT_EQ(AbsoluteCursorRow(), 0);
  Close();

  // Nothing was added, so the range would start past the last unit. The empty list has cursor row
  // -1 and cursor unit 0.
  units::ShowGeneratedUnits(units);
  EXPECT_EQ(ListCount(), 0);
  EXPECT_EQ(units::UnitsWindow().view.cursorRow, -1);
  EXPECT_EQ(CursorUnit(), 0);
}

TEST_F(UnitsWindowTest, UnitsOfAnElementPutTheCursorOnTheUnitOrOnTheFirstRow) {
  BuildSmallSchool();
  const int teacher = model::EntryTeacher(model::EntriesOfUnitOrBlock(1, 6));
  ASSERT_EQ(units::ShowUnitsOfElement(model::kTeachers, teacher, 0), 1);
  // With a single unit listed there would be no second one, and a cursor left on the first row
  // could not be told from one put on the unit asked for.
  ASSERT_GT(ListCount(), 1);
  const int second = model::SelectedItemAt(1);
  Close();
  units::ShowUnitsOfElement(model::kTeachers, teacher, second);
  EXPECT_EQ(CursorUnit(), second);
  Close();
  // Looks for the lowest unit number without this teacher; a negative answer of the search means
  // that no entry has the teacher.
  int unlisted = 1;
  while (model::FindUnitEntryByTeacher(unlisted, teacher, nullptr) >= 0) ++unlisted;
  units::ShowUnitsOfElement(model::kTeachers, teacher, unlisted);
  EXPECT_EQ(AbsoluteCursorRow(), 0);
}

// The window is laid out before it is first shown (the openers from other
// windows show it last): the tool bar it will show takes its room already,
// above the info lines and the list.
TEST_F(UnitsWindowTest, AToolBarTakesItsRoomInTheLayoutBeforeTheWindowIsShown) {
  constexpr int kToolBarShown = 96;
  constexpr int kToolBarHeight = 28;
  BuildSmallSchool();
  services::pref::SetByte(kToolBarShown, 1);
  ASSERT_EQ(units::OpenUnitsWindow(true), 1);
  const units::UnitsWindowState& w = units::UnitsWindow();
  ASSERT_FALSE(platform::WindowVisible(w.window));
  EXPECT_EQ(w.toolBarTop, kToolBarHeight);
  // The tool bar, three lines and one pixel: with a line height of 16 the pane starts 28 + 48 + 1
  // = 77 pixels below the top of the tool bar.
  EXPECT_EQ(platform::WindowRect(w.pane).top - platform::WindowRect(w.toolBar).top, kToolBarHeight + 3 * w.lineHeight + 1);
}

}  // namespace
}  // namespace unitstest

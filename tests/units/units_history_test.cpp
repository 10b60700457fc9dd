// The units window's history of selections: going back and forth, joining
// the latest with the one before, stepping with the keypad, and the buffer
// kept in the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "services/shell_state.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

// Exercises the history of selections through window commands and scripted dialogs.
// AddUnitCriterion with 0 as first argument starts a new selection and pushes it as record 0,
// moving older ones up, so a higher record number means an earlier selection. The tests tell
// selections apart by their unit range and check the active state, the list count and the history
// records together. The same record buffer also holds the saved selections to place, and closing
// the window writes both parts to the settings file.
constexpr int kCmdEarlierSelection = 1944;
constexpr int kCmdLaterSelection = 1945;
constexpr int kCmdOrPrevious = 1976;
constexpr int kCmdStepForward = 1273;
constexpr int kCmdStepBack = 1274;
constexpr int kCodeUnitRange = 68;
// The history block ends at 10495 + 2600 = 13095 and the saved block starts at 13147, so 52 bytes
// between them are not compared.
constexpr std::int64_t kStoredHistoryAt = 10495;
constexpr int kStoredHistoryBytes = 2600;
constexpr std::int64_t kStoredSavedAt = 13147;
constexpr int kStoredSavedBytes = 832;

// Packs the range as the criterion value holds it, first unit in the low 16 bits and last in the
// high ones: UnitRange(1, 2) is 0x00020001. A first unit above 65535 would spill into the last.
std::int32_t UnitRange(int first, int last) { return first | (last << 16); }

std::int32_t FirstCriterionValue() { return model::CriterionValue(model::ActiveSelectionState().data(), 0); }

TEST_F(UnitsWindowTest, EarlierAndLaterSelectionsStopAtTheEndsOfTheHistory) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(1, 1));
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(1, 2));
  // The newest selection is already active, so there is nothing later and the range 1-2 must stay.
  Command(kCmdLaterSelection);
  EXPECT_EQ(FirstCriterionValue(), UnitRange(1, 2));
  Command(kCmdEarlierSelection);
  EXPECT_EQ(FirstCriterionValue(), UnitRange(1, 1));
  EXPECT_EQ(model::UnitHistory().position, 1);
  EXPECT_EQ(ListCount(), 1);
  Command(kCmdLaterSelection);
  EXPECT_EQ(FirstCriterionValue(), UnitRange(1, 2));
  EXPECT_EQ(ListCount(), 2);
  // Puts the position on the last record by hand, which saves filling the whole history to reach
  // its far end.
  model::UnitHistory().position = model::kHistoryLength - 1;
  // A copy is needed because ActiveSelectionState gives a view of live memory, which would compare
  // equal to itself after the command.
  const std::vector<std::uint8_t> before(model::ActiveSelectionState().begin(), model::ActiveSelectionState().end());
  Command(kCmdEarlierSelection);
  EXPECT_EQ(std::vector<std::uint8_t>(model::ActiveSelectionState().begin(), model::ActiveSelectionState().end()), before);
  Close();
}

TEST_F(UnitsWindowTest, DisjunctionWithThePreviousListsTheUnitsOfEither) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(1, 1));
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(3, 3));
  // Ranges 1-1 and 3-3 join into one selection of two criteria, stored as record 0; unit 2 stays
  // out of the list.
  Command(kCmdOrPrevious);
  EXPECT_EQ(ListCount(), 2);
  EXPECT_EQ(model::CountCriteria(model::UnitHistoryRecord(0).data()), 2);
  Close();
}

TEST_F(UnitsWindowTest, TheKeypadStepsTheRangeAndPushesEachStep) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(1, 1));
  // A step moves both ends of the range by one, 1-1 to 2-2, and the range left behind becomes
  // record 1.
  Command(kCmdStepForward);
  EXPECT_EQ(FirstCriterionValue(), UnitRange(2, 2));
  EXPECT_EQ(model::CriterionValue(model::UnitHistoryRecord(1).data(), 0), UnitRange(1, 1));
  Command(kCmdStepBack);
  EXPECT_EQ(FirstCriterionValue(), UnitRange(1, 1));
  Close();
}

TEST_F(UnitsWindowTest, TheHistoryAndTheSavedSelectionsComeBackFromTheSettingsFile) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(1, 2));
  units::AddUnitCriterion(1, 9, 1);
  const auto saved = model::UnitHistoryRecord(model::kFirstSavedToPlaceRecord);
  // Writes through the view into the history buffer itself, so the saved part has content to
  // compare after reopening.
  std::copy_n(model::UnitHistoryRecord(0).begin(), model::kSelectionStateBytes, saved.begin());
  // Taken before Close as the reference for both the file bytes and the reloaded records.
  const std::vector<std::uint8_t> written = model::UnitHistory().records;
  Close();
  EXPECT_EQ(SettingsBytes(kStoredHistoryAt, kStoredHistoryBytes),
            std::vector<std::uint8_t>(written.begin(), written.begin() + kStoredHistoryBytes));
  EXPECT_EQ(SettingsBytes(kStoredSavedAt, kStoredSavedBytes),
            std::vector<std::uint8_t>(written.end() - kStoredSavedBytes, written.end()));
  ASSERT_TRUE(Open());
  for (int n = 0; n < model::kUnitHistoryRecordCount; ++n) {
    // The spare record lies outside the two stored blocks, so it is not expected to come back.
    if (n == model::kSpareHistoryRecord) continue;
    const std::uint8_t* before = written.data() + n * model::kSelectionStateBytes;
    const std::uint8_t* after = model::UnitHistoryRecord(n).data();
    // The comparison starts at the sort offset; the bytes of a record before it are left out.
    EXPECT_TRUE(std::equal(before + model::kSelectionSortOffset, before + model::kSelectionStateBytes,
                           after + model::kSelectionSortOffset))
        << "record " << n;
  }
  Close();
}

TEST_F(UnitsWindowTest, AnEarlierSelectionIsPickedFromTheListAndARemovalComesBackWithUndo) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  // Leaves record 0 as 1-3, record 1 as 1-2 and record 2 as 1-1, so picking row 2 below must give
  // 1-1 and position 2.
  for (int last = 1; last <= 3; ++last) units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(1, last));
  platform::driver::OnDialog("ElijaSeleccionBloUni", [](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 50u);
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});
    EXPECT_FALSE(d.Enabled(301));
    d.ClickRow(200, 1);
    d.Click(300);  // "Suprimir": record 1 (1-2) goes
    EXPECT_TRUE(d.Enabled(301));
    d.Click(301);  // "Deshacer": it comes back
    d.ClickRow(200, 2);
    d.Click(1);
  });
  Command(1946);
  EXPECT_EQ(FirstCriterionValue(), UnitRange(1, 1));
  EXPECT_EQ(model::UnitHistory().position, 2);
  EXPECT_EQ(model::CriterionValue(model::UnitHistoryRecord(1).data(), 0), UnitRange(1, 2));
  Close();
}

TEST_F(UnitsWindowTest, ASavedSelectionToPlaceBecomesTheSelectionToPlaceAndTheListed) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(2, 3));
  const auto saved = model::UnitHistoryRecord(model::kFirstSavedToPlaceRecord);
  std::copy(model::ActiveSelectionState().begin(), model::ActiveSelectionState().end(), saved.begin());
  // Lists another range first, so that finding 2-3 active afterwards proves the dialog changed it.
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(1, 1));
  platform::driver::OnDialog("ElijaSeleccionUniPon", [](platform::driver::DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(503));
    d.ClickRow(200, 0);
    d.Click(500);  // "&Seleccionar"
    EXPECT_TRUE(d.Enabled(503));
    // The double click both lists the chosen selection and ends the dialog, so no OK click
    // follows.
    d.DoubleClickRow(203, 0);
  });
  Command(2456);
  EXPECT_EQ(model::CriterionValue(model::PlacingCriteriaState().data(), 0), UnitRange(2, 3));
  EXPECT_EQ(FirstCriterionValue(), UnitRange(2, 3));
  EXPECT_EQ(ListCount(), 2);
  platform::driver::OnDialog("ElijaSeleccionUniPon", [](platform::driver::DialogDriver& d) {
    d.Click(503);  // "&Deseleccionar", then cancelled
    d.Click(2);
  });
  Command(2456);
  // Cancelling drops the deselection made in the dialog, so the selection to place still has its
  // criteria.
  EXPECT_TRUE(model::HasCriteria(model::PlacingCriteriaState().data()));
  Close();
}

TEST_F(UnitsWindowTest, TheSelectionDialogsShowTheirOwnHelpTopic) {
  BuildSmallSchool();
  ASSERT_TRUE(Open());
  units::AddUnitCriterion(0, kCodeUnitRange, UnitRange(1, 2));
  units::MoveListCursor(2, 0);  // the first unit's subject
  struct Case {
    int command;
    const char* dialog;
    int help;
  };
  const Case cases[] = {
      {1946, "ElijaSeleccionBloUni", 31078},
      {2456, "ElijaSeleccionUniPon", 31169},
      {1378, "CondicionesBusquedaAula", 31111},
      {1380, "PideTipoSel", 31029},  // the criterion kind for the cursor's element
  };
  for (const Case& c : cases) {
    // Stays 0 if the dialog never opens, so a missing dialog fails the same check as a wrong
    // topic.
    int shown = 0;
    platform::driver::OnDialog(c.dialog, [&shown](platform::driver::DialogDriver& d) {
      // The topic has to be read while the dialog is open; the cancel that follows leaves the
      // selection as it was for the next case.
      shown = services::ShellState().helpContextId;
      d.Click(2);
    });
    Command(c.command);
    EXPECT_EQ(shown, c.help) << c.dialog;
  }
  Close();
}

}  // namespace
}  // namespace unitstest

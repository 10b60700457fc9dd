// The criteria of the open units window that name units by number follow
// the units when one is deleted or inserted through the menu, as the
// parked selection and the history do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/editor_requests.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kCodeAtLeast = 15;
constexpr int kCodeAtMost = 16;
constexpr int kCmdDeleteUnit = 1392;
constexpr int kCmdDuplicateUnit = 1462;
constexpr int kDuplicateCount = 31;
constexpr int kDuplicateAtEnd = 106;

class UnitNumberCriteriaTest : public UnitsWindowTest {
 protected:
  // Eight units: unit n teaches group 1A with the subject MAT, except that
  // its class is told apart by its placement (day 0, period n - 1 for the
  // first six, unplaced after).
  void SetUp() override {
    UnitsWindowTest::SetUp();
    const SevenElements s = NewSevenElementSchool();
    std::vector<UnitSpec> units;
    for (int n = 1; n <= 8; ++n) {
      units.push_back(UnitSpec(n <= 6 ? model::MakePlacement(0, n - 1) : model::kNotPlaced,
                               {EntryWords{s.room, s.mat, n % 2 == 0 ? s.ana : s.lui, {s.g1}}}));
    }
    OpenOnUnits(units);
  }

  static std::vector<int> Listed() {
    const model::SelectionList& list = model::UnitSelectionList();
    return {list.items.begin(), list.items.begin() + list.count};
  }
  // The criterion values of a state, slot by slot.
  static std::vector<int> Values(const std::uint8_t* state) {
    std::vector<int> values;
    for (int slot = 0; slot < model::CountCriteria(state); ++slot) values.push_back(model::CriterionValue(state, slot));
    return values;
  }
  static std::vector<int> ActiveValues() { return Values(model::ActiveSelectionState().data()); }
  static std::vector<int> HistoryValues() { return Values(model::HistoryRecord(model::UnitHistory(), 0).data()); }
  static std::vector<int> ParkedValues() {
    return Values(model::HeaderSelectionState(model::kUnitSelectionOffset).data());
  }
  // The placements of the listed units, which tell the old units apart.
  static std::vector<int> ListedPlacements() {
    std::vector<int> placements;
    for (int unit : Listed()) placements.push_back(model::GetUnitPlacementWord(unit));
    return placements;
  }
};

TEST_F(UnitNumberCriteriaTest, DeletingAUnitLowersAnAtMostCriterionAtOnce) {
  units::AddUnitCriterion(0, kCodeAtMost, 6);
  ASSERT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  OnItem(2, model::kItemSubject);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdDeleteUnit));
  ASSERT_EQ(model::UnitCount(), 7);
  EXPECT_EQ(ActiveValues(), std::vector<int>{5});
  EXPECT_NE(Title().find("<=: 5"), std::string::npos) << Title();
  EXPECT_EQ(ListedPlacements(), (std::vector<int>{model::MakePlacement(0, 0), model::MakePlacement(0, 2),
                                                  model::MakePlacement(0, 3), model::MakePlacement(0, 4),
                                                  model::MakePlacement(0, 5)}));
  EXPECT_EQ(HistoryValues(), std::vector<int>{5});
  Close();
  EXPECT_EQ(ParkedValues(), std::vector<int>{5});
  ASSERT_TRUE(Open());
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// "<=" 2 "o" ">=" 4: a copy of unit 2 becomes unit 3, the old units 4 to 8
// become 5 to 9 and stay listed; the copy is not.
TEST_F(UnitNumberCriteriaTest, InsertingAUnitRaisesTheCriteriaFromItsNumberOn) {
  units::AddUnitCriterion(0, kCodeAtMost, 2);
  units::AddUnitCriterion(2, kCodeAtLeast, 4);
  ASSERT_EQ(Listed(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
  OnItem(2, model::kItemSubject);
  OnDialog("PideDupBloUni", [](DialogDriver& d) {
    d.SetText(kDuplicateCount, "1");
    if (d.Checked(kDuplicateAtEnd)) d.Click(kDuplicateAtEnd);
    d.Click(1);
  });
  ASSERT_TRUE(Choose(kCmdDuplicateUnit));
  ASSERT_EQ(model::UnitCount(), 9);
  EXPECT_EQ(ActiveValues(), (std::vector<int>{2, 5}));
  EXPECT_NE(Title().find(">=: 5"), std::string::npos) << Title();
  Command(1903);  // "Repintar"
  EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 5, 6, 7, 8, 9}));
  EXPECT_EQ(HistoryValues(), (std::vector<int>{2, 5}));
  Close();
  EXPECT_EQ(ParkedValues(), (std::vector<int>{2, 5}));
}

// ">=" 5 and unit 5 deleted: the old units 6 to 8 are 5 to 7 now and still
// the ones listed; unit 4 does not join them.
TEST_F(UnitNumberCriteriaTest, DeletingTheUnitAnAtLeastCriterionNamesKeepsIt) {
  units::AddUnitCriterion(0, kCodeAtLeast, 5);
  ASSERT_EQ(Listed(), (std::vector<int>{5, 6, 7, 8}));
  OnItem(5, model::kItemSubject);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdDeleteUnit));
  ASSERT_EQ(model::UnitCount(), 7);
  EXPECT_EQ(ActiveValues(), std::vector<int>{5});
  EXPECT_NE(Title().find(">=: 5"), std::string::npos) << Title();
  EXPECT_EQ(ListedPlacements(), (std::vector<int>{model::MakePlacement(0, 5), model::kNotPlaced, model::kNotPlaced}));
  EXPECT_EQ(HistoryValues(), std::vector<int>{5});
  Close();
  EXPECT_EQ(ParkedValues(), std::vector<int>{5});
}

// "Quitar elemento cursor" takes the units out of the list and out of the
// totals of the information area.
TEST_F(UnitNumberCriteriaTest, TakingUnitsOutOfTheListRecountsTheInformationArea) {
  constexpr int kCmdRemoveCursorUnit = 1269;
  units::AddUnitCriterion(0, kCodeAtLeast, 7);
  ASSERT_EQ(Listed(), (std::vector<int>{7, 8}));
  const std::string entries = units::StatusFieldText(0);
  const std::string valid = units::StatusFieldText(1);
  ASSERT_EQ(entries, "2");
  OnItem(7, model::kItemSubject);
  ASSERT_TRUE(Choose(kCmdRemoveCursorUnit));
  EXPECT_EQ(Listed(), std::vector<int>{8});
  EXPECT_EQ(units::StatusFieldText(0), "1");
  EXPECT_NE(units::StatusFieldText(1), valid);
  OnItem(8, model::kItemSubject);
  ASSERT_TRUE(Choose(kCmdRemoveCursorUnit));
  EXPECT_EQ(Listed(), std::vector<int>{});
  EXPECT_EQ(units::StatusFieldText(0), "0");
  EXPECT_EQ(model::UnitSelectionTotals().valid, 0);
  EXPECT_EQ(model::UnitSelectionTotals().chains, (std::array<std::int32_t, 8>{}));
}

// The unit the timetable editor showed last follows the units deleted at or
// before it and inserted before it; a note on screen that lists units is
// closed by a deletion, since its numbers went stale.
TEST_F(UnitNumberCriteriaTest, TheEditorsLastUnitFollowsAndANoteListingUnitsCloses) {
  int last = 4;
  ui::EditorRequests& requests = ui::TimetableEditorRequests();
  const ui::EditorRequests kept = requests;
  requests.lastUnit = [&last] { return last; };
  requests.setLastUnit = [&last](int unit) { last = unit; };
  units::RegisterUnitsWindowNotifications();
  bool cancelled = false;
  const platform::WindowHandle note =
      platform::CreateModelessDialog("DialogoImp", units::UnitsWindowHandle(), [&cancelled](const platform::Message& m) -> std::intptr_t {
        if (m.id != platform::Msg::Command || m.commandId != 2) return 0;
        cancelled = true;
        platform::DestroyAppWindow(m.window);
        return 1;
      });
  ASSERT_NE(note, platform::kNoWindow);
  services::ShellState().modelessDialog = note;
  const auto deleteUnit = [this](int unit) {
    OnItem(unit, model::kItemSubject);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    ASSERT_TRUE(Choose(kCmdDeleteUnit));
  };
  deleteUnit(2);
  EXPECT_EQ(last, 3);
  EXPECT_TRUE(cancelled);
  services::ShellState().modelessDialog = platform::kNoWindow;
  deleteUnit(3);
  EXPECT_EQ(last, 2);
  deleteUnit(5);
  EXPECT_EQ(last, 2);
  OnItem(1, model::kItemSubject);
  OnDialog("PideDupBloUni", [](DialogDriver& d) {
    d.SetText(kDuplicateCount, "1");
    if (d.Checked(kDuplicateAtEnd)) d.Click(kDuplicateAtEnd);
    d.Click(1);
  });
  ASSERT_TRUE(Choose(kCmdDuplicateUnit));
  EXPECT_EQ(last, 3);
  requests = kept;
}

}  // namespace
}  // namespace unitstest

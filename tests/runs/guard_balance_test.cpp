// "Compensar guardias" moves a guard only where its teacher gets no new
// gap: into a gap, or beside its classes when the guard stood at the edge
// of the teacher's block of classes; the command leaves one undo entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/guard_balance.h"
#include "runs/runs.h"
#include "services/random.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kPeriodRows = 200;
constexpr int kUndoBalanceGuards = 64;  // "Compensar guardias"

class GuardBalance : public CommandTest {};

// Ana teaches at Monday periods 1 and 5, Luis at period 0 only.
TEST_F(GuardBalance, TeacherBlockEdge) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 1)});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 5)});
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::IsAtTeacherBlockEdge(week.teacher1, Cell(0, 2)), 0);  // classes before and after
  EXPECT_EQ(runs::IsAtTeacherBlockEdge(week.teacher1, Cell(0, 0)), 1);  // none before
  EXPECT_EQ(runs::IsAtTeacherBlockEdge(week.teacher2, Cell(0, 2)), 1);  // none after
}

// Two guards of the multiple group stand at Monday period 2, where it needs
// one; Luis teaches at period 4, so his guard moves next to that class, to
// period 3, which needs one too. Ana, with no class that day, keeps hers.
// With the group marked "N" at Monday period 3 that cell is not a target
// though its period is chosen: nothing moves.
TEST_F(GuardBalance, AGuardMovesBesideItsTeachersClass) {
  const struct {
    bool marked;
    int luisCell;
    const char* notice;
  } cases[] = {{false, Cell(0, 3), "Compensadas  2 guardias"}, {true, Cell(0, 2), nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marked);
    SearchWeek week;
    const int guard = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
    const int duty = fixtures::AddGroup("G");
    SearchWeek::MultipleAtEveryCell(duty, 2);
    if (c.marked) model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(duty)), 0, 3, model::kMarkNo);
    const int ana = week.Add({{fixtures::EntryWords{0, guard, week.teacher1, {duty}}}, Cell(0, 2)});
    const int luis = week.Add({{fixtures::EntryWords{0, guard, week.teacher2, {duty}}}, Cell(0, 2)});
    week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, Cell(0, 4)});
    week.Write();
    OnDialog("ElijaDato", [](DialogDriver& d) { d.Click(kOk); });
    OnDialog("HazSelHoras", [](DialogDriver& d) {  // periods 2 and 3 only
      const std::vector<int> chosen = d.SelectedRows(kPeriodRows);
      for (int p = 0; p < kPeriods; ++p) {
        const bool on = std::find(chosen.begin(), chosen.end(), p) != chosen.end();
        if (on != (p == 2 || p == 3)) d.ClickRow(kPeriodRows, p);
      }
      d.Click(kOk);
    });
    platform::driver::ClearShownMessageBoxes();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    services::SeedRandomWith(1);
    EXPECT_EQ(runs::BalanceGuardDuties(), 0);
    EXPECT_EQ(PlacedCell(ana), Cell(0, 2));
    EXPECT_EQ(PlacedCell(luis), c.luisCell);
    EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoBalanceGuards);
    EXPECT_EQ(model::UndoSlotOfAge(1), -1);
    model::FreeUndoBuffers();
    const auto& shown = platform::driver::ShownMessageBoxes();
    ASSERT_FALSE(shown.empty());
    if (c.notice != nullptr) {
      EXPECT_EQ(shown.back().text, c.notice);
    }
  }
}

}  // namespace

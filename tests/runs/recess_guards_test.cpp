// Recess guards: the position value of a guard against the teacher's
// classes of the day, the guards placed at once when their teacher has no
// more days than guards, the exchange of days that lowers the values, and
// the commands with their questions and undo entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/recess_guards.h"
#include "runs/runs.h"
#include "services/random.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kRecess = 3;
constexpr int kPeriodList = 300;

class RecessGuards : public CommandTest {};

// The week with a guard subject and a meeting subject.
struct GuardWeek {
  GuardWeek() {
    guard = fixtures::AddElement(model::kSubjects, "GUA", "Guardia");
    meeting = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
    model::SubjectRecord(meeting)[145] |= 0x04;
  }
  // A class of the teacher on the day at each period.
  void Classes(int teacher, int day, const std::vector<int>& periods, int group = -1) {
    for (int p : periods) week.Add({{SearchWeek::Class(teacher, {group < 0 ? week.groupA : group})}, Cell(day, p)});
  }
  int Guard(int teacher, int cell = -1) { return week.Add({{fixtures::EntryWords{0, guard, teacher, {}}}, cell}); }
  SearchWeek week;
  int guard = 0, meeting = 0;
};

TEST_F(RecessGuards, PositionValues) {
  GuardWeek s;
  const int t = s.week.teacher1;
  s.Classes(t, 0, {2, 5});        // Monday: a class before, a gap after
  s.Classes(t, 1, {0, 1, 2, 4});  // Tuesday: between two classes, four in the shift
  s.Classes(t, 2, {0, 1, 2, 5});  // Wednesday: the same with a meeting beside
  s.week.Add({{fixtures::EntryWords{0, s.meeting, t, {}}, fixtures::EntryWords{0, s.meeting, s.week.teacher2, {}}},
              Cell(2, 4)});
  s.Classes(t, 3, {1});           // Thursday: one free period before the class
  s.Classes(t, 4, {0, 2, 4});     // Friday: a gap two periods away
  const int guard = s.Guard(t, Cell(4, kRecess));  // taken out while it is rated
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::GuardPositionValue(t, 0, kRecess), 0);
  EXPECT_EQ(runs::GuardPositionValue(t, 1, kRecess), 7);
  EXPECT_EQ(runs::GuardPositionValue(t, 2, kRecess), 1);  // the meeting comes first
  EXPECT_EQ(runs::GuardPositionValue(t, 3, kRecess), 14);
  EXPECT_EQ(runs::GuardPositionValue(t, 4, kRecess), 2);
  EXPECT_EQ(CellOf(guard), Cell(4, kRecess));  // and put back
  EXPECT_EQ(runs::GuardPositionValue(s.week.teacher3, 0, kRecess), 13);  // no class in the shift
  EXPECT_EQ(runs::GuardPositionValue(t, 3, 0), 8);                        // a class beside, outside the block
}

TEST_F(RecessGuards, AComplementaryClassBesideLowersTheValueByOne) {
  GuardWeek s;
  const int t = s.week.teacher1;
  const int complementary = fixtures::AddElement(model::kSubjects, "TUT", "Tutoría");
  model::SubjectRecord(complementary)[145] |= 0x04;
  s.Classes(t, 0, {0, 1, 2, 5});
  s.week.Add({{fixtures::EntryWords{0, complementary, t, {s.week.groupB}}}, Cell(0, 4)});
  s.Classes(t, 1, {0, 1, 2});
  s.Classes(t, 1, {4, 5}, s.week.groupB);
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  EXPECT_EQ(runs::GuardPositionValue(t, 0, kRecess), 6);  // four classes, a complementary one beside
  EXPECT_EQ(runs::GuardPositionValue(t, 1, kRecess), 10);  // five classes
}

TEST_F(RecessGuards, ATeacherWithNoMoreDaysThanGuardsGetsThemAtOnce) {
  GuardWeek s;
  const int t = s.week.teacher1;
  const int first = s.Guard(t);
  const int second = s.Guard(t);
  const int other = s.Guard(s.week.teacher2);
  SearchWeek::OnlyCells(t, {Cell(1, kRecess), Cell(3, kRecess)});
  BuiltWeek built(s.week);
  ASSERT_EQ(built.result, 0);
  std::vector<int> slack;
  runs::UpdateGuardSlack({first, second, other}, kRecess, slack);
  EXPECT_EQ(CellOf(first), Cell(1, kRecess));
  EXPECT_EQ(CellOf(second), Cell(3, kRecess));
  EXPECT_EQ(slack[t], 2);
  EXPECT_EQ(CellOf(other), 254);
  EXPECT_EQ(slack[s.week.teacher2], 4);  // five days for one guard
}

// Ana's guard stands on Monday, where she has no class (13), Luis's on
// Tuesday, where he has none; each has a good recess on the other's day.
TEST_F(RecessGuards, TwoGuardsExchangeTheirDays) {
  GuardWeek s;
  const int ana = s.week.teacher1, luis = s.week.teacher2;
  s.Classes(ana, 1, {1, 5});
  s.Classes(luis, 0, {2, 4}, s.week.groupB);
  const int anaGuard = s.Guard(ana, Cell(0, kRecess));
  const int luisGuard = s.Guard(luis, Cell(1, kRecess));
  s.week.Write();
  services::SeedRandomWith(1);
  std::vector<std::string> classes;
  OnDialog("GuarRecreo", [&](DialogDriver& d) {
    classes = {d.Text(100 + 13), d.Text(200), d.Text(203), d.Text(116), d.Text(216)};
    d.Click(kOk);
  });
  EXPECT_EQ(runs::ReorganiseRecessGuards(s.guard, kRecess), 1);
  // Two guards of class 14 before (value 28); classes 1 and 4 after (value 5).
  EXPECT_EQ(classes, (std::vector<std::string>{"2", "1", "1", "28", "5"}));
  EXPECT_EQ(PlacedCell(anaGuard), Cell(1, kRecess));
  EXPECT_EQ(PlacedCell(luisGuard), Cell(0, kRecess));
  const runs::GuardValueCounts& counts = runs::RecessGuardCounts();
  EXPECT_EQ(counts.before[13], 2);
  EXPECT_EQ(counts.after[0], 1);  // Ana beside her Tuesday gap
  EXPECT_EQ(counts.after[3], 1);  // Luis between his two Monday classes
  EXPECT_EQ(counts.after[13], 0);
}

// Ana's guard has value 2 on Monday and would have 0 on Tuesday, where
// Luis's guard stands with 0: neither is moved.
TEST_F(RecessGuards, AGuardOfValueTwoStays) {
  GuardWeek s;
  const int ana = s.week.teacher1, luis = s.week.teacher2;
  s.Classes(ana, 0, {0, 2, 4});
  s.Classes(ana, 1, {1, 5});
  s.Classes(luis, 1, {0, 5}, s.week.groupB);
  s.Classes(luis, 0, {1, 5}, s.week.groupB);
  const int anaGuard = s.Guard(ana, Cell(0, kRecess));
  const int luisGuard = s.Guard(luis, Cell(1, kRecess));
  s.week.Write();
  EXPECT_EQ(runs::ReorganiseRecessGuards(s.guard, kRecess), 0);
  EXPECT_EQ(PlacedCell(anaGuard), Cell(0, kRecess));
  EXPECT_EQ(PlacedCell(luisGuard), Cell(1, kRecess));
  EXPECT_EQ(runs::RecessGuardCounts().before[2], 1);
}

// Only showing: the subject is asked for, the guards are listed with their
// values and nothing moves.
TEST_F(RecessGuards, ShowingTheValues) {
  GuardWeek s;
  const int ana = s.week.teacher1;
  s.Classes(ana, 0, {2, 5});
  const int guard = s.Guard(ana, Cell(1, kRecess));
  s.week.Write();
  OnDialog("ElijaDato", [](DialogDriver& d) { d.Click(kOk); });
  int rows = -1;
  OnDialog("GuardiasRecreo", [&](DialogDriver& d) {
    rows = static_cast<int>(d.Rows(200).size());
    d.Click(kOk);
  });
  EXPECT_EQ(runs::ReorganiseRecessGuards(runs::kShowGuardValues, kRecess), 0);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(runs::RecessGuardFlags()[guard], runs::kGuardListed | 13);
  EXPECT_EQ(PlacedCell(guard), Cell(1, kRecess));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(RecessGuards, NoGuardToReorganise) {
  GuardWeek s;
  s.Guard(s.week.teacher1);
  s.week.Write();
  EXPECT_EQ(runs::ReorganiseRecessGuards(s.guard, kRecess), 0);
  const auto& shown = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No hay guardias en hora de recreo");
}

// The command asks for the recess and the subject, places Ana's guard on
// the day her recess lies beside a gap and leaves one undo entry.
TEST_F(RecessGuards, PlacingCommand) {
  GuardWeek s;
  const int ana = s.week.teacher1;
  s.Classes(ana, 2, {2, 5});
  s.Classes(ana, 0, {0});
  const int guard = s.Guard(ana);
  s.week.Write();
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  OnDialog("PideHora", [](DialogDriver& d) {
    d.ClickRow(kPeriodList, kRecess);
    d.Click(kOk);
  });
  OnDialog("ElijaDato", [](DialogDriver& d) { d.Click(kOk); });
  services::SeedRandomWith(3);
  EXPECT_EQ(runs::PlaceRecessGuards(), 1);
  EXPECT_EQ(PlacedCell(guard), Cell(2, kRecess));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 65);
  EXPECT_EQ(model::UndoSlotOfAge(1), -1);
  model::FreeUndoBuffers();
}

TEST_F(RecessGuards, PlacingCommandWithoutCandidates) {
  GuardWeek s;
  s.Classes(s.week.teacher1, 0, {0});
  s.week.Write();
  OnDialog("PideHora", [](DialogDriver& d) {
    d.ClickRow(kPeriodList, kRecess);
    d.Click(kOk);
  });
  EXPECT_EQ(runs::PlaceRecessGuards(), 0);
  const auto& shown = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "No hay unidades sin grupo, simples y sin incompatibilidades en horas de recreo");
}

// Cancelling the question about the placed guards ends the command with
// the guard where it stood.
TEST_F(RecessGuards, CancellingTheQuestionKeepsThePlacedGuards) {
  GuardWeek s;
  const int guard = s.Guard(s.week.teacher1, Cell(1, kRecess));
  s.week.Write();
  OnDialog("PideHora", [](DialogDriver& d) {
    d.ClickRow(kPeriodList, kRecess);
    d.Click(kOk);
  });
  OnDialog("ElijaDato", [](DialogDriver& d) { d.Click(kOk); });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  EXPECT_EQ(runs::PlaceRecessGuards(), 0);
  EXPECT_EQ(PlacedCell(guard), Cell(1, kRecess));
  const auto& shown = platform::driver::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "¿Quitar las guardias de recreo no fijas?");
}

}  // namespace

// Joining units by hand and by a shared element, cutting a unit, and the
// edits of the whole selection, as the units window's user does them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/unit_words.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

struct JoinSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kYes = platform::kAnswerYes;
constexpr int kNo = platform::kAnswerNo;
// An index into the parameters. In these tests bit 0x40 of that byte allows repeated rooms and bit
// 0x80 repeated teachers.
constexpr int kRepeatedByte = 1193;
constexpr int kSelectionList = 200;
constexpr int kFixf = 0x4000;
constexpr int kFixF = 0x8000;
// Both other bits together, so testing for 0x4000 or 0x8000 alone also matches a unit fixed with
// J.
constexpr int kFixJ = 0xC000;

// Drives the joins, the cut and the edits of the selection through window commands and checks the
// unit count and the teachers of the units left. Joining and cutting renumber the units, so a
// number used after a command refers to the new list.
class UnitJoinsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<JoinSchool>("LEN", "Lengua");
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
  }
  void Units(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    ASSERT_TRUE(Open());
    platform::driver::ClearShownMessageBoxes();
  }
  // "Unir varias unidades..." on a, completed on b.
  void JoinByHand(int a, int b, std::vector<int> answers) {
    // The join takes two commands: the first marks unit a and the second completes it on b. Unit a
    // receives the entries, with its own ones first, and b is deleted if the last question gets
    // Yes.
    OnItem(a, model::kItemHeader);
    Command(1466);
    OnItem(b, model::kItemHeader);
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    Command(1458);
  }
  // Gives one number per entry, 0 where there is no teacher, so it shows the count and the order
  // of the entries as well.
  static std::vector<int> Teachers(int unit) {
    std::vector<int> teachers;
    for (const units::EntryWords& e : units::ReadUnitWords(unit).entries) teachers.push_back(e.teacher);
    return teachers;
  }
  static bool Placed(int unit) { return model::IsPlacedHeader(model::GetUnitPlacementWord(unit)); }
  static void ChooseRowOf(int kind, int element) {
    OnDialog("HazSelImpresion", [kind, element](DialogDriver& d) {
      d.ClickRow(kSelectionList, model::OrderPositionOf(kind, element));
      d.Click(1);
    });
  }
  EntryWords Ana(int room = 0) const { return {room, s_.mat, s_.ana, {s_.g1}}; }
  EntryWords Lui(int room = 0) const { return {room, s_.len, s_.lui, {s_.g2}}; }

  JoinSchool s_{};
};

TEST_F(UnitJoinsTest, ASharedOrdinaryRoomRefusesTheJoinUnlessRepeatedRoomsAreAllowed) {
  Units({UnitSpec(model::kNotPlaced, {Ana(s_.room)}), UnitSpec(model::kNotPlaced, {Lui(s_.room)})});
  // No answer is queued, because the refusal comes before any question.
  JoinByHand(1, 2, {});
  ASSERT_EQ(Texts().size(), 1u);
  // rfind with position 0 only checks how the text begins, as the rest of the message is not
  // compared.
  EXPECT_EQ(Texts()[0].rfind("No pueden unirse pues tienen en común\nEl aula: A1: ", 0), 0u) << Texts()[0];
  EXPECT_EQ(model::UnitCount(), 2);

  model::Parameters()[kRepeatedByte] |= 0x40;
  platform::driver::ClearShownMessageBoxes();
  JoinByHand(1, 2, {kYes});
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Borrar unidad(es) unida(s)?"}) << "two single units ask only 436";
  ASSERT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(Teachers(1), (std::vector<int>{s_.ana, s_.lui}));
}

TEST_F(UnitJoinsTest, TwoDoublesWithEqualEntriesJoinChainToChain) {
  // Units 1 and 2 are one double and 3 and 4 another, each with equal entries inside its chain.
  // That lets the units be joined pair by pair, 1 with 3 and 2 with 4.
  Units({UnitSpec(model::kNotPlaced, {Ana()}, 0, 2), UnitSpec(model::kNotPlaced, {Ana()}, 0, 1),
         UnitSpec(model::kNotPlaced, {Lui()}, 0, 4), UnitSpec(model::kNotPlaced, {Lui()}, 0, 3)});
  JoinByHand(1, 3, {kYes, kYes});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"¿Unir seguidas?", "¿Borrar unidad(es) unida(s)?"}));
  ASSERT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(Teachers(1), (std::vector<int>{s_.ana, s_.lui}));
  EXPECT_EQ(Teachers(2), (std::vector<int>{s_.ana, s_.lui}));
  // The chain of the first double is kept, so the result is again a double.
  EXPECT_EQ(model::NextUnitInChain(1), 2);
}

TEST_F(UnitJoinsTest, TheCursorFollowsTheJoinedUnitWhenAUnitBelowItGoes) {
  Units({UnitSpec(model::kNotPlaced, {Lui()}), UnitSpec(model::kNotPlaced, {Ana()}), UnitSpec(model::kNotPlaced, {Ana()})});
  // The target is unit 3 and the deleted one is unit 1. The later units move down one number, so
  // the joined unit is now 2, and the cursor has to move with it.
  JoinByHand(3, 1, {kYes});
  ASSERT_EQ(model::UnitCount(), 2);
  EXPECT_EQ(Teachers(2), (std::vector<int>{s_.ana, s_.lui}));
  EXPECT_EQ(CursorUnit(), 2);
}

TEST_F(UnitJoinsTest, AJoinThatLeavesTheUnitNoCellSaysItIsImpossible) {
  // Ana teaches only on the first day, Luis only on the second.
  for (const auto& [teacher, freeDay] : {std::pair{s_.ana, 0}, std::pair{s_.lui, 1}}) {
    // Each teacher is blocked in every period except those of one day, and the two free days
    // differ. Either unit can be placed alone, but no cell suits both teachers.
    std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, teacher));
    for (int day = 0; day < model::DayCount(); ++day) {
      for (int period = 0; period < model::PeriodsPerDay(); ++period) {
        model::SetGridMark(grid, day, period, day == freeDay ? model::kMarkBlank : model::kMarkNo);
      }
    }
  }
  Units({UnitSpec(model::kNotPlaced, {Ana()}), UnitSpec(model::kNotPlaced, {Lui()})});
  JoinByHand(1, 2, {kYes});
  // The join is still carried out, and the message afterwards only reports that the new unit fits
  // nowhere.
  ASSERT_EQ(model::UnitCount(), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"¿Borrar unidad(es) unida(s)?", "La unidad actual es imposible por preferencias"}));
}

// The groups are chosen with a join value each: 1A and 1B apart, or both
// with one value, when the units of 1B join those of 1A.
TEST_F(UnitJoinsTest, JoiningByGroupsLeavesOneUnitPerCellAndValue) {
  const int cell = model::MakePlacement(1, 2);
  for (const bool oneValue : {false, true}) {
    Close();
    // Units 1, 3, 4 and 5 share one cell and unit 2 is in another. Of the four, the first three
    // have 1A and the last one 1B.
    Units({UnitSpec(cell, {Ana()}), UnitSpec(model::MakePlacement(0, 0), {Ana()}), UnitSpec(cell, {{0, s_.len, s_.lui, {s_.g1}}}),
           UnitSpec(cell, {{0, s_.len, 0, {s_.g1}}}), UnitSpec(cell, {{0, s_.mat, 0, {s_.g2}}})});
    Command(1401);  // "Todas": the window opened on the units in error
    OnItem(1, model::kItemHeader);
    OnDialog("ElijaGruposUnir", [&](DialogDriver& d) {
      d.ClickRow(200, model::OrderPositionOf(model::kGroups, s_.g1));
      // Typing 2 before the second row is picked gives 1B a join value other than that of 1A.
      // Without it both groups are chosen with the same value.
      if (!oneValue) d.SetText(31, "2");
      d.ClickRow(200, model::OrderPositionOf(model::kGroups, s_.g2), true);
      d.Click(1);
    });
    platform::driver::ScriptMessageBoxAnswers({kYes});
    Command(1563);
    if (oneValue) {
      ASSERT_EQ(model::UnitCount(), 2);
      // With one value the four units of the cell become one. With two values the unit of 1B stays
      // apart, which leaves three units instead of two.
      EXPECT_EQ(Teachers(1), (std::vector<int>{s_.ana, s_.lui, 0, 0}));
    } else {
      ASSERT_EQ(model::UnitCount(), 3);
      EXPECT_EQ(Teachers(1), (std::vector<int>{s_.ana, s_.lui, 0}));
      EXPECT_EQ(Teachers(3), std::vector<int>{0});
    }
    EXPECT_EQ(Teachers(2), std::vector<int>{s_.ana}) << "the unit of another cell stays";
  }
}

TEST_F(UnitJoinsTest, JoiningByTeachersAllowsRepeatedTeachersEvenWhenNothingJoins) {
  Units({UnitSpec(model::kNotPlaced, {Ana()}), UnitSpec(model::kNotPlaced, {Lui()})});
  // Cleared so that the bit found later can come only from the command.
  model::Parameters()[kRepeatedByte] = 0;
  ChooseRowOf(model::kTeachers, s_.ana);
  platform::driver::ScriptMessageBoxAnswers({kYes});
  Command(9755);
  // ANA is in a single unit, so there is nothing to join, yet the command has already allowed
  // repeated teachers.
  EXPECT_NE(model::Parameters()[kRepeatedByte] & 0x80, 0);
  EXPECT_EQ(model::UnitCount(), 2);
}

// The unit lists and the relation records of every unit.
std::vector<std::vector<int>> UnitTables() {
  // Gives two rows for each unit: the words of its list, then its relations with the chain link
  // added at the end. The undo test needs both, as a cut changes entries and links together.
  std::vector<std::vector<int>> tables;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    tables.push_back(units::ListWordsOf(units::ReadUnitWords(unit)));
    std::vector<int> record = model::RelationWords(unit);
    record.push_back(model::GetUnitChainLink(unit));
    tables.push_back(record);
  }
  return tables;
}

TEST_F(UnitJoinsTest, CuttingAChainGivesTwoChainsWithTheOldLinksAndUndoRestoresIt) {
  const int placed = model::MakePlacement(0, 0);
  Units({UnitSpec(placed, {Ana(), Lui()}, 1, 2, {3}), UnitSpec(model::MakePlacement(0, 1), {Ana(), Lui()}, 1, 1, {3}),
         UnitSpec(model::MakePlacement(2, 0), {Ana()}, 2, -1, {1, 2})});
  // Taken before the cut, to be compared after the undo.
  const std::vector<std::vector<int>> before = UnitTables();
  // The cursor is on the subject of the second entry, which is where the units are cut: ANA stays
  // in front and LUI goes to the new unit.
  OnItem(1, model::kItemSubject, 1);
  platform::driver::ScriptMessageBoxAnswers({kYes});
  Command(1446);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Partir seguidas?"});
  ASSERT_EQ(model::UnitCount(), 5);
  // Each unit of the double becomes two, so old 1 turns into 1 and 2, old 2 into 3 and 4, and old
  // 3 moves to 5.
  EXPECT_EQ(Teachers(1), std::vector<int>{s_.ana});
  EXPECT_EQ(Teachers(2), std::vector<int>{s_.lui});
  EXPECT_EQ(Teachers(3), std::vector<int>{s_.ana});
  EXPECT_EQ(Teachers(4), std::vector<int>{s_.lui});
  // Each half keeps its own double: 1 with 3 for ANA, and 2 with 4 for LUI, closed as a ring by
  // the link from 4 back to 2.
  EXPECT_EQ(model::NextUnitInChain(1), 3);
  EXPECT_EQ(model::NextUnitInChain(2), 4);
  EXPECT_EQ(model::NextUnitInChain(4), 2);
  // The cut units lose their placement, and each one takes over the incompatibility with the old
  // unit 3, now number 5.
  for (int unit : {1, 2, 3, 4}) {
    EXPECT_FALSE(Placed(unit)) << unit;
    EXPECT_EQ(model::RelationWords(unit), std::vector<int>{5}) << unit;
  }
  // The other side must list the new units too, so its two relations become four.
  EXPECT_EQ(model::RelationWords(5), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 119);
  model::RestoreUndoSnapshot(0);
  EXPECT_EQ(UnitTables(), before);
}

// The flags follow the order of the units in the test: not fixed, then fixed with f, F and J.
struct UnplaceCase {
  int command;
  bool notFixed, fixedf, fixedF, fixedJ;  // placed afterwards
};

TEST_F(UnitJoinsTest, UnplacingTheSelectionSparesTheFixedUnitsItShould) {
  const int cell = model::MakePlacement(0, 0);
  // 1394 takes only the unfixed unit off the timetable. 1395 also takes those fixed with f and F,
  // and J stays placed under both.
  for (const UnplaceCase& c : {UnplaceCase{1394, false, true, true, true}, UnplaceCase{1395, false, false, false, true}}) {
    Close();
    Units({UnitSpec(cell, {Ana()}), UnitSpec(model::MakePlacement(0, 1), {Ana()}, kFixf),
           UnitSpec(model::MakePlacement(0, 2), {Ana()}, kFixF), UnitSpec(model::MakePlacement(0, 3), {Ana()}, kFixJ)});
    OnItem(1, model::kItemHeader);
    platform::driver::ScriptMessageBoxAnswers({kYes, kYes});
    Command(c.command);
    EXPECT_EQ((std::vector<bool>{Placed(1), Placed(2), Placed(3), Placed(4)}),
              (std::vector<bool>{c.notFixed, c.fixedf, c.fixedF, c.fixedJ}))
        << c.command;
  }
}

TEST_F(UnitJoinsTest, ANewPeriodKeepsEachUnitsDay) {
  Units({UnitSpec(model::MakePlacement(0, 3), {Ana()}), UnitSpec(model::MakePlacement(2, 5), {Lui()}),
         UnitSpec(model::kNotPlaced, {Lui()})});
  OnItem(1, model::kItemHeader);
  // A double click on the first row picks the first period and closes the dialog.
  OnDialog("PideHora", [](DialogDriver& d) { d.DoubleClickRow(300, 0); });
  platform::driver::ScriptMessageBoxAnswers({kYes});
  Command(1580);
  // The mask keeps the bits that hold the cell. Day 0, period 3 becomes day 0, period 0, and day
  // 2, period 5 becomes day 2, period 0.
  EXPECT_EQ(model::GetUnitPlacementWord(1) & 0x7FF, model::MakePlacement(0, 0));
  EXPECT_EQ(model::GetUnitPlacementWord(2) & 0x7FF, model::MakePlacement(2, 0));
  // A unit without a placement has no day to keep, so the command leaves it unplaced.
  EXPECT_FALSE(Placed(3));
}

TEST_F(UnitJoinsTest, RemovingTeachersSparesFixedOnesUnlessAsked) {
  // The 0x8000 bit in the subject word of an entry marks its teacher as fixed.
  Units({UnitSpec(model::kNotPlaced, {Ana(), Lui()}), UnitSpec(model::kNotPlaced, {{0, s_.mat | 0x8000, s_.ana, {s_.g1}}})});
  OnItem(1, model::kItemHeader);
  ChooseRowOf(model::kTeachers, s_.ana);
  Command(1955);
  // The teacher becomes 0 but the entry stays, with its place before LUI.
  EXPECT_EQ(Teachers(1), (std::vector<int>{0, s_.lui}));
  EXPECT_EQ(Teachers(2), std::vector<int>{s_.ana}) << "a fixed teacher stays";
}

TEST_F(UnitJoinsTest, DeletingAllListedUnitsEmptiesTheList) {
  Units({UnitSpec(model::kNotPlaced, {Ana()}), UnitSpec(model::kNotPlaced, {Lui()})});
  OnItem(1, model::kItemHeader);
  // The command asks twice before it empties the list, so both answers must be Yes.
  platform::driver::ScriptMessageBoxAnswers({kYes, kYes});
  Command(1393);
  EXPECT_EQ(model::UnitCount(), 0);
}

}  // namespace
}  // namespace unitstest

// The fixed rooms (L) of the selection's rooms and the R marks, chosen
// through the units window's menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;

constexpr int kCmdFixRooms = 1478;
constexpr int kCmdUnfixRooms = 1479;
constexpr int kCmdToggleRMark = 1435;
constexpr int kCmdSetRMarks = 2605;
constexpr int kCmdClearRMarks = 2606;
constexpr int kUndoFixedRooms = 165;
constexpr int kHideRoomsByte = 82;

// The fixed-room bit of each entry of the unit, in entry order.
std::vector<bool> FixedRooms(int unit) {
  std::vector<bool> fixed;
  for (const units::EntryWords& e : units::ReadUnitWords(unit).entries) fixed.push_back((e.subject & model::kEntryRoomFixed) != 0);
  return fixed;
}

// The R mark is one bit in word 0 of the unit's relation record, so it belongs to the unit as a
// whole, unlike the fixed-room bit, which each entry carries for itself.
bool RMarked(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 0) & model::kUnitMarkR) != 0; }

// Builds on the undo fixture because the room test reads the newest undo slot. Each test calls
// OpenRooms or OpenClass first; they fill s_, whose element numbers the criteria and the units
// rely on.
class UnitsSelectionFixesTest : public UnitsWindowUndoTest {
 protected:
  // Unit 1: A1 and A2 classes; 2: A1; 3: A2; 4: no room.
  void OpenRooms() {
    s_ = NewSevenElementSchool();
    // A2 has to exist before the units are written, since their entries name the room by the
    // number returned here.
    a2_ = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    OpenOnUnits({UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.ana, {s_.g1}}, EntryWords{a2_, s_.len, s_.lui, {s_.g2}}}),
                 UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.mat, s_.lui, {s_.g2}}}),
                 UnitSpec(model::kNotPlaced, {EntryWords{a2_, s_.len, s_.ana, {s_.g1}}}),
                 UnitSpec(model::kNotPlaced, {EntryWords{0, s_.len, s_.ana, {s_.g2}}})});
  }
  // Two chains of two units of MAT to 1A (1-2 and 3-4), incompatible with
  // one another: one class; unit 5 alone.
  void OpenClass() {
    s_ = NewSevenElementSchool();
    const EntryWords mat{s_.room, s_.mat, s_.ana, {s_.g1}};
    // The fourth argument names the other unit of the chain and the list after it the incompatible
    // units: unit 1 has 2 and {3}, unit 3 has 4 and {1}. Units 2 and 4 name no incompatible unit
    // themselves and join the class only through their chains.
    OpenOnUnits({UnitSpec(model::kNotPlaced, {mat}, 0, 2, {3}), UnitSpec(model::kNotPlaced, {mat}, 0, 1),
                 UnitSpec(model::kNotPlaced, {mat}, 0, 4, {1}), UnitSpec(model::kNotPlaced, {mat}, 0, 3),
                 UnitSpec(model::kNotPlaced, {EntryWords{s_.room, s_.len, s_.lui, {s_.g2}}})});
  }
  static std::vector<bool> Marks() {
    std::vector<bool> marks;
    for (int unit = 1; unit <= model::UnitCount(); ++unit) marks.push_back(RMarked(unit));
    return marks;
  }

  SevenElements s_{};
  int a2_ = 0;
};

TEST_F(UnitsSelectionFixesTest, TheSelectionsRoomsAreFixedOnlyWhereTheyStandAndUnfixedAgain) {
  OpenRooms();
  EXPECT_TRUE(Greyed(kCmdFixRooms)) << "no room criterion";
  // Lists units 1 and 2, the ones with an entry in A1; unit 3 stands in A2 alone and unit 4 has no
  // room.
  units::AddUnitCriterion(0, model::kRooms, s_.room);
  ASSERT_FALSE(Greyed(kCmdFixRooms));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_TRUE(Choose(kCmdFixRooms));
  EXPECT_EQ(FixedRooms(1), (std::vector<bool>{false, false})) << "No changes nothing";

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdFixRooms));
  // Unit 1 is listed through its A1 entry, yet its A2 entry stays unfixed: the command goes by the
  // room of the entry, not by the unit.
  EXPECT_EQ(FixedRooms(1), (std::vector<bool>{true, false}));
  EXPECT_EQ(FixedRooms(2), std::vector<bool>{true});
  EXPECT_EQ(FixedRooms(3), std::vector<bool>{false}) << "not listed";
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoFixedRooms);
  // OpenOnUnits left the flags at 0, so these bits were set since the opening. The mask 0x3FB is
  // the low ten bits without bit 2 (0x3FF - 4), which the test leaves open.
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FBu, 0x3FBu);

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdUnfixRooms));
  EXPECT_EQ(FixedRooms(1), (std::vector<bool>{false, false}));
  EXPECT_EQ(FixedRooms(2), std::vector<bool>{false});
}

TEST_F(UnitsSelectionFixesTest, HiddenRoomsAreShownFirst) {
  OpenRooms();
  units::AddUnitCriterion(0, model::kRooms, s_.room);
  services::pref::SetByte(kHideRoomsByte, 1);
  platform::driver::ClearShownMessageBoxes();
  // Choose still succeeds, so the item is not greyed: the command runs, answers with a message and
  // fixes nothing.
  ASSERT_TRUE(Choose(kCmdFixRooms));
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("Pulse Ctr+F2 para ver aulas", 0), 0u) << Texts()[0];
  EXPECT_EQ(FixedRooms(2), std::vector<bool>{false});
  services::pref::SetByte(kHideRoomsByte, 0);
}

// From unit 2 the class is reached by its chain to 1, by the incompatibility of 1 with 3, and by
// the chain of 3 to 4. Unit 5 has no tie to them and must stay unmarked.
TEST_F(UnitsSelectionFixesTest, TheRMarkTogglesOnTheWholeClassOfTheCursorUnit) {
  OpenClass();
  OnItem(2, model::kItemSubject);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdToggleRMark));
  EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true, true, false}));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdToggleRMark));
  EXPECT_EQ(Marks(), (std::vector<bool>(5, false)));
}

TEST_F(UnitsSelectionFixesTest, TheSelectionTakesAndLosesTheRMarkAfterItsQuestion) {
  OpenClass();
  units::AddUnitCriterion(0, 68, 3 | (5 << 16));  // units 3 to 5
  OnItem(3, model::kItemSubject);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_TRUE(Choose(kCmdSetRMarks));
  EXPECT_EQ(Marks(), (std::vector<bool>(5, false)));
  // Drops the question that was answered No, so that the count below covers the second command
  // alone.
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdSetRMarks));
  EXPECT_EQ(Texts().size(), 1u) << "no question unit by unit";
  EXPECT_EQ(Marks(), (std::vector<bool>(5, true))) << "the class of units 3 and 4 reaches 1 and 2";
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_TRUE(Choose(kCmdClearRMarks));
  EXPECT_EQ(Marks(), (std::vector<bool>(5, false)));
}

}  // namespace
}  // namespace unitstest

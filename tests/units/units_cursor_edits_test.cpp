// The edits at the cursor of the units window, as the user makes them: the
// placement with its mark questions and fix code, the room exchanged with
// the unit that holds it, the two-unit links with their blinking prompt,
// the split days of a split unit and the summary of fixed units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "tests/fixtures/school_builder.h"
#include "units/dialogs/room_choice_area.h"
#include "units/units.h"
#include "units/window/units_window.h"
#include "units_window_fixture.h"

namespace unitstest {
namespace {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

struct EditSchool {
  int mat, len, g1, g2, room, ana, lui;
};

constexpr int kEditRelationf = 0x4000;
constexpr int kEditCodef = 1;
constexpr int kEditCodeF = 2;
constexpr int kEditChangedMark = 0x0200;
constexpr int kSplitLinkBit = 0x8000;
constexpr int kEditMarkN = 3;
constexpr int kChooserGrid = 621;

class UnitsCursorEditsTest : public UnitsWindowTest {
 protected:
  void SetUp() override {
    UnitsWindowTest::SetUp();
    s_ = fixtures::NewSmallSchoolAs<EditSchool>("LEN", "Lengua");
    r5_ = fixtures::AddElement(model::kRooms, "R5", "Aula 5");
    r7_ = fixtures::AddElement(model::kRooms, "R7", "Aula 7");
    model::AllocateUndoBuffers();
    model::ResetUndoSnapshots();
  }
  // The units, the window open on them, and the notes of its opening
  // checks (the small school's groups have no evaluation links) forgotten.
  void Units(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    ASSERT_TRUE(Open());
    platform::driver::ClearShownMessageBoxes();
    model::Model().modifiedFlags = 0;
  }
  // The week grid answers with the cell `down` periods below the unit's.
  static void ChooseCellBelow(int down) {
    OnDialog("ElijaDiaHoraCuadro", [down](DialogDriver& d) {
      platform::ActivateWindow(d.Handle());
      d.Focus(kChooserGrid);
      for (int i = 0; i < down; ++i) d.PressKey(platform::key::kDown);
      d.Click(1);
    });
  }
  // The room dialog gives the class a room free at its cell, or exchanges
  // one another unit holds there.
  static void ChooseRoom(int room) {
    OnDialog("ElijaAulaUn", [room](DialogDriver& d) {
      constexpr int kRoomsList = 200;
      constexpr int kAssignClass = 420;
      constexpr int kExchange = 110;
      d.ClickRow(kRoomsList, model::OrderPositionOf(model::kRooms, room));
      d.Click(d.Enabled(kAssignClass) ? kAssignClass : kExchange);
    });
  }
  static int RoomOf(int unit) { return fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6)).front().room; }
  static bool Changed(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 0) & kEditChangedMark) != 0; }
  static int LastUndoAction() { return model::UndoSlot(model::UndoSlotOfAge(0)).action; }
  EntryWords Class(int room = 0) const { return EntryWords{room, s_.mat, s_.ana, {s_.g1}}; }
  // A class of the other teacher and group, which may share a cell with
  // the first.
  EntryWords OtherClass(int room) const { return EntryWords{room, s_.len, s_.lui, {s_.g2}}; }

  EditSchool s_{};
  int r5_ = 0;
  int r7_ = 0;
};

TEST_F(UnitsCursorEditsTest, APlacementOnAMarkedCellIsAskedAndTakesTheFixCodeOfHandPlacements) {
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, s_.ana)), 0, 1, kEditMarkN);
  Units({UnitSpec(model::MakePlacement(0, 0), {Class()}, kEditRelationf)});
  OnItem(1, model::kItemHeader);

  ChooseCellBelow(1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(1458);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("¿Obviar N en preferencias?"), std::string::npos);
  EXPECT_EQ(model::GetUnitPlacementWord(1) & 0x7FF, model::MakePlacement(0, 0));
  EXPECT_EQ(model::GetUnitFixCode(1), kEditCodef);
  EXPECT_EQ(model::Model().modifiedFlags, 0);

  Command(1743);  // the following placements fixed with F
  ChooseCellBelow(1);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1458);
  EXPECT_EQ(model::GetUnitPlacementWord(1) & 0x7FF, model::MakePlacement(0, 1));
  EXPECT_EQ(model::GetUnitFixCode(1), kEditCodeF);  // F in place of f, not J
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);

  Command(1743);  // no fix code
  ChooseCellBelow(1);
  Command(1458);
  EXPECT_EQ(model::GetUnitPlacementWord(1) & 0x7FF, model::MakePlacement(0, 2));
  EXPECT_EQ(model::GetUnitFixCode(1), 0);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(UnitsCursorEditsTest, ARoomHeldAtTheCellIsExchanged) {
  Units({UnitSpec(model::MakePlacement(0, 0), {Class(r5_)}), UnitSpec(model::MakePlacement(0, 0), {OtherClass(r7_)})});
  OnItem(1, model::kItemRoom);
  ChooseRoom(r7_);
  Command(1458);
  EXPECT_EQ(RoomOf(1), r7_);
  EXPECT_EQ(RoomOf(2), r5_);
  EXPECT_TRUE(Changed(1));
  EXPECT_TRUE(Changed(2));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(UnitsCursorEditsTest, EditingWithoutErrorsOffersARoomAnotherUnitHoldsAtTheCell) {
  Units({UnitSpec(model::MakePlacement(0, 0), {Class(r5_)}), UnitSpec(model::MakePlacement(0, 0), {OtherClass(r7_)})});
  for (const auto& [command, offered] : {std::pair{1458, 0}, std::pair{2617, 1}}) {
    int counted = -1;
    OnDialog("ElijaAulaUn", [&counted, this](DialogDriver& d) {
      counted = units::RoomChoice().freeCounts[static_cast<std::size_t>(r7_)];
      d.Click(2);
    });
    OnItem(1, model::kItemRoom);
    Command(command);
    EXPECT_EQ(counted, offered) << command;
  }
}

TEST_F(UnitsCursorEditsTest, TakingAFixedRoomFromItsUnitIsAskedFirst) {
  constexpr int kFixedRoomQuestionOffset = 44;
  EntryWords fixed = OtherClass(r7_);
  fixed.subject |= 0x2000;
  Units({UnitSpec(model::MakePlacement(0, 0), {Class(r5_)}), UnitSpec(model::MakePlacement(0, 0), {fixed})});
  model::SetParameterWord(kFixedRoomQuestionOffset, 1);
  OnItem(1, model::kItemRoom);
  ChooseRoom(r7_);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(1458);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "¿Quitar aula fija? R7");
  EXPECT_EQ(RoomOf(1), r5_);
  EXPECT_EQ(RoomOf(2), r7_);
  EXPECT_FALSE(Changed(1));
  EXPECT_FALSE(Changed(2));
}

// A multiple room of one place taken at the cell: the edit says why before
// the room is given, and No keeps the old room.
TEST_F(UnitsCursorEditsTest, AFullMultipleRoomIsAskedAboutAndNoKeepsTheOldRoom) {
  model::SetRoomMultiple(model::ElementRecordAt(model::kRooms, r7_), 1);
  Units({UnitSpec(model::MakePlacement(0, 0), {Class(r5_)}), UnitSpec(model::MakePlacement(0, 0), {OtherClass(r7_)})});
  for (const auto& [answer, room] : {std::pair{platform::kAnswerNo, r5_}, std::pair{platform::kAnswerYes, r7_}}) {
    platform::driver::ClearShownMessageBoxes();
    OnItem(1, model::kItemRoom);
    ChooseRoom(r7_);
    platform::driver::ScriptMessageBoxAnswers({answer});
    Command(1458);
    ASSERT_EQ(Texts().size(), 1u) << answer;
    EXPECT_NE(Texts()[0].find("Se sobrepasan máximas clases a la hora para este aula."), std::string::npos);
    EXPECT_NE(Texts()[0].find("¿Continuar?"), std::string::npos);
    EXPECT_EQ(RoomOf(1), room) << answer;
    EXPECT_EQ(Changed(1), answer == platform::kAnswerYes);
  }
}

// Units 1 to 6 a chain as long as the day; 7 to 9 alone.
TEST_F(UnitsCursorEditsTest, TwoUnitLinksWaitForTheSecondUnitWithABlinkingPrompt) {
  std::vector<UnitSpec> specs;
  for (int u = 1; u <= 6; ++u) specs.emplace_back(model::kNotPlaced, std::vector<EntryWords>{Class()}, 0, u % 6 + 1);
  for (int u = 7; u <= 9; ++u) specs.emplace_back(model::kNotPlaced, std::vector<EntryWords>{Class()});
  Units(specs);

  OnItem(1, model::kItemSubject);
  Command(1483);  // "Añadir seguida..." on a chain as long as the day
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "Demasiadas unidades seguidas");
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 0);

  OnItem(7, model::kItemSubject);
  Command(1482);  // Ctrl+I
  EXPECT_EQ(Field(20), "Elija unidad incomp. a 7");
  EXPECT_TRUE(units::UnitsWindow().promptTimerRunning);
  platform::Message tick;
  tick.id = platform::Msg::Timer;
  tick.timerId = 10;
  std::vector<bool> blinks;
  for (int i = 0; i < 2; ++i) {
    platform::SendMsg(units::UnitsWindowHandle(), tick);
    blinks.push_back(units::UnitsWindow().promptBlink);
  }
  EXPECT_NE(blinks[0], blinks[1]);

  Command(1458);  // Return on the waiting unit itself
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 7);
  OnItem(8, model::kItemGroup);
  Command(1458);
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 0);
  EXPECT_EQ(model::RelationWords(7), std::vector<int>{8});
  EXPECT_EQ(model::RelationWords(8), std::vector<int>{7});
  EXPECT_EQ(LastUndoAction(), 156);
  EXPECT_FALSE(units::UnitsWindow().promptTimerRunning);

  OnItem(9, model::kItemSubject);
  Command(1581);  // "Añadir desdoble..."
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 9);
  Command(148);  // Escape
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 0);
  EXPECT_FALSE(units::UnitsWindow().promptTimerRunning);
  EXPECT_TRUE(model::RelationWords(9).empty());
}

TEST_F(UnitsCursorEditsTest, LinksAreRemovedThroughTheUnitsTheyJoin) {
  Units({UnitSpec(model::kNotPlaced, {Class()}, 0, -1, {2}), UnitSpec(model::kNotPlaced, {Class()}, 0, -1, {1}),
         UnitSpec(model::kNotPlaced, {Class()})});
  OnItem(3, model::kItemSubject);
  Command(1583);  // "Borrar incompatible..." on a unit without incompatibles
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "La unidad del cursor no tiene incompatibles");
  OnItem(1, model::kItemSubject);
  Command(1583);
  OnItem(3, model::kItemSubject);
  Command(1458);
  EXPECT_EQ(Texts().back(), "Las unidades no son incompatibles");
  EXPECT_EQ(units::UnitsWindow().pendingUnit, 0);
  OnItem(1, model::kItemSubject);
  Command(1583);
  OnItem(2, model::kItemSubject);
  Command(1458);
  EXPECT_TRUE(model::RelationWords(1).empty());
  EXPECT_TRUE(model::RelationWords(2).empty());
  EXPECT_EQ(LastUndoAction(), 143);
}

TEST_F(UnitsCursorEditsTest, TheChangedMarkIsSavedWithTheData) {
  Units({UnitSpec(model::kNotPlaced, {Class()})});
  OnItem(1, model::kItemSubject);
  Command(2597);
  EXPECT_TRUE(Changed(1));
  EXPECT_EQ(model::Model().modifiedFlags & 0x3FB, 0x3FB);
}

// Pairs of split units: 1-2, 3-4 and 8-9 with split days code 2 (the
// criterion "Desd" 3), 5-6 with code 0 ("Desd" 1); 7 not split.
TEST_F(UnitsCursorEditsTest, TheSplitDaysOfASplitUnitAndOfTheSplitSelection) {
  constexpr int kCode2 = 0x2000;
  constexpr int kCodeSplitUnits = 36;
  const auto split = [&](int word0, int partner) {
    return UnitSpec(model::kNotPlaced, {Class()}, word0, -1, {kSplitLinkBit | partner});
  };
  Units({split(kCode2, 2), split(kCode2, 1), split(kCode2, 4), split(kCode2, 3), split(0, 6), split(0, 5),
         UnitSpec(model::kNotPlaced, {Class()}), split(kCode2, 9), split(kCode2, 8)});
  OnItem(7, model::kItemSubject);
  Command(1489);  // not split: nothing opens
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());

  OnDialog("PideDiasDesdoble", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(1003));
    EXPECT_FALSE(d.Shown(1000));
    EXPECT_FALSE(d.Shown(1005));
    EXPECT_EQ(d.Caption(), "Introduzca días del desdoble");
    d.Click(1004);
    d.Click(1);
  });
  OnItem(1, model::kItemSubject);
  Command(1489);
  EXPECT_EQ(units::UnitSplitDays(1), 3);
  EXPECT_EQ(units::UnitSplitDays(2), 3);
  EXPECT_EQ(units::UnitSplitDays(3), 2);
  EXPECT_TRUE(Texts().empty());  // no criteria: no question for the selection

  units::AddUnitCriterion(0, kCodeSplitUnits, 1);
  ASSERT_EQ(ListCount(), 2);
  OnDialog("PideDiasDesdoble", [](DialogDriver& d) {
    d.Click(1002);
    d.Click(1);
  });
  OnItem(5, model::kItemSubject);
  Command(1489);
  EXPECT_TRUE(Texts().empty());  // two units listed
  EXPECT_EQ(units::UnitSplitDays(6), 1);

  units::AddUnitCriterion(0, kCodeSplitUnits, 3);
  ASSERT_EQ(ListCount(), 4);
  OnDialog("PideDiasDesdoble", [](DialogDriver& d) {
    d.Click(1001);
    d.Click(1);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  OnItem(3, model::kItemSubject);
  Command(1489);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "¿Poner a toda la selección el mismo valor?");
  for (int u : {3, 4, 8, 9}) EXPECT_EQ(units::UnitSplitDays(u), 0) << u;
  EXPECT_EQ(units::UnitSplitDays(1), 3);
}

// A placed unit fixed with F whose class is of a complementary subject, a
// unit at 0-0 and an invalid unit.
TEST_F(UnitsCursorEditsTest, TheSummaryOfFixedUnitsCountsTheValidSelectedUnits) {
  constexpr int kComplementaryByte = 145;
  constexpr int kRelationFixedF = 0x8000;
  model::ElementRecordAt(model::kSubjects, s_.len)[kComplementaryByte] |= 0x04;
  const EntryWords complementary{0, s_.len, s_.ana, {s_.g1}};
  Units({UnitSpec(model::MakePlacement(1, 1), {complementary}, kRelationFixedF), UnitSpec(model::kNotPlaced, {Class()}),
         UnitSpec(model::kNotPlaced | model::kUnitInvalidBit, {Class()})});
  std::vector<std::string> shown;
  OnDialog("PuestasoNofFJ", [&](DialogDriver& d) {
    for (int k = 0; k < 20; ++k) shown.push_back(d.Text(100 + k));
    d.Click(1);
  });
  Command(1749);
  std::vector<std::string> expected(20, "0");
  expected[12] = expected[14] = "1";  // complementary, placed, F and its total
  expected[5] = expected[9] = "1";    // not complementary, at 0-0, not fixed and its total
  EXPECT_EQ(shown, expected);
}

TEST_F(UnitsCursorEditsTest, AnEmptySelectionSumsUpToZeros) {
  constexpr int kCodeSplitUnits = 36;
  constexpr int kSplitDays1 = 1;
  Units({UnitSpec(model::kNotPlaced, {Class()})});
  units::AddUnitCriterion(0, kCodeSplitUnits, kSplitDays1);
  ASSERT_EQ(ListCount(), 0);
  EXPECT_EQ(units::CountSelectedUnitsByFixCode(), (std::array<int, 20>{}));
}

TEST_F(UnitsCursorEditsTest, TheFixCodeQuestions) {
  constexpr int kChosenCellsFixCode = 75;
  OnDialog("PideTipoFijar", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(98), "Fijar unidad actual y siguientes que se pongan con");
    EXPECT_TRUE(d.Checked(103));
    d.Click(102);
    d.Click(2);  // "No fijar"
  });
  EXPECT_EQ(units::AskFixType(platform::kNoWindow), 0);

  services::pref::SetByte(kChosenCellsFixCode, 0xF0);
  OnDialog("PIDETIPOFIJARH", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(97), "Fijar las unidades puestas desde Días y horas con:");
    EXPECT_TRUE(d.Checked(103));
    d.Click(102);
    d.Click(1);
  });
  EXPECT_TRUE(units::AskChosenCellsFixCode(platform::kNoWindow));
  EXPECT_EQ(services::pref::Byte(kChosenCellsFixCode), 0xF2);
  OnDialog("PIDETIPOFIJARH", [](DialogDriver& d) {
    d.Click(100);
    d.Click(1);
  });
  EXPECT_EQ(units::AskFixTypeWithText(platform::kNoWindow, 0), 0);
  OnDialog("PIDETIPOFIJARH", [](DialogDriver& d) { d.Click(2); });
  EXPECT_FALSE(units::AskChosenCellsFixCode(platform::kNoWindow));
  EXPECT_EQ(services::pref::Byte(kChosenCellsFixCode), 0xF2);
}

// "Duplicar unidad día-hora..." asks the fix code of the copies first;
// "Cancelar" leaves it there.
TEST_F(UnitsCursorEditsTest, TheCopiesInChosenCellsAskTheirFixCodeFirst) {
  Units({UnitSpec(model::kNotPlaced, {Class()})});
  OnItem(1, model::kItemSubject);
  bool asked = false;
  OnDialog("PIDETIPOFIJARH", [&](DialogDriver& d) {
    asked = d.Caption() == "Elija tipo de fijación";
    d.Click(2);
  });
  Command(1486);
  EXPECT_TRUE(asked);
  EXPECT_EQ(platform::driver::UnscriptedDialogs(), std::vector<std::string>{});
  EXPECT_EQ(model::UnitCount(), 1);
}

}  // namespace
}  // namespace unitstest

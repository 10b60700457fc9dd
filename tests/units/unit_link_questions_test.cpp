// The questions that linking and unplacing units ask: two fixed units on
// one day, units without common subjects or teachers, fixed related units.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "units/links/shared_elements.h"
#include "units/units.h"

namespace {

// Goes into the first word of a unit's relation record, where the fix code is read; passing 0
// instead leaves the unit unfixed.
constexpr int kQuestionFixedF = 0x8000;

int PlacementOfUnit(int unit) { return model::GetUnitPlacementWord(unit); }

// Each test builds its units with TwoOnOneDay, scripts the answers, and only then makes the call
// that asks. The order matters because the question is answered while that call is still running.
class UnitLinkQuestionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::NewSchool(5, 6, 7);
    // Two subjects and two teachers are enough to give units 3 and 8 entries with nothing in
    // common.
    maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    music = fixtures::AddElement(model::kSubjects, "MUS", "Música");
    ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    luis = fixtures::AddElement(model::kTeachers, "LUIS", "Luis");
    // Dialog scripts are held by the driver and not by the fixture, so one left from an earlier
    // test could answer here.
    platform::driver::ClearDialogScripts();
  }
  // Units 3 and 8 of ten on day 2, periods 1 and 4, fixed as asked; 9 is
  // chained to 8.
  void TwoOnOneDay(int word0Of3, int word0Of8) {
    std::vector<fixtures::UnitSpec> specs;
    // Unit u stands at specs[u - 1]. The units not replaced below stay unplaced and share the
    // maths and ana entry with unit 3.
    for (int u = 1; u <= 10; ++u) specs.emplace_back(model::kNotPlaced, std::vector<fixtures::EntryWords>{{0, maths, ana, {}}});
    specs[2] = fixtures::UnitSpec(model::MakePlacement(2, 1), {{0, maths, ana, {}}}, word0Of3);
    specs[7] = fixtures::UnitSpec(model::MakePlacement(2, 4), {{0, music, luis, {}}}, word0Of8, 9);
    // Unit 9 takes the fix word of unit 8 and links back to it, which closes the chain 8 -> 9 ->
    // 8. Fixing 8 therefore means two fixed units.
    specs[8] = fixtures::UnitSpec(model::MakePlacement(2, 5), {{0, music, luis, {}}}, word0Of8, 8);
    fixtures::SetUnits(specs);
    platform::driver::ClearShownMessageBoxes();
  }
  int maths = 0, music = 0, ana = 0, luis = 0;
};

TEST_F(UnitLinkQuestionsTest, TwoFixedUnitsOnOneDayAskWhichOneLeaves) {
  TwoOnOneDay(kQuestionFixedF, kQuestionFixedF);
  std::vector<std::string> shown;
  std::vector<std::string> drawn;
  // The dialog can be read only while it is open, so the handler copies what it sees into the
  // outer vectors for the checks after the call.
  platform::driver::OnDialog("UniFijIncomp", [&](platform::driver::DialogDriver& d) {
    shown = {d.Caption(), d.Text(120), d.Text(121), d.Text(100), d.Text(101), d.Text(131)};
    platform::driver::RecordingCanvas recorder(800, 60);
    d.DrawRow(131, 0, {0, 0, 800, 40}, recorder.canvas());
    for (const auto& t : recorder.Texts()) drawn.push_back(t.text);
    d.Click(101);
  });
  EXPECT_EQ(units::LinkUnitPair(3, 8, units::kIncompatibleLink), 1);
  // The row shows unit 3, placed with MakePlacement(2, 1), as "3 2": day and period are displayed
  // counted from one.
  EXPECT_EQ(shown, (std::vector<std::string>{"Poner unidades incompatibles", "Número de unidad 3", "Número de unidad 8", "3", "8",
                                             "F 3 2  MAT   ANA         "}));
  EXPECT_EQ(drawn, (std::vector<std::string>{"F 3 2  ", "MAT  ", "ANA  ", "     "})) << "the elements in cells of their own";
  EXPECT_EQ(PlacementOfUnit(3), model::MakePlacement(2, 1));
  // Button 101 bears the number 8, so unit 8 leaves its place and takes its chain partner 9 with
  // it, while the link itself is still made.
  EXPECT_EQ(PlacementOfUnit(8), model::kNotPlaced);
  EXPECT_EQ(PlacementOfUnit(9), model::kNotPlaced);
  EXPECT_EQ(model::CountUnitRelations(3), 1);

  struct Answer {
    int button;
    int result;
  };
  // Buttons 1 and 2 both leave the units unlinked and in place; only the result tells them apart,
  // 0 against -1.
  for (const Answer a : {Answer{1, 0}, Answer{2, -1}}) {
    TwoOnOneDay(kQuestionFixedF, kQuestionFixedF);
    // The handler refers to the loop variable, so it has to be registered anew in each pass.
    platform::driver::OnDialog("UniFijIncomp", [&](platform::driver::DialogDriver& d) { d.Click(a.button); });
    EXPECT_EQ(units::LinkUnitPair(3, 8, units::kIncompatibleLink), a.result) << a.button;
    EXPECT_EQ(model::CountUnitRelations(3), 0) << a.button;
    EXPECT_EQ(PlacementOfUnit(3), model::MakePlacement(2, 1)) << a.button;
    EXPECT_EQ(PlacementOfUnit(8), model::MakePlacement(2, 4)) << a.button;
  }
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(UnitLinkQuestionsTest, UnitsWithoutCommonSubjectOrTeacherAreJoinedOnlyWhenConfirmed) {
  TwoOnOneDay(0, 0);
  // Units 1 and 3 share maths and ana, 8 and 9 share music and luis, so both calls answer yes
  // without showing a box.
  EXPECT_EQ(units::ConfirmUnitsShareElements(units::kShareListUnits, 1, 3), platform::kAnswerYes);
  EXPECT_EQ(units::ConfirmUnitsShareElements(units::kShareListUnits, 8, 9), platform::kAnswerYes);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());

  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  EXPECT_EQ(units::ConfirmUnitsShareElements(units::kShareListUnits, 3, 8), platform::kAnswerNo);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text,
            "Las unidades no tienen asignaturas ni profesores comunes. ¿Continuar?");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(units::ConfirmUnitsShareElements(units::kShareListUnits, 3, 99), platform::kAnswerYes);  // no unit 99
}

TEST_F(UnitLinkQuestionsTest, UnplacingWithTheRelatedUnitsAsksForEachFixedOne) {
  TwoOnOneDay(0, kQuestionFixedF);
  // Word 0 of the entry list holds the placement together with the mark bits; writing it whole is
  // fine here because no marks are set.
  model::SetWordAt(model::UnitEntryListAt(8), 0, model::MakePlacement(3, 4));  // another day: they can be linked
  model::SetWordAt(model::UnitEntryListAt(9), 0, model::MakePlacement(3, 5));
  ASSERT_EQ(units::LinkUnitPair(3, 8, units::kIncompatibleLink), 1);
  // One answer for each fixed unit, 8 and 9. Unit 3 is not fixed and leaves without a question.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerNo});
  // The result is 1 although two of the three units stay where they are: one unplaced unit is
  // enough.
  EXPECT_EQ(units::UnplaceUnitWithRelated(3), 1);
  EXPECT_EQ(PlacementOfUnit(3), model::kNotPlaced);
  EXPECT_EQ(PlacementOfUnit(8), model::MakePlacement(3, 4));
  EXPECT_EQ(PlacementOfUnit(9), model::MakePlacement(3, 5));
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 2u);  // 8 and 9, both fixed
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Poner a 0-0 unidad fija?");

  // A single yes is enough for 8 and its chain partner 9 to leave.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(units::UnplaceUnitWithRelated(8), 1);
  EXPECT_EQ(PlacementOfUnit(8), model::kNotPlaced);
  EXPECT_EQ(PlacementOfUnit(9), model::kNotPlaced);
  EXPECT_EQ(units::UnplaceUnitWithRelated(3), 0);  // nothing placed is left
  // Unit numbers begin at 1, so 0 names no unit and nothing is unplaced.
  EXPECT_EQ(units::UnplaceUnitWithRelated(0), 0);
}

TEST_F(UnitLinkQuestionsTest, UnplacingWithTheRelatedUnitsReachesSplitPartnersAfterAnUndoSnapshot) {
  TwoOnOneDay(0, 0);
  model::SetWordAt(model::UnitEntryListAt(8), 0, model::MakePlacement(3, 4));
  model::SetWordAt(model::UnitEntryListAt(9), 0, model::MakePlacement(3, 5));
  ASSERT_EQ(units::LinkUnitPair(3, 8, units::kSplitLink), 1);
  // The buffers must exist before the call, since the snapshot checked below is written into them.
  ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  EXPECT_EQ(units::UnplaceUnitWithRelated(3), 1);
  for (int u : {3, 8, 9}) EXPECT_EQ(PlacementOfUnit(u), model::kNotPlaced) << "unit " << u;
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty()) << "no unit was fixed";
  // Age 0 is the newest slot, the one the call above has just filled.
  const model::UndoSlotInfo snapshot = model::UndoSlot(model::UndoSlotOfAge(0));
  EXPECT_EQ(snapshot.action, 90);
  EXPECT_EQ(snapshot.value, 0);
  // The buffers belong to the model and outlive the test. The checks since the allocation are
  // EXPECTs, so a failed one does not skip this call.
  model::FreeUndoBuffers();
}

}  // namespace

// "Intercambiar horas" as the editor runs it: the period asked, cells
// without classes refused, and the units of the two periods exchanged
// where the conditions let them go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "generator/generator.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/resources.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "views/period_swap.h"
#include "tests/fixtures/school_builder.h"

using platform::driver::DialogDriver;

namespace {

using platform::driver::OnDialog;

void AnswerPeriod(int oneBased) {
  OnDialog("PideHorInter", [oneBased](DialogDriver& d) {
    d.SetText(31, std::to_string(oneBased));
    d.Click(1);
  });
}

int Placement(int unit) { return model::PlacementOfHeader(model::GetUnitPlacementWord(unit)); }

class PeriodSwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    const auto [maths, music, groupA, groupB, room, ana, luis] = fixtures::NewSmallSchool("MUS", "Música");
    maths_ = maths;
    music_ = music;
    groupA_ = groupA;
    groupB_ = groupB;
    ana_ = ana;
    luis_ = luis;
    generator::RegisterEngineServices();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    model::FreeBaseTables(0);
    model::FreePlacementTables();
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
  }
  // Unit 1 of group A with Ana at period 1 of Monday, unit 2 of group B with
  // Luis at period 2; the header word of unit 1 as given.
  void TwoClasses(int firstHeader = model::MakePlacement(0, 0)) {
    fixtures::SetUnits({fixtures::UnitSpec(firstHeader, {{0, maths_, ana_, {groupA_}}}),
                        fixtures::UnitSpec(model::MakePlacement(0, 1), {{0, music_, luis_, {groupB_}}})});
  }
  void BuildEditorTables() { ASSERT_EQ(model::BuildPlacementTables(2, 0x81), 0); }
  int maths_ = 0, music_ = 0, groupA_ = 0, groupB_ = 0, ana_ = 0, luis_ = 0;
};

TEST_F(PeriodSwapTest, TheCurrentPeriodCannotBeChosen) {
  OnDialog("PideHorInter", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(91), "Día: 2");
    EXPECT_EQ(d.Text(93), "Hora: 3");
    EXPECT_FALSE(d.Enabled(1));
    d.SetText(31, "3");
    EXPECT_FALSE(d.Enabled(1));
    d.SetText(31, "7");  // past the six periods
    EXPECT_FALSE(d.Enabled(1));
    d.SetText(31, "");
    d.Focus(31);
    d.Type(31, "456");
    EXPECT_EQ(d.Text(31), "45") << "two digits at most";
    EXPECT_FALSE(d.Enabled(1));
    d.PressKey(platform::key::kEnter);
    ASSERT_TRUE(d.IsOpen()) << "Enter does nothing while Aceptar is greyed";
    d.PressKey(platform::key::kBackspace);
    EXPECT_TRUE(d.Enabled(1));
    d.PressKey(platform::key::kEnter);
  });
  EXPECT_EQ(views::AskPeriodToSwap(platform::kNoWindow, 1, 2), 3);
}

TEST_F(PeriodSwapTest, ACellWithoutClassesIsRefused) {
  TwoClasses();
  model::SetCellTableEntry(0, 3, -1);
  BuildEditorTables();
  AnswerPeriod(4);
  EXPECT_EQ(views::SwapPeriodsOfDay(platform::kNoWindow, 0, 0), 0);
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, "La casilla elegida es una casilla no válida");
  EXPECT_EQ(Placement(1), model::MakePlacement(0, 0));
}

TEST_F(PeriodSwapTest, TheUnitsOfTheTwoPeriodsChangePlaces) {
  TwoClasses();
  BuildEditorTables();
  AnswerPeriod(2);
  EXPECT_EQ(views::SwapPeriodsOfDay(platform::kNoWindow, 0, 0), 1);
  EXPECT_EQ(Placement(1), model::MakePlacement(0, 1));
  EXPECT_EQ(Placement(2), model::MakePlacement(0, 0));
}

TEST_F(PeriodSwapTest, AUnitThatFitsNowhereStaysUnplaced) {
  TwoClasses();
  // Ana cannot teach at the second period of Monday.
  model::SetGridMark(model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, ana_)), 0, 1, 3);
  BuildEditorTables();
  AnswerPeriod(2);
  EXPECT_EQ(views::SwapPeriodsOfDay(platform::kNoWindow, 0, 0), 1);
  EXPECT_EQ(Placement(1), model::kNotPlaced);
  EXPECT_EQ(Placement(2), model::MakePlacement(0, 0));
}

// A unit of a chain, or one with a fix code, stays where it is; the other
// period's unit still moves.
TEST_F(PeriodSwapTest, AUnitOfAChainOrAFixedUnitStaysWhereItIs) {
  constexpr int kFixed = 0x4000;  // relation word 0: fix code "f"
  for (const bool chained : {true, false}) {
    SCOPED_TRACE(chained ? "chain" : "fix code");
    // Unit 1 is chained with unit 3, which follows it at period 2, or fixed.
    fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, maths_, ana_, {groupA_}}}, chained ? 0 : kFixed,
                                           chained ? 3 : -1),
                        fixtures::UnitSpec(model::MakePlacement(0, 1), {{0, music_, luis_, {groupB_}}}),
                        fixtures::UnitSpec(chained ? model::MakePlacement(0, 1) : model::MakePlacement(1, 1),
                                           {{0, maths_, ana_, {groupA_}}}, 0, chained ? 1 : -1)});
    ASSERT_EQ(model::CountChainUnits(1), chained ? 2 : 1);
    BuildEditorTables();
    AnswerPeriod(2);
    EXPECT_EQ(views::SwapPeriodsOfDay(platform::kNoWindow, 0, 0), 1);
    EXPECT_EQ(Placement(1), model::MakePlacement(0, 0));
    EXPECT_EQ(Placement(3), chained ? model::MakePlacement(0, 1) : model::MakePlacement(1, 1));
    EXPECT_EQ(Placement(2), model::MakePlacement(0, 0));
    model::FreeBaseTables(0);
    model::FreePlacementTables();
  }
}

}  // namespace

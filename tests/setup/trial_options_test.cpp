// "Prueba horario" before the trial, driven as the user drives it: where it
// opens, where "&Siguiente" goes on, and that starting changes nothing yet.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/lists/non_fixed_placements.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/selection_state.h"
#include "model/records/trial_settings.h"
#include "model/undo/undo.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "setup/trial_dialogs.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/setup/conditions_fixture.h"

using platform::driver::DialogDriver;

namespace {

using conditions_test::OnDialog;

// The dialog's choices outlive it (the trial's "whole timetable" override,
// the resume point and the options in the header): put back after each test.
class TrialOptionsTest : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    const auto [maths, music, groupA, groupB, room, ana, luis] = fixtures::NewSmallSchool("MUS", "Música");
    (void)music;
    (void)groupB;
    (void)luis;
    // One placed class without fix code.
    fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(1, 2), {{room, maths, ana, {groupA}}})});
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    KeptModelTest::TearDown();
  }
};

TEST_F(TrialOptionsTest, AStoredStageOutsideTheListOpensAtTheInitialConditions) {
  model::SetTrialResumePoint(9, 5);
  OnDialog("PruebaHorario", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(2011), std::vector<int>{0});
    EXPECT_EQ(d.Rows(2011).at(0), "Condiciones iniciales");
    EXPECT_EQ(d.Rows(2012).at(0), "Totales Preferencias");
    EXPECT_EQ(d.Text(202), "1");  // the placed class would be cleared
    d.Click(2);
  });
  EXPECT_EQ(setup::RunTrialOptionsDialog(nullptr), 0);
  EXPECT_EQ(model::TrialResumeStage(), -7);
  EXPECT_EQ(model::TrialResumeStep(), 0);
}

// The box of the selection restriction names the selection to place and is
// offered only while something is selected.
TEST_F(TrialOptionsTest, TheRestrictionBoxNamesTheSelectionToPlace) {
  struct Case {
    bool groupSelected;
    std::string text;
  };
  model::SetAllUnitsOverride(false);
  for (const Case& c : {Case{false, "Selección: Todo el horario"}, Case{true, "Selección: As-0 Gr-1 Au-0 Pr-0 Un-No"}}) {
    model::ClearPlacingSelection();
    if (c.groupSelected) model::SetElementInPlacingSelection(model::kGroups, 0, true);
    OnDialog("PruebaHorario", [c](DialogDriver& d) {
      EXPECT_EQ(d.Text(106), c.text);
      EXPECT_EQ(d.Enabled(106), c.groupSelected);
      d.Click(2);
    });
    EXPECT_EQ(setup::RunTrialOptionsDialog(nullptr), 0);
  }
  model::ClearPlacingSelection();
}

// The step list of the stored stage: the block and unit checks are six,
// the last one its own title, and a step beyond them is clamped; a stage
// without steps leaves its stored step alone.
TEST_F(TrialOptionsTest, TheStepListHoldsTheStagesChecksOnly) {
  struct Case {
    int stage, step, rows, keptStep;
  };
  for (const Case& c : {Case{-2, 9, 6, 5}, Case{-1, 7, 0, 7}}) {
    model::SetTrialResumePoint(c.stage, c.step);
    OnDialog("PruebaHorario", [c](DialogDriver& d) {
      ASSERT_EQ(static_cast<int>(d.Rows(2012).size()), c.rows) << c.stage;
      if (c.rows > 0) {
        EXPECT_EQ(d.Rows(2012).back(), "Profesores condicionantes de grupos sin estar ambos en la misma unidad");
        EXPECT_EQ(d.SelectedRows(2012), std::vector<int>{c.rows - 1});
      }
      d.Click(2);
    });
    EXPECT_EQ(setup::RunTrialOptionsDialog(nullptr), 0);
    EXPECT_EQ(model::TrialResumeStep(), c.keptStep) << c.stage;
  }
}

TEST_F(TrialOptionsTest, NextGoesOnFromTheStepOrRestartsTheGroupStages) {
  struct Case {
    int stage, step, expectedStep;
  };
  for (const Case& c : {Case{4, 0x0203, 0}, Case{-5, 1, 2}}) {
    model::SetTrialResumePoint(c.stage, c.step);
    model::SetTrialOptionWord(0);
    OnDialog("PruebaHorario", [](DialogDriver& d) {
      EXPECT_FALSE(d.Enabled(99));  // no stage chosen yet
      d.ClickRow(200, 3);
      EXPECT_EQ(d.SelectedRows(200), std::vector<int>{3});
      EXPECT_TRUE(d.Enabled(1));
      EXPECT_TRUE(d.Enabled(99));
      d.Click(99);
    });
    EXPECT_EQ(setup::RunTrialOptionsDialog(nullptr), 1) << c.stage;
    EXPECT_EQ(model::TrialResumeStage(), c.stage);
    EXPECT_EQ(model::TrialResumeStep(), c.expectedStep) << c.stage;
    EXPECT_EQ(model::TrialOptionWord() & 0x1FFF, 1 << 3);
  }
}

TEST_F(TrialOptionsTest, NextIsOnlyForTheStagesUpToTheGroupSets) {
  model::SetTrialResumePoint(5, 0);
  OnDialog("PruebaHorario", [](DialogDriver& d) {
    d.ClickRow(200, 12);
    EXPECT_TRUE(d.Enabled(1));
    EXPECT_FALSE(d.Enabled(99));
    EXPECT_FALSE(d.Enabled(2012));
    d.Click(2);
  });
  EXPECT_EQ(setup::RunTrialOptionsDialog(nullptr), 0);
}

TEST_F(TrialOptionsTest, NoStartButtonTakesASnapshotOrClearsAPlacement) {
  for (int button : {100, 1, 99}) {
    model::SetTrialResumePoint(-3, 0);
    OnDialog("PruebaHorario", [button](DialogDriver& d) {
      d.ClickRow(200, 0);
      d.Click(button);
    });
    EXPECT_EQ(setup::RunTrialOptionsDialog(nullptr), 1);
    EXPECT_EQ(model::UndoSlotOfAge(0), -1) << button;
    EXPECT_EQ(model::CountNonFixedPlacements(), 1) << button;
  }
  EXPECT_EQ(model::TrialResumeStage(), -3);  // "C&ontinuar" and "&Siguiente" after "&Comenzar"'s -7
}

TEST_F(TrialOptionsTest, CombinationsNeedTheirGroupSize) {
  model::SetTrialOptionWord(1 | (1 << 20));  // "Poner unidades en 3" without groups of three
  OnDialog("PruebaHorario", [](DialogDriver& d) {
    EXPECT_FALSE(d.Enabled(111));
    d.Click(109);
    EXPECT_TRUE(d.Enabled(111));
    d.Click(111);
    d.Click(1);
  });
  EXPECT_EQ(setup::RunTrialOptionsDialog(nullptr), 1);
  EXPECT_EQ(model::TrialOptionWord(), 1 | (1 << 16) | (1 << 20));
}

// "Parece imposible " names what the trial stopped at and, with its box
// ticked, makes that the only thing to place; a stage with nothing to name
// hides the box.
TEST_F(TrialOptionsTest, TheQuestionNamesWhatSeemsImpossibleAndCanSelectItAlone) {
  constexpr int kGroupSetStage = 4;
  constexpr int kMeetingsStage = 5;
  const int first = model::ElementAtOrderPosition(model::kGroups, 0);
  const int second = model::ElementAtOrderPosition(model::kGroups, 1);
  auto abbreviation = [](int g) {
    return std::string(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(model::kGroups, g))), 5);
  };
  char description[400] = {};
  model::DescribeElement(second, model::kGroups, description);

  struct Case {
    int stage;
    int step;
    std::string caption;
    bool boxShown;
  };
  const std::vector<Case> cases = {
      {model::kGroups, 1, "Parece imposible " + platform::Utf8From1252(description), true},
      {0, 3, "Parece imposible Unidades marcadas con 3", true},
      {kGroupSetStage, (1 << 24) | (2 << 16), abbreviation(first) + "-" + abbreviation(second), true},
      {kGroupSetStage, 1 << 24, "Parece imposible ", false},  // one group is no set
      {kMeetingsStage, 0, "Parece imposible ", false},
  };
  for (const Case& c : cases) {
    model::ClearPlacingSelection();
    model::SetElementInPlacingSelection(model::kTeachers, 1, true);
    OnDialog("PidePareceHor", [&c](DialogDriver& d) {
      EXPECT_EQ(d.Caption(), c.caption) << c.stage;
      EXPECT_EQ(d.Shown(106), c.boxShown) << c.stage;
      EXPECT_EQ(d.Checked(106), c.boxShown) << c.stage;
      d.Click(2);
    });
    EXPECT_FALSE(setup::AskKeepTrialTimetable(c.stage, c.step));
    EXPECT_EQ(model::IsElementInPlacingSelection(model::kTeachers, 1), !c.boxShown) << c.stage;
    if (c.stage == kGroupSetStage && c.boxShown) {
      EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, first));
      EXPECT_TRUE(model::IsElementInPlacingSelection(model::kGroups, second));
    }
  }

  model::ClearPlacingSelection();
  OnDialog("PidePareceHor", [](DialogDriver& d) { d.Click(1); });
  EXPECT_TRUE(setup::AskKeepTrialTimetable(0, 3));
  const auto criteria = model::PlacingCriteriaState();
  EXPECT_EQ(criteria[model::kCriterionCodesOffset], 38);
  EXPECT_EQ(criteria[model::kCriterionCodesOffset + 1], model::kNoCriterion);
  EXPECT_EQ(services::ReadI32(criteria.data() + model::kCriterionValuesOffset), 3);
  EXPECT_FALSE(model::AnyElementInPlacingSelection());
  model::ClearPlacingSelection();
}

}  // namespace

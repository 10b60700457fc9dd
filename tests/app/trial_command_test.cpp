// "Probar horario" from the main menu on a small consistent school: the
// options dialog started with every stage up to the clusters, the closing notice, the resume
// point kept in the timetable, the fixed placements only, and the undo entry
// of the start bringing the others back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/msgbox.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "runs/panel_surface.h"
#include "search_runs.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "unit_marks.h"

using platform::driver::DialogDriver;

namespace {

// Runs three commands of the main menu on a school of two groups, two teachers and four units, and
// judges them by their message boxes, their dialogs and the model they leave behind. Each test
// first changes the model where its case needs it, then registers a handler under the dialog's
// name, and only then chooses the menu item, because the handler has to be waiting when the
// command opens its dialog. Pending messages are dispatched before the results are read. SetUp and
// TearDown bracket this by clearing the scripts, which are shared between tests.
constexpr int kTrialCommand = 1125;
constexpr int kTeacherPreferencesCommand = 10048;
constexpr int kTeacherRecessCommand = 1862;
constexpr int kStageList = 200;
// Rows 0 to 7 of the stage list, which come back as the eight low bits, 0xFF, of the option word.
constexpr int kCheckStages = 8;  // the data checks up to the clusters of units
constexpr int kStartButton = 100;
using apptest::kDepthWord;
using apptest::kFixedF;
constexpr int kGroupDayLimitByte = 147;

class TrialCommandTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    fixtures::NewSchool(5, 6, 7);
    const int maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
    const int music = fixtures::AddElement(model::kSubjects, "MUS", "Música");
    const int groupA = fixtures::AddGroup("1A");
    const int groupB = fixtures::AddGroup("1B");
    const int roomA = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
    const int roomB = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    const int ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
    const int luis = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
    ana_ = ana;
    model::SetParameterWord(2 * kDepthWord, 4);
    // Each group in its own room, without a day limit of classes.
    model::SetGroupRoom(model::GroupRecord(groupA), roomA);
    model::SetGroupRoom(model::GroupRecord(groupB), roomB);
    // The OR sets the six low bits and keeps the two high bits of the byte as they were.
    for (int g : {groupA, groupB}) model::GroupRecord(g)[kGroupDayLimitByte] |= 0x3F;
    // Units count from 1 in this order: 1 is fixed at (0, 0), 2 is placed at (1, 2) but not fixed,
    // and 3 and 4 have no place. Ana teaches 1 and 3, Luis 2 and 4. The tests name units by these
    // numbers, so a unit inserted here shifts their expectations.
    fixtures::SetUnits({
        fixtures::UnitSpec(model::MakePlacement(0, 0), {{roomA, maths, ana, {groupA}}}, kFixedF),
        fixtures::UnitSpec(model::MakePlacement(1, 2), {{roomA, music, luis, {groupA}}}),
        fixtures::UnitSpec(model::kNotPlaced, {{roomB, maths, ana, {groupB}}}),
        fixtures::UnitSpec(model::kNotPlaced, {{roomB, music, luis, {groupB}}}),
    });
    // The undo history starts once the school is complete, so the entry of age 0 that a test reads
    // is one its own command made.
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
    app::UpdateMainMenuState();
    runs::UsePanelSurface(&runs::NullPanelSurface());
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    // A dialog that opened without a handler fails whichever test caused it, even if the test
    // itself never looks.
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    platform::driver::ClearDialogScripts();
    runs::UsePanelSurface(nullptr);
    apptest::StartedShellTest::TearDown();
  }
  // The texts in the order shown. Tests compare the whole vector, so an unexpected extra box fails
  // them as well as a missing one.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  int ana_ = 0;
};

TEST_F(TrialCommandTest, StartingWithTheCheckStagesLeavesTheFixedPlacementsAndUndoBringsTheOthersBack) {
  // A resume point unlike the expected (-7, 0), so the later checks pass only if the run wrote
  // both values.
  model::SetTrialResumePoint(-3, 2);
  platform::driver::OnDialog("PruebaHorario", [](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    const int stages = static_cast<int>(d.Rows(kStageList).size());
    ASSERT_EQ(stages, 13);
    d.ClickRow(kStageList, 0);
    // The last argument extends the selection from row 0 to this row; the count checked next, 8,
    // confirms that the rows between are included.
    d.ClickRow(kStageList, kCheckStages - 1, false, true);
    ASSERT_EQ(static_cast<int>(d.SelectedRows(kStageList).size()), kCheckStages);
    d.Click(kStartButton);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kTrialCommand));
  platform::DispatchPending();

  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Ver también: Totales de preferencias\ny Posibilidades de los grupos"});
  EXPECT_EQ(model::TrialResumeStage(), -7);
  EXPECT_EQ(model::TrialResumeStep(), 0);
  // The mask keeps 13 bits, one for each row of the stage list; 0xFF means that rows 0 to 7 are on
  // and rows 8 to 12 are off.
  EXPECT_EQ(model::TrialOptionWord() & 0x1FFF, 0xFF);
  EXPECT_EQ(model::GetUnitPlacementWord(1), model::MakePlacement(0, 0));
  // Unit 2 is the one that loses a placement here; 3 and 4 had none and must not have gained one.
  for (int u = 2; u <= 4; ++u) EXPECT_EQ(model::GetUnitPlacementWord(u), model::kNotPlaced) << u;

  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 55);
  // Restoring the entry of age 0 has to give unit 2 its cell (1, 2) again, which shows that the
  // snapshot was taken before the placements were cleared.
  model::RestoreUndoSnapshot(0);
  EXPECT_EQ(model::GetUnitPlacementWord(2), model::MakePlacement(1, 2));
}

// "Resultados > Preferencias unidades > Profesores...": the non-fixed
// placements are kept (No), and the window lists Ana, free at one cell for
// two classes, with her problem.
TEST_F(TrialCommandTest, TheTeachersUnitPreferencesListTheirProblemsFromTheMenu) {
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(ana_));
  for (int d = 0; d < 5; ++d) {
    // Of the 30 cells only day 0, period 0 stays blank, so Ana's two units compete for one cell.
    for (int p = 0; p < 6; ++p) model::SetGridMark(grid, d, p, d == 0 && p == 0 ? model::kMarkBlank : model::kMarkNo);
  }
  // The answer is queued ahead because the question comes up while the command is running.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  platform::driver::OnDialog("PrefUniGrAuPr", [](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    ASSERT_EQ(d.Rows(100).size(), 1u);
    // rfind with position 0 finds a match only at the start, so this tests the beginning of the
    // text and leaves its end free.
    EXPECT_EQ(d.Text(205).rfind("ANA  :tiene más clases (2) que casillas disponibles", 0), 0u) << d.Text(205);
    // The numbers of Ana's two units.
    EXPECT_EQ(d.Rows(200), (std::vector<std::string>{"1", "3"}));
    d.Click(1);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kTeacherPreferencesCommand));
  platform::DispatchPending();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"¿Borrar las horas NO fijas de todas las unidades?"});
  EXPECT_EQ(model::GetUnitPlacementWord(2), model::MakePlacement(1, 2));
}

// "Resultados > Compruebe preferencias de profesores en recreos...": Ana,
// marked "N" before and after the recess of Monday but free in it, is
// reviewed; "Aceptar" keeps her marks.
TEST_F(TrialCommandTest, TheTeachersRecessReviewOpensFromTheMenu) {
  constexpr int kRecess = 2;
  // The "-" label is what makes period 2 a recess; the marks below go on periods 1 and 3 around
  // it.
  model::Parameters()[model::kPeriodLabel2Offset + kRecess] = '-';
  std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(ana_));
  for (int p : {kRecess - 1, kRecess + 1}) model::SetGridMark(grid, 0, p, model::kMarkNo);
  // Set by the handler. The mark checked at the end was blank from the start, so without this flag
  // the test would pass even if the dialog never opened.
  bool shown = false;
  platform::driver::OnDialog("ElijaProfRec", [&shown](DialogDriver& d) {
    platform::ActivateWindow(d.Handle());
    shown = true;
    EXPECT_EQ(d.Rows(100).size(), 1u);
    d.Focus(1);
    d.Click(1);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kTeacherRecessCommand));
  platform::DispatchPending();
  model::Parameters()[model::kPeriodLabel2Offset + kRecess] = ' ';
  EXPECT_TRUE(shown);
  EXPECT_EQ(model::GetGridMark(grid, 0, kRecess), model::kMarkBlank);
}

}  // namespace

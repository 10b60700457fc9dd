// The lines of the run panel that say what a run works on and keeps: the
// selection line, the saving line, the minima the refill lowers, the
// teacher it works on, and the panel of Probar horario.
#include <gtest/gtest.h>

#include <string>

#include "generator/generator.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "runs/gap_panel.h"
#include "runs/gap_run_state.h"
#include "runs/minima_set.h"
#include "runs/panel_items.h"
#include "runs/panel_state_lines.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_state.h"
#include "runs/result_files.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/runs/recording_panel.h"

namespace {

// A set is a sum of bits, 1 for I, 2 for II, 4 for III, 8 for IV and 16 for V. So 5 = 4 + 1 reads
// "I-III", 24 = 16 + 8 reads "IV-V", and the empty set gives an empty text.
TEST(MinimaSet, NamesAndTheOrderTheClickStepsThrough) {
  const struct {
    int set;
    const char* text;
  } names[] = {{1, "I"}, {2, "II"}, {5, "I-III"}, {7, "I-II-III"}, {24, "IV-V"}, {0, ""}};
  for (const auto& c : names) EXPECT_EQ(runs::FormatMinimaSet(c.set), c.text) << c.set;
  // The steps don't follow the numbers: single minima come before pairs, and the three together
  // come last. Hence 4 (III) goes forward to 3 (I-II), and 3 goes back to 4.
  const struct {
    int set;
    bool back;
    int next;
  } steps[] = {{1, false, 2}, {4, false, 3}, {3, false, 5}, {6, false, 7}, {7, false, 7},  // stays at the end
               {1, true, 1},  {3, true, 4},  {0, false, 7}, {0, true, 7},  {9, true, 7}};  // outside: past the last
  // Both ends hold: 7 stays 7 going forward, 1 stays 1 going back. The values outside the order, 0
  // and 9, land on 7, and for 0 the direction makes no difference.
  for (const auto& c : steps) EXPECT_EQ(runs::StepMinimaSet(c.set, c.back), c.next) << c.set << " " << c.back;
}

TEST(SaveLine, TellsWhatTheRunWritesAndWhere) {
  // The folder set here must reach the texts of states 2 and 3, which put it before the file name
  // pattern; the other states do without it.
  runs::SetResultFolder("/tmp/resultados");
  const struct {
    int state;
    std::string text;
  } cases[] = {{0, "Grabar mínimos: "},
               {1, "Grabar mínimos: No"},
               {2, "Grabar mínimos: /tmp/resultados/hor_min?.tod"},
               {3, "Grabar mínimos: /tmp/resultados/??xyz?_?.tod"},
               {4, "Grabar mínimos: Proceso cancelado"}};
  for (const auto& c : cases) EXPECT_EQ(runs::SaveLineText(c.state), c.text) << c.state;
  // DrawSaveLine gets no surface as an argument. The recording panel receives what is drawn while
  // it exists, so it has to be built before the call.
  runs_test::RecordingPanel panel;
  runs::DrawSaveLine(1);
  ASSERT_EQ(panel.texts.size(), 1u);
  EXPECT_EQ(panel.texts[0].column, 0);
  EXPECT_EQ(panel.texts[0].line, 25);
  // The line clears a box along with its one text, so that "No" can follow a long path without
  // leaving the end of it.
  EXPECT_EQ(panel.clearedBoxes, 1);
}

class PanelLines : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    fixtures::BuildSchool(fixtures::SmallSchool());
  }
  // The placing selection and the run state are global and outlive a test. They are reset before
  // the base class does its own part.
  void TearDown() override {
    model::ClearPlacingSelection();
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
  // Units are numbered from 1. The comparison with 0 makes each unit add at most one, whatever
  // value its field for the group holds.
  static int UnitsOfGroup(int group) {
    int count = 0;
    for (int u = 1; u <= model::UnitCount(); ++u) count += model::GetUnitFieldByKind(u, model::kGroups, group) != 0;
    return count;
  }
};

TEST_F(PanelLines, TheSelectionLineCountsTheUnitsTakingPart) {
  {
    // The inner block ends this load before the selection is changed and the tables are loaded a
    // second time.
    fixtures::Loaded all(true, 2, 0x20);
    ASSERT_EQ(all.result, 0);
    EXPECT_EQ(runs::SelectionLineText(runs::kSelectionWithTus),
              "Selección: Todo el horario - TUS: " + std::to_string(model::UnitCount()));
  }
  const int group = 1;
  // The selection is made before the second load, so the tables are loaded with group 1 already
  // selected.
  model::SetElementInPlacingSelection(model::kGroups, group, true);
  fixtures::Loaded one(true, 2, 0x20);
  ASSERT_EQ(one.result, 0);
  const int units = UnitsOfGroup(group);
  // The count must lie strictly between none and all. Otherwise the text below could not tell the
  // group's units from an empty count or from the whole timetable.
  ASSERT_GT(units, 0);
  ASSERT_LT(units, model::UnitCount());
  const std::string tus = " - TUS: " + std::to_string(units);
  EXPECT_EQ(runs::SelectionLineText(runs::kSelectionShort | runs::kSelectionWithTus),
            "Selección: As-0 Gr-1 Au-0 Pr-0 Un-No" + tus);
  // Without the short flag the line goes on after the unit entry with "Ho-". A search limited to
  // position 0 tests only the beginning, so what follows "Ho-" is left open.
  EXPECT_EQ(runs::SelectionLineText(runs::kSelectionWithTus).rfind("Selección: As-0 Gr-1 Au-0 Pr-0 Un-No Ho-", 0), 0u);
  // With this flag the counts by kind give way to a fixed text, although group 1 is still
  // selected. The number of units taking part stays the same.
  services::ShellState().programFlags |= services::kProgramFlagFirstToPlace;
  EXPECT_EQ(runs::SelectionLineText(runs::kSelectionWithTus), "Primeros a poner" + tus);

  // Poner rápido shows it on line 18.
  generator::Run().runMode = runs::kRunPlaceFast;
  runs_test::RecordingPanel panel;
  runs::PaintRunPanel();
  const runs_test::DrawnText* line = panel.Find("Primeros a poner");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->column, 0);
  EXPECT_EQ(line->line, 18);
}

TEST_F(PanelLines, ProbarHorarioShowsItsSelectionAndTheStageReached) {
  fixtures::Loaded loaded(true, 2, 64);
  ASSERT_EQ(loaded.result, 0);
  generator::Run().runMode = runs::kRunTrial;
  model::SetTrialResumePoint(1, 0);
  runs_test::RecordingPanel panel;
  runs::PaintRunPanel();
  const struct {
    const char* text;
    int column, line;
  } expected[] = {{"F4 Ver Cond. Inic.", 20, 3}, {"Selección: Todo el horario", 0, 12}, {"Probando:", 0, 15},
                  {"Tiempo: ", 0, 21}};
  for (const auto& e : expected) {
    const runs_test::DrawnText* t = panel.Find(e.text);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_EQ(t->column, e.column) << e.text;
    EXPECT_EQ(t->line, e.line) << e.text;
  }
  bool stageShown = false;
  for (const runs_test::DrawnText& t : panel.texts) stageShown |= t.line == 17 && !t.text.empty();
  EXPECT_TRUE(stageShown);
  // A stage outside the trial's leaves lines 17 and 19 alone.
  model::SetTrialResumePoint(9, 0);
  panel.texts.clear();
  runs::PaintRunPanel();
  for (const runs_test::DrawnText& t : panel.texts) EXPECT_NE(t.line, 17) << t.text;
}

TEST_F(PanelLines, TheRefillPanelShowsTheWorkedTeacherAndTheMinimaToLower) {
  fixtures::Loaded loaded(true, 2, 0);
  ASSERT_EQ(loaded.result, 0);
  generator::Run().runMode = runs::kRunRefill;
  generator::Run().phases[runs::kRefillSwitch] = 2;
  runs::SetRefillMinimaSet(5);
  runs_test::RecordingPanel panel;
  runs::DrawPanelItem(runs::kItemLowerMinima, runs::kStyleNormal);
  ASSERT_NE(panel.Find("F3 Bajar Mín.: "), nullptr);
  EXPECT_EQ(panel.Find("F3 Bajar Mín.: ")->column, 40);
  // The item draws its label first and its value after it, so the value is the last text recorded.
  EXPECT_EQ(panel.texts.back().text, "I-III");

  generator::Run().repairedTeacher = 1;
  runs::DrawPanelItem(runs::kItemWorkedTeacher, runs::kStyleNormal);
  const runs_test::DrawnText* label = panel.Find("Profesor");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->column, 40);
  EXPECT_EQ(label->line, 23);
  // The value begins with the colon and must be longer than those two characters, so something has
  // to follow for teacher 1.
  EXPECT_EQ(panel.texts.back().text.rfind(": ", 0), 0u);
  EXPECT_GT(panel.texts.back().text.size(), 2u);
  // With -1 there is no worked teacher, and the item draws its label without any value.
  generator::Run().repairedTeacher = -1;
  panel.texts.clear();
  runs::DrawPanelItem(runs::kItemWorkedTeacher, runs::kStyleNormal);
  ASSERT_EQ(panel.texts.size(), 1u) << "the label alone";
}

TEST_F(PanelLines, TheGapRemoversPanelShowsItsCountsSelectionAndSaving) {
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  generator::Run().runMode = runs::kRunRemoveGaps;
  generator::Run().saveMode = 1;
  // The run controls are global and the fixture does not reset them, so this test does so before
  // and after.
  runs::Controls() = runs::RunControls{};
  runs::Controls().moveTimetableSwitch = true;
  runs::GapRunState g;
  // ShortNumberText would cut this to its last four digits; the panel must show all five.
  g.moveCounter = 54321;  // five digits, whole
  g.recomposeCounter = 5;
  g.cycleMoves = 12345;
  runs_test::RecordingPanel panel;
  runs::PaintGapPanel(g);
  const struct {
    const char* text;
    int column, line;
  } expected[] = {{"Intentos: ", 39, 13},  {"Cambios: ", 51, 13}, {"12345", 60, 13}, {"54321", 34, 9},
                  {"Grabar mínimos: No", 0, 25}, {"Selección: Todo el horario", 40, 23}};
  for (const auto& e : expected) {
    const runs_test::DrawnText* t = panel.Find(e.text);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_EQ(t->column, e.column) << e.text;
    EXPECT_EQ(t->line, e.line) << e.text;
  }
  for (const runs_test::DrawnText& t : panel.texts) {
    EXPECT_FALSE(t.line == 9 && t.column == 74) << "Recomp. todas is off";
    // "Intentos: " starts at column 39 and "Cambios: " at 51. A text starting at any column from
    // 40 to 50 on this line would be drawn over the label or in the gap before the next one.
    const bool overLabel = t.line == 13 && t.column > 39 && t.column < 51;
    EXPECT_FALSE(overLabel) << "\"" << t.text << "\" over \"Intentos: \"";
  }
  runs::Controls() = runs::RunControls{};
}

// A panel repainted during a change pass shows the units of the pass list
// still without a cell as the pass last counted them.
TEST_F(PanelLines, ARepaintKeepsTheUnplacedCountOfTheChangePass) {
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  runs_test::RecordingPanel panel;
  for (const int mode : {runs::kRunPlaceChange, runs::kRunReducePreferences}) {
    generator::Run().runMode = mode;
    // Each mode starts from a fresh state, so the second one cannot pass with what the first left
    // behind.
    runs::PlaceChange() = runs::PlaceChangeState{};
    runs::PlaceChange().passCode = 1;
    runs::PlaceChange().passTry = 2;
    runs::PlaceChange().passListLength = 7;
    // The 3 is handed over only here; the fields set above hold the pass, the try and the list
    // length 7. The repaint can show "7-3" only if this call kept the count.
    runs::DrawPassLine(1, 2, 7, 3);
    // Only texts of the repaint may count, not the line just drawn.
    panel.texts.clear();
    runs::PaintRunPanel();
    bool shown = false;
    for (const runs_test::DrawnText& t : panel.texts) shown |= t.line == 21 && t.text == " 7-3   ";
    EXPECT_TRUE(shown) << "run mode " << mode;
  }
  runs::PlaceChange() = runs::PlaceChangeState{};
}

TEST_F(PanelLines, RunsOnGapsOrPreferencesStartWithNoPreferenceValuesShown) {
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  // This is a reference to the live tables, so the checks below see what each SetRunMode call
  // leaves in them.
  auto& tables = model::Working().placement.preferenceListValues;
  runs::SetRunMode(runs::kRunPlaceFast);
  EXPECT_EQ(tables[0][0], 0);
  runs::SetRunMode(runs::kRunPlaceChange);
  for (const model::ByteTable& t : tables) {
    // In an empty table the count of 0xFF bytes and the size would both be 0, and the comparison
    // would pass without testing anything.
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(std::count(t.begin(), t.end(), 0xFF), static_cast<long>(t.size()));
  }
  runs::SetRunMode(runs::kRunIdle);
}

}  // namespace

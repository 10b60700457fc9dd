// Every run command of the "Horarios" menu, started as a user starts it on
// a school whose units were placed by an earlier run, leaves an undo step of
// its own: "Deshacer cambios..." lists it under the run's name, and choosing
// it brings back the timetable the run started from.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/main_window.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "runs/panel_surface.h"
#include "runs/run_frame.h"
#include "runs/run_poll.h"
#include "services/shell_state.h"
#include "search_runs.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

// A namespace of its own keeps its file-local names apart from those of the
// other test files compiled beside it in one unity batch.
namespace run_undo_steps {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kUndoChoiceCommand = 3313;  // "Deshacer cambios..."
constexpr int kLoneUnitsLimitWord = 48;
constexpr int kGapPolls = 200;
constexpr int kOk = 1;
constexpr int kSaveMinima = 101;      // "hor_min?.tod"
constexpr int kKeepMinimumOne = 100;  // "Min. I"
constexpr int kKeepCurrent = 103;     // "Actual"
constexpr int kSubjectList = 200;
constexpr int kNumberEdit = 31;
constexpr int kWarningContinue = 1;  // the data warning's "Continuar"

class QuietSurface final : public runs::PanelSurface {
 public:
  int Text(int column, int, std::string_view text, int, bool) override { return column + static_cast<int>(text.size()); }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }
};

// Stops the gap removal, which goes on until stopped, after some looks at
// the keyboard.
int gapPolls = 0;
void StopGapRemovers() {
  const int mode = generator::Run().runMode;
  if (mode == runs::kRunRemoveGaps && ++gapPolls == kGapPolls) runs::RunHeadlessFor(0);
}

class RunUndoStepsTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    fixtures::SchoolSize size = fixtures::SmallSchool(true);
    size.meetingUnitsPerTeacher = 1;
    units_ = fixtures::BuildSchool(size);
    ASSERT_GT(units_, 0);
    // The teachers' meetings are left to "Poner unidades simples sin grupo...".
    model::SetParameterWord(2 * kLoneUnitsLimitWord, 1);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    app::UpdateMainMenuState();
    runs::UsePanelSurface(&surface_);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearDialogScripts();
    folder_ = std::filesystem::temp_directory_path() / "vako_run_undo_steps_app";
    std::filesystem::create_directories(folder_);
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
  }
  void TearDown() override {
    services::ShellState().currentFilePath.clear();
    std::filesystem::remove_all(folder_);
    runs::UsePanelSurface(nullptr);
    apptest::StartedShellTest::TearDown();
  }
  std::vector<int> Placements() const {
    std::vector<int> words;
    for (int u = 1; u <= units_; ++u) words.push_back(model::GetUnitPlacementWord(u));
    return words;
  }
  void Command(int id) {
    gapPolls = 0;
    runs::RunHeadlessFor(apptest::kSafetyLimit, StopGapRemovers);
    app::DispatchCommand(id);
    platform::DispatchPending();
    runs::EndHeadlessRun();
  }
  // "Poner/Cambiar" with "Defecto 1".
  void PlaceChange() {
    OnDialog("PideIndefPonSimple", [](DialogDriver& d) { d.Click(100); });
    Command(1128);
  }
  std::vector<std::string> ChooseUndoRow(int age) {
    std::vector<std::string> rows;
    OnDialog("DeshacerCambios", [&rows, age](DialogDriver& d) {
      for (int a = 0; a < 9; ++a) rows.push_back(d.Text(200 + a));
      d.Click(age >= 0 ? 100 + age : 2);
    });
    app::DispatchCommand(kUndoChoiceCommand);
    platform::DispatchPending();
    return rows;
  }

  int units_ = 0;
  QuietSurface surface_;
  std::filesystem::path folder_;
};

struct RunCase {
  const char* name;
  bool afterPlacement;  // on the timetable "Poner/Cambiar" placed, else on the unplaced one
  int command;
  const char* step;  // the action its undo row names
  void (*script)();
};

class RunUndoStep : public RunUndoStepsTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunUndoStep, LeadsBackToTheTimetableTheRunStartedFrom) {
  const RunCase& c = GetParam();
  if (c.afterPlacement) PlaceChange();
  const std::vector<int> start = Placements();
  c.script();
  Command(c.command);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_NE(Placements(), start) << "the run changed nothing";
  const std::vector<std::string> rows = ChooseUndoRow(1);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_NE(rows[1].find(c.step), std::string::npos) << rows[1];
  EXPECT_EQ(Placements(), start);
}

void ChooseGuardSubject(DialogDriver& d) {
  const std::vector<std::string> rows = d.Rows(kSubjectList);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].rfind("G", 0) == 0) d.ClickRow(kSubjectList, static_cast<int>(r));
  }
  d.Click(kOk);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunUndoStep,
    ::testing::Values(
        RunCase{"PlaceFast", false, 1126, "Poner rápido o Poner horas",
                [] { platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo}); }},
        RunCase{"PlaceHours", false, 1127, "Poner rápido o Poner horas",
                [] { OnDialog("PidePonerhorasPon", [](DialogDriver& d) { d.Click(kOk); }); }},
        RunCase{"GapsKeepingMinimumOne", true, 1129, "Quitar huecos/Indefinido",
                [] {
                  OnDialog("PideArchivoIndef", [](DialogDriver& d) { d.Click(kSaveMinima); });
                  OnDialog("PideTipoHorario0", [](DialogDriver& d) { d.Click(kKeepMinimumOne); });
                }},
        RunCase{"GapsKeepingTheCurrent", true, 1129, "Quitar huecos/Indefinido",
                [] {
                  OnDialog("PideArchivoIndef", [](DialogDriver& d) { d.Click(kSaveMinima); });
                  OnDialog("PideTipoHorario0", [](DialogDriver& d) { d.Click(kKeepCurrent); });
                }},
        RunCase{"SubjectWithoutGroup", true, 1146, "Poner asignatura sin grupo",
                [] {
                  OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(kWarningContinue); });
                  OnDialog("ElijaDato", [](DialogDriver& d) { d.Click(kOk); });
                  OnDialog("PideNumeroEntre", [](DialogDriver& d) {
                    d.SetText(kNumberEdit, "0");
                    d.Click(kOk);
                  });
                }},
        RunCase{"SimpleUnitsWithoutGroup", true, 1139, "Poner unidades simples sin grupo",
                [] {
                  OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(kWarningContinue); });
                  OnDialog("HazSelImpresion", ChooseGuardSubject);
                }}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace run_undo_steps

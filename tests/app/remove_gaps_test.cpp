// "Quitar huecos/Indefinido" from the main menu on a complete timetable:
// the file mode asked first, the run stopped with Escape, the timetable to
// keep chosen among the minima and the current one, kept for undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "runs/panel_surface.h"
#include "runs/runs.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kRemoveGaps = 1129;
constexpr int kUndoRemoveGaps = 58;

// Presses Escape once the run draws its panel, reading the status line then.
class EscapingSurface final : public runs::PanelSurface {
 public:
  int Text(int column, int, std::string_view text, int, bool) override {
    if (!pressed) {
      statusWhileRunning = platform::StatusText(services::ShellState().mainStatusBar, 0);
      platform::driver::QueueKey(services::ShellState().mainWindow, platform::key::kEscape);
      pressed = true;
    }
    return column + static_cast<int>(text.size());
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }
  bool pressed = false;
  std::string statusWhileRunning;
};

// The teachers' gaps of the timetable the units hold.
std::uint32_t GapTotal() {
  fixtures::Loaded loaded(true, 2, 0x20);
  generator::ResetGapMinima();
  generator::TotalTeacherGaps();
  return model::Working().placement.gapScoreboard.total;
}

class RemoveGapsTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool(true)), 0);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::SetCondition(model::kWordSearchDepth, 5);
    // The result files go beside the open timetable, in the program folder.
    services::ShellState().currentFilePath = (SettingsPath().parent_path() / "colegio").string();
    model::SetCondition(model::kWordIndefiniteRunKind, 0);
    platform::driver::ClearShownMessageBoxes();
    // The school's timetable completed first, its placed units kept.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    runs::PlaceUnitsCommand(1);
    app::UpdateMainMenuState();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    runs::UsePanelSurface(nullptr);
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }
};

TEST_F(RemoveGapsTest, StoppedWithEscapeMinimumOneIsKeptAndNamedForUndo) {
  const std::uint32_t before = GapTotal();
  std::vector<std::string> choices;
  OnDialog("PideArchivoIndef", [](DialogDriver& d) { d.Click(100); });  // "Ninguno"
  OnDialog("PideTipoHorario0", [&choices](DialogDriver& d) {
    for (int id = 100; id <= 103; ++id) choices.push_back(d.Text(id));
    d.Click(100);  // "Min. I"
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EscapingSurface surface;
  runs::UsePanelSurface(&surface);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kRemoveGaps));
  platform::DispatchPending();

  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, "Pulsada ESCAPE. ¿Terminar?");
  EXPECT_EQ(choices, (std::vector<std::string>{"&Min. I", "M&in. II", "Mi&n. III", "&Actual"}));
  EXPECT_EQ(surface.statusWhileRunning,
            "Pulse Escape (o \"Cancelar\") para terminar Quitar huecos y elegir el horario a dejar puesto");
  const std::uint32_t kept = GapTotal();
  EXPECT_EQ(platform::StatusText(services::ShellState().mainStatusBar, 0),
            "Horario dejado puesto: Mín.I - Huecos de profesores: " + std::to_string(kept));
  EXPECT_LE(GapTotal(), before);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, kUndoRemoveGaps);
  EXPECT_EQ(generator::Run().runMode, 0);
  EXPECT_EQ(generator::Run().saveMode, 0);
}

// Minimum III (all three minima equal: the only one written) cannot be
// written where a folder stands in its place: the run goes on and one error
// box at its end names the file.
TEST_F(RemoveGapsTest, AResultFileNotWrittenIsNamedOnceAtTheEnd) {
  const std::filesystem::path blocked = SettingsPath().parent_path() / "hor_min3.tod";
  std::filesystem::create_directory(blocked);
  OnDialog("PideArchivoIndef", [](DialogDriver& d) { d.Click(101); });  // "hor_min?.tod"
  OnDialog("PideTipoHorario0", [](DialogDriver& d) {
    EXPECT_TRUE(d.Enabled(106)) << "minimum III is still to write";
    d.Click(100);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerOk});
  EscapingSurface surface;
  runs::UsePanelSurface(&surface);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kRemoveGaps));
  platform::DispatchPending();
  std::vector<std::string> errors;
  for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) {
    if (box.text.rfind("Error al escribir en el archivo", 0) == 0) errors.push_back(box.text);
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(blocked.string()), std::string::npos);
  std::filesystem::remove(blocked);
}

TEST_F(RemoveGapsTest, CancellingTheFileModeStartsNoRun) {
  OnDialog("PideArchivoIndef", [](DialogDriver& d) { d.Click(2); });
  EscapingSurface surface;
  runs::UsePanelSurface(&surface);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kRemoveGaps));
  platform::DispatchPending();
  EXPECT_FALSE(surface.pressed) << "nothing was drawn";
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

}  // namespace

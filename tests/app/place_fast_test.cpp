// "Poner rápido" from the main menu: the run shows its "Cancelar" button,
// Escape asks whether to stop, and the units that fit are placed and kept
// for undo under the run's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "runs/panel_surface.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kPlaceFastCommand = 1126;

// Notes, whenever the run draws, whether the "Cancelar" button is shown and
// the run's bit of the modal state is set.
class WatchingSurface final : public runs::PanelSurface {
 public:
  int Text(int column, int, std::string_view text, int, bool) override {
    const platform::WindowHandle button =
        platform::ChildById(services::ShellState().mainWindow, services::kCancelRunButtonId);
    buttonShown = buttonShown || platform::WindowVisible(button);
    runBitSet = runBitSet || (services::ShellState().modalWord & services::kModalRunBit) != 0;
    texts.emplace_back(text);
    // The key the user presses once the run has started.
    if (pressDuringRun != 0) {
      platform::driver::QueueKey(services::ShellState().mainWindow, pressDuringRun);
      pressDuringRun = 0;
    }
    return column + static_cast<int>(text.size());
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }

  int pressDuringRun = 0;
  bool buttonShown = false;
  bool runBitSet = false;
  std::vector<std::string> texts;
};

class PlaceFastTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    units_ = fixtures::BuildSchool(fixtures::SmallSchool(true));
    ASSERT_GT(units_, 0);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    app::UpdateMainMenuState();
    runs::UsePanelSurface(&surface_);
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    runs::UsePanelSurface(nullptr);
    apptest::StartedShellTest::TearDown();
  }
  int PlacedUnits() const {
    int placed = 0;
    for (int u = 1; u <= units_; ++u) placed += model::GetUnitPlacementWord(u) != model::kNotPlaced ? 1 : 0;
    return placed;
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  int units_ = 0;
  WatchingSurface surface_;
};

TEST_F(PlaceFastTest, EscapeAnsweredNoGoesOnAndTheUnitsThatFitArePlaced) {
  const int placedBefore = PlacedUnits();
  ASSERT_GT(placedBefore, 0);  // some units of the school are placed and fixed
  // Keep the placed units; Escape during the run, "No" to the question.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerNo});
  surface_.pressDuringRun = platform::key::kEscape;
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kPlaceFastCommand));
  platform::DispatchPending();

  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_GE(boxes.size(), 1u);
  if (boxes[0] == "¿Borrar las horas NO fijas de todas las unidades?") {
    ASSERT_EQ(boxes.size(), 2u);
  }
  EXPECT_EQ(boxes.back(), "Pulsada ESCAPE. ¿Terminar?");
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().defaultButton, 2);
  EXPECT_TRUE(surface_.buttonShown);
  EXPECT_TRUE(surface_.runBitSet);
  EXPECT_GT(PlacedUnits(), placedBefore);
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 60);

  // After the run: the button is hidden, the run bit clear, the mode idle.
  const platform::WindowHandle button = platform::ChildById(main_, services::kCancelRunButtonId);
  EXPECT_FALSE(platform::WindowVisible(button));
  EXPECT_EQ(services::ShellState().modalWord & services::kModalRunBit, 0u);
  EXPECT_EQ(generator::Run().runMode, 0);
}

TEST_F(PlaceFastTest, CancelToTheClearingQuestionEndsBeforeTheRun) {
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerCancel});
  const int placedBefore = PlacedUnits();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kPlaceFastCommand));
  platform::DispatchPending();
  EXPECT_EQ(PlacedUnits(), placedBefore);
  EXPECT_TRUE(surface_.texts.empty());
  EXPECT_EQ(services::ShellState().modalWord & services::kModalRunBit, 0u);
}

}  // namespace

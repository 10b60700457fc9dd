// The panel of "Quitar huecos con reponer" while it refills: a click on
// "F3 Bajar Mín.: " steps the set of minima to lower and the digit keys set
// the refill's own values, as on the screen the user reads them; the refill
// keeps its save choice where the gap removers keep theirs, yet its panel
// is not a gap remover's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/run_parameter_block.h"
#include "files/run_parameter_fields.h"
#include "model/model.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/painted_texts.h"
#include "runs/runs.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace key = platform::key;
using platform::driver::DialogDriver;

class RefillPanelTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    savedPath_ = services::ShellState().currentFilePath;
    services::ShellState().currentFilePath = (scratch_.path() / "colegio").string();
  }
  void TearDown() override {
    services::ShellState().currentFilePath = savedPath_;
    apptest::StartedShellTest::TearDown();
  }
  // The panel cell's point in the main window: 20 characters by 2 lines.
  static platform::Point Cell(int column, int row) {
    const auto& fonts = services::ShellState().fonts;
    return {20 * column * fonts.fixedCharWidth + 2, 2 * row * fonts.fixedLineHeight + 2};
  }
  // The refill's own settings, kept apart from the run set until a refill
  // swaps them in: "Número de veces:" and the set of minima to lower.
  static std::span<std::uint8_t, files::kRunAreaSize> RefillArea() { return files::RunArea(files::kRefillGapAreaOffset); }
  static int RefillRounds() {
    std::array<std::uint8_t, files::kRunParameterSetBytes> set{};
    std::copy_n(RefillArea().begin(), files::kRunAreaSize, set.begin());
    return files::GetRunInt(set, files::RunInt::RefillRounds);
  }
  // The texts of the main window, read when the refill asks which
  // timetable to keep: the panel is still up.
  std::vector<std::string> RefillWithInputQueued() {
    std::vector<std::string> shown;
    OnDialog("PideTipoHorario0", [&](DialogDriver& d) {
      for (const platform::driver::PaintedText& t : platform::driver::RenderedTexts(main_)) shown.push_back(t.text);
      d.Click(100);
    });
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});  // "Pulsada ESCAPE. ¿Terminar?"
    runs::RefillRun(1);
    return shown;
  }
  // The value drawn after an item's label.
  static std::string ValueOf(const std::vector<std::string>& texts, const std::string& label) {
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
      if (texts[i] == label) return texts[i + 1];
    }
    return "(no " + label + ")";
  }

  fixtures::ScratchFolder scratch_{"refill_panel"};
  std::string savedPath_;
};

TEST_F(RefillPanelTest, AClickOnTheMinimaItemStepsItsSetAndADigitKeySetsTheRefillsValue) {
  std::uint8_t& minima = RefillArea()[files::kRefillLowerBitsByte];
  minima = static_cast<std::uint8_t>((minima & ~7) | 4);  // "III"
  const int rounds = RefillRounds();
  platform::driver::QueueClick(main_, Cell(2, 3));                // "F3 Bajar Mín.: "
  platform::driver::QueueClick(main_, Cell(2, 3));
  platform::driver::QueueClick(main_, Cell(2, 3), platform::driver::Button::Left, platform::mod::kControl);
  platform::driver::QueueKey(main_, key::kDigit(6));             // "6 Veces reponer: "
  platform::driver::QueueKey(main_, key::kEscape);
  const std::vector<std::string> shown = RefillWithInputQueued();
  ASSERT_FALSE(shown.empty()) << "the refill asked which timetable to keep";
  EXPECT_EQ(ValueOf(shown, "F3 Bajar M\xC3\xADn.: "), "I-II") << "III, I-II, I-III, back to I-II";
  EXPECT_EQ(ValueOf(shown, "6 Veces reponer: "), std::to_string(rounds + 1));
}

}  // namespace

// The keys and panel clicks of a run, injected through the window system as
// the user would give them while the run polls: held value keys step by
// more the longer they are held, values stay within their ranges, and what
// a key does depends on the part of the run that works.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/message.h"
#include "platform/pump.h"
#include "platform/testing/input.h"
#include "platform/testing/test_windows.h"
#include "runs/panel_clicks.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_poll.h"
#include "setup/setup.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/runs/recording_panel.h"

namespace {

namespace key = platform::key;
namespace mod = platform::mod;

constexpr int kCharWidth = 8;
constexpr int kLineHeight = 16;

class RunKeys : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    fixtures::BuildSchool(fixtures::SmallSchool());
    window_ = platform::driver::CreateTestWindow("RunKeysTest", {0, 0, 960, 600});
    platform::DispatchPending();
    auto& shell = services::ShellState();
    mainWindow_ = shell.mainWindow;
    fonts_ = shell.fonts;
    shell.mainWindow = window_;
    shell.fonts.fixedCharWidth = kCharWidth;
    shell.fonts.fixedLineHeight = kLineHeight;
    runs::Controls() = runs::RunControls{};
    platform::BeginLongWork(window_, platform::kNoWindow);
  }
  void TearDown() override {
    platform::EndLongWork();
    platform::DestroyAppWindow(window_);
    services::ShellState().mainWindow = mainWindow_;
    services::ShellState().fonts = fonts_;
    generator::Run() = generator::RunState{};
    runs::Controls() = runs::RunControls{};
    KeptModelTest::TearDown();
  }
  // The key held down for presses presses (the first and its auto-repeats),
  // then polled as the run would.
  void Hold(int virtualKey, unsigned modifiers, int presses) {
    for (int n = 0; n < presses; ++n) platform::driver::QueueKeyDown(window_, virtualKey, modifiers, n > 0);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  }
  void Release(int virtualKey, unsigned modifiers) {
    platform::driver::QueueKeyUp(window_, virtualKey, modifiers);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  }
  void Press(int virtualKey, unsigned modifiers = 0) {
    Hold(virtualKey, modifiers, 1);
    Release(virtualKey, modifiers);
  }
  // A click in panel cell (column, row).
  void ClickCell(int column, int row, unsigned modifiers = 0) {
    const platform::Point point{column * 20 * kCharWidth + 5, row * 2 * kLineHeight + 5};
    platform::driver::QueueClick(window_, point, platform::driver::Button::Left, modifiers);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  }
  static std::vector<std::uint8_t> ParameterBytes() {
    return std::vector<std::uint8_t>(model::Parameters(), model::Parameters() + model::kParameterBlockSize);
  }

  platform::WindowHandle window_ = platform::kNoWindow;
  platform::WindowHandle mainWindow_ = platform::kNoWindow;
  services::ScreenFontSet fonts_;
  runs_test::RecordingPanel panel_;
};

TEST_F(RunKeys, AHeldValueKeyStepsByItsPressesOverFourAndAReleaseStartsAgain) {
  generator::Run().saveMode = 2;  // a gap remover runs
  model::SetCondition(model::kWordMoveTimetableCycle, 0x4000);
  // Shift+F5 raises the cycle of "Mover horario": presses 1-7 by 1, 8-11 by
  // 2, 12-15 by 3.
  const std::array<std::array<int, 2>, 3> steps{{{7, 7}, {4, 15}, {4, 27}}};
  int presses = 0;
  for (const auto& [more, total] : steps) {
    for (int n = 0; n < more; ++n) platform::driver::QueueKeyDown(window_, key::kF5, mod::kShift, presses++ > 0);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
    EXPECT_EQ(model::Condition(model::kWordMoveTimetableCycle), 0x4000 | total) << presses << " presses";
  }
  Release(key::kF5, mod::kShift);
  Hold(key::kF5, mod::kShift, 1);
  EXPECT_EQ(model::Condition(model::kWordMoveTimetableCycle), 0x4000 | 28) << "bit 14 is kept";
  EXPECT_FALSE(runs::Controls().moveTimetableSwitch) << "with Shift the switch is not turned over";
  Release(key::kF5, mod::kShift);
  Press(key::kF5);
  EXPECT_TRUE(runs::Controls().moveTimetableSwitch);
}

TEST_F(RunKeys, ValueKeysOfPlaceChangeStayWithinTheirRangesAndRedrawTheirItem) {
  generator::Run().runMode = runs::kRunPlaceChange;
  generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
  struct Case {
    int key;
    model::ConditionWord word;
    int high;
    const char* label;
  };
  for (const Case& c : {Case{key::kF5, model::kWordTeachersWithOneMoreGap, 510, "F5 Prof.1 hueco más: "},
                        Case{key::kF11, model::kWordWeakEssentialExtraGaps, 4, "F11 Huecos impr. débil: "},
                        Case{key::kF12, model::kWordWeakEssentialTeachers, 99, "F12 Prof.impr. débil: "}}) {
    SCOPED_TRACE(c.label);
    model::SetCondition(c.word, c.high - 1);
    Hold(c.key, 0, 12);  // these change by one whatever the presses
    EXPECT_EQ(model::Condition(c.word), c.high);
    Release(c.key, 0);
    model::SetCondition(c.word, 1);
    panel_.texts.clear();
    Hold(c.key, mod::kControl, 3);
    Release(c.key, mod::kControl);
    EXPECT_EQ(model::Condition(c.word), 0);
    const runs_test::DrawnText* label = panel_.Find(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(panel_.texts.back().text, "0");
  }
  EXPECT_EQ(generator::Run().weakEssentialBudget, 0) << "the run's copy follows word 3";
  Press(key::kF3);
  EXPECT_EQ(runs::Controls().jumpRequest, -1) << "F3 asks to go back to the best timetable";
}

TEST_F(RunKeys, TheGapRemoversDigitsChooseARoutineOrStepACycle) {
  generator::Run().saveMode = 1;
  model::SetCondition(model::kWordRecoverMinimumIICycle, 10);
  Press(key::kNumpad0 + 3);
  EXPECT_EQ(runs::Controls().requestedRoutine, 3);
  Press(key::k0 + 6, mod::kControl);
  EXPECT_EQ(model::Condition(model::kWordRecoverMinimumIICycle), 9);
  EXPECT_EQ(runs::Controls().requestedRoutine, 3) << "a stepped cycle chooses no routine";
  EXPECT_NE(runs::Controls().runRequests & runs::kRequestReloadCycles, 0);
  Press(key::k0 + 6);
  EXPECT_EQ(runs::Controls().requestedRoutine, 6);
  // Space and F3 go round the kinds of Indefinido; with Control backwards.
  model::SetCondition(model::kWordIndefiniteRunKind, 0);
  for (int expected : {1, 2, 0}) {
    Press(key::kSpace);
    EXPECT_EQ(model::Condition(model::kWordIndefiniteRunKind), expected);
  }
  Press(key::kF3, mod::kControl);
  EXPECT_EQ(model::Condition(model::kWordIndefiniteRunKind), 2);
  ASSERT_NE(panel_.Find("F3 Tipo Indef.: "), nullptr);
  EXPECT_EQ(panel_.texts.back().text, "Man.");
  // F9 turns saving on, asking for the minimum files at once, and off again.
  Press(key::kF9);
  EXPECT_EQ(generator::Run().saveMode, 2);
  EXPECT_NE(runs::Controls().runRequests & runs::kRequestSaveMinima, 0);
  Press(key::kF9);
  EXPECT_EQ(generator::Run().saveMode, 1);
}

TEST_F(RunKeys, F6StepsTheGapModeOnlyWhileTheRunWorksOnGaps) {
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  model::SetCondition(model::kWordTeacherGapLimitsRespect, 2);
  generator::Run().runMode = runs::kRunPlaceFast;
  Press(key::kF6);
  EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), 2) << "Poner rápido has no gap mode to change";
  generator::Run().runMode = runs::kRunPlaceChange;
  Press(key::kF6);
  Press(key::kF6);
  EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), 3) << "not beyond Siempre";
  EXPECT_EQ(generator::Run().gapMode, 3);
  generator::Run().phases[runs::kRefillSwitch] = 1;
  Press(key::kF6, mod::kControl);
  EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), 2);
  EXPECT_EQ(generator::Run().gapMode, 3) << "in the refill phase the run keeps its own";
  runs::FreeRunTables();
}

TEST_F(RunKeys, ClicksOnThePanelActAsTheirKeysAndElsewhereChangeNothing) {
  generator::Run().runMode = runs::kRunPlaceChange;
  generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
  model::SetCondition(model::kWordWeakEssentialTeachers, 5);
  const std::vector<std::uint8_t> before = ParameterBytes();
  ClickCell(4, 7);
  ClickCell(0, 0);
  EXPECT_EQ(ParameterBytes(), before);
  EXPECT_EQ(runs::Controls().jumpRequest, 0);
  EXPECT_TRUE(panel_.texts.empty());
  ClickCell(3, 4, mod::kControl);  // "F12 Prof.impr. débil: "
  EXPECT_EQ(model::Condition(model::kWordWeakEssentialTeachers), 4);
  ClickCell(3, 1);  // as F3
  EXPECT_EQ(runs::Controls().jumpRequest, -1);
  const runs::PanelCell cell = runs::PanelCellAt({3 * 160 + 159, 4 * 32 + 31});
  EXPECT_EQ(cell.column, 3);
  EXPECT_EQ(cell.row, 4);
}

}  // namespace

// F5 of "Probar y/o cambiar formatos" steps the time per unit within 2 ..
// 30000 and redraws it; in another run F5 leaves it alone.
TEST_F(RunKeys, F5StepsTheTimePerUnitOfTheFormatTests) {
  const int kept = setup::FormatTestUnitSeconds();
  generator::Run().runMode = runs::kRunFormatTests;
  setup::SetFormatTestUnitSeconds(29999);
  Hold(key::kF5, 0, 8);
  EXPECT_EQ(setup::FormatTestUnitSeconds(), 30000);
  Release(key::kF5, 0);
  setup::SetFormatTestUnitSeconds(3);
  panel_.texts.clear();
  Hold(key::kF5, mod::kControl, 8);
  Release(key::kF5, mod::kControl);
  EXPECT_EQ(setup::FormatTestUnitSeconds(), 2);
  ASSERT_NE(panel_.Find("F5 Tiempo unidad: "), nullptr);
  EXPECT_EQ(panel_.texts.back().text, "2");
  generator::Run().runMode = runs::kRunPlaceChange;
  Press(key::kF5);
  EXPECT_EQ(setup::FormatTestUnitSeconds(), 2);
  setup::SetFormatTestUnitSeconds(kept);
}

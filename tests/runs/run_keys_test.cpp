// The keys and panel clicks of a run, injected through the window system as
// the user would give them while the run polls: held value keys step by
// more the longer they are held, values stay within their ranges, and what
// a key does depends on the part of the run that works.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/message.h"
#include "platform/pump.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/test_windows.h"
#include "runs/minima_set.h"
#include "runs/panel_clicks.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "setup/setup.h"
#include "runs/teacher_gap_keys.h"
#include "services/program_preferences.h"
#include "ui/hover_tips.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"
#include "tests/runs/recording_panel.h"

namespace {

namespace key = platform::key;
namespace mod = platform::mod;

// These tests feed key presses, clicks and mouse moves into the message queue of a test window and
// let PollGeneratorRun handle them, with no generator search running. Each test sets the run mode
// and phase that decide what an input means, polls, and then checks the condition words, the run
// parameter set, the run state or the requests left in Controls. What the poll redraws is read
// from a recording panel, where an item's label is drawn before its value, so the last text is the
// value just changed. The model, run state, controls and shell state are global, so the fixture
// sets them up and puts them back around each test. Timed behaviour uses a fixed clock.
constexpr int kCharWidth = 8;
// With these sizes a panel cell is 20 characters by 2 lines, or 160 by 32 pixels, and the click
// positions below are computed from that.
constexpr int kLineHeight = 16;

// The fixture stands in for a run in progress: it has a window, known font sizes and long work
// begun on that window, but the run mode is left to each test.
class RunKeys : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    fixtures::BuildSchool(fixtures::SmallSchool());
    window_ = platform::driver::CreateTestWindow("RunKeysTest", {0, 0, 960, 600});
    platform::DispatchPending();
    auto& shell = services::ShellState();
    // The shell's window and fonts are kept before they are overwritten, since TearDown puts these
    // copies back.
    mainWindow_ = shell.mainWindow;
    fonts_ = shell.fonts;
    shell.mainWindow = window_;
    // The fixed font sizes make hit-testing independent of the fonts of the machine that runs the
    // tests.
    shell.fonts.fixedCharWidth = kCharWidth;
    shell.fonts.fixedLineHeight = kLineHeight;
    runs::Controls() = runs::RunControls{};
    platform::BeginLongWork(window_, platform::kNoWindow);
  }
  void TearDown() override {
    // The clock is released here and not in the tests, so that a test that ends early at an ASSERT
    // does not leave time frozen for the next one.
    platform::driver::ReleaseFixedClock();
    platform::EndLongWork();
    ui::HideHoverTip();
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
    // Only the first press is queued as a fresh one; the later ones carry the auto-repeat flag.
    // All of them are queued before the single poll, which therefore has to work through the whole
    // batch. Without a Release the key still counts as held, so a later Hold or more queued
    // repeats would go on from the presses already made.
    for (int n = 0; n < presses; ++n) platform::driver::QueueKeyDown(window_, virtualKey, modifiers, n > 0);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  }
  void Release(int virtualKey, unsigned modifiers) {
    platform::driver::QueueKeyUp(window_, virtualKey, modifiers);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  }
  // One press and its release, so the step never grows and consecutive calls are independent of
  // each other.
  void Press(int virtualKey, unsigned modifiers = 0) {
    Hold(virtualKey, modifiers, 1);
    Release(virtualKey, modifiers);
  }
  // A click in panel cell (column, row).
  void ClickCell(int column, int row, unsigned modifiers = 0) {
    // The 5 pixels put the point inside the cell and off its border: cell (3, 4) is clicked at x
    // 485, y 133.
    const platform::Point point{column * 20 * kCharWidth + 5, row * 2 * kLineHeight + 5};
    platform::driver::QueueClick(window_, point, platform::driver::Button::Left, modifiers);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  }
  static platform::Point CellPoint(int column, int row) {
    return {column * 20 * kCharWidth + 5, row * 2 * kLineHeight + 5};
  }
  // The primary button pressed on a panel cell and let go after the
  // milliseconds of the fixed clock (never when release is false).
  void HoldCell(int column, int row, unsigned modifiers, std::uint32_t milliseconds, bool release = true) {
    const platform::Point point = CellPoint(column, row);
    platform::driver::QueueMouseDown(window_, point, platform::driver::Button::Left, modifiers);
    // The release has to be scheduled before the poll, because one poll handles the whole hold,
    // repeats included, and returns only when the hold is over. With release false the time is
    // ignored, and the hold must end by another rule, such as a value reaching its limit.
    if (release) {
      platform::driver::AfterFixedTime(milliseconds, [this, point, modifiers] {
        platform::driver::QueueMouseUp(window_, point, platform::driver::Button::Left, modifiers);
      });
    }
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  }
  // Puts the run in the place change phase with writing off: F9 moves this switch between 1 and 2.
  static void StartPlaceChange() {
    generator::Run().runMode = runs::kRunPlaceChange;
    generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
    generator::Run().attemptsLimit = 10;
  }
  // A copy of the whole parameter block, so that a test can show that an input changed none of it.
  static std::vector<std::uint8_t> ParameterBytes() {
    return std::vector<std::uint8_t>(model::Parameters(), model::Parameters() + model::kParameterBlockSize);
  }

  platform::WindowHandle window_ = platform::kNoWindow;
  platform::WindowHandle mainWindow_ = platform::kNoWindow;
  services::ScreenFontSet fonts_;
  // Constructing the panel installs it as the run's panel surface and destroying it removes it, so
  // as a member it is in place from before SetUp until after TearDown.
  runs_test::RecordingPanel panel_;
};

TEST_F(RunKeys, AHeldValueKeyStepsByItsPressesOverFourAndAReleaseStartsAgain) {
  generator::Run().saveMode = 2;  // a gap remover runs
  // Bit 14 is set beforehand to show that stepping changes the count and leaves the flag beside it
  // alone.
  model::SetCondition(model::kWordMoveTimetableCycle, 0x4000);
  // Shift+F5 raises the cycle of "Mover horario": presses 1-7 by 1, 8-11 by
  // 2, 12-15 by 3.
  const std::array<std::array<int, 2>, 3> steps{{{7, 7}, {4, 15}, {4, 27}}};
  int presses = 0;
  for (const auto& [more, total] : steps) {
    // The count of presses runs on across the batches, so only the very first is not a repeat.
    // Polling between batches must not start the step size again; only the release does.
    for (int n = 0; n < more; ++n) platform::driver::QueueKeyDown(window_, key::kF5, mod::kShift, presses++ > 0);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
    EXPECT_EQ(model::Condition(model::kWordMoveTimetableCycle), 0x4000 | total) << presses << " presses";
  }
  Release(key::kF5, mod::kShift);
  // After the release the step is 1 again, so 27 becomes 28; had the count gone on, this press
  // would have added 3 or more.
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
    // The top of the word's range; the bottom is 0 for all three.
    int high;
    const char* label;
  };
  for (const Case& c : {Case{key::kF5, model::kWordTeachersWithOneMoreGap, 510, "F5 Prof.1 hueco más: "},
                        Case{key::kF11, model::kWordWeakEssentialExtraGaps, 4, "F11 Huecos impr. débil: "},
                        Case{key::kF12, model::kWordWeakEssentialTeachers, 99, "F12 Prof.impr. débil: "}}) {
    SCOPED_TRACE(c.label);
    // Starting one below the top, the first press reaches it and the other eleven must leave it
    // there. Going down, the value starts at 1 and three presses must stop at 0.
    model::SetCondition(c.word, c.high - 1);
    Hold(c.key, 0, 12);  // these change by one whatever the presses
    EXPECT_EQ(model::Condition(c.word), c.high);
    Release(c.key, 0);
    model::SetCondition(c.word, 1);
    // Earlier texts are dropped so that the label found below comes from the downward presses.
    panel_.texts.clear();
    Hold(c.key, mod::kControl, 3);
    Release(c.key, mod::kControl);
    EXPECT_EQ(model::Condition(c.word), 0);
    const runs_test::DrawnText* label = panel_.Find(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(panel_.texts.back().text, "0");
  }
  // The last case took the word to 0, and the run's own copy must have followed it while the run
  // was working.
  EXPECT_EQ(generator::Run().weakEssentialBudget, 0) << "the run's copy follows word 3";
  Press(key::kF3);
  EXPECT_EQ(runs::Controls().jumpRequest, -1) << "F3 asks to go back to the best timetable";
}

// In a gap remover the plain digits, on the keypad or the main row, request a routine, while
// Control with a digit lowers that routine's cycle. The cycle goes from 10 to 9 and leaves routine
// 3 requested, and a reload is requested because the running search has to take over the new
// value.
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
  // The loop above ended at 0, so one step backwards wraps round to the last kind, 2.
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
  // The tables are prepared because a change of gap mode works on the teachers' limits of the run;
  // they are freed at the end of the test.
  ASSERT_TRUE(runs::PrepareRunTables());
  model::SetCondition(model::kWordTeacherGapLimitsRespect, 2);
  generator::Run().runMode = runs::kRunPlaceFast;
  Press(key::kF6);
  EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), 2) << "Poner rápido has no gap mode to change";
  generator::Run().runMode = runs::kRunPlaceChange;
  // Two presses from 2: the first reaches 3, the second must stay there.
  Press(key::kF6);
  Press(key::kF6);
  EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), 3) << "not beyond Siempre";
  EXPECT_EQ(generator::Run().gapMode, 3);
  generator::Run().phases[runs::kRefillSwitch] = 1;
  Press(key::kF6, mod::kControl);
  EXPECT_EQ(model::Condition(model::kWordTeacherGapLimitsRespect), 2);
  // Control lowers the stored word to 2 but the run keeps working with 3, so in the refill phase
  // the word and the run's mode may differ.
  EXPECT_EQ(generator::Run().gapMode, 3) << "in the refill phase the run keeps its own";
  runs::FreeRunTables();
}

TEST_F(RunKeys, ClicksOnThePanelActAsTheirKeysAndElsewhereChangeNothing) {
  generator::Run().runMode = runs::kRunPlaceChange;
  generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
  model::SetCondition(model::kWordWeakEssentialTeachers, 5);
  const std::vector<std::uint8_t> before = ParameterBytes();
  // Neither cell holds an item in this mode, so the clicks must change no parameter, raise no
  // request and draw nothing.
  ClickCell(4, 7);
  ClickCell(0, 0);
  EXPECT_EQ(ParameterBytes(), before);
  EXPECT_EQ(runs::Controls().jumpRequest, 0);
  EXPECT_TRUE(panel_.texts.empty());
  // Control means the same for a click as for the key, so this lowers the value from 5 to 4.
  ClickCell(3, 4, mod::kControl);  // "F12 Prof.impr. débil: "
  EXPECT_EQ(model::Condition(model::kWordWeakEssentialTeachers), 4);
  ClickCell(3, 1);  // as F3
  EXPECT_EQ(runs::Controls().jumpRequest, -1);
  // The last pixel of the cell, x 639 and y 159, still belongs to it; one pixel further in either
  // direction would be the next cell.
  const runs::PanelCell cell = runs::PanelCellAt({3 * 160 + 159, 4 * 32 + 31});
  EXPECT_EQ(cell.column, 3);
  EXPECT_EQ(cell.row, 4);
}

TEST_F(RunKeys, PlaceChangeKeysStepTheRunParameterSetWithinTheirRanges) {
  StartPlaceChange();
  // The set is a view of the live parameters: what a key changes is read back through it, with no
  // need to fetch it again after each press.
  auto set = files::RunParameterSet();
  using files::RunByte;
  using files::RunInt;
  using files::RunShort;
  struct Case {
    const char* what;
    int key;
    unsigned modifiers;
    std::function<int()> read;
    std::function<void(int)> write;
    int start;
    int expected;
  };
  // Each helper pairs a reader and a writer for one field, so that int, short and byte fields fit
  // in one table. The inner lambdas capture by value because the field is a parameter of the
  // helper and is gone once it returns.
  auto intField = [&](RunInt f) {
    return std::pair{std::function<int()>([=] { return files::GetRunInt(set, f); }),
                     std::function<void(int)>([=](int v) { files::SetRunInt(set, f, v); })};
  };
  auto shortField = [&](RunShort f) {
    return std::pair{std::function<int()>([=] { return files::GetRunShort(set, f); }),
                     std::function<void(int)>([=](int v) { files::SetRunShort(set, f, v); })};
  };
  auto byteField = [&](RunByte f) {
    return std::pair{std::function<int()>([=] { return files::GetRunByte(set, f); }),
                     std::function<void(int)>([=](int v) { files::SetRunByte(set, f, v); })};
  };
  const auto moveTimetable = intField(RunInt::MoveTimetableSeconds);
  const auto move = intField(RunInt::MoveSeconds);
  const auto implicated = intField(RunInt::ImplicatedUnitsTries);
  const auto retry = intField(RunInt::RetryCount);
  const auto rounds = intField(RunInt::RefillRounds);
  const auto after = shortField(RunShort::RestartAfter);
  const auto every = byteField(RunByte::LowerGapsEvery);
  const auto steps = byteField(RunByte::GapRaiseSteps);
  const auto difficult = byteField(RunByte::DifficultLimit);
  // A case starts either inside the range, where the value must move by exactly one, or at an end,
  // where it must stay. The starts at 32000, 255, -1 and 0 are those ends: a byte at 255 must not
  // wrap to 0, and the tries go down to -1 while other fields stop at 0. Alt picks another field
  // on the same key, and Control with Alt lowers that field.
  const Case cases[] = {
      {"5 Mover horario seg.", key::k0 + 5, 0, moveTimetable.first, moveTimetable.second, 10, 11},
      {"Alt+5 Mover", key::kNumpad0 + 5, mod::kAlt, move.first, move.second, 10, 11},
      {"Ctrl+1 down to -1", key::k0 + 1, mod::kControl, implicated.first, implicated.second, -1, -1},
      {"Alt+6 Volver", key::k0 + 6, mod::kAlt, retry.first, retry.second, 0, 1},
      {"6 Número de veces", key::k0 + 6, 0, rounds.first, rounds.second, 0, 1},
      {"Alt+A Comenzar by one", key::kA, mod::kAlt, after.first, after.second, 32000, 32000},
      {"C segundos cada at 255", key::kA + 2, 0, every.first, every.second, 255, 255},
      {"Shift+8 Huecos", key::k0 + 8, mod::kShift, steps.first, steps.second, 3, 4},
      {"Ctrl+8 Huecos not below 0", key::k0 + 8, mod::kControl, steps.first, steps.second, 0, 0},
      {"Alt+F8 difíciles", key::kF8, mod::kAlt, difficult.first, difficult.second, 7, 8},
      {"Ctrl+Alt+A Comenzar down by one", key::kA, mod::kControl | mod::kAlt, after.first, after.second, 5, 4},
      {"Ctrl+Alt+F8 difíciles down by one", key::kF8, mod::kControl | mod::kAlt, difficult.first, difficult.second, 7, 6},
      {"Ctrl+Alt+F8 difíciles not below 0", key::kF8, mod::kControl | mod::kAlt, difficult.first, difficult.second, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write(c.start);
    // Each case is pressed and released, so no case inherits a larger step from the one before it.
    Press(c.key, c.modifiers);
    EXPECT_EQ(c.read(), c.expected);
  }
  // Held, the tries step by the presses over four (cap 10000).
  files::SetRunInt(set, RunInt::DayHourUnitsTries, 0);
  Hold(key::k0 + 4, 0, 8);
  // Seven presses by 1 and the eighth by 2 give 9, which is also the value the panel must show.
  EXPECT_EQ(files::GetRunInt(set, RunInt::DayHourUnitsTries), 1 + 1 + 1 + 1 + 1 + 1 + 1 + 2);
  Release(key::k0 + 4, 0);
  ASSERT_NE(panel_.Find("4 Unid.dia-hor: "), nullptr);
  EXPECT_EQ(panel_.texts.back().text, "9");
}

TEST_F(RunKeys, PlaceChangeSwitchesAndTheItemsOnlyForTheWholeTimetable) {
  StartPlaceChange();
  auto set = files::RunParameterSet();
  // F9 with 57 units unplaced turns writing on from 58 units.
  generator::Run().unplacedCount = 57;
  Press(key::kF9);
  EXPECT_EQ(generator::Run().phases[runs::kPlaceChangeSwitch], 2);
  EXPECT_EQ(files::GetRunShort(set, files::RunShort::WriteThreshold), 58);
  ASSERT_NE(panel_.Find("F9 Grabar: "), nullptr);
  EXPECT_EQ(panel_.texts.back().text, "Sí<=58");
  ASSERT_NE(panel_.Find("Grabar mínimos: "), nullptr);
  EXPECT_NE(panel_.Find("Grabar mínimos: ")->text.find("hor_min?.tod"), std::string::npos);
  // The second press turns writing off and the line about the minimum files changes to say No.
  Press(key::kF9);
  EXPECT_EQ(generator::Run().phases[runs::kPlaceChangeSwitch], 1);
  EXPECT_NE(panel_.Find("Grabar mínimos: No"), nullptr);
  // 8 turns "Totales" over; turned off it clears "1 hueco más".
  model::SetCondition(model::kWordTeachersWithOneMoreGap, 4);
  files::SetRunByte(set, files::RunByte::GapLimitMode, 0x01);
  Press(key::k0 + 8);
  EXPECT_EQ(files::GetRunByte(set, files::RunByte::GapLimitMode), 0);
  EXPECT_EQ(model::Condition(model::kWordTeachersWithOneMoreGap), 0);
  Press(key::k0 + 8, mod::kAlt);
  EXPECT_EQ(files::GetRunByte(set, files::RunByte::GapLimitMode), 0x02) << "Todos";
  Press(key::kA + ('M' - 'A'));
  Press(key::kA + ('M' - 'A'), mod::kAlt);
  // The mask leaves the other bits of the byte out of the check, since M and Alt+M are each
  // expected to set only their own one.
  EXPECT_EQ(files::GetRunByte(set, files::RunByte::NotConsidered) & (files::kRemoveImplicated | files::kRemoveUnitsPlacedAtStart),
            files::kRemoveImplicated | files::kRemoveUnitsPlacedAtStart);
  ASSERT_NE(panel_.Find("M: Mirar unidades >:"), nullptr);
  EXPECT_EQ(panel_.texts.back().text, "0 -PQ");
  // With class cells selected the items of the change passes stay as they are.
  generator::Run().selectedClassCells = 3;
  // The bytes are copied out, because the set itself would change along with the parameters and
  // the comparison would prove nothing.
  const std::vector<std::uint8_t> before(set.begin(), set.end());
  // The last key is B, one after A. All five belong to passes over the whole timetable, whereas 5,
  // pressed afterwards, still steps its value from 0 to 1.
  for (int k : {key::k0 + 0, key::k0 + 6, key::k0 + 7, key::kF2, key::kA + 1}) Press(k);
  EXPECT_EQ(std::vector<std::uint8_t>(set.begin(), set.end()), before);
  Press(key::k0 + 5);
  EXPECT_EQ(files::GetRunInt(set, files::RunInt::MoveTimetableSeconds), 1) << "5 acts with cells too";
}

TEST_F(RunKeys, AClickHeldOnAFieldRepeatsEveryHundredMillisecondsWithGrowingSteps) {
  StartPlaceChange();
  platform::driver::SetFixedClock({2026, 1, 5, 0, 9, 0, 0, 0}, 1000);
  auto set = files::RunParameterSet();
  files::SetRunInt(set, files::RunInt::MoveTimetableSeconds, 0);
  // The release at 350 ms falls between the repeats at 300 and 400 ms, so exactly four changes are
  // made. Their steps are 1, 2, 4 and 7, giving 14.
  HoldCell(0, 3, 0, 350);  // "5 Mover: ": at once, then at 100, 200 and 300 ms
  EXPECT_EQ(files::GetRunInt(set, files::RunInt::MoveTimetableSeconds), 1 + 2 + 4 + 7);
  // Ctrl held on "0 Unid.cas.: " stops at -1, even with the button still down.
  files::SetRunInt(set, files::RunInt::PossibleCellUnitsTries, 2);
  // No release is queued, so the poll can return only because the value has reached its lower
  // limit.
  HoldCell(0, 2, mod::kControl, 0, false);
  EXPECT_EQ(files::GetRunInt(set, files::RunInt::PossibleCellUnitsTries), -1);
  // The button still counts as down, so its release is delivered before the next click; otherwise
  // that click would not start from a clean state.
  platform::driver::QueueMouseUp(window_, CellPoint(0, 2));
  EXPECT_EQ(runs::PollGeneratorRun(), 0);
  // A plain click is one change.
  files::SetRunShort(set, files::RunShort::RestartIncrease, 5);
  ClickCell(0, 5);
  EXPECT_EQ(files::GetRunShort(set, files::RunShort::RestartIncrease), 6);
}

TEST_F(RunKeys, TheHighestMaximumGapsComeDownAndAnAnswerRestartsUnits) {
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  StartPlaceChange();
  auto& base = model::Working().base;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  ASSERT_GE(teachers, 4);
  // Teacher 1 is below the highest maximum, teacher 2 is at it, and teacher 3 is at it too but
  // marked as left out of gap counting. Element 0 is skipped, as teachers count from 1.
  for (int t = 1; t < teachers; ++t) {
    base.teacherClassGapLimit[static_cast<std::size_t>(t)] = t == 3 ? 1 : 20;
    base.teacherWeekGapLimit[1][static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(t == 1 ? 2 : 5);
  }
  // Only the counted teachers at the highest value come down, by one: teacher 2 goes from 5 to 4
  // and teacher 1 stays at 2.
  EXPECT_EQ(runs::LowerHighestMaxGaps(), 1);
  EXPECT_EQ(base.teacherWeekGapLimit[1][1], 2);
  EXPECT_EQ(base.teacherWeekGapLimit[1][2], 4);
  EXPECT_EQ(base.teacherWeekGapLimit[1][3], 5) << "a teacher out of gap counting keeps its maximum";
  // Shift with numpad - does the same, through the keys.
  Press(key::kSubtract, mod::kShift);
  // Teacher 3 still has 5, yet the highest is now taken as 4 and teacher 2 goes down to 3. So a
  // teacher left out of counting is also ignored when the highest value is looked for.
  EXPECT_EQ(base.teacherWeekGapLimit[1][2], 3);

  // The answer has to be scripted before the key is pressed, because the dialog opens inside the
  // poll that handles the key.
  platform::driver::OnDialog("PideNumeroEntre", [](platform::driver::DialogDriver& d) {
    d.SetText(31, "2");
    d.Click(1);
  });
  Press(key::kF8, mod::kControl | mod::kShift);
  // The number typed becomes the jump request itself; a positive one restarts that many units,
  // whereas F3 leaves -1 to go back to the best timetable.
  EXPECT_EQ(runs::Controls().jumpRequest, 2);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  runs::FreeRunTables();
}

TEST_F(RunKeys, RestingTheMouseOnAnItemShowsItsTipAfterSevenHundredMilliseconds) {
  generator::Run().runMode = runs::kRunPlaceFast;
  platform::driver::SetFixedClock({2026, 1, 5, 0, 9, 0, 0, 0}, 1000);
  // These preferences outlive the test, so both bytes are kept here and written back at its end.
  const std::uint8_t tips = services::pref::Byte(87);
  const std::uint8_t cursor = services::pref::Byte(93);
  // The first poll lets the run notice where the mouse has come to rest; the clock then moves and
  // the second poll can find that the time has passed. One poll after the advance would start the
  // waiting only then.
  auto rest = [&](int column, int row, std::uint32_t milliseconds) {
    platform::driver::QueueMouseMove(window_, CellPoint(column, row));
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
    platform::driver::AdvanceFixedClock(milliseconds);
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
  };
  services::pref::SetByte(87, 0);
  rest(1, 1, 800);
  EXPECT_EQ(ui::HoverTipShown(), "") << "the run tips are off";
  services::pref::SetByte(87, 2);
  services::pref::SetByte(93, 1);
  // After 600 ms the tip is not due yet, but the cursor is already a hand: the cursor changes on
  // arrival and does not wait. Another 200 ms without moving makes 800 in all, and the tip
  // appears.
  rest(1, 1, 600);
  EXPECT_EQ(ui::HoverTipShown(), "");
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Hand);
  platform::driver::AdvanceFixedClock(200);
  EXPECT_EQ(runs::PollGeneratorRun(), 0);
  EXPECT_NE(ui::HoverTipShown().find("F4"), std::string::npos);
  // Leaving the item needs no waiting: with no time passed, the tip is gone and the arrow is back.
  rest(0, 0, 0);  // off the items: the tip goes
  EXPECT_EQ(ui::HoverTipShown(), "");
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Arrow);
  services::pref::SetByte(87, tips);
  services::pref::SetByte(93, cursor);
}

// The change search's depth after "Profundidad: ": drawn by the poll when it
// has changed, at most every tenth of a second; a repaint draws the depth
// shown last while no search runs.
TEST_F(RunKeys, ThePollDrawsTheSearchDepthWhenItChangesAtMostEveryTenthOfASecond) {
  platform::driver::SetFixedClock({}, 1000);
  generator::RunState& run = generator::Run();
  run.runMode = runs::kRunPlaceFast;
  runs::PaintRunPanel();
  const runs_test::DrawnText* label = panel_.Find("Profundidad: ");
  ASSERT_NE(label, nullptr);
  // The depth is drawn right after its label in a fixed-width font, so its column is the label's
  // column plus the label's length.
  const int column = label->column + static_cast<int>(label->text.size());
  auto depthsDrawn = [&] {
    std::vector<std::string> drawn;
    for (const runs_test::DrawnText& t : panel_.texts) {
      // Line and column together pick the depth out of everything recorded. The texts are not
      // cleared between steps, so each step expects the whole list drawn so far.
      if (t.line == 3 && t.column == column) drawn.push_back(t.text);
    }
    return drawn;
  };
  EXPECT_TRUE(depthsDrawn().empty());  // no search yet
  // The first depth is drawn at once. The change to 4 comes 99 ms later and has to wait for one
  // more millisecond, while 500 ms without a change draws nothing. Of 12345 only the last four
  // digits are shown, and the text is padded to six places so that it covers what was there
  // before.
  const struct {
    int depth;
    std::uint32_t after;  // milliseconds since the step before
    std::vector<std::string> drawn;
  } steps[] = {{3, 0, {"3     "}},
               {4, 99, {"3     "}},
               {4, 1, {"3     ", "4     "}},
               {4, 500, {"3     ", "4     "}},
               {12345, 100, {"3     ", "4     ", "2345  "}}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.depth);
    platform::driver::AdvanceFixedClock(s.after);
    run.searchDepth = s.depth;
    EXPECT_EQ(runs::PollGeneratorRun(), 0);
    EXPECT_EQ(depthsDrawn(), s.drawn);
  }
  // With -1 no search is running, so the full repaint must take the text drawn last, 2345, and not
  // the run's depth.
  run.searchDepth = -1;
  panel_.texts.clear();
  runs::PaintRunPanel();
  EXPECT_EQ(depthsDrawn(), std::vector<std::string>{"2345  "});
}

// F5 of "Probar y/o cambiar formatos" steps the time per unit within 2 ..
// 30000 and redraws it; in another run F5 leaves it alone.
TEST_F(RunKeys, F5StepsTheTimePerUnitOfTheFormatTests) {
  const int kept = setup::FormatTestUnitSeconds();
  generator::Run().runMode = runs::kRunFormatTests;
  // One below the top, eight presses must end at 30000 even though the last would step by 2. From
  // 3 downwards the same hold must stop at 2.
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
  // A plain click raises the value as plain F5 does, from 2 to 3, and the same 3 must survive F5
  // in the place change run below.
  ClickCell(2, 1);  // the item, as F5
  EXPECT_EQ(setup::FormatTestUnitSeconds(), 3);
  generator::Run().runMode = runs::kRunPlaceChange;
  Press(key::kF5);
  EXPECT_EQ(setup::FormatTestUnitSeconds(), 3);
  setup::SetFormatTestUnitSeconds(kept);
}

// In the refill a click on "F3 Bajar Mín.: " steps the minima to lower
// forward, with Control back, and stays at the ends of the order.
TEST_F(RunKeys, AClickStepsTheMinimaTheRefillLowers) {
  generator::Run().runMode = runs::kRunRefill;
  generator::Run().phases[runs::kRefillSwitch] = 1;
  // The sets are sums of 1 for minimum I, 2 for II and 4 for III, so 4 is III alone. The order of
  // the clicks is not numeric: the pairs 3, 5 and 6 follow the single minima, and 7, all three,
  // comes last.
  runs::SetRefillMinimaSet(4);
  const struct {
    unsigned modifiers;
    int set;
    const char* shown;
  } clicks[] = {{0, 3, "I-II"}, {0, 5, "I-III"}, {0, 6, "II-III"}, {0, 7, "I-II-III"}, {0, 7, "I-II-III"},
                {mod::kControl, 6, "II-III"}};
  for (const auto& c : clicks) {
    ClickCell(2, 3, c.modifiers);
    EXPECT_EQ(runs::RefillMinimaSet(), c.set);
    ASSERT_NE(panel_.Find("F3 Bajar Mín.: "), nullptr);
    EXPECT_EQ(panel_.texts.back().text, c.shown);
  }
  // The preference reduction has no such item.
  generator::Run().phases[runs::kRefillSwitch] = 0;
  generator::Run().phases[runs::kReductionSwitch] = 1;
  ClickCell(2, 3);
  // The last click above left 6, and a click on the same cell in the preference reduction must not
  // move it.
  EXPECT_EQ(runs::RefillMinimaSet(), 6);
}

}  // namespace

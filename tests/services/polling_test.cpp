// Long commands: the stop questions, the unwinding to the command's start
// and the clock of the elapsed time.
#include <gtest/gtest.h>

#include "services/busy_loop.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/shell_state.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"

namespace {

using platform::WindowHandle;

class PollingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    platform::WindowClass cls;
    cls.name = "PruebaLargas";
    cls.procedure = [](const platform::Message& m) -> std::intptr_t {
      // Counting the commands shows whether a click on the button got through to the window.
      if (m.id == platform::Msg::Command) ++Commands();
      return platform::DefaultProcedure(m);
    };
    platform::RegisterWindowClass(cls);
    platform::WindowSpec spec;
    spec.className = "PruebaLargas";
    spec.style = platform::kStyleOverlappedWindow | platform::kStyleVisible;
    spec.rect = {0, 0, 640, 480};
    main_ = platform::CreateAppWindow(spec);
    platform::ControlTemplate button;
    button.kind = platform::ControlKind::Button;
    button.className = "BUTTON";
    button.text = "Cancelar";
    button.id = services::kCancelRunButtonId;
    button_ = platform::CreateControl(main_, button, {480, 400, 600, 430});
    // The button starts hidden, so seeing it later proves that SetRunActive showed it.
    platform::ShowWindowAs(button_, platform::ShowMode::Hide);
    services::ShellState().mainWindow = main_;
    services::ShellState().modalWord = 0;
    // The clock stands still and moves only when a test advances it, so the elapsed seconds are
    // exact.
    platform::driver::SetFixedClock(platform::LocalTime{}, 1000);
    platform::driver::ClearShownMessageBoxes();
    Commands() = 0;
  }
  void TearDown() override {
    // The run is ended first, while the main window and its button still exist.
    services::SetRunActive(0);
    platform::driver::ReleaseFixedClock();
    services::ShellState().mainWindow = platform::kNoWindow;
    platform::DestroyAppWindow(main_);
  }
  static int& Commands() {
    static int count = 0;
    return count;
  }
  static std::string LastQuestion() {
    const auto& boxes = platform::driver::ShownMessageBoxes();
    // back() on an empty list is undefined, so no box shown gives an empty text.
    return boxes.empty() ? std::string() : boxes.back().text;
  }

  WindowHandle main_ = platform::kNoWindow;
  WindowHandle button_ = platform::kNoWindow;
};

TEST_F(PollingTest, EscapeAndCancelAskBeforeStopping) {
  // Starting the run shows the Cancel button and sets the run bit in modalWord; ending it with 0
  // undoes both.
  services::SetRunActive(services::kRunPlaceSimpleUnits);
  EXPECT_TRUE(platform::WindowVisible(button_));
  EXPECT_NE(services::ShellState().modalWord & services::kModalRunBit, 0u);
  EXPECT_EQ(services::PollRunMessages(), 0);   // nothing pending
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());

  // The answers are used in order: No to the first Escape lets the run go on, Yes to the second
  // stops it, and the last Yes is for the click on Cancel.
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo, platform::kAnswerYes, platform::kAnswerYes});
  platform::driver::QueueKey(main_, platform::key::kEscape);
  EXPECT_EQ(services::PollRunMessages(), 0);
  EXPECT_EQ(LastQuestion(), "Pulsada ESCAPE. ¿Terminar?");
  // The second button is the default, so a hasty Enter does not end the run.
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().defaultButton, 2);
  platform::driver::QueueKey(main_, platform::key::kEscape);
  EXPECT_EQ(services::PollRunMessages(), 1);
  platform::driver::QueueClick(button_, {5, 5});
  EXPECT_EQ(services::PollRunMessages(), 1);
  EXPECT_EQ(LastQuestion(), "Pulsada Cancelar. ¿Terminar?");
  EXPECT_EQ(Commands(), 0);   // the click did not reach the window as a command

  services::SetRunActive(0);
  EXPECT_FALSE(platform::WindowVisible(button_));
  EXPECT_EQ(services::ShellState().modalWord & services::kModalRunBit, 0u);
}

TEST_F(PollingTest, ConfirmedStopUnwindsToTheCommandsStart) {
  // Its destructor counts the releases, so a count of 1 shows that the stop leaves the command by
  // unwinding and destroys its local objects.
  struct Guard {
    int* released;
    ~Guard() { ++*released; }
  };
  int released = 0;
  int steps = 0;
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  const bool finished = services::RunLongCommand(services::kRunPlaceChosenHours, [&] {
    Guard guard{&released};
    // The loop has no way out of its own; StopWhenAsked has to end it.
    for (;; ++steps) {
      // The key is queued in the pass with steps at 3 and handled in that same pass. The increment
      // is never reached, so steps is still 3 afterwards.
      if (steps == 3) platform::driver::QueueKey(main_, platform::key::kEscape);
      services::StopWhenAsked();
    }
  });
  EXPECT_FALSE(finished);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(services::RunMode(), 0);
  EXPECT_EQ(services::ShellState().modalWord & services::kModalRunBit, 0u);
  // A second run with no key pending finishes normally, so the earlier stop leaves nothing behind
  // that would end it.
  EXPECT_TRUE(services::RunLongCommand(services::kRunPlaceChosenHours, [] { services::StopWhenAsked(); }));
}

TEST_F(PollingTest, RunWithoutPanelShowsNoButtonButMarksTheRun) {
  services::SetRunActive(services::kRunWithoutPanel);
  EXPECT_FALSE(platform::WindowVisible(button_));
  EXPECT_NE(services::ShellState().modalWord & services::kModalRunBit, 0u);
  // Five seconds would be enough to show the clock in a mode that has one.
  platform::driver::AdvanceFixedClock(5000);
  services::PollRunMessages();
  EXPECT_EQ(services::RunClock().lastShown, 0);   // no clock in this mode
}

TEST_F(PollingTest, ClockShowsItsNumbersFromTheFirstFullSecond) {
  services::SetRunActive(services::kRunAssignTeachersAgain);
  // The cell is measured in the list font, whose line height and average width give the grid in
  // pixels.
  auto lineHeight = [] {
    platform::Canvas c = platform::QueryCanvas();
    c.SelectFont(services::ShellState().fonts.listFont);
    return c.Metrics();
  };
  const platform::TextMetrics m = lineHeight();
  // The seconds cell, at 25 character widths on line 19.
  auto secondsCellInked = [&] {
    // Any pixel that differs from the window's background counts as ink, so the test does not
    // depend on the shape of the digits.
    for (int y = 19 * m.height; y < 20 * m.height; ++y) {
      for (int x = 25 * m.averageWidth; x < 29 * m.averageWidth; ++x) {
        if (platform::driver::WindowPixel(main_, {x, y}) != platform::SystemColour(platform::SysColour::Window)) {
          return true;
        }
      }
    }
    return false;
  };
  // No time has passed since the start, so nothing may be drawn yet.
  services::PollRunMessages();
  EXPECT_EQ(services::RunClock().lastShown, 0);
  EXPECT_FALSE(secondsCellInked());
  // 3725 seconds are 1 × 3600 + 2 × 60 + 5, which gives a different value for each of the three
  // fields.
  platform::driver::AdvanceFixedClock(3725 * 1000);
  services::PollRunMessages();
  EXPECT_EQ(services::RunClock().lastShown, 3725);
  EXPECT_TRUE(secondsCellInked());
  const services::ClockFields f = services::SplitElapsed(services::RunClock().lastShown);
  EXPECT_EQ(f.hours, 1);
  EXPECT_EQ(f.minutes, 2);
  EXPECT_EQ(f.seconds, 5);
}

TEST_F(PollingTest, BusyLoopsStopOnEscapeAndHoldOtherInput) {
  services::ShellState().stopFlag = 0;
  // This Escape stays in the queue while no loop is busy, and is the one that stops the first pump
  // inside the loop below.
  platform::driver::QueueKey(main_, platform::key::kEscape);
  EXPECT_EQ(services::PumpMessagesWhileBusy(), 0) << "outside a busy loop nothing is pumped";
  {
    // The loop counts as busy for as long as this object lives, hence the inner block.
    services::BusyLoop loop;
    EXPECT_EQ(services::PumpMessagesWhileBusy(), 1);
    // The Escape left the stop flag set; without clearing it the next pump could not show that
    // other input is ignored.
    services::ShellState().stopFlag = 0;
    platform::ShowWindowAs(button_, platform::ShowMode::Show);
    platform::driver::QueueClick(button_, {5, 5});
    platform::driver::QueueKey(main_, platform::key::kF5);
    EXPECT_EQ(services::PumpMessagesWhileBusy(), 0) << "clicks and other keys are dropped";
    EXPECT_EQ(Commands(), 0);
  }
  // The same click that was dropped above now stops the loop, because the button was given to the
  // object.
  services::BusyLoop withButton(button_);
  platform::driver::QueueClick(button_, {5, 5});
  EXPECT_EQ(services::PumpMessagesWhileBusy(), 1) << "the watched button stops the loop";
  // Busy loops stop at once, without the question that a long command asks.
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  // The flag is shared state and is cleared for the tests that follow.
  services::ShellState().stopFlag = 0;
}

}  // namespace

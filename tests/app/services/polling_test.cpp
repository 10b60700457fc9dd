// Long commands: the stop questions, the unwinding to the command's start
// and the clock of the elapsed time.
#include <gtest/gtest.h>

#include "app/services/message_boxes.h"
#include "app/services/polling.h"
#include "app/services/shell_state.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"

namespace {

using platform::WindowHandle;

// Builds a main window holding a hidden Cancelar button, then plays a long command against it by
// queueing keys and clicks and polling for them. Questions are answered from a script and time
// comes from a fixed clock, so a poll neither waits for a user nor depends on real time. The tests
// read the outcome from the button's visibility, the run bit of the modal word, the recorded
// message boxes and the painted pixels. The shell state is shared by the whole process, so each
// test sets it up anew and clears it afterwards.
class PollingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::LoadResources(), "");
    platform::WindowClass cls;
    cls.name = "PruebaLargas";
    cls.procedure = [](const platform::Message& m) -> std::intptr_t {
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
    // The handle of the button is not passed to the run code, which gets just the main window;
    // this id is what ties the two together.
    button.id = app::kCancelRunButtonId;
    button_ = platform::CreateControl(main_, button, {480, 400, 600, 430});
    // Hidden first, so that finding it visible after SetRunActive proves that the run showed it.
    platform::ShowWindowAs(button_, platform::ShowMode::Hide);
    app::ShellState().mainWindow = main_;
    app::ShellState().modalWord = 0;
    platform::driver::SetFixedClock(platform::LocalTime{}, 1000);
    platform::driver::ClearShownMessageBoxes();
    Commands() = 0;
  }
  void TearDown() override {
    // Some tests end with their run still active; it is ended here while the main window and its
    // button still exist.
    app::SetRunActive(0);
    platform::driver::ReleaseFixedClock();
    app::ShellState().mainWindow = platform::kNoWindow;
    platform::DestroyAppWindow(main_);
  }
  static int& Commands() {
    // Static because the window procedure captures nothing and so cannot reach a member; the count
    // outlives a test, hence the reset in SetUp.
    static int count = 0;
    return count;
  }
  static std::string LastQuestion() {
    const auto& boxes = platform::driver::ShownMessageBoxes();
    return boxes.empty() ? std::string() : boxes.back().text;
  }

  WindowHandle main_ = platform::kNoWindow;
  WindowHandle button_ = platform::kNoWindow;
};

TEST_F(PollingTest, EscapeAndCancelAskBeforeStopping) {
  app::SetRunActive(app::kRunPlaceSimpleUnits);
  EXPECT_TRUE(platform::WindowVisible(button_));
  EXPECT_NE(app::ShellState().modalWord & app::kModalRunBit, 0u);
  EXPECT_EQ(app::PollRunMessages(), 0);   // nothing pending
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());

  // One answer per question, in order: the first Escape gets No and the poll gives 0, the second
  // Escape and the click get Yes and give 1.
  platform::driver::ScriptMessageBoxAnswers({app::kIdNo, app::kIdYes, app::kIdYes});
  platform::driver::QueueKey(main_, platform::key::kEscape);
  EXPECT_EQ(app::PollRunMessages(), 0);
  EXPECT_EQ(LastQuestion(), "Pulsada ESCAPE. ¿Terminar?");
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().defaultButton, 2);
  platform::driver::QueueKey(main_, platform::key::kEscape);
  EXPECT_EQ(app::PollRunMessages(), 1);
  platform::driver::QueueClick(button_, {5, 5});
  EXPECT_EQ(app::PollRunMessages(), 1);
  EXPECT_EQ(LastQuestion(), "Pulsada Cancelar. ¿Terminar?");
  EXPECT_EQ(Commands(), 0);   // the click did not reach the window as a command

  app::SetRunActive(0);
  EXPECT_FALSE(platform::WindowVisible(button_));
  EXPECT_EQ(app::ShellState().modalWord & app::kModalRunBit, 0u);
}

TEST_F(PollingTest, ConfirmedStopUnwindsToTheCommandsStart) {
  struct Guard {
    int* released;
    ~Guard() { ++*released; }
  };
  int released = 0;
  int steps = 0;
  platform::driver::ScriptMessageBoxAnswers({app::kIdYes});
  const bool finished = app::RunLongCommand(app::kRunPlaceChosenHours, [&] {
    Guard guard{&released};
    // The loop has no exit of its own. Steps 0 to 2 pass; at 3 the key is queued and StopWhenAsked
    // does not return, so the increment is skipped and steps stays 3.
    for (;; ++steps) {
      if (steps == 3) platform::driver::QueueKey(main_, platform::key::kEscape);
      app::StopWhenAsked();
    }
  });
  EXPECT_FALSE(finished);
  EXPECT_EQ(steps, 3);
  // The guard's destructor ran once, so the stop releases the locals of the command on its way
  // out.
  EXPECT_EQ(released, 1);
  EXPECT_EQ(app::RunMode(), 0);
  EXPECT_EQ(app::ShellState().modalWord & app::kModalRunBit, 0u);
  // A second run with nothing queued finishes normally: the earlier stop leaves no trace.
  EXPECT_TRUE(app::RunLongCommand(app::kRunPlaceChosenHours, [] { app::StopWhenAsked(); }));
}

TEST_F(PollingTest, RunWithoutPanelShowsNoButtonButMarksTheRun) {
  app::SetRunActive(app::kRunWithoutPanel);
  EXPECT_FALSE(platform::WindowVisible(button_));
  EXPECT_NE(app::ShellState().modalWord & app::kModalRunBit, 0u);
  platform::driver::AdvanceFixedClock(5000);
  app::PollRunMessages();
  EXPECT_EQ(app::RunClock().lastShown, 0);   // no clock in this mode
}

TEST_F(PollingTest, ClockShowsItsNumbersFromTheFirstFullSecond) {
  app::SetRunActive(app::kRunAssignTeachersAgain);
  auto lineHeight = [] {
    platform::Canvas c = platform::QueryCanvas();
    c.SelectFont(app::ShellState().fonts.listFont);
    return c.Metrics();
  };
  const platform::TextMetrics m = lineHeight();
  // The seconds cell, at 25 character widths on line 19.
  auto secondsCellInked = [&] {
    // One text line high and four character widths wide; a single pixel unlike the window
    // background counts as ink.
    for (int y = 19 * m.height; y < 20 * m.height; ++y) {
      for (int x = 25 * m.averageWidth; x < 29 * m.averageWidth; ++x) {
        if (platform::driver::WindowPixel(main_, {x, y}) != platform::SystemColour(platform::SysColour::Window)) {
          return true;
        }
      }
    }
    return false;
  };
  app::PollRunMessages();
  EXPECT_EQ(app::RunClock().lastShown, 0);
  EXPECT_FALSE(secondsCellInked());
  // The clock advances in milliseconds: 3725 seconds are 1 × 3600 + 2 × 60 + 5, which gives the
  // three fields different values, so a swap would show.
  platform::driver::AdvanceFixedClock(3725 * 1000);
  app::PollRunMessages();
  EXPECT_EQ(app::RunClock().lastShown, 3725);
  EXPECT_TRUE(secondsCellInked());
  const app::ClockFields f = app::SplitElapsed(app::RunClock().lastShown);
  EXPECT_EQ(f.hours, 1);
  EXPECT_EQ(f.minutes, 2);
  EXPECT_EQ(f.seconds, 5);
}

}  // namespace

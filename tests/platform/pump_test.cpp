// Long work: windows keep painting, other input is dropped, the keys, the
// button clicks and the presses the run polls for are reported.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/pump.h"
#include "platform/testing/input.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "window_recorder.h"

namespace {

using platform::Msg;
using platform::PumpInput;
using vako_test::Recorder;
namespace key = platform::key;

// Gives each test a visible main window with a button inside it, both recorded, and no messages
// pending.
class Pump : public ::testing::Test {
 protected:
  void SetUp() override {
    vako_test::ResetRecorder();
    main = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 300, 200});
    button = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleVisible, {200, 150, 280, 180}, main, 25000);
    platform::DispatchPending();
    // Drops what creation and the first painting recorded, so later checks see only what happens
    // during long work.
    vako_test::ResetRecorder();
  }
  // Runs after tests that have already ended their long work too, so a second EndLongWork must do
  // no harm. Destroying the main window takes the button with it.
  void TearDown() override {
    platform::EndLongWork();
    platform::DestroyAppWindow(main);
  }
  platform::WindowHandle main = platform::kNoWindow;
  platform::WindowHandle button = platform::kNoWindow;
};

TEST_F(Pump, ReportsKeysButtonClicksAndPressesAndDropsTheRest) {
  std::vector<platform::WindowHandle> painted;
  // The callback holds a reference to painted, so the vector must outlive the long work.
  platform::BeginLongWork(main, button, [&](platform::WindowHandle w) {
    painted.push_back(w);
    // The long work draws its own mark over the fresh paint.
    platform::Canvas canvas = platform::WindowCanvas(w);
    canvas.FillRect({0, 0, 4, 4}, platform::SolidBrush(platform::Rgb(0, 255, 0)));
  });
  platform::driver::QueueKey(main, key::kEscape);
  platform::driver::QueueKey(main, key::kDigit(5));
  platform::driver::QueueKey(main, key::kNumpad0 + 2);
  // The modifier is queued as a key of its own, which adds a release to the count below.
  platform::driver::QueueKey(main, key::kF3, platform::mod::kControl);
  platform::driver::QueueKey(main, key::kLetter('A'));
  platform::driver::QueueKey(main, key::kEnter);
  // The button covers 200 to 280 across and 150 to 180 down, so this point is a ButtonClick, while
  // (10, 10) lies on the main window and comes back as a LeftPress.
  platform::driver::QueueClick(main, {210, 160});  // on the button
  platform::driver::QueueClick(main, {10, 10});    // elsewhere
  platform::InvalidateWindow(main, true);
  // Neither input nor painting: the pump must keep it until long work ends.
  platform::PostMsg(main, platform::UserMessage(platform::UserMsg(3)));

  // One call drains the whole queue. The results are sorted by kind below, so keys and clicks are
  // each checked in their own order, whatever releases lie between.
  const std::vector<PumpInput> got = platform::PumpLongWork();
  std::vector<PumpInput> keys;
  std::vector<PumpInput> others;
  int releases = 0;
  for (const PumpInput& input : got) {
    if (input.kind == PumpInput::Kind::Key) keys.push_back(input);
    else if (input.kind == PumpInput::Kind::KeyUp) ++releases;
    else others.push_back(input);
  }
  const std::vector<int> pressed{key::kEscape, key::kDigit(5), key::kNumpad0 + 2, key::kF3, key::kLetter('A'), key::kEnter};
  ASSERT_EQ(keys.size(), pressed.size());
  for (std::size_t i = 0; i < pressed.size(); ++i) {
    EXPECT_EQ(keys[i].key, pressed[i]) << i;
    EXPECT_FALSE(keys[i].repeat);
  }
  EXPECT_EQ(keys[3].modifiers & platform::mod::kControl, platform::mod::kControl);
  // Six keys give six releases and Ctrl the seventh. Ctrl's own press is not reported, or keys
  // would hold seven entries.
  EXPECT_EQ(releases, 7) << "each key's release, and Ctrl's after Ctrl+F3";
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].kind, PumpInput::Kind::ButtonClick);
  EXPECT_EQ(others[1].kind, PumpInput::Kind::LeftPress);
  EXPECT_EQ(others[1].window, main);
  EXPECT_EQ(others[1].point.x, 10);
  EXPECT_EQ(others[1].point.y, 10);

  // Input handed to the caller must not reach the window procedure as well, or a key would act
  // twice.
  const auto ids = Recorder().Ids();
  for (Msg dropped : {Msg::KeyDown, Msg::Char, Msg::KeyUp, Msg::LeftButtonDown, Msg::LeftButtonUp, platform::UserMsg(3)}) {
    EXPECT_EQ(std::count(ids.begin(), ids.end(), dropped), 0) << static_cast<int>(dropped);
  }
  EXPECT_FALSE(Recorder().Of(Msg::Paint).empty()) << "painting goes on";
  // Counts the main window alone, as the button may be painted too.
  EXPECT_EQ(std::count(painted.begin(), painted.end(), main), 1);
  // The pixel lies inside the 4 by 4 mark. It is green only if the callback ran after the window's
  // painting, which would otherwise have covered it.
  EXPECT_EQ(platform::driver::WindowPixel(main, {1, 1}), platform::Rgb(0, 255, 0));
  EXPECT_TRUE(platform::PumpLongWork().empty()) << "each input is reported once";

  // A message posted meanwhile is held back, not lost.
  platform::EndLongWork();
  platform::DispatchPending();
  EXPECT_EQ(Recorder().Of(platform::UserMsg(3)).size(), 1u);
  EXPECT_TRUE(platform::PumpLongWork().empty()) << "outside long work";
}

TEST_F(Pump, AKeyTheWindowSystemHandsToTheTopLevelWindowIsReported) {
  platform::BeginLongWork(main, button);
  // Takes a different way in than QueueKey, but must end the same: reported once and kept from the
  // window.
  platform::driver::QueueSystemKey(main, key::kEscape);
  std::vector<int> keys;
  for (const PumpInput& input : platform::PumpLongWork()) {
    if (input.kind == PumpInput::Kind::Key) keys.push_back(input.key);
  }
  EXPECT_EQ(keys, std::vector<int>{key::kEscape});
  EXPECT_TRUE(Recorder().Of(Msg::KeyDown).empty());
}

// Three presses and one release, then a right click, make five entries. Shift travels as a
// modifier here and adds none of its own, unlike Ctrl with QueueKey.
TEST_F(Pump, AHeldKeyRepeatsItsPressWithoutReleasesUntilItIsLetGo) {
  platform::BeginLongWork(main, button);
  platform::driver::QueueKeyDown(main, key::kF5, platform::mod::kShift);
  platform::driver::QueueKeyDown(main, key::kF5, platform::mod::kShift, true);
  platform::driver::QueueKeyDown(main, key::kF5, platform::mod::kShift, true);
  platform::driver::QueueKeyUp(main, key::kF5, platform::mod::kShift);
  platform::driver::QueueClick(main, {30, 40}, platform::driver::Button::Right);
  const std::vector<PumpInput> got = platform::PumpLongWork();
  ASSERT_EQ(got.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].kind, PumpInput::Kind::Key);
    EXPECT_EQ(got[i].key, key::kF5);
    // The first press is new and the next two are repeats, which lets a caller act once on a held
    // key.
    EXPECT_EQ(got[i].repeat, i > 0);
  }
  EXPECT_EQ(got[3].kind, PumpInput::Kind::KeyUp);
  EXPECT_EQ(got[4].kind, PumpInput::Kind::RightPress);
  EXPECT_EQ(got[4].point.y, 40);
}

TEST_F(Pump, InputOutsideTheWatchedWindowIsDroppedUnreported) {
  const auto other = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 50, 50});
  platform::DispatchPending();
  // Clears what the second window recorded on creation, so a KeyDown found later could only come
  // from the queued input.
  vako_test::ResetRecorder();
  // Long work can run without a button to watch.
  platform::BeginLongWork(main, platform::kNoWindow);
  platform::driver::QueueKey(other, key::kEscape);
  platform::driver::QueueClick(other, {10, 10});
  // Input for another window vanishes entirely: it is neither returned here nor delivered to that
  // window.
  EXPECT_TRUE(platform::PumpLongWork().empty());
  EXPECT_TRUE(Recorder().Of(Msg::KeyDown).empty());
  platform::EndLongWork();
  // TearDown knows only the fixture's windows, so this one is destroyed here.
  platform::DestroyAppWindow(other);
}

}  // namespace

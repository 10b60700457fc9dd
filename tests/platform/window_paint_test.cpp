// Painting: the procedure paints its update area; what it paints is what the
// window shows, checked at known pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/canvas.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "window_recorder.h"

namespace {

using platform::Msg;
using platform::Rgb;
using vako_test::Recorder;

constexpr platform::ColourRef kRed = Rgb(255, 0, 0);
constexpr platform::ColourRef kBlue = Rgb(0, 0, 255);  // the recording class's background
// Differs from both the procedure's red and the class's blue, so a pixel's colour tells which step
// painted it last.
constexpr platform::ColourRef kYellow = Rgb(255, 255, 0);

// Keeps the two fields the tests check, as the PaintInfo itself lives only while one Paint is
// handled.
struct PaintSeen {
  platform::Rect area;
  bool erased = false;
};

// SetUp installs a procedure answer that draws a red square on every Paint and notes what it was
// given, then lets the first paint happen. The tests start from that painted window and compare
// pixels, noted paints and recorded messages.
class WindowPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    vako_test::ResetRecorder();
    // Set before the window is made, so that its very first paint is caught. The square goes to
    // whichever window the message names, so children draw it too.
    Recorder().answer = [this](const platform::Message& m) -> std::optional<std::intptr_t> {
      if (m.id != Msg::Paint) return std::nullopt;
      platform::PaintInfo info;
      {
        // The braces end the canvas's life before EndPaint is called.
        platform::Canvas canvas = platform::BeginPaint(m.window, info);
        canvas.FillRect({10, 10, 20, 20}, platform::SolidBrush(kRed));
      }
      platform::EndPaint(m.window, info);
      paints.push_back({info.area, info.erased});
      return 0;
    };
    window = vako_test::MakeWindow(platform::kStyleOverlappedWindow | platform::kStyleVisible, {0, 0, 120, 90});
    platform::DispatchPending();
  }
  // The window goes first, while the fixture is still whole, because its last messages may still
  // call the answer.
  void TearDown() override {
    platform::DestroyAppWindow(window);
    Recorder().answer = nullptr;  // it points into this fixture
  }

  platform::WindowHandle window = platform::kNoWindow;
  std::vector<PaintSeen> paints;
};

TEST_F(WindowPaint, FirstPaintErasesWithTheClassBackgroundAndShowsTheDrawing) {
  ASSERT_FALSE(paints.empty());
  EXPECT_EQ(paints.front().area, platform::ClientRect(window)) << "the whole client area, inside the frame";
  EXPECT_TRUE(paints.front().erased);
  EXPECT_FALSE(platform::HasUpdateArea(window));
  EXPECT_EQ(platform::driver::WindowPixel(window, {15, 15}), kRed);
  // The right and bottom edges of a rectangle are not filled: from 10 to 20 the last red pixel is
  // 19, and 20 already shows the background.
  EXPECT_EQ(platform::driver::WindowPixel(window, {19, 19}), kRed);
  EXPECT_EQ(platform::driver::WindowPixel(window, {20, 20}), kBlue);
  EXPECT_EQ(platform::driver::WindowPixel(window, {5, 5}), kBlue);
  // x = 500 is beyond the 120 wide window, so there is no colour to report.
  EXPECT_EQ(platform::driver::WindowPixel(window, {500, 5}), platform::driver::kNoPixel);
}

TEST_F(WindowPaint, InvalidationCollectsAnAreaAndErasesOnlyWhenAsked) {
  paints.clear();
  vako_test::ResetRecorder();
  Recorder().answer = nullptr;
  // Draw over the window from outside Paint; a later paint of part of it leaves the rest.
  {
    platform::Canvas canvas = platform::WindowCanvas(window);
    canvas.FillRect({0, 0, 120, 90}, platform::SolidBrush(kYellow));
  }
  EXPECT_EQ(platform::driver::WindowPixel(window, {60, 60}), kYellow);

  platform::InvalidateArea(window, {0, 0, 30, 30}, false);
  platform::InvalidateArea(window, {40, 40, 50, 50}, false);
  EXPECT_TRUE(platform::HasUpdateArea(window));
  // The update area is one rectangle around all the requests: 0 to 30 and 40 to 50 together give 0
  // to 50, including the gap between them.
  EXPECT_EQ(platform::UpdateArea(window), (platform::Rect{0, 0, 50, 50}));
  // Repaints at once, without running the queue.
  platform::RepaintNow(window);
  EXPECT_FALSE(platform::HasUpdateArea(window));
  EXPECT_TRUE(Recorder().Of(Msg::EraseBackground).empty());
  EXPECT_EQ(Recorder().Of(Msg::Paint).size(), 1u);
  EXPECT_EQ(platform::driver::WindowPixel(window, {5, 5}), kYellow) << "no erase was asked";

  platform::InvalidateArea(window, {0, 0, 8, 8}, true);
  platform::RepaintNow(window);
  EXPECT_EQ(Recorder().Of(Msg::EraseBackground).size(), 1u);
  // With erase asked for 0 to 8, the pixel at 5 returns to blue, while 9 keeps its yellow.
  EXPECT_EQ(platform::driver::WindowPixel(window, {5, 5}), kBlue);
  EXPECT_EQ(platform::driver::WindowPixel(window, {9, 9}), kYellow) << "outside the update area";

  // A validated area is not painted.
  vako_test::ResetRecorder();
  platform::InvalidateWindow(window, true);
  platform::ValidateWindow(window);
  platform::DispatchPending();
  EXPECT_TRUE(Recorder().Of(Msg::Paint).empty());
}

// The answer claims Paint as handled without calling BeginPaint or EndPaint. One request must
// still give one Paint, or the message loop would never run dry.
TEST_F(WindowPaint, AProcedureThatForgetsEndPaintIsNotAskedAgainAndAgain) {
  vako_test::ResetRecorder();
  Recorder().answer = [](const platform::Message& m) -> std::optional<std::intptr_t> {
    return m.id == Msg::Paint ? std::optional<std::intptr_t>(0) : std::nullopt;
  };
  platform::InvalidateWindow(window, false);
  platform::DispatchPending();
  // The second run is the one that would show a repeated Paint.
  platform::DispatchPending();
  EXPECT_EQ(Recorder().Of(Msg::Paint).size(), 1u);
}

TEST_F(WindowPaint, TheImageIsSavedAsPng) {
  const std::string path = ::testing::TempDir() + "vako_window_image.png";
  ASSERT_TRUE(platform::driver::SaveWindowImage(window, path));
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 8u);
  // A PNG file starts with an eight-byte signature whose second to fourth bytes are these letters.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  std::remove(path.c_str());
  EXPECT_FALSE(platform::driver::SaveWindowImage(platform::kNoWindow, path));
}

}  // namespace

namespace {

TEST_F(WindowPaint, ABorderedChildPaintsInsideItsOnePixelBorder) {
  const auto child = vako_test::MakeWindow(platform::kStyleChild | platform::kStyleBorder | platform::kStyleVisible,
                                           {40, 40, 80, 80}, window, 9);
  platform::DispatchPending();
  // The outer size is 80 - 40 = 40, and one pixel of border on each side leaves 38. Client
  // coordinates start inside the border, so (-1, -1) lies on it.
  EXPECT_EQ(platform::ClientRect(child), (platform::Rect{0, 0, 38, 38}));
  EXPECT_EQ(platform::driver::WindowPixel(child, {-1, -1}), platform::Rgb(0, 0, 0)) << "the border";
  EXPECT_EQ(platform::driver::WindowPixel(child, {0, 0}), kBlue) << "the class background";
  EXPECT_EQ(platform::driver::WindowPixel(child, {10, 10}), kRed) << "the procedure's drawing";
  // The child's client origin is its corner at 40 plus the one pixel of border, hence 41 in the
  // parent.
  EXPECT_EQ(platform::ToScreen(child, platform::Point{0, 0}), platform::ToScreen(window, platform::Point{41, 41}));
}

}  // namespace

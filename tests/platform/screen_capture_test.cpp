// What windows and controls show on the screen: a part asked to repaint shows
// its new pixels, a part not asked keeps its old ones, as the user sees them.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "platform/canvas.h"
#include "platform/control_styles.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "window_recorder.h"

namespace {

using namespace platform;
using driver::CaptureContents;
using driver::DifferingPixels;

constexpr ColourRef kRowRed = Rgb(255, 0, 0);
constexpr ColourRef kGreen = Rgb(0, 160, 0);

TEST(ScreenCapture, ShowsOnlyWhatWasRepaintedNotAFreshRendering) {
  vako_test::ResetRecorder();
  ColourRef colour = kRowRed;
  // The lambda holds colour by reference, so assigning to it changes what the next Paint draws
  // without asking for one.
  vako_test::Recorder().answer = [&](const Message& m) -> std::optional<std::intptr_t> {
    if (m.id != Msg::Paint) return std::nullopt;
    PaintInfo info;
    BeginPaint(m.window, info).FillRect({0, 0, 120, 90}, SolidBrush(colour));
    EndPaint(m.window, info);
    return 0;
  };
  // Without a frame: the client area is the whole 120 x 90.
  const WindowHandle window = vako_test::MakeWindow(kStylePopup | kStyleVisible, {0, 0, 120, 90});
  const driver::ScreenCapture before = CaptureContents(window);
  ASSERT_EQ(before.width, 120);
  EXPECT_EQ(before.At({60, 45}), kRowRed);

  colour = kGreen;
  EXPECT_TRUE(driver::SameCapture(CaptureContents(window), before)) << "nothing asked a repaint";
  // Right and bottom are exclusive, so the area is 20 by 10 and exactly 200 pixels may change.
  InvalidateArea(window, {10, 10, 30, 20}, false);
  const driver::ScreenCapture after = CaptureContents(window);
  EXPECT_EQ(DifferingPixels(before, after), 20 * 10);
  EXPECT_EQ(after.At({10, 10}), kGreen);
  EXPECT_TRUE(driver::SameCapture(driver::Crop(after, {30, 0, 120, 90}), driver::Crop(before, {30, 0, 120, 90})));
  // The crop asks for x from 100 to 200, but the capture ends at 120, which leaves 20 columns.
  EXPECT_EQ(driver::Crop(after, {100, 80, 200, 200}).width, 20) << "a crop stays inside the capture";
  // Captures of different sizes are not compared point by point here: the whole 120 x 90 counts as
  // different, though the left half is the same picture.
  EXPECT_EQ(DifferingPixels(after, driver::Crop(after, {0, 0, 60, 90})), 120 * 90) << "sizes differ";

  ShowWindowAs(window, ShowMode::Hide);
  EXPECT_TRUE(driver::CaptureShown(window).Empty()) << "a hidden window shows nothing";
  DestroyAppWindow(window);
  EXPECT_TRUE(driver::CaptureShown(window).Empty());
  // The recorder outlives this test and its answer refers to the local colour, so it must not be
  // left in place.
  vako_test::Recorder().answer = nullptr;
}

// A list box whose rows the parent paints from its own colours.
struct PaintedList {
  // The answer keeps a pointer to this object, so a PaintedList must stay where it was made and
  // not be copied or moved. The members below are already initialised when this body runs, which
  // lets it use host and colours.
  PaintedList() {
    host.answer = [this](const Message& m) -> std::intptr_t {
      if (m.id != Msg::DrawItem) return 0;
      // The row number indexes colours directly, so the vector must have an entry for each of the
      // four rows added below.
      m.drawItem->canvas->FillRect(m.drawItem->rect, SolidBrush(colours[static_cast<std::size_t>(m.drawItem->item)]));
      return 1;
    };
    list = host.Make(ControlKind::ListBox, kListOwnerDrawFixed | kListHasStrings | kListNoSel | kStyleBorder, 10);
    for (int i = 0; i < 4; ++i) ListAddItem(list, "fila");
  }
  controls_test::ControlHost host;
  std::vector<ColourRef> colours = std::vector<ColourRef>(4, kRowRed);
  WindowHandle list = kNoWindow;
};

TEST(ScreenCapture, ListBoxAskedToRepaintShowsItsNewRows) {
  PaintedList rows;
  const driver::ScreenCapture before = CaptureContents(rows.list);
  const Rect row1 = ListItemRect(rows.list, 1);
  EXPECT_EQ(before.At({row1.left + 2, row1.top + 2}), kRowRed);

  rows.colours.assign(4, kGreen);
  InvalidateArea(rows.list, row1, false);
  const driver::ScreenCapture one = CaptureContents(rows.list);
  EXPECT_EQ(one.At({row1.left + 2, row1.top + 2}), kGreen) << "the row asked";
  // Two pixels below the bottom of row 1 lies row 2, whose colour has changed in the vector but
  // not on the screen.
  EXPECT_EQ(one.At({row1.left + 2, row1.bottom + 2}), kRowRed) << "the row below, not asked";

  InvalidateWindow(rows.list, true);
  const driver::ScreenCapture all = CaptureContents(rows.list);
  const Rect row3 = ListItemRect(rows.list, 3);
  EXPECT_EQ(all.At({row3.left + 2, row3.top + 2}), kGreen);
  // The count equals the area of the four rows, so each of their pixels changed and nothing else
  // did, neither the border nor the space under the last row.
  EXPECT_EQ(DifferingPixels(before, all), 4 * row1.Height() * row1.Width());

  rows.colours.assign(4, kRowRed);
  RepaintNow(rows.list);
  EXPECT_TRUE(driver::SameCapture(CaptureContents(rows.list), before)) << "RepaintNow repaints the rows";
}

TEST(ScreenCapture, AFreshRenderingShowsWhatNobodyAskedToRepaint) {
  PaintedList rows;
  const Rect row1 = ListItemRect(rows.list, 1);
  const driver::ScreenCapture before = CaptureContents(rows.list);
  rows.colours.assign(4, kGreen);
  // This capture comes first to show that the new colours alone leave the screen as it was. The
  // rendering below then draws the list from its present state, with no repaint asked.
  EXPECT_EQ(CaptureContents(rows.list).At({row1.left + 2, row1.top + 2}), kRowRed) << "the screen keeps the old rows";
  const driver::ScreenCapture fresh = driver::RenderedContents(rows.list);
  EXPECT_EQ(fresh.width, before.width);
  EXPECT_EQ(fresh.height, before.height);
  EXPECT_EQ(fresh.At({row1.left + 2, row1.top + 2}), kGreen);
  EXPECT_TRUE(driver::CaptureRendered(kNoWindow).Empty());
}

}  // namespace

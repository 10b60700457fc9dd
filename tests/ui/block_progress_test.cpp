// The progress of the block processing as the user sees it on the main
// window: "Bloque nº: " on line 17 and the block's number after it.
#include <gtest/gtest.h>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/testing/test_windows.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "school_fixture.h"
#include "services/shell_state.h"
#include "ui/block_progress.h"

namespace {

class BlockProgressTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    main_ = platform::driver::CreateTestWindow("PruebaProgresoBloques", {10, 10, 500, 500});
    services::ShellState().mainWindow = main_;
    platform::Canvas canvas = platform::WindowCanvas(main_);
    canvas.SelectFont(services::ShellState().fonts.listFont);
    line_ = canvas.Metrics().height;
    auto& n = model::Notifications();
    n.drawBlockNumberLabel = ui::DrawBlockNumberLabel;
    n.drawBlockNumber = ui::DrawBlockNumber;
  }
  void TearDown() override {
    model::Notifications().drawBlockNumberLabel = nullptr;
    model::Notifications().drawBlockNumber = nullptr;
    services::ShellState().mainWindow = platform::kNoWindow;
    platform::DestroyAppWindow(main_);
    uitest::SchoolTest::TearDown();
  }
  // The rightmost column of line 17 that shows ink, -1 when it is blank.
  int InkEnd() const {
    for (int x = 200; x >= 0; --x) {
      for (int y = 17 * line_; y < 18 * line_; ++y) {
        if (platform::driver::WindowPixel(main_, {x, y}) != platform::kWindowColour) return x;
      }
    }
    return -1;
  }
  platform::WindowHandle main_ = platform::kNoWindow;
  int line_ = 16;
};

TEST_F(BlockProgressTest, LabelAndNumberAreDrawnOnLineSeventeen) {
  ASSERT_EQ(InkEnd(), -1);
  model::DrawBlockNumberLabel();
  const int labelEnd = InkEnd();
  ASSERT_GT(labelEnd, 0);
  model::DrawBlockNumber(12);
  const int numberEnd = InkEnd();
  EXPECT_GT(numberEnd, labelEnd);
  EXPECT_EQ(model::CurrentBlockNumber(), 12);
  // The run panel's repaint draws the current block again over a cleared line.
  platform::WindowCanvas(main_).FillRect({0, 0, 500, 500}, platform::SolidBrush(platform::kWindowColour));
  ASSERT_EQ(InkEnd(), -1);
  ui::RedrawBlockProgress();
  EXPECT_EQ(InkEnd(), numberEnd);
}

}  // namespace

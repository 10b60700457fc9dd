// Painting helpers, checked on images as the user would see them.
#include <gtest/gtest.h>

#include <functional>

#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "services/shell_state.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/system_colours.h"
#include "school_fixture.h"

namespace {

using platform::Bitmap;
using platform::Canvas;

// Checks painting by its pixels: Draw runs a painting helper on a new 200 by 40 bitmap, and the
// result is compared with a reference drawing or a blank one, or read at points worked out from
// the arguments. The last test turns to the colour chooser: scripted answers go in, and the return
// value, the colour table and the settings bytes show what was kept. Its steps build on each
// other, since the table and the settings file carry over from one call to the next.
class OwnerDrawTest : public uitest::SchoolTest {};

// The size is taken from a alone, so b must be at least as large. Images made by Draw all have the
// same size.
bool SameImage(const Bitmap& a, const Bitmap& b) {
  const platform::Size s = a.Dimensions();
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (a.PixelAt(x, y) != b.PixelAt(x, y)) return false;
    }
  }
  return true;
}

Bitmap Draw(const std::function<void(Canvas&)>& draw) {
  Bitmap bitmap(200, 40);
  Canvas canvas = platform::CanvasOnBitmap(bitmap);
  draw(canvas);
  return bitmap;
}

// Looks for a pixel that is not white over the full height, from left up to but not including
// right. It relies on an unpainted bitmap being white.
bool Inked(const Bitmap& b, int left, int right) {
  for (int y = 0; y < b.Dimensions().height; ++y) {
    for (int x = left; x < right; ++x) {
      if (b.PixelAt(x, y) != 0xFFFFFF) return true;
    }
  }
  return false;
}

TEST_F(OwnerDrawTest, NumbersAreShownAsTheirDecimalTexts) {
  const platform::Rect box{0, 0, 200, 40};
  struct Case {
    std::function<void(Canvas&)> draw;
    const char* text;
    unsigned align;
  };
  // The cast turns -1 into 4294967295, so these cases tell the unsigned helpers from the signed
  // one, which has to show "-1".
  const Case cases[] = {
      {[&](Canvas& c) { ui::DrawNumberRight(c, box, static_cast<std::uint32_t>(-1)); }, "4294967295",
       platform::kTextRight},
      {[&](Canvas& c) { ui::DrawNumberCentredSigned(c, box, -1); }, "-1", platform::kTextCentre},
      {[&](Canvas& c) { ui::DrawNumberCentred(c, box, static_cast<std::uint32_t>(-1)); }, "4294967295",
       platform::kTextCentre},
      {[&](Canvas& c) { ui::DrawNumberLeft(c, box, 42); }, "42", platform::kTextLeft},
  };
  for (const Case& c : cases) {
    const Bitmap expected = Draw([&](Canvas& canvas) {
      platform::Rect r = box;
      canvas.DrawText(r, c.text, c.align | platform::kTextSingleLine | platform::kTextVCentre);
    });
    EXPECT_TRUE(SameImage(Draw(c.draw), expected)) << c.text;
  }
  // A padded number longer than its width is cut.
  EXPECT_TRUE(SameImage(Draw([](Canvas& c) { ui::DrawNumberPadded(c, 0, 0, 123456, 4); }),
                        Draw([](Canvas& c) { c.TextOut(0, 0, "1234"); })));
}

TEST_F(OwnerDrawTest, ExtraRowLabelsByKindAndList) {
  struct Case {
    int kind;
    int listId;
    const char* label;
    char letter;
  };
  // The label depends on both numbers: list 115 gives "Excursión" for kind 0 but "Sin grupo" for
  // kind 1. In these rows the letter is the first one of the label.
  const Case cases[] = {{0, 20, "Cualquier", 'C'}, {0, 115, "Excursión", 'E'}, {1, 49, "No", 'N'},
                        {1, 115, "Sin grupo", 'S'}, {3, 14, "Cualquier", 'C'}};
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ExtraRowLabel(c.kind, c.listId), c.label);
    EXPECT_EQ(ui::ExtraRowLetter(c.kind, c.listId), c.letter);
  }
}

TEST_F(OwnerDrawTest, ElementRowWithBlankLevelHasNoSecondColumn) {
  const platform::Rect row{0, 0, 200, 20};
  // Subject 1 has a level with a label ("FIC"), subject 0 none.
  model::SetLevel(model::SubjectRecord(1), model::kFictitiousLevel);
  const Bitmap withLevel = Draw([&](Canvas& c) { ui::DrawElementText(c, row, 0, 1, 20); });
  const Bitmap without = Draw([&](Canvas& c) { ui::DrawElementText(c, row, 0, 0, 20); });
  // Each half width is 4 pixels, so the column starts at 200 - 52 = 148.
  const int secondColumn = 200 - 13 * 4;   // right edge less 13 half widths
  EXPECT_TRUE(Inked(withLevel, secondColumn, 200));
  EXPECT_FALSE(Inked(without, secondColumn, 200));
  // The first column must have ink, or a row that drew nothing at all would pass the check above.
  EXPECT_TRUE(Inked(without, 0, 40));
}

TEST_F(OwnerDrawTest, SelectionFrameIsNotDrawnOnDisabledItems) {
  const platform::Rect r{10, 10, 50, 30};
  const Bitmap blank = Draw([](Canvas&) {});
  EXPECT_TRUE(SameImage(Draw([&](Canvas& c) { ui::DrawSelectionFrame(c, r, platform::itemstate::kDisabled); }), blank));
  const Bitmap framed = Draw([&](Canvas& c) { ui::DrawSelectionFrame(c, r, 0); });
  // The corner and the pixel diagonally inside it are both black, so the frame there is more than
  // one pixel thick.
  EXPECT_EQ(framed.PixelAt(10, 10), 0u);
  EXPECT_EQ(framed.PixelAt(11, 11), 0u);
}

TEST_F(OwnerDrawTest, GridLinesStayVisibleOnABlackWindowAndMarkTheAfternoon) {
  // Five days of six periods, the afternoon from the fourth.
  model::SetParameterWord(model::kFirstAfternoonOffset, 4);
  // The grid starts at x 20 and y 2 with three rows of 8 pixels, so rows begin at y 2, 10 and 18,
  // and the afternoon adds a second line at 9. The points read at x 25 lie between two vertical
  // lines, so only horizontal lines can colour them.
  auto grid = [](Canvas& c) {
    // The grey ground differs from the pen and from white, so a line in either colour stands out
    // from it.
    c.FillRect({0, 0, 200, 40}, platform::SolidBrush(0x808080));
    c.SelectPen(platform::SolidPen(0x0000FF));
    // First period 2: the second row is period 3, the first of the afternoon.
    ui::DrawDayHourGrid(c, 20, 2, 10, 8, 3, 3, ui::kGridNoDays, 2);
  };
  const Bitmap normal = Draw(grid);
  EXPECT_EQ(normal.PixelAt(25, 2), 0x0000FFu);     // top line in the selected pen
  EXPECT_EQ(normal.PixelAt(25, 9), 0x0000FFu);     // double line above the second row
  EXPECT_EQ(normal.PixelAt(25, 10), 0x0000FFu);
  EXPECT_EQ(normal.PixelAt(25, 17), 0x808080u);    // no double line above the third
  const platform::ColourRef old = platform::driver::SetSystemColour(platform::SysColour::Window, 0);
  const Bitmap dark = Draw(grid);
  // Put back at once, because the system colour is shared with the tests that follow.
  platform::driver::SetSystemColour(platform::SysColour::Window, old);
  // With a black window colour the lines turn white in place of the selected pen.
  EXPECT_EQ(dark.PixelAt(25, 2), 0xFFFFFFu);
}

}  // namespace

namespace {

TEST_F(OwnerDrawTest, ColourChooserStoresADifferentColourAndTheChangedCustomColours) {
  using platform::driver::AnswerColour;
  using platform::driver::ScriptChooserAnswers;
  std::array<std::uint32_t, 64> table{};
  table[5] = 0x00102030;
  platform::CustomColours custom{};
  custom[3] = 0x00ABCDEF;
  // The same colour: nothing changes, but changed custom colours are kept.
  ScriptChooserAnswers({AnswerColour(0x00102030, custom)});
  EXPECT_EQ(ui::ChooseColourForSlot(5, platform::kNoWindow, table), 0);
  // Custom colours are stored in four bytes each, low byte first, so custom[3] = 0x00ABCDEF starts
  // at byte 12 with EF, then CD.
  const std::vector<std::uint8_t> settings = SettingsBytes(6707, 64);
  EXPECT_EQ(settings[12], 0xEF);
  EXPECT_EQ(settings[13], 0xCD);
  // Another colour is stored in its slot.
  ScriptChooserAnswers({AnswerColour(0x00445566)});
  // 1 tells the caller that the table has changed; choosing the same colour and cancelling both
  // give 0.
  EXPECT_EQ(ui::ChooseColourForSlot(5, platform::kNoWindow, table), 1);
  EXPECT_EQ(table[5], 0x00445566u);
  // Cancelled: nothing.
  ScriptChooserAnswers({});
  EXPECT_EQ(ui::ChooseColourForSlot(5, platform::kNoWindow, table), 0);
  EXPECT_EQ(table[5], 0x00445566u);
  // A settings file that cannot be read opens no dialog, after the read error.
  platform::driver::ClearShownChoosers();
  files::CloseSettingsFile();
  EXPECT_EQ(ui::ChooseColourForSlot(5, platform::kNoWindow, table), 0);
  EXPECT_TRUE(platform::driver::ShownChoosers().empty());
  // The read error is the only message box of the whole test, so the earlier calls showed none.
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
}

}  // namespace

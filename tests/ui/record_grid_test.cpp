// The record grid of the block and unit dialogs, driven as the user uses it.
#include "ui/record_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/window_images.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "school_fixture.h"
#include "services/screen_fonts.h"
#include "services/services.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

// Hosts the record grid in a small modal dialog and drives it with clicks and scroll messages.
// This procedure hands each message to the matching grid function: creation prepares the scrolling
// and picks unit 1, drawing paints that unit's entry list, and command 1 ends the dialog with
// result 1. The tests read the outcome from the shared RecordGrid state and from the label and
// scroll bar. One further test checks the conversion from point to cell without a dialog.
std::intptr_t GridDialog(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      ui::ScrollDialogList(m.window);
      ui::RecordGrid().recordShown = 1;
      return 1;
    case platform::Msg::DrawItem:
      ui::PaintDialogGrid(m.window, *m.drawItem, model::UnitEntryListAt(ui::RecordGrid().recordShown));
      return 1;
    case platform::Msg::VScroll: ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command:
      if (m.commandId == ui::kRecordGridControl) ui::DialogGridClick(m.window);
      if (m.commandId == 1) platform::EndDialog(m.window, 1);
      return 1;
    default: return 0;
  }
}

// The bar's handle goes along in the control field, as it does when a scroll bar control notifies
// its dialog.
platform::Message ScrollMessage(platform::WindowHandle dialog, platform::WindowHandle bar, platform::ScrollCode code) {
  platform::Message m;
  m.window = dialog;
  m.id = platform::Msg::VScroll;
  m.scrollCode = code;
  m.control = bar;
  return m;
}

class RecordGridTest : public uitest::SchoolTest {
 protected:
  void SetUp() override {
    uitest::SchoolTest::SetUp();
    // A placed unit of two entries with two groups each: 1 + 2 x 5 cells.
    fixtures::SetUnits({{model::MakePlacement(1, 2), {{1, 2, 3, {0, 1}}, {0, 4, 5, {2, 3}}}}});
  }
  // Lets the pending paints happen, as the screen would.
  static void Paint(DialogDriver& d) { platform::driver::WindowPixel(d.Handle(), {0, 0}); }
  // The centre of a cell of the grid (margin of one list character).
  static platform::Point CellCentre(int column, int row) {
    // A cell is six characters wide and a row is the text height plus 2. With a character width of
    // 8 and a text height of 16, column 1 of row 1 gives x = 8 + 48 + 24 = 80 and y = 18 + 4 = 22.
    // Vertically the point lies just 4 pixels below the row's top, which is enough to hit it.
    const int cw = ui::ElementLists().charWidth;
    return {cw + 6 * cw * column + 3 * cw, row * (ui::ElementLists().textHeight + 2) + 4};
  }
  static std::string Description(int kind, int element) {
    char text[200] = {};
    model::DescribeElement(element, kind, text);
    return platform::Utf8From1252(text);
  }
};

TEST_F(RecordGridTest, UnitCellsScrollAndTheClickedCellIsDescribed) {
  // The shell state is shared, so the fonts replaced by the next call are put back at the end of
  // the test.
  const services::ScreenFontSet fonts = services::ShellState().fonts;
  services::CreateScreenFonts();
  OnDialog("PruebaRejillaRegistro", [](DialogDriver& d) {
    const ui::RecordGridState& g = ui::RecordGrid();
    // The cells in the list font, the label that describes them in the main screen font.
    const auto& shown = services::ShellState().fonts;
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), ui::kRecordGridControl), shown.listFont));
    EXPECT_TRUE(platform::ControlUsesFont(platform::DialogItem(d.Handle(), ui::kRecordGridLabel), shown.boldFont));
    ASSERT_EQ(g.columns, 4);
    ASSERT_EQ(g.rows, 2);
    // The entry list reaches the grid through PaintDialogGrid, so the cell count and scroll range
    // are read after a paint.
    Paint(d);
    EXPECT_EQ(g.totalCells, 11);
    EXPECT_TRUE(d.Enabled(ui::kRecordGridScrollBar));
    int low = -1;
    int high = -1;
    platform::ScrollControlRange(platform::DialogItem(d.Handle(), ui::kRecordGridScrollBar), low, high);
    EXPECT_EQ(low, 0);
    // Four columns by two rows show 8 of the 11 cells, which leaves 11 - 8 = 3 as the last scroll
    // position. Scrolling goes by single cells, not by rows.
    EXPECT_EQ(high, 3);

    const platform::WindowHandle grid = platform::DialogItem(d.Handle(), ui::kRecordGridControl);
    platform::driver::Click(grid, CellCentre(1, 0));  // the first entry's subject
    Paint(d);
    EXPECT_EQ(g.selectedCell, 1);
    EXPECT_EQ(d.Text(ui::kRecordGridLabel), Description(model::kSubjects, 2));
    // Cells are numbered row by row, so column 1 of row 1 is 4 + 1 = 5. Cell 0 belongs to the
    // placement and cells 1 to 5 to the first entry, with its two groups last.
    platform::driver::Click(grid, CellCentre(1, 1));  // the first entry's second group
    Paint(d);
    EXPECT_EQ(g.selectedCell, 5);
    EXPECT_EQ(d.Text(ui::kRecordGridLabel), Description(model::kGroups, 1));

    // Left of the first cell and below the last row nothing is selected.
    platform::driver::Click(grid, {2, 4});
    // The x is inside the first column, so only the y, 2 pixels past the second row, can rule this
    // click out.
    platform::driver::Click(grid, {CellCentre(0, 0).x, 2 * (ui::ElementLists().textHeight + 2) + 2});
    EXPECT_EQ(g.selectedCell, 5);

    const platform::WindowHandle bar = platform::DialogItem(d.Handle(), ui::kRecordGridScrollBar);
    // After one line down, the cell at the top left is cell 1.
    platform::SendMsg(d.Handle(), ScrollMessage(d.Handle(), bar, platform::ScrollCode::LineDown));
    EXPECT_EQ(g.firstCell, 1);
    platform::SendMsg(d.Handle(), ScrollMessage(d.Handle(), bar, platform::ScrollCode::Bottom));
    EXPECT_EQ(g.firstCell, 3);
    EXPECT_EQ(platform::ScrollControlPosition(bar), 3);
    d.Click(1);
  });
  // The script above runs within this call; its click on button 1 provides the result.
  EXPECT_EQ(platform::RunModalDialog("PruebaRejillaRegistro", platform::kNoWindow, GridDialog), 1);
  services::ShellState().fonts = fonts;
}

TEST_F(RecordGridTest, CellUnderAPoint) {
  // No screen fonts are created here, so the measures are those of the base set-up: 8 and 16.
  const int cw = ui::ElementLists().charWidth;
  const int th = ui::ElementLists().textHeight;
  const struct {
    int x;
    int y;
    std::uint32_t cell;
    std::uint32_t tight;
  } cases[] = {
      {cw + 1, 1, 0, 0},
      {cw - 1, 1, services::kNoGridCell, services::kNoGridCell},
      {cw + 6 * cw + 1, th + 2, 0x10001, 0x10001},
      {cw + 1, th + 1, 0, 0x10000},
      {cw + 1, 2 * (th + 2), services::kNoGridCell, services::kNoGridCell},
      {cw + 4 * 6 * cw, 1, services::kNoGridCell, services::kNoGridCell},
  };
  for (const auto& c : cases) {
    // A cell comes back with its row in the high 16 bits and its column in the low ones, so
    // 0x10001 is row 1, column 1. At y = 17 the two functions part: rows of 18 pixels still give
    // row 0, while the lower rows of the tight variant already give row 1. The first x beyond four
    // columns is 8 + 4 * 48 = 200, which has no cell.
    EXPECT_EQ(ui::DialogGridCellAtPoint(services::PackPoint(c.x, c.y), 4, 2, 1), c.cell) << c.x << "," << c.y;
    EXPECT_EQ(ui::DialogGridCellAtPointTight(services::PackPoint(c.x, c.y), 4, 2, 1), c.tight) << c.x << "," << c.y;
  }
}

}  // namespace

// The row of one block in the blocks list: its header cell (common days and
// their code, with the incompatibility strip in the cursor row), the
// incompatible blocks, then the subject, teacher, room and groups of each
// entry, cell by cell up to the pane's right edge, where "»" tells that the
// row goes on. Painting reads the model and the cursor state; it changes
// neither.
#include <algorithm>
#include <array>
#include <string>

#include "blocks/block_list.h"
#include "blocks/possible_errors.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/cell_highlight.h"
#include "ui/colour_schemes.h"
#include "ui/element_row_texts.h"
#include "ui/list_drawing.h"

namespace blocks {
namespace {

using platform::Canvas;
using platform::ColourRef;
using platform::Rect;

constexpr unsigned kCellText = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre;
constexpr char kMoreCells[] = "\xC2\xBB";  // "»"
constexpr int kViewBlocksList = 6;
constexpr int kGeneratedColourSlot = 7;
constexpr ColourRef kBlackText = 0x000000;

// Paints one row for PaintBlockRow, which builds it for a single Paint call. It keeps references
// to the canvas and the pane, so it must not outlive them.
class BlockRowPainter {
 public:
  BlockRowPainter(Canvas& canvas, const BlockListPane& pane, int block, int row, bool cursor)
      : canvas_(canvas), pane_(pane), block_(block), row_(row), cursor_(cursor), v_(pane.view) {}

  void Paint() {
    const std::vector<BlockField> cells = BlockRowFields(block_, CurrentRowOptions());
    // The first column that no longer fits: with firstColumn 3 and 5 visible columns, columns 3 to
    // 7 are painted and column 8 can only get the "»".
    const int last = v_.firstColumn + v_.visibleColumns;
    const int cursorColumn = v_.firstColumn + v_.cursorColumn;
    const bool levels = services::pref::AnyBit(pref::kBlockOptions, kLevelsBit);
    const platform::Rect client = platform::ClientRect(pane_.pane);
    // The wipe reaches at least one column beyond the visible ones, so that an old "»" goes away
    // even when the client area is narrower.
    const int right = std::max(client.right, v_.leftMargin + (v_.visibleColumns + 1) * v_.columnWidth);
    canvas_.FillRect({0, row_ * v_.rowHeight, right, (row_ + 1) * v_.rowHeight},
                     platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    for (int column = v_.firstColumn; column < static_cast<int>(cells.size()); ++column) {
      const BlockField& cell = cells[static_cast<std::size_t>(column)];
      if (column == last) {
        // When the end cell falls here, the row has no more fields to announce and the place stays
        // blank.
        if (cell.kind != kFieldEnd) DrawMore();
        break;
      }
      PaintCell(cell, column - v_.firstColumn, cursor_ && column == cursorColumn, levels);
    }
    // The cursor may stand beyond the end cell of a short row. No cell is painted there, so the
    // cursor gets its own grey patch; on the end cell itself PaintCell draws it.
    if (cursor_ && cursorColumn >= static_cast<int>(cells.size()) && cursorColumn < last) {
      canvas_.FillRect(CellRect(cursorColumn - v_.firstColumn),
                       platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace)));
    }
  }

 private:
  // Text at the left of a rectangle, on one line.
  void Text(Rect rect, std::string_view text) { canvas_.DrawText(rect, text, kCellText); }

  Rect CellRect(int shown) const {
    const int left = v_.leftMargin + shown * v_.columnWidth;
    // Leaves half a character free at the right and one pixel below as a gap between cells. With a
    // margin of 10, columns of 60 and characters of 8, shown column 2 runs from 130 to 186.
    return {left, row_ * v_.rowHeight, left + v_.columnWidth - v_.charWidth / 2, row_ * v_.rowHeight + v_.rowHeight - 1};
  }

  void DrawMore() {
    // The rectangle is empty, so no area is filled here; Paint has already wiped the place where
    // the mark goes.
    ui::FillListCell(canvas_, {0, 0, 0, 0}, ui::WindowCellColours());
    const Rect rect = CellRect(v_.visibleColumns);
    Text({rect.left, rect.top, rect.left + 2 * v_.charWidth, rect.bottom}, kMoreCells);
  }

  void PaintCell(const BlockField& cell, int shown, bool isCursor, bool levels) {
    const Rect rect = CellRect(shown);
    switch (cell.kind) {
      case kFieldHeader: PaintHeader(cell, rect, isCursor); return;
      case kFieldIncompatible:
        ui::FillListCell(canvas_, rect, isCursor ? ui::HighlightCellColours() : ui::WindowCellColours());
        Text(rect, std::to_string(cell.value));
        return;
      case kFieldEnd:
        // Without the cursor nothing needs drawing, as the row's wipe has left the window colour.
        if (isCursor) canvas_.FillRect(rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace)));
        return;
      default: PaintElement(cell, rect, isCursor, levels); return;
    }
  }

  // The first case that applies wins: the cursor, then a generated unit in the block, then a
  // highlighted possible error, then the plain window colours.
  ui::CellColours HeaderColours(bool isCursor) {
    if (isCursor) return ui::HighlightCellColours();
    if (services::pref::AnyBit(pref::kGeneratedHighlight, kGeneratedHighlightBit) &&
        model::BlockHasGeneratedUnitIn(block_, 1, model::UnitCount()) != 0) {
      return {kBlackText, ui::ColourValue(kGeneratedColourSlot)};
    }
    if (HasHighlightedPossibleError(block_)) {
      const int back = ui::SetKindColours(canvas_, kListKindBlocks, ui::kViewAlways);
      // The text colour is read back from the canvas after SetKindColours has run, so the two
      // calls cannot change places. A negative background falls through to the window colours.
      if (back >= 0) return {canvas_.TextColour(), static_cast<platform::ColourRef>(back)};
    }
    return ui::WindowCellColours();
  }

  void PaintHeader(const BlockField& cell, Rect rect, bool isCursor) {
    // In the cursor row the header gives up its last character's width to the strip, which starts
    // at the new right edge: 186 becomes 178 with characters of 8.
    if (cursor_) rect.right -= v_.charWidth;
    ui::FillListCell(canvas_, rect, HeaderColours(isCursor));
    Text(rect, std::to_string(model::BlockCommonDays(cell.value)));
    char letters[2];
    model::BlockIncompatibilityLetters(cell.value, letters);
    if (letters[0] != ' ' || letters[1] != ' ') {
      // The code starts two characters in, to the right of the number of days, and is left out
      // when both letters are blank.
      const Rect code{rect.left + 2 * v_.charWidth, rect.top, rect.right, rect.bottom};
      Text(code, std::string(letters, 2));
    }
    if (cursor_) PaintIncompatibilityStrip(rect.right);
  }

  // One character right of the header cells: "I" on every shown row whose
  // block the cursor's block lists as incompatible.
  void PaintIncompatibilityStrip(int left) {
    // Painting the cursor row draws the strip down all the shown rows, not just its own. Any other
    // row wipes its part of the strip when it is painted, so the cursor row has to be painted
    // after the others.
    const BlockField& cursorCell = pane_.cursorCell;
    // Stays 0 unless the cursor is on an incompatible block's cell; that block's row, if shown,
    // then has its strip cell highlighted.
    const int named = cursorCell.kind == kFieldIncompatible ? cursorCell.value : 0;
    for (int r = 0; r < v_.visibleRows && v_.firstRow + r < pane_.list.count; ++r) {
      const int block = pane_.list.items[static_cast<std::size_t>(v_.firstRow + r)];
      const Rect strip{left, r * v_.rowHeight, left + v_.charWidth, r * v_.rowHeight + v_.rowHeight - 1};
      ui::FillListCell(canvas_, strip, named != 0 && block == named ? ui::HighlightCellColours() : ui::WindowCellColours());
      if (model::BlockSecondRecordContains(block_, block) != 0) Text(strip, "I");
    }
  }

  // A highlight by the criteria goes before the colour scheme, and the window colours serve when
  // both return a negative value. The text colour is read from the canvas after the highlight
  // call, which must therefore come first.
  ui::CellColours ElementColours(const BlockField& cell, const Rect& rect) {
    // A group cell passes no entry, because its word has no fixed distance from the entry's start.
    const std::uint8_t* entry = cell.entry > 0 && cell.kind != kFieldGroup ? EntryOf(cell) : nullptr;
    // The preferences hold one setting byte for each kind, at the kind's offset from
    // kColourSchemes.
    const int setting = services::pref::Byte(pref::kColourSchemes + cell.kind);
    const int highlight =
        ui::HighlightCellByCriteria(setting, cell.kind, cell.value, entry, canvas_, rect, kListKindBlocks, block_,
                                    pane_.criteria, pane_.commonWithCursor ? CursorBlock() : 0);
    if (highlight >= 0) return {canvas_.TextColour(), static_cast<ColourRef>(highlight)};
    const std::uint8_t* schemes = services::ShellState().preferences.data() + pref::kColourSchemes;
    const int back = ui::SetElementColours(canvas_, cell.kind, model::OrderPositionOf(cell.kind, cell.value),
                                           kViewBlocksList, schemes);
    if (back >= 0) return {kBlackText, static_cast<ColourRef>(back)};
    return ui::WindowCellColours();
  }

  static const std::uint8_t* EntryOf(const BlockField& cell) {
    // How many words the field lies after the entry's start, as BlockRowFields laid them out: a
    // teacher's word goes back two. Not valid for groups, which ElementColours keeps out.
    const int offset = cell.kind == kFieldRoom ? 0 : cell.kind == kFieldSubject ? 1 : 2;
    return cell.word - offset * model::kWordBytes;
  }

  void PaintElement(const BlockField& cell, const Rect& rect, bool isCursor, bool levels) {
    const ui::CellColours colours = isCursor ? ui::HighlightCellColours() : ElementColours(cell, rect);
    ui::FillListCell(canvas_, rect, colours);
    const std::string text = ui::ElementCellText(cell.kind, cell.value, levels);
    // A tab splits the text in two parts, the second drawn five and a half characters in, 44
    // pixels with characters of 8. Without a tab, substr takes the whole text.
    const std::size_t tab = text.find('\t');
    Text(rect, text.substr(0, tab));
    if (tab != std::string::npos) {
      Text({rect.left + 11 * v_.charWidth / 2, rect.top, rect.right, rect.bottom}, text.substr(tab + 1));
    }
  }

  Canvas& canvas_;
  const BlockListPane& pane_;
  int block_;
  int row_;
  bool cursor_;
  const ui::ListViewState& v_;
};

}  // namespace

BlockListPane BlocksListPane() {
  const BlocksWindowState& w = BlocksWindow();
  return {w.view, w.pane, BlockSelectionList(), model::ActiveSelectionState().data(), CursorCell(), true};
}

// The short form for the blocks window's own list; other lists pass their own pane.
void PaintBlockRow(Canvas& canvas, int block, int row, bool cursor) { PaintBlockRow(canvas, BlocksListPane(), block, row, cursor); }

void PaintBlockRow(Canvas& canvas, const BlockListPane& pane, int block, int row, bool cursor) {
  // For an invalid block the row is not even wiped, so whatever was on the canvas stays.
  if (model::IsValidBlock(block) == 0) return;
  // Selected before Paint, whose texts are drawn in the canvas's current font.
  canvas.SelectFont(services::ShellState().fonts.listFont);
  BlockRowPainter(canvas, pane, block, row, cursor).Paint();
}

}  // namespace blocks

/*
 * Shows one block as a scrolled column of rows, with a header first and then the elements of each
 * entry. The state lives in the single panel that ChoicePanel returns; the rows themselves are not
 * kept but rebuilt from the block's record for each showing and each painted row.
 * ShowBlockInChoicePanel picks the block, the highlight and the first row, and clicks and
 * scrolling then change that state. A click only leaves a request for the description, which
 * DrawChoiceRow fulfils when it paints the highlighted element.
 */
#include "blocks/block_choice_panel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/numbers.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/choice_rows.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/hover_tip_texts.h"

namespace blocks {
namespace {

using platform::Rect;

constexpr int kPanelHeaderRow = -1;  // kind of the header row
constexpr int kPanelViewType = 4;
constexpr int kPanelColourSchemes = 163;  // preferences: the colour table of the views
constexpr std::size_t kPanelCellCharacters = 5;
constexpr unsigned kPanelText = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre;

struct PanelRow {
  int kind = kPanelHeaderRow;
  int value = 0;
  int entryOffset = -1;  // subject rows: where the entry starts in the block list
};

// The rows of a block in panel order: the header, then per entry its
// subject, teacher, room and groups.
std::vector<PanelRow> PanelRows(int block) {
  std::vector<PanelRow> rows;
  if (model::IsValidBlock(block) == 0) return rows;
  const model::ConstWords header = model::BlockRecordAt(block);
  // The block's start is added so that entry offsets count from the start of the block list, the
  // same scale as the offset given to ShowBlockInChoicePanel.
  const int base = model::OffsetTables().blockRecords[static_cast<std::size_t>(block)];
  rows.push_back({kPanelHeaderRow, model::WordAt(header, 0)});
  // Entries start one word after the header and run to an end word; each group list has an end
  // word of its own. A block with one entry and two groups gives six rows: header, subject,
  // teacher, room and two groups.
  for (model::ConstWords e = header + model::kWordBytes; model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
    rows.push_back({model::kSubjects, model::EntrySubject(e), base + static_cast<int>(e - header)});
    rows.push_back({model::kTeachers, model::EntryTeacher(e)});
    rows.push_back({model::kRooms, model::EntryRoom(e)});
    for (model::ConstWords g = model::EntryGroups(e); model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
      rows.push_back({model::kGroups, model::WordAt(g, 0)});
    }
  }
  return rows;
}

// The last block starting at or before the offset (block 1 when none).
int BlockAtOffset(int offset) {
  const auto& starts = model::OffsetTables().blockRecords;
  int block = 1;
  // With blocks starting at 0, 40 and 90, offset 60 gives block 2 and offset 90 gives block 3. The
  // size test keeps the loop inside the table when it is shorter than the block count.
  for (int b = 2; b <= model::BlockCount() && static_cast<std::size_t>(b) < starts.size(); ++b) {
    if (starts[static_cast<std::size_t>(b)] <= offset) block = b;
  }
  return block;
}

std::string ElementCell(int kind, int element) {
  std::array<char, 16> text{};
  model::FormatCodeLevel(kind, element, text.data());
  std::string shown(text.data());
  // Cut while one byte is still one character; after the conversion to UTF-8 the cut could split a
  // character.
  shown.resize(std::min(shown.size(), kPanelCellCharacters));
  return platform::Utf8From1252(shown);
}

std::string HeaderCell(int header) {
  std::string days = std::to_string(model::BlockCommonDays(header));
  // Fixes the number at three characters, so the letters start in the same column: 5 becomes "5"
  // and two spaces.
  days.resize(3, ' ');
  char letters[2] = {' ', ' '};
  model::BlockIncompatibilityLetters(header, letters);
  return days + std::string(letters, 2);
}

void UpdateScrollBar(platform::WindowHandle dialog) {
  const BlockChoicePanel& p = ChoicePanel();
  const bool scrolls = p.block != 0 && p.totalRows > p.visibleRows;
  const platform::WindowHandle bar = platform::DialogItem(dialog, ui::kChoiceRowsScrollBar);
  // The bar's range is that of the first row, not of all rows: 20 rows with 8 visible scroll from
  // 0 to 12.
  if (scrolls && bar != platform::kNoWindow) platform::SetScrollControl(bar, 0, p.totalRows - p.visibleRows, 0, p.firstRow);
  platform::EnableItem(dialog, ui::kChoiceRowsScrollBar, scrolls);
}

}  // namespace

BlockChoicePanel& ChoicePanel() {
  static BlockChoicePanel panel;
  return panel;
}

void EmptyChoicePanel(platform::WindowHandle dialog) {
  BlockChoicePanel& p = ChoicePanel();
  p = BlockChoicePanel{};
  // Counted again because the reset above has just set it to 0.
  p.visibleRows = ui::CountChoiceRows(dialog);
  platform::SetItemText(dialog, kChoicePanelBlockLabel, "");
  UpdateScrollBar(dialog);
  ui::RepaintChoiceRows(dialog);
}

void ShowBlockInChoicePanel(platform::WindowHandle dialog, int entryOffset) {
  BlockChoicePanel& p = ChoicePanel();
  p.visibleRows = ui::CountChoiceRows(dialog);
  p.block = model::BlockCount() > 0 ? BlockAtOffset(entryOffset) : 0;
  const std::vector<PanelRow> rows = PanelRows(p.block);
  if (rows.empty()) {
    EmptyChoicePanel(dialog);
    return;
  }
  p.totalRows = static_cast<int>(rows.size());
  p.highlightedRow = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Other rows carry offset -1, so only subject rows can match. An offset inside an entry picks
    // the next entry, and when none follows the header row stays highlighted.
    if (rows[i].kind == model::kSubjects && rows[i].entryOffset >= entryOffset) {
      p.highlightedRow = static_cast<int>(i);
      break;
    }
  }
  int first = services::ScrollToShow(p.firstRow, p.visibleRows - 1, p.highlightedRow);
  // A highlight on the bottom row is moved up by one so that the row after it shows too. With 8
  // visible rows, first 3 and highlight 10, first becomes 4 and row 11 is at the bottom.
  if (p.highlightedRow == first + p.visibleRows - 1) ++first;
  // Keeps the last page full: 12 rows with 8 visible allow a first row of at most 4. The clamp is
  // reached only when its upper limit is above 0.
  p.firstRow = p.totalRows > p.visibleRows ? std::clamp(first, 0, p.totalRows - p.visibleRows) : 0;
  UpdateScrollBar(dialog);
  platform::SetItemText(dialog, kChoicePanelBlockLabel, std::to_string(p.block));
  ui::RepaintChoiceRows(dialog);
}

bool DrawChoiceRow(platform::WindowHandle dialog, platform::Canvas& canvas, Rect rect, int visibleRow) {
  BlockChoicePanel& p = ChoicePanel();
  // Painted before the range test, so that a row past the block's end is blanked instead of
  // keeping old text.
  canvas.FillRect(rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  const std::vector<PanelRow> rows = PanelRows(p.block);
  const int index = p.firstRow + visibleRow;
  if (index < 0 || index >= static_cast<int>(rows.size())) return false;
  const PanelRow& row = rows[static_cast<std::size_t>(index)];
  // The coloured area is smaller than the cell just filled, which leaves a thin gap in the window
  // colour to the right and below.
  rect.right -= std::max(ui::ElementLists().charWidth, 1) / 4;
  rect.bottom -= 1;
  const bool highlighted = index == p.highlightedRow;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(canvas, highlighted ? 1 : 0);
  if (highlighted) {
    canvas.FillRect(rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
  } else if (row.kind != kPanelHeaderRow) {
    const std::uint8_t* schemes = services::ShellState().preferences.data() + kPanelColourSchemes;
    // A negative result means no fill, and the row keeps the window colour.
    if (ui::SetElementColours(canvas, row.kind, model::OrderPositionOf(row.kind, row.value), kPanelViewType, schemes) >= 0) {
      canvas.FillRect(rect, ui::CurrentColourBrush());
    }
  }
  canvas.DrawText(rect, row.kind == kPanelHeaderRow ? HeaderCell(row.value) : ElementCell(row.kind, row.value), kPanelText);
  services::SetSystemColours(canvas, 0);
  if (highlighted && row.kind != kPanelHeaderRow) {
    p.description = ui::ElementDescription(row.kind, row.value);
    // The text is set once per request, so later repaints of the row do not write it again.
    if (p.descriptionPending) {
      p.descriptionPending = false;
      platform::SetItemText(dialog, 103, p.description);
    }
  }
  return highlighted;
}

bool ClickChoiceRow(platform::WindowHandle dialog, int visibleRow) {
  BlockChoicePanel& p = ChoicePanel();
  const int index = p.firstRow + visibleRow;
  // The last visible rows can lie past a short block's end; a click there leaves the highlight as
  // it was.
  if (p.block == 0 || visibleRow < 0 || visibleRow >= p.visibleRows || index >= p.totalRows) return false;
  p.highlightedRow = index;
  ui::RepaintChoiceRows(dialog);
  p.descriptionPending = true;
  return true;
}

void ScrollBlockChoicePanel(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition) {
  BlockChoicePanel& p = ChoicePanel();
  if (p.block == 0) return;
  ui::ScrollChoiceRows(dialog, code, thumbPosition, p.firstRow, p.totalRows, p.visibleRows);
}

}  // namespace blocks

// The painting of the grid pane of ProgHorTutorias: per row the element's
// label and its cells with the text of the mode, the selected cell framed;
// with the selected row also the column headers (five characters one below
// the other), the totals under the columns and beside the rows, and the
// header fields of the window about the selected cell.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/output_texts.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tutorships/common_teachers_table.h"
#include "tutorships/grid_window.h"
#include "tutorships/third_groups.h"
#include "tutorships/tutorship_table.h"
#include "tutorships/tutorships_window.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"

namespace tutorships {
namespace {

using platform::Canvas;
using platform::Rect;

// Preference values 0 to 3 name a colour table; 4 or more means the grid is painted in the system
// colours.
constexpr int kNoColourTable = 4;
constexpr int kCursorSlot = 0;
// The five letters of the tutorships take the slots 8 to 12 and the two kinds of common teachers
// cell take 8 and 9, so the same slot colours different things in the two modes.
constexpr int kFirstLetterSlot = 8;
constexpr int kPaneLabelChars = 11;
constexpr int kMostListedCommonTeachers = 99;

int GridRowKind() { return GridWindow().mode == kTutorshipsMode ? model::kTeachers : model::kGroups; }

// Read from the preference at each call, so a newly chosen table takes effect with the next
// painting.
bool NoGridColourTable() { return services::pref::Byte(GridColourPreference()) >= kNoColourTable; }

void UseGridSystemColours(Canvas& dc, bool highlight) {
  dc.SetTextColour(platform::SystemColour(highlight ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  dc.SetBackColour(platform::SystemColour(highlight ? platform::SysColour::Highlight : platform::SysColour::Window));
}

// Fills with the back colour the canvas has at that moment, so the colours must be set before the
// call; otherwise the area takes those of the previous cell.
void FillGridBack(Canvas& dc, const Rect& r) { dc.FillRect(r, platform::SolidBrush(dc.BackColour())); }

// The colour slot of a cell by its letter: the kinds of cell in the order
// "x", "X", "?", "s", "S" after the first letter slot; -1 for a blank.
int GridLetterSlot(std::uint8_t letter) {
  if (GridWindow().mode == kCommonTeachersMode) {
    // A free cell gives slot 8 and a united one slot 9; another value has no slot and is painted
    // as blank.
    return IsFreeCell(letter) ? kFirstLetterSlot : IsUnitedCell(letter) ? kFirstLetterSlot + 1 : -1;
  }
  static constexpr char kLetters[] = "xX?sS";
  // The search covers exactly the five letters and leaves out the terminator. For "?" it stops at
  // index 2, which gives slot 10; for "S" at index 4, which gives 12.
  const char* at = std::char_traits<char>::find(kLetters, 5, static_cast<char>(letter));
  return letter == 0 || at == nullptr ? -1 : kFirstLetterSlot + static_cast<int>(at - kLetters);
}

// Without a colour table the cursor is shown by the system highlight. With one, the cursor slot
// replaces the colour of the letter, even on a blank cell, and other blank cells fall back to the
// plain window colours.
void UseGridCellColours(Canvas& dc, std::uint8_t letter, bool cursor) {
  if (NoGridColourTable()) {
    UseGridSystemColours(dc, cursor);
    return;
  }
  const int table = ui::SelectedColourTable();
  const int slot = cursor ? kCursorSlot : GridLetterSlot(letter);
  if (slot < 0) {
    UseGridSystemColours(dc, false);
    return;
  }
  dc.SetBackColour(ui::ColourTableEntry(table, slot));
  // The mask keeps the index within 0 to 3, one cursor text colour for each table.
  const std::uint32_t cursorText = services::ShellState().cursorTextColours[static_cast<std::size_t>(table & 3)];
  // A cursor text colour counts only when its top byte is zero; otherwise, and in cells without
  // the cursor, the text is black.
  dc.SetTextColour(cursor && (cursorText >> 24) == 0 ? cursorText : 0);
}

void UseGridElementColours(Canvas& dc, int kind, int element, bool highlight) {
  // The tests run from left to right, so the order position is asked only for an element that
  // exists. SetElementColours sets the colours itself when it succeeds; a negative result leads to
  // the system colours, as do a highlighted label and a key out of range.
  if (highlight || element < 0 || element >= model::ElementCountOfKind(kind) ||
      ui::SetElementColours(dc, kind, model::OrderPositionOf(kind, element), ui::kViewAlways) < 0) {
    UseGridSystemColours(dc, highlight);
  }
}

std::uint8_t GridCellLetter(int rowKey, int columnKey) {
  return GridWindow().mode == kTutorshipsMode ? TutorshipGrid().Cell(rowKey, columnKey) : CommonTeachers().CellAt(rowKey, columnKey);
}

void SetTutorshipsField(int id, const std::string& text) {
  const platform::WindowHandle field = platform::ChildById(services::ShellState().workWindow, id);
  // The title is written only when it differs, which spares the field needless repainting as the
  // cursor moves. A field that does not exist in the window is passed over.
  if (field != platform::kNoWindow && platform::WindowTitle(field) != text) platform::SetWindowTitle(field, text);
}

std::string GridElementDescription(int kind, int element) {
  // The buffer starts zeroed, so a key out of range yields an empty description and clears the
  // field.
  char text[160] = {};
  if (element >= 0 && element < model::ElementCountOfKind(kind)) model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

// The header fields of the selected cell: position and description of its
// teacher and its group, its alone and shared classes, the counts listed.
void FillTutorshipsFields(int rowKey, int columnKey) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const TutorshipTable& t = TutorshipGrid();
  // Positions are shown counting from 1 over the whole list, not the visible part: firstRow 20 and
  // cursorRow 4 show 25.
  SetTutorshipsField(kPositionField, std::to_string(g.firstRow + g.cursorRow + 1));
  SetTutorshipsField(kPositionField + 1, std::to_string(g.firstColumn + g.cursorColumn + 1));
  SetTutorshipsField(kDescriptionField, GridElementDescription(model::kTeachers, rowKey));
  SetTutorshipsField(kDescriptionField + 1, GridElementDescription(model::kGroups, columnKey));
  // One index for the teacher and group pair serves both the alone and the shared table.
  const auto pair = static_cast<std::size_t>(t.Pair(rowKey, columnKey));
  SetTutorshipsField(kHoursField, services::LoadResString(kStrAloneClasses) + std::to_string(t.alone[pair]));
  SetTutorshipsField(kHoursField + 1, services::LoadResString(kStrSharedClasses) + std::to_string(t.shared[pair]));
  SetTutorshipsField(kCountField, std::to_string(g.RowCount()));
  SetTutorshipsField(kCountField + 1, std::to_string(g.ColumnCount()));
}

// The header fields of the selected cell: position and description of its
// row group and its column group, the common teachers of the two, the
// groups listed and the minimum common hours.
void FillCommonTeachersFields(int rowKey, int columnKey) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  SetTutorshipsField(kPositionField, std::to_string(g.firstRow + g.cursorRow + 1));
  // In this mode the column group uses the fields at offset 2, because offset 1 holds the common
  // teachers: their count and their abbreviations.
  SetTutorshipsField(kPositionField + 2, std::to_string(g.firstColumn + g.cursorColumn + 1));
  SetTutorshipsField(kDescriptionField, GridElementDescription(model::kGroups, rowKey));
  SetTutorshipsField(kDescriptionField + 2, GridElementDescription(model::kGroups, columnKey));
  const CommonTeacherList common = CollectCommonTeachers(rowKey, columnKey, kMostListedCommonTeachers);
  std::string teachers;
  std::vector<int> named;
  for (const CommonTeacherRecord& r : common.records) {
    // A teacher can appear in several records but is named once. The count field below takes the
    // records instead: records of teachers 7, 7 and 9 show 3 with two abbreviations.
    if (std::find(named.begin(), named.end(), r.teacher) != named.end()) continue;
    named.push_back(r.teacher);
    // The abbreviation is read as a fixed number of characters from the start of the record,
    // padded with spaces.
    std::string abbreviation(reinterpret_cast<const char*>(model::ElementRecordAt(model::kTeachers, r.teacher)), model::kAbbreviationLength);
    // When the abbreviation is all spaces the search returns npos, which plus one wraps to 0, so
    // the whole string is erased.
    abbreviation.erase(abbreviation.find_last_not_of(' ') + 1);
    teachers += (teachers.empty() ? "" : " ") + abbreviation;
  }
  SetTutorshipsField(kPositionField + 1, std::to_string(common.records.size()));
  SetTutorshipsField(kDescriptionField + 1, platform::Utf8From1252(teachers));
  SetTutorshipsField(kCountField, std::to_string(g.RowCount()));
  SetTutorshipsField(kCountField + 1, std::to_string(CommonTeachers().minimumHours));
}

void PaintGridRowLabel(Canvas& dc, int top, int rowKey, bool selected) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int kind = GridRowKind();
  UseGridElementColours(dc, kind, rowKey, selected);
  // Ending one pixel short of the margin and of the next row keeps the label from covering the
  // grid lines.
  const Rect r{0, top, g.leftMargin - 1, top + g.cellHeight - 1};
  FillGridBack(dc, r);
  // The background is already filled here, so a key out of range leaves an empty label and not the
  // text painted before.
  if (rowKey < 0 || rowKey >= model::ElementCountOfKind(kind)) return;
  Rect text{r.left + 1, r.top, r.right, r.bottom};
  dc.DrawText(text, platform::Utf8From1252(print::GetElementAbbrevLevelCut(kind, rowKey, kPaneLabelChars)), reports::kGridCellLeft);
}

void PaintGridRowCells(Canvas& dc, int top, int rowKey, bool selected) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  // Stops at the columns that fit or at the end of the list, whichever comes first, as the last
  // columns may not fill the pane.
  for (int i = 0; i < g.visibleColumns && g.firstColumn + i < g.ColumnCount(); ++i) {
    const int columnKey = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    const bool cursor = selected && i == g.cursorColumn;
    // With a left margin of 60 and cells 20 wide, column 2 runs from x 101 to 120 and column 3
    // starts at 121; the gap keeps the grid line visible.
    const int x = g.leftMargin + i * g.cellWidth + 1;
    const Rect cell{x, top, x + g.cellWidth - 1, top + g.cellHeight - 1};
    // Must come before the fill and the text, which both use the colours set here.
    UseGridCellColours(dc, GridCellLetter(rowKey, columnKey), cursor);
    FillGridBack(dc, cell);
    bool bold = false;
    const std::string text = GridCellText(rowKey, columnKey, bold);
    dc.SelectFont(bold ? fonts.boldFont : fonts.listFont);
    Rect r = cell;
    if (!text.empty()) dc.DrawText(r, text, reports::kGridCellCentred);
    // Puts the bold font back after each cell, since the text may have used the list font; the
    // column headers and totals painted next select no font of their own.
    dc.SelectFont(fonts.boldFont);
    if (!cursor) continue;
    // Without a colour table the highlight colours already mark the cursor, so the frame is drawn
    // only with one.
    if (!NoGridColourTable()) ui::DrawSelectionFrame(dc, cell, 0);
    // The header fields are filled from here, so they follow the cursor only when its row is
    // painted as selected and its column is visible.
    if (GridWindow().mode == kTutorshipsMode) FillTutorshipsFields(rowKey, columnKey);
    else FillCommonTeachersFields(rowKey, columnKey);
  }
}

void PaintGridColumnHeaders(Canvas& dc) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int lh = GridLineHeight();
  UseGridSystemColours(dc, false);
  // Clears the corner above the row labels, which no column header covers.
  FillGridBack(dc, {0, 0, g.leftMargin, g.topMargin});
  for (int i = 0; i < g.visibleColumns && g.firstColumn + i < g.ColumnCount(); ++i) {
    const int key = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    UseGridElementColours(dc, model::kGroups, key, i == g.cursorColumn);
    const int x = g.leftMargin + i * g.cellWidth + 1;
    FillGridBack(dc, {x, 0, x + g.cellWidth - 1, g.topMargin - 1});
    if (key < 0 || key >= model::ElementCountOfKind(model::kGroups)) continue;
    const std::string abbreviation(reinterpret_cast<const char*>(model::ElementRecordAt(model::kGroups, key)), model::kAbbreviationLength);
    for (std::size_t k = 0; k < abbreviation.size(); ++k) {
      const int y = static_cast<int>(k) * lh;
      Rect line{x, y, x + g.cellWidth - 1, y + lh};
      dc.DrawText(line, platform::Utf8From1252(abbreviation.substr(k, 1)), reports::kGridCellCentred);
    }
  }
}

void DrawGridCount(Canvas& dc, Rect r, int value) { dc.DrawText(r, std::to_string(value), reports::kGridCellCentred); }

// Under each column its counts, the labels of the counts after the total
// under the row labels, and beside each row its counts.
void PaintGridTotals(Canvas& dc) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const std::vector<int> labels = GridCountLabels();
  const int w = GridCharWidth();
  // The total has no label, hence the extra line: three lines for the tutorships, one for the
  // common teachers, or two with the three-groups view.
  const int lines = static_cast<int>(labels.size()) + 1;
  // Counts the rows really shown: with 40 rows, the first shown 35 and room for 10, it gives 5,
  // and the totals move up to sit right under the last one.
  const int shownRows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
  const int shownColumns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  const int totalsY = g.topMargin + shownRows * g.cellHeight + 2;
  const int totalsX = g.leftMargin + shownColumns * g.cellWidth + 3;
  UseGridSystemColours(dc, false);
  // Clears three lines, the most any view uses, so that counts of a fuller view do not stay behind
  // when fewer are drawn.
  FillGridBack(dc, {0, totalsY, totalsX + 9 * w, totalsY + 3 * g.cellHeight});
  for (std::size_t k = 0; k < labels.size(); ++k) {
    // Starts one line down because the first line belongs to the total.
    const int y = totalsY + static_cast<int>(k + 1) * g.cellHeight;
    Rect label{1, y, g.leftMargin, y + g.cellHeight};
    dc.DrawText(label, services::LoadResString(labels[k]), reports::kGridCellLeft);
  }
  for (int i = 0; i < shownColumns; ++i) {
    const std::vector<int> counts = GridColumnCounts(g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)]);
    const int x = g.leftMargin + i * g.cellWidth + 1;
    for (std::size_t k = 0; k < counts.size() && static_cast<int>(k) < lines; ++k) {
      const int y = totalsY + static_cast<int>(k) * g.cellHeight;
      DrawGridCount(dc, {x, y, x + g.cellWidth - 1, y + g.cellHeight - 1}, counts[k]);
    }
  }
  for (int j = 0; j < shownRows; ++j) {
    const std::vector<int> counts = GridRowCounts(g.rowKeys[static_cast<std::size_t>(g.firstRow + j)]);
    const int y = g.topMargin + j * g.cellHeight + 1;
    FillGridBack(dc, {totalsX, y, totalsX + 9 * w, y + g.cellHeight - 1});
    for (std::size_t k = 0; k < counts.size(); ++k) {
      // Each count is two characters wide in steps of three. With characters 8 pixels wide the
      // three counts start at 0, 24 and 48 and end by 64, inside the 72 pixels cleared above.
      const int x = totalsX + 3 * static_cast<int>(k) * w;
      DrawGridCount(dc, {x, y, x + 2 * w, y + g.cellHeight - 1}, counts[k]);
    }
  }
}

void PaintGridPaneRow(Canvas& dc, int row, bool selected) {
  const reports::GridRowStart start = reports::BeginGridRowPaint(dc, row, selected);
  // A negative key means there is no row to paint, and nothing else of the pane is touched, not
  // even when the row is the selected one.
  if (start.key < 0) return;
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  PaintGridRowLabel(dc, start.top, start.key, selected);
  PaintGridRowCells(dc, start.top, start.key, selected);
  // The rest belongs to the whole pane and is painted once, with the selected row; painting other
  // rows leaves headers, totals, fields and menu as they were.
  if (!selected) return;
  PaintGridColumnHeaders(dc);
  PaintGridTotals(dc);
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  if (GridWindow().mode == kCommonTeachersMode && (CommonTeachers().viewFlags & kThreeGroups) != 0) {
    // The band starts where the area of the row counts ends: a margin of 60, ten columns of 20,
    // the gap of 3 and nine characters of 8 give x 335.
    PaintThirdGroups(dc, g.leftMargin + columns * g.cellWidth + 3 + 9 * GridCharWidth());
  }
  // Brings the menu into line with the current cell size bounds and with whether a colour table is
  // in use.
  reports::UpdateGridWindowMenu(services::ShellState().workWindow, GridCellSizeBounds(), !NoGridColourTable());
}

}  // namespace

std::string GridCellText(int rowKey, int columnKey, bool& bold) {
  bold = false;
  if (GridWindow().mode == kCommonTeachersMode) {
    const std::uint8_t cell = CommonTeachers().CellAt(rowKey, columnKey);
    // The cell value is itself the character shown; zero stands for an empty cell.
    return cell == 0 ? std::string() : std::string(1, static_cast<char>(cell));
  }
  const TutorshipTable& t = TutorshipGrid();
  const auto pair = static_cast<std::size_t>(t.Pair(rowKey, columnKey));
  const std::uint8_t letter = t.cells[pair];
  // Bold marks the pairs that reach the best value of their row, ties included, and only for the
  // two letters of classes given alone. It is set before the hours are considered, so the hours
  // text can be bold too.
  bold = (letter == kCellTutorAlone || letter == kCellAlone) && t.PairValue(rowKey, columnKey) == t.bestPair[static_cast<std::size_t>(rowKey)];
  // With 3 alone and 1 shared the text is "3-1". A pair with neither falls through to the letters
  // even in the hours view.
  if ((t.viewFlags & kPaintHours) != 0 && (t.alone[pair] != 0 || t.shared[pair] != 0)) {
    return std::to_string(t.alone[pair]) + "-" + std::to_string(t.shared[pair]);
  }
  std::string text = TutorshipCellLetters(rowKey, columnKey);
  // Drops only the first character, so what TutorshipCellLetters puts after it stays visible. The
  // stored letter is unchanged, and the cell keeps its colour.
  if (letter == kCellShared && GridWindow().hideSharedX) text.erase(0, 1);
  return text;
}

int SelectedCellColourSlot() {
  const int row = reports::GridCursorRowKey();
  const int column = reports::GridCursorColumnKey();
  // Returning -1 also without a colour table makes the command that edits the colour of the cell
  // do nothing, as there is no slot to edit.
  if (row < 0 || column < 0 || NoGridColourTable()) return -1;
  return GridLetterSlot(GridCellLetter(row, column));
}

// With a canvas it paints there; with null it takes the canvas of the pane, so a row can be
// repainted outside a paint message. Without a pane it does nothing.
void PaintGridRow(Canvas* canvas, int row, bool selected) {
  if (canvas != nullptr) {
    PaintGridPaneRow(*canvas, row, selected);
    return;
  }
  const platform::WindowHandle pane = platform::ChildById(services::ShellState().workWindow, reports::kGridPaneId);
  if (pane == platform::kNoWindow) return;
  Canvas own = platform::WindowCanvas(pane);
  PaintGridPaneRow(own, row, selected);
}

}  // namespace tutorships

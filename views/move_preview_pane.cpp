/*
 * Works out and draws what putting the moved unit into the current cell would cause. Evaluation is
 * lazy: PaintPreview compares the editor's current cell with the last one evaluated and, when they
 * differ, EvaluatePreviewCell runs the generator's preview and turns its entries into text rows.
 * One static PaneState is shared by evaluation, painting, scrolling and the query functions. Rows
 * are kept in code page 1252, so that one byte is one character in the padding and scrolling sums,
 * and become UTF-8 as they are drawn.
 */
#include "views/move_preview_pane.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/menu_label_text.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/move_internal.h"
#include "views/string_ids.h"
#include "views/teacher_mini_timetable.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr const char* kPreviewPaneClass = "ProgUnisVerEdi";
// Differs from -1, which currentCell holds when no cell is chosen, so the first paint evaluates in
// that case too.
constexpr int kNotEvaluated = -2;
constexpr int kFirstDoubleBandBit = 49;  // "Dobles Fr1X", "Fr3X", "Fr5X"
constexpr int kViewTeacherTimetables = 0x02;
// Five characters of an abbreviation and a space, which makes one scroll step equal to one
// element.
constexpr int kCellChars = 6;        // a column: the unit pane's cell
constexpr int kFixedColumnChars = 17;  // left of the columns
constexpr int kElementColumnChars = 16;  // where a condition's elements start
constexpr const char* kMore = "\xBB";  // "»"

// A row: its left edge (a unit number or a fix letter), the part drawn in
// highlight colours (a condition's code, a unit's element), and the rest.
struct PaneRow {
  std::string left;
  std::string head;
  std::string rest;
  bool elementColumn = false;  // the rest holds a condition's elements
};

struct PaneState {
  int lastCell = kNotEvaluated;
  std::vector<PaneRow> rows;
  std::vector<int> teachersDrawn;      // the mini timetables of the last paint
  std::vector<std::string> rowsDrawn;  // the rows of the last paint, as drawn
  int visibleRows = 1;
  int visibleColumns = 1;
  int firstRow = 0;
  int firstColumn = 0;
};

PaneState& Pane() {
  static PaneState state;
  return state;
}

// Gives exactly five characters, so that the columns line up: a shorter abbreviation is padded
// with spaces, and a kind or element out of range gives five spaces.
std::string PreviewAbbreviation(int kind, int element) {
  if (kind < 0 || kind > 3 || element < 0 || element >= model::ElementCountOfKind(kind)) return "     ";
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text(5, ' ');
  for (std::size_t i = 0; i < 5 && a[i] != 0; ++i) text[i] = static_cast<char>(a[i]);
  return text;
}

// A unit that would leave: its fix letter, its element (or "I"), its place
// and its classes.
PaneRow UnitRow(const generator::PreviewEntry& entry) {
  const int unit = entry.value;
  PaneRow row;
  row.left = std::string(1, model::GetUnitCodeLetter(unit));
  // In a unit entry the code is the kind of the element, apart from the incompatible code, which
  // shows "I" in its place.
  row.head = entry.code == generator::kPreviewIncompatible ? "I    " : PreviewAbbreviation(entry.code, entry.element);
  const int cell = model::UnitCellInWorkingTimetable(unit);
  const int periods = model::PeriodsPerDay();
  if (cell == model::kNoCell) {
    row.rest = "0 0 ";
  } else {
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + cell % periods]);
    // Day and period are shown from 1: with 6 periods a day, cell 8 gives day 2 and period 3, then
    // the period's label in brackets.
    row.rest = std::to_string(cell / periods + 1) + " " + std::to_string(cell % periods + 1) + "(" + std::string(1, label) + ") ";
  }
  model::ForEachUnitEntry(unit, [&](model::ConstWords entryWords, const model::UnpackedUnitEntry& u) {
    row.rest += PreviewAbbreviation(model::kSubjects, u.subject) + ' ' + PreviewAbbreviation(model::kTeachers, u.teacher) + ' ';
    if (u.room != 0 && !EditorOption(kPrefHideRooms)) row.rest += PreviewAbbreviation(model::kRooms, u.room) + ' ';
    model::ForEachGroupOfEntry(entryWords, [&](model::ConstWords, int g) { row.rest += PreviewAbbreviation(model::kGroups, g) + ' '; });
  });
  return row;
}

// The three "Dobles" band conditions end in the digit of the paired band.
std::string WithBandDigit(std::string text, int bit) {
  // Bits 49, 50 and 51 are passed on as 0, 1 and 2; a text that does not end in X has no digit to
  // fill and is returned unchanged.
  if (bit >= kFirstDoubleBandBit && bit < kFirstDoubleBandBit + 3 && !text.empty() && text.back() == 'X') {
    ui::FillDoubleBandDigits(text, bit - kFirstDoubleBandBit);
  }
  return text;
}

// A broken condition: the unit number, its code, then its elements or "- "
// and its name.
PaneRow ConditionRow(const generator::PreviewEntry& entry) {
  const int bit = entry.code - generator::kPreviewConditionBase;
  PaneRow row;
  if (entry.value > 0) row.left = std::to_string(entry.value);
  row.head = WithBandDigit(generator::ConditionCode(bit), bit);
  const model::BaseTables& b = model::Working().base;
  // The stored count is limited to the slots a condition has, which keeps the reads below inside
  // this condition's part of the code table.
  const int count = b.conditionElementCounts.empty() ? 0 : std::min<int>(b.conditionElementCounts[static_cast<std::size_t>(bit)], model::kConditionElementSlots);
  const bool noElements = bit == 31 || bit == 56 || bit >= 93 || bit == 81 || count == 0;
  if (noElements) {
    row.rest = "- " + WithBandDigit(generator::ConditionShortName(bit), bit);
    return row;
  }
  row.elementColumn = true;
  for (int i = 0; i < count; ++i) {
    // The bits above the low twelve are the kind and the low twelve the element: 0x2005 is element
    // 5 of kind 2.
    const int code = b.conditionElementCodes[static_cast<std::size_t>(bit * model::kConditionElementSlots + i)];
    row.rest += PreviewAbbreviation(code >> 12, code & 0xFFF) + ' ';
  }
  return row;
}

PaneRow MessageRow(int id) {
  PaneRow row;
  // Converted to code page 1252 like the other rows, since painting converts the text back to
  // UTF-8.
  row.rest = platform::Cp1252FromUtf8(services::LoadResString(id));
  return row;
}

void EvaluatePreviewCell(int cell) {
  EditorState& e = Editor();
  PaneState& p = Pane();
  // Stored before the early returns, so that a cell outside the week or one that cannot take the
  // chain is not evaluated again at each paint.
  p.lastCell = cell;
  p.rows.clear();
  e.unitsThatWillJump = 0;
  const int periods = model::PeriodsPerDay();
  if (cell < 0 || cell >= model::Working().cellsPerWeek) return;
  int unit = e.movedUnit;
  const int start = MovedChainStartPeriod(unit, cell % periods, cell / periods);
  if (start < 0) {
    p.rows.push_back(MessageRow(kStrChainDoesNotFit));
    return;
  }
  if (model::IsNoClassCell(cell / periods, start)) {
    p.rows.push_back(MessageRow(kStrNoClassCell));
    return;
  }
  generator::Preview().settings.options = (EditorOption(kPrefMoveView, 0x01) ? generator::kPreviewListConditions : 0) |
                                          (EditorOption(kPrefMoveView, 0x02) ? generator::kPreviewCountTeachers : 0);
  model::SetEditorFlag();
  // The preview starts at the chain's start period, which can differ from the cell's: with 6
  // periods a day, cell 14 and start 1 give 12 + 1 = 13. The options go into the shared Preview()
  // before this call, which does not take them as arguments.
  generator::PreviewUnitMove(unit, cell / periods * periods + start);
  const generator::MovePreview& preview = generator::Preview();
  e.unitsThatWillJump = preview.displaced;
  for (int i = 0; i < preview.count; ++i) {
    const generator::PreviewEntry& entry = preview.entries[static_cast<std::size_t>(i)];
    // The codes are tested from the highest range down: messages, then conditions, then units.
    // With the first two tests exchanged, messages would be taken for conditions.
    if (entry.code >= generator::kPreviewFirstMessage) {
      p.rows.push_back(MessageRow(entry.code));
    } else if (entry.code >= generator::kPreviewConditionBase) {
      p.rows.push_back(ConditionRow(entry));
    } else {
      p.rows.push_back(UnitRow(entry));
    }
  }
}

// The mini timetables of the teachers the move changes, in display order,
// left to right from the start (shifted by the pane's scrolling), a new band
// when the next does not fit.
void PaintChangedTeachers(platform::Canvas& dc, platform::Point start, int width) {
  PaneState& p = Pane();
  const generator::MovePreview& preview = generator::Preview();
  // Indices are sorted instead of the teachers, because teacher i owns the block of changedRows
  // that starts at i * cells; sorting the teachers themselves would break that pairing.
  std::vector<std::size_t> order(preview.changedTeachers.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return model::OrderPositionOf(model::kTeachers, preview.changedTeachers[a]) < model::OrderPositionOf(model::kTeachers, preview.changedTeachers[b]);
  });
  MiniTimetableGeometry g;
  g.cellWidth = 3 * FontCharWidth() + 1;
  g.cellHeight = FontLineHeight() + 3;
  const platform::Point size = MiniTimetableSize(g);
  const std::size_t cells = static_cast<std::size_t>(model::CellsPerWeek());
  g.origin = {start.x, start.y + 2};
  for (std::size_t i : order) {
    // The first table of a band is drawn even when it is wider than the pane. With a width of 300
    // and tables of 140, two fit and the third, which would end at 420, starts a new band.
    if (g.origin.x > start.x && g.origin.x - start.x + size.x > width) g.origin = {start.x, g.origin.y + size.y};
    // Ends the drawing instead of reading past the stored rows when there are fewer of them than
    // teachers.
    if ((i + 1) * cells > preview.changedRows.size()) break;
    PaintTeacherMiniTimetable(dc, preview.changedTeachers[i], preview.changedRows.data() + i * cells, g);
    p.teachersDrawn.push_back(preview.changedTeachers[i]);
    g.origin.x += size.x;
  }
}

// After a paint: the box of the units that will jump and the floating cell.
void RepaintJumpBox() {
  // EvaluatePreviewCell may have changed unitsThatWillJump during the paint, so what shows it is
  // refreshed afterwards.
  RepaintIndicatorBoxes();
  if (Editor().floatingCell != platform::kNoWindow) platform::InvalidateWindow(Editor().floatingCell);
}

// The columns of a row's rest, each a unit pane cell wide.
int ColumnsOf(const PaneRow& row) {
  // Rounded up: 12 characters are 2 columns and 13 are 3.
  return (static_cast<int>(row.rest.size()) + kCellChars - 1) / kCellChars;
}

int RowScrollRange() { return std::max(0, static_cast<int>(Pane().rows.size()) - Pane().visibleRows); }

int ColumnScrollRange() {
  int columns = 0;
  for (const PaneRow& row : Pane().rows) columns = std::max(columns, ColumnsOf(row));
  return std::max(0, columns - Pane().visibleColumns);
}

void UpdateScrollBars(platform::WindowHandle window) {
  PaneState& p = Pane();
  // Clamped here because a new evaluation or a larger pane can shrink the ranges below the old
  // positions. Both ranges are at least 0, as std::clamp needs.
  p.firstRow = std::clamp(p.firstRow, 0, RowScrollRange());
  p.firstColumn = std::clamp(p.firstColumn, 0, ColumnScrollRange());
  platform::ScrollBarState bar;
  bar.maximum = RowScrollRange();
  bar.position = p.firstRow;
  platform::SetScrollBar(window, platform::ScrollBarKind::Vertical, bar, false);
  bar.maximum = ColumnScrollRange();
  bar.position = p.firstColumn;
  platform::SetScrollBar(window, platform::ScrollBarKind::Horizontal, bar, false);
}

// One row: the left edge, the head in highlight colours from two
// characters in, the rest after it (a condition's elements from sixteen)
// from the first shown column, "»" when it goes on past the last one.
void PaintPreviewRow(platform::Canvas& dc, const PaneRow& row, int y, int right) {
  PaneState& p = Pane();
  const int cw = FontCharWidth();
  if (!row.left.empty()) dc.TextOut(0, y, platform::Utf8From1252(row.left));
  int x = 2 * cw;
  if (!row.head.empty()) {
    services::SetSystemColours(dc, 1);
    dc.SetBackMode(platform::BackMode::Opaque);
    dc.TextOut(x, y, platform::Utf8From1252(row.head));
    services::SetSystemColours(dc, 0);
    // The rest starts at character 9 at the earliest: a head of 5 would put it at 2 + 6 = 8 and it
    // is moved to 9, while a head of 8 puts it at 11.
    x = std::max(x + static_cast<int>(row.head.size() + 1) * cw, 2 * cw + 7 * cw);
  }
  if (row.elementColumn) x = kElementColumnChars * cw;
  const std::size_t from = static_cast<std::size_t>(p.firstColumn * kCellChars);
  // The left edge and the head stay in place while the rest scrolls. A row shorter than the
  // scrolled part gives an empty text, since substr throws for a start past the end.
  const std::string shown = from < row.rest.size() ? row.rest.substr(from, static_cast<std::size_t>(p.visibleColumns * kCellChars)) : "";
  dc.TextOut(x, y, platform::Utf8From1252(shown));
  std::string drawn = row.head.empty() ? shown : row.head + ' ' + shown;
  if (ColumnsOf(row) > p.firstColumn + p.visibleColumns) {
    dc.TextOut(right - cw, y, platform::Utf8From1252(kMore));
    drawn += kMore;
  }
  p.rowsDrawn.push_back(platform::Utf8From1252(drawn));
}

void PaintPreview(platform::WindowHandle window) {
  const EditorState& e = Editor();
  // Done before the scroll bars are updated, as their ranges depend on the new rows.
  if (MoveUnderWay(e.moveMode) && e.currentCell != Pane().lastCell) EvaluatePreviewCell(e.currentCell);
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  const platform::Rect client = platform::ClientRect(window);
  dc.FillRect(client, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  const platform::Font previous = dc.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(dc, 0);
  const int line = FontLineHeight() + 1;
  PaneState& p = Pane();
  UpdateScrollBars(window);
  p.teachersDrawn.clear();
  p.rowsDrawn.clear();
  for (std::size_t i = static_cast<std::size_t>(p.firstRow); i < p.rows.size(); ++i) {
    const int y = (static_cast<int>(i) - p.firstRow) * line;
    if (y >= client.bottom) break;
    PaintPreviewRow(dc, p.rows[i], y, client.right);
  }
  // Just below the last row and scrolled with it: 4 rows with the second one on top put the
  // teachers 3 lines down.
  const int y = (static_cast<int>(p.rows.size()) - p.firstRow) * line;
  if (EditorOption(kPrefMoveView, kViewTeacherTimetables) && !p.rows.empty()) {
    PaintChangedTeachers(dc, {-p.firstColumn * kCellChars * FontCharWidth(), y}, client.Width());
  }
  dc.SelectFont(previous);
  platform::EndPaint(window, info);
  RepaintJumpBox();
}

void OnSizePreview(platform::WindowHandle window) {
  PaneState& p = Pane();
  const platform::Rect client = platform::ClientRect(window);
  const int cw = std::max(1, FontCharWidth());
  p.visibleRows = std::max(1, client.Height() / std::max(1, FontLineHeight() + 1));
  // Counts whole columns: a pane 57 characters wide has 57 - 17 = 40 left, which holds 6.
  p.visibleColumns = std::max(1, (client.Width() - kFixedColumnChars * cw) / (kCellChars * cw));
  UpdateScrollBars(window);
}

int ScrolledTo(const platform::Message& m, int position, int page, int range) {
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --position; break;
    case platform::ScrollCode::LineDown: ++position; break;
    case platform::ScrollCode::PageUp: position -= page; break;
    case platform::ScrollCode::PageDown: position += page; break;
    case platform::ScrollCode::Top: position = 0; break;
    case platform::ScrollCode::Bottom: position = range; break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: position = m.scrollPosition; break;
    default: break;
  }
  // Brings a page step near an end, or a position taken from the thumb, back into the range.
  return std::clamp(position, 0, range);
}

void OnScrollPreview(const platform::Message& m) {
  PaneState& p = Pane();
  if (m.id == platform::Msg::VScroll) {
    p.firstRow = ScrolledTo(m, p.firstRow, p.visibleRows, RowScrollRange());
  } else {
    p.firstColumn = ScrolledTo(m, p.firstColumn, p.visibleColumns, ColumnScrollRange());
  }
  platform::InvalidateWindow(m.window);
}

std::intptr_t ProgUnisVerEdiWndProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Paint: PaintPreview(m.window); return 0;
    case platform::Msg::Size: OnSizePreview(m.window); return 0;
    case platform::Msg::VScroll: case platform::Msg::HScroll: OnScrollPreview(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

bool RegisterMovePreviewPaneClass() {
  if (platform::WindowClassRegistered(kPreviewPaneClass)) return true;
  platform::WindowClass c;
  c.name = kPreviewPaneClass;
  c.procedure = ProgUnisVerEdiWndProc;
  return platform::RegisterWindowClass(c);
}

void ShowUnitsPaneForMove() {
  EditorState& e = Editor();
  const platform::WindowHandle pane = EditorChild(kMovePreviewPane);
  if (!MoveUnderWay(e.moveMode) || pane == platform::kNoWindow) return;
  if (platform::WindowVisible(pane)) {
    platform::InvalidateWindow(pane);
    return;
  }
  if (HorizontalFormOpen()) platform::MoveWindowTo(pane, CoveredHorizontalArea());
  // Its scroll bars come with it (a bar given to a hidden child shows it).
  platform::ShowWindowScrollBar(pane, platform::ScrollBarKind::Horizontal, true);
  platform::ShowWindowScrollBar(pane, platform::ScrollBarKind::Vertical, true);
  ShowElementLists(false);
  // Forces an evaluation at the first paint, even when the current cell equals the last one
  // evaluated.
  Pane().lastCell = kNotEvaluated;
  const int own = model::UnitCellInWorkingTimetable(e.movedUnit);
  // A unit without a cell of its own has no place to start from, so while the frame holds the
  // mouse the move begins with no current cell, and the evaluation leaves the pane empty.
  if (platform::MouseCaptor() == e.frame && (!model::IsValidUnit(e.movedUnit) || own == model::kNoCell)) e.currentCell = -1;
  platform::ShowWindowAs(pane, platform::ShowMode::ShowNoActivate);
  platform::InvalidateWindow(pane);
}

void HideUnitsPaneAfterMove() {
  const platform::WindowHandle pane = EditorChild(kMovePreviewPane);
  if (pane != platform::kNoWindow) platform::ShowWindowAs(pane, platform::ShowMode::Hide);
  PaneState& p = Pane();
  const int rows = p.visibleRows;
  const int columns = p.visibleColumns;
  // The visible counts are computed in OnSizePreview alone, so they are carried over the reset;
  // otherwise they would stay at 1 until the next size message.
  p = PaneState{};
  p.visibleRows = rows;  // the pane keeps its size
  p.visibleColumns = columns;
}

std::vector<std::string> MovePreviewPaneRows() {
  std::vector<std::string> rows;
  // Gives the whole text whatever the scrolling, but without the left edge.
  for (const PaneRow& row : Pane().rows) rows.push_back(platform::Utf8From1252(row.head.empty() ? row.rest : row.head + ' ' + row.rest));
  return rows;
}

std::vector<int> MovePreviewPaneTeachers() { return Pane().teachersDrawn; }

std::vector<std::string> MovePreviewPaneDrawnRows() { return Pane().rowsDrawn; }

}  // namespace views

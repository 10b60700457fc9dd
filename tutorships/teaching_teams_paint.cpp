// The painting of the teaching teams grid: the lines, each cell with the
// element it shows, the cursor cell with the row label and the column
// header it lights, the cells of the same class in the other groups of the
// team, the status fields, the menu states and the list of the cursor
// class's blocks or units; and the items of that list.
#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/entry_walk.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "tutorships/teaching_teams_window.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace tutorships {
namespace {

using platform::Canvas;
using platform::Rect;

// The no-prefix flag keeps an ampersand in a code or name as a plain character instead of turning
// it into an underline.
constexpr unsigned kLeftText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr unsigned kCentredText = platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr int kStrChooseTarget = 4764;  // "Elija destino: "
constexpr int kStrCursorUnits = 4777;   // "Total unidades cursor: "
constexpr int kTeamCodeChars = 5;
// Byte offsets into the preferences block. DrawTeamEntryItem passes the address at one of them as
// the colour associations of the list.
constexpr int kBlocksListColours = 159;
constexpr int kUnitsListColours = 163;
constexpr const char* kMoreFields = "»";

// At least 1, so that a text metric of zero can't collapse the fields and the menu limits built on
// it.
int W() { return std::max(ui::ElementLists().charWidth, 1); }
int H() { return std::max(ui::ElementLists().textHeight, 1); }
// The width of one code field, 5.5 characters: five for the code and half a one as a gap. With a
// character width of 8 it is 44 pixels.
int HalfField() { return 11 * W() / 2; }

bool TeacherNamesOn() { return services::pref::AnyBit(services::pref::kTeamsViewOptions, services::pref::kTeamsTeacherNames); }
bool SkipEmptyOn() { return services::pref::AnyBit(services::pref::kTeamsViewOptions, services::pref::kTeamsSkipEmptyCells); }

// Style 1 is the highlight, 2 the button face, and any other value the window colour.
platform::ColourRef BrushColour(int style) {
  return platform::SystemColour(style == 1 ? platform::SysColour::Highlight : style == 2 ? platform::SysColour::ButtonFace : platform::SysColour::Window);
}

void FillWith(Canvas& dc, const Rect& r, platform::ColourRef colour) { dc.FillRect(r, platform::SolidBrush(colour)); }

// The element's colours filled into the rectangle; false when none apply.
bool FillElementColours(Canvas& dc, const Rect& r, int kind, int element) {
  // A negative element or one past the end of its kind has no colours. The caller must then fill
  // the rectangle itself, since nothing has been drawn.
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return false;
  // The colours are looked up by the element's position in the order of its kind, not by its
  // index. The call also leaves them set in the canvas, so the fill below reads the background
  // back from there and text drawn afterwards matches it.
  if (ui::SetElementColours(dc, kind, model::OrderPositionOf(kind, element), ui::kViewAlways) < 0) return false;
  FillWith(dc, r, dc.BackColour());
  return true;
}

// Brush and text colours are given apart because an empty cell takes brush 2 with the ordinary
// colours 0, while a cursor cell takes 1 for both.
void FillStyle(Canvas& dc, const Rect& r, int brush, int colours) {
  FillWith(dc, r, BrushColour(brush));
  services::SetSystemColours(dc, colours);
}

// The result is 12 bytes long whatever was formatted, with zero bytes after a short text. The
// callers rely on this length when they cut out characters 0 to 4 and 5 to 9.
std::string TeamCodeLevelText(int kind, int element) {
  char text[16] = {};
  model::FormatCodeLevel(kind, element, text);
  return std::string(text, 12);
}

// The code and, 5.5 widths further while inside, the level; for units in a
// group cell "-" and the unit count after them.
void DrawTeamCodeLevel(Canvas& dc, const Rect& r, int kind, int element, int unitCount) {
  dc.SetBackMode(platform::BackMode::Transparent);
  // With the teacher names option on, the name takes the whole rectangle and neither level nor
  // unit count is drawn.
  if (kind == model::kTeachers && TeacherNamesOn()) {
    char text[48] = {};
    model::FormatNameLevel(kind, element, text);
    Rect box = r;
    dc.DrawText(box, platform::Utf8From1252(std::string(text, 40)), kLeftText);
    return;
  }
  const std::string text = TeamCodeLevelText(kind, element);
  Rect box = r;
  dc.DrawText(box, platform::Utf8From1252(text.substr(0, kTeamCodeChars)), kLeftText);
  // With a character width of 8 and a cell from 1 to 100, the level starts at 45 and the count at
  // 89. In a cell that ends at 64 the count is left out, and in one that ends at 45 or before the
  // level goes too.
  const int second = r.left + HalfField();
  if (second >= r.right) return;
  Rect level{second, r.top, r.right, r.bottom};
  dc.DrawText(level, platform::Utf8From1252(text.substr(kTeamCodeChars, kTeamCodeChars)), kLeftText);
  const int third = second + HalfField();
  if (unitCount <= 0 || third >= r.right) return;
  Rect count{third, r.top, r.right, r.bottom};
  dc.DrawText(count, "-" + std::to_string(unitCount), kCentredText);
}

// Takes positions on the screen, not table indices. The line above the first row belongs to the
// column headers, hence the extra 1 in the heights, and the pixel added at left and top spares the
// grid line. With cells of 60 by 16, row 0 and column 1 give left 61, top 17, right 120, bottom
// 32.
Rect CellRect(int visibleRow, int visibleColumn) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  return {visibleColumn * g.cellWidth + 1, (visibleRow + 1) * g.cellHeight + 1, (visibleColumn + 1) * g.cellWidth,
          (visibleRow + 2) * g.cellHeight};
}

// A header column after the first visible one starts 2 pixels further right.
Rect HeaderShifted(Rect r, int visibleColumn, int column) {
  // A negative key marks the header column of a team. The key is looked up by the table column,
  // while the test for the first place uses the visible one.
  if (visibleColumn > 0 && Teams().columnKeys[static_cast<std::size_t>(column)] < 0) r.left += 2;
  return r;
}

// Zero makes DrawTeamCodeLevel leave the count out, which is wanted for header columns and when
// the grid is built from blocks.
int UnitCountShown(int group, int unitCount) { return TeamsFromUnits() && group >= 0 ? unitCount : 0; }

// Greys the commands that don't apply to the cursor cell. PaintCellOn calls it when it draws that
// cell, so the menu follows the cursor; v and key must belong to the same cell.
void UpdateTeamsMenu(const TeamCell& v, int key) {
  const platform::WindowHandle frame = TeamsFrame();
  const platform::MenuHandle menu = platform::WindowMenu(frame);
  if (menu == platform::kNoMenu) return;
  const TeachingTeamsState& s = Teams();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const bool picked = s.pick >= 0;
  const auto grey = [menu](int id, bool greyed) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), greyed ? platform::ItemEnable::Grey : platform::ItemEnable::Enabled);
  };
  grey(1602, v.element < 0);
  // Greyed both on a header column, whose key is negative, and on the column without group, whose
  // key lies past the last group.
  grey(1601, key < 0 || key >= model::ElementCountOfKind(model::kGroups));
  // These items depend on the view by subjects, where a teacher may be picked and waiting for a
  // target; a pick turns several of them off and may turn on 1484 while the box is hidden.
  if (s.view == kTeamsBySubjects) {
    grey(1310, v.element < 0 || picked);
    grey(1311, !(v.element >= 0 && !TeamsFromUnits() && !picked));
    grey(1603, v.element < 0);
    grey(1620, picked);
    grey(1621, picked);
    grey(1629, v.element < 0 && !picked);
    grey(1484, !(picked && !s.boxShown));
  } else {
    grey(1600, v.element < 0);
  }
  grey(1540, key < 0);
  // A cell may be 4 to 16 characters wide and one to two text lines high. The command that would
  // pass a limit is grey once the limit is reached.
  grey(1532, g.cellWidth >= 16 * W());
  grey(1533, g.cellWidth <= 4 * W());
  grey(1534, g.cellHeight >= 2 * H());
  grey(1535, g.cellHeight <= H());
  grey(1703, s.splitter <= s.splitterMinimum);
  grey(1704, s.splitter >= s.splitterMaximum);
  platform::RedrawMenuBar(frame);
}

// Writes the title only when it differs, so that moving the cursor between cells with the same
// text doesn't make the field redraw. A field window that doesn't exist is skipped.
void SetField(int id, const std::string& text) {
  const platform::WindowHandle field = TeamsChild(id);
  if (field != platform::kNoWindow && platform::WindowTitle(field) != text) platform::SetWindowTitle(field, text);
}

std::string TeamDescription(int kind, int element) {
  // The column without group has a key past the last group, so this test also leaves its group
  // field empty.
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return "";
  char text[160] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

void FillStatusFields(const TeamCell& v, int key) {
  const TeachingTeamsState& s = Teams();
  // While a teacher is picked the field shows the prompt and the first five characters of the
  // code; without a pick it is cleared.
  SetField(kTeamsPickField, s.pick >= 0 ? services::LoadResString(kStrChooseTarget) +
                                              platform::Utf8From1252(TeamCodeLevelText(model::kTeachers, s.pick).substr(0, kTeamCodeChars))
                                        : "");
  SetField(kTeamsRowField, TeamDescription(TeamsRowKind(), v.rowElement));
  SetField(kTeamsGroupField, key >= 0 ? TeamDescription(model::kGroups, key) : "");
  SetField(kTeamsCellField, TeamDescription(TeamsCellKind(), v.element));
  SetField(kTeamsUnitsField, TeamsFromUnits() && v.element >= 0 ? services::LoadResString(kStrCursorUnits) + std::to_string(v.unitCount) : "");
}

// The cursor class's blocks or units, one item per entry.
void FillClassList(const TeamCell& v, int key) {
  const platform::WindowHandle list = TeamsChild(kTeamsListId);
  if (list == platform::kNoWindow) return;
  // Redrawing is held back while the items are replaced, and the list is invalidated once at the
  // end; otherwise each added item could be painted on its own.
  platform::SendMsg(list, [] {
    platform::Message m;
    m.id = platform::Msg::SetRedraw;
    m.flag = false;
    return m;
  }());
  platform::ListReset(list);
  // On an empty cell of a group column, with the skip option on, the command is posted and not
  // sent, so it runs after the current painting instead of moving the cursor in the middle of it.
  if (v.element < 0 && key >= 0 && SkipEmptyOn()) platform::PostMsg(TeamsFrame(), platform::CommandMessage(1539));
  if (v.element >= 0) {
    // The item data is the index into the entries table, which DrawTeamEntryItem reads back. A
    // first entry of 12 with a count of 3 gives items 12, 13 and 14.
    for (int i = v.firstEntry; i < v.firstEntry + v.unitCount; ++i) platform::ListAddItem(list, std::to_string(i), i);
  }
  platform::Message on;
  on.id = platform::Msg::SetRedraw;
  on.flag = true;
  platform::SendMsg(list, on);
  platform::InvalidateWindow(list);
}

// Writes the cursor position into the corner left of the column headers. Table row 0 and column 3
// read "2-4".
void DrawCursorLabel(Canvas& dc, int row, int column) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  Rect r{0, 0, g.cellWidth - 1, g.cellHeight};
  FillStyle(dc, r, 0, 0);
  dc.SetBackMode(platform::BackMode::Transparent);
  dc.DrawText(r, std::to_string(row + 2) + "-" + std::to_string(column + 1), kCentredText);
}

// Paints the label of the cell's row in the header column of its team, in the cursor colours or
// back in its own.
void PaintRowLabel(Canvas& dc, int visibleRow, int column, const TeamCell& v, int mode) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int h = TeamHeaderColumn(column);
  // The header may have been scrolled out on the left while the cell itself is still visible; then
  // there is no label to paint.
  const int visible = h - g.firstColumn;
  if (visible < 0 || visible >= g.visibleColumns) return;
  const Rect r = HeaderShifted(CellRect(visibleRow, visible), visible, h);
  if (v.rowElement < 0) {
    FillWith(dc, r, BrushColour(mode == kCellCursor ? 1 : 2));
    return;
  }
  if (mode == kCellCursor) FillStyle(dc, r, 1, 1);
  else if (!FillElementColours(dc, r, TeamsRowKind(), v.rowElement)) FillStyle(dc, r, 0, 0);
  // A row that repeats the element gets the colour but no text, so the code stands once beside its
  // run of rows.
  if (v.repeat == 0) DrawTeamCodeLevel(dc, r, TeamsRowKind(), v.rowElement, 0);
}

// Whether the cell of (row, column) holds the same class as the first entry.
bool SameClass(const TeamCell& other, const TeamCell& v) {
  // An element of the other cell isn't enough, since its first entry is used as an index below.
  // The first entry of v must be valid too: PaintCellOn gets here only when v has an element.
  if (other.element != v.element || other.firstEntry < 0) return false;
  const TeamEntry& a = Teams().entries[static_cast<std::size_t>(other.firstEntry)];
  const TeamEntry& b = Teams().entries[static_cast<std::size_t>(v.firstEntry)];
  // For blocks the class is one entry of one record, so the record number and the offset within it
  // must both agree.
  if (!TeamsFromUnits()) return a.number == b.number && a.entryOffset == b.entryOffset;
  const auto& c = Teams().clusters;
  // For units, different unit numbers may belong to one cluster, so clusters are compared together
  // with the occurrence. A number outside the table counts as cluster 0.
  const auto cluster = [&c](int unit) { return unit >= 0 && static_cast<std::size_t>(unit) < c.size() ? c[static_cast<std::size_t>(unit)] : 0; };
  return cluster(a.number) == cluster(b.number) && a.occurrence == b.occurrence;
}

// The groups of the class, read from the first entry of the cell that has groups. The walk ends at
// the end word, and the table end is passed along as the limit of the reading.
std::vector<int> ClassGroups(const TeamCell& v) {
  const TeamEntry& e = Teams().entries[static_cast<std::size_t>(v.firstEntry)];
  std::vector<int> groups;
  const model::ConstWords words = TeamEntryWords(e);
  const std::uint8_t* end = model::ListTableEnd(words);
  for (model::ConstWords g = model::FirstEntryWithGroups(const_cast<model::Words>(words)); model::BoundedWord(g, end) != model::kEndWord;
       g += model::kWordBytes) {
    groups.push_back(model::WordAt(g, 0));
  }
  return groups;
}

// The cells of the same class in the other groups of the class, lit with
// the cursor and back to their colours when it leaves.
void PaintRelatedCells(Canvas& dc, int row, int column, const TeamCell& v, int mode) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  std::vector<int> marked = ClassGroups(v);
  const int own = Teams().columnKeys[static_cast<std::size_t>(column)];
  // The column's own group needs no second painting. A class with this one group leaves the list
  // empty, and the search through the grid is spared.
  marked.erase(std::remove(marked.begin(), marked.end(), own), marked.end());
  if (marked.empty()) return;
  // Near the right or bottom edge fewer cells exist than fit. With room for 10 columns, 24 in all
  // and column 18 first, 6 are looked at.
  const int visibleColumns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  const int visibleRows = std::min(g.visibleRows, Teams().rowCount - g.firstRow);
  for (int b = 0; b < visibleColumns; ++b) {
    const int s = g.firstColumn + b;
    const int key = Teams().columnKeys[static_cast<std::size_t>(s)];
    if (key < 0 || std::find(marked.begin(), marked.end(), key) == marked.end()) continue;
    for (int a = 0; a < visibleRows; ++a) {
      const int r2 = g.firstRow + a;
      if (r2 == row && s == column) continue;
      const TeamCell other = GetTeamCell(r2, s);
      // The same class may also stand under another row element, so the row element has to agree
      // as well.
      if (other.rowElement != v.rowElement || !SameClass(other, v)) continue;
      const Rect r = CellRect(a, b);
      // Related cells use the first entry of the colour table and not the highlight, which tells
      // them apart from the cursor cell. The mask keeps the three colour bytes of the stored
      // value.
      if (mode == kCellCursor) {
        const platform::ColourRef colour = ui::ColourTableEntry(0, 0);
        FillWith(dc, r, colour);
        dc.SetBackColour(colour);
        dc.SetTextColour(services::ShellState().cursorTextColours[0] & 0xFFFFFF);
      } else if (!FillElementColours(dc, r, TeamsCellKind(), v.element)) {
        FillStyle(dc, r, 0, 0);
      }
      // The count comes from the other cell, because its number of units may differ from that at
      // the cursor.
      DrawTeamCodeLevel(dc, r, TeamsCellKind(), other.element, UnitCountShown(key, other.unitCount));
    }
  }
}

void PaintColumnHeader(Canvas& dc, int visibleColumn, int key, int mode) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const Rect r{visibleColumn * g.cellWidth + 1, 0, (visibleColumn + 1) * g.cellWidth, g.cellHeight};
  // The highlight needs both the cursor mode and the cursor's column; in the other modes the
  // header gets its group colours, which also clears an earlier highlight.
  if (mode == kCellCursor && visibleColumn == g.cursorColumn) FillStyle(dc, r, 1, 1);
  else if (!FillElementColours(dc, r, model::kGroups, key)) FillStyle(dc, r, 0, 0);
  if (key >= model::ElementCountOfKind(model::kGroups)) {
    Rect box = r;
    dc.SetBackMode(platform::BackMode::Transparent);
    dc.DrawText(box, services::LoadResString(kStrTeamsNoGroup), kLeftText);
    return;
  }
  DrawTeamCodeLevel(dc, r, model::kGroups, key, 0);
}

// Paints one cell from its visible position and, depending on the mode, what hangs on it: the
// cursor mode also updates menu, fields and list, and both it and the mode for losing the cursor
// repaint the row label and the related cells.
void PaintCellOn(Canvas& dc, int a, int b, int mode) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const TeachingTeamsState& s = Teams();
  const int r = g.firstRow + a;
  const int c = g.firstColumn + b;
  // The cursor or a repaint may point outside the table, so this has to come before the key and
  // the cell are read.
  if (a < 0 || b < 0 || c >= static_cast<int>(s.columnKeys.size()) || r >= s.rowCount) return;
  dc.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(dc, 0);
  const int key = s.columnKeys[static_cast<std::size_t>(c)];
  const TeamCell v = GetTeamCell(r, c);
  // A header column shows the row element itself; the other columns show the cell element.
  const int kind = key < 0 ? TeamsRowKind() : TeamsCellKind();
  const int x = key < 0 ? v.rowElement : v.element;
  const Rect rect = HeaderShifted(CellRect(a, b), b, c);
  // State 1 is the cursor cell, 2 an empty one and 0 an ordinary one. The cursor wins over empty,
  // so an empty cell under the cursor is still highlighted.
  int state = mode == kCellCursor && b == g.cursorColumn ? 1 : 0;
  if (state == 0 && x < 0) state = 2;
  // The element colours are tried only in state 0. If none apply, the same call fills with the
  // window colour.
  if (state != 0 || !FillElementColours(dc, rect, kind, x)) FillStyle(dc, rect, state, state == 1 ? 1 : 0);
  if (x >= 0 && (key >= 0 || v.repeat == 0)) DrawTeamCodeLevel(dc, rect, kind, x, UnitCountShown(key, v.unitCount));
  if (state == 1) {
    UpdateTeamsMenu(v, key);
    DrawCursorLabel(dc, r, c);
    FillStatusFields(v, key);
    FillClassList(v, key);
  }
  if (mode == kCellLosesCursor || mode == kCellCursor) {
    PaintRowLabel(dc, a, c, v, mode);
    if (v.element >= 0) PaintRelatedCells(dc, r, c, v, mode);
  }
  // The cells of the cursor row are not plain, so a full repaint draws the column headers through
  // them, once for each group column.
  if (mode != kCellPlain && key >= 0) PaintColumnHeader(dc, b, key, mode);
  services::SetSystemColours(dc, 0);
}

// Lists a record's fields as subject, teacher, room and then the groups, entry after entry.
// OwnCellField counts in this same order, so a change here must be made there too.
std::vector<std::pair<int, int>> RecordFields(int number) {
  std::vector<std::pair<int, int>> fields;  // kind, element; the entry's first field index kept apart
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, Teams().source), [&](model::ConstWords at, const model::UnpackedUnitEntry& e) {
    fields.emplace_back(model::kSubjects, e.subject);
    fields.emplace_back(model::kTeachers, e.teacher);
    fields.emplace_back(model::kRooms, e.room);
    model::ForEachGroupOfEntry(at, [&](model::ConstWords, int group) { fields.emplace_back(model::kGroups, group); });
    return true;
  });
  return fields;
}

// The index of the item's own cell field among the record's fields.
int OwnCellField(const TeamEntry& e) {
  int index = 0;
  int found = -1;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(e.number, Teams().source), [&](model::ConstWords at, const model::UnpackedUnitEntry&) {
    // The item's entry is known by its offset from the start of the record. If the first entry has
    // two groups it takes five fields, so a teacher cell in the second has index 5 + 1 = 6. When
    // no entry matches, -1 remains and no field is highlighted.
    if (at - model::EntriesOfUnitOrBlock(e.number, Teams().source) == e.entryOffset) {
      found = index + (TeamsCellKind() == model::kSubjects ? 0 : 1);
      return false;
    }
    index += 3;
    model::ForEachGroupOfEntry(at, [&](model::ConstWords, int) { ++index; });
    return true;
  });
  return found;
}

}  // namespace

// With a null canvas the cell is drawn straight to the pane, for cursor moves outside a paint;
// without a pane nothing happens.
void PaintTeamCell(Canvas* canvas, int visibleRow, int visibleColumn, int mode) {
  if (canvas != nullptr) {
    PaintCellOn(*canvas, visibleRow, visibleColumn, mode);
    return;
  }
  const platform::WindowHandle pane = TeamsPane();
  if (pane == platform::kNoWindow) return;
  Canvas own = platform::WindowCanvas(pane);
  PaintCellOn(own, visibleRow, visibleColumn, mode);
}

void PaintTeamPane(Canvas& dc) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  const int rows = std::min(g.visibleRows, Teams().rowCount - g.firstRow);
  dc.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(dc, 0);
  ui::DrawDayHourGrid(dc, 0, 0, g.cellWidth, g.cellHeight, columns, 1, ui::kGridCrossTotals, ui::kGridNoPeriods);
  for (int i = 0; i < rows; ++i) {
    ui::DrawDayHourGrid(dc, 0, (i + 1) * g.cellHeight, g.cellWidth, g.cellHeight, columns, 1, ui::kGridCrossTotals, ui::kGridNoPeriods);
    for (int j = 0; j < columns; ++j) PaintCellOn(dc, i, j, i == g.cursorRow ? kCellCursorRow : kCellPlain);
  }
  // The cursor cell comes last because it also lights its label, header and related cells, which
  // the loop above would otherwise paint over.
  PaintCellOn(dc, g.cursorRow, g.cursorColumn, kCellCursor);
}

void DrawTeamEntryItem(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  Canvas& dc = *item.canvas;
  // The row is cleared before the index is checked, so an item whose entry or record number is out
  // of range shows as a blank line.
  FillWith(dc, item.rect, BrushColour(0));
  const auto& entries = Teams().entries;
  const int index = static_cast<int>(item.itemData);
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  const TeamEntry& e = entries[static_cast<std::size_t>(index)];
  // Record numbers start at 1, unlike the entry index checked above.
  if (e.number < 1 || e.number > TeamsRecordCount()) return;
  dc.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(dc, 0);
  const int w = W();
  Rect number{item.rect.left, item.rect.top, item.rect.left + HalfField(), item.rect.bottom};
  ui::DrawNumberLeft(dc, number, static_cast<std::uint32_t>(e.number));
  const std::vector<std::pair<int, int>> fields = RecordFields(e.number);
  const int own = OwnCellField(e);
  const std::uint8_t* associations = services::ShellState().preferences.data() + (TeamsFromUnits() ? kUnitsListColours : kBlocksListColours);
  int right = number.right;
  int shown = 0;
  // One place is kept for the mark that more fields follow: if 6 fit, 5 are shown and the mark
  // takes the sixth. At least one field is shown even in a very narrow list.
  const int most = std::max(Teams().listFieldsThatFit - 1, 1);
  const platform::WindowHandle bar = TeamsChild(kTeamsListBarId);
  // The bar scrolls by whole fields, so its position is the index of the first one drawn; the
  // record number stays in place.
  const int firstField = bar == platform::kNoWindow ? 0 : std::max(platform::ScrollControlPosition(bar), 0);
  for (int i = firstField; i < static_cast<int>(fields.size()); ++i) {
    // Each field advances by 6 character widths, half a one of gap and 5.5 of box. With a width of
    // 8 and the number ending at 44, the boxes run from 48 to 92 and from 96 to 140.
    const Rect box{right + w / 2, item.rect.top, right + w / 2 + HalfField(), item.rect.bottom};
    if (shown == most) {
      services::SetSystemColours(dc, 0);
      Rect more = box;
      dc.DrawText(more, kMoreFields, kLeftText);
      break;
    }
    const auto [kind, element] = fields[static_cast<std::size_t>(i)];
    if (i == own) {
      FillStyle(dc, box, 1, 1);
    } else if (element >= 0 && element < model::ElementCountOfKind(kind) &&
               ui::SetElementColours(dc, kind, model::OrderPositionOf(kind, element), ui::kViewDialogs, associations) >= 0) {
      FillWith(dc, box, dc.BackColour());
    } else {
      services::SetSystemColours(dc, 0);
    }
    // A field without a valid element draws no text but still takes its place, so the fields keep
    // their order and the count of shown ones stays right.
    if (element >= 0 && element < model::ElementCountOfKind(kind)) {
      Rect text = box;
      dc.DrawText(text, platform::Utf8From1252(TeamCodeLevelText(kind, element).substr(0, kTeamCodeChars)), kLeftText);
    }
    right = box.right;
    ++shown;
  }
  services::SetSystemColours(dc, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) dc.DrawFocusRect(item.rect);
}

}  // namespace tutorships

// The grid pane of "Asignaturas profesor-grupo": the cell size kept in the
// preferences, how many rows and columns fit, the painting of a row (the
// teacher's label, the cells "assigned-open" or the subjects' abbreviations
// in the colour of their sum, and for the selected row the group headers,
// the header fields and the menu), and the tip of a cell.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "reports/teacher_group_cells.h"
#include "reports/teacher_group_window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::Canvas;
using platform::Rect;
using platform::WindowHandle;

// Lays out and paints the teacher-group grid and builds the text of its cells and tips. Cell sizes
// go from the preferences through ApplyProGruCellSize to the shared grid, and LayoutProGruGrid
// then fits the rows and columns to the pane. PaintProGruRow is the row painter handed to that
// shared grid; painting the selected row also refreshes the header fields and the menu. Cell and
// tip texts stay in Windows-1252 until they are drawn or shown. Texts that list subjects need
// ComputeProGruCell first, as they read the lists it leaves behind.
constexpr int kProGruPositionField = 100;
constexpr int kProGruDescriptionField = 200;
constexpr int kStrProGruSubgroups = 928;   // "Subgrupos: "
constexpr int kStrProGruAssigned = 17861;  // "Asignadas: "
constexpr int kStrProGruOpen = 18500;      // "Por asignar: "
constexpr int kStrProGruBackground = 12510;  // its first six characters: "Fondo "
constexpr std::size_t kProGruBackgroundChars = 6;
// Counted in Windows-1252 bytes; a tip that has reached this length goes without its background
// line.
constexpr std::size_t kProGruLongTip = 400;
constexpr unsigned kProGruOneLine = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextCentre | platform::kTextNoPrefix;
constexpr unsigned kProGruTwoLines = platform::kTextCentre | platform::kTextNoPrefix;

// The result is still Windows-1252, so callers convert it before giving it to a control.
std::string ProGruDescription(int kind, int element) {
  char text[256] = {};
  model::DescribeElement(element, kind, text);
  return text;
}

void SetProGruField(int id, const std::string& text) {
  const WindowHandle field = platform::ChildById(services::ShellState().workWindow, id);
  if (field != platform::kNoWindow) platform::SetWindowTitle(field, text);
}

// The header fields of the selected cell and the items it decides.
void FillProGruHeaderFields(int teacher, int group) {
  const ReportGrid& g = CurrentReportGrid();
  // The cursor is kept relative to the first visible row and both count from 0: firstRow 10 and
  // cursorRow 2 show "13". The column works the same way.
  SetProGruField(kProGruPositionField, std::to_string(g.firstRow + g.cursorRow + 1));
  SetProGruField(kProGruPositionField + 1, std::to_string(g.firstColumn + g.cursorColumn + 1));
  SetProGruField(kProGruDescriptionField, platform::Utf8From1252(ProGruDescription(model::kTeachers, teacher)));
  SetProGruField(kProGruDescriptionField + 1, platform::Utf8From1252(ProGruDescription(model::kGroups, group)));
  const platform::MenuHandle menu = platform::WindowMenu(services::ShellState().workWindow);
  // The same sum that EditProGruCell tests, so the menu item is grey exactly where editing would
  // do nothing.
  const bool anything = ProGruCount(kProGruAssigned, teacher, group) + ProGruCount(kProGruOpen, teacher, group) > 0;
  if (menu != platform::kNoMenu) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(1591), anything ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  }
}

// The background is prepared even for a cell whose text is held back by ProGruCellShown, so no
// earlier picture remains there. The selection frame comes last, over the text, and is left out
// when no colour table is chosen.
void PaintProGruCell(Canvas& dc, const Rect& cell, int teacher, int group, bool cursor) {
  const int table = ProGruColourTable();
  PrepareCrossCell(dc, cell, ProGruCellColourIndex(teacher, group, table), cursor);
  if (ProGruCellShown(teacher, group, ProGruOnlyPendingView())) {
    Rect box = cell;
    dc.DrawText(box, platform::Utf8From1252(ProGruCellDisplay(teacher, group)), ProGruAbbreviationView() ? kProGruTwoLines : kProGruOneLine);
  }
  if (cursor && table != kProGruNoColourTable) ui::DrawSelectionFrame(dc, cell, 0);
}

}  // namespace

// These three read the preferences on each call, so a changed preference takes effect at the next
// painting without being passed on.
bool ProGruOnlyPendingView() { return services::pref::AnyBit(kPrefProGruView, kProGruOnlyPending); }
bool ProGruAbbreviationView() { return services::pref::AnyBit(kPrefProGruView, kProGruAbbreviations); }
int ProGruColourTable() { return services::pref::Byte(kPrefProGruColourTable); }

GridCellBounds ProGruCellBounds() {
  const int cw = CrossCharWidth();
  const int lh = CrossLineHeight();
  return {3 * cw, 15 * cw, lh, 2 * lh + 1};
}

void ApplyProGruCellSize() {
  const GridCellBounds b = ProGruCellBounds();
  const int cw = CrossCharWidth();
  const int lh = CrossLineHeight();
  int width = services::pref::Int16(kPrefProGruCellWidth);
  int height = services::pref::Int16(kPrefProGruCellHeight);
  // A size out of bounds goes back to the default and isn't clamped: with characters 8 wide, a
  // stored 200 becomes 32, not 120. The preference itself is left as it was.
  if (width < b.minWidth || width > b.maxWidth) width = 4 * cw;
  if (height < b.minHeight || height > b.maxHeight) height = lh + 1;
  SetCrossGridCells(width, height);
}

// The two-line height must be stored before ApplyProGruCellSize, which reads it back, and the
// layout must come last because it depends on the new cell size. With abbreviations off the stored
// height is left alone.
void ApplyAbbreviationRowHeight() {
  if (ProGruAbbreviationView()) services::pref::SetInt16(kPrefProGruCellHeight, ProGruCellBounds().maxHeight);
  ApplyProGruCellSize();
  LayoutProGruGrid();
}

void LayoutProGruGrid() {
  FitGridToPane(CrossPane(), CrossCharWidth(), CrossLineHeight());
}

// In the abbreviation view this overwrites the shared lists of the last computed cell. The result
// has two lines, assigned above open, and so needs a text format without the single-line flag.
std::string ProGruCellDisplay(int teacher, int group) {
  if (!ProGruAbbreviationView()) return ProGruCellText(teacher, group);
  ComputeProGruCell(teacher, group);
  return ProGruListAbbreviations(kProGruAssigned) + "\n" + ProGruListAbbreviations(kProGruOpen);
}

void PaintProGruRow(Canvas& dc, int row, bool selected) {
  const GridRowStart start = BeginGridRowPaint(dc, row, selected);
  if (start.key < 0) return;
  const ReportGrid& g = CurrentReportGrid();
  const int teacher = start.key;
  const int top = start.top;
  PaintCrossRowHeader(dc, top, teacher, selected);
  // The second test matters near the right end: with 20 columns, firstColumn 15 and 8 visible,
  // just 5 cells are painted.
  for (int i = 0; i < g.visibleColumns && g.firstColumn + i < g.ColumnCount(); ++i) {
    const int group = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    const bool cursor = selected && i == g.cursorColumn;
    PaintProGruCell(dc, CrossCellRect(i, top), teacher, group, cursor);
    // The fields change as a side effect of painting, so a moved cursor shows up in them once its
    // row is repainted.
    if (cursor) FillProGruHeaderFields(teacher, group);
  }
  // Column headers and menu depend on the selection, so the other rows skip them.
  if (!selected) return;
  PaintCrossColumnHeaders(dc);
  UpdateGridWindowMenu(services::ShellState().workWindow, ProGruCellBounds(), ProGruColourTable() < kProGruNoColourTable);
}

// Takes the group before the teacher, the reverse of the cell functions; both are plain ints, so
// the compiler won't notice a swap. The result is empty if either has no description.
std::string ProGruCellTipText(int group, int teacher) {
  const std::string groupText = ProGruDescription(model::kGroups, group);
  const std::string teacherText = ProGruDescription(model::kTeachers, teacher);
  if (groupText.empty() || teacherText.empty()) return {};
  std::string text = groupText;
  const std::string subgroups = model::FormatSubgroupList(group);
  // Resource strings arrive as UTF-8 and are brought to Windows-1252 to match the rest of the
  // text.
  if (!subgroups.empty()) text += "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrProGruSubgroups)) + subgroups;
  text += "\n" + teacherText;
  // The two lines below are given no group: they list whatever cell was computed last, so this
  // call has to come directly before them.
  ComputeProGruCell(teacher, group);
  text += "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrProGruAssigned)) + ProGruListSubjectPairs(kProGruAssigned, teacher);
  text += "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrProGruOpen)) + ProGruListSubjectPairs(kProGruOpen, teacher);
  const int slot = ProGruCellColourIndex(teacher, group, ProGruColourTable());
  if (slot < 0 || text.size() >= kProGruLongTip) return text;
  const bool selected = teacher == GridCursorRowKey() && group == GridCursorColumnKey();
  text += "\n" + platform::Cp1252FromUtf8(services::LoadResString(kStrProGruBackground)).substr(0, kProGruBackgroundChars);
  // Slots count from 0 and are shown from 1: slot 4 reads "5", or "1 (5)" on the selected cell. A
  // negative slot has already returned without this line.
  text += selected ? "1 (" + std::to_string(slot + 1) + ")" : std::to_string(slot + 1);
  return text;
}

void ShowProGruCellTip(WindowHandle pane, int group, int teacher, int x, int y) {
  // A tip already on screen is kept, not replaced.
  if (!ui::HoverTipShown().empty()) return;
  const std::string text = ProGruCellTipText(group, teacher);
  if (!text.empty()) ui::ShowTextTip(pane, {x, y}, ui::kTipWidthLimit, platform::Utf8From1252(text));
}

}  // namespace reports

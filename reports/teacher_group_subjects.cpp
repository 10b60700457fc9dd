// The window "Asignaturas profesor-grupo" (ProgHorProGrupos) and its grid
// pane (ProgHorProGruCuadro): teachers down, the chosen groups across, each
// cell "assigned-open"; a double click, Return or "Editar..." opens the
// cell's entries, "Asignar más de 1 asignatura profesor..." assigns
// automatically.
#include "reports/teacher_group_subjects.h"

#include <algorithm>
#include <string>

#include "model/fields/occurrence_index.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_window_frame.h"
#include "reports/teacher_group_auto.h"
#include "reports/teacher_group_cells.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_selection.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kProGruClass = "ProgHorProGrupos";
constexpr const char* kProGruPaneClass = "ProgHorProGruCuadro";
constexpr int kStrProGruTitle = 4231;
constexpr int kStrProGruChooseGroups = 17862;  // "Elija grupos"
constexpr int kStrProGruTeacherTotal = 17863;  // "Total prof.:"
constexpr int kStrProGruGroupTotal = 17864;    // "Total grup.:"
constexpr int kProGruUndo = 49;
constexpr int kPrefProGruCellWidth = 32;       // signed 16-bit pixels (settings file 2581)
constexpr int kPrefProGruCellHeight = 34;
constexpr int kPrefProGruColourTable = 172;    // 0..3, 4 none
constexpr int kPrefProGruView = 173;
constexpr std::uint8_t kProGruOnlyPending = 0x01;
constexpr int kProGruPositionId = 100;
constexpr int kProGruDescriptionId = 200;
constexpr int kProGruCountId = 300;
constexpr int kProGruLabelId = 500;
constexpr int kProGruLabelChars = 11;
constexpr int kProGruHeaderChars = 5;
constexpr unsigned kProGruCellText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextCentre | platform::kTextNoPrefix;

int ProGruCharWidth() { return std::max(services::ShellState().fonts.fixedCharWidth, 1); }
int ProGruLineHeight() { return std::max(services::ShellState().fonts.fixedLineHeight, 1); }
int ProGruControlHeight() { return ProGruLineHeight() + 2; }
WindowHandle ProGruPane() { return platform::ChildById(services::ShellState().workWindow, kGridPaneId); }

ReportWindowSpec ProGruSpec() {
  ReportWindowSpec spec;
  spec.className = kProGruClass;
  spec.caption = services::LoadResString(kStrProGruTitle);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.placementRecord = kTeacherGroupSubjectsWindowKind;
  spec.command = kTeacherGroupSubjectsCommand;
  spec.accelerators = kProGruClass;
  return spec;
}

// The saved cell size within its bounds and the grid's margins.
void ApplyProGruCellSize() {
  const int cw = ProGruCharWidth();
  const int lh = ProGruLineHeight();
  int width = services::pref::Int16(kPrefProGruCellWidth);
  int height = services::pref::Int16(kPrefProGruCellHeight);
  if (width < 3 * cw || width > 15 * cw) width = 4 * cw;
  if (height < lh || height > 2 * lh + 1) height = lh + 1;
  ReportGrid& g = CurrentReportGrid();
  g.leftMargin = 21 * cw / 2 + 1;
  g.topMargin = 5 * lh + 1;
  g.cellWidth = width;
  g.cellHeight = height;
}

void LayoutProGruGrid() {
  const WindowHandle pane = ProGruPane();
  if (pane == platform::kNoWindow) return;
  ReportGrid& g = CurrentReportGrid();
  const platform::Rect client = platform::ClientRect(pane);
  const int bar = platform::ScrollBarThickness();
  g.visibleRows = std::clamp((client.bottom - g.topMargin - ProGruLineHeight() - bar) / std::max(g.cellHeight, 1), 1, std::max(g.RowCount(), 1));
  g.visibleColumns =
      std::clamp((client.right - ProGruCharWidth() - g.leftMargin - bar) / std::max(g.cellWidth, 1), 1, std::max(g.ColumnCount(), 1));
  SetGridScrollRanges();
  platform::InvalidateWindow(pane);
}

bool ProGruOnlyPendingView() { return services::pref::AnyBit(kPrefProGruView, kProGruOnlyPending); }

std::string ProGruElementText(int kind, int element, bool describe) {
  char text[256] = {};
  if (describe) model::DescribeElement(element, kind, text);
  else model::FormatCodeLevel(kind, element, text);
  return platform::Utf8From1252(text);
}

int ProGruSelectedTeacher() {
  const ReportGrid& g = CurrentReportGrid();
  const int row = g.firstRow + g.cursorRow;
  return g.cursorRow < 0 || row >= g.RowCount() ? -1 : g.rowKeys[static_cast<std::size_t>(row)];
}

int ProGruSelectedGroup() {
  const ReportGrid& g = CurrentReportGrid();
  const int column = g.firstColumn + g.cursorColumn;
  return column < 0 || column >= g.ColumnCount() ? -1 : g.columnKeys[static_cast<std::size_t>(column)];
}

void FillProGruHeaderFields(WindowHandle w) {
  const ReportGrid& g = CurrentReportGrid();
  const int teacher = ProGruSelectedTeacher();
  const int group = ProGruSelectedGroup();
  platform::SetWindowTitle(platform::ChildById(w, kProGruCountId), std::to_string(g.RowCount()));
  platform::SetWindowTitle(platform::ChildById(w, kProGruCountId + 1), std::to_string(g.ColumnCount()));
  if (teacher < 0 || group < 0) return;
  platform::SetWindowTitle(platform::ChildById(w, kProGruPositionId), std::to_string(g.firstRow + g.cursorRow + 1));
  platform::SetWindowTitle(platform::ChildById(w, kProGruPositionId + 1), std::to_string(g.firstColumn + g.cursorColumn + 1));
  platform::SetWindowTitle(platform::ChildById(w, kProGruDescriptionId), ProGruElementText(model::kTeachers, teacher, true));
  platform::SetWindowTitle(platform::ChildById(w, kProGruDescriptionId + 1), ProGruElementText(model::kGroups, group, true));
  const platform::MenuHandle menu = platform::WindowMenu(w);
  const bool anything = ProGruCount(kProGruAssigned, teacher, group) + ProGruCount(kProGruOpen, teacher, group) > 0;
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(1591), anything ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
}

void PaintProGruCell(platform::Canvas& dc, const platform::Rect& cell, int teacher, int group, bool cursor) {
  const int table = services::pref::Byte(kPrefProGruColourTable);
  const int slot = ProGruCellColourIndex(teacher, group, table);
  if (slot >= 0) {
    dc.SetBackColour(ui::ColourTableEntry(table, cursor ? 0 : slot));
    dc.SetTextColour(0);
  } else {
    services::SetSystemColours(dc, cursor ? 1 : 0);
  }
  dc.FillRect(cell, platform::SolidBrush(dc.BackColour()));
  platform::Rect box = cell;
  if (ProGruCellShown(teacher, group, ProGruOnlyPendingView())) dc.DrawText(box, ProGruCellText(teacher, group), kProGruCellText);
  if (cursor && slot >= 0) dc.FrameRect(cell, platform::SolidBrush(0));
}

// The group headers over the visible columns: the abbreviation's first
// characters one per line.
void PaintProGruHeaders(platform::Canvas& dc) {
  const ReportGrid& g = CurrentReportGrid();
  const int lh = ProGruLineHeight();
  for (int i = 0; i < g.visibleColumns && g.firstColumn + i < g.ColumnCount(); ++i) {
    const int group = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    services::SetSystemColours(dc, i == g.cursorColumn ? 1 : 0);
    const std::string code = platform::Utf8From1252(std::string(reinterpret_cast<const char*>(model::ElementRecordAt(model::kGroups, group)), kProGruHeaderChars));
    const int x = g.leftMargin + i * g.cellWidth;
    for (int k = 0; k < kProGruHeaderChars && k < static_cast<int>(code.size()); ++k) {
      platform::Rect box{x, k * lh, x + g.cellWidth, (k + 1) * lh};
      dc.DrawText(box, code.substr(static_cast<std::size_t>(k), 1), kProGruCellText);
    }
  }
  services::SetSystemColours(dc, 0);
}

void PaintProGruRow(platform::Canvas& dc, int row, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  if (g.firstRow + row >= g.RowCount()) return;
  const int teacher = g.rowKeys[static_cast<std::size_t>(g.firstRow + row)];
  const int top = g.topMargin + row * g.cellHeight;
  services::SetSystemColours(dc, selected ? 1 : 0);
  platform::Rect label{0, top, g.leftMargin, top + g.cellHeight};
  dc.FillRect(label, platform::SolidBrush(dc.BackColour()));
  dc.DrawText(label, ProGruElementText(model::kTeachers, teacher, false).substr(0, kProGruLabelChars),
              platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  for (int i = 0; i < g.visibleColumns && g.firstColumn + i < g.ColumnCount(); ++i) {
    const int x = g.leftMargin + i * g.cellWidth;
    const platform::Rect cell{x + 1, top + 1, x + g.cellWidth, top + g.cellHeight};
    PaintProGruCell(dc, cell, teacher, g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)], selected && i == g.cursorColumn);
  }
  services::SetSystemColours(dc, 0);
}

void OnPaintProGruPane(WindowHandle pane) {
  const ReportGrid& g = CurrentReportGrid();
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(pane, info);
  dc.SelectFont(services::ShellState().fonts.fixedFont);
  PaintProGruHeaders(dc);
  for (int r = 0; r < g.visibleRows; ++r) PaintProGruRow(dc, r, r == g.cursorRow);
  platform::EndPaint(pane, info);
  FillProGruHeaderFields(services::ShellState().workWindow);
}

void EditProGruCell() {
  const int teacher = ProGruSelectedTeacher();
  const int group = ProGruSelectedGroup();
  if (teacher < 0 || group < 0 || ProGruCount(kProGruAssigned, teacher, group) + ProGruCount(kProGruOpen, teacher, group) == 0) return;
  RunTeacherGroupEntriesDialog(services::ShellState().workWindow, teacher, group);
  RecomputeAllProGruCells();
  platform::InvalidateWindow(ProGruPane());
}

void SelectProGruCellAt(platform::Point p) {
  ReportGrid& g = CurrentReportGrid();
  if (p.x < g.leftMargin || p.y < g.topMargin) return;
  const int column = (p.x - g.leftMargin) / std::max(g.cellWidth, 1);
  const int row = (p.y - g.topMargin) / std::max(g.cellHeight, 1);
  if (column >= g.visibleColumns || g.firstColumn + column >= g.ColumnCount() || row >= g.visibleRows || g.firstRow + row >= g.RowCount()) return;
  g.cursorColumn = column;
  g.cursorRow = row;
  platform::InvalidateWindow(ProGruPane());
}

void MoveProGruCursor(int dx, int dy) {
  ReportGrid& g = CurrentReportGrid();
  const int column = g.firstColumn + g.cursorColumn + dx;
  const int row = g.firstRow + g.cursorRow + dy;
  if (column < 0 || column >= g.ColumnCount() || row < 0 || row >= g.RowCount()) return;
  g.firstColumn = std::clamp(g.firstColumn, column - g.visibleColumns + 1, column);
  g.firstRow = std::clamp(g.firstRow, row - g.visibleRows + 1, row);
  g.cursorColumn = column - g.firstColumn;
  g.cursorRow = row - g.firstRow;
  SetGridScrollRanges();
  platform::InvalidateWindow(ProGruPane());
}

void OnKeyProGru(const Message& m) {
  switch (m.key) {
    case platform::key::kLeft: MoveProGruCursor(-1, 0); break;
    case platform::key::kRight: MoveProGruCursor(1, 0); break;
    case platform::key::kUp: MoveProGruCursor(0, -1); break;
    case platform::key::kDown: MoveProGruCursor(0, 1); break;
    case platform::key::kEnter: EditProGruCell(); break;
    default: break;
  }
}

void SetProGruHelp() {
  services::ShellState().viewFlags &= ~1;
  services::ShellState().helpContextId = kTeacherGroupSubjectsHelp;
}

std::intptr_t ProgHorProGruCuadroWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: LayoutProGruGrid(); return 0;
    case Msg::SetFocus: SetProGruHelp(); return platform::DefaultProcedure(m);
    case Msg::Paint: OnPaintProGruPane(m.window); return 0;
    case Msg::LeftButtonDown:
      platform::GiveFocus(services::ShellState().workWindow);
      SelectProGruCellAt(m.point);
      return 0;
    case Msg::LeftButtonDoubleClick:
      SelectProGruCellAt(m.point);
      EditProGruCell();
      return 0;
    case Msg::VScroll: case Msg::HScroll: ScrollGridPane(m); return 0;
    case Msg::MouseWheel: ScrollGridPaneByWheel(m.window, m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

WindowHandle MakeProGruStatic(WindowHandle parent, int id, const std::string& text) {
  platform::ControlTemplate t;
  t.kind = platform::ControlKind::Static;
  t.className = "STATIC";
  t.id = id;
  t.text = text;
  t.style = platform::kStyleChild | platform::kStyleVisible | platform::kStaticNoPrefix;
  return platform::CreateControl(parent, t, platform::Rect{});
}

void OnCreateProGru(WindowHandle w) {
  for (int line = 0; line < 2; ++line) {
    MakeProGruStatic(w, kProGruPositionId + line, "");
    MakeProGruStatic(w, kProGruDescriptionId + line, "");
    MakeProGruStatic(w, kProGruLabelId + line, services::LoadResString(line == 0 ? kStrProGruTeacherTotal : kStrProGruGroupTotal));
    MakeProGruStatic(w, kProGruCountId + line, "");
  }
  platform::WindowSpec pane;
  pane.className = kProGruPaneClass;
  pane.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleHScroll | platform::kStyleVScroll;
  pane.parent = w;
  pane.id = kGridPaneId;
  pane.rect = {0, 2 * ProGruControlHeight(), 1, 2 * ProGruControlHeight() + 1};
  platform::CreateAppWindow(pane);
}

void OnSizeProGru(WindowHandle w) {
  if (platform::IsMinimised(w)) return;
  const platform::Rect client = platform::ClientRect(w);
  const int cw = ProGruCharWidth();
  const int h = ProGruControlHeight();
  for (int line = 0; line < 2; ++line) {
    auto place = [&](int id, int x, int width) { platform::MoveWindowTo(platform::ChildById(w, id + line), {x * cw, line * h, (x + width) * cw, line * h + h}); };
    place(kProGruPositionId, 0, 4);
    place(kProGruDescriptionId, 4, 55);
    place(kProGruLabelId, 64, 12);
    place(kProGruCountId, 76, 4);
  }
  platform::MoveWindowTo(platform::ChildById(w, kGridPaneId), {0, 2 * h, client.right, std::max(client.bottom, 2 * h + 1)});
}

void UpdateProGruViewMenuChecks(WindowHandle w) {
  platform::CheckMenuItem(platform::WindowMenu(w), platform::MenuItemRef::Id(1593), ProGruOnlyPendingView());
}

void OnProGruCommand(WindowHandle w, int id) {
  const WindowHandle main = services::ShellState().mainWindow;
  switch (id) {
    case 1591: EditProGruCell(); break;
    case 1592:
      if (AutoAssignTeacherGroupSubjects(w) != 0) platform::InvalidateWindow(ProGruPane());
      break;
    case 1593:
      services::pref::ToggleBits(kPrefProGruView, kProGruOnlyPending);
      UpdateProGruViewMenuChecks(w);
      platform::InvalidateWindow(ProGruPane());
      break;
    case 1511: platform::SendMsg(w, ReportCloseMessage()); break;
    case 1059: platform::PostMsg(main, ReportCloseMessage()); break;
    case 1161: case 999: platform::PostMsg(main, platform::CommandMessage(id)); break;
    default: break;
  }
}

void FreeProGruWindowTables() {
  FreeProGruTables();
  FreeReportGridTables();
  model::FreeElementOccurrenceIndex();
  model::ReleaseClassTeacherTables(0);
}

std::intptr_t ProgHorProGruposWndProc(const Message& m) {
  if (m.id == Msg::Activate || m.id == Msg::SetFocus) {
    SetProGruHelp();
    return platform::DefaultProcedure(m);
  }
  std::intptr_t result = 0;
  if (HandleReportWindowMessage(m, ProGruSpec(), result)) return result;
  switch (m.id) {
    case Msg::Create: OnCreateProGru(m.window); return 0;
    case Msg::Size: OnSizeProGru(m.window); return 0;
    case Msg::KeyDown: OnKeyProGru(m); return 0;
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::Command: OnProGruCommand(m.window, m.commandId); return 0;
    case Msg::Close: CloseReportWindow(m.window, ProGruSpec()); return 0;
    case Msg::Destroy:
      ForgetReportWindow();
      FreeProGruWindowTables();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterProGruClasses() {
  if (!RegisterReportFrameClass(kProGruClass, ProgHorProGruposWndProc, kProGruClass)) return false;
  if (platform::WindowClassRegistered(kProGruPaneClass)) return true;
  platform::WindowClass pane;
  pane.name = kProGruPaneClass;
  pane.procedure = ProgHorProGruCuadroWndProc;
  pane.doubleClicks = true;
  return platform::RegisterWindowClass(pane);
}

// The chosen groups in display order; every teacher but "none" in display order.
void FillProGruKeys() {
  ReportGrid& g = CurrentReportGrid();
  g.rowKeys.clear();
  g.columnKeys.clear();
  const std::uint8_t* marks = model::ElementMarkArray();
  for (int pos = 0; pos < model::ElementCountOfKind(model::kGroups); ++pos) {
    const int group = model::ElementAtOrderPosition(model::kGroups, pos);
    if ((marks[group] & ui::kMarkChosen) != 0) g.columnKeys.push_back(static_cast<std::int16_t>(group));
  }
  for (int pos = 1; pos < model::ElementCountOfKind(model::kTeachers); ++pos) {
    g.rowKeys.push_back(static_cast<std::int16_t>(model::ElementAtOrderPosition(model::kTeachers, pos)));
  }
}

}  // namespace

WindowHandle OpenTeacherGroupSubjectsWindow() {
  if (!RegisterProGruClasses()) return platform::kNoWindow;
  const WindowHandle main = services::ShellState().mainWindow;
  if (ui::RunHazSelImpresion(main, services::LoadResString(kStrProGruChooseGroups), ui::kOfferAll, model::kGroups) < 1) return platform::kNoWindow;
  if (model::BuildElementOccurrenceIndex(model::kGroups, model::kBlockTable) < 0) return platform::kNoWindow;
  FillProGruKeys();
  ResetGridScroll();
  ui::SelectColourTable(services::pref::Byte(kPrefProGruColourTable));
  ApplyProGruCellSize();
  if (model::BuildTeacherClassLists() != 1 || model::BuildSubjectTeacherIndex(0) == nullptr || CurrentReportGrid().RowCount() == 0 ||
      CurrentReportGrid().ColumnCount() == 0) {
    FreeProGruWindowTables();
    return platform::kNoWindow;
  }
  AllocateProGruTables();
  RecomputeAllProGruCells();
  model::TakeUndoSnapshot(kProGruUndo, 0);
  const WindowHandle w = CreateReportWindow(ProGruSpec());
  if (w == platform::kNoWindow) {
    FreeProGruWindowTables();
    return platform::kNoWindow;
  }
  UpdateProGruViewMenuChecks(w);
  LayoutProGruGrid();
  SetProGruHelp();
  return w;
}

}  // namespace reports

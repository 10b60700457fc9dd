// The frame ProgHorTutorias and its pane ProgHorTutCuadro: the set-up both
// modes share, the header fields, the keys, the wheel, the clicks and the
// scroll bars that move over the grid, the context menu, and closing, which
// frees the tables of the mode.
#include "tutorships/grid_window.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/services.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "tutorships/common_teachers_table.h"
#include "tutorships/common_teachers_window.h"
#include "tutorships/tutorship_table.h"
#include "tutorships/tutorship_tables.h"
#include "tutorships/tutorships_window.h"
#include "ui/child_windows.h"
#include "ui/element_choice_dialogs.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs the frame and the grid pane shared by two windows, the tutorships and the common teachers;
// the mode in GridWindow() chooses table, preferences, header, menu and help. An opening sets the
// mode, calls PrepareGridWindow to ask the source and reset the grid, fills its table, hands the
// keys over with SyncGridOrders and then calls CreateGridWindow. Input reaching the pane or the
// frame ends in the report grid's functions, which move the cursor and repaint through
// PaintGridRow. Destroying the frame frees the tables and resets the mode, so whatever depends on
// the mode must be done before that.
constexpr int kStrTotalTeachers = 670;  // "Total prof.:"
constexpr int kStrTotalGroups = 671;    // "Total grup.:"
constexpr int kStrCommonHoursLabel = 578;  // "Horas comunes:"

// Looked up on each use, so no pane handle is kept that could outlive the window.
WindowHandle TutorshipGridPane() { return platform::ChildById(services::ShellState().workWindow, reports::kGridPaneId); }

// The header fields use the grids' screen font.
int GridStaticCharWidth() { return GridCharWidth(); }
int GridStaticLineHeight() { return GridLineHeight() + 2; }

WindowHandle MakeGridStatic(WindowHandle parent, int id, const std::string& text, const platform::Rect& r) {
  const WindowHandle field = ui::MakeChildStatic(parent, id, text);
  if (field != platform::kNoWindow) platform::MoveWindowTo(field, r);  // in the client area, below the menu bar
  return field;
}

// Counts Windows-1252 characters, not UTF-8 bytes: "ñ" is two bytes in UTF-8 but takes one place.
// Twelve characters at a width of 8 give 96 pixels.
int GridTextWidthOf(const std::string& utf8) {
  return static_cast<int>(platform::Cp1252FromUtf8(utf8).size()) * GridStaticCharWidth();
}

// The header lines of the tutorships: the position and the description of
// the cursor's teacher (line 0) and group (line 1), the cursor cell's alone
// or shared classes, and the number of teachers or groups listed.
void MakeTutorshipsHeader(WindowHandle w) {
  const int cw = GridStaticCharWidth();
  const int lh = GridStaticLineHeight();
  for (int i = 0; i < 2; ++i) {
    const int y = i * lh;
    MakeGridStatic(w, kPositionField + i, "", {0, y, 4 * cw, y + lh});
    MakeGridStatic(w, kDescriptionField + i, "", {4 * cw, y, 59 * cw, y + lh});
    const std::string hours = services::LoadResString(i == 0 ? kStrAloneClasses : kStrSharedClasses);
    int x = 60 * cw;
    // Leaves room for four more characters after the label, in the same field.
    const int hoursWidth = GridTextWidthOf(hours) + 4 * cw;
    MakeGridStatic(w, kHoursField + i, hours, {x, y, x + hoursWidth, y + lh});
    x += hoursWidth + 2;
    const std::string total = services::LoadResString(i == 0 ? kStrTotalTeachers : kStrTotalGroups);
    const int totalWidth = GridTextWidthOf(total) + cw / 2;
    MakeGridStatic(w, kTotalLabelField + i, total, {x, y, x + totalWidth, y + lh});
    x += totalWidth + 2;
    MakeGridStatic(w, kCountField + i, "", {x, y, x + 4 * cw, y + lh});
  }
}

// The header lines of the common teachers: the position and description of
// the cursor's row group and column group (line 0); the cursor cell's
// common teachers, the number of groups listed, the minimum common hours
// and the union sizes (line 1).
void MakeCommonTeachersHeader(WindowHandle w) {
  const int cw = GridStaticCharWidth();
  const int lh = GridStaticLineHeight();
  MakeGridStatic(w, kPositionField, "", {0, 0, 4 * cw, lh});
  MakeGridStatic(w, kDescriptionField, "", {4 * cw, 0, 40 * cw, lh});
  MakeGridStatic(w, kPositionField + 2, "", {40 * cw, 0, 44 * cw, lh});
  MakeGridStatic(w, kDescriptionField + 2, "", {44 * cw, 0, 80 * cw, lh});
  MakeGridStatic(w, kPositionField + 1, "", {0, lh, 4 * cw, 2 * lh});
  MakeGridStatic(w, kDescriptionField + 1, "", {4 * cw, lh, 40 * cw, 2 * lh});
  int x = 40 * cw;
  // Each call moves x on by the width it used, so the order of the calls is the order of the
  // fields from left to right.
  const auto place = [&](int id, const std::string& text, int width) {
    MakeGridStatic(w, id, text, {x, lh, x + width, 2 * lh});
    x += width;
  };
  const std::string groups = services::LoadResString(kStrTotalGroups);
  place(kTotalLabelField, groups, GridTextWidthOf(groups) + cw / 2);
  place(kCountField, "", 4 * cw);
  const std::string hours = services::LoadResString(kStrCommonHoursLabel);
  place(kTotalLabelField + 1, hours, GridTextWidthOf(hours) + cw / 2);
  place(kCountField + 1, "", 3 * cw);
  place(kUnionSizesField, "", 24 * cw);
}

// Used both when the pane is created and when it is resized; the two must agree or the pane would
// jump at the first size change.
int GridHeaderHeight() { return 2 * GridStaticLineHeight() + 2; }

void OnCreateGridWindow(WindowHandle w) { reports::CreateGridPane(w, kGridPaneClass, GridHeaderHeight()); }

// Each mode keeps its own saved placement. The answer is only right while the mode is set, so
// placements are saved before the tables are released.
int GridPlacement() { return GridWindow().mode == kTutorshipsMode ? kTutorshipsPlacement : kCommonTeachersPlacement; }

void OnSizeGridWindow(const Message& m) {
  // A minimised frame has no useful client size; going on would squeeze the pane and save that
  // state as the window's placement.
  if (platform::IsMinimised(m.window)) return;
  reports::PlaceGridPane(m.window, GridHeaderHeight(), m.size);
  services::SaveWindowPlacement(GridPlacement(), m.window);
}

// The one painter handed to every cursor movement, so keys, clicks and jumps redraw rows in the
// same way.
reports::GridRowPainter TutorshipRowPainter() { return reports::AbsoluteRowPainter(PaintGridRow); }

void OnKeyGridWindow(const Message& m) { reports::MoveGridCursorByKey(TutorshipGridPane(), m.key, TutorshipRowPainter(), m.modifiers); }

void OnContextMenuGridWindow(const Message& m) {
  const bool tutorships = GridWindow().mode == kTutorshipsMode;
  const platform::MenuHandle menu = platform::LoadMenuResource(tutorships ? kTutorshipsContextMenu : kCommonTeachersContextMenu);
  if (menu == platform::kNoMenu) return;
  const platform::MenuHandle popup = platform::SubMenu(menu, 0);
  if (popup != platform::kNoMenu) {
    // The menu is loaded afresh each time, so its check marks must be set before it is shown.
    CheckGridMenuItems(popup);
    // A menu opened from the keyboard has no mouse point; -1, -1 is passed on in its place.
    platform::ShowPopupMenu(popup, m.window, ui::DefaultPopupPosition(m.fromKeyboard ? platform::Point{-1, -1} : m.point));
  }
  // The popup belongs to the loaded menu, so the menu is destroyed only after the popup has
  // closed, and also when it has no submenu.
  platform::DestroyMenu(menu);
}

void OnCloseGridWindow(WindowHandle w) {
  const WindowHandle main = services::ShellState().mainWindow;
  services::SaveWindowPlacement(GridPlacement(), w);
  // The main window is enabled and activated before the frame goes. With the main window still
  // disabled, Windows could hand the activation to another program's window.
  platform::SetWindowEnabled(main, true);
  platform::ActivateWindow(main);
  platform::DestroyAppWindow(w);
}

// Reached however the frame is destroyed, so the tables are freed here and not on closing. The
// mode is lost with them, which is why the close handler has already saved the placement.
void OnDestroyGridWindow() {
  services::ForgetWorkWindow();
  platform::InvalidateWindow(services::ShellState().mainWindow);
  ReleaseGridWindowTables();
  ui::DeleteCurrentBrush();
  services::ShellState().currentCommandId = 0;
}

int GridHelpCommand() { return GridWindow().mode == kTutorshipsMode ? kEditTutorshipsCommand : kCommonTeachersCommand; }

std::intptr_t ProgHorTutoriasWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OnCreateGridWindow(m.window); return 0;
    case Msg::Size: OnSizeGridWindow(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(GridPlacement(), m.window); return 0;
    case Msg::ControlColour: return reports::GridHeaderColours(m);
    case Msg::Activate:
    // Coming to the front or gaining focus makes this window's command the help topic again; the
    // message still gets its default handling.
    case Msg::SetFocus: services::ShellState().helpContextId = GridHelpCommand(); return platform::DefaultProcedure(m);
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::MouseWheel: reports::ScrollGridPaneByWheel(TutorshipGridPane(), m); return 0;
    case Msg::KeyDown: OnKeyGridWindow(m); return 0;
    case Msg::ContextMenu: OnContextMenuGridWindow(m); return 0;
    // A command the grid does not know goes on to the default procedure.
    case Msg::Command: return OnGridWindowCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::Close: OnCloseGridWindow(m.window); return 0;
    case Msg::Destroy: OnDestroyGridWindow(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// A click selects the cell under the mouse.
void OnClickGridPane(const Message& m) { reports::ClickGridPane(m, services::ShellState().workWindow, TutorshipRowPainter()); }

// A double click puts or takes the principal tutor of the cell.
void OnDoubleClickGridPane(const Message& m) {
  // The click comes first so that the command acts on the cell under the mouse and not on the one
  // selected before. In the common teachers mode a double click is no more than this click.
  OnClickGridPane(m);
  if (GridWindow().mode == kTutorshipsMode) OnGridWindowCommand(services::ShellState().workWindow, 1745);
}

std::intptr_t ProgHorTutCuadroWndProc(const Message& m) {
  // The shared pane handler has the first say, with this grid's layout and row painter; only
  // messages it declines reach the switch.
  if (reports::HandleGridPaneMessage(m, LayoutGridPane, PaintGridRow)) return 0;
  switch (m.id) {
    case Msg::LeftButtonDown: OnClickGridPane(m); return 0;
    case Msg::LeftButtonDoubleClick: OnDoubleClickGridPane(m); return 0;
    case Msg::KeyDown:
    // Keys typed while the pane has the focus are passed to the frame, which moves the cursor, so
    // the keyboard works the same with the focus on either window.
    case Msg::Char: return platform::SendMsg(services::ShellState().workWindow, m);
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

// One state for both windows, since only one mode is held at a time. Openings and releases start
// it over by assigning a fresh value.
GridWindowState& GridWindow() {
  static GridWindowState state;
  return state;
}

// A reference into the active table, so a write changes that table's flags. Any mode other than
// tutorships gets the common teachers' flags.
std::uint8_t& GridViewFlags() { return GridWindow().mode == kTutorshipsMode ? TutorshipGrid().viewFlags : CommonTeachers().viewFlags; }

int GridCellWidthPreference() { return GridWindow().mode == kTutorshipsMode ? kPrefTutorshipsCellWidth : kPrefCommonCellWidth; }
int GridCellHeightPreference() { return GridWindow().mode == kTutorshipsMode ? kPrefTutorshipsCellHeight : kPrefCommonCellHeight; }
int GridColourPreference() { return GridWindow().mode == kTutorshipsMode ? kPrefTutorshipsColours : kPrefCommonColours; }

// At least 1, so that fonts not yet measured cannot give fields and cells of no width or height.
int GridCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }
int GridLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }

// Cells may be from two to five characters wide and from one to two lines high. A character of 8
// by 16 pixels gives widths 17 .. 41 and heights 17 .. 32.
reports::GridCellBounds GridCellSizeBounds() {
  const int w = GridCharWidth();
  const int h = GridLineHeight();
  return {2 * w + 1, 5 * w + 1, h + 1, 2 * h};
}

// The saved size is clamped to the bounds rather than set back to a default.
void ApplyGridCellSize() {
  const platform::Size cell = reports::KeepSavedGridCellSize({GridCellWidthPreference(), GridCellHeightPreference(), GridCellSizeBounds()});
  reports::SetGridCells(GridCharWidth(), GridLineHeight(), cell.width, cell.height);
}

int PrepareGridWindow(bool rebuildBlockOffsets) {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g = reports::ReportGrid{};
  // Set after the grid is replaced by an empty one, which would wipe it.
  g.kind = GridWindow().mode;
  reports::ResetGridScroll();
  const int source = ui::RunTomarDatosBloUni(services::ShellState().mainWindow);
  if (source == kUnitsSource) {
    if (model::RebuildUnitIndex() == nullptr) return 0;
  } else if (source == kBlocksSource) {
    // Without the request the block offsets are left as they are, so a caller passing false must
    // not need them rebuilt. The unit index, by contrast, is rebuilt whenever units are chosen.
    if (rebuildBlockOffsets && model::BuildBlockOffsets() == nullptr) return 0;
  } else {
    // Any other answer, a cancel included, ends the set-up with 0; the caller must then release
    // what was begun.
    return 0;
  }
  // Recorded only once the index or offsets of that source are there, so a failed set-up leaves
  // the source unset.
  GridWindow().source = source;
  model::Model().currentListKind = source;
  services::ResetWorkStatusHelp();
  ApplyGridCellSize();
  return source;
}

void SyncGridOrders() {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  if (GridWindow().mode == kTutorshipsMode) {
    g.rowKeys = TutorshipGrid().rows;
    g.columnKeys = TutorshipGrid().columns;
  } else {
    // One order serves both directions, so the grid is square and the cell at equal row and column
    // is a group against itself. Call this again after each change of the order.
    g.rowKeys = CommonTeachers().order;
    g.columnKeys = CommonTeachers().order;
  }
}

void CheckGridWindowMenu() {
  const platform::MenuHandle menu = platform::WindowMenu(services::ShellState().workWindow);
  if (menu != platform::kNoMenu) CheckGridMenuItems(menu);
}

// Takes the menu as an argument so that the menu bar and the context popup show the same state
// from the same flags.
void CheckGridMenuItems(platform::MenuHandle menu) {
  const std::uint8_t flags = GridViewFlags();
  const bool tutorships = GridWindow().mode == kTutorshipsMode;
  auto check = [menu](int id, bool on) { platform::CheckMenuItem(menu, platform::MenuItemRef::Id(id), on); };
  // The two sort items work as a pair on one bit, so exactly one is checked. The sort bits are
  // read under the same names in both modes and must therefore keep the same values in both
  // tables' flags.
  check(tutorships ? 1513 : 1556, (flags & kSortByMinimum) == 0);
  check(tutorships ? 1514 : 1557, (flags & kSortByMinimum) != 0);
  check(1515, (flags & kAutomaticSort) != 0);
  if (tutorships) {
    check(1549, (flags & kSortByKind) != 0);
    check(1589, (flags & kPaintHours) != 0);
    check(1529, GridWindow().hideSharedX);
  } else {
    check(1541, (flags & kThreeGroups) != 0);
    check(1543, (flags & kSortThirdByMinimum) != 0);
    check(1569, (flags & kShowSubjectCounts) != 0);
  }
}

void RepaintGridWindow() {
  // The grid is drawn in the pane and the header belongs to the frame, so both are invalidated.
  platform::InvalidateWindow(TutorshipGridPane());
  platform::InvalidateWindow(services::ShellState().workWindow);
}

// Takes positions in the grid, column first; GoToGridCell takes element keys, row first.
void MoveGridCell(int column, int row) { reports::MoveGridSelection(TutorshipGridPane(), column, row, TutorshipRowPainter()); }

void GoToGridCell(int rowKey, int columnKey) { reports::GoToGridKeys(TutorshipGridPane(), rowKey, columnKey, TutorshipRowPainter()); }

void LayoutGridPane() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  // Below the rows: the column totals and two more lines of counts; right of
  // the columns: the row total and two more counts, and the band of third
  // groups when it is shown.
  const bool band = GridWindow().mode == kCommonTeachersMode && (CommonTeachers().viewFlags & kThreeGroups) != 0;
  // The right margin is 9 characters, or 18 with the band: 72 or 144 pixels at a width of 8. Since
  // it depends on the flag, the layout must be run again when the band is switched on or off.
  reports::FitGridToPane(TutorshipGridPane(), (band ? 18 : 9) * GridCharWidth(), 3 * g.cellHeight);
}

bool RegisterGridWindowClasses() {
  static const services::WorkWindowClass kClasses[] = {{kGridWindowClass, ProgHorTutoriasWndProc, false},
                                                       {kGridPaneClass, ProgHorTutCuadroWndProc, true}};
  return services::RegisterWorkWindowClasses(kClasses);
}

WindowHandle CreateGridWindow(const std::string& title) {
  const int placement = GridPlacement();
  const bool tutorships = GridWindow().mode == kTutorshipsMode;
  const WindowHandle w = services::CreateWorkFrame(kGridWindowClass, title, placement, tutorships ? nullptr : kCommonTeachersMenu);
  if (w == platform::kNoWindow) return w;
  if (tutorships) MakeTutorshipsHeader(w);
  else MakeCommonTeachersHeader(w);
  // Registers the frame as the work window. The menu check and the layout below find the frame and
  // its pane through that, so they cannot come earlier.
  services::MakeWorkWindow(w, placement);
  CheckGridWindowMenu();
  services::ShowWorkFrameAtPlacement(w, placement);
  LayoutGridPane();
  services::ShellState().helpContextId = GridHelpCommand();
  services::ShowStatusText(services::kStrFileLabel);
  return w;
}

void ReleaseGridWindowTables() {
  // The mode decides which tables go, so the state is reset last; cleared first, neither table
  // would be released.
  if (GridWindow().mode == kTutorshipsMode) ReleaseTutorshipTables();
  if (GridWindow().mode == kCommonTeachersMode) ReleaseCommonTeacherTables();
  reports::FreeReportGridTables();
  GridWindow() = GridWindowState{};
}

}  // namespace tutorships

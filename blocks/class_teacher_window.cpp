// The frame of the class-teacher window: opening over freshly built class
// lists, the children and their layout, the frame's messages and closing,
// which releases the lists and leaves the cursor's subject and teacher as
// the program's current ones; and the print of the lists from the main menu.
#include <algorithm>

#include "blocks/class_teacher_window.h"
#include "blocks/generated_units.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "print/print.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/child_windows.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/work_window_kinds.h"

namespace blocks {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kStrTeacherClassesTitle = 4136;   // "Clases de profesores: Prof. Tot.horas: Asig1, Asig2,..."
constexpr int kStrSubjectTeachersTitle = 4137;  // "Profesores de asignaturas: Tot.- Asig.-Quedan: Prof1, Prof2,... "
constexpr int kStrTeacherLabel = 12611;         // "Prof: "
constexpr int kStrSubjectLabel = 12608;         // "Asig: "
constexpr int kStrFileLabel = 556;              // "Archivo: "
constexpr int kTeacherClassesPlacement = 7;
constexpr int kSubjectTeachersPlacement = 8;
constexpr int kNamesChars = 22;
// Subjects get the wide value and teachers the narrow one, whichever of them is the row in the
// mode.
constexpr int kWideValueChars = 48;
constexpr int kNarrowValueChars = 40;
constexpr int kColumnNumberChars = 4;
constexpr const char* kTeacherClassesContext = "MenuContextoClapro";
constexpr const char* kSubjectTeachersContext = "MenuContextoProasi";

// The header texts use the bold font, which may be taller than the list font, so the larger height
// counts, plus 4 pixels. The layout of the panes starts from the same height.
int HeaderLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, ClassLineHeight()) + 4; }

// A placement per mode, so that the two windows remember their position and size separately.
int PlacementOf(int mode) { return mode == kTeacherClassesMode ? kTeacherClassesPlacement : kSubjectTeachersPlacement; }
int CommandOf(int mode) { return mode == kTeacherClassesMode ? kTeacherClassesCommand : kSubjectTeachersCommand; }
int LabelOf(int kind) { return kind == model::kTeachers ? kStrTeacherLabel : kStrSubjectLabel; }

WindowHandle MakeStatic(WindowHandle parent, int id, const std::string& text) {
  // Without the no-prefix style an ampersand in a name would vanish and underline the letter after
  // it.
  const WindowHandle made = ui::MakeChildControl(parent, platform::ControlKind::Static, "STATIC", id, platform::kStaticNoPrefix, text);
  platform::SetControlFont(made, services::ShellState().fonts.boldFont);
  return made;
}

std::intptr_t OnCreateClassTeacherFrame(const Message& m) {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  // Recorded before the children are made, since the layout finds the header fields through this
  // handle and the destruction compares against it.
  w.window = m.window;
  MakeStatic(m.window, kRowLabelId, services::LoadResString(LabelOf(RowKind(w.mode))));
  MakeStatic(m.window, kRowValueId, "");
  MakeStatic(m.window, kColumnNumberId, "");
  MakeStatic(m.window, kCellLabelId, services::LoadResString(LabelOf(CellKind(w.mode))));
  MakeStatic(m.window, kCellValueId, "");
  w.names = ui::MakeChildPane(m.window, kClassNamesClass, kClassNamesId, platform::kStyleBorder);
  w.grid = ui::MakeChildPane(m.window, kClassGridClass, kClassGridId,
                     platform::kStyleBorder | platform::kStyleVScroll | platform::kStyleHScroll);
  w.blockView = ui::MakeChildPane(m.window, kBlockViewClass, kBlockViewId, platform::kStyleBorder | platform::kStyleVScroll);
  // Returning -1 from the create message makes the system abandon the frame, so the opening fails
  // instead of going on without one of its panes.
  if (w.grid == platform::kNoWindow || w.names == platform::kNoWindow || w.blockView == platform::kNoWindow) return -1;
  w.statusBar = platform::CreateStatusBar(m.window, kClassStatusBarId);
  services::ShellState().workStatusBar = w.statusBar;
  const platform::MenuHandle context =
      platform::LoadMenuResource(w.mode == kTeacherClassesMode ? kTeacherClassesContext : kSubjectTeachersContext);
  services::ShellState().workContextMenu = context;
  // The shell state holds the loaded menu and the window state its first submenu, which is the
  // part that can pop up.
  w.contextMenu = platform::SubMenu(context, 0);
  return 0;
}

// Header fields on one line from the left, each label and value spaced by
// 3 pixels and a character width.
void LayoutHeader(int width) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  const int cw = ClassCharWidth();
  const int gap = 3 + cw;
  const int h = HeaderLineHeight();
  const bool teachers = w.mode == kTeacherClassesMode;
  struct Field {
    int id;
    int chars;
  };
  const Field fields[] = {{kRowLabelId, 6},
                          {kRowValueId, teachers ? kNarrowValueChars : kWideValueChars},
                          {kColumnNumberId, kColumnNumberChars},
                          {kCellLabelId, 6},
                          {kCellValueId, teachers ? kWideValueChars : kNarrowValueChars}};
  int x = 2;
  for (const Field& f : fields) {
    // Cut at the client's edge but at least one pixel wide. With characters of 8 pixels the first
    // field runs from 2 to 50 and the second starts at 61; a field starting beyond the edge keeps
    // a width of 1.
    const int right = std::min(x + f.chars * cw, std::max(width, x + 1));
    platform::MoveWindowTo(platform::ChildById(w.window, f.id), {x, 2, right, 2 + h});
    x = right + gap;
  }
}

void OnSizeClassTeacherFrame(const Message& m) {
  // A minimised frame has no useful size, and saving it would overwrite the placement for the next
  // opening.
  if (m.sizeKind == platform::SizeKind::Minimised) return;
  LayoutClassTeacherWindow();
  services::SaveWindowPlacement(PlacementOf(ClassTeacherWindow().mode), m.window);
}

void OnActivateClassTeacherFrame() {
  auto& shell = services::ShellState();
  shell.helpContextId = CommandOf(ClassTeacherWindow().mode);
  // Clears bit 0 and leaves the other flags as they are.
  shell.viewFlags &= static_cast<std::uint8_t>(~1u);
}

// The placement is saved while the window still exists. The main window is activated before the
// destruction, so that the system does not pass the activation to some other window. The tables
// are released later, in the handler of the destroy message.
void OnCloseClassTeacherFrame(WindowHandle window) {
  services::SaveWindowPlacement(PlacementOf(ClassTeacherWindow().mode), window);
  ui::HideHoverTip();
  ui::StopHoverTimer();
  const WindowHandle main = services::ShellState().mainWindow;
  if (main != platform::kNoWindow) platform::ActivateWindow(main);
  platform::DestroyAppWindow(window);
}

// The cursor's subject and teacher become the program's current ones.
void LeaveCurrentElements() {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  for (const int kind : {model::kSubjects, model::kTeachers}) {
    const int element = w.current[static_cast<std::size_t>(kind)];
    // With no element under the cursor the value is -1, and the program's current one stays as it
    // was.
    if (element >= 0 && element < model::ElementCountOfKind(kind)) {
      // List cursors are display positions, not element numbers, hence the conversion.
      model::SetListCursorOf(kind, model::OrderPositionOf(kind, element));
    }
  }
}

void OnDestroyClassTeacherFrame(WindowHandle window) {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  // The state belongs to one frame, so the destruction of a window other than the recorded one
  // must not release its tables.
  if (w.window != window) return;
  if (services::ShellState().workWindow == window) services::ForgetWorkWindow();
  model::ReleaseClassTeacherTables(1);
  LeaveCurrentElements();
  services::ShellState().currentCommandId = 0;
  // With the handles cleared, a later layout or close request returns at once. The mode and the
  // other fields stay until the next opening resets them.
  w.window = w.names = w.grid = w.blockView = w.statusBar = platform::kNoWindow;
  w.contextMenu = platform::kNoMenu;
}

// Minimising the frame minimises the main window instead, and the default handling is skipped so
// that the frame is not minimised by itself. Other system commands take their usual course.
std::intptr_t OnSysCommandClassTeacherFrame(const Message& m) {
  if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
  platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
  return 0;
}

std::intptr_t ProgHorClaProWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateClassTeacherFrame(m);
    case Msg::Destroy: OnDestroyClassTeacherFrame(m.window); return 0;
    case Msg::Size: OnSizeClassTeacherFrame(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(PlacementOf(ClassTeacherWindow().mode), m.window); return 0;
    case Msg::Activate:
    case Msg::SetFocus:
      OnActivateClassTeacherFrame();
      // The frame hands the keyboard focus on to the grid. The test matters for a focus message
      // that comes before the panes exist.
      if (m.id == Msg::SetFocus && ClassTeacherWindow().grid != platform::kNoWindow) platform::GiveFocus(ClassTeacherWindow().grid);
      return platform::DefaultProcedure(m);
    case Msg::Close: OnCloseClassTeacherFrame(m.window); return 0;
    case Msg::Command: DispatchClassTeacherCommand(m.commandId); return 0;
    case Msg::InitMenu: UpdateClassTeacherMenu(); return 0;
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::SysCommand: return OnSysCommandClassTeacherFrame(m);
    // Timer ticks reaching the frame are passed unchanged to the grid, which handles them.
    case Msg::Timer: platform::SendMsg(ClassTeacherWindow().grid, m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The tables of the window in display order: the lists sorted by the
// subjects' positions and the index filled with the teachers in theirs.
void BuildDisplayTables() {
  // Must run after any reordering of the subjects; a list sorted earlier would still follow the
  // old positions.
  model::SortAllTeacherClassLists(1);
  model::BuildSubjectTeacherIndex(1);
}

// Cell sizes out of range come back to 10 character widths and 3/2 lines.
void BringCellSizeIntoRange(int mode) {
  ClassCellSize& size = ClassCellSizeOf(mode);
  const int cw = ClassCharWidth();
  const int lh = ClassLineHeight();
  // With characters of 8 pixels, widths from 72 to 96 stay and others become 80. The sizes start
  // at 0, so the first opening takes this default too.
  if (size.width < 9 * cw || size.width > 12 * cw) size.width = 10 * cw;
  // Lines of 16 pixels allow heights from 16 to 32 and otherwise give 24; the division rounds
  // down, so 15 gives 22.
  if (size.height < lh || size.height > 2 * lh) size.height = lh * 3 / 2;
}

// Steps 1 to 7 of the opening: the state and the tables. False when the
// lists cannot be built.
bool PrepareClassTeacherState(int mode) {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  // Drops the cursor, the handles and the saved subject order of an earlier opening. The cell
  // sizes live outside this state and survive.
  w = ClassTeacherWindowState();
  w.mode = mode;
  // The row element last current in this mode, as a display position; it places the cursor at the
  // end of the preparation.
  const int remembered = model::ListCursorOf(mode == kTeacherClassesMode ? model::kTeacherClassListTable
                                                                         : model::kSubjectTeacherIndexTable);
  if (model::BuildTeacherClassLists() == 0) {
    model::ReleaseClassTeacherTables(1);
    return false;
  }
  // Taken before any reordering, as this is the order to which the subjects return when the
  // preference is switched off.
  w.positionBefore = SubjectDisplayPositions();
  w.usedSubjects = BuildUsedSubjectList();
  ResumeGeneratedUnitsWarnings();
  // Has to come before the display tables, which are sorted by the positions it sets.
  if (ReorderingOn(mode)) ReorderSubjectsByRemaining(mode);
  BuildDisplayTables();
  // The teachers' mode leaves out position 0, so 40 teachers make 39 rows; with no elements the
  // count stays 0 instead of turning negative.
  w.rowCount = std::max(model::ElementCountOfKind(RowKind(mode)) - ClassRowBase(mode), 0);
  w.longestList = mode == kTeacherClassesMode ? model::ClassTeachers().longestTeacherList : model::ClassTeachers().longestSubjectList;
  BringCellSizeIntoRange(mode);
  // From position to row: in the teachers' mode a remembered 5 becomes row 4, and 0 would give -1
  // and is raised to row 0. The inner maximum keeps the upper bound at 0 when there are no rows,
  // as clamp needs bounds in order.
  w.view.cursorRow = std::clamp(remembered - ClassRowBase(mode), 0, std::max(w.rowCount - 1, 0));
  return true;
}

}  // namespace

// One state shared by the frame, its panes and the commands, so a single window of either mode can
// be open at a time.
ClassTeacherWindowState& ClassTeacherWindow() {
  static ClassTeacherWindowState state;
  return state;
}

ClassCellSize& ClassCellSizeOf(int mode) {
  static std::array<ClassCellSize, 2> sizes{};
  return sizes[mode == kTeacherClassesMode ? 1 : 0];
}

// The panes are created by these class names while the frame handles its create message, so the
// registration must come before the frame is made.
bool RegisterClassTeacherClasses() {
  const services::WorkWindowClass classes[] = {{kClassTeacherWindowClass, ProgHorClaProWndProc, false},
                                               {kClassNamesClass, ProgHorClaNomWndProc, false},
                                               {kClassGridClass, ProgHorClaLisWndProc, true},
                                               {kBlockViewClass, ProgBloVerEdiWndProc, false}};
  return services::RegisterWorkWindowClasses(classes);
}

void LayoutClassTeacherWindow() {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  // Size messages can arrive before the panes exist, and there is nothing to lay out then.
  if (w.window == platform::kNoWindow || w.grid == platform::kNoWindow) return;
  const platform::Rect client = platform::ClientRect(w.window);
  const int cw = ClassCharWidth();
  const int lh = ClassLineHeight();
  const int statusHeight = w.statusBar != platform::kNoWindow ? platform::StatusBarHeight(w.statusBar) : 0;
  if (w.statusBar != platform::kNoWindow) {
    platform::MoveWindowTo(w.statusBar, {0, client.bottom - statusHeight, client.right, client.bottom});
  }
  LayoutHeader(client.right);
  const int top = HeaderLineHeight() + 4;
  const int viewHeight = 2 * lh + 2 + 4;
  // The names and the grid keep at least one line; in a very low window the block view is pushed
  // below the client's edge instead. With lines of 16, a top of 24, a client height of 400 and a
  // status bar of 20, the panes end at 342 and the block view at 380.
  const int bottom = std::max(client.bottom - statusHeight - viewHeight, top + lh);
  // The grid begins where the names end, so the names are held to the client's width and the grid
  // to at least one pixel.
  const int namesRight = std::min(kNamesChars * cw, client.right);
  platform::MoveWindowTo(w.names, {0, top, namesRight, bottom});
  platform::MoveWindowTo(w.grid, {namesRight, top, std::max(client.right, namesRight + 1), bottom});
  platform::MoveWindowTo(w.blockView, {0, bottom, std::max(client.right, 1), bottom + viewHeight});
  ClassTeacherWindowState& state = ClassTeacherWindow();
  state.blockItemsPerView = WindowBlockCellsPerView(client.right);
  // A new width changes how many items fit, so the old scroll no longer matches; the call at the
  // end scrolls to the cursor's item again.
  state.blockScroll = 0;
  // Comes after the moves because it counts the visible rows and columns from the grid's new size.
  MeasureClassGrid();
  ShowCursorItemInBlockView();
}

int OpenClassTeacherWindow(int mode) {
  // The state is prepared before the frame is created, since the create handler reads the mode
  // from it to choose labels and context menu. Once the preparation has succeeded, each way out
  // must leave the tables either released or owned by an open window.
  if (!RegisterClassTeacherClasses() || !PrepareClassTeacherState(mode)) return 0;
  const bool teachers = mode == kTeacherClassesMode;
  const WindowHandle window = services::CreateWorkFrame(
      kClassTeacherWindowClass, services::LoadResString(teachers ? kStrTeacherClassesTitle : kStrSubjectTeachersTitle),
      PlacementOf(mode), teachers ? nullptr : kSubjectTeachersMenu);
  if (window == platform::kNoWindow) {
    // Without a frame there will be no later destruction to release the tables, so it is done
    // here.
    model::ReleaseClassTeacherTables(1);
    return 0;
  }
  services::MakeWorkWindow(window, teachers ? ui::kClassTeachersWindowKind : ui::kSubjectTeachersWindowKind);
  services::ResetWorkStatusHelp();
  services::ShowWorkFrameAtPlacement(window, PlacementOf(mode));
  LayoutClassTeacherWindow();
  // The cursor row is applied once the grid has been laid out and measured, because scrolling to
  // it depends on how many rows are visible.
  GoToClassGridRow(ui::AbsoluteCursorRow(ClassTeacherWindow().view));
  platform::SetStatusText(ClassTeacherWindow().statusBar, 0,
                          services::LoadResString(kStrFileLabel) + services::ShellState().currentFilePath);
  ui::ToggleHoverInfoMode(ClassHoverKind(mode), false);
  // Set while the window is open and put back to 0 when it is destroyed.
  services::ShellState().currentCommandId = CommandOf(mode);
  UpdateClassTeacherMenu();
  platform::GiveFocus(ClassTeacherWindow().grid);
  return 1;
}

void CloseClassTeacherWindow() {
  const WindowHandle window = ClassTeacherWindow().window;
  if (window == platform::kNoWindow) return;
  Message close;
  close.id = Msg::Close;
  // Sends the close message rather than destroying the window directly, so the placement is saved
  // and the hover tip and timer are stopped as when the user closes it.
  platform::SendMsg(window, close);
}

void RefreshClassTeacherTables() {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  // Called with the preference off as well, which is what restores the earlier order after a
  // switch.
  ReorderSubjectsByRemaining(w.mode);
  BuildDisplayTables();
  // The longest list is the horizontal range, so it must be current before the grid is measured
  // and its scroll bars are set.
  w.longestList = w.mode == kTeacherClassesMode ? model::ClassTeachers().longestTeacherList : model::ClassTeachers().longestSubjectList;
  MeasureClassGrid();
  RepaintClassGrid();
}

void PrintClassTeacherLists(WindowHandle owner, int mode) {
  if (model::BuildTeacherClassLists() != 0) {
    // Prints in the subjects' display order as it stands; the reordering preference is not applied
    // here.
    BuildDisplayTables();
    print::PrintClassTeacherListCommand(owner, mode);
  }
  // Outside the test, so the release also follows a build that failed.
  model::ReleaseClassTeacherTables(1);
}

}  // namespace blocks

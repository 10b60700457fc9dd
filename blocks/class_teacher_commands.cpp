// The commands of the class-teacher window, from its menus, accelerators
// and context menu (ids that differ by mode: teachers' classes /
// subjects' teachers), and the greying and checking of their items.
#include <algorithm>
#include <map>

#include "blocks/class_teacher_window.h"
#include "blocks/subject_teachers_dialog.h"
#include "files/files.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/lists/teacher_class_additions.h"
#include "model/undo/undo.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "print/print.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/comma_import_dialog.h"
#include "ui/hover_mode.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/preferences_popup.h"
#include "ui/text_search_dialog.h"

namespace blocks {
namespace {

constexpr int kStrGoTo = 504;  // "Ir a..."
constexpr int kDaysPeriodsFileKind = 4;
constexpr int kTimetableFileKind = 6;
constexpr int kOpenFileMode = 0;
constexpr int kSaveFileMode = 1;
constexpr int kSaveAsFileMode = 3;
// The posted id is this base plus the kind, so a kind numbered 2 gives 1103.
constexpr int kFirstDataWindowCommand = 1101;  // + kind
constexpr int kEnvironmentModified = 6;
constexpr int kUndoImportClasses = 107;  // "Importar"
constexpr int kStrNoDistributionTeachers = 4916;  // "No hay profesores en Reparto por departamentos que importar"

// Looked up at each use, so the command handlers hold no window state of their own.
ClassTeacherWindowState& W() { return ClassTeacherWindow(); }
bool Teachers() { return W().mode == kTeacherClassesMode; }

void SendCloseTo(platform::WindowHandle window) {
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(window, close);
}

void SaveCommand(int id) {
  if (id == 1251) {
    files::ChooseDataFile(W().window, kDaysPeriodsFileKind, kSaveAsFileMode);
  } else {
    // Id 1333 saves with mode 1; 1004, the other id that gets here, uses the save-as mode.
    files::ChooseDataFile(W().window, kTimetableFileKind, id == 1333 ? kSaveFileMode : kSaveAsFileMode);
  }
}

void PrintCommand(int) {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  // With no callback set the print goes on unasked; a callback that returns false stops it.
  if (confirm && !confirm()) return;
  print::PrintClassTeacherListCommand(W().window, W().mode);
}

void GoToRowCommand(int) {
  if (W().rowCount == 0) return;
  services::NumberDialogBounds().low = 1;
  services::NumberDialogBounds().high = W().rowCount;
  const int n = services::AskNumberBetween(W().window, 1, kStrGoTo);
  // The user counts rows from 1 and the grid from 0, so 12 goes to row 11. A result of 0 or less
  // leaves the cursor where it is.
  if (n > 0) GoToClassGridRow(std::min(n, W().rowCount) - 1);
}

void SetFirstColumn(int first) {
  ui::ListViewState& v = W().view;
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  v.firstColumn = std::clamp(first, 0, std::max(v.horizontalExtent, 0));
  platform::SetScrollBarPosition(W().grid, platform::ScrollBarKind::Horizontal, v.firstColumn);
}

void FirstClassCommand(int) {
  if (W().view.cursorRow < 0) return;
  // The scroll comes first because the cursor column is counted from the first visible column.
  SetFirstColumn(0);
  MoveClassGridCursor(0, W().view.cursorRow);
}

// The cursor on the row's last class, the first column the smallest that
// shows it.
void LastClassCommand(int) {
  ui::ListViewState& v = W().view;
  if (v.cursorRow < 0) return;
  // An element with no classes would give -1, so the last column is held at 0.
  const int last = std::max(static_cast<int>(ClassesOfRow(W().mode, CursorRowElement()).size()) - 1, 0);
  // With 9 classes and 5 visible columns, last is 8 and the first column becomes 4.
  SetFirstColumn(std::max(last - v.visibleColumns + 1, 0));
  // Reads firstColumn again, as SetFirstColumn may have clamped it to less than was asked.
  MoveClassGridCursor(last - v.firstColumn, v.cursorRow);
}

void BlockViewScrollCommand(int id) { ScrollBlockView(id == 1414 ? -1 : 1); }

void SearchCommand(int) {
  // The search works on list positions and the grid on rows; the base is the difference, added
  // going in and taken off coming out. A result below the base means no row to go to.
  const int base = ClassRowBase(W().mode);
  const int position = ui::FindInElementList(W().window, RowKind(W().mode), ui::AbsoluteCursorRow(W().view) + base);
  if (position >= base) GoToClassGridRow(position - base);
}

// The data window of the cursor class's element, else of the row's; the
// main window closes this window first, which makes them current. The data
// window's "Volver a Bloques...Unidades" brings this window back.
void GoToDataCommand(int) {
  ClassCell cell;
  const int kind = CursorClass(cell) ? CellKind(W().mode) : RowKind(W().mode);
  services::ShellState().dataWindowReturnCommand = W().mode == kTeacherClassesMode ? kTeacherClassesCommand : kSubjectTeachersCommand;
  // Posted rather than sent, so this handler is finished before the main window closes the window
  // it runs for. The return command above is set by then.
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(kFirstDataWindowCommand + kind));
}

// Width may range from 9 to 12 characters and height from one to two text lines: with a character
// width of 8, from 72 to 96 pixels. The default case is 1535, which makes the rows lower.
bool CanChangeSize(int id) {
  const ClassCellSize& size = ClassCellSizeOf(W().mode);
  switch (id) {
    case 1532: return size.width < 12 * ClassCharWidth();
    case 1533: return size.width > 9 * ClassCharWidth();
    case 1534: return size.height < 2 * ClassLineHeight();
    default: return size.height > ClassLineHeight();
  }
}

void ClassCellSizeCommand(int id) {
  // The same test greys the menu items, and it is repeated here for ids that come from an
  // accelerator. Each accepted command changes the size by one pixel.
  if (!CanChangeSize(id)) return;
  ClassCellSize& size = ClassCellSizeOf(W().mode);
  (id == 1532 || id == 1533 ? size.width : size.height) += id == 1532 || id == 1534 ? 1 : -1;
  MeasureClassGrid();
  RepaintClassGrid();
  // Sets two flag bits and keeps those already set.
  model::Model().modifiedFlags |= kEnvironmentModified;
  UpdateClassTeacherMenu();
}

// The popup of the subject (1351) or teacher (1352): the row element when
// it is of that kind, else the cursor class's element.
void PreferencesPopupCommand(int id) {
  if (ui::IsHoverInfoVisible()) return;
  const int kind = id == 1351 ? model::kSubjects : model::kTeachers;
  int element = -1;
  ClassCell cell;
  // A row of the wanted kind wins over the cell, so this works even on a row without classes.
  if (RowKind(W().mode) == kind) {
    element = CursorRowElement();
  } else if (CursorClass(cell)) {
    element = cell.element;
  }
  if (element >= 0) ui::SelectCurrentElement(kind, element, 0);
}

void HoverCommand(int) { ui::ToggleHoverInfoMode(ClassHoverKind(W().mode), true); }

void ReorderCommand(int) {
  ToggleReordering(W().mode);
  RefreshClassTeacherTables();
  UpdateClassTeacherMenu();
}

// The cursor on the next subject row (wrapping) with classes still without
// teacher.
void NextPendingSubjectCommand(int) {
  if (Teachers() || W().rowCount == 0) return;
  const int start = std::max(ui::AbsoluteCursorRow(W().view), 0);
  // Starts on the row after the cursor and ends on the cursor's own: with 5 rows and the cursor on
  // 3, the order is 4, 0, 1, 2, 3. If none has pending classes the cursor stays.
  for (int step = 1; step <= W().rowCount; ++step) {
    const int row = (start + step) % W().rowCount;
    if (SubjectRemainingClasses(ClassRowElement(row)) > 0) {
      GoToClassGridRow(row);
      return;
    }
  }
}

// The imports change the lists: the subjects first go back to their order
// before any reordering, as the imported numbers are display positions,
// and the lists are rebuilt and reordered after.
void RestoreSubjectOrder() {
  const std::uint8_t order = services::pref::Byte(kClassListOrderPreference);
  // The preference is cleared just for the reordering call and then put back, so the user's choice
  // of order outlives the import or export.
  services::pref::SetByte(kClassListOrderPreference, 0);
  ReorderSubjectsByRemaining(W().mode);
  services::pref::SetByte(kClassListOrderPreference, order);
}

template <typename Import>
void ImportClasses(Import import) {
  RestoreSubjectOrder();
  // The snapshot must come before the import, so that undo returns to the lists as they were.
  model::TakeUndoSnapshot(kUndoImportClasses, 0);
  import();
  // Without lists the window has nothing to show, so it closes instead of refreshing tables that
  // were not built.
  if (model::BuildTeacherClassLists() == 0) {
    CloseClassTeacherWindow();
    return;
  }
  RefreshClassTeacherTables();
  UpdateClassCursorInfo();
}

void ImportDistributionCommand(int) {
  // Tested before ImportClasses, so an empty distribution takes no undo snapshot and does not
  // touch the order.
  if (model::DistributionPairs().empty()) {
    services::ShowErrorById(kStrNoDistributionTeachers);
    return;
  }
  ImportClasses([] { ui::ImportClassesFromDistribution(W().window); });
}

void ImportTextCommand(int) {
  ImportClasses([] { files::ChooseDataFile(W().window, files::kKindTeacherClassesText, kOpenFileMode); });
}

void ExportTextCommand(int) {
  // The export needs the plain order too, but changes no data, so it takes no snapshot and
  // rebuilds no lists; the refresh at the end brings the display up to date.
  RestoreSubjectOrder();
  files::ChooseDataFile(W().window, files::kKindTeacherClassesText, kSaveAsFileMode);
  RefreshClassTeacherTables();
}

void ScrollCommand(int id) { services::DoScrollCommand(id, W().grid); }

// The teachers of the cursor row's subject (subjects' mode).
void SubjectTeachersCommand(int) {
  const int subject = CursorRowElement();
  // In the teachers' mode the row element is a teacher, and its number must not be taken for a
  // subject.
  if (Teachers() || subject < 0) return;
  RunSubjectTeachersDialog(W().window, subject);
  RefreshClassTeacherTables();
  UpdateClassCursorInfo();
}

using Handler = void (*)(int);

// Built on the first call and kept. Paired ids such as 1335 and 1355 share one handler, which
// looks at the window's mode itself; a new command needs its row here to be dispatched.
const std::map<int, Handler>& Handlers() {
  static const std::map<int, Handler> handlers = {
      {1333, SaveCommand},
      {1004, SaveCommand},
      {1251, SaveCommand},
      {1335, PrintCommand},
      {1355, PrintCommand},
      {1336, [](int) { CloseClassTeacherWindow(); }},
      {1356, [](int) { CloseClassTeacherWindow(); }},
      {1059, [](int) { SendCloseTo(services::ShellState().mainWindow); }},
      {1345, GoToRowCommand},
      {1365, GoToRowCommand},
      {1346, FirstClassCommand},
      {1366, FirstClassCommand},
      {1347, LastClassCommand},
      {1367, LastClassCommand},
      {1414, BlockViewScrollCommand},
      {1415, BlockViewScrollCommand},
      {1537, SearchCommand},
      {1595, SearchCommand},
      {1797, GoToDataCommand},
      {1798, GoToDataCommand},
      {1532, ClassCellSizeCommand},
      {1533, ClassCellSizeCommand},
      {1534, ClassCellSizeCommand},
      {1535, ClassCellSizeCommand},
      {1351, PreferencesPopupCommand},
      {1352, PreferencesPopupCommand},
      {1218, HoverCommand},
      {1161, [](int) { services::ShowContextHelp(W().window); }},
      {999, [](int) { ui::ShowNotesEditor(); }},
      {1371, ReorderCommand},
      {1370, NextPendingSubjectCommand},
      {1279, ImportDistributionCommand},
      {1956, ImportTextCommand},
      {1978, ExportTextCommand},
      {2743, SubjectTeachersCommand},
  };
  return handlers;
}

void Enable(platform::MenuHandle menu, int id, bool on) {
  // Either of the two menus may be absent, so callers need not test for it.
  if (menu != platform::kNoMenu) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), on ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  }
}

bool IsClassTeacherScrollCommand(int id) { return id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand; }

}  // namespace

void DispatchClassTeacherCommand(int id) {
  // Scroll commands are a range of ids and not in the map, so they are tested first. An id found
  // in neither place is ignored.
  if (IsClassTeacherScrollCommand(id)) {
    ScrollCommand(id);
    return;
  }
  const auto& handlers = Handlers();
  const auto it = handlers.find(id);
  if (it != handlers.end()) it->second(id);
}

// Must use the same range and map as DispatchClassTeacherCommand, so that it answers true for just
// the ids that are acted on.
bool ClassTeacherCommandBuilt(int id) { return IsClassTeacherScrollCommand(id) || Handlers().contains(id); }

void UpdateClassTeacherMenu() {
  const ClassTeacherWindowState& w = W();
  if (w.window == platform::kNoWindow) return;
  const platform::MenuHandle menu = platform::WindowMenu(w.window);
  ClassCell cell;
  const bool onClass = CursorClass(cell);
  // The cells of the teachers' mode are subjects and the other way round. Only the popup that
  // depends on a cursor class is greyed; the other one takes the row's element.
  const int cellCommand = Teachers() ? 1351 : 1352;
  for (const platform::MenuHandle m : {menu, w.contextMenu}) {
    for (const int id : {1532, 1533, 1534, 1535}) Enable(m, id, CanChangeSize(id));
    Enable(m, cellCommand, onClass);
    Enable(m, 1414, w.blockScroll > 0);
    // More items follow the view: with the first item at 4, 20 per view and 25 items, 24 < 25
    // keeps the command enabled.
    Enable(m, 1415, w.blockScroll + w.blockItemsPerView < static_cast<int>(BlockViewItems().size()));
  }
  services::EnableScrollCommands(menu, w.grid);
  if (menu != platform::kNoMenu) platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1371), ReorderingOn(w.mode));
}

}  // namespace blocks

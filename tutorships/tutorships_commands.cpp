// The commands of the tutorships window: the orders, the first and last
// group, the searches of a cell mark, the painted hours, the clearing of
// tutorships, putting and taking principal and secondary tutors, and
// "Poner en Datos".
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tutorships/grid_window.h"
#include "tutorships/tutorship_table.h"
#include "tutorships/tutorships_window.h"
#include "ui/element_list.h"

namespace tutorships {
namespace {

constexpr int kStrPutIntoData = 91;        // "¿Poner tutorías no secundarias en Datos?"
constexpr int kStrClearNonTeaching = 92;   // "¿Borrar las tutorías NO lectivas y no secundarias?"
constexpr int kStrClearTeaching = 93;      // "¿Borrar las tutorías lectivas?"
constexpr int kStrThreeCoTutorships = 4402;

bool AskTutorshipsQuestion(int id) {
  return services::AskYesNoById(id, services::kStyleQuestion | services::kStyleSecondDefault) == platform::kAnswerYes;
}

// The table recounted (sorted when the view flags ask), the report grid
// following its orders and the selected cell kept on its teacher and group.
void RecountAndShow() {
  const int row = reports::GridCursorRowKey();
  const int column = reports::GridCursorColumnKey();
  RecountTutorships();
  SyncGridOrders();
  reports::SetGridScrollRanges();
  if (row >= 0 && column >= 0) GoToGridCell(row, column);
  RepaintGridWindow();
}

// The order commands: the flag set, cleared or toggled, a sort asked, and
// the flags kept in the preferences.
void SetTutorshipsOrder(int command) {
  std::uint8_t& flags = GridViewFlags();
  switch (command) {
    case 1513: flags &= static_cast<std::uint8_t>(~kSortByMinimum); break;
    case 1514: flags |= kSortByMinimum; break;
    case 1515: flags ^= kAutomaticSort; break;
    default: flags ^= kSortByKind; break;
  }
  flags |= kSortPending;
  services::pref::SetByte(kPrefTutorshipsView, static_cast<std::uint8_t>(flags & ~kSortPending));
  ui::MarkEnvironmentModified();
  CheckGridWindowMenu();
  RecountAndShow();
}

void TogglePaintedHours() {
  GridViewFlags() ^= kPaintHours;
  services::pref::SetByte(kPrefTutorshipsView, static_cast<std::uint8_t>(GridViewFlags() & ~kSortPending));
  ui::MarkEnvironmentModified();
  CheckGridWindowMenu();
  RepaintGridWindow();
}

void ToggleSharedXShown() {
  GridWindow().hideSharedX = !GridWindow().hideSharedX;
  CheckGridWindowMenu();
  RepaintGridWindow();
}

void GoToRowEnd(bool last) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  if (g.ColumnCount() == 0 || reports::GridCursorRowKey() < 0) return;
  GoToGridCell(reports::GridCursorRowKey(), last ? g.columnKeys.back() : g.columnKeys.front());
}

// The next cell after the selected one, across the columns and then down
// the rows, that carries the mark; the search wraps round once.
void FindCellMark(char mark) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int columns = g.ColumnCount();
  const int cells = g.RowCount() * columns;
  if (cells == 0 || g.cursorRow < 0) return;
  const int start = (g.firstRow + g.cursorRow) * columns + g.firstColumn + g.cursorColumn;
  for (int step = 1; step <= cells; ++step) {
    const int at = (start + step) % cells;
    const int row = g.rowKeys[static_cast<std::size_t>(at / columns)];
    const int column = g.columnKeys[static_cast<std::size_t>(at % columns)];
    if (TutorshipCellLetters(row, column).find(mark) == std::string::npos) continue;
    GoToGridCell(row, column);
    return;
  }
}

void ClearTutorships(int request) {
  if (!AskTutorshipsQuestion(request == kClearNonTeaching ? kStrClearNonTeaching : kStrClearTeaching)) return;
  TutorshipGrid().assignments = request;
  RecountAndShow();
}

// Return: the selected teacher becomes the selected group's tutor, leaving
// his other group and the group's other tutor; or stops being its tutor.
void TogglePrincipalTutor() {
  const int teacher = reports::GridCursorRowKey();
  const int group = reports::GridCursorColumnKey();
  if (teacher < 0 || group < 0) return;
  TutorshipTable& t = TutorshipGrid();
  std::uint8_t& cell = t.Cell(teacher, group);
  if (IsTutorCell(cell)) {
    cell = WithoutTutor(cell);
  } else {
    for (const int g : t.columns) {
      if (IsTutorCell(t.Cell(teacher, g))) t.Cell(teacher, g) = WithoutTutor(t.Cell(teacher, g));
    }
    for (const int other : t.rows) {
      if (IsTutorCell(t.Cell(other, group))) t.Cell(other, group) = WithoutTutor(t.Cell(other, group));
    }
    cell = WithTutor(cell);
  }
  RecountAndShow();
}

// Ctrl+Return: the selected teacher names the selected group among his
// three co-tutor groups, or stops naming it; the data change at once.
void ToggleSecondaryTutor() {
  const int teacher = reports::GridCursorRowKey();
  const int group = reports::GridCursorColumnKey();
  if (teacher < 0 || group < 0) return;
  const int slot = model::CoTutorSlotOf(teacher, group);
  int target = slot;
  if (slot < 0) {
    for (int s = 0; s < model::kCoTutorSlots && target < 0; ++s) {
      if (model::TeacherCoTutorPlusOne(model::TeacherRecord(teacher), s) == 0) target = s;
    }
    if (target < 0) {
      services::ShowErrorById(kStrThreeCoTutorships);
      return;
    }
  }
  model::TakeUndoSnapshot(kTutorshipsUndoAction, 0);
  model::SetTeacherCoTutorPlusOne(model::TeacherRecord(teacher), target, slot < 0 ? group + 1 : 0);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  RecountAndShow();
}

}  // namespace

std::string TutorshipCellLetters(int teacher, int group) {
  const TutorshipTable& t = TutorshipGrid();
  const auto pair = static_cast<std::size_t>(t.Pair(teacher, group));
  std::string text;
  if (t.cells[pair] != 0) text += static_cast<char>(t.cells[pair]);
  if (t.classMarks[pair] != 0) text += 'L';
  if (model::CoTutorSlotOf(teacher, group) >= 0) text += t.alone[pair] != 0 ? 'U' : t.shared[pair] != 0 ? 'u' : '!';
  return text;
}

bool PutTutorshipsIntoData() {
  if (!AskTutorshipsQuestion(kStrPutIntoData)) return false;
  const TutorshipTable& t = TutorshipGrid();
  model::TakeUndoSnapshot(kTutorshipsUndoAction, 0);
  for (const int teacher : t.rows) {
    const auto assigned = std::find_if(t.columns.begin(), t.columns.end(),
                                       [&](int g) { return IsTutorCell(t.cells[static_cast<std::size_t>(t.Pair(teacher, g))]); });
    const int link = model::TutorLinkOf(teacher, model::kTeachers);
    if (assigned != t.columns.end()) {
      model::SetTutorGroup(teacher, *assigned);
    } else if (std::find(t.columns.begin(), t.columns.end(), link) != t.columns.end()) {
      model::SetTutorGroup(teacher, model::kTutorWithoutGroup);  // still a tutor, without a group now
    }
  }
  model::Model().modifiedFlags |= model::kDataEditFlags;
  RepaintGridWindow();  // the header lines describe the tutors from the data
  return true;
}

namespace {

using TutorshipsHandler = void (*)(int command);
constexpr services::CommandHandler<TutorshipsHandler> kTutorshipsCommands[] = {
    {1513, SetTutorshipsOrder, 1515},
    {1549, SetTutorshipsOrder},
    {1518, [](int) { GoToRowEnd(false); }},
    {1519, [](int) { GoToRowEnd(true); }},
    {1520, [](int) { FindCellMark('?'); }},
    {1521, [](int) { FindCellMark('s'); }},
    {1522, [](int) { FindCellMark('S'); }},
    {1523, [](int) { FindCellMark('X'); }},
    {1524, [](int) { FindCellMark('L'); }},
    {1746, [](int) { FindCellMark('!'); }},
    {1747, [](int) { FindCellMark('u'); }},
    {1748, [](int) { FindCellMark('U'); }},
    {1589, [](int) { TogglePaintedHours(); }},
    {1526, [](int) { ClearTutorships(kClearNonTeaching); }},
    {1527, [](int) { ClearTutorships(kClearTeaching); }},
    {1528, [](int) { PutTutorshipsIntoData(); }},
    {1529, [](int) { ToggleSharedXShown(); }},
    {1745, [](int) { TogglePrincipalTutor(); }},
    {1530, [](int) { ToggleSecondaryTutor(); }},
};

}  // namespace

bool OnTutorshipsCommand(platform::WindowHandle, int command) {
  return services::RunCommandHandler(kTutorshipsCommands, command, command);
}

bool TutorshipsCommandBuilt(int command) { return services::FindCommandHandler(kTutorshipsCommands, command) != nullptr; }

}  // namespace tutorships

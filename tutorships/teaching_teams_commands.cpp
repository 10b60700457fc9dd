// The commands of the teaching teams window: files, print, closing, cell
// size, splitter, view options, the searches and teacher changes it hands
// on, the choice of the rows and teams shown, and the way to the blocks or
// units of the cursor's elements.
#include <algorithm>
#include <string>

#include "blocks/blocks.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/command_table.h"
#include "services/main_window_command.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "tutorships/teaching_teams_window.h"
#include "ui/child_windows.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/notifications.h"
#include "units/units.h"

namespace tutorships {
namespace {

using platform::WindowHandle;

// Command ids reach their handlers through two tables: OnTeachingTeamsCommand tries the one for
// the subjects view first, while that view is open, and then the one both views share. The
// handlers work on the state from Teams() and on the stored preferences. New row or team choices
// are written into the state and end in RebuildTeamsView, while cell size and view options go to
// the preferences and end in a resize or repaint. Leaving for the blocks or units must read all it
// needs from the tables before it closes the window, because closing frees them.
constexpr int kTeamsTimetableFile = 6;
constexpr int kTeamsSaveMode = 1;
constexpr int kTeamsTabCommand = 899;       // Tab: the keyboard to the list of classes and back
constexpr int kTeamsBackTabCommand = 901;   // Shift+Tab
constexpr int kTeamsSaveAsMode = 3;
constexpr int kPurposeShownRows = 166;
constexpr int kStrChoose = 4179;      // "Elija "
constexpr int kStrSubjects = 529;     // "Asignaturas"
constexpr int kStrTeachers = 532;     // "Profesores"
constexpr std::uint8_t kTeamRowOffered = 1;
// The offered value 1 plus bit value 2, so a row marked this way starts both offered and chosen.
constexpr std::uint8_t kTeamRowOfferedChosen = 3;

void CloseTeamsWindow() {
  platform::Message m;
  m.id = platform::Msg::Close;
  platform::SendMsg(TeamsFrame(), m);
}

void PrintTeams() {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  // The confirmation hook may be unset, and then printing goes ahead; only a hook that answers
  // false stops it.
  if (confirm && !confirm()) return;
  PrintTeachingTeams(TeamsFrame());
}

// 1532-1535: the cells a pixel wider, narrower, higher or lower within
// their bounds.
void ResizeTeamCells(int command) {
  // The bounds are 4 to 16 characters wide and one to two text lines high. With a character width
  // of 8, the width moves between 32 and 128, and 1532 at 128 changes nothing. The floor of 1
  // keeps the bounds positive if a metric is still 0.
  const int w = std::max(ui::ElementLists().charWidth, 1);
  const int h = std::max(ui::ElementLists().textHeight, 1);
  int width = services::pref::Int16(services::pref::kTeamsColumnWidth);
  int height = services::pref::Int16(services::pref::kTeamsRowHeight);
  if (command == 1532 && width < 16 * w) ++width;
  if (command == 1533 && width > 4 * w) --width;
  if (command == 1534 && height < 2 * h) ++height;
  if (command == 1535 && height > h) --height;
  // Both sizes must be stored before ClampTeamCellSize, which takes them from the preferences to
  // make the grid's geometry; the pane is then sized from that.
  services::pref::SetInt16(services::pref::kTeamsColumnWidth, width);
  services::pref::SetInt16(services::pref::kTeamsRowHeight, height);
  ClampTeamCellSize();
  SizeTeamGridPane();
  ui::MarkEnvironmentModified();
}

void MoveSplitter(int step) {
  TeachingTeamsState& s = Teams();
  // std::clamp needs the minimum to be no greater than the maximum. At a limit the result equals
  // the present position, so no new layout is made.
  const int moved = std::clamp(s.splitter + step, s.splitterMinimum, s.splitterMaximum);
  if (moved == s.splitter) return;
  s.splitter = moved;
  LayoutTeachingTeamsWindow();
}

void ToggleViewOption(int command, std::uint8_t bit) {
  services::pref::ToggleBits(services::pref::kTeamsViewOptions, bit);
  const platform::MenuHandle menu = platform::WindowMenu(TeamsFrame());
  if (menu != platform::kNoMenu) {
    // The bit has been toggled by now, so the check mark shows the new setting.
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(command), services::pref::AnyBit(services::pref::kTeamsViewOptions, bit));
  }
  // Option 1630 repaints the whole pane; the other option needs only the cursor redrawn.
  if (command == 1630) platform::InvalidateWindow(TeamsPane());
  else RepaintTeamCursor();
}

// 1620: the row elements shown, chosen among those of the teams.
void ChooseShownRows() {
  TeachingTeamsState& s = Teams();
  const int kind = TeamsRowKind();
  std::uint8_t* marks = model::ElementMarkArray();
  // Keeps every index below inside the mark array when the model has more elements than it holds.
  const int count = std::min(model::ElementCountOfKind(kind), model::kElementMarkArraySize);
  for (int e = 0; e < count; ++e) marks[e] = kTeamRowOffered;
  for (const std::int16_t e : s.rows) {
    // Rows past a team's last one hold -1 and are skipped here. An element in several teams is
    // simply marked again.
    if (e >= 0 && e < count) marks[e] = kTeamRowOfferedChosen;
  }
  services::ShellState().dialogPurposeCode = kPurposeShownRows;
  const std::string title = services::LoadResString(kStrChoose) + services::LoadResString(kind == model::kSubjects ? kStrSubjects : kStrTeachers);
  // The dialog starts from the marks set above and leaves its choice in the same array. A result
  // below 1 keeps the shown rows as they were.
  if (ui::RunHazSelImpresion(TeamsFrame(), title, ui::kKeepMarks, kind) < 1) return;
  // Elements beyond either table keep their earlier shown value.
  for (int e = 0; e < count && e < static_cast<int>(s.shownRowElements.size()); ++e) {
    s.shownRowElements[static_cast<std::size_t>(e)] = (marks[e] & ui::kMarkChosen) != 0 ? kShownRow : 0;
  }
  RebuildTeamsView();
}

// 1621: the groups and their grouping values again.
void ChooseTeamsAgain() {
  TeachingTeamsState& s = Teams();
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (setup::RunOrdenGruposPonerGroups(TeamsFrame(), setup::kGroupingByteFirst) <= 0) return;
  // One slot more than the groups: with 12 groups, indexes 0 to 11 come from the group records and
  // index 12, for "Sin grupo", from the model header.
  s.groupingValues.assign(static_cast<std::size_t>(groups) + 1, 0);
  for (int g = 0; g < groups; ++g) s.groupingValues[static_cast<std::size_t>(g)] = model::ElementRecordAt(model::kGroups, g)[setup::kGroupingByteFirst];
  s.groupingValues[static_cast<std::size_t>(groups)] = model::Model().header[model::kNoGroupGroupingOffset];
  RebuildTeamsView();
}

// The element of a go-to command at the cursor: 1600 subject, 1601 group,
// 1602 room, 1603 teacher; -1 for none.
int GoToElement(int command, const TeamCell& cell, int key) {
  const bool subjects = Teams().view == kTeamsBySubjects;
  const int roomOf = cell.firstEntry < 0 ? -1 : model::EntryRoom(TeamEntryWords(Teams().entries[static_cast<std::size_t>(cell.firstEntry)]));
  switch (command) {
    // Rows and cells swap roles between the views: the subject is the row in the subjects view and
    // the cell in the teachers view, and 1603 does the reverse.
    case 1600: return subjects ? cell.rowElement : cell.element;
    case 1601: return key;
    // The key may be negative on a team's header column (-1 for the first team) or equal the group
    // count for "Sin grupo"; the caller's range check rejects both.
    case 1602: return roomOf;
    default: return subjects ? cell.element : cell.rowElement;
  }
}

void GoToBlocksOrUnits(int command) {
  TeachingTeamsState& s = Teams();
  const TeamCell cell = TeamsCursorCell();
  const int column = TeamsCursorColumn();
  const int key = column < static_cast<int>(s.columnKeys.size()) ? s.columnKeys[static_cast<std::size_t>(column)] : -1;
  // The last digit serves as the element kind, 1600 giving 0 and 1603 giving 3, so the command
  // order must match the model's kinds.
  const int kind = command - 1600;
  const int element = GoToElement(command, cell, key);
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  const int number = cell.firstEntry < 0 ? 0 : s.entries[static_cast<std::size_t>(cell.firstEntry)].number;
  const bool units = TeamsFromUnits();
  // Cleared before closing so that this does not count as a normal close, which would post
  // returnCommand and reopen the earlier window.
  s.openedNormally = false;
  CloseTeamsWindow();
  if (units) units::ShowUnitsOfElement(kind, element, number);
  else blocks::ShowBlocksOfElement(kind, element, number);
}

void ChangeCursorCellTeacher(int) {
  const TeamCell cell = TeamsCursorCell();
  // Ignored while a picked teacher is waiting to be dropped.
  if (cell.element >= 0 && Teams().pick < 0) ChangeCellTeacher(cell.firstEntry, cell.element);
}

using TeamsHandler = void (*)(int id);

// The commands of the view by subjects, which the other view leaves alone.
constexpr services::CommandHandler<TeamsHandler> kSubjectsViewCommands[] = {
    {148, [](int) { CancelTeacherPick(); }},
    {1484, [](int) { CancelTeacherPick(); }},
    {1310, ChangeCursorCellTeacher},
    {1311, [](int) { ChangeCellRoom(); }},
    {1629, [](int) { TakeOrDropTeacher(); }},
};

void SaveTeamsTimetable(int mode) { files::ChooseDataFile(TeamsFrame(), kTeamsTimetableFile, mode); }

void CycleTeamsFocus(int id) { ui::CycleChildFocus({TeamsFrame(), TeamsChild(kTeamsListId)}, id == kTeamsBackTabCommand); }

// A third value in an entry ends a range of ids sharing one handler. The handler receives the
// actual id, so 1539 and 1540 differ only in the flag passed to NextCellDown.
constexpr services::CommandHandler<TeamsHandler> kTeamsCommands[] = {
    {services::kFirstScrollCommand, [](int id) { services::DoScrollCommand(id, TeamsPane()); }, services::kLastScrollCommand},
    {kTeamsTabCommand, CycleTeamsFocus},
    {kTeamsBackTabCommand, CycleTeamsFocus},
    {999, [](int id) { services::PostMainWindowCommand(id); }},
    {1161, [](int id) { services::PostMainWindowCommand(id); }},
    {1004, [](int) { SaveTeamsTimetable(kTeamsSaveAsMode); }},
    {1333, [](int) { SaveTeamsTimetable(kTeamsSaveMode); }},
    {1059, [](int) { platform::PostMsg(services::ShellState().mainWindow, platform::CloseMessage()); }},
    {1510, [](int) { PrintTeams(); }},
    {1511, [](int) { CloseTeamsWindow(); }},
    {1518, [](int) { FirstTeamColumn(); }},
    {1519, [](int) { LastTeamColumn(); }},
    {1532, ResizeTeamCells, 1535},
    {1537, [](int) { FindCellElement(); }},
    {1538, [](int) { FindGroupColumn(); }},
    {1539, [](int id) { NextCellDown(id == 1539); }, 1540},
    {1541, [](int) { NextCellAlongRow(); }},
    {1542, [](int id) { ToggleViewOption(id, services::pref::kTeamsSkipEmptyCells); }},
    {1595, [](int) { FindRowElement(); }},
    {1600, GoToBlocksOrUnits, 1603},
    {1620, [](int) { ChooseShownRows(); }},
    {1621, [](int) { ChooseTeamsAgain(); }},
    {1630, [](int id) { ToggleViewOption(id, services::pref::kTeamsTeacherNames); }},
    {1703, [](int) { MoveSplitter(-1); }},
    {1704, [](int) { MoveSplitter(1); }},
};

}  // namespace

bool OnTeachingTeamsCommand(int id) {
  const bool subjectsView = Teams().view == kTeamsBySubjects;
  // The id is passed twice, once to find the entry and once as the handler's argument.
  if (subjectsView && services::RunCommandHandler(kSubjectsViewCommands, id, id)) return true;
  return services::RunCommandHandler(kTeamsCommands, id, id);
}

bool TeachingTeamsCommandBuilt(int id) {
  // Looks in both tables whatever the view, so 1310 counts as built even while the teachers view
  // is open.
  return services::FindCommandHandler(kSubjectsViewCommands, id) != nullptr ||
         services::FindCommandHandler(kTeamsCommands, id) != nullptr;
}

}  // namespace tutorships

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
constexpr std::uint8_t kTeamRowOfferedChosen = 3;

void CloseTeamsWindow() {
  platform::Message m;
  m.id = platform::Msg::Close;
  platform::SendMsg(TeamsFrame(), m);
}

void PrintTeams() {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  PrintTeachingTeams(TeamsFrame());
}

// 1532-1535: the cells a pixel wider, narrower, higher or lower within
// their bounds.
void ResizeTeamCells(int command) {
  const int w = std::max(ui::ElementLists().charWidth, 1);
  const int h = std::max(ui::ElementLists().textHeight, 1);
  int width = services::pref::Int16(services::pref::kTeamsColumnWidth);
  int height = services::pref::Int16(services::pref::kTeamsRowHeight);
  if (command == 1532 && width < 16 * w) ++width;
  if (command == 1533 && width > 4 * w) --width;
  if (command == 1534 && height < 2 * h) ++height;
  if (command == 1535 && height > h) --height;
  services::pref::SetInt16(services::pref::kTeamsColumnWidth, width);
  services::pref::SetInt16(services::pref::kTeamsRowHeight, height);
  ClampTeamCellSize();
  SizeTeamGridPane();
  ui::MarkEnvironmentModified();
}

void MoveSplitter(int step) {
  TeachingTeamsState& s = Teams();
  const int moved = std::clamp(s.splitter + step, s.splitterMinimum, s.splitterMaximum);
  if (moved == s.splitter) return;
  s.splitter = moved;
  LayoutTeachingTeamsWindow();
}

void ToggleViewOption(int command, std::uint8_t bit) {
  services::pref::ToggleBits(services::pref::kTeamsViewOptions, bit);
  const platform::MenuHandle menu = platform::WindowMenu(TeamsFrame());
  if (menu != platform::kNoMenu) {
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(command), services::pref::AnyBit(services::pref::kTeamsViewOptions, bit));
  }
  if (command == 1630) platform::InvalidateWindow(TeamsPane());
  else RepaintTeamCursor();
}

// 1620: the row elements shown, chosen among those of the teams.
void ChooseShownRows() {
  TeachingTeamsState& s = Teams();
  const int kind = TeamsRowKind();
  std::uint8_t* marks = model::ElementMarkArray();
  const int count = std::min(model::ElementCountOfKind(kind), model::kElementMarkArraySize);
  for (int e = 0; e < count; ++e) marks[e] = kTeamRowOffered;
  for (const std::int16_t e : s.rows) {
    if (e >= 0 && e < count) marks[e] = kTeamRowOfferedChosen;
  }
  services::ShellState().dialogPurposeCode = kPurposeShownRows;
  const std::string title = services::LoadResString(kStrChoose) + services::LoadResString(kind == model::kSubjects ? kStrSubjects : kStrTeachers);
  if (ui::RunHazSelImpresion(TeamsFrame(), title, ui::kKeepMarks, kind) < 1) return;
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
    case 1600: return subjects ? cell.rowElement : cell.element;
    case 1601: return key;
    case 1602: return roomOf;
    default: return subjects ? cell.element : cell.rowElement;
  }
}

void GoToBlocksOrUnits(int command) {
  TeachingTeamsState& s = Teams();
  const TeamCell cell = TeamsCursorCell();
  const int column = TeamsCursorColumn();
  const int key = column < static_cast<int>(s.columnKeys.size()) ? s.columnKeys[static_cast<std::size_t>(column)] : -1;
  const int kind = command - 1600;
  const int element = GoToElement(command, cell, key);
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  const int number = cell.firstEntry < 0 ? 0 : s.entries[static_cast<std::size_t>(cell.firstEntry)].number;
  const bool units = TeamsFromUnits();
  s.openedNormally = false;
  CloseTeamsWindow();
  if (units) units::ShowUnitsOfElement(kind, element, number);
  else blocks::ShowBlocksOfElement(kind, element, number);
}

bool SubjectsViewCommand(int id) {
  if (Teams().view != kTeamsBySubjects) return false;
  switch (id) {
    case 148:
    case 1484: CancelTeacherPick(); return true;
    case 1310: {
      const TeamCell cell = TeamsCursorCell();
      if (cell.element >= 0 && Teams().pick < 0) ChangeCellTeacher(cell.firstEntry, cell.element);
      return true;
    }
    case 1311: ChangeCellRoom(); return true;
    case 1629: TakeOrDropTeacher(); return true;
    default: return false;
  }
}

}  // namespace

bool OnTeachingTeamsCommand(int id) {
  const WindowHandle frame = TeamsFrame();
  const WindowHandle main = services::ShellState().mainWindow;
  if (id >= 1094 && id <= 1099) {
    services::DoScrollCommand(id, TeamsPane());
    return true;
  }
  if (SubjectsViewCommand(id)) return true;
  switch (id) {
    case kTeamsTabCommand:
    case kTeamsBackTabCommand: ui::CycleChildFocus({frame, TeamsChild(kTeamsListId)}, id == kTeamsBackTabCommand); return true;
    case 999:
    case 1161: platform::PostMsg(main, platform::CommandMessage(id)); return true;
    case 1004: files::ChooseDataFile(frame, kTeamsTimetableFile, kTeamsSaveAsMode); return true;
    case 1333: files::ChooseDataFile(frame, kTeamsTimetableFile, kTeamsSaveMode); return true;
    case 1059: platform::PostMsg(main, [] {
      platform::Message m;
      m.id = platform::Msg::Close;
      return m;
    }()); return true;
    case 1510: PrintTeams(); return true;
    case 1511: CloseTeamsWindow(); return true;
    case 1518: FirstTeamColumn(); return true;
    case 1519: LastTeamColumn(); return true;
    case 1532:
    case 1533:
    case 1534:
    case 1535: ResizeTeamCells(id); return true;
    case 1537: FindCellElement(); return true;
    case 1538: FindGroupColumn(); return true;
    case 1539:
    case 1540: NextCellDown(id == 1539); return true;
    case 1541: NextCellAlongRow(); return true;
    case 1542: ToggleViewOption(id, services::pref::kTeamsSkipEmptyCells); return true;
    case 1595: FindRowElement(); return true;
    case 1600:
    case 1601:
    case 1602:
    case 1603: GoToBlocksOrUnits(id); return true;
    case 1620: ChooseShownRows(); return true;
    case 1621: ChooseTeamsAgain(); return true;
    case 1630: ToggleViewOption(id, services::pref::kTeamsTeacherNames); return true;
    case 1703: MoveSplitter(-1); return true;
    case 1704: MoveSplitter(1); return true;
    default: return false;
  }
}

}  // namespace tutorships

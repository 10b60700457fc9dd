#pragma once
// The teaching teams: groups given the same grouping value form one team,
// and the window "Equipos docentes" shows team after team one column per
// group and one row per subject (or per teacher) with who (or what) teaches
// it to each group. The tables here are derived from the blocks or the
// units when the window opens, live while it is open and are freed when it
// closes; the teacher changes of the subjects view write the block or unit
// entries in place and the grid repaints from them.
#include <cstdint>
#include <vector>

#include "model/lists/unit_entry.h"
#include "platform/types.h"

namespace tutorships {

// The two views: rows of subjects with their teachers in the cells, or rows
// of teachers with their subjects.
constexpr int kTeamsBySubjects = 0;
constexpr int kTeamsByTeachers = 1;
constexpr const char* kTeamsSubjectsClass = "ProgHorEquDoa";
constexpr const char* kTeamsTeachersClass = "ProgHorEquDop";
constexpr const char* kTeamsSubjectsPaneClass = "ProgHorEquDoctCuadra";
constexpr const char* kTeamsTeachersPaneClass = "ProgHorEquDoctCuadrp";
// The data sources: the blocks or the units.
constexpr int kTeamsFromBlocks = 4;
constexpr int kTeamsFromUnits = 6;
constexpr int kTeamsSubjectsKind = 36;  // work window kinds
constexpr int kTeamsTeachersKind = 37;
constexpr int kTeamsPlacement = 36;     // window position record
// "Por asignaturas..." and "Por profesores..." of "Equipos docentes" in the
// main menu and in the blocks and units windows.
constexpr int kTeamsBySubjectsCommand = 2781;
constexpr int kTeamsByTeachersCommand = 2782;

// Child windows of the frame.
constexpr int kTeamsPaneId = 25;
constexpr int kTeamsListId = 26;
constexpr int kTeamsListBarId = 27;
constexpr int kTeamsSplitterId = 99;
constexpr int kTeamsDragBoxId = 1000;
constexpr int kTeamsRowField = 100;
constexpr int kTeamsGroupField = 101;
constexpr int kTeamsCellField = 103;
constexpr int kTeamsUnitsField = 104;
constexpr int kTeamsPickField = 105;

// One class entry of a block or unit for one of its groups ("Sin grupo" is
// the group count). The entry is kept as its byte offset from the record's
// first entry, so that in-place edits of the lists keep it valid.
struct TeamEntry {
  std::int32_t entryOffset = 0;
  std::int16_t number = 0;      // block or unit
  std::int16_t group = 0;
  std::int16_t occurrence = 0;  // units: which class of the subject and teacher in the unit
};

struct TeamCell {
  int element = -1;     // the cell element, -1 for none
  int firstEntry = -1;  // index into the entries table
  int unitCount = 0;
  int rowElement = -1;
  int repeat = 0;       // rows of the same element above in the team
};

struct TeachingTeamsState {
  int view = kTeamsBySubjects;
  int source = 0;  // 4 blocks, 6 units
  // The main-menu command that reopens the window the teams were asked from
  // (1106 blocks, 1109 units), 0 from the main menu.
  int returnCommand = 0;
  bool openedNormally = false;

  std::vector<std::uint8_t> groupingValues;  // per group, "Sin grupo" last
  std::vector<std::uint8_t> groupTeams;      // 1-based team of each group, 0 none
  int teamCount = 0;
  // Column keys: -(t + 1) opens team t, a group (or the group count for
  // "Sin grupo") otherwise.
  std::vector<std::int16_t> columnKeys;
  std::vector<TeamEntry> entries;
  // Team t's rows are rows[t * rowCount ...]: row elements, -1 past the last.
  std::vector<std::int16_t> rows;
  int rowCount = 0;
  std::vector<std::uint8_t> shownRowElements;  // bit value 2: shown
  std::vector<std::uint16_t> rowsPerElement;
  std::vector<std::int16_t> clusters;          // units: cluster of each unit

  platform::WindowHandle frame = platform::kNoWindow;
  int pick = -1;  // the teacher taken for a drop
  // Layout of the frame.
  int splitter = 0;
  int splitterMinimum = 0;
  int splitterMaximum = 0;
  int listFieldsThatFit = 1;
  int listFields = 1;
  // The teacher drag of the subjects view.
  bool dragArmed = false;
  platform::Point pressPoint;
  platform::Point boxOffset;
  bool boxShown = false;
};
TeachingTeamsState& Teams();

constexpr std::uint8_t kShownRow = 2;

int TeamsRowKind();
int TeamsCellKind();
bool TeamsFromUnits();
// The block or unit entries of the data source the state names.
int TeamsRecordCount();

// The entry at an index of the sorted table.
const TeamEntry& TeamEntryAt(int i);
// The entry's words in its block or unit.
model::Words TeamEntryWords(const TeamEntry& e);
int TeamEntryRowElement(const TeamEntry& e);
int TeamEntryCellElement(const TeamEntry& e);

// The teams from the grouping values: the columns and the team of each
// group; the number of teams, 0 when no group has a value.
int BuildTeamColumns();
// Every (entry, group) of the data source, sorted; the count.
int BuildTeamEntries();
// The rows of each team; false when no row table could be made.
bool BuildTeamRows();
// The first entry of the row element and the group, or -1.
int FindFirstTeamEntry(int rowElement, int group);
// The cell at (row, column): its element and class, -1 element for none.
TeamCell GetTeamCell(int row, int column);
// The length of the class starting at an entry (1 for blocks).
int TeamClassLength(int firstEntry);
// The header column of the team a column belongs to.
int TeamHeaderColumn(int column);
// The team's rows: the row element at a row of team t.
int TeamRowElement(int team, int row);
// The cell sizes of the preferences kept within their bounds and made the
// grid's geometry.
void ClampTeamCellSize();
void FreeTeamTables();

// Opens the window of the view over the data source (4 blocks, 6 units, 0
// asks); returnCommand is posted to the main window when it closes
// normally. No window and no message when nothing is chosen or no team has
// a class.
void OpenTeachingTeams(int view, int source, int returnCommand);
// The commands of the blocks and units windows: remember where they come
// from and ask the main window to open the teams (it closes the work
// window first).
void RequestTeachingTeams(int command, int source, int returnCommand);
// The main-menu command: the request of a blocks or units window when one
// is pending, else the data source asked.
void RunTeachingTeamsCommand(int command);
bool RegisterTeachingTeamsClasses();
// Registers at start-up the thick lines that the owner-drawn grid draws at
// the team headers while the teaching teams window is open.
void RegisterTeamHeaderLines();

}  // namespace tutorships

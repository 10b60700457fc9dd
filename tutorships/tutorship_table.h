#pragma once
// The table of the tutorships window: for every teacher and group that a
// tutorship may concern, the classes given alone and shared, the
// tutorship kinds (a tutorship subject, or the non-teaching kind), and a
// cell letter telling whether the teacher can be the group's principal
// tutor and whether he is; the teachers (rows) and groups (columns) listed,
// their totals, the automatic assignment of tutors and the recount and sort
// after every change. Nothing here changes the model.
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace tutorships {

// Cell letters; 0 is a blank.
constexpr std::uint8_t kCellAlone = 'X';        // the alone classes reach the minimum
constexpr std::uint8_t kCellShared = 'x';       // alone and shared together do
constexpr std::uint8_t kCellTutorAlone = 'S';   // the same letters with the teacher as tutor
constexpr std::uint8_t kCellTutorShared = 's';
constexpr std::uint8_t kCellTutorNone = '?';

// Results of the automatic assignment, besides a partner.
constexpr int kNotToAssign = 4094;
constexpr int kWaitingPartner = 4095;

// Tutorship class counts: bit 7 a teaching tutorship not used, the count
// below it, kept at 127 at most.
constexpr std::uint8_t kUnusedTutorshipClass = 0x80;
constexpr int kMostTutorshipClasses = 127;
// Bit 15 of a row or column total: the element has its tutor (or group).
constexpr std::uint16_t kAssignedTotal = 0x8000;

// View flags of the window.
constexpr std::uint8_t kSortByMinimum = 0x01;
constexpr std::uint8_t kSortByKind = 0x02;
constexpr std::uint8_t kPaintHours = 0x10;
constexpr std::uint8_t kAutomaticSort = 0x40;
constexpr std::uint8_t kSortPending = 0x80;

// Clear requests carried by the assignment count into the recount.
constexpr int kClearNonTeaching = -1;
constexpr int kClearTeaching = -2;

// Kind marks: bit 0 the kind occurs, bit 1 it is chosen.
constexpr std::uint8_t kKindOccurs = 0x01;
constexpr std::uint8_t kKindChosen = 0x02;

struct TutorshipTable {
  int teachers = 0;
  int groups = 0;
  int subjects = 0;  // the non-teaching kind is numbered `subjects`
  std::vector<std::int16_t> alone;  // teacher x groups + group
  std::vector<std::int16_t> shared;
  std::vector<std::uint8_t> classMarks;  // the teacher gives the group a tutorship class
  std::vector<std::int16_t> teacherKind;
  std::vector<std::int16_t> groupKind;
  std::vector<std::uint8_t> teacherClasses;
  std::vector<std::uint8_t> groupClasses;
  std::vector<std::uint32_t> bestPair;  // alone << 16 | shared of the teacher's best "X"
  std::vector<std::uint8_t> cells;
  std::vector<std::int16_t> rows;     // the listed teachers in their shown order
  std::vector<std::int16_t> columns;  // the listed groups
  std::vector<std::uint16_t> rowTotals;     // per teacher
  std::vector<std::uint16_t> columnTotals;  // per group
  int assignments = 0;                      // or a clear request
  std::uint8_t viewFlags = 0;
  std::vector<std::uint8_t> kindMarks;  // per subject, then the non-teaching kind
  int kindsFound = 0;
  std::vector<std::uint16_t> teacherResult;
  std::vector<std::uint16_t> groupResult;

  int Pair(int teacher, int group) const { return teacher * groups + group; }
  std::uint8_t& Cell(int teacher, int group) { return cells[static_cast<std::size_t>(Pair(teacher, group))]; }
  std::uint32_t PairValue(int teacher, int group) const;
};
TutorshipTable& TutorshipGrid();

// The table of the data source (4 blocks, 6 units) with the view flags:
// classes gathered, the kinds asked when two or more occur ("Elija
// tutorías"), cells, listed groups and teachers, existing tutors marked.
// 1 when built; 0 when stopped (a cancel, a warning cancelled, or nothing
// to list after "No hay profesores tutores o grupos que tengan tutores").
int BuildTutorshipTable(int source, std::uint8_t viewFlags);
// The automatic assignment of tutors to the groups waiting for one; 0 when
// cancelled at its question.
int AssignTutorsAutomatically(platform::WindowHandle owner);
// Totals, unused-tutorship flags and the assignment count again, a pending
// clear request applied, and the sort the view flags ask for.
void RecountTutorships();
// Sorts the order of teachers (kind 3) or groups (kind 1) by kind, by total
// and by display position as the view flags ask.
void SortTutorshipKeys(int kind, std::vector<std::int16_t>& order, const std::vector<std::uint16_t>& totals);
// The letter of a cell when the teacher becomes or stops being the tutor.
std::uint8_t WithTutor(std::uint8_t cell);
std::uint8_t WithoutTutor(std::uint8_t cell);
bool IsTutorCell(std::uint8_t cell);
void ReleaseTutorshipTables();

}  // namespace tutorships

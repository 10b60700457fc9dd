#pragma once
// The search for undesired teacher timetables: up to twenty criteria
// (isolated complementary classes, central marks not respected, too many
// classes or gaps in a day, single modules, break duties between long runs
// of classes ...) ticked with their limits in the dialog
// PosiblesHorariosNoDeseados, which shows how many teachers meet each; the
// search moves the editor's cursor to the cell where a criterion was met.
#include <cstdint>

namespace views {

// UndesiredTimetableCriteria: one byte per criterion index (0-9, 15-24):
// bit 7 ticked, bits 0-6 the limit (0-99).
constexpr int kPrefUndesiredCriteria = 348;
constexpr int kUndesiredCriteria = 32;
constexpr std::uint8_t kCriterionTicked = 0x80;

// The bits of the criteria the teacher's placed timetable meets. Counting:
// every criterion is tested and each one met adds 1 to its count; else
// only the ticked ones, and the cursor goes to the cell recorded.
std::uint32_t TestUndesiredTimetable(int teacher, bool counting);
// The count of teachers meeting criterion i since the last counting.
int UndesiredTimetableCount(int i);
// The dialog (1 when accepted with some criterion ticked, 0, or -1).
int AskUndesiredTimetableCriteria();
// Command 1739 (the dialog, then the search) and 739 (the search with the
// criteria kept); true when the command is one of them.
bool RunUndesiredTimetableCommand(int command);
bool IsUndesiredTimetableCommand(int command);

}  // namespace views

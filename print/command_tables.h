#pragma once
// What a print, view or export command leaves built when it ends: each
// command records its kind before it builds its tables, and the tables of
// the last kind are released when it ends (or before the next command).
#include <cstdint>
#include <functional>
#include <vector>

namespace print {

// Kinds of the last command.
constexpr int kNoCommand = 0;
constexpr int kComparisonCommand = 1;       // comparison of two timetables
constexpr int kTimetablePrintCommand = 2;
constexpr int kListingPrintCommand = 3;
constexpr int kSmallTimetablesCommand = 4;
constexpr int kTutorshipPrintCommand = 5;
constexpr int kClassTeacherPrintCommand = 6;
constexpr int kUnitDataPrintCommand = 7;
constexpr int kBlockDataPrintCommand = 8;
constexpr int kDataListingCommand = 9;      // data listings of the main menu, evaluation sheets
constexpr int kBlocksListingCommand = 10;
constexpr int kUnitsListingCommand = 11;
constexpr int kTimetableViewCommand = 12;
constexpr int kBySubjectCommand = 13;       // timetables by subject
constexpr int kAttendanceSheetsCommand = 14;
constexpr int kDistributionCommand = 15;
constexpr int kBlocksWindowPrintCommand = 16;
constexpr int kFormsPrintCommand = 17;        // forms from templates

int& LastCommandKind();

// Records a command of a window above the prints as the last one, with the
// release of the tables it builds (the tutorship tables, the distribution's
// rows), which ReleaseCommandTables then runs with the rest of its kind.
void RecordCommandWithTables(int kind, std::function<void()> releaseOwnTables);

// The two work buffers of a print command: the first holds the legend lines
// of the free-cells print or the text of the timetable view, the second the
// rows of the attendance and evaluation sheets.
struct PrintBuffers {
  std::vector<std::uint8_t> first;
  std::vector<std::uint8_t> second;
};
PrintBuffers& CommandPrintBuffers();
void FreePrintBuffers();

// Releases what the last command built, by its kind (the working timetable's
// base tables with the unit offsets, its placement tables, the unit
// selection buffers, the print buffers, or what the command recorded with
// its kind released), then forgets the kind. The windows that own the tables
// of the other kinds release them when they close.
void ReleaseCommandTables();

}  // namespace print

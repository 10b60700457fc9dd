#pragma once
// Where in the week the meeting unit can go: the search of the meeting
// finder run at every cell (and at each period that runs at the same time),
// each cell's outcome, and the fictitious subject that carries "?" in the
// cells where the unit fits but the groups cannot all be covered, so that
// the generator avoids them.
#include <vector>

namespace tutorships {

// The outcome of a cell of the scan.
constexpr int kCellCoverFailed = 0;
constexpr int kCellCovered = 1;
constexpr int kCellUnitDoesNotFit = 2;
constexpr int kCellNotAnalysed = 3;

// 1 when every entry of the meeting unit may be taught at the cell under
// the ignore options (room and subject marks count whatever the options)
// and, unless fixed units are ignored, no fixed unit at the cell needs one
// of its teachers, single rooms or ordinary groups. The finder's cell is
// that cell.
int MeetingItemFitsCell(int day, int period, int ignoreOptions);
// Fills the finder's cellStatus: for each cell where the meeting unit fits,
// a search at its period and at each period of the day that runs at the
// same time; wholeGroups says which groups' rows are to be covered. A
// cancelled search leaves that cell and the later ones not analysed. The
// finder's cell is its own again afterwards.
void ScanMeetingCells(int ignoreOptions, const std::vector<bool>& wholeGroups);

// The fictitious meeting subject: a subject of the fictitious level with
// the format FFFFFFF as the unit's first entry (no room, teacher or group)
// ahead of its real entries. The subject, or -1.
int FindFictitiousMeetingSubject(int unit);
// Takes the unit's first entry out of the unit stream.
void RemoveFictitiousEntry(int unit);
// Every cell of the unit's fictitious subject becomes blank.
void ClearFictitiousSubjectMarks(int unit);
// Gives the meeting unit a fictitious subject (a copy of its first entry's
// subject) marked "?" ("!" in whole-chain mode, also for the units related
// to it with the same entries) in the blank cells where the cover failed.
// 1 when a subject was made, 0 when an existing one was marked or there was
// nothing to mark, -1 when none could be made.
int MarkMeetingSubjectCells(int wholeChain);

}  // namespace tutorships

#pragma once
// The working state of the meeting finder: which cell of the week, which
// block or unit holds the meeting, the groups chosen with their rows, each
// group's candidates (its own classes that could stay with it while the
// meeting's teachers meet), the element maps of the search and the rows'
// choices. One finder runs at a time; its state lives for one run.
#include <cstdint>
#include <vector>

namespace services {
class ProgressBox;
}

namespace tutorships {

constexpr int kMeetingBlocks = 4;  // MeetingListKind: the candidates are blocks
constexpr int kMeetingUnits = 6;   // ... or units
constexpr int kNoMeetingCell = 254;

// Bits of the element maps (groups, rooms and teachers share one index).
constexpr std::uint8_t kMapGroup = 0x01;
constexpr std::uint8_t kMapRoom = 0x02;
constexpr std::uint8_t kMapTeacher = 0x04;
constexpr std::uint8_t kMapSaturated = 0x80;

// Bits of CandidateMarks.
constexpr std::uint8_t kCandidateChosen = 0x01;  // also: incompatible at the cell
constexpr std::uint8_t kCandidateHiddenByUser = 0x80;

// Bit 15 of a candidate word hides the candidate.
constexpr std::uint16_t kHiddenCandidate = 0x8000;
constexpr std::uint16_t kCandidateNumber = 0x7FFF;

// Ignore options of the compatibility at the cell.
constexpr int kIgnoreTeacherQuestion = 0x01;
constexpr int kIgnoreTeacherBang = 0x02;
constexpr int kIgnoreTeacherNo = 0x04;
constexpr int kIgnoreFixedAndIncompatible = 0x08;
constexpr int kIgnoreSubjectMarks = 0x10;
constexpr int kIgnoreRoomMarks = 0x20;

// Result bits of the search, above the rows covered.
constexpr int kSearchRows = 0xFFFF;
constexpr int kSearchCancelled = 0x10000;
constexpr int kSearchSkipped = 0x20000;

// RowWork values.
constexpr int kRowNotToCover = -2;
constexpr int kRowNoCandidate = -1;

// The elements of one block or unit that the finder weighs.
struct CandidateParts {
  std::vector<std::uint16_t> singleRooms;  // one per entry naming a single room
  std::vector<std::uint16_t> teachers;     // one per entry, 0 for no teacher
  std::vector<std::uint16_t> groups;       // every group word
};

struct MeetingFinderState {
  // Inputs.
  int listKind = kMeetingUnits;  // MeetingListKind
  int cell = kNoMeetingCell;     // MeetingCell: day << 8 | period
  int item = 0;                  // MeetingItem: the meeting's block or unit, 0 none

  int mapLength = 0;  // entries of every element map
  std::vector<CandidateParts> parts;  // per block or unit number (0 unused)
  std::vector<bool> singleRoom;       // per room

  // Per group.
  std::vector<std::uint8_t> groupRowCount;
  std::vector<std::int16_t> groupCandidateCount;
  std::vector<std::uint8_t> groupRowsToCover;
  std::vector<std::uint8_t> groupRowsCovered;
  std::vector<int> groupFirstRow;  // -1 none
  // The candidate lists: the saved copies of the occurrence index, and the
  // working lists rebuilt from them (live entries only).
  std::vector<std::vector<std::uint16_t>> savedLists;
  std::vector<std::vector<std::uint16_t>> lists;

  std::vector<std::uint8_t> busy;      // MeetingBusyMap
  std::vector<std::uint8_t> reserved;  // ReservedElementMap
  std::vector<std::uint8_t> candidateMarks;

  // Rows.
  int rowCount = 0;
  std::vector<std::int16_t> rowGroup;
  std::vector<std::int16_t> rowOrder;
  std::vector<std::int16_t> rowOrderBest;
  std::vector<std::int16_t> rowChoice;
  std::vector<std::int16_t> rowWork;
  int maxColumns = 0;

  // The scan of every cell: per cell of the week (day x periods + period)
  // one of the MeetingCellStatus values.
  std::vector<std::uint8_t> cellStatus;

  // Flags.
  bool changed = false;   // a unit was put in the cell
  bool reopen = false;    // the dialog asks for its other layout
  bool skipMode = false;  // a running search skips its cell on a stop
  // The progress box of a running search, and the number it shows.
  services::ProgressBox* progress = nullptr;
  int attempts = 1;
};

MeetingFinderState& MeetingFinder();

// Starts a fresh state for the inputs: the element maps sized, the parts of
// every block or unit of the list and the single rooms read from the model.
void PrepareMeetingFinder(int listKind, int cell, int item);
// The groups' candidate lists as the element occurrence index gives them,
// kept as the saved copies every rebuild starts from. False without memory.
bool SaveGroupOccurrences();
// Reads the elements of one block or unit again, after its entries changed.
void RefreshCandidateParts(int number);
// Frees everything the run built.
void ReleaseMeetingFinder();

bool MeetingCellSet();
// The element's mark at the cell (day << 8 | period), and whether it has one.
int MarkAtCell(int kind, int element, int cell);
bool MarkedAtCell(int kind, int element, int cell);
// The multiple-group value of a group (0 an ordinary group).
int MultipleValue(int group);
// The placement word of a candidate (254 for blocks and bad numbers).
int CandidatePlacement(int number);
// The fix code of a candidate (0 for blocks).
int CandidateFixCode(int number);
const CandidateParts& PartsOf(int number);
// A copy of the groups' pick bytes, and the copy put back.
std::vector<std::uint8_t> SaveGroupPicks();
void PutBackGroupPicks(const std::vector<std::uint8_t>& picks);
// True when the group's pick byte has its selected bit.
bool GroupSelected(int group);
// How often the group stands in the candidate; an ordinary group counts
// once.
int GroupOccurrences(const CandidateParts& parts, int group);
// Marks the candidate's single rooms, teachers and the groups whose
// multiple-group value is below the limit in an element map.
void MarkCandidateElements(std::vector<std::uint8_t>& map, const CandidateParts& parts, int groupValueBelow);
// The candidate needs an element of the reserved map, or one of the busy map
// (groups: with any of the bits given).
bool CandidateUsesReserved(const CandidateParts& parts);
bool CandidateUsesBusy(const CandidateParts& parts, std::uint8_t groupBits);

}  // namespace tutorships

#pragma once
// The working timetable: flat tables derived from the model at the start of a
// command that places, views, prints, reports or exports a timetable, and
// freed at its end. Every lookup is an array index: the cell of an element
// row is row * CellsPerWeek + cell in one int16 block; units, elements and
// cells index the byte tables directly. A table that is not built is empty.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace model {

using ByteTable = std::vector<std::uint8_t>;
using WordTable = std::vector<std::int16_t>;

// A bounded read of a table: an index outside it (or a table not built)
// reads as `none`.
template <typename Table>
int TableValue(const Table& table, int index, int none = 0) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : none;
}

constexpr int kNoCell = 254;
constexpr int kTeacherConditionSlots = 17;
constexpr int kNoRing = 255;
constexpr int kNoPartner = 255;
constexpr int kListEnd = 255;
constexpr int kConditionBits = 96;           // bits of the ViolatedConditionMask
constexpr int kConditionElementSlots = 8;    // elements listed per condition bit
constexpr std::uint16_t kNoConditionElement = 0xFFFF;

// UnitRunFlags.
constexpr int kRunFixCode = 0x01;
constexpr int kRunChainDiffers = 0x02;
constexpr int kRunNonMeetingSubject = 0x04;
constexpr int kRunHasGroups = 0x08;
constexpr int kRunMarkedSubject = 0x10;
constexpr int kRunSplitInChain = 0x20;
constexpr int kRunInRun = 0x80;
// UnitTraitFlags.
constexpr int kTraitRelatedSplit = 0x01;
constexpr int kTraitChainRelation = 0x02;
constexpr int kTraitLarge = 0x04;
constexpr int kTraitMarkedElement = 0x08;
constexpr int kTraitSpreadSubject = 0x20;
constexpr int kTraitOrdinaryGroup = 0x40;

// The base half, built by BuildBaseTables and freed by FreeBaseTables.
struct BaseTables {
  // ElementTimetable: kinds 1..3 (index 0 unused).
  std::array<WordTable, 4> matrix;

  // Per unit (units + 1 entries).
  ByteTable unitCellTable;  // UnitCellTable
  ByteTable unitRunFlags;   // UnitRunFlags
  ByteTable unitTraitFlags;
  ByteTable unitChainFlags;
  ByteTable unitSubjectFlags;
  WordTable unitSubjectWord;
  ByteTable unitIncompatibleCount;
  ByteTable unitElementCount;
  ByteTable unitPlacingSelection;
  ByteTable unitFormatFlags;
  ByteTable unitChainRunFlags;
  WordTable unitPlacementOrder;
  std::array<ByteTable, 2> unitWorkBytes;
  WordTable unitWorkWords;
  // The cluster number of each unit (NumberUnitClusters), and one scratch
  // byte per unit whose marks belong to the last routine that used them.
  WordTable unitClusterNumbers;
  ByteTable unitScratch;
  ByteTable unitStreamCopy;  // build flag 1 only

  // Per group.
  WordTable multipleGroupRowStart;  // 0 = ordinary group
  ByteTable multipleGroupRowCount;
  ByteTable multipleGroupDeclaredParts;
  ByteTable overfullMultipleGroupList;  // groups + 1, ended by 255
  ByteTable groupPartnerLess;
  ByteTable groupPartnerMore;
  WordTable groupUnitCounts;
  ByteTable groupFullMarks;
  WordTable multipleGroupPartCounts;
  WordTable multipleGroupExcess;
  WordTable partnerDeficit;
  ByteTable groupDayCounts;  // 8 bytes per group
  ByteTable groupEntryMarks;
  std::vector<std::int32_t> groupType6Row;  // row in groupType6Cells, -1 none
  ByteTable groupType6Cells;
  WordTable groupWorkWords;
  ByteTable extraGroupCellCounts;  // ExtraGroupCellCounts, one row per extra record

  // Per room.
  WordTable roomRowStart;  // RoomRowStart, 0 none
  ByteTable roomRowsNeeded;
  ByteTable roomChainCapacity;
  ByteTable smallerRoomOf;
  ByteTable largerRoomOf;
  ByteTable associatedMultipleRoomOf;
  ByteTable multipleRoomOrdinal;
  ByteTable equivalentRoomNext;
  WordTable roomWord148;
  ByteTable unitMultipleRoomFit;  // (units + 1) per room with part rows

  // Per teacher.
  std::array<ByteTable, kTeacherConditionSlots> teacherConditionTable;
  std::array<ByteTable, 3> teacherHalfDayCounts;  // 16 bytes per teacher
  std::array<ByteTable, 3> teacherFullHalfDays;
  std::array<ByteTable, 3> teacherWholeDayLimit;
  std::array<ByteTable, 3> teacherHalfDayLimits;  // 2 bytes per teacher
  ByteTable teacherMaxDays;
  ByteTable teacherDayPattern;
  ByteTable teacherBandDayCounts;    // 32 bytes per teacher
  ByteTable teacherModuleDayCounts;  // 8 bytes per teacher
  ByteTable teacherNonMeetingCounts;  // 16 bytes per teacher
  ByteTable teacherLimitedCounts;     // 16 bytes per teacher
  ByteTable teacherDaysAtMaximum;
  ByteTable teacherCellBandCounts;   // 4 bytes per teacher
  ByteTable teacherCellBandCountsB;  // 4 bytes per teacher
  ByteTable teacherWarnings;
  ByteTable teacherTypeFlags;
  ByteTable teacherType5Count;      // LargestElementCount entries
  ByteTable teacherOtherTypeCount;
  ByteTable elementWorkTable;       // LargestElementCount entries
  ByteTable elementTypeMarks;       // LargestElementCount entries
  std::vector<std::int32_t> teacherTypeRow;  // row in teacherTypeCells, -1 none
  ByteTable teacherTypeCells;
  ByteTable teacherUnplacedOutCount;
  ByteTable teacherRingOf;
  std::array<ByteTable, 2> teacherWeekGapLimit;  // the limit and a working copy
  ByteTable teacherClassGapLimit;
  std::array<ByteTable, 3> unplacedChainCounts;
  std::array<ByteTable, 2> typeCounters;
  std::array<ByteTable, 4> teacherWorkBytes;
  ByteTable teacherWork11;  // 11 bytes per teacher
  ByteTable teacherWork32;  // 32 bytes per teacher
  WordTable teacherMatrixCopy;  // build flag 1 only

  // Same-timetable rings (only when a ring exists).
  WordTable ringFreeSlots;
  WordTable ringCellCounts;  // CellsPerWeek per ring
  ByteTable ringWork;        // 32 bytes per ring
  std::vector<std::int32_t> isolatedNoClassSlot;  // one per period

  // Per kind (0..3): two int16 per element; kinds 1..3 the run tables.
  std::array<WordTable, 4> elementUnplacedCounts;
  std::array<WordTable, 4> elementRunBalance;
  std::array<WordTable, 4> elementOddRuns;

  // Per cell and period.
  ByteTable subjectCellTable;  // CellsPerWeek per subject
  WordTable cellWorkWords;
  ByteTable cellWork4;
  ByteTable cellWork16;
  ByteTable cellWork1;
  ByteTable cellWorkPairs;  // 2 * CellsPerWeek + 1
  ByteTable periodWork8;    // 8 per period
  ByteTable fixedWork1536;
  ByteTable fixedWork192;

  // The teacher gap count: a teacher's row with the units a change search is
  // moving written in, and the cells of the gaps the last count found
  // (TeacherGapList: the count, then one cell per gap).
  WordTable teacherScratchRow;  // CellsPerWeek
  ByteTable teacherGapList;     // 2 * CellsPerWeek + 1

  // Words 1 and 2 of the ViolatedConditionMask (word 0 is the placing's
  // result), and per condition bit the elements that broke it: a count
  // (ConditionElementCounts) and up to 8 codes, kind << 12 | index
  // (ConditionElementCodes, kNoConditionElement = empty).
  std::array<std::uint32_t, 2> violatedConditionWords{};
  std::vector<std::uint16_t> conditionElementCounts;  // kConditionBits
  std::vector<std::uint16_t> conditionElementCodes;   // kConditionBits * kConditionElementSlots
};

// PackedGapScore: (maximum << 20) | the number of teachers at it; smaller is
// better. Every record starts at the largest value.
struct GapScoreboard {
  std::uint32_t total = 0xFFFFFFFF;            // the current timetable
  std::uint32_t packed = 0xFFFFFFFF;
  std::uint32_t minimumOneTotal = 0xFFFFFFFF;  // minimum I
  std::uint32_t minimumOnePacked = 0xFFFFFFFF;
  std::uint32_t minimumTwoPacked = 0xFFFFFFFF;  // minimum II
  std::uint32_t minimumTwoTotal = 0xFFFFFFFF;
  std::uint32_t minimumThreeExcess = 0xFFFFFFFF;  // minimum III: packed excess, total, packed maximum
  std::uint32_t minimumThreeTotal = 0xFFFFFFFF;
  std::uint32_t minimumThreePacked = 0xFFFFFFFF;
  std::uint32_t byTypeTotal = 0xFFFFFFFF;        // the by-type row: raw total, packed excess
  std::uint32_t byTypeExcess = 0xFFFFFFFF;
};

// The step counters of the engine as a change-search step saves them: the
// two level-2 budgets, the count of teachers over their gap limit and the
// search-clean flag.
struct SavedStepCounters {
  std::int16_t firstBudget = 0;
  std::int16_t secondBudget = 0;
  std::int16_t teachersOverLimit = 0;
  std::uint8_t searchClean = 0;
};

constexpr int kDependentUnitsPerDepth = 32;

// The generator half (built on top of the base tables for placing, viewing
// and editing; freed by FreePlacementTables).
struct PlacementTables {
  ByteTable unitDifficulty;
  ByteTable timetableSnapshots;  // (units + 1) * SnapshotCount
  ByteTable roomSnapshots;
  WordTable teacherWorkWords;
  std::array<WordTable, 4> levelWords;
  ByteTable levelBytes;
  ByteTable levelRecords;
  ByteTable elementFlags;
  ByteTable elementWork;
  ByteTable fixedWork2016;
  // The values on the lines of the unmet-preference list (104 int32, -1 no
  // value) and its two companion tables of 416 and 208 bytes; a run that
  // changes gaps or preferences fills them with 0xFF when it starts.
  std::array<ByteTable, 3> preferenceListValues;
  WordTable runUnitList;
  std::vector<float> unitGroupValue;
  std::vector<float> roomKindCellCapacity;             // MultipleRoomLoad: per room kind and cell
  std::array<std::uint8_t, 8> multipleRoomOfKind{};    // the multiple room of each room kind 1..8, 0 none
  ByteTable unitMeetingEntries;
  ByteTable cellMeetingLoad;
  ByteTable cellMeetingSlack;
  std::vector<std::int32_t> occurrenceStarts;  // teacher occurrence index
  std::vector<std::uint16_t> occurrenceUnits;
  // Refilled by every evaluation of a unit's possible cells: per cell the
  // units that would have to leave it and what leaving costs.
  std::vector<std::uint16_t> cellDisplacementList;  // CellDisplacementList, kDisplacementSlots per cell
  std::vector<std::int32_t> cellDisplacementWeight; // CellDisplacementWeight
  // The change search's marks, one per unit: kSearchUntouched, a cell the
  // search is freeing for the unit, or kSearchMoved.
  ByteTable searchMarks;
  // The change search's tables by depth, 0 .. the depth limit (word 49):
  // the unit handled at the depth, the units a removal at the depth obliges
  // to place again, and the step counters saved when the step at the depth
  // took a placed unit out. The search never goes deeper than the limit.
  std::vector<std::uint16_t> searchUnitPerDepth;
  std::vector<std::array<std::uint16_t, kDependentUnitsPerDepth>> dependentUnits;
  std::vector<SavedStepCounters> savedStepCounters;
  // The teachers' gaps as the runs score them: per teacher the gaps counted
  // last (TeacherGapCount, 8 bits) and the gaps beyond the classes still to
  // place (kExcludedFromGaps for a teacher left out of gap counting), the
  // GapScoreboard and the MinimaImprovedFlags of the last scoring.
  ByteTable teacherGapCount;
  ByteTable teacherPendingGapExcess;
  GapScoreboard gapScoreboard;
  int minimaImprovedFlags = 0;
  // TeacherGapLimitState: per teacher the runs' gap-limit marker or count,
  // and per teacher, day and shift the first and last class (two signed
  // bytes at 4 * day + 2 * shift).
  WordTable teacherGapLimitState;
  std::vector<std::int8_t> teacherShiftRanges;
};

constexpr int kExcludedFromGaps = 252;

constexpr int kDisplacementSlots = 8;
constexpr int kSearchMoved = 254;
constexpr int kSearchUntouched = 255;

// Small records filled at the end of the base build.
struct RunParameterRecords {
  std::array<std::uint8_t, 4> counterCodeBits{};                       // CounterCodeBits
  std::array<std::array<std::uint8_t, 6>, 4> counterCodeLetters{};     // CounterCodeLetters
  std::array<std::uint8_t, 8> respectLevels{};                         // RespectLevels
  int bandDoubleDayBits = 0;                                           // BandDoubleDayBits
  int teachersWithTypeMarks = 0;
  int groupsWithType6 = 0;
  int typeSummaryBits = 0;  // TypeSummaryBits
};

// Results of the last load.
struct LoadResults {
  int conflictCount = 0;
  std::array<int, 2> conflictUnits{};
  std::array<std::int32_t, 6> counters{};
};

// What the build reads from the layers that set up a run (the run driver,
// the generation set-up).
struct RunSetup {
  bool leaveUnplacedOut = false;    // the run leaves unplaced units out
  bool dropMarkedElements = false;  // the run ignores record byte 143 marks
};

struct WorkingTimetable {
  // Dimensions at build time.
  int cellsPerWeek = 0;          // CellsPerWeek
  int largestElementCount = 0;   // LargestElementCount
  int groupRowCount = 0;         // GroupRowCount
  int roomRowCount = 0;          // RoomRowCount
  int snapshotCount = 0;
  int units = 0;
  int ringCount = 0;             // RingCount
  std::array<int, 4> ringSlotBounds{};  // first/last slot of morning and afternoon
  BaseTables base;
  PlacementTables placement;
  RunParameterRecords runParameters;
  LoadResults load;
  RunSetup runSetup;
};

namespace detail {
// The object behind Working(): built before every other static object of the
// program and destroyed after them all (working_timetable_free.cpp).
extern WorkingTimetable workingTimetable;
}  // namespace detail

// The one working timetable, reached from every inner loop of the engine: a
// plain object, so that each call compiles to its address.
inline WorkingTimetable& Working() { return detail::workingTimetable; }

constexpr int kMaxGroupRows = 1280;

int GetLargestElementCount();
// 0 on success; -1 when a check or an allocation failed, or the load's
// conflict count. On failure every base table is freed again.
int BuildBaseTables(bool rebuildUnitIndex, int buildFlags);
// With the flag also the unit index, which the next reading of a unit builds
// again from the lists (OffsetTables).
void FreeBaseTables(bool alsoUnitOffsets);
void FreePlacementTables();
bool IsWorkingTimetableBuilt();

// A unit's cell in the UnitCellTable (kNoCell when not placed or out of
// range) and its UnitRunFlags (0 out of range).
inline int UnitCellInWorkingTimetable(int unit) {
  const ByteTable& cells = Working().base.unitCellTable;
  return unit >= 0 && static_cast<std::size_t>(unit) < cells.size() ? cells[static_cast<std::size_t>(unit)] : kNoCell;
}
inline int UnitRunFlagsInWorkingTimetable(int unit) {
  const ByteTable& flags = Working().base.unitRunFlags;
  return unit >= 0 && static_cast<std::size_t>(unit) < flags.size() ? flags[static_cast<std::size_t>(unit)] : 0;
}

// The first cell of a row of the ElementTimetable of kind 1..3 (no bounds check).
inline std::int16_t* GetElementTimetableRow(int kind, int row) {
  WorkingTimetable& w = Working();
  return w.base.matrix[static_cast<std::size_t>(kind & 3)].data() + static_cast<std::ptrdiff_t>(row) * w.cellsPerWeek;
}

// Fills the tables from the model: the element marks, the placed units.
// Returns the number of conflicts met.
int LoadWorkingTimetable();

// Per-type cell rows (none when the element has no such classes).
std::uint8_t* TeacherTypeCells(int teacher);
std::uint8_t* GroupType6Cells(int group);

}  // namespace model

#pragma once
// The one state object of the model: every table, header and derived table
// that the classic design keeps in globals.
#include <array>
#include <cstdint>
#include <vector>

// Only the headers of the state's parts: the accessors that read the state
// (element counts, parameter words, records, list entries) include this one.
#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/lists/list_offsets.h"
#include "model/lists/teacher_class_lists.h"
#include "model/notifications.h"
#include "model/records/state_sizes.h"
#include "model/records/table_registry.h"

namespace model {

// Run parameters copied from the ParameterBlock (words 52, 60, 23, 50, 3).
struct RunParameters {
  std::array<int, 5> values{};
};

// RunBoundBefore / RunBoundAfter, one period per cell of the week.
struct RunBoundTables {
  std::vector<std::int32_t> before;
  std::vector<std::int32_t> after;
};

// The 144-byte substitution header: 32-bit periods per day (the record
// width of slot 9), record count R, word count W; the list position the
// substitutions window parks while it is closed (32-bit each; a negative
// cursor row: no cursor to restore); the list's SelectionState and the one
// "Guardar selección..." stores (its first int32 the record number current
// then, 0 none); the option byte and the five criterion orders of the
// candidate score; two reserved bytes kept as read.
constexpr int kSubstitutionHeaderSize = 144;
constexpr int kSubstitutionPeriodsOffset = 0;
constexpr int kSubstitutionRecordCountOffset = 4;
constexpr int kSubstitutionWordCountOffset = 8;
constexpr int kSubstitutionFirstColumnOffset = 12;
constexpr int kSubstitutionFirstRowOffset = 16;
constexpr int kSubstitutionCursorRowOffset = 20;
constexpr int kSubstitutionCursorColumnOffset = 24;
constexpr int kSubstitutionCurrentIndexOffset = 28;
constexpr int kSubstitutionActiveStateOffset = 32;
constexpr int kSubstitutionSavedStateOffset = 84;
constexpr int kSubstitutionOptionsOffset = 136;
constexpr int kSubstitutionOptionsSize = 6;
constexpr int kSubstitutionReservedOffset = 142;
static_assert(kSubstitutionActiveStateOffset + 52 == kSubstitutionSavedStateOffset);
static_assert(kSubstitutionSavedStateOffset + 52 == kSubstitutionOptionsOffset);
static_assert(kSubstitutionOptionsOffset + kSubstitutionOptionsSize == kSubstitutionReservedOffset);
static_assert(kSubstitutionReservedOffset + 2 == kSubstitutionHeaderSize);
constexpr std::int64_t SubstitutionRecordSize(std::int64_t periods) { return 2 * periods + 6; }  // bytes of slot 9

struct ModelState {
  TableRegistry registry;
  std::array<std::uint8_t, kModelHeaderSize> header{};
  std::array<std::uint8_t, kParameterBlockSize> parameters{};
  std::vector<std::uint8_t> nameList;            // NameList
  std::vector<std::uint8_t> generatingBlockMap;  // GeneratingBlockMap, words
  std::array<std::uint8_t, kSubstitutionHeaderSize> substitutionHeader{};
  DerivedDayTables dayTables;
  ListOffsetTables offsets;
  ClassTeacherTables classTeachers;  // derived from the blocks while a command reads them
  RunBoundTables runBounds;
  RunParameters runParameters;
  int modifiedFlags = 0;         // ModifiedFlags
  int distributionPairCount = 0;  // pairs of the DistributionTable (slot 13)
  int currentListKind = 6;       // 4 blocks list, 6 units list
  int selectionRowCount = 0;     // row count of the current SelectionList
  GridHitGeometry gridHit;
  // The UnitCellTable of the working timetable while one is built (entry u =
  // cell of unit u, 254 = not placed); set by the working timetable's builder.
  const std::uint8_t* workingUnitCells = nullptr;
  int workingUnitCellCount = 0;
  ModelNotifications notifications;
};

namespace detail {
// The object behind Model(): built before every other static object of the
// program and destroyed after them all (model_state.cpp).
extern ModelState modelState;
}  // namespace detail

// The one model state, reached from every inner loop: a plain object, so
// that each call compiles to its address.
inline ModelState& Model() { return detail::modelState; }

// ModifiedFlags |= 0x3FB, the mark of a data change.
void MarkDataModified();

}  // namespace model

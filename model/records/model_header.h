#pragma once
// The ModelHeader: 1,180 bytes of counts, cursors, orders and list settings
// that travel with the timetable file and the undo snapshots.
#include <cstdint>

#include "model/records/model_state.h"
#include "model/records/state_sizes.h"
#include "services/byte_fields.h"

namespace model {

constexpr int kCourseCountOffset = 0;
constexpr int kElementCountsOffset = 4;   // 9 ints, ElementCounts
constexpr int kCursorsOffset = 40;        // 9 ints
constexpr int kHandOrderOffset = 76;      // 4 bytes, bit 7 = order set by hand
constexpr int kSortKeysOffset = 80;       // 4 x 8 bytes
constexpr int kSelectionStateSize = 52;
constexpr int kSelectionSortKeysOffset = 8;  // within a state: 8 sort keys, a permutation of 0..7
constexpr int kSelectionSortKeyCount = 8;
constexpr int kBlockSelectionOffset = 112;
constexpr int kBlockSelection2Offset = 164;
constexpr int kUnitSelectionOffset = 216;
constexpr int kUnitSelection2Offset = 268;
constexpr int kPlacingSelectionOffset = 320;
constexpr int kTrialSettingsOffset = 372;  // 16 bytes
constexpr int kShownPeriodsOffset = 388;   // 48 ints
constexpr int kShownPeriodCountOffset = 580;
constexpr int kPerPeriodBytesOffset = 584;  // 48 bytes
constexpr int kFormatTestOffset = 632;
constexpr int kNoRoomSearchOffset = 636;   // 28 bytes
constexpr int kSortDescendingOffset = 664;  // 4 bytes
constexpr int kPrintViewOptionsOffset = 667;
constexpr int kPrintViewOptionsSize = 2;
constexpr int kIgnoredTeacherConditionsOffset = 669;  // IgnoredTeacherConditionSet, bits 0-36
constexpr int kIgnoredTeacherConditionsSize = 7;
constexpr int kNoGroupGroupingOffset = 676;  // the grouping value of "Sin grupo" (1 byte)
constexpr int kBlockSelection3Offset = 680;
constexpr int kUnitSelection3Offset = 732;
constexpr int kListScrollOffset = 784;     // 20 bytes
constexpr int kTypeLettersOffset = 804;    // 4 x 16 bytes
constexpr int kLevelSettingsOffset = 868;  // 16 bytes: the two department sets below
// The departments chosen in the distribution's pick list and the departments
// without teachers its no-department grid shows: 64-bit sets, bit d of byte
// d / 8 for department d.
constexpr int kChosenDepartmentsOffset = kLevelSettingsOffset;
constexpr int kTeacherlessDepartmentsOffset = kLevelSettingsOffset + 8;
constexpr int kUnitQueryOptionsOffset = 884;
constexpr int kEngineOptionsOffset = 885;
constexpr int kBlocksListStateOffset = 888;  // 16 bytes
constexpr int kUnitsListStateOffset = 904;   // 16 bytes
constexpr int kCellChoiceUnitOffset = 920;
constexpr int kCellChoiceMarksOffset = 924;  // 256 bytes

static_assert(kCellChoiceMarksOffset + 256 == kModelHeaderSize);
static_assert(kTeacherlessDepartmentsOffset + 8 == kUnitQueryOptionsOffset);
static_assert(kElementCountsOffset + 4 * 9 == kCursorsOffset && kCursorsOffset + 4 * 9 == kHandOrderOffset);
static_assert(kShownPeriodsOffset + 4 * 48 == kShownPeriodCountOffset);
static_assert(kUnitSelection3Offset + kSelectionStateSize == kListScrollOffset);
static_assert(kPrintViewOptionsOffset + kPrintViewOptionsSize == kIgnoredTeacherConditionsOffset);
static_assert(kIgnoredTeacherConditionsOffset + kIgnoredTeacherConditionsSize <= kNoGroupGroupingOffset);

// Indexes of ElementCounts.
constexpr int kCountSubjects = 0;
constexpr int kCountGroups = 1;
constexpr int kCountRooms = 2;
constexpr int kCountTeachers = 3;
constexpr int kCountBlocks = 4;
constexpr int kCountUnits = 6;
constexpr int kCountExtraGroups = 8;
constexpr int kElementCountSlots = 9;

// Writes the defaults of a new timetable into the 1,180 bytes (the shown
// periods follow the current periods per day).
void ResetModelHeader(std::uint8_t* header);

// ElementCounts of the model's header (index 0..8; other indexes read 0 and
// are not written). Inline: the engine's loops ask them at every step.
inline int ElementCount(int index) {
  if (index < 0 || index >= kElementCountSlots) return 0;
  return services::ReadI32(Model().header.data() + kElementCountsOffset + 4 * index);
}
inline void SetElementCount(int index, int value) {
  if (index < 0 || index >= kElementCountSlots) return;
  services::WriteI32(Model().header.data() + kElementCountsOffset + 4 * index, value);
}
inline int BlockCount() { return ElementCount(kCountBlocks); }
inline int UnitCount() { return ElementCount(kCountUnits); }
// Number of course records (the header's first word).
inline int CourseCount() { return services::ReadI32(Model().header.data() + kCourseCountOffset); }

}  // namespace model

#pragma once
// The block criteria: for each criterion code of the blocks list, how its
// value is laid out, what a block must have to meet it, how its value
// steps under the keypad's "+" and "-" and how the selection text writes
// it. One row per code in one table; a code outside the table is unknown
// and never selects.
#include <cstdint>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

// How a criterion judges a block.
enum class BlockTestKind : std::uint8_t {
  kClassHours,   // the class hours of the matching entries; met when not 0
  kEqualsValue,  // the block's figure (0/1, a class ...) equals the value
  kOwn,          // the test's own answer, met when not 0
};

// How the keypad steps a value (the ranges as in the table's top).
enum class BlockStepRule : std::uint8_t {
  kNone,           // code 63: nothing, and no criterion before it steps
  kElements,       // codes 0-3: display order, second element first
  kFromOne,        // 1 .. top, wrapping
  kFromZero,       // 0 .. top, wrapping
  kYesNo,          // 0 and 1
  kSessionLength,  // 1 .. periods a day, the comparison bits kept
  kBlockInOrder,   // the next block in sort order
  kOwnNegation,    // the criterion's own negation bit
  kAllGroups,      // bits 24-31 all set or all clear
  kCourse,         // the courses and -1 (no course)
  kTeacherBit,     // bit 31
  kMultipleRoom,   // the multiple rooms, each with and without the larger ones
  kUnitRange,      // a range of generated units
  kIncompatible,   // a block not listing the value among its incompatible ones
  kDepartments,    // up to four departments, turning as a counter
  kElementCount,   // the count 0-99 of an element
};

// How the selection text writes a value.
enum class BlockTextRule : std::uint8_t {
  kYesNo,          // "No", "Sí", nothing for other values
  kElements,       // abbreviations joined by "-"
  kMultipleRoom,   // "+Asociadas: " or "+Mayores y Asociadas: " and the room
  kNumber,         // decimal
  kFixLetter,      // one of "NpPTvz"
  kSessionLength,  // "<", ">" or nothing, "=" and the length
  kCounts,         // teachers, rooms, groups
  kKindLetters,    // "Asi", "Gru", "Aul", "Pro"
  kSplitSubjects,  // "No", "Sí", "Mismo prof.", "Dist. prof."
  kCommonDaysType, // TT TA AT AA NT NA
  kDigit,          // one digit
  kSplit,          // one digit, " (No)" for 0
  kPosition,       // "In" .. "PT"
  kCommonGroups,   // groups and "No"/"Sí"
  kCourse,         // the course's short name or "Sin curso"
  kCourseModes,    // "Asi", "Gru", "AsiGru"
  kSubjectPair,    // two subjects, ": " and "Sí"/"No"
  kLinks,          // "No", "Sí", "S", "W"
  kUnitRange,      // first-last
  kPost,           // post + 1 and its label
  kDepartments,    // department abbreviations joined by "-"
  kElementCount,   // the count and the element
  kLevel,          // after the kind name: the level + 1 and its label
  kType,           // after the kind name: the type letter, ":" and its label
  kRMarkClass,     // "No", then "Alguna" .. "Ninguna"
};

// What a block test may need of the rebuild it runs in: the map of the
// blocks with a subject of the subject-pair criteria (bit j for criterion
// j), or null to look at every block.
struct BlockTestContext {
  const std::uint8_t* state = nullptr;  // the state whose sort order ">=" and "<=" read
  const std::uint8_t* pairMap = nullptr;
  int slot = 0;
  int code = 0;
};
using BlockTest = int (*)(const BlockTestContext& context, int block, std::uint32_t value);

struct BlockCriterionRow {
  BlockTestKind kind = BlockTestKind::kOwn;
  BlockTest test = nullptr;  // null for the class-hours codes
  BlockStepRule step = BlockStepRule::kNone;
  int stepTop = 0;
  BlockTextRule text = BlockTextRule::kYesNo;
  int nameId = 0;            // the code's name in the string table
};

// The row of a code; null for a code the blocks list does not know.
const BlockCriterionRow* BlockCriterionOf(int code);
bool IsKnownBlockCriterion(int code);
// Codes whose class hours are judged per group list.
bool IsGroupListCriterion(int code);
constexpr int kBlockCriterionEveryEntry = 255;  // the measures' code for the whole block
constexpr int kBlockCriterionSessionLength = 8;
constexpr int kBlockCriterionWeeklyDays = 20;
constexpr int kBlockCriterionCourse = 31;
constexpr int kBlockCriterionSubjectPair = 33;
constexpr int kBlockCriterionMixedClass = 10;
constexpr int kBlockCriterionError = 63;
// Code 38: the larger rooms too. Code 50: up to four departments, the first
// byte 0-64, the later ones the department plus 1.
constexpr std::uint32_t kMultipleRoomLargerBit = 0x10000;
constexpr int kPackedDepartments = 4;
constexpr int kLastPackedDepartment = 64;

// An entry of a block with the entry whose group list it takes (its own,
// or the next one with groups; null after the last group list).
struct BlockEntryRef {
  ConstWords at = nullptr;
  UnpackedUnitEntry e;
  ConstWords groupEntry = nullptr;
};
std::vector<BlockEntryRef> BlockEntriesWithGroupLists(ConstWords entries);

// Whether one entry of a block (with the groups of its group list, its own
// or the next entry's) meets a class-hours criterion; codes 8 and 31 are
// judged by the measures themselves.
bool BlockEntryMeetsCriterion(const BlockEntryRef& entry, int code, std::uint32_t value);
// Whether a unit-like entry list (one hour of a block, expanded) holds an
// entry that meets the criterion, as the hour-by-hour measure counts it.
int EntryListMatchesCriterion(ConstWords entries, int code, std::uint32_t value);
// The class hours of the block's entries that meet the criterion (255:
// every entry); 0 for a block that does not exist.
int SumBlockEntriesMatching(int block, int code, std::uint32_t value);

// The tests of the table that other parts of the program ask on their own.
int IsDoubleClassBlock(int block);
int BlockDayHalf(int block);            // 0 morning, 1 afternoon, -1 both or neither
int IsImpossibleBlock(int block);
int BlockAllCommonDays(int block);
int BlockSplitSubjectFlags(int block);  // bit 0 a split pair, bit 1 one with different teachers
int BlockLinkFlags(int block);          // bit 0 a link, bit 1 an S link, bit 2 a W link
int BlockSplitMatches(int block, int value);
// The hour types (bits 0-7 for types 1-8) an hour of the block can fall
// on; with `perType`, one more for every type of every hour.
int BlockHourTypes(int block, std::int32_t* perType);
// Whether the subject's department (low 7 bits of byte 162) is the packed
// list's lowest byte or one of its higher bytes less 1.
bool DepartmentInPackedList(int subject, std::uint32_t packed);
// Whether hour types are given to the periods at all.
bool HourTypesDefined();

}  // namespace model

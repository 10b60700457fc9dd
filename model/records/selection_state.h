#pragma once
// The 52-byte selection state of a list of blocks or units (and of the
// selection to place): the current item, the sort order and up to five
// criteria folded left to right. Stored unchanged in the model's header and
// in the settings file.
#include <cstdint>

namespace model {

constexpr int kSelectionCursorOffset = 0;    // signed 32-bit, from 1; 0 none
constexpr int kSelectionSortOffset = 4;      // 12 bytes: options and 8 keys
constexpr int kSelectionCriteriaOffset = 16;  // 36 bytes
constexpr int kSelectionCriteriaSize = 36;
// The cursor and the sort order: what a list keeps of its state when it is
// parked and brought back.
constexpr int kCursorAndSortBytes = kSelectionCriteriaOffset;
constexpr int kNegationMaskOffset = 16;     // bit i negates criterion i, bit 7 the whole fold
constexpr int kCriterionValuesOffset = 20;  // 5 signed 32-bit values
constexpr int kCriterionCodesOffset = 40;   // 5 codes, then a filler
constexpr int kCriterionJoinersOffset = 46;  // 5 joiners, then a filler
constexpr int kCriterionSlots = 5;
constexpr int kNoCriterion = 255;
constexpr int kWholeNegationBit = 0x80;
constexpr std::uint8_t kJoinAnd = 'y';
constexpr std::uint8_t kJoinOr = 'o';

// The empty state: no cursor, natural sort keys, every criterion slot empty.
void ResetSelectionState(std::uint8_t* state);
// Whether the state holds at least one criterion.
inline bool HasCriteria(const std::uint8_t* state) { return state[kCriterionCodesOffset] != kNoCriterion; }
// Equal criteria: the same whole negation and, slot by slot up to the first
// empty one, the same code, value, negation and joiner.
bool SameCriteria(const std::uint8_t* a, const std::uint8_t* b);

// The window open on a list of numbered records (the blocks and units
// windows on the active state, the substitutions window on its own)
// registers the state it works on, so that inserting or deleting a record
// renumbers that state's number criteria as it does the parked ones and the
// history. One list is open at a time.
constexpr int kOpenListBlocks = 4;
constexpr int kOpenListUnits = 6;
constexpr int kOpenListSubstitutions = 30;
void RegisterOpenListSelection(int listKind, std::uint8_t* state);
// Forgets the kind's state (nothing when another kind is registered).
void ForgetOpenListSelection(int listKind);
// The state registered for the kind; null when that list is not open.
std::uint8_t* OpenListSelection(int listKind);

// What a number criterion compares a block, unit or record number with.
enum class NumberComparison { AtLeast, AtMost, Names };
// The value of a number criterion after record n was inserted or deleted,
// before it is clamped to the records: a value from n on moves up by one on
// an insertion; on a deletion a value above n moves down by one, and so does
// one equal to n, but for ">=" (the records after the deleted one move down
// onto n, so ">= n" still lists exactly them).
int RenumberedCriterionValue(int value, NumberComparison comparison, int n, bool inserted);

}  // namespace model

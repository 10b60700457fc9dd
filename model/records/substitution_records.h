#pragma once
// The substitution records (slot 9): one absence of a teacher, or one group
// away on an excursion, on one date, with one word per period of the day;
// and the substitute subject list (slot 10), pairs of a subject (or 4092,
// "Excursión") and its order of choice 0..63, lower chosen first.
//
// Record words: 0 the year (bits 0-11) and weekday (bits 12-15), 1 the day
// - 1 (bits 0-7) and month - 1 (bits 8-15), 2 the absent teacher or the
// group (bits 0-8) and the type (bits 9-15: 0..19 an absence, 127 written
// for an excursion; any type above 19 counts as an excursion), then a word
// per period. An absence's period word holds its substitute in bits 0-8
// and the fixed flag in bit 15; the absent teacher named there gives the
// class himself. An excursion's period word is not 0 where the group is
// away. Records are numbered from 1 and stay contiguous in number order.
#include <cstdint>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kSubstitutionHeadWords = 3;
constexpr int kMaxSubstitutionRecords = 32767;
constexpr int kFirstExcursionWord2 = 10240;   // word 2 from here: type above 19
constexpr int kExcursionType = 127;
constexpr int kExcursionWord2 = 0xFE00;        // OR the group
constexpr int kExcursionAwayWord = 0x0101;
constexpr int kSubstitutionTypeCount = 20;
constexpr int kSubstituteTeacherBits = 0x1FF;
constexpr int kFixedSubstituteBit = 0x8000;
constexpr int kExcursionSubject = 4092;
constexpr int kMaxChoiceOrder = 63;
// Criterion codes whose value is a record number, kept pointing at the same
// record when records are inserted or deleted.
constexpr int kCriterionFromRecord = 9;
constexpr int kCriterionUpToRecord = 10;

std::uint8_t* SubstitutionHeaderBytes();
int SubstitutionPeriods();
int SubstitutionCount();

// Record n (1-based), or null when n is not a record.
Words GetSubstitutionRecord(int n);
int IsValidSubstitutionNumber(int n);
// 1 when n is a record whose word 2 is below 10,240 (an absence).
int IsTeacherAbsence(int n);

inline std::uint32_t RecordDate(ConstWords r) {
  return static_cast<std::uint32_t>(WordAt(r, 0)) << 16 | static_cast<std::uint32_t>(WordAt(r, 1));
}
inline int WeekdayOfDate(std::uint32_t date) { return static_cast<int>(date >> 28); }
inline std::uint32_t DateWithoutWeekday(std::uint32_t date) { return date & 0x0FFFFFFFu; }
inline int RecordWeekday(ConstWords r) { return WordAt(r, 0) >> 12; }
inline int RecordType(ConstWords r) { return WordAt(r, 2) >> 9; }
inline int RecordElement(ConstWords r) { return WordAt(r, 2) & kSubstituteTeacherBits; }
inline bool IsAbsenceRecord(ConstWords r) { return WordAt(r, 2) < kFirstExcursionWord2; }
inline int PeriodWord(ConstWords r, int period) { return WordAt(r, kSubstitutionHeadWords + period); }
inline void SetPeriodWord(Words r, int period, int word) { SetWordAt(r, kSubstitutionHeadWords + period, word); }
inline int SubstituteOf(int word) { return word & kSubstituteTeacherBits; }
inline bool IsFixedSubstitute(int word) { return (word & kFixedSubstituteBit) != 0; }
// The type as a selection value: excursions (and any type above 20) are 20.
inline int TypeAsSelectionValue(ConstWords r) { return RecordType(r) > kSubstitutionTypeCount ? kSubstitutionTypeCount : RecordType(r); }

// Opens a place so that the new record becomes number position + 1; a
// negative position or one above the count appends. The new record is a copy
// of the record that was at that place (an appended one holds nothing
// defined). Record references of the header follow. 1, or 0 after
// "Demasiadas sustituciones" or the out-of-memory message (nothing changed).
int InsertSubstitutionRecord(int position);
// Removes record n; an invalid n does nothing.
void DeleteSubstitutionRecord(int n);
// Clears the substitutes of absence record n that are neither fixed nor the
// absent teacher; an excursion record stays as it is.
void ClearNonFixedSubstitutes(int n);

// The substitute subject list.
int SubstituteSubjectPairCount();
int SubstituteSubjectAt(int pair);
int SubstituteOrderAt(int pair);
// Replaces the list by the pairs (subject, order) given as words; false
// after the out-of-memory message (the list stays).
bool SetSubstituteSubjectPairs(const std::uint16_t* words, int pairs);
// The order of choice of the first pair of the subject; -1 when not listed.
int SubstituteSubjectOrder(int subject);

// Makes the parked SelectionStates of a header read from a file safe: a sort
// spec whose first five priorities are not a permutation of 0..4 becomes the
// default (key k at priority k, ascending); unknown criterion codes become
// empty (255), and criterion orders above 6 become 6.
void RepairSubstitutionHeader(std::uint8_t* header);
// The two parked SelectionStates of a fresh program: natural keys, no
// criterion.
void ResetSubstitutionStates(std::uint8_t* header);

}  // namespace model

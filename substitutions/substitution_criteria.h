#pragma once
// The criteria of the substitutions list ("Seleccionar"): their codes and
// values, the commands that add one, the text that describes a selection,
// and the stepping of the values with "Siguiente" and "Anterior".
#include <cstdint>
#include <string>

namespace substitutions {

// Criterion codes. 0-5 an element (or two: the second plus 1 in the high 16
// bits), 32 + k the elements of kind k that carry a selection mark; 9 and 10
// (model::kCriterionFromRecord, kCriterionUpToRecord) a record number.
constexpr int kSelectSubject = 0;
constexpr int kSelectGroup = 1;
constexpr int kSelectRoom = 2;
constexpr int kSelectTeacher = 3;       // the absent teacher or a substitute
constexpr int kSelectAbsent = 4;
constexpr int kSelectSubstitute = 5;
constexpr int kSelectMarks = 6;         // only the command: the criterion is 32 + k
constexpr int kSelectDate = 7;          // a date without weekday
constexpr int kSelectWeekday = 8;
constexpr int kSelectWrongDate = 11;
constexpr int kSelectFirstFault = 12;   // the six fault tests, value 1 (with) or 0 (without)
constexpr int kSelectLastFault = 17;
constexpr int kSelectType = 18;         // 0-19, 20 the excursions
constexpr int kSelectFirstMarks = 32;

// The element kind of an element code (0-5 or 32-37): teachers for 3 to 5.
int CriterionElementKind(int code);

// Commands 3600 to 3618 of "Seleccionar", and the five other items of
// "Selección de" (3606 + 4096 k).
bool IsSelectByCommand(int id);
void SelectByCommand(int id);

// Asks the value of a criterion (and the join), then adds it; for code 6
// the kind is the item k of "Selección de". 1 when a criterion was added.
int SelectSubstitutionsBy(int code, int kind);
// Join 0 starts a new selection (criteria emptied, the view at the top),
// 1 "y", 2 "o", negative nothing. The criterion takes the first empty slot
// (none left: only the list is rebuilt); the list is rebuilt and repainted.
void AddSubstitutionCriterion(int join, int code, std::int32_t value);

// " - " and the criteria with their joiners, negations and values; empty
// without criteria. UTF-8.
std::string DescribeSubstitutionSelection(const std::uint8_t* state);

// '+' or '-': the values of the active criteria turn like an odometer, the
// last one first. The number of criteria stepped (0 without criteria).
int StepSubstitutionCriteria(int sign);
// The record nearest after (direction 1) or before (-1) the record in sort
// order among all records; past the end the first (last) one, with
// `wrapped` set.
int NextInSortOrder(int record, int direction, bool& wrapped);

// The active criteria copied into the substitution header, where the next
// undo snapshot keeps them.
void ParkSubstitutionCriteria();

}  // namespace substitutions

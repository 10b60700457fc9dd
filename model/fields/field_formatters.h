#pragma once
// The small formatters of the packed element fields. Each fills `text` from
// its start and ends it with a zero; -2 means something is set, -1 nothing.
#include <cstdint>

namespace model {

// A subject's "Posterior" entry code (0 none): "P-ABREV-C" and its kin;
// returns 9, or 0 (and an empty text) for none.
int FormatUnitEntryTag(int entryCode, char* text);
// Teacher +167 day bits as lower-case day letters and +195 as "C"/"P";
// returns +167 | +195 << 8, 0 when none. 8 characters.
int FormatDayFlagsText(const std::uint8_t* record, char* text);
// Teacher occupied sessions (+176..+178), one position per day. 8 characters.
int FormatTeacherDayModesText(const std::uint8_t* record, char* text);
// Teacher non-simultaneous cell sets (+192, +193). 7 characters.
int FormatPeriodPairsText(const std::uint8_t* record, char* text);
// The nine free and double bands; with the "x" display the flags instead.
// 9 characters.
int FormatTeacherConditionDigits(const std::uint8_t* record, char* text);
// Band slot 0..8: digit and "s" flag. 2 characters.
int FormatConditionDigit(const std::uint8_t* record, int slot, char* text);
// The four members of the limit family of code 88, 105 or 107 joined by "-".
int FormatConditionQuadText(const std::uint8_t* record, int code, char* text);
// Teacher +196: "l -h". 5 characters.
void FormatNibblePair(const std::uint8_t* record, char* text);
// Teacher +158 and +206: "252-48". 6 characters.
void FormatMaxGapsText(const std::uint8_t* record, char* text);
// A separation code: number, blank and the letter of "RSDMN". 4 characters.
void FormatMultipleCode(int value, char* text);
// Teacher maximum preferences (+212, +211). 11 characters.
void FormatPackedCellText(const std::uint8_t* record, char* text);
// Room multiple classes (+150, +152); returns the text's length.
int FormatMaxClassesText(const std::uint8_t* record, char* text);
// Teacher +208: "1-2s". 4 characters.
void FormatDigitPairText(int value, char* text);
// Appends " (M3-1 T2-0 I0-0)" from the teacher's totals and type table when
// the day has more than one timetable type; returns the new length.
int AppendTimetableTypeTotals(char* text, int teacher);
// The department's text: "ABREV:Name" (full) or the five-character
// abbreviation; 63 several departments, 64 and above none. Returns the length.
int FormatDepartmentName(int department, char* text, int full);

}  // namespace model

#pragma once
// Fixed-layout texts that name an element in lists, tips and reports. Texts
// are cp1252 bytes, zero-terminated; line texts need buffers of 87 bytes.
#include <cstdint>

namespace model {

// Fixed fields with the level label (a second level shows as "XX-YY");
// each is followed by a terminating zero, so buffers hold 13 or 41 bytes.
void FormatCodeLevel(int kind, int index, char* text);       // 12 characters
void FormatCodeSpaceLevel(int kind, int index, char* text);  // 12 characters
void FormatNameLevel(int kind, int index, char* text);       // 40 characters

// Pieces that the one-line descriptions append; neither is terminated.
// " - ", the tutor field's caption, a blank and the tutor of a group (or the
// group a teacher tutors) as abbreviation and level, or "No"; 0 and nothing
// written for subjects and rooms. Returns the length written.
int TutorSuffixText(int kind, int element, char* text);
// A line feed, "Código: " and the element's 16-character code; 0 and nothing
// written when the code is all blanks.
int CodeLineText(int element, int kind, char* text);

int DescribeElementShort(int index, int kind, char* text);
int DescribeElement(int index, int kind, char* text);
int DescribeElementLine(int index, int kind, char* text);

// The 16 lesson lengths as '0'..'F'; returns the length to show.
int FormatSubjectFormatText(const std::uint8_t* record, char* text);
// Seven per-day nibbles; returns the sum of the shown values.
int FormatDayCountsText(const std::uint8_t* fourBytes, char* text);
// " (M:3-T:2-I:1)" when the day has two halves; returns the new length.
int AppendShiftCountsText(char* text, const std::int16_t* values);
int AppendShiftCountsText2(char* text, int morning, int afternoon);
// " (Bloques)" or " (Unidades)" by the current list kind.
int AppendBlocksUnitsLabel(char* text);

}  // namespace model

#pragma once
// The choices of the timetable option sheet as they travel between the
// sheet and the print options kept in the timetable: the nine widths, the
// eleven option bytes, "No imprimir asignatura igual anterior" and the
// optional-subject threshold and label of the group timetables. Free
// timetables start from their own fixed choices and store nothing.
#include <array>
#include <cstdint>
#include <string>

namespace print {

// The widths in the sheet's order: the texts of subjects, groups, rooms and
// teachers, the cell, "Anchura extra", "Altura extra", and the footnote
// characters of subjects and of teachers.
constexpr int kWidthChoices = 9;
constexpr int kExtraWidthChoice = 5;
constexpr int kExtraHeightChoice = 6;
constexpr int kSubjectWidthChoices = 7;  // subjects keep the level-63 masks in bytes 7 and 8
constexpr int kTeacherNumberMinWidth = 4;  // "(n)" needs 4 characters

// Option bytes.
constexpr int kOptBlankCompatible = 0;
constexpr int kOptBlankIncompatible = 1;  // bit 0; bit 1 "Imprimir abreviatura junto al nombre"
constexpr int kOptTeacherNumbers = 2;
constexpr int kOptPreferences = 3;        // 3 with "Sólo"
constexpr int kOptUnits = 4;              // bit 0 "Unidades completas", bits 1-3 line width - 1, bits 6, 7
constexpr int kOptCarry = 5;              // bits 0, 1, 2, 3, 7
constexpr int kOptOnlyWithClasses = 6;
constexpr int kOptPeriodsInColumns = 7;
constexpr int kOptCombined = 8;
constexpr int kOptHalfDayLine = 9;
constexpr int kOptCellTimesNotes = 10;    // bit 0 "Imprimir horas casilla", bit 1 "Imprimir Notas al horario"
constexpr int kOptionBytes = 11;
constexpr std::uint8_t kPreferencesOnly = 3;
constexpr std::uint8_t kSameSubjectHidden = 0x40;  // record byte 10, kinds 1-3

struct TimetableOptionChoices {
  std::array<int, kWidthChoices> widths{};
  std::array<std::uint8_t, kOptionBytes> options{};
  bool sameSubjectHidden = false;
  int optionalThreshold = 255;  // 0 or 255: off
  std::string optionalLabel = "OPT";  // up to three characters (UTF-8)
};

// The choices of a kind's sheet on opening. A free timetable prints blank
// periods (incompatible ones when the timetable defines them) and, for groups
// and rooms with room for "(n)", teachers as numbers.
TimetableOptionChoices LoadTimetableOptionChoices(int kind, bool freeTimetable, bool incompatiblePeriods);
// A typed width brought into its range: 0..10 for the extra width and
// height, 0..99 for the others.
int ClampWidthChoice(int choice, int value);
// Stores the accepted choices in the kind's record (never for free
// timetables), with the widths clamped, and marks the environment changed.
void StoreTimetableOptionChoices(int kind, bool freeTimetable, const TimetableOptionChoices& choices);

}  // namespace print

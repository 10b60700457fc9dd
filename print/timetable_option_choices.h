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
constexpr int kSubjectNotesWidthChoice = 7;
constexpr int kTeacherNotesWidthChoice = 8;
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
// Bits of option byte 4.
constexpr std::uint8_t kOptUnitsWhole = 0x01;        // "Unidades completas"
constexpr std::uint8_t kOptUnitsLineWidth = 0x0E;    // "Grosor líneas" - 1
constexpr std::uint8_t kOptUnitsKindExtra = 0x40;    // teachers' posts, groups' relative hours, rooms' own classes
constexpr std::uint8_t kOptUnitsLinkedGroups = 0x80; // "Juntos grupos disjuntos no seleccionados"
// Bits of option byte 5.
constexpr std::uint8_t kOptCarryRoomPerEntry = 0x01;    // "Varios profesores aula"
constexpr std::uint8_t kOptCarryPreviousTeacher = 0x02; // "Sin Profesor, tomar anterior"
constexpr std::uint8_t kOptCarryMultipleGroups = 0x04;  // "Imprimir grupos múltiples"
constexpr std::uint8_t kOptCarryEqualHeights = 0x08;    // "Igual altura casillas"
constexpr std::uint8_t kOptCarryWholeLevels = 0x80;     // "Imprimir nivel de grupos si están todos"
// Bits of option byte 10.
constexpr std::uint8_t kOptCellTimes = 0x01;
constexpr std::uint8_t kOptNotes = 0x02;
// Bit 1 of option byte 1.
constexpr std::uint8_t kOptAbbreviationWithName = 0x02;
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

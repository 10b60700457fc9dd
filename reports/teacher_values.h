#pragma once
// The figures of "Valores en horario de los Profesores": for every teacher
// and each of the 55 columns of the values list, what the timetable gives
// the teacher under that condition (gaps, days with classes, free halves,
// band days, partial and global counts, distances, search cells), marked
// (bit 15) when the teacher's condition is not met, and the totals row. They
// are read from the working timetable, which must be built.
#include <cstdint>

namespace reports {

// Positions of the values list (ValueColumnCodeList) that the window and
// the setting of values name.
constexpr int kValueOccupiedSessions = 7;  // "SeOcu"
constexpr int kValueFirstFreeBand = 8;     // "LiFr1" .. "LiFr6"
constexpr int kValueFirstDoubleBand = 14;  // "DFr1X", "DFr3X", "DFr5X"
constexpr int kValueGroupDistance = 29;    // "DiCGS"
constexpr int kValueFirstSearchCell = 49;  // "DiBu1" .. "MoBu2"

// Fills the value table of the current report grid (kind 4, zeroed, one row
// per teacher and the totals row): every teacher but record 0, whose row
// stays 0, and each column's total of the figures without their marks
// ("DiCGS" adds its two figures).
void ComputeTeacherValues();

// The days with a class of the teacher (either half of the day), or taken
// outside the timetable (record byte 178, bit per day).
int CountTeacherClassDays(int teacher);

}  // namespace reports

#pragma once
// The texts around the grid of a printed timetable: the labels of the
// print label table (kinds, "Día", "Hora", "Tutor", the days, "Cargo"), the
// headings of the columns and the labels of the rows. UTF-8.
#include <array>
#include <string>
#include <vector>

namespace print {

// Entries of the print label table.
constexpr int kLabelFirstDay = 9;
constexpr int kLabelSubjects = 4;
constexpr int kLabelDay = 6;
constexpr int kLabelHour = 7;
constexpr int kLabelTutor = 8;
constexpr int kLabelSubstitutions = 16;
constexpr int kLabelPosition = 19;
std::string TimetableLabel(int entry);

// The heading of a column: the day's name, or with the periods across the
// page the period's start time (when the cell is wider than 4 characters;
// with "-" and its end time when wider than 10), else its label character.
std::string ColumnHeading(int dayOrPeriod, bool periodsInColumns, int cellWidth);
// A period's start time, with "-" and its end time when the cell is wider
// than 10 characters, or its label character when it has no start time.
std::string PeriodTimesLabel(int period, int cellWidth);

// The two lines of a row's label, 7 characters wide: with relative hours the
// row number, with days down the page the day's name, else the period's
// start and end times, or its label character when it has no times.
std::array<std::string, 2> RowLabel(int row, bool periodsInColumns, bool relativeHours);

// The posts of a teacher under "Imprimir cargos": "Cargo: " and the first
// post, then the second post when the teacher has one. A post label longer
// than 5 characters prints without its 5-character code.
std::vector<std::string> TeacherPostLines(int teacher);
// The labels of the teacher's posts alone: the first, and the second when
// the teacher has one.
std::vector<std::string> TeacherPostLabels(int teacher);

}  // namespace print

#pragma once
// Comparing the open timetable with another timetable file: the timetables
// of the subjects, groups, rooms and teachers whose classes differ, printed
// kind by kind and left with selection mark 0.
namespace reports {

constexpr int kCompareTimetablesCommand = 1049;

void CompareAndPrintTimetables();

}  // namespace reports

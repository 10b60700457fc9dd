#pragma once
// Comparing the open timetable with another timetable file: the timetables
// of the subjects, groups, rooms and teachers whose classes differ, printed
// kind by kind and left with selection mark 0; and the text report
// "hor_compara.txt" of what differs section by section of the file, in a
// summary or in detail.
namespace reports {

constexpr int kCompareTimetablesCommand = 1049;
constexpr int kComparisonSummaryCommand = 1152;
constexpr int kComparisonDetailCommand = 1153;

void CompareTimetablesCommand();
void WriteComparisonSummary();
void WriteComparisonDetail();

}  // namespace reports

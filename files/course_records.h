#pragma once
// The course table of the open timetable: records of 100 bytes, the code at
// 0 (12 characters), the name at 12 (80) and the short name at 92 (8), in
// code page 1252.
#include <string>

namespace files {

// The number of course records the timetable holds.
int CourseRecordCount();
// The course's name without trailing blanks and its short name as stored
// (8 characters); empty for a course out of range.
std::string CourseName(int course);
std::string CourseShortName(int course);
// The course's code as stored (12 characters); empty out of range.
std::string CourseCode(int course);

}  // namespace files

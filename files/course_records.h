#pragma once
// The course table of the open timetable: records of 100 bytes, the code at
// 0 (12 characters), the name at 12 (80) and the short name at 92 (8), in
// code page 1252.
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// The most courses the 16-bit course link of subjects and groups can name.
constexpr int kMaxCourses = 32767;

// The number of course records the timetable holds.
int CourseRecordCount();
// The course's name without trailing blanks and its short name as stored
// (8 characters); empty for a course out of range.
std::string CourseName(int course);
std::string CourseShortName(int course);
// The course's code as stored (12 characters); empty out of range.
std::string CourseCode(int course);

// The 100 bytes of a course as stored; null out of range. The address moves
// when a course is added or removed.
std::uint8_t* CourseRecordData(int course);
// The first course whose 12-character code equals the code blank-filled to
// 12; -1 when none does (or the code is empty or longer than 12).
int FindCourseByCode(std::string_view code);
// Makes room for `count` more courses without adding any; false when the
// memory is not there.
bool ReserveCourses(int count);
// Inserts a course of blanks at `at` (0 to the count): its index, or -1 when
// kMaxCourses courses exist or the memory is not there (nothing changed).
int InsertBlankCourse(int at);
// Removes the course at `at`; the course count follows.
void RemoveCourse(int at);

}  // namespace files

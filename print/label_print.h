#pragma once
// The prints of the label lists, from the texts of their dialogs (levels,
// types and teacher posts), and of the school's course table.
#include <cstdint>
#include <string>
#include <vector>

#include "files/label_files.h"
#include "platform/types.h"

namespace print {

// One line per slot, code page 1252: the slot number right-aligned in two
// characters, the abbreviation from the fifth character, the name from the
// eleventh.
std::vector<std::string> NumberedLabelLines(const files::LabelRecords& records);
// One line per type: the letter of its position and ":", the name from the
// fifth character.
std::vector<std::string> TypeLabelLines(const files::LabelRecords& records, const std::uint8_t* letters);
// One line per course from 1: the number in three characters, then, a blank
// apart, the abbreviation (8 characters), the name (80) and the code (12).
std::vector<std::string> CourseLines();

void PrintLevelNames(platform::WindowHandle owner, const files::LabelRecords& records);
void PrintTypeNames(platform::WindowHandle owner, const files::LabelRecords& records, const std::uint8_t* letters);
void PrintTeacherPostNames(platform::WindowHandle owner, const files::LabelRecords& records);
// Prints the course table, one line per course.
void PrintCourses(platform::WindowHandle owner);

}  // namespace print

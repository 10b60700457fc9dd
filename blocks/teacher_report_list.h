#pragma once
// The two lists of teachers drawn from the blocks, read by their dialogs
// and prints: the teachers who teach no group two subjects (with two of
// their subjects), and every class in which a teacher teaches a group that
// the same teacher also teaches another subject (with the class's block).
#include <string>
#include <vector>

namespace blocks {

// A row of the list: (teacher, first subject, second subject) in the first
// list, (teacher, subject, block) in the second.
struct TeacherReportRow {
  int teacher = 0;
  int subject = 0;
  int third = 0;
  friend bool operator==(const TeacherReportRow&, const TeacherReportRow&) = default;
};
// The rows the open dialog and its print show.
std::vector<TeacherReportRow>& TeacherReportList();

// Teachers (in display order) with classes in two subjects or more whose
// every group is taught a single subject by them: their first two subjects
// in display order.
std::vector<TeacherReportRow> TeachersWithoutRepeat();
// Every class of a teacher with a subject and a group that the teacher also
// teaches another subject, in any block: (teacher, subject, block), once
// each, by teacher and subject in display order and by block.
std::vector<TeacherReportRow> TeachersWithRepeat();

// The groups shown for a row of the second list: in the block, the groups
// of the first class with the teacher (those of the class's entry or of the
// first entry after it that has groups) that are chosen in the element mark
// array; none when the block is not valid.
std::vector<int> ChosenGroupsOfRow(const TeacherReportRow& row);

// The teacher's text of a row (code page 1252, 48 characters): the
// abbreviation, a blank and the level in 11 characters, ": " and the first
// 35 characters of the name.
std::string TeacherRowText(int teacher);

}  // namespace blocks

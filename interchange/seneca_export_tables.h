#pragma once
// What the Séneca writer takes from the Séneca code tables of the open
// timetable: each teacher's start date, each period's times, the courses
// each group is listed under, the subjects of each course and the code of
// the teaching activity.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace interchange {

struct SenecaSubjectRow {
  std::string course;
  std::string code;
  std::string name;
};

struct SenecaTables {
  std::map<std::string, std::string> teacherStart;                // teacher code: F_TOMAPOS
  std::map<std::string, std::pair<int, int>> periodMinutes;       // period code: N_INICIO, N_FIN
  std::map<std::string, std::vector<std::string>> groupCourses;   // group code: its courses, in table order
  std::vector<SenecaSubjectRow> subjects;
  std::string teachingActivity;  // the first activity that needs group and subject; "1" when none does
};

// Reads the tables; nothing after the message of a table that cannot be read.
std::optional<SenecaTables> ReadSenecaTables();

// The subject of the course whose name is that of the subject `code` of
// `course`; nothing when there is none.
std::optional<std::string> SubjectNamedAlikeIn(const SenecaTables& tables, const std::string& course,
                                               const std::string& code, const std::string& otherCourse);

// A date as dd/mm/yyyy: day and month padded to two digits; empty when the
// text is not three numbers split by "/".
std::string SenecaDate(const std::string& text);

}  // namespace interchange

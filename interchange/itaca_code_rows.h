#pragma once
// The rows of the ITACA code tables as the ITACA code dialog lists them: one
// CodeLookupList entry per record, its code the element code the record
// gives (16 characters), its link the record's course (subjects; the course
// count for none) and its text the whole record. The same list holds the
// sessions, whose records are made by the session table's loading.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/code_lookup_list.h"
#include "platform/types.h"

namespace interchange {

// The modes of the ITACA code dialog.
enum ItacaCodeMode : int {
  kItacaSubjects = 0,
  kItacaGroups = 1,
  kItacaRooms = 2,
  kItacaTeachers = 3,
  kItacaSessions = 4,
};

// A session record: plantilla 0-9, weekday letter 10, order 11-12, start
// 13-17, end 18-22, then the plantilla's descriptions 23-72 and 73-122.
constexpr int kSessionRecordLength = 123;
constexpr int kSessionDay = 10;
constexpr int kSessionStart = 13;
constexpr int kSessionEnd = 18;
constexpr int kSessionValencian = 73;
constexpr int kSessionDescriptionWidth = 50;
constexpr std::string_view kItacaWeekdays = "LMXJVSD";
// The 'O' of "OCU" in a subject record: an occupation, which has no course.
constexpr int kItacaOccupationMark = 40;
// The descending bit of a chosen order.
constexpr int kItacaDescending = 0x80;

struct ItacaField {
  int offset;
  int width;
};
// The fields of a mode's records, whose headings are the strings
// 10760 + 8 x mode + field.
const std::vector<ItacaField>& ItacaFields(int mode);
int ItacaRecordLength(int mode);  // as kept, without the line end

// Reads the table of an element mode; false after the message of a missing
// table, a wrong length or a failed read.
bool ReadItacaCodeRows(int mode, CodeLookupList& rows, platform::WindowHandle owner);
// The text of a row (the whole record).
std::string_view ItacaRecord(const CodeLookupList& rows, int index);

// The order chosen for a mode (bits 0-6 the field from 1, 0 the file's
// order; bit 7 descending), kept in the program's preferences.
int ItacaCodeOrder(int mode);
void SetItacaCodeOrder(int mode, int order);
// Orders the view by the field without regard to case, equal rows in their
// file order; the weekday letter by the days' order.
void SortItacaCodeRows(CodeLookupList& rows, int mode, int order);

// The courses of the groups (table 9): group code and course code.
struct GroupCourse {
  std::string group;   // 10 characters
  std::string course;  // 10 characters
};
// The records of the table, none when it is missing (every course is then
// allowed). Nothing, after its message, when the table is refused: its
// length not a whole number of records ("Longitud no requerida de
// archivo" with its name), or it could not be read whole ("Error al leer el
// archivo").
std::optional<std::vector<GroupCourse>> LoadGroupCourseTable();
// True when the table is empty or lists the group code with the course's
// code; false for a course out of range or a pair not listed.
bool IsGroupCourseListed(const std::vector<GroupCourse>& table, std::string_view groupCode, int course);

}  // namespace interchange

// The next element whose code is not in the active system's code tables:
// each system reads the kind's tables into a list of codes (with their
// courses where it has courses) and walks the elements in display order.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "interchange/interchange.h"
#include "model/model.h"

namespace interchange {
namespace {

constexpr int kCodeWidth = model::kCodeLength;
// Kept apart from -1, which means that the search ran and found no wrong code; this one means that
// there was nothing to check against.
constexpr int kNoTables = -2;

// A code of a table and the course it belongs to (the course count for none).
struct TableCode {
  std::string code;
  int course = 0;
};
using TableCodes = std::vector<TableCode>;

// The result is a view into the table's own bytes, so it must not outlive the table. Nothing is
// checked here: the record must lie below size / length, and offset + width must stay within the
// record.
std::string_view RecordField(const std::vector<std::uint8_t>& table, std::size_t record, int length, int offset,
                             int width) {
  return std::string_view(reinterpret_cast<const char*>(table.data()) + record * static_cast<std::size_t>(length) +
                              static_cast<std::size_t>(offset),
                          static_cast<std::size_t>(width));
}

// Cuts or pads to exactly the width, so that codes from tables and from elements compare character
// by character. With width 12, "AB" becomes "AB" and ten blanks.
std::string BlankFilled(std::string_view text, int width = kCodeWidth) {
  std::string code(text.substr(0, static_cast<std::size_t>(width)));
  code.resize(static_cast<std::size_t>(width), ' ');
  return code;
}

// The course whose code is the 12 characters given; the course count when none is.
int CourseOfCode(std::string_view code) {
  const int courses = files::CourseRecordCount();
  for (int c = 0; c < courses; ++c) {
    // Both sides are brought to 12 characters, so trailing blanks in one of them make no
    // difference.
    if (BlankFilled(files::CourseCode(c), 12) == BlankFilled(code, 12)) return c;
  }
  return courses;
}

// Reads a table and adds a code for each of its records.
bool AddTableCodes(int index, int length, TableCodes& codes,
                   const std::function<TableCode(const std::vector<std::uint8_t>&, std::size_t)>& codeOf) {
  const std::optional<std::vector<std::uint8_t>> table = ReadCodeTable(index, length, false);
  if (!table) return false;
  // The division drops an incomplete record at the end: 100 bytes with records of 40 give two
  // codes.
  for (std::size_t r = 0; r < table->size() / static_cast<std::size_t>(length); ++r) codes.push_back(codeOf(*table, r));
  return true;
}

// A simple table: the code at the start of each record, no course.
bool AddLeadingCodes(int index, int length, int width, TableCodes& codes) {
  // The course count stands for "no course" and is what ElementCourse gives for an element without
  // one, so the two compare equal.
  const int none = files::CourseRecordCount();
  return AddTableCodes(index, length, codes, [&](const auto& table, std::size_t r) {
    return TableCode{BlankFilled(RecordField(table, r, length, 0, width)), none};
  });
}

std::string ElementCode(int kind, int element) {
  const std::uint8_t* code = model::Code(model::ElementRecordAt(kind, element));
  return std::string(reinterpret_cast<const char*>(code), kCodeWidth);
}

// Zero bytes count as blanks, so a code field that was never filled is blank as well; so is an
// empty text.
bool BlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

int ElementCourse(int kind, int element) {
  const int course = model::SubjectCourse(model::ElementRecordAt(kind, element));
  // A negative course becomes the course count, the same mark that the table codes without a
  // course carry.
  return course < 0 ? files::CourseRecordCount() : course;
}

bool HasCourses(int kind) { return kind == model::kSubjects || kind == model::kGroups; }

// The display position of the first element after start (wrapping) whose
// non-blank code fails the test; -1 when none.
int FirstWrongPosition(int kind, int start, const std::function<bool(int element)>& wrong) {
  const int count = model::ElementCountOfKind(kind);
  for (int visited = 0; visited < count; ++visited) {
    // The start itself is tested last, after the wrap. With 5 elements and start 3 the positions
    // are 4, 0, 1, 2, 3; with a negative start they run from 0 to 4. With no elements the loop is
    // not entered, so the remainder is never taken by zero.
    const int position = ((start < 0 ? -1 : start) + 1 + visited) % count;
    const int element = model::ElementAtOrderPosition(kind, position);
    // The order list gives an element index for a display position; an index outside the kind is
    // passed over like a blank code.
    if (element < 0 || element >= count || BlankText(ElementCode(kind, element))) continue;
    if (wrong(element)) return position;
  }
  return -1;
}

// ---- Séneca and Rayuela.

bool ReadSenecaCodes(int kind, TableCodes& codes) {
  namespace s = files::seneca;
  switch (kind) {
    // Subjects may carry a code from either table, so both must be read; if one fails, the whole
    // search reports kNoTables instead of calling good codes wrong.
    case model::kSubjects:
      return AddTableCodes(files::kSubjectTable, s::kSubjectRecord, codes, [](const auto& t, std::size_t r) {
               return TableCode{BlankFilled(RecordField(t, r, s::kSubjectRecord, s::kSubjectCode, s::kCodeWidth)),
                                CourseOfCode(RecordField(t, r, s::kSubjectRecord, s::kSubjectCourse, s::kCodeWidth))};
             }) &&
             AddTableCodes(files::kActivityTable, s::kActivityRecord, codes, [](const auto& t, std::size_t r) {
               // The code to compare is put together from two places of the record: its leading
               // characters and the two at kActivityNeedsGroup. BlankFilled then brings the result
               // to the common width.
               std::string code(RecordField(t, r, s::kActivityRecord, 0, s::kActivityCode + s::kCodeWidth));
               code += RecordField(t, r, s::kActivityRecord, s::kActivityNeedsGroup, 2);
               return TableCode{BlankFilled(code), files::CourseRecordCount()};
             });
    case model::kGroups:
      return AddTableCodes(files::kGroupTable, s::kGroupRecord, codes, [](const auto& t, std::size_t r) {
        return TableCode{BlankFilled(RecordField(t, r, s::kGroupRecord, 0, s::kCodeWidth)),
                         CourseOfCode(RecordField(t, r, s::kGroupRecord, s::kGroupCourse, s::kCodeWidth))};
      });
    case model::kRooms: return AddLeadingCodes(files::kRoomTable, s::kRoomRecord, s::kCodeWidth, codes);
    default: return AddLeadingCodes(files::kTeacherTable, s::kTeacherRecord, s::kTeacherCode, codes);
  }
}

// A code is right when some table code agrees in its first 15 characters and, for subjects and
// groups, belongs to the same course. Whatever follows the fifteenth character is not compared.
bool SenecaCodeWrong(int kind, int element, const TableCodes& codes) {
  constexpr std::size_t kCompared = 15;
  const std::string code = ElementCode(kind, element);
  const bool courses = HasCourses(kind);
  const int course = courses ? ElementCourse(kind, element) : 0;
  // A subject or group without a course is wrong at once if its code begins with a digit. Without
  // this test it could match a table record whose own course was not found, since that record
  // carries the course count too.
  if (courses && course == files::CourseRecordCount() && code[0] >= '0' && code[0] <= '9') return true;
  return std::none_of(codes.begin(), codes.end(), [&](const TableCode& c) {
    return code.compare(0, kCompared, c.code, 0, kCompared) == 0 && (!courses || c.course == course);
  });
}

// ---- Delphos.

bool ReadDelphosCodes(int kind, TableCodes& codes) {
  namespace d = files::delphos;
  switch (kind) {
    case model::kSubjects:
      return AddTableCodes(files::kSubjectTable, d::kSubjectRecord, codes, [](const auto& t, std::size_t r) {
               return TableCode{BlankFilled(RecordField(t, r, d::kSubjectRecord, 0, d::kCodeWidth)),
                                CourseOfCode(RecordField(t, r, d::kSubjectRecord, d::kSubjectCourse, 12))};
             }) &&
             AddLeadingCodes(files::kActivityTable, d::kActivityRecord, d::kCodeWidth, codes);
    case model::kGroups: return AddLeadingCodes(files::kGroupTable, d::kGroupRecord, d::kCodeWidth, codes);
    case model::kRooms: return AddLeadingCodes(files::kRoomTable, d::kRoomRecord, d::kCodeWidth, codes);
    default: return AddLeadingCodes(files::kTeacherTable, d::kTeacherRecord, d::kCodeWidth, codes);
  }
}

// The code is compared over its full width. The course counts for subjects alone, so an activity
// code, which has no course, fits just the subjects without one.
bool DelphosCodeWrong(int kind, int element, const TableCodes& codes) {
  const std::string code = ElementCode(kind, element);
  const bool subject = kind == model::kSubjects;
  const int course = subject ? ElementCourse(kind, element) : 0;
  return std::none_of(codes.begin(), codes.end(),
                      [&](const TableCode& c) { return c.code == code && (!subject || c.course == course); });
}

// ---- SICE.

struct SiceCodes {
  // A SICE subject holds two codes at different places of its code field, so the two tables are
  // kept in separate lists and searched separately.
  TableCodes main;
  TableCodes activities;
};

bool ReadSiceCodes(int kind, SiceCodes& codes) {
  namespace s = files::sice;
  const int none = files::CourseRecordCount();
  switch (kind) {
    case model::kSubjects:
      // The code of a subject is the number of its record from 1, not a text in it: the third
      // record gives "3" followed by blanks.
      return AddTableCodes(files::kSubjectTable, s::kSubjectRecord, codes.main,
                           [&](const auto&, std::size_t r) { return TableCode{BlankFilled(std::to_string(r + 1)), none}; }) &&
             AddLeadingCodes(files::kActivityTable, s::kActivityRecord, s::kActivityCodeWidth, codes.activities);
    case model::kGroups: return AddLeadingCodes(files::kGroupTable, s::kGroupRecord, s::kCodeWidth, codes.main);
    case model::kRooms: return AddLeadingCodes(files::kRoomTable, s::kRoomRecord, s::kCodeWidth, codes.main);
    default: return AddLeadingCodes(files::kTeacherTable, s::kTeacherRecord, s::kTeacherCodeWidth, codes.main);
  }
}

// The code must be exactly `width` characters long: the comparison also takes in the lengths, so a
// shorter one would match nothing.
bool HasCode(const TableCodes& codes, std::string_view code, std::size_t width) {
  return std::any_of(codes.begin(), codes.end(), [&](const TableCode& c) { return c.code.compare(0, width, code) == 0; });
}

bool SiceCodeWrong(int kind, int element, const SiceCodes& codes) {
  namespace s = files::sice;
  const std::string code = ElementCode(kind, element);
  const std::size_t width = kind == model::kTeachers ? s::kTeacherCodeWidth : s::kCodeWidth;
  const std::string_view own = std::string_view(code).substr(0, width);
  // A blank main code is let through here, because a subject may consist of an activity alone.
  if (!BlankText(own) && !HasCode(codes.main, own, width)) return true;
  if (kind != model::kSubjects) return false;
  const std::string_view activity = std::string_view(code).substr(s::kActivityInCode, s::kActivityCodeWidth);
  // A main code without an activity is wrong. With both parts blank the element passes, though
  // other characters of its field may be filled.
  if (BlankText(activity)) return !BlankText(own);
  return !HasCode(codes.activities, activity, s::kActivityCodeWidth);
}

int FindWrongCodeSeneca(int kind, int start) {
  TableCodes codes;
  if (!ReadSenecaCodes(kind, codes)) return kNoTables;
  return FirstWrongPosition(kind, start, [&](int element) { return SenecaCodeWrong(kind, element, codes); });
}

int FindWrongCodeDelphos(int kind, int start) {
  TableCodes codes;
  if (!ReadDelphosCodes(kind, codes)) return kNoTables;
  return FirstWrongPosition(kind, start, [&](int element) { return DelphosCodeWrong(kind, element, codes); });
}

int FindWrongCodeSice(int kind, int start) {
  SiceCodes codes;
  if (!ReadSiceCodes(kind, codes)) return kNoTables;
  return FirstWrongPosition(kind, start, [&](int element) { return SiceCodeWrong(kind, element, codes); });
}

// ---- SAGA.

int FindWrongCodeSaga(int kind, int start) {
  // SAGA needs no list of codes: SagaCodeRecordIndex resolves the element to a record number, and
  // the table is read just to learn how many records there are.
  const std::optional<std::vector<std::uint8_t>> table =
      ReadCodeTable(files::KindCodeTable(kind), files::saga::kRecord, false);
  if (!table) return kNoTables;
  const int records = static_cast<int>(table->size() / files::saga::kRecord);
  return FirstWrongPosition(kind, start, [&](int element) {
    const int index = files::SagaCodeRecordIndex(kind, element);
    // With 20 records the indexes 0 to 19 are right; a negative index or 20 is wrong.
    return index < 0 || index >= records;
  });
}

}  // namespace

// Séneca and Rayuela share one search, and ITACA has its own elsewhere. A system not named here
// gives kNoTables, so callers must tell that result from -1 and from a position.
int FindWrongCode(int kind, int start) {
  switch (files::ActiveAdministrationSystem()) {
    case files::kSeneca:
    case files::kRayuela: return FindWrongCodeSeneca(kind, start);
    case files::kDelphos: return FindWrongCodeDelphos(kind, start);
    case files::kSaga: return FindWrongCodeSaga(kind, start);
    case files::kSice: return FindWrongCodeSice(kind, start);
    case files::kItaca: return FindElementWithWrongCode(kind, start, nullptr);
    default: return kNoTables;
  }
}

}  // namespace interchange

// The Séneca code tables as the timetable writer needs them.
#include "interchange/seneca_export_tables.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/xml_text.h"
#include "interchange/interchange.h"

namespace interchange {
namespace {

namespace layout = files::seneca;
// Stands when no activity row has both flags set.
constexpr std::string_view kSenecaDefaultTeachingActivity = "1";

// The field starts at record * length + offset: record 2 of 100-byte records at offset 12 starts
// at byte 212. Nothing is bounds-checked here, so callers keep `record` below SenecaRecordsOf.
std::string SenecaFieldOf(const std::vector<std::uint8_t>& table, std::size_t record, int length, int offset, int width) {
  return files::TrimmedField(table.data() + record * static_cast<std::size_t>(length) + static_cast<std::size_t>(offset), width);
}

// Whole records only: 250 bytes of 100-byte records count as 2, so a partial record at the end is
// not read.
std::size_t SenecaRecordsOf(const std::vector<std::uint8_t>& table, int length) {
  return table.size() / static_cast<std::size_t>(length);
}

// A number of minutes as the import stored it; -1 when blank or not a number.
int SenecaMinutesOf(const std::string& text) {
  // The empty test is needed because all_of holds for an empty range and std::stoi throws on empty
  // text. "510" gives 510, "8:30" gives -1.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::stoi(text);
}

bool SenecaReadTeachers(SenecaTables& tables) {
  const auto table = ReadCodeTable(files::kTeacherTable, layout::kTeacherRecord, false);
  if (!table) return false;
  for (std::size_t r = 0; r < SenecaRecordsOf(*table, layout::kTeacherRecord); ++r) {
    // A later row with the same code replaces the earlier one. A date that SenecaDate rejects is
    // stored empty, so the teacher still has an entry.
    tables.teacherStart[SenecaFieldOf(*table, r, layout::kTeacherRecord, 0, layout::kTeacherCode)] =
        SenecaDate(SenecaFieldOf(*table, r, layout::kTeacherRecord, layout::kTeacherDate, 10));
  }
  return true;
}

bool SenecaReadPeriods(SenecaTables& tables) {
  int length = 0;
  // The reader sets the record length, so the loop below steps by it and not by a layout constant.
  const auto table = ReadSenecaPeriodTable(length);
  if (!table) return false;
  for (std::size_t r = 0; r < SenecaRecordsOf(*table, length); ++r) {
    const int start = SenecaMinutesOf(SenecaFieldOf(*table, r, length, layout::kPeriodStart, layout::kPeriodTimeWidth));
    const int end = SenecaMinutesOf(SenecaFieldOf(*table, r, length, layout::kPeriodEnd, layout::kPeriodTimeWidth));
    // A time of -1 fails one of the two tests, so a period in the map has both times in order: 495
    // to 555 is kept, 495 to 495 is not.
    if (start >= 0 && end > start) tables.periodMinutes[SenecaFieldOf(*table, r, length, 0, layout::kCodeWidth)] = {start, end};
  }
  return true;
}

bool SenecaReadGroups(SenecaTables& tables) {
  const auto table = ReadCodeTable(files::kGroupTable, layout::kGroupRecord, false);
  if (!table) return false;
  for (std::size_t r = 0; r < SenecaRecordsOf(*table, layout::kGroupRecord); ++r) {
    // A group code may stand in several rows with different courses; the first row creates the
    // list and later ones add to it.
    tables.groupCourses[SenecaFieldOf(*table, r, layout::kGroupRecord, 0, layout::kCodeWidth)].push_back(
        SenecaFieldOf(*table, r, layout::kGroupRecord, layout::kGroupCourse, layout::kCodeWidth));
  }
  return true;
}

bool SenecaReadSubjects(SenecaTables& tables) {
  const auto table = ReadCodeTable(files::kSubjectTable, layout::kSubjectRecord, false);
  if (!table) return false;
  for (std::size_t r = 0; r < SenecaRecordsOf(*table, layout::kSubjectRecord); ++r) {
    // Table order is kept because SubjectNamedAlikeIn returns the first match.
    tables.subjects.push_back({SenecaFieldOf(*table, r, layout::kSubjectRecord, layout::kSubjectCourse, layout::kCodeWidth),
                               SenecaFieldOf(*table, r, layout::kSubjectRecord, layout::kSubjectCode, layout::kCodeWidth),
                               SenecaFieldOf(*table, r, layout::kSubjectRecord, layout::kSubjectName, 80)});
  }
  return true;
}

bool SenecaReadTeachingActivity(SenecaTables& tables) {
  const auto table = ReadCodeTable(files::kActivityTable, layout::kActivityRecord, false);
  if (!table) return false;
  tables.teachingActivity = kSenecaDefaultTeachingActivity;
  for (std::size_t r = 0; r < SenecaRecordsOf(*table, layout::kActivityRecord); ++r) {
    // Reads the group flag and the subject flag as one two-character field, which relies on their
    // being adjacent in the record. "SN" or "NS" does not qualify.
    const std::string flags = SenecaFieldOf(*table, r, layout::kActivityRecord, layout::kActivityNeedsGroup, 2);
    if (flags != "SS") continue;
    tables.teachingActivity = SenecaFieldOf(*table, r, layout::kActivityRecord, layout::kActivityCode, layout::kCodeWidth);
    break;
  }
  return true;
}

}  // namespace

std::optional<SenecaTables> ReadSenecaTables() {
  SenecaTables tables;
  // The first table that fails stops the rest from being read, and what was filled so far is
  // dropped.
  if (!SenecaReadTeachers(tables) || !SenecaReadPeriods(tables) || !SenecaReadGroups(tables) || !SenecaReadSubjects(tables) ||
      !SenecaReadTeachingActivity(tables)) {
    return std::nullopt;
  }
  return tables;
}

std::optional<std::string> SubjectNamedAlikeIn(const SenecaTables& tables, const std::string& course,
                                               const std::string& code, const std::string& otherCourse) {
  const auto own = std::find_if(tables.subjects.begin(), tables.subjects.end(),
                                [&](const SenecaSubjectRow& s) { return s.course == course && s.code == code; });
  // Without the empty-name test, an unnamed subject would match any unnamed subject of the other
  // course.
  if (own == tables.subjects.end() || own->name.empty()) return std::nullopt;
  // Names must be equal character for character; of several matches the first row wins.
  const auto alike = std::find_if(tables.subjects.begin(), tables.subjects.end(), [&](const SenecaSubjectRow& s) {
    return s.course == otherCourse && s.name == own->name;
  });
  if (alike == tables.subjects.end()) return std::nullopt;
  return alike->code;
}

std::string SenecaDate(const std::string& text) {
  // Starts with one empty part, and each "/" opens another, so "1/9/2024" splits into "1", "9" and
  // "2024" and becomes "01/09/2024".
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == '/') {
      parts.emplace_back();
    } else if (c >= '0' && c <= '9') {
      parts.back() += c;
    } else {
      return {};
    }
  }
  // The year needs four digits: "1/9/24" gives an empty text.
  if (parts.size() != 3 || parts[0].empty() || parts[0].size() > 2 || parts[1].empty() || parts[1].size() > 2 ||
      parts[2].size() != 4) {
    return {};
  }
  const auto two = [](const std::string& p) { return p.size() == 1 ? "0" + p : p; };
  return two(parts[0]) + "/" + two(parts[1]) + "/" + parts[2];
}

}  // namespace interchange

/*
 * Loads the ITACA code tables into lookup rows, orders those rows by a chosen field and checks
 * which courses a group may take. ReadItacaCodeRows cuts a table into fixed-length records and
 * links a subject record to its course. The mode picks the table shape, the field layout and the
 * preference byte, so whatever it indexes must stay in the order of ItacaCodeMode.
 * LoadGroupCourseTable supplies the table that IsGroupCourseListed searches.
 */
#include "interchange/itaca_code_rows.h"

#include <algorithm>
#include <optional>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/course_records.h"
#include "files/exact_read.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

constexpr int kItacaCourseCode = 17;    // "Curso" of a subject record, 10 characters
constexpr int kItacaCourseWidth = 10;

struct ItacaTableShape {
  int table;
  int recordLength;  // in the file, with the line end
  int codeOffset;
};

// Indexed by mode, subjects to teachers. Sessions have no entry, so a caller must not index this
// with kItacaSessions.
constexpr ItacaTableShape kItacaShapes[] = {
    {files::kSubjectTable, files::itaca::kSubjectRecord, 27},
    {files::kGroupTable, files::itaca::kGroupRecord, 0},
    {files::kRoomTable, files::itaca::kRoomRecord, 0},
    {files::kTeacherTable, files::itaca::kTeacherRecord, 90},
};

// The course whose first 10 code characters equal the subject record's
// "Curso"; the course count for an occupation or when none does.
int ItacaRecordCourse(std::string_view record) {
  // Valid courses run from 0 to the count less one, so the count itself can stand for "no course".
  const int none = files::CourseRecordCount();
  if (record[kItacaOccupationMark] == 'O') return none;
  const std::string_view curso = record.substr(kItacaCourseCode, kItacaCourseWidth);
  for (int c = 0; c < none; ++c) {
    // The comparison is exact, spaces included. A course code shorter than 10 characters cannot
    // match, and the first course that matches wins.
    if (files::CourseCode(c).compare(0, kItacaCourseWidth, curso) == 0) return c;
  }
  return none;
}

}  // namespace

const std::vector<ItacaField>& ItacaFields(int mode) {
  static const std::vector<ItacaField> fields[] = {
      {{0, 17}, {17, 10}, {27, 16}, {43, 35}, {78, 35}},
      {{0, 16}, {16, 30}, {46, 17}, {63, 2}},
      {{0, 16}, {16, 50}},
      {{0, 30}, {30, 30}, {60, 30}, {90, 16}},
      {{0, 10}, {10, 1}, {11, 2}, {13, 5}, {18, 5}, {23, 50}, {73, 50}},
  };
  // A mode outside 0 to 4 takes the nearest layout instead of reading past the array.
  return fields[std::clamp(mode, 0, static_cast<int>(kItacaSessions))];
}

int ItacaRecordLength(int mode) {
  // Unlike ItacaFields this does not clamp, so the mode must be one of the enum's values.
  return mode == kItacaSessions ? kSessionRecordLength : kItacaShapes[mode].recordLength - 1;
}

bool ReadItacaCodeRows(int mode, CodeLookupList& rows, platform::WindowHandle owner) {
  const ItacaTableShape& shape = kItacaShapes[mode];
  const std::optional<std::vector<std::uint8_t>> table = ReadCodeTable(shape.table, shape.recordLength, false, owner);
  // The caller's rows are still untouched here; they are replaced only once the table has been
  // read.
  if (!table) return false;
  const int kept = shape.recordLength - 1;
  rows = CodeLookupList{};
  // Set after the reset, which would otherwise wipe it. Every entry takes the fixed prefix plus
  // the record without its line end.
  rows.entrySize = kEntryTextOffset + kept;
  // Only whole records are taken: with a length of 100, a table of 250 bytes would give the
  // records at 0 and 100.
  for (std::size_t at = 0; at + static_cast<std::size_t>(shape.recordLength) <= table->size(); at += static_cast<std::size_t>(shape.recordLength)) {
    const std::string_view record(reinterpret_cast<const char*>(table->data()) + at, static_cast<std::size_t>(kept));
    const int course = mode == kItacaSubjects ? ItacaRecordCourse(record) : 0;
    rows.Add(record.substr(static_cast<std::size_t>(shape.codeOffset), model::kCodeLength), course, record);
  }
  return true;
}

std::string_view ItacaRecord(const CodeLookupList& rows, int index) { return rows.Text(index); }

// Each mode has its own byte, counted on from the first: teachers use the byte at kItacaCodeOrders
// + 3.
int ItacaCodeOrder(int mode) { return services::pref::Byte(services::pref::kItacaCodeOrders + mode); }

void SetItacaCodeOrder(int mode, int order) {
  services::pref::SetByte(services::pref::kItacaCodeOrders + mode, static_cast<std::uint8_t>(order));
}

void SortItacaCodeRows(CodeLookupList& rows, int mode, int order) {
  // Fields are stored from 1, so 0x82 means field 1 descending, and 0 gives -1, the file's order.
  const int field = (order & ~kItacaDescending) - 1;
  const std::vector<ItacaField>& fields = ItacaFields(mode);
  // A stored order that names a field this mode lacks also falls back to the file's order.
  if (field < 0 || field >= static_cast<int>(fields.size())) {
    SortRowsByField(rows, -1, 0, false, false);
    return;
  }
  const ItacaField f = fields[static_cast<std::size_t>(field)];
  SortRowsByField(rows, f.offset, f.width, (order & kItacaDescending) != 0, mode == kItacaSessions && f.offset == kSessionDay);
}

std::optional<std::vector<GroupCourse>> LoadGroupCourseTable() {
  std::vector<GroupCourse> table;
  const platform::FileHandle file = files::OpenCodeTableFile(files::kGroupCourseTable);
  // A missing file gives an empty table, not a failure; IsGroupCourseListed then lets everything
  // through.
  if (file == platform::kNoFile) return table;
  const std::int64_t size = platform::FileSize(file);
  constexpr int kRecord = files::itaca::kGroupCourseRecord;
  // A size of 0 passes and gives an empty table. The upper limit is tested before any memory is
  // taken for the contents.
  if (size < 0 || size > kLargestCodeTable || size % kRecord != 0) {
    platform::CloseFile(file);
    ReportCodeTableLength(files::kGroupCourseTable);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  const bool read = files::ReadExactlyAt(file, 0, bytes);
  platform::CloseFile(file);
  if (!read) return std::nullopt;
  for (std::size_t at = 0; at + kRecord <= bytes.size(); at += kRecord) {
    const char* r = reinterpret_cast<const char*>(bytes.data()) + at;
    // The two codes lie at 0 and 12, each 10 characters; the two bytes between them are not kept.
    table.push_back({std::string(r, 10), std::string(r + 12, 10)});
  }
  return table;
}

bool IsGroupCourseListed(const std::vector<GroupCourse>& table, std::string_view groupCode, int course) {
  if (table.empty()) return true;
  if (course < 0 || course >= files::CourseRecordCount()) return false;
  const std::string code = files::CourseCode(course).substr(0, 10);
  return std::any_of(table.begin(), table.end(), [&](const GroupCourse& g) {
    // Both codes are compared over 10 characters with their spaces, so a group code shorter than
    // 10 matches no full record.
    return groupCode.substr(0, 10) == g.group && g.course == code;
  });
}

}  // namespace interchange

// The import of a Delphos export (output model I): the file is not parsed
// as XML; its groups are "listasal" tags found by their "seq" attribute,
// each followed by the number of its records, and the fields of a record
// are "salida" tags found by their "dato" attribute. Each group writes its
// records into its code table and, as the mode asks, creates groups,
// subjects, teachers, rooms, courses and the periods of the day.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/course_records.h"
#include "files/files.h"
#include "files/delphos_export_shape.h"
#include "interchange/import_frame.h"
#include "interchange/tagged_import.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "model/records/period_time_text.h"
#include "services/message_boxes.h"

namespace interchange {
namespace {

namespace delphos = files::delphos;
using enum files::DelphosGroup;

constexpr int kDelphosKind = 90;
constexpr int kUndoDelphosImport = 44;
constexpr int kStrNotDelphosFile = 981;
constexpr int kDelphosCourseNameWidth = 80;
constexpr int kDelphosCourseShortWidth = 8;
constexpr int kDelphosCourseShortAt = 92;

struct DelphosField {
  int offset;  // in the code record, -1 for a value the record does not keep
  int width;
};

struct DelphosGroupTable {
  int table;         // CodeTableIndex
  int recordLength;  // of its code table
  int kind;          // element kind created, -1 none
  int writtenAt;     // the field after which the code record is written
  std::array<DelphosField, 6> field;
};

constexpr std::array<DelphosGroupTable, files::kDelphosGroupCount> kDelphosGroupTables = {{
    {files::kGroupTable, delphos::kGroupRecord, model::kGroups, 1,
     {{{0, delphos::kCodeWidth}, {delphos::kGroupName, delphos::kNameWidth}}}},
    {files::kSubjectTable, delphos::kSubjectRecord, model::kSubjects, 3,
     {{{delphos::kSubjectName, delphos::kNameWidth}, {0, delphos::kCodeWidth},
       {delphos::kSubjectAbbreviation, delphos::kAbbreviationWidth}, {delphos::kSubjectCourse, delphos::kCourseCodeWidth},
       {-1, kDelphosCourseNameWidth}, {-1, kDelphosCourseShortWidth}}}},
    {files::kTeacherTable, delphos::kTeacherRecord, model::kTeachers, 2,
     {{{0, delphos::kCodeWidth}, {delphos::kTeacherDate, delphos::kCodeWidth}, {delphos::kTeacherName, delphos::kNameWidth}}}},
    {files::kRoomTable, delphos::kRoomRecord, model::kRooms, 1,
     {{{0, delphos::kCodeWidth}, {delphos::kRoomName, delphos::kNameWidth}}}},
    {files::kActivityTable, delphos::kActivityRecord, model::kSubjects, 2,
     {{{0, delphos::kCodeWidth}, {delphos::kActivityKey, delphos::kAbbreviationWidth},
       {delphos::kActivityName, delphos::kNameWidth}}}},
    {files::kPeriodTable, delphos::kPeriodRecord, -1, 2,
     {{{0, delphos::kPeriodCodeWidth}, {delphos::kPeriodStart, delphos::kPeriodTimeWidth},
       {delphos::kPeriodEnd, delphos::kPeriodTimeWidth}}}},
}};

const DelphosGroupTable& DelphosTableOf(int group) { return kDelphosGroupTables[static_cast<std::size_t>(group)]; }

class DelphosImport : public TaggedImport<files::DelphosExportShape, kDelphosIntervals> {
 public:
  DelphosImport(std::span<const std::uint8_t> text, const std::string& path) : TaggedImport(text, path, files::kDelphos) {}

  bool Begin() {
    return !RefuseCutExport(Text()) && !RefuseForeignFile(IsExportOfTheSystem(), kStrNotDelphosFile) &&
           BeginAdministrationImport(run_, kUndoDelphosImport, path_);
  }
  // 1 when the import was kept, 0 when the school was put back.
  int Run() { return End(ReadGroups()) ? 1 : 0; }

 private:
  ImportStop BeginGroup(int group, int count) override;
  void StartRecord(int group, int record) override;
  ImportStop FieldMissing(int group, int field) override;
  ImportStop TakeField(int group, int field, std::string_view value) override;
  void FinishRecord(int /*group*/) override { element_.End(); }

  void TakeSubjectCourse(std::string_view code);
  void TakeCourseText(int offset, int width, std::string_view value);
  void TakeNameAndCount(std::string_view name, bool abbreviationFromName);
  bool End(files::ImportEnd end);

  std::array<bool, files::kDelphosGroupCount> tableMade_{};
  bool roomReserved_ = false;
  bool keyQuestionAsked_ = false;
  int newCourse_ = -1;  // the course this subject's course code created
};

// A record's tag met outside its group names the group too: its table,
// written already, stays as it is and the tag's group is passed over.
ImportStop DelphosImport::BeginGroup(int group, int count) {
  if (tableMade_[static_cast<std::size_t>(group)]) return ImportStop::Group;
  const DelphosGroupTable& g = DelphosTableOf(group);
  if (!table_.CreateCodeTableFile(g.table)) return StopImport(files::ImportEnd::Unwritable);
  tableMade_[static_cast<std::size_t>(group)] = true;
  record_ = CodeRecord(g.recordLength);
  roomReserved_ = g.kind >= 0 && ModeAddsKind(run_.mode, g.kind) && ReserveNewElements(g.kind, count);
  if (group == kDelphosIntervals) periods_.Begin(run_.mode, count, count >= 1);
  return ImportStop::None;
}

void DelphosImport::StartRecord(int group, int /*record*/) {
  record_.Blank();
  newCourse_ = -1;
  const int kind = DelphosTableOf(group).kind;
  if (kind >= 0 && roomReserved_) element_.Start(kind, true);
}

// The first group of pupils without its key asks whether the file is an
// export at all, once.
ImportStop DelphosImport::FieldMissing(int group, int field) {
  if (group != kDelphosGroups || field != 0 || keyQuestionAsked_) return ImportStop::Group;
  keyQuestionAsked_ = true;
  if (services::AskContinueById(kStrNotDelphosFile, '\n') != platform::kAnswerYes) return StopImport(files::ImportEnd::Stopped);
  return ImportStop::Group;
}

ImportStop DelphosImport::TakeField(int group, int field, std::string_view value) {
  const DelphosField& f = DelphosTableOf(group).field[static_cast<std::size_t>(field)];
  value = value.substr(0, static_cast<std::size_t>(f.width));
  if (f.offset >= 0) record_.Put(f.offset, f.width, value);
  std::uint8_t* element = element_.Active() ? element_.Bytes() : nullptr;
  const auto text = [&](int offset, int width) {
    if (element != nullptr && !value.empty()) PutElementText(element, offset, width, value);
  };
  switch (group * 8 + field) {
    case kDelphosGroups * 8 + 1:
    case kDelphosRooms * 8 + 1:
    case kDelphosTeachers * 8 + 2: TakeNameAndCount(value, true); break;
    case kDelphosGroups * 8:
    case kDelphosRooms * 8:
    case kDelphosTeachers * 8:
    case kDelphosSubjects * 8 + 1:
    case kDelphosTasks * 8: text(model::kCodeOffset, model::kCodeLength); break;
    case kDelphosSubjects * 8:
      if (!value.empty()) TakeNameAndCount(value, false);
      break;
    case kDelphosSubjects * 8 + 2:
    case kDelphosTasks * 8 + 1: text(model::kAbbreviationOffset, model::kAbbreviationLength); break;
    case kDelphosSubjects * 8 + 3: TakeSubjectCourse(value); break;
    case kDelphosSubjects * 8 + 4: TakeCourseText(12, kDelphosCourseNameWidth, value); break;
    case kDelphosSubjects * 8 + 5: TakeCourseText(kDelphosCourseShortAt, kDelphosCourseShortWidth, value); break;
    case kDelphosTasks * 8 + 2: TakeNameAndCount(value, false); break;
    case kDelphosIntervals * 8 + 2:
      periods_.Take(record_.Field(0, delphos::kPeriodCodeWidth),
                    model::ParseTimeTextToMinutes(record_.Field(delphos::kPeriodStart, delphos::kPeriodTimeWidth)),
                    model::ParseTimeTextToMinutes(record_.Field(delphos::kPeriodEnd, delphos::kPeriodTimeWidth)));
      break;
    default: break;
  }
  if (field == DelphosTableOf(group).writtenAt) table_.Write(record_.Bytes(), run_);
  return ImportStop::None;
}

// The subject's course: the course of that code, or a new course made for
// it (in every mode). An empty code names no course.
void DelphosImport::TakeSubjectCourse(std::string_view code) {
  if (code.empty()) return;
  int course = files::FindCourseByCode(code);
  if (course < 0) {
    course = files::InsertBlankCourse(files::CourseRecordCount());
    if (course >= 0) std::copy(code.begin(), code.end(), files::CourseRecordData(course));
    newCourse_ = course;
  }
  if (element_.Active() && course >= 0) model::SetCourseLink(element_.Bytes(), course);
}

// The course's description and short name fill a course this record made.
void DelphosImport::TakeCourseText(int offset, int width, std::string_view value) {
  std::uint8_t* course = newCourse_ >= 0 ? files::CourseRecordData(newCourse_) : nullptr;
  if (course != nullptr && !value.empty()) PutElementText(course, offset, width, value);
}

// The name's first 35 characters (an empty name leaves the blanks), the
// abbreviation its first 5 where the kind takes it from the name; counted.
void DelphosImport::TakeNameAndCount(std::string_view name, bool abbreviationFromName) {
  if (!element_.Active()) return;
  std::uint8_t* r = element_.Bytes();
  if (!name.empty()) {
    PutElementText(r, model::kNameOffset, model::kNameLength, name.substr(0, model::kNameLength));
    if (abbreviationFromName) PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, name.substr(0, model::kAbbreviationLength));
  }
  element_.Count();
}

bool DelphosImport::End(files::ImportEnd end) {
  table_.Close();
  element_.End();
  if (!KeepImportedSchool(run_, end, kStrNotDelphosFile)) return false;
  KeepOrDropCodeSet(run_.wroteRecord);
  const bool replacing = run_.mode == kImportReplacing;
  if (replacing) RebuildDaysAfterReplacing();
  if (replacing) services::ShowNoticeById(kStrImportDone);
  MarkImportedData();
  return true;
}

}  // namespace

void RegisterDelphosImport() { RegisterAdministrationImport<DelphosImport>(kDelphosKind); }

}  // namespace interchange

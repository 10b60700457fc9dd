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
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "model/records/period_time_text.h"
#include "services/message_boxes.h"

namespace interchange {
namespace {

namespace delphos = files::delphos;

constexpr int kDelphosKind = 90;
constexpr int kUndoDelphosImport = 44;
constexpr int kStrDelphosSeq = 10291;             // "seq="
constexpr int kStrDelphosFieldName = 10293;       // "salida dato="
constexpr int kStrDelphosRecordCount = 10294;     // "REGISTROS_RECUPERADOS" between quotes, then '>'
constexpr int kStrDelphosListEnd = 10295;         // "/listasal>"
constexpr int kFirstDelphosGroupString = 10300;   // + 8 x group: its name, record prefix, fields
constexpr int kDelphosGroupStride = 8;
constexpr int kStrNotDelphosFile = 981;
constexpr int kStrDelphosDone = 329;
constexpr int kDelphosCourseNameWidth = 80;
constexpr int kDelphosCourseShortWidth = 8;
constexpr int kDelphosCourseShortAt = 92;

enum DelphosGroup : int {
  kDelphosGroups = 0,
  kDelphosSubjects,
  kDelphosTeachers,
  kDelphosRooms,
  kDelphosTasks,
  kDelphosIntervals,
  kDelphosGroupCount
};

struct DelphosField {
  int offset;  // in the code record, -1 for a value the record does not keep
  int width;
};

struct DelphosGroupLayout {
  int table;         // CodeTableIndex
  int recordLength;  // of its code table
  int kind;          // element kind created, -1 none
  int fields;
  int writtenAt;     // the field after which the code record is written
  std::array<DelphosField, 6> field;
};

constexpr std::array<DelphosGroupLayout, kDelphosGroupCount> kDelphosGroupLayouts = {{
    {files::kGroupTable, delphos::kGroupRecord, model::kGroups, 2, 1,
     {{{0, delphos::kCodeWidth}, {delphos::kGroupName, delphos::kNameWidth}}}},
    {files::kSubjectTable, delphos::kSubjectRecord, model::kSubjects, 6, 3,
     {{{delphos::kSubjectName, delphos::kNameWidth}, {0, delphos::kCodeWidth},
       {delphos::kSubjectAbbreviation, delphos::kAbbreviationWidth}, {delphos::kSubjectCourse, delphos::kCourseCodeWidth},
       {-1, kDelphosCourseNameWidth}, {-1, kDelphosCourseShortWidth}}}},
    {files::kTeacherTable, delphos::kTeacherRecord, model::kTeachers, 3, 2,
     {{{0, delphos::kCodeWidth}, {delphos::kTeacherDate, delphos::kCodeWidth}, {delphos::kTeacherName, delphos::kNameWidth}}}},
    {files::kRoomTable, delphos::kRoomRecord, model::kRooms, 2, 1,
     {{{0, delphos::kCodeWidth}, {delphos::kRoomName, delphos::kNameWidth}}}},
    {files::kActivityTable, delphos::kActivityRecord, model::kSubjects, 3, 2,
     {{{0, delphos::kCodeWidth}, {delphos::kActivityKey, delphos::kAbbreviationWidth},
       {delphos::kActivityName, delphos::kNameWidth}}}},
    {files::kPeriodTable, delphos::kPeriodRecord, -1, 3, 2,
     {{{0, delphos::kPeriodCodeWidth}, {delphos::kPeriodStart, delphos::kPeriodTimeWidth},
       {delphos::kPeriodEnd, delphos::kPeriodTimeWidth}}}},
}};

struct DelphosTokens {
  std::string seq = services::LoadResString(kStrDelphosSeq);
  std::string fieldName = services::LoadResString(kStrDelphosFieldName);
  std::string recordCount = services::LoadResString(kStrDelphosRecordCount);
  std::string listEnd = services::LoadResString(kStrDelphosListEnd);

  std::string Token(int group, int index) const {
    return services::LoadResString(kFirstDelphosGroupString + kDelphosGroupStride * group + index);
  }
  std::string GroupName(int group) const { return Token(group, 0); }
  std::string RecordPrefix(int group) const { return Token(group, 1); }
  std::string Field(int group, int field) const { return Token(group, 2 + field); }
};

class DelphosImport {
 public:
  explicit DelphosImport(std::span<const std::uint8_t> text) : n_(text.size()) {
    text_.assign(text.begin(), text.end());
    text_.resize(n_ + kTextPadding, 0);
    run_.system = files::kDelphos;
  }

  bool Begin(const std::string& path) { return BeginAdministrationImport(run_, kUndoDelphosImport, path); }
  // 1 when the import was kept, 0 when the school was put back.
  int Run();

 private:
  ImportEnd Scan();
  const std::uint8_t* At(std::size_t position) const { return text_.data() + position; }
  bool Match(std::size_t position, std::string_view token) const { return MatchTokenAt(At(position), token); }

  std::size_t ReadListasalGroupStart(std::size_t position, int& group, long long& count) const;
  std::size_t FindListasalRecordStart(std::size_t position) const;
  std::size_t SkipPastListasalEnd(std::size_t position) const;

  ImportStop ReadGroup(int group, std::size_t& position, long long count);
  ImportStop ReadRecords(int group, std::size_t& position, int count, int& read);
  ImportStop ReadField(int group, int field, std::size_t& position, std::string_view& value) const;
  void StartGroup(int group, int count);
  void TakeField(int group, int field, std::string_view value);
  void TakeSubjectCourse(std::string_view code);
  void TakeCourseText(int offset, int width, std::string_view value);
  void TakeNameAndCount(std::string_view name, bool abbreviationFromName);
  void FinishGroup(int group);
  bool End(ImportEnd end);

  std::vector<std::uint8_t> text_;
  std::size_t n_;
  DelphosTokens tokens_;
  AdministrationImport run_;
  CodeTableWriter table_;
  CodeRecord record_{1};
  NewElement element_;
  std::array<bool, kDelphosGroupCount> tableMade_{};
  bool roomReserved_ = false;
  bool keyQuestionAsked_ = false;
  int newCourse_ = -1;  // the course this subject's course code created
  int period_ = 0;
  bool periodsApplied_ = false;
  ImportEnd stopEnd_ = ImportEnd::Cut;  // why a group ended the whole import
};

std::size_t DelphosImport::ReadListasalGroupStart(std::size_t position, int& group, long long& count) const {
  group = -1;
  count = -1;
  for (; position < n_ && text_[position] != '>'; ++position) {
    if (!Match(position, tokens_.seq)) continue;
    position += tokens_.seq.size() + 1;
    for (int g = 0; g < kDelphosGroupCount && group < 0; ++g) {
      if (Match(position, tokens_.GroupName(g))) group = g;
    }
    break;
  }
  while (position < n_ && text_[position] != '>') ++position;
  if (group < 0 || position >= n_) return std::min(position, n_);
  // The count is the text of the next tag, the salida of the records found.
  for (std::size_t at = position + 1; at < n_; ++at) {
    if (Match(at, tokens_.recordCount)) {
      position = at + tokens_.recordCount.size() - 1;
      count = ReadRecordCount(text_.data(), position + 1, n_);
      break;
    }
    if (text_[at] == '>') break;
  }
  return position;
}

// The '>' of the next tag: the record's start, whose name the fields that
// follow confirm or not.
std::size_t DelphosImport::FindListasalRecordStart(std::size_t position) const {
  if (position < n_ && text_[position] == '>') ++position;
  while (position < n_ && text_[position] != '>') ++position;
  return position;
}

std::size_t DelphosImport::SkipPastListasalEnd(std::size_t position) const {
  for (; position < n_; ++position) {
    if (Match(position, tokens_.listEnd)) return position + tokens_.listEnd.size();
  }
  return n_;
}

ImportStop DelphosImport::ReadField(int group, int field, std::size_t& position, std::string_view& value) const {
  return ReadFieldValue(text_.data(), position, n_, tokens_.fieldName, tokens_.Field(group, field), value);
}

ImportEnd DelphosImport::Scan() {
  std::size_t position = 0;
  while (position < n_) {
    if (text_[position] != '<') {
      ++position;
      continue;
    }
    int group = -1;
    long long count = -1;
    const std::size_t tagEnd = ReadListasalGroupStart(position, group, count);
    if (tagEnd >= n_) return group >= 0 ? ImportEnd::Cut : ImportEnd::Whole;
    position = tagEnd + 1;
    if (group < 0) continue;
    // A record's tag met outside its group names the group too: its table,
    // written already, stays as it is and the tag's record is passed over.
    if (!tableMade_[static_cast<std::size_t>(group)]) {
      const ImportStop stop = ReadGroup(group, position, count);
      if (stop == ImportStop::Import) return stopEnd_;
    }
    position = SkipPastListasalEnd(position);
  }
  return ImportEnd::Whole;
}

int DelphosImport::Run() { return End(Scan()) ? 1 : 0; }

ImportStop DelphosImport::ReadGroup(int group, std::size_t& position, long long count) {
  const DelphosGroupLayout& g = kDelphosGroupLayouts[static_cast<std::size_t>(group)];
  if (!table_.Open(g.table)) {
    stopEnd_ = ImportEnd::Unwritable;
    return ImportStop::Import;
  }
  tableMade_[static_cast<std::size_t>(group)] = true;
  record_ = CodeRecord(g.recordLength);
  // No more records than the text could hold.
  const int bounded = BoundedRecordCount(count, static_cast<int>(std::min<std::size_t>(n_, 1u << 30)));
  StartGroup(group, bounded);
  ImportStop stop = ImportStop::None;
  int read = 0;
  if (count >= 1) {
    position = std::min(n_, SkipPastClosingTag(text_.data(), position, n_));  // past the count's element
    stop = ReadRecords(group, position, bounded, read);
  }
  NoteGroupRecords(run_, tokens_.GroupName(group), bounded, read);
  element_.End();
  FinishGroup(group);
  table_.Close();
  return stop;
}

ImportStop DelphosImport::ReadRecords(int group, std::size_t& position, int count, int& read) {
  const std::string prefix = tokens_.RecordPrefix(group);
  const DelphosGroupLayout& g = kDelphosGroupLayouts[static_cast<std::size_t>(group)];
  for (int record = 0; record < count; ++record) {
    if (group == kDelphosGroups) {
      bool found = false;
      position = FindSeqRecordStart(text_.data(), position, n_, tokens_.seq, prefix, found);
      // Fewer groups than announced: the rest of the file is not read.
      if (!found) {
        stopEnd_ = ImportEnd::Whole;
        return ImportStop::Import;
      }
    } else {
      position = FindListasalRecordStart(position);
      if (position >= n_) return ImportStop::Import;
    }
    record_.Blank();
    newCourse_ = -1;
    if (g.kind >= 0 && roomReserved_) element_.Start(g.kind, true);
    for (int field = 0; field < g.fields; ++field) {
      std::string_view value;
      const ImportStop stop = ReadField(group, field, position, value);
      if (stop == ImportStop::Group && group == kDelphosGroups && field == 0 && !keyQuestionAsked_) {
        keyQuestionAsked_ = true;
        if (services::AskContinueById(kStrNotDelphosFile, '\n') != platform::kAnswerYes) {
          stopEnd_ = ImportEnd::Stopped;
          return ImportStop::Import;
        }
      }
      if (stop != ImportStop::None) return stop;
      TakeField(group, field, value);
      if (field == g.writtenAt) table_.Write(record_.Bytes(), run_);
    }
    ++read;
    element_.End();
    position = SkipPastListasalEnd(position);
  }
  return ImportStop::None;
}

void DelphosImport::StartGroup(int group, int count) {
  const DelphosGroupLayout& g = kDelphosGroupLayouts[static_cast<std::size_t>(group)];
  roomReserved_ = g.kind >= 0 && ModeAddsKind(run_.mode, g.kind) && ReserveNewElements(g.kind, count);
  if (group != kDelphosIntervals) return;
  period_ = 0;
  const bool replacing = run_.mode == kImportReplacing;
  if (replacing && count >= 1) BlankPeriodCodes();
  periodsApplied_ = replacing && ImportedPeriodsFit(count);
}

void DelphosImport::TakeField(int group, int field, std::string_view value) {
  const DelphosField& f = kDelphosGroupLayouts[static_cast<std::size_t>(group)].field[static_cast<std::size_t>(field)];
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
      if (periodsApplied_ && period_ < model::kMaxPeriods) {
        SetImportedPeriod(period_, record_.Field(0, delphos::kPeriodCodeWidth),
                          model::ParseTimeTextToMinutes(record_.Field(delphos::kPeriodStart, delphos::kPeriodTimeWidth)),
                          model::ParseTimeTextToMinutes(record_.Field(delphos::kPeriodEnd, delphos::kPeriodTimeWidth)));
      }
      ++period_;
      break;
    default: break;
  }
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

void DelphosImport::FinishGroup(int group) {
  if (group == kDelphosIntervals && periodsApplied_ && period_ > 0) ApplyImportedPeriodCount(std::min(period_, kMaxImportedPeriods));
}

bool DelphosImport::End(ImportEnd end) {
  table_.Close();
  element_.End();
  if (!KeepImportedSchool(run_, end, std::span<const std::uint8_t>(text_.data(), n_), kStrNotDelphosFile)) return false;
  KeepOrDropCodeSet(run_.wroteRecord);
  const bool replacing = run_.mode == kImportReplacing;
  if (replacing) RebuildDaysAfterReplacing();
  ShowEndNotice(run_, replacing ? kStrDelphosDone : 0);
  MarkImportedData();
  return true;
}

int ImportDelphosXml(std::span<const std::uint8_t> text, const std::string& path) {
  DelphosImport import(text);
  if (!import.Begin(path)) return 0;
  return import.Run();
}

}  // namespace

void RegisterDelphosImport() {
  files::RegisterDataKindReader(kDelphosKind, [](std::span<const std::uint8_t> image, const std::string& path, int) {
    return ImportDelphosXml(image, path);
  }, kLargestDataExport);
}

}  // namespace interchange

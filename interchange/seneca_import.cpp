// The import of a Séneca or Rayuela export: the file is not parsed as XML;
// its group tags are found by their "seq" attribute, their records by the
// record prefix of the group and their fields by "nombre_dato". Each group
// writes its records into its code table and, as the mode asks, creates the
// courses, subjects, rooms, periods, groups and teachers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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
#include "services/date_dialogs.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

namespace layout = files::seneca;

constexpr int kSenecaKind = 74;
constexpr int kRayuelaKind = 122;
constexpr int kUndoSenecaImport = 43;
constexpr int kUndoRayuelaImport = 47;
constexpr int kStrSeq = 10091;            // "seq="
constexpr int kStrFieldName = 10093;      // "nombre_dato="
constexpr int kStrRecordCount = 10094;    // "registros="
constexpr int kFirstGroupString = 10100;  // + 8 x group: its name, record prefix, fields
constexpr int kGroupStringStride = 8;
constexpr int kStrSenecaName = 10186;     // "SENECA"; Rayuela 10188
constexpr int kStrNotSenecaFile = 10187;  // Rayuela 10189
constexpr int kStrSubjectsWithoutCourse = 10191;  // Rayuela 10193; groups 10192, 10194
constexpr int kStrTooManyElements = 172;
constexpr int kStrImportDone = 329;
constexpr int kSignatureLength = 6;
constexpr int kSenecaCodeWidth = layout::kCodeWidth;
constexpr int kDateWidth = 10;
constexpr int kYearWidth = 4;
constexpr int kActivityFlagsInCode = 13;  // the two flags after the regular flag and the code

enum SenecaGroup : int {
  kSenecaYear = 0,
  kSenecaCourses,
  kSenecaMatters,
  kSenecaActivities,
  kSenecaRooms,
  kSenecaSchoolDays,
  kSenecaPeriods,
  kSenecaUnits,
  kSenecaEmployees,
  kSenecaGroupCount
};

struct SenecaGroupLayout {
  int fields;
  int table;         // CodeTableIndex, -1 none
  int recordLength;  // of its code table
  int kind;          // element kind created, -1 none
  int maximum;       // most records read
};

constexpr std::array<SenecaGroupLayout, kSenecaGroupCount> kSenecaGroupLayouts = {{
    {3, -1, 0, -1, 0},
    {2, files::kCourseTable, layout::kCourseRecord, -1, files::kMaxCourses},
    {3, files::kSubjectTable, layout::kSubjectRecord, model::kSubjects, model::kElementMaxima[model::kSubjects]},
    {5, files::kActivityTable, layout::kActivityRecord, model::kSubjects, model::kElementMaxima[model::kSubjects]},
    {2, files::kRoomTable, layout::kRoomRecord, model::kRooms, model::kElementMaxima[model::kRooms]},
    {4, -1, 0, -1, kMaxSchoolDays},
    {5, files::kPeriodTable, layout::kPeriodRecord, -1, kMaxSchoolDays},
    {3, files::kGroupTable, layout::kGroupRecord, model::kGroups, model::kElementMaxima[model::kGroups]},
    {6, files::kTeacherTable, layout::kTeacherRecord, model::kTeachers, model::kElementMaxima[model::kTeachers]},
}};

// The tokens of the grammar, from the string table.
struct SenecaTokens {
  std::string seq = services::LoadResString(kStrSeq);
  std::string fieldName = services::LoadResString(kStrFieldName);
  std::string recordCount = services::LoadResString(kStrRecordCount);

  std::string Token(int group, int index) const {
    return services::LoadResString(kFirstGroupString + kGroupStringStride * group + index);
  }
  std::string GroupName(int group) const { return Token(group, 0); }
  std::string RecordPrefix(int group) const { return Token(group, 1); }
  std::string Field(int group, int field) const { return Token(group, 2 + field); }
};

class SenecaImport {
 public:
  SenecaImport(std::span<const std::uint8_t> text, int system) : n_(text.size()), system_(system) {
    text_.assign(text.begin(), text.end());
    text_.resize(n_ + kTextPadding, 0);
    run_.system = system;
  }

  bool SignatureFound() const;
  bool Begin(const std::string& path) {
    return BeginAdministrationImport(run_, system_ == files::kRayuela ? kUndoRayuelaImport : kUndoSenecaImport, path);
  }
  // 1 when the import was kept, 0 when the school was put back.
  int Run();

 private:
  ImportEnd Scan();
  const std::uint8_t* At(std::size_t position) const { return text_.data() + position; }
  bool Match(std::size_t position, std::string_view token) const { return MatchTokenAt(At(position), token); }

  std::size_t ReadSenecaGroupStart(std::size_t position, int& group, long long& count) const;

  ImportStop ReadGroup(int group, std::size_t& position, long long count);
  ImportStop ReadAcademicYear(std::size_t& position);
  ImportStop ReadRecords(int group, std::size_t& position, int count, int& read);
  ImportStop ReadField(int group, int field, std::size_t& position, std::string_view& value) const;
  void StartGroup(int group, int count);
  void StartRecord(int group, int record);
  void TakeField(int group, int field, std::string_view value);
  void FinishRecord(int group);
  void FinishGroup(int group);

  void TakeCourse(std::string_view description);
  int CourseLinkOf(std::string_view code, bool& warned, int warning);
  void TakeName(std::string_view name);
  void TakeRoomName(std::string_view name);
  void TakeTeacherName(std::string_view givenName);
  void ApplyPeriod();
  void AskMissingDates();
  bool End(ImportEnd end);

  std::vector<std::uint8_t> text_;
  std::size_t n_;
  int system_;
  SenecaTokens tokens_;
  AdministrationImport run_;
  CodeTableWriter table_;
  CodeRecord record_{1};
  NewElement element_;
  bool roomReserved_ = false;
  bool coursesReserved_ = false;
  bool subjectsWarned_ = false;
  bool groupsWarned_ = false;
  bool coursesFullWarned_ = false;
  std::string schoolDays_;  // SchoolDayTable: 42 bytes per entry
  int schoolDayCount_ = 0;
  int schoolDay_ = 0;
  int period_ = 0;
  bool periodsApplied_ = false;
  std::string surname1_;
  std::string surname2_;
  ImportEnd stopEnd_ = ImportEnd::Cut;  // why a group ended the whole import
  bool datesWanted_ = false;
};

bool SenecaImport::SignatureFound() const {
  const std::string name = services::LoadResString(system_ == files::kRayuela ? kStrSenecaName + 2 : kStrSenecaName);
  const std::string_view signature = std::string_view(name).substr(0, kSignatureLength);
  const std::string_view text(reinterpret_cast<const char*>(text_.data()), n_);
  return !signature.empty() && text.find(signature) != std::string_view::npos;
}

std::size_t SenecaImport::ReadSenecaGroupStart(std::size_t position, int& group, long long& count) const {
  group = -1;
  count = -1;
  bool seqSeen = false;
  for (; position < n_ && text_[position] != '>'; ++position) {
    if (!seqSeen && Match(position, tokens_.seq)) {
      seqSeen = true;
      position += tokens_.seq.size() + 1;
      for (int g = 0; g < kSenecaGroupCount && group < 0; ++g) {
        if (Match(position, tokens_.GroupName(g))) group = g;
      }
      if (position >= n_) return n_;
    } else if (group > kSenecaYear && count < 0 && Match(position, tokens_.recordCount)) {
      position += tokens_.recordCount.size() + 1;
      count = position < n_ ? ReadRecordCount(text_.data(), position, n_) : -1;
      if (position >= n_) return n_;
    }
  }
  return std::min(position, n_);
}

ImportStop SenecaImport::ReadField(int group, int field, std::size_t& position, std::string_view& value) const {
  return ReadFieldValue(text_.data(), position, n_, tokens_.fieldName, tokens_.Field(group, field), value);
}

// The end of the text ends the scan; the dates are asked only after a scan
// that reached it between tags.
ImportEnd SenecaImport::Scan() {
  std::size_t position = 0;
  while (position < n_) {
    if (text_[position] != '<') {
      ++position;
      continue;
    }
    int group = -1;
    long long count = -1;
    const std::size_t tagEnd = ReadSenecaGroupStart(position, group, count);
    if (tagEnd >= n_) return ImportEnd::Cut;
    position = tagEnd + 1;
    if (group < 0) continue;
    if (ReadGroup(group, position, count) == ImportStop::Import) return stopEnd_;
    position = std::min(n_, SkipPastClosingTag(text_.data(), position, n_) + 1);
  }
  datesWanted_ = true;
  return ImportEnd::Whole;
}

int SenecaImport::Run() {
  const ImportEnd end = Scan();
  return End(end) ? 1 : 0;
}

ImportStop SenecaImport::ReadGroup(int group, std::size_t& position, long long count) {
  if (group == kSenecaYear) return ReadAcademicYear(position);
  const SenecaGroupLayout& g = kSenecaGroupLayouts[static_cast<std::size_t>(group)];
  const int bounded = BoundedRecordCount(count, g.maximum);
  if (g.table >= 0) {
    if (!table_.Open(g.table)) {
      stopEnd_ = ImportEnd::Unwritable;
      return ImportStop::Import;
    }
    record_ = CodeRecord(g.recordLength);
  }
  StartGroup(group, bounded);
  int read = 0;
  ImportStop stop = ReadRecords(group, position, bounded, read);
  NoteGroupRecords(run_, tokens_.GroupName(group), bounded, read);
  // The school days end alone when the text ends in them.
  if (group == kSenecaSchoolDays && stop == ImportStop::Import) stop = ImportStop::Group;
  element_.End();
  FinishGroup(group);
  table_.Close();
  return stop;
}

ImportStop SenecaImport::ReadAcademicYear(std::size_t& position) {
  std::string_view value;
  for (int field = 0; field < kSenecaGroupLayouts[kSenecaYear].fields; ++field) {
    const ImportStop stop = ReadField(kSenecaYear, field, position, value);
    if (stop != ImportStop::None) return stop;
    if (field == 0 && !value.empty() && value.size() <= kYearWidth) {
      files::SetAcademicYear(value);
    } else if (field == 0) {
      const int year = services::AskAcademicYear(services::ShellState().mainWindow);
      if (year <= 0) {
        stopEnd_ = ImportEnd::Stopped;
        return ImportStop::Import;
      }
      files::SetAcademicYear(std::to_string(year));
    }
    const bool fits = !value.empty() && value.size() <= kDateWidth;
    if (field == 1) files::SetRegularTimetableDates(fits ? value : std::string_view(), files::RegularTimetableEnd());
    if (field == 2) files::SetRegularTimetableDates(files::RegularTimetableStart(), fits ? value : std::string_view());
  }
  return ImportStop::None;
}

ImportStop SenecaImport::ReadRecords(int group, std::size_t& position, int count, int& read) {
  const std::string prefix = tokens_.RecordPrefix(group);
  int fields = kSenecaGroupLayouts[static_cast<std::size_t>(group)].fields;
  if (group == kSenecaPeriods && schoolDayCount_ == 0) --fields;  // no school day to name
  for (int record = 0; record < count; ++record) {
    bool found = false;
    position = FindSeqRecordStart(text_.data(), position, n_, tokens_.seq, prefix, found);
    if (!found) return ImportStop::None;
    StartRecord(group, record);
    for (int field = 0; field < fields; ++field) {
      std::string_view value;
      const ImportStop stop = ReadField(group, field, position, value);
      if (stop != ImportStop::None) return stop;
      TakeField(group, field, value);
    }
    FinishRecord(group);
    ++read;
    position = std::min(n_, SkipPastClosingTag(text_.data(), position, n_) + 1);
  }
  return ImportStop::None;
}

void SenecaImport::StartGroup(int group, int count) {
  const SenecaGroupLayout& g = kSenecaGroupLayouts[static_cast<std::size_t>(group)];
  roomReserved_ = g.kind >= 0 && ModeAddsKind(run_.mode, g.kind) && ReserveNewElements(g.kind, count);
  if (group == kSenecaCourses) coursesReserved_ = files::ReserveCourses(count);
  if (group == kSenecaSchoolDays && count >= 1) {
    schoolDays_.assign(static_cast<std::size_t>(count) * layout::kSchoolDaySize, ' ');
    schoolDayCount_ = count;
  }
  if (group == kSenecaPeriods) {
    period_ = 0;
    const bool replacing = run_.mode == kImportReplacing;
    if (replacing) BlankPeriodCodes();
    periodsApplied_ = replacing && ImportedPeriodsFit(count);
  }
}

void SenecaImport::StartRecord(int group, int record) {
  record_.Blank();
  const int kind = kSenecaGroupLayouts[static_cast<std::size_t>(group)].kind;
  if (kind >= 0 && roomReserved_) element_.Start(kind, true);
  if (group == kSenecaSchoolDays) schoolDay_ = schoolDayCount_ - 1 - record;  // filled from the last entry back
}

void SenecaImport::TakeField(int group, int field, std::string_view value) {
  std::uint8_t* element = element_.Active() ? element_.Bytes() : nullptr;
  const auto code = [&](int width) {
    if (element != nullptr && !value.empty() && value.size() <= static_cast<std::size_t>(width)) {
      PutElementText(element, model::kCodeOffset, width, value);
    }
  };
  switch (group * 8 + field) {
    case kSenecaCourses * 8: record_.Put(layout::kCourseCode, kSenecaCodeWidth, value); break;
    case kSenecaCourses * 8 + 1:
      record_.Put(layout::kCourseName, 80, value);
      TakeCourse(value);
      break;
    case kSenecaMatters * 8:
      record_.Put(layout::kSubjectCourse, kSenecaCodeWidth, value);
      if (element != nullptr) model::SetCourseLink(element, CourseLinkOf(value, subjectsWarned_, kStrSubjectsWithoutCourse));
      break;
    case kSenecaMatters * 8 + 1:
      record_.Put(layout::kSubjectCode, kSenecaCodeWidth, value);
      code(kSenecaCodeWidth);
      break;
    case kSenecaMatters * 8 + 2:
      record_.Put(layout::kSubjectName, 80, value);
      TakeName(value);
      break;
    case kSenecaActivities * 8:
      record_.Put(layout::kActivityRegular, 1, value);
      if (element != nullptr && value.size() == 1) element[model::kCodeOffset] = static_cast<std::uint8_t>(value[0]);
      break;
    case kSenecaActivities * 8 + 1:
      record_.Put(layout::kActivityCode, kSenecaCodeWidth, value);
      if (element != nullptr && !value.empty() && value.size() <= kSenecaCodeWidth) {
        PutElementText(element, model::kCodeOffset + 1, kSenecaCodeWidth, value);
      }
      break;
    case kSenecaActivities * 8 + 2:
      record_.Put(layout::kActivityName, 100, value);
      TakeName(value);
      break;
    case kSenecaActivities * 8 + 3:
    case kSenecaActivities * 8 + 4: {
      const int offset = field == 3 ? layout::kActivityNeedsGroup : layout::kActivityNeedsSubject;
      record_.Put(offset, 1, value);
      if (element != nullptr && value.size() == 1) element[model::kCodeOffset + kActivityFlagsInCode + field - 3] = static_cast<std::uint8_t>(value[0]);
      break;
    }
    case kSenecaRooms * 8:
      record_.Put(layout::kRoomCode, kSenecaCodeWidth, value);
      code(kSenecaCodeWidth);
      break;
    case kSenecaRooms * 8 + 1:
      record_.Put(layout::kRoomName, 30, value);
      TakeRoomName(value);
      break;
    case kSenecaSchoolDays * 8:
    case kSenecaSchoolDays * 8 + 1: {
      const int width = field == 0 ? kSenecaCodeWidth : layout::kSchoolDaySize - kSenecaCodeWidth;
      if (!value.empty() && value.size() <= static_cast<std::size_t>(width)) {
        std::copy(value.begin(), value.end(), schoolDays_.begin() + schoolDay_ * layout::kSchoolDaySize + (field == 0 ? 0 : kSenecaCodeWidth));
      }
      break;
    }
    case kSenecaSchoolDays * 8 + 2:
    case kSenecaSchoolDays * 8 + 3: {
      if (value.empty() || value.size() > kDateWidth) break;
      if (field == 2 && files::RegularTimetableStart().empty()) files::SetRegularTimetableDates(value, files::RegularTimetableEnd());
      if (field == 3 && files::RegularTimetableEnd().empty()) files::SetRegularTimetableDates(files::RegularTimetableStart(), value);
      break;
    }
    case kSenecaPeriods * 8: record_.Put(0, kSenecaCodeWidth, value); break;
    case kSenecaPeriods * 8 + 1: record_.Put(layout::kPeriodDescription, 80, value); break;
    case kSenecaPeriods * 8 + 2: record_.Put(layout::kPeriodStart, layout::kPeriodTimeWidth, value); break;
    case kSenecaPeriods * 8 + 3: record_.Put(layout::kPeriodEnd, layout::kPeriodTimeWidth, value); break;
    case kSenecaPeriods * 8 + 4: {
      if (value.empty() || value.size() > kSenecaCodeWidth) break;
      for (int day = 0; day < schoolDayCount_; ++day) {
        const std::string_view entry = std::string_view(schoolDays_).substr(static_cast<std::size_t>(day) * layout::kSchoolDaySize, layout::kSchoolDaySize);
        if (!entry.starts_with(value)) continue;
        record_.PutRaw(layout::kPeriodDayCode, entry);
        break;
      }
      break;
    }
    case kSenecaUnits * 8:
      record_.Put(0, kSenecaCodeWidth, value);
      code(kSenecaCodeWidth);
      break;
    case kSenecaUnits * 8 + 1:
      record_.Put(layout::kGroupName, 10, value);
      if (element != nullptr && !value.empty() && value.size() <= 10) {
        PutElementText(element, model::kNameOffset, model::kNameLength, value);
        PutElementText(element, model::kAbbreviationOffset, model::kAbbreviationLength, value.substr(0, model::kAbbreviationLength));
      }
      break;
    case kSenecaUnits * 8 + 2:
      record_.Put(layout::kGroupCourse, kSenecaCodeWidth, value);
      if (element != nullptr) model::SetCourseLink(element, CourseLinkOf(value, groupsWarned_, kStrSubjectsWithoutCourse + 1));
      element_.Count();
      break;
    case kSenecaEmployees * 8:
      record_.Put(0, layout::kTeacherCode, value);
      code(layout::kTeacherCode);
      break;
    case kSenecaEmployees * 8 + 1: record_.Put(layout::kTeacherDate, kDateWidth, value); break;
    case kSenecaEmployees * 8 + 2: record_.Put(layout::kTeacherPost, 80, value); break;
    case kSenecaEmployees * 8 + 3:
      record_.Put(layout::kTeacherSurname1, layout::kTeacherNameWidth, value);
      surname1_ = value;
      break;
    case kSenecaEmployees * 8 + 4:
      record_.Put(layout::kTeacherSurname2, layout::kTeacherNameWidth, value);
      surname2_ = value;
      break;
    case kSenecaEmployees * 8 + 5:
      record_.Put(layout::kTeacherGivenName, layout::kTeacherNameWidth, value);
      TakeTeacherName(value);
      break;
    default: break;
  }
}

// A new course for a code no course has; the courses stop at the most the
// course links can name.
void SenecaImport::TakeCourse(std::string_view description) {
  if (!coursesReserved_) return;
  const std::string_view code = record_.Field(layout::kCourseCode, kSenecaCodeWidth);
  if (files::FindCourseByCode(code) >= 0) return;
  const int course = files::InsertBlankCourse(files::CourseRecordCount());
  if (course < 0) {
    if (!coursesFullWarned_) services::ShowErrorById(kStrTooManyElements);
    coursesFullWarned_ = true;
    return;
  }
  std::uint8_t* r = files::CourseRecordData(course);
  std::copy(code.begin(), code.end(), r);
  PutElementText(r, 12, 80, description.substr(0, 80));
  PutElementText(r, 92, 8, description.substr(0, 8));
}

int SenecaImport::CourseLinkOf(std::string_view code, bool& warned, int warning) {
  if (code.empty()) return -1;
  const int course = files::FindCourseByCode(code);
  if (course < 0 && !warned) {
    warned = true;
    services::ShowNoticeById(system_ == files::kRayuela ? warning + 2 : warning);
  }
  return course;
}

// The name's first 35 characters, the abbreviation its first 5; counted.
void SenecaImport::TakeName(std::string_view name) {
  if (!element_.Active()) return;
  std::uint8_t* r = element_.Bytes();
  if (!name.empty()) PutElementText(r, model::kNameOffset, model::kNameLength, name.substr(0, model::kNameLength));
  std::copy_n(r + model::kNameOffset, model::kAbbreviationLength, r + model::kAbbreviationOffset);
  element_.Count();
}

// The abbreviation: the name's first two characters and the room's index.
void SenecaImport::TakeRoomName(std::string_view name) {
  if (!element_.Active()) return;
  std::uint8_t* r = element_.Bytes();
  PutElementText(r, model::kNameOffset, model::kNameLength, name.substr(0, model::kNameLength));
  const std::string abbreviation =
      std::string(reinterpret_cast<const char*>(r + model::kNameOffset), 2) + std::to_string(element_.Index() % 1000);
  PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, abbreviation);
  element_.Count();
}

// Given name, first and second surname, each after one blank, as far as
// the 35 characters go; the abbreviation their three initials.
void SenecaImport::TakeTeacherName(std::string_view givenName) {
  if (!element_.Active()) return;
  std::uint8_t* r = element_.Bytes();
  if (givenName.size() < static_cast<std::size_t>(model::kNameLength)) {
    const std::string name = std::string(givenName) + " " + surname1_ + " " + surname2_;
    PutElementText(r, model::kNameOffset, model::kNameLength, name);
  }
  const std::string initials = {record_.At(layout::kTeacherGivenName), record_.At(layout::kTeacherSurname1),
                                record_.At(layout::kTeacherSurname2)};
  PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, initials);
  element_.Count();
}

// Period p of the day takes its code, its times and its labels.
void SenecaImport::ApplyPeriod() {
  if (!periodsApplied_ || period_ >= model::kMaxPeriods) return;
  const auto minutes = [&](int offset) {
    const std::string_view text = record_.Field(offset, layout::kPeriodTimeWidth);
    if (text.find_first_not_of(' ') == std::string_view::npos) return -1;
    int value = 0;
    for (std::size_t at = 0; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) value = value * 10 + (text[at] - '0');
    return value;
  };
  SetImportedPeriod(period_, record_.Field(0, kSenecaCodeWidth), minutes(layout::kPeriodStart), minutes(layout::kPeriodEnd));
}

void SenecaImport::FinishRecord(int group) {
  if (group == kSenecaPeriods) ApplyPeriod();
  if (kSenecaGroupLayouts[static_cast<std::size_t>(group)].table >= 0) table_.Write(record_.Bytes(), run_);
  if (group == kSenecaPeriods) ++period_;
  element_.End();
}

// The periods per day follow the periods read, in the substitution records
// too.
void SenecaImport::FinishGroup(int group) {
  if (group != kSenecaPeriods || !periodsApplied_ || period_ <= 0) return;
  ApplyImportedPeriodCount(std::min(period_, kMaxImportedPeriods));
}

void SenecaImport::AskMissingDates() {
  const std::string year = files::AcademicYear();
  const int firstYear = !year.empty() && year.find_first_not_of("0123456789") == std::string::npos ? std::stoi(year)
                                                                                                    : services::CurrentYear();
  const platform::WindowHandle owner = services::ShellState().mainWindow;
  if (files::RegularTimetableStart().empty()) {
    const std::string date = services::AskRegularTimetableDate(owner, false, firstYear, system_);
    if (!date.empty()) files::SetRegularTimetableDates(date, files::RegularTimetableEnd());
  }
  if (files::RegularTimetableEnd().empty()) {
    const std::string date = services::AskRegularTimetableDate(owner, true, firstYear, system_);
    if (!date.empty()) files::SetRegularTimetableDates(files::RegularTimetableStart(), date);
  }
}

bool SenecaImport::End(ImportEnd end) {
  table_.Close();
  schoolDays_.clear();
  schoolDayCount_ = 0;
  const int notExport = system_ == files::kRayuela ? kStrNotSenecaFile + 2 : kStrNotSenecaFile;
  if (!KeepImportedSchool(run_, end, std::span<const std::uint8_t>(text_.data(), n_), notExport)) return false;
  if (datesWanted_) AskMissingDates();
  const bool replacing = run_.mode == kImportReplacing;
  if (replacing) RebuildDaysAfterReplacing();
  EndAdministrationImport(run_);
  ShowEndNotice(run_, replacing ? kStrImportDone : 0);
  return true;
}

int ImportSenecaXml(std::span<const std::uint8_t> text, const std::string& path, int system) {
  SenecaImport import(text, system);
  if (!import.SignatureFound()) {
    const int question = system == files::kRayuela ? kStrNotSenecaFile + 2 : kStrNotSenecaFile;
    if (services::AskContinueById(question, '\n') != platform::kAnswerYes) return 0;
  }
  if (!import.Begin(path)) return 0;
  return import.Run();
}

}  // namespace

void RegisterSenecaImports() {
  files::RegisterDataKindReader(kSenecaKind, [](std::span<const std::uint8_t> image, const std::string& path, int) {
    return ImportSenecaXml(image, path, files::kSeneca);
  }, kLargestDataExport);
  files::RegisterDataKindReader(kRayuelaKind, [](std::span<const std::uint8_t> image, const std::string& path, int) {
    return ImportSenecaXml(image, path, files::kRayuela);
  }, kLargestDataExport);
}

}  // namespace interchange

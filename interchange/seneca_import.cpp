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
#include "files/seneca_export_shape.h"
#include "interchange/import_frame.h"
#include "interchange/tagged_import.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "services/date_dialogs.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

namespace layout = files::seneca;
using enum files::SenecaGroup;

// What tells a Séneca import from a Rayuela one: the data kind of its
// files, its undo action, the question on a file without the system's name
// ("No parece un archivo de exportación de SENECA.") and the notices of
// subjects and groups whose course is not defined.
struct SenecaSystem {
  // Passed to the base class, to the signature search and to the date questions.
  int system;
  // The data kind under which RegisterSenecaImports registers the import.
  int kind;
  int undoAction;
  // Also handed to the refusal of foreign files and to KeepImportedSchool.
  int notExport;
  int subjectsWithoutCourse;
  int groupsWithoutCourse;
};
// One class serves both systems and differs only by these values. An import keeps a reference to
// its entry, so the entries must outlive it, as these constants do.
constexpr SenecaSystem kSenecaSystem{files::kSeneca, 74, 43, 10187, 10191, 10192};
constexpr SenecaSystem kRayuelaSystem{files::kRayuela, 122, 47, 10189, 10193, 10194};

constexpr int kStrTooManyElements = 172;
constexpr int kSenecaCodeWidth = layout::kCodeWidth;
constexpr int kDateWidth = 10;
constexpr int kYearWidth = 4;
constexpr int kActivityFlagsInCode = 13;  // the two flags after the regular flag and the code

// The code table of each group and the element kind it creates.
struct SenecaGroupTable {
  // With -1, BeginGroup creates no table file and FinishRecord writes no record.
  int table;         // CodeTableIndex, -1 none
  int recordLength;  // of its code table
  // With -1, StartRecord starts no element.
  int kind;          // element kind created, -1 none
};

// Indexed by SenecaGroup, so the rows must stay in the order of that enumeration. The year goes to
// the timetable settings and the school days to schoolDays_, hence no table for either. Periods
// have a table but no kind, because periods_ takes them. Activities create elements of the subject
// kind.
constexpr std::array<SenecaGroupTable, files::kSenecaGroupCount> kSenecaGroupTables = {{
    {-1, 0, -1},
    {files::kCourseTable, layout::kCourseRecord, -1},
    {files::kSubjectTable, layout::kSubjectRecord, model::kSubjects},
    {files::kActivityTable, layout::kActivityRecord, model::kSubjects},
    {files::kRoomTable, layout::kRoomRecord, model::kRooms},
    {-1, 0, -1},
    {files::kPeriodTable, layout::kPeriodRecord, -1},
    {files::kGroupTable, layout::kGroupRecord, model::kGroups},
    {files::kTeacherTable, layout::kTeacherRecord, model::kTeachers},
}};

const SenecaGroupTable& TableOf(int group) { return kSenecaGroupTables[static_cast<std::size_t>(group)]; }

// The overrides pass state along and rely on their order: BeginGroup opens the table and reserves
// space, StartRecord blanks the record, TakeField fills the record and the new element, and
// FinishRecord writes the record out. Later groups use what earlier ones left: subjects and groups
// look up courses, and periods look up school days.
class SenecaImport : public TaggedImport<files::SenecaExportShape, kSenecaPeriods> {
 public:
  SenecaImport(std::span<const std::uint8_t> text, const std::string& path, const SenecaSystem* system)
      : TaggedImport(text, path, system->system), system_(*system) {}

  // A cut file refused, the signature question, then the preamble; false
  // when the import ends there with nothing changed.
  bool Begin();
  // 1 when the import was kept, 0 when the school was put back.
  int Run() { return End(ReadGroups()) ? 1 : 0; }

 private:
  // Without school days read, the periods name none.
  int FieldCount(int group) const override {
    // Takes off the last field, the school-day code that TakeField handles as field 4 of a period.
    return SenecaExportShape::FieldCount(group) - (group == kSenecaPeriods && schoolDayCount_ == 0 ? 1 : 0);
  }
  ImportStop BeginGroup(int group, int count) override;
  void StartRecord(int group, int record) override;
  ImportStop TakeField(int group, int field, std::string_view value) override;
  void FinishRecord(int group) override;

  ImportStop TakeYearField(int field, std::string_view value);
  void TakeCourse(std::string_view description);
  int CourseLinkOf(std::string_view code, bool& warned, int warning);
  void TakeName(std::string_view name);
  void TakeRoomName(std::string_view name);
  void TakeTeacherName(std::string_view givenName);
  void TakePeriod();
  void AskMissingDates();
  bool End(files::ImportEnd end);

  const SenecaSystem& system_;
  // Space was reserved for new elements of the current group, of whatever kind; set anew by each
  // BeginGroup.
  bool roomReserved_ = false;
  // When false, TakeCourse creates nothing and the courses only reach their code table.
  bool coursesReserved_ = false;
  // This flag and the next are passed by reference to CourseLinkOf, so each notice appears at most
  // once per import.
  bool subjectsWarned_ = false;
  bool groupsWarned_ = false;
  bool coursesFullWarned_ = false;
  std::string schoolDays_;  // SchoolDayTable: 42 bytes per entry
  // Zero until a school-day group with entries begins; FieldCount and the period lookup depend on
  // it.
  int schoolDayCount_ = 0;
  // Index of the entry being filled.
  int schoolDay_ = 0;
  // The surnames are held until the given name, a later field, completes the full name.
  std::string surname1_;
  std::string surname2_;
};

bool SenecaImport::Begin() {
  if (RefuseCutExport(Text()) || RefuseForeignFile(IsExportOfTheSystem(), system_.notExport)) return false;
  // A missing signature is not a refusal: the user may choose to go on.
  if (!SignatureFound(system_.system)) {
    if (services::AskContinueById(system_.notExport, '\n') != platform::kAnswerYes) return false;
  }
  // Comes last, so that a refused file or a declined question ends before the import has begun.
  return BeginAdministrationImport(run_, system_.undoAction, path_);
}

ImportStop SenecaImport::BeginGroup(int group, int count) {
  const SenecaGroupTable& g = TableOf(group);
  // The file and the blank record of matching length are made together, since FinishRecord writes
  // record_ to this table.
  if (g.table >= 0) {
    if (!table_.CreateCodeTableFile(g.table)) return StopImport(files::ImportEnd::Unwritable);
    record_ = CodeRecord(g.recordLength);
  }
  // The reservation is tried only if the group has an element kind and the mode adds that kind. If
  // any test fails, the group still fills its code table but creates no elements.
  roomReserved_ = g.kind >= 0 && ModeAddsKind(run_.mode, g.kind) && ReserveNewElements(g.kind, count);
  if (group == kSenecaCourses) coursesReserved_ = files::ReserveCourses(count);
  if (group == kSenecaSchoolDays && count >= 1) {
    // Filled with blanks, so a code or description the file leaves out reads as spaces.
    schoolDays_.assign(static_cast<std::size_t>(count) * layout::kSchoolDaySize, ' ');
    schoolDayCount_ = count;
  }
  if (group == kSenecaPeriods) periods_.Begin(run_.mode, count, true);
  return ImportStop::None;
}

ImportStop SenecaImport::TakeYearField(int field, std::string_view value) {
  // A year of one to four characters is taken as it stands; an empty or longer one leads to the
  // question below.
  if (field == 0 && !value.empty() && value.size() <= kYearWidth) {
    files::SetAcademicYear(value);
  } else if (field == 0) {
    const int year = services::AskAcademicYear(services::ShellState().mainWindow);
    // No year from the dialog stops the whole import.
    if (year <= 0) return StopImport(files::ImportEnd::Stopped);
    files::SetAcademicYear(std::to_string(year));
  }
  // An unusable date is stored as empty, which lets a school-day date or, at the end, the user
  // supply it.
  const bool fits = !value.empty() && value.size() <= kDateWidth;
  // The setter takes both dates, so the one not being changed is passed back unchanged.
  if (field == 1) files::SetRegularTimetableDates(fits ? value : std::string_view(), files::RegularTimetableEnd());
  if (field == 2) files::SetRegularTimetableDates(files::RegularTimetableStart(), fits ? value : std::string_view());
  return ImportStop::None;
}

void SenecaImport::StartRecord(int group, int record) {
  // Keeps values of the previous record out of fields this one lacks.
  record_.Blank();
  const int kind = TableOf(group).kind;
  if (kind >= 0 && roomReserved_) element_.Start(kind, true);
  // With 5 school days, record 0 goes to entry 4 and record 4 to entry 0.
  if (group == kSenecaSchoolDays) schoolDay_ = schoolDayCount_ - 1 - record;  // filled from the last entry back
}

ImportStop SenecaImport::TakeField(int group, int field, std::string_view value) {
  if (group == kSenecaYear) return TakeYearField(field, value);
  // Null when no element is being created; the cases below then fill only the code table record.
  std::uint8_t* element = element_.Active() ? element_.Bytes() : nullptr;
  // A code that is too long is left off the element, not cut to a different code.
  const auto code = [&](int width) {
    if (element != nullptr && !value.empty() && value.size() <= static_cast<std::size_t>(width)) {
      PutElementText(element, model::kCodeOffset, width, value);
    }
  };
  // Packs group and field into one case label: group 3, field 2 is 26. This holds while field
  // numbers stay below 8; the highest used here is 5.
  switch (group * 8 + field) {
    case kSenecaCourses * 8: record_.Put(layout::kCourseCode, kSenecaCodeWidth, value); break;
    case kSenecaCourses * 8 + 1:
      record_.Put(layout::kCourseName, 80, value);
      // Reads the code back from record_, so field 0 must already have been put there.
      TakeCourse(value);
      break;
    case kSenecaMatters * 8:
      record_.Put(layout::kSubjectCourse, kSenecaCodeWidth, value);
      // The link is set even when no course is found; it is then -1.
      if (element != nullptr) model::SetCourseLink(element, CourseLinkOf(value, subjectsWarned_, system_.subjectsWithoutCourse));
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
      // An activity's element code is made of several fields: the regular flag first, then the
      // activity code, then the two need flags.
      if (element != nullptr && value.size() == 1) element[model::kCodeOffset] = static_cast<std::uint8_t>(value[0]);
      break;
    case kSenecaActivities * 8 + 1:
      record_.Put(layout::kActivityCode, kSenecaCodeWidth, value);
      // The `code` helper does not serve here, because the text starts one character later, after
      // the regular flag.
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
      // Field 3 lands at offset 13 of the element code and field 4 at offset 14.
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
      // The description gets what the code leaves of the 42-byte entry.
      const int width = field == 0 ? kSenecaCodeWidth : layout::kSchoolDaySize - kSenecaCodeWidth;
      if (!value.empty() && value.size() <= static_cast<std::size_t>(width)) {
        std::copy(value.begin(), value.end(), schoolDays_.begin() + schoolDay_ * layout::kSchoolDaySize + (field == 0 ? 0 : kSenecaCodeWidth));
      }
      break;
    }
    case kSenecaSchoolDays * 8 + 2:
    case kSenecaSchoolDays * 8 + 3: {
      if (value.empty() || value.size() > kDateWidth) break;
      // School-day dates only fill gaps: a date from the year group stays, and otherwise the first
      // usable one read is kept.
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
        // The period record receives the whole entry, code and description together, not just the
        // code the file gave. When no entry matches, this part stays as StartRecord left it.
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
      if (element != nullptr) model::SetCourseLink(element, CourseLinkOf(value, groupsWarned_, system_.groupsWithoutCourse));
      // The course is the last field handled for a group, so its element is counted here, whereas
      // other kinds are counted with their name.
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
      // Must follow both surnames and the Put above: the name uses the held surnames and the
      // initials come from record_.
      TakeTeacherName(value);
      break;
    default: break;
  }
  return ImportStop::None;
}

// A new course for a code no course has; the courses stop at the most the
// course links can name.
void SenecaImport::TakeCourse(std::string_view description) {
  if (!coursesReserved_) return;
  const std::string_view code = record_.Field(layout::kCourseCode, kSenecaCodeWidth);
  // A course already known keeps its name and abbreviation.
  if (files::FindCourseByCode(code) >= 0) return;
  // Inserting at the current count appends the course, so the indexes of existing courses do not
  // change.
  const int course = files::InsertBlankCourse(files::CourseRecordCount());
  if (course < 0) {
    // Reported once; further courses still reach the code table, which is written separately.
    if (!coursesFullWarned_) services::ShowErrorById(kStrTooManyElements);
    coursesFullWarned_ = true;
    return;
  }
  std::uint8_t* r = files::CourseRecordData(course);
  std::copy(code.begin(), code.end(), r);
  // The name takes 80 characters from offset 12, which puts the 8-character abbreviation at 12 +
  // 80 = 92.
  PutElementText(r, 12, 80, description.substr(0, 80));
  PutElementText(r, 92, 8, description.substr(0, 8));
}

int SenecaImport::CourseLinkOf(std::string_view code, bool& warned, int warning) {
  // An empty code gives no link and no notice; an unknown code gives the notice the first time.
  if (code.empty()) return -1;
  const int course = files::FindCourseByCode(code);
  if (course < 0 && !warned) {
    warned = true;
    services::ShowNoticeById(warning);
  }
  return course;
}

// The name's first 35 characters, the abbreviation its first 5; counted.
void SenecaImport::TakeName(std::string_view name) {
  if (!element_.Active()) return;
  std::uint8_t* r = element_.Bytes();
  // An empty name leaves the element's name as it was when started.
  if (!name.empty()) PutElementText(r, model::kNameOffset, model::kNameLength, name.substr(0, model::kNameLength));
  // Copied from the stored name and not from the argument, so the two agree even when no name
  // came.
  std::copy_n(r + model::kNameOffset, model::kAbbreviationLength, r + model::kAbbreviationOffset);
  element_.Count();
}

// The abbreviation: the name's first two characters and the room's index.
void SenecaImport::TakeRoomName(std::string_view name) {
  if (!element_.Active()) return;
  std::uint8_t* r = element_.Bytes();
  PutElementText(r, model::kNameOffset, model::kNameLength, name.substr(0, model::kNameLength));
  // The remainder keeps the number to three digits, so the whole is at most 5 characters: a name
  // starting "Au" gives "Au7" at index 7 and "Au234" at index 1234.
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
  // Taken from the record, so they are set even when the given name is too long for the full name
  // to be built.
  const std::string initials = {record_.At(layout::kTeacherGivenName), record_.At(layout::kTeacherSurname1),
                                record_.At(layout::kTeacherSurname2)};
  PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, initials);
  element_.Count();
}

// The period of the record takes its code and its times.
void SenecaImport::TakePeriod() {
  const auto minutes = [&](int offset) {
    const std::string_view text = record_.Field(offset, layout::kPeriodTimeWidth);
    // A blank time gives -1, which keeps it apart from a time of 0.
    if (text.find_first_not_of(' ') == std::string_view::npos) return -1;
    int value = 0;
    // Reads the leading digits and stops at the padding: "510" followed by blanks goes 5, 51, 510.
    for (std::size_t at = 0; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) value = value * 10 + (text[at] - '0');
    return value;
  };
  periods_.Take(record_.Field(0, kSenecaCodeWidth), minutes(layout::kPeriodStart), minutes(layout::kPeriodEnd));
}

void SenecaImport::FinishRecord(int group) {
  // A period is taken only here because its code and its two times arrive as separate fields.
  if (group == kSenecaPeriods) TakePeriod();
  if (TableOf(group).table >= 0) table_.Write(record_.Bytes(), run_);
  // Called for every record, including those for which no element was started.
  element_.End();
}

void SenecaImport::AskMissingDates() {
  const std::string year = files::AcademicYear();
  // The digit test guards std::stoi, which throws on text that does not start with a number;
  // without a usable year the current one is suggested to the dialogs.
  const int firstYear = !year.empty() && year.find_first_not_of("0123456789") == std::string::npos ? std::stoi(year)
                                                                                                    : services::CurrentYear();
  const platform::WindowHandle owner = services::ShellState().mainWindow;
  if (files::RegularTimetableStart().empty()) {
    // The second argument picks the date: false asks for the start, true for the end. An empty
    // answer leaves that date unset.
    const std::string date = services::AskRegularTimetableDate(owner, false, firstYear, system_.system);
    if (!date.empty()) files::SetRegularTimetableDates(date, files::RegularTimetableEnd());
  }
  if (files::RegularTimetableEnd().empty()) {
    const std::string date = services::AskRegularTimetableDate(owner, true, firstYear, system_.system);
    if (!date.empty()) files::SetRegularTimetableDates(files::RegularTimetableStart(), date);
  }
}

// The dates are asked only after a scan that reached the end of the text
// between tags.
bool SenecaImport::End(files::ImportEnd end) {
  // The code table is closed before it is decided whether the imported school is kept.
  table_.Close();
  schoolDays_.clear();
  schoolDayCount_ = 0;
  // When the school is put back, none of the later steps run, and Run returns 0.
  if (!KeepImportedSchool(run_, end, system_.notExport)) return false;
  if (end == files::ImportEnd::Whole) AskMissingDates();
  const bool replacing = run_.mode == kImportReplacing;
  // The days are rebuilt while the import is still open; the notice of completion waits until it
  // has been ended.
  if (replacing) RebuildDaysAfterReplacing();
  EndAdministrationImport(run_);
  if (replacing) services::ShowNoticeById(kStrImportDone);
  return true;
}

}  // namespace

// Ties each data kind to the same import class with the values of its system, so a file of kind 74
// runs with the Séneca messages and one of kind 122 with the Rayuela ones.
void RegisterSenecaImports() {
  RegisterAdministrationImport<SenecaImport>(kSenecaSystem.kind, &kSenecaSystem);
  RegisterAdministrationImport<SenecaImport>(kRayuelaSystem.kind, &kRayuelaSystem);
}

}  // namespace interchange

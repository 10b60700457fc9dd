// The import of an ITACA export: each element kind is read in one pass of
// the XML scanner; every element writes its line into the code set's table
// and, as the mode asks, creates a course, subject, group, room or teacher.
// The session times build the periods of the day when all data are
// replaced, and the session map follows the new sessions table.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/course_records.h"
#include "files/files.h"
#include "files/session_map.h"
#include "files/timetable_state.h"
#include "files/xml_scanner.h"
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "model/records/substitution_periods.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/wait_cursor.h"

namespace interchange {
namespace {

namespace itaca_layout = files::itaca;

constexpr int kItacaKind = 154;
// The undo list names the step "Importación ITACA".
constexpr int kUndoItacaImport = 96;
constexpr int kStrCoursesFull = 172;
constexpr int kStrValencian = 4505;       // "¿Importar campos en valenciano?"
constexpr int kStrNotItacaFile = 10748;
constexpr int kStrSummary = 10749;        // "Datos y(o) códigos importados:\n\n"
constexpr int kStrSummaryLines = 10750;   // "Ocupaciones: " ... "Cursos de los grupos: "
constexpr int kStrReplacedAdvice = 10755;
constexpr int kStrKindNames = 529;        // "Asignaturas" ... "Profesores"
constexpr int kStrNoCourses = 10900;      // ... 10909 "No hay cursos de los grupos"

// The elements read, by the string of their start tag.
constexpr int kCourseTag = 10880;         // codigo, abreviatura, nombre_cas, nombre_val
constexpr int kEnsenanzaTag = 10740;      // ensenanza, abreviatura
constexpr int kCentreTag = 10698;         // then " fechaExportacion" (10699)
constexpr int kContentTag = 10700;        // ensenanza, curso, codigo, nombre_cas, nombre_val
constexpr int kOccupationTag = 10707;     // codigo, nombre_cas, nombre_val
constexpr int kGroupTag = 10712;          // codigo, nombre, ensenanza, linea
constexpr int kRoomTag = 10718;           // codigo, nombre
constexpr int kTeacherTag = 10722;        // nombre, apellido1, apellido2, documento
constexpr int kSessionTag = 10728;        // plantilla, dia_semana, sesion_orden, hora_desde, hora_hasta
constexpr int kTemplateTag = 10735;       // codigo, descripcion_cas, descripcion_val
constexpr int kGroupCourseTag = 10890;    // grupo, ensenanza, curso

constexpr std::size_t kLongestCentreText = 199;
constexpr int kEnsenanzaRecord = 17;      // code 2, abbreviation 15
constexpr int kItacaCodeWidth = 10;
constexpr int kCourseCodeWidth = 12;
constexpr int kCourseNameWidth = 80;
constexpr int kCourseShortWidth = 8;
constexpr int kCourseAbbreviationWidth = 10;
constexpr int kShortNameAt = 92;
constexpr int kMaxBuiltPeriods = 47;
constexpr int kTemplateLevel = 62;        // the fictitious level shown as 63
constexpr int kMaxGroupRecords = 1280;
constexpr std::string_view kOccupationMark = "OCU";

// The values of the element found last.
struct ItacaValues {
  std::array<std::size_t, 8> starts{};
  std::array<std::size_t, 8> lengths{};
};

// A value cut to its width, blank-filled.
std::string FieldText(std::string_view value, int width) {
  std::string text(value.substr(0, static_cast<std::size_t>(width)));
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// The code, the name (when given) and the abbreviation (cut from the text
// given) of an element record being added.
void PutCodeNameAbbreviation(std::uint8_t* r, std::string_view code, std::string_view name, std::string_view abbreviation) {
  PutElementText(r, model::kCodeOffset, kItacaCodeWidth, code);
  if (!name.empty()) PutElementText(r, model::kNameOffset, model::kNameLength, name);
  PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, abbreviation.substr(0, model::kAbbreviationLength));
}

class ItacaImport {
 public:
  ItacaImport(std::span<const std::uint8_t> text, const std::string& path)
      : path_(path), text_(files::PaddedCopy(text)), n_(text.size()) {
    run_.system = files::kItaca;
  }

  bool Begin() {
    return !RefuseCutExport(std::span<const std::uint8_t>(text_.data(), n_)) &&
           !RefuseForeignFile(!CentreText().empty(), kStrNotItacaFile) &&
           BeginAdministrationImport(run_, kUndoItacaImport, path_, [this] { return BeforeCodeSet(); });
  }
  // 1 when the import was kept, 0 when the school was put back.
  int Run();

 private:
  bool BeforeCodeSet();
  void ReadOldSessions();

  // The next element of the tag with its `count` attributes, from `from`;
  // false when there is none.
  bool Next(std::size_t& from, int tag, int count);
  std::string_view Value(int i) const {
    return {reinterpret_cast<const char*>(text_.data() + values_.starts[i]), values_.lengths[i]};
  }
  // Trims every value and decodes those whose bit is set in the mask.
  void Clean(int count, unsigned decodeMask);
  std::string_view Named(int castilian) const { return Value(valencian_ ? castilian + 1 : castilian); }
  bool Write(std::string_view line, int& counter);

  void ReadCourses();
  void ReadEnsenanzas();
  // The text from "<centro " to the end of " fechaExportacion" of the
  // first centre element that holds it before its '>' within 199 bytes;
  // empty when the file has no centre (it is no export).
  std::string_view CentreText() const;
  // Whole once the centre's line is written; NotExport when the file has
  // no centre.
  ImportEnd WriteCentre();
  bool ReadContents();
  bool ReadOccupations();
  bool ReadGroups();
  bool ReadRooms();
  bool ReadTeachers();
  bool ReadSessions();
  bool ReadTemplates();
  void ReadGroupCourses();
  bool OpenTable(int index, int recordLength);
  bool CloseTable(int lines, int notice);

  int CourseOfContent(std::string_view curso);
  int AddCourse(std::string_view code);
  std::string_view EnsenanzaAbbreviation(std::string_view code) const;
  bool StartElement(int kind);
  void AddCodedElement(int kind, std::string_view code, std::string_view name);
  void BuildPeriod(int start, int end);
  void ApplyPeriods();
  void FollowSessionMap();
  void ShowSummary() const;
  bool End(ImportEnd end);

  std::string path_;
  std::vector<std::uint8_t> text_;
  std::size_t n_;
  ItacaValues values_;
  AdministrationImport run_;
  CodeTableWriter table_;
  CodeRecord record_{1};
  NewElement element_;
  bool valencian_ = false;
  bool coursesFullWarned_ = false;
  bool oldSessionsRead_ = false;
  std::vector<std::uint8_t> oldSessions_;            // 24-byte lines of the old sessions table
  std::vector<std::string> ensenanzas_;              // EnsenanzaTable: 17-byte records
  int ensenanzaElements_ = 0;
  std::vector<std::pair<int, int>> periods_;         // built start and end minutes, in order
  int contentLines_ = 0, occupationLines_ = 0, groupLines_ = 0, roomLines_ = 0, teacherLines_ = 0;
  int sessionLines_ = 0, templateLines_ = 0, groupCourseLines_ = 0;
};

bool ItacaImport::BeforeCodeSet() {
  if (files::CodesActiveFor(files::kItaca) && !ModeAddsKind(run_.mode, model::kGroups)) ReadOldSessions();
  if (!ModeAddsKind(run_.mode, model::kSubjects)) return true;
  const int answer = services::AskYesNoCancelById(kStrValencian, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return false;
  valencian_ = answer == platform::kAnswerYes;
  return true;
}

void ItacaImport::ReadOldSessions() {
  std::optional<std::vector<std::uint8_t>> table = ReadCodeTable(files::kPeriodTable, itaca_layout::kSessionRecord, true);
  if (!table) return;
  oldSessions_ = std::move(*table);
  oldSessionsRead_ = true;
}

bool ItacaImport::Next(std::size_t& from, int tag, int count) {
  from = files::FindXmlElement(text_.data(), from, n_, tag, count, values_.starts.data(), values_.lengths.data());
  return from < n_;
}

void ItacaImport::Clean(int count, unsigned decodeMask) {
  files::TrimValueLengths(text_.data(), values_.starts.data(), count, values_.lengths.data());
  for (int i = 0; i < count; ++i) {
    if ((decodeMask & (1u << i)) != 0) values_.lengths[i] = files::DecodeXmlText(text_.data() + values_.starts[i], values_.lengths[i]);
  }
}

bool ItacaImport::Write(std::string_view line, int& counter) {
  if (!table_.Write(line, run_)) return false;
  ++counter;
  return true;
}

bool ItacaImport::OpenTable(int index, int recordLength) {
  record_ = CodeRecord(recordLength);
  return table_.CreateCodeTableFile(index);
}

// Closes the table; the kind's notice when it got no line. False when a
// write failed on the way.
bool ItacaImport::CloseTable(int lines, int notice) {
  const bool written = table_.IsOpen();
  table_.Close();
  if (!written) return false;
  if (lines == 0) services::ShowNoticeById(notice);
  return true;
}

// ---- Courses.

// The first course whose code begins with the code's characters; -1 when none.
int FindCourseWithPrefix(std::string_view code) {
  for (int c = 0; c < files::CourseRecordCount(); ++c) {
    if (files::CourseCode(c).starts_with(code)) return c;
  }
  return -1;
}

// A course of blanks with the code after the last one; -1 when the courses
// are full (said once) or the memory is not there.
int ItacaImport::AddCourse(std::string_view code) {
  const int course = files::InsertBlankCourse(files::CourseRecordCount());
  if (course < 0 && files::CourseRecordCount() >= files::kMaxCourses && !coursesFullWarned_) {
    coursesFullWarned_ = true;
    services::ShowErrorById(kStrCoursesFull);
  }
  if (course >= 0) PutElementText(files::CourseRecordData(course), 0, kCourseCodeWidth, code);
  return course;
}

void ItacaImport::ReadCourses() {
  bool any = false;
  for (std::size_t at = 0; Next(at, kCourseTag, 4);) {
    Clean(4, 0b1110);
    const std::string_view code = Value(0).substr(0, kCourseCodeWidth);
    if (code.empty()) continue;
    any = true;
    if (FindCourseWithPrefix(code) >= 0) continue;
    const int course = AddCourse(code);
    if (course < 0) continue;
    const std::string description =
        FieldText(Value(1), kCourseAbbreviationWidth) + "-" + std::string(Named(2).substr(0, kCourseNameWidth - kCourseAbbreviationWidth - 1));
    std::uint8_t* r = files::CourseRecordData(course);
    PutElementText(r, kCourseCodeWidth, kCourseNameWidth, description);
    PutElementText(r, kShortNameAt, kCourseShortWidth, Value(1).substr(0, kCourseShortWidth));
  }
  if (!any) services::ShowNoticeById(kStrNoCourses);
}

// The course of a content's curso: the first whose code begins with it, or a
// new one named by it (short name: its last 8 characters when longer).
int ItacaImport::CourseOfContent(std::string_view curso) {
  curso = curso.substr(0, kCourseCodeWidth);
  if (curso.empty()) return -1;
  const int found = FindCourseWithPrefix(curso);
  if (found >= 0) return found;
  const int course = AddCourse(curso);
  if (course < 0) return -1;
  std::uint8_t* r = files::CourseRecordData(course);
  PutElementText(r, kCourseCodeWidth, kCourseNameWidth, curso);
  const std::string_view shortName = curso.size() > kCourseShortWidth ? curso.substr(curso.size() - kCourseShortWidth) : curso;
  PutElementText(r, kShortNameAt, kCourseShortWidth, shortName);
  return course;
}

// ---- Enseñanzas and centre.

// Every enseñanza element is counted; those with a code are kept.
void ItacaImport::ReadEnsenanzas() {
  for (std::size_t at = 0; Next(at, kEnsenanzaTag, 2);) {
    Clean(2, 0b10);
    ++ensenanzaElements_;
    if (!Value(0).empty()) ensenanzas_.push_back(FieldText(Value(0), 2) + FieldText(Value(1), kEnsenanzaRecord - 2));
  }
  if (ensenanzaElements_ == 0) services::ShowNoticeById(kStrNoCourses + 1);
}

std::string_view ItacaImport::EnsenanzaAbbreviation(std::string_view code) const {
  const std::string key = FieldText(code, 2);
  for (const std::string& record : ensenanzas_) {
    if (record.compare(0, 2, key) == 0) return std::string_view(record).substr(2);
  }
  return {};
}

std::string_view ItacaImport::CentreText() const {
  const std::string tag = services::LoadResString(kCentreTag);
  const std::string date = services::LoadResString(kCentreTag + 1);
  const std::string_view text(reinterpret_cast<const char*>(text_.data()), n_);
  for (std::size_t at = text.find(tag); !tag.empty() && at != std::string_view::npos; at = text.find(tag, at + 1)) {
    const std::size_t close = text.find('>', at);
    const std::size_t found = text.find(date, at);
    if (found == std::string_view::npos || found > close) continue;
    const std::size_t end = found + date.size();
    if (end - at <= kLongestCentreText) return text.substr(at, end - at);
  }
  return {};
}

ImportEnd ItacaImport::WriteCentre() {
  const std::string_view centre = CentreText();
  if (centre.empty()) return ImportEnd::NotExport;
  if (!table_.CreateCodeTableFile(files::kCourseTable)) return ImportEnd::Unwritable;
  AdministrationImport centreOnly;  // the centre text is no code line
  const bool written = table_.Write(centre, centreOnly);
  table_.Close();
  return written ? ImportEnd::Whole : ImportEnd::Stopped;
}

// ---- Elements.

bool ItacaImport::StartElement(int kind) {
  if (!ModeAddsKind(run_.mode, kind)) return false;
  return element_.Start(kind, ReserveNewElements(kind, 1));
}

// A new element of the kind with its code, its name (when the file gives
// one) and the code's start as abbreviation.
void ItacaImport::AddCodedElement(int kind, std::string_view code, std::string_view name) {
  if (!StartElement(kind)) return;
  PutCodeNameAbbreviation(element_.Bytes(), code, name, code);
  element_.Count();
  element_.End();
}

bool ItacaImport::ReadContents() {
  if (!OpenTable(files::kSubjectTable, itaca_layout::kSubjectRecord)) return false;
  for (std::size_t at = 0; Next(at, kContentTag, 5);) {
    Clean(5, 0b11000);
    const std::string_view code = Value(2);
    if (code.empty()) continue;
    if (!Named(3).empty() && StartElement(model::kSubjects)) {
      std::uint8_t* r = element_.Bytes();
      PutCodeNameAbbreviation(r, code, Named(3), code);
      model::SetCourseLink(r, CourseOfContent(Value(1)));
      element_.Count();
      element_.End();
    }
    record_.Blank();
    record_.PutRaw(0, FieldText(Value(0), 2));
    record_.PutRaw(2, FieldText(EnsenanzaAbbreviation(Value(0)), 15));
    record_.PutRaw(17, FieldText(Value(1), kItacaCodeWidth));
    record_.PutRaw(27, FieldText(code, kItacaCodeWidth));
    record_.PutRaw(43, FieldText(Value(3), 35));
    record_.PutRaw(78, FieldText(Value(4), 35));
    if (!Write(record_.Bytes(), contentLines_)) break;
  }
  if (table_.IsOpen() && contentLines_ == 0) services::ShowNoticeById(kStrNoCourses + 2);
  return ReadOccupations();
}

// One line (and one subject) per occupation and enseñanza.
bool ItacaImport::ReadOccupations() {
  for (std::size_t at = 0; table_.IsOpen() && Next(at, kOccupationTag, 3);) {
    Clean(3, 0b110);
    const std::string_view code = Value(0);
    if (code.empty()) continue;
    for (const std::string& ensenanza : ensenanzas_) {
      const std::string subjectCode = FieldText(code, kItacaCodeWidth) + " " + ensenanza.substr(0, 2) + std::string(kOccupationMark);
      if (!Named(1).empty() && StartElement(model::kSubjects)) {
        std::uint8_t* r = element_.Bytes();
        PutElementText(r, model::kCodeOffset, model::kCodeLength, subjectCode);
        PutElementText(r, model::kNameOffset, model::kNameLength, Named(1));
        PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, Named(1).substr(0, model::kAbbreviationLength));
        element_.Count();
        element_.End();
      }
      record_.Blank();
      record_.PutRaw(0, ensenanza);
      record_.PutRaw(27, subjectCode);
      record_.PutRaw(43, FieldText(Value(1), 35));
      record_.PutRaw(78, FieldText(Value(2), 35));
      if (!Write(record_.Bytes(), occupationLines_)) break;
    }
  }
  return CloseTable(occupationLines_, kStrNoCourses + 3);
}

bool ItacaImport::ReadGroups() {
  if (!OpenTable(files::kGroupTable, itaca_layout::kGroupRecord)) return false;
  for (std::size_t at = 0; table_.IsOpen() && Next(at, kGroupTag, 4);) {
    Clean(4, 0b10);
    const std::string_view code = Value(0);
    if (code.empty()) continue;
    AddCodedElement(model::kGroups, code, Value(1));
    record_.Blank();
    record_.PutRaw(0, FieldText(code, kItacaCodeWidth));
    record_.PutRaw(16, FieldText(Value(1), 30));
    record_.PutRaw(46, FieldText(Value(2), 2));
    record_.PutRaw(48, FieldText(EnsenanzaAbbreviation(Value(2)), 15));
    record_.PutRaw(63, FieldText(Value(3), 2));
    Write(record_.Bytes(), groupLines_);
  }
  return CloseTable(groupLines_, kStrNoCourses + 4);
}

bool ItacaImport::ReadRooms() {
  if (!OpenTable(files::kRoomTable, itaca_layout::kRoomRecord)) return false;
  for (std::size_t at = 0; table_.IsOpen() && Next(at, kRoomTag, 2);) {
    Clean(2, 0b10);
    const std::string_view code = Value(0);
    if (code.empty()) continue;
    AddCodedElement(model::kRooms, code, Value(1));
    record_.Blank();
    record_.PutRaw(0, FieldText(code, kItacaCodeWidth));
    record_.PutRaw(16, FieldText(Value(1), 50));
    Write(record_.Bytes(), roomLines_);
  }
  return CloseTable(roomLines_, kStrNoCourses + 5);
}

// nombre, apellido1 and apellido2 joined by single blanks, empty parts left out.
std::string ItacaTeacherName(std::string_view given, std::string_view first, std::string_view second) {
  std::string name;
  for (std::string_view part : {given, first, second}) {
    if (part.empty()) continue;
    if (!name.empty()) name += ' ';
    name += part;
  }
  return name.substr(0, static_cast<std::size_t>(model::kNameLength));
}

bool ItacaImport::ReadTeachers() {
  if (!OpenTable(files::kTeacherTable, itaca_layout::kTeacherRecord)) return false;
  for (std::size_t at = 0; table_.IsOpen() && Next(at, kTeacherTag, 4);) {
    Clean(4, 0b111);
    const std::string_view document = Value(3);
    if (document.empty()) continue;
    if (StartElement(model::kTeachers)) {
      std::uint8_t* r = element_.Bytes();
      const std::string name = ItacaTeacherName(Value(0), Value(1), Value(2));
      PutElementText(r, model::kCodeOffset, kItacaCodeWidth, document);
      PutElementText(r, model::kNameOffset, model::kNameLength, name);
      PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, std::string_view(name).substr(0, model::kAbbreviationLength));
      element_.Count();
      element_.End();
    }
    record_.Blank();
    record_.PutRaw(0, FieldText(Value(0), 30));
    record_.PutRaw(30, FieldText(Value(1), 30));
    record_.PutRaw(60, FieldText(Value(2), 30));
    record_.PutRaw(90, FieldText(document, kItacaCodeWidth));
    Write(record_.Bytes(), teacherLines_);
  }
  return CloseTable(teacherLines_, kStrNoCourses + 6);
}

// A period of the session's times, in start and then end order; a pair
// already built adds none.
void ItacaImport::BuildPeriod(int start, int end) {
  const int days = model::DayCount();
  const int built = static_cast<int>(periods_.size());
  if (built >= kMaxBuiltPeriods || (built + 1) * days > model::kMaxCells) return;
  if (start < 0 || end < 0 || start >= end) return;
  const std::pair<int, int> times{start, end};
  const auto place = std::lower_bound(periods_.begin(), periods_.end(), times);
  if (place != periods_.end() && *place == times) return;
  periods_.insert(place, times);
}

bool ItacaImport::ReadSessions() {
  if (!OpenTable(files::kPeriodTable, itaca_layout::kSessionRecord)) return false;
  const bool replacing = run_.mode == kImportReplacing;
  if (replacing) std::fill_n(model::Parameters() + model::kPeriodCodesOffset, model::kMaxPeriods * 12, ' ');
  for (std::size_t at = 0; table_.IsOpen() && Next(at, kSessionTag, 5);) {
    if (Value(0).empty()) continue;
    if (replacing) {
      BuildPeriod(files::ParseTimeText(text_.data() + values_.starts[3]), files::ParseTimeText(text_.data() + values_.starts[4]));
    }
    record_.Blank();
    record_.PutRaw(0, FieldText(Value(0), kItacaCodeWidth));
    record_.PutRaw(10, FieldText(Value(1), 1));
    record_.PutRaw(11, FieldText(Value(2), 2));
    record_.PutRaw(13, FieldText(Value(3), 5));
    record_.PutRaw(18, FieldText(Value(4), 5));
    Write(record_.Bytes(), sessionLines_);
  }
  if (replacing) ApplyPeriods();
  return CloseTable(sessionLines_, kStrNoCourses + 7);
}

// The periods built become the periods of the day, with their times and
// default labels, in the substitution records too.
void ItacaImport::ApplyPeriods() {
  const int periods = static_cast<int>(periods_.size());
  if (periods < 1) return;
  std::uint8_t* block = model::Parameters();
  for (int p = 0; p < periods; ++p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, periods_[static_cast<std::size_t>(p)].first);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, periods_[static_cast<std::size_t>(p)].second);
    block[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>(model::DefaultPeriodLabel(p));
    block[model::kPeriodLabel2Offset + p] = static_cast<std::uint8_t>(model::DefaultPeriodLabel(p));
  }
  model::SetParameterWord(model::kPeriodsOffset, periods);
  const int kept = services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionPeriodsOffset);
  if (kept != periods) model::InsertSubstitutionPeriods(kept, periods - kept);
}

// One multiple group per plantilla, named P1, P2, ... by the lines written
// before it.
bool ItacaImport::ReadTemplates() {
  if (!OpenTable(files::kSessionTemplateTable, itaca_layout::kTemplateRecord)) return false;
  for (std::size_t at = 0; table_.IsOpen() && Next(at, kTemplateTag, 3);) {
    Clean(3, 0b110);
    const std::string_view code = Value(0);
    if (code.empty()) continue;
    int flags = 0;
    const bool room = ModeAddsKind(run_.mode, model::kGroups) && model::CheckMultipleGroups(&flags) + 1 < kMaxGroupRecords &&
                      ReserveNewElements(model::kGroups, 2);
    if (room && StartElement(model::kGroups)) {
      std::uint8_t* r = element_.Bytes();
      PutElementText(r, model::kNameOffset, model::kNameLength, FieldText(code, kItacaCodeWidth) + std::string(Named(1).substr(0, 25)));
      PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, "P" + std::to_string(templateLines_ + 1) + " ");
      r[model::kLevelByteOffset] = kTemplateLevel;
      r[model::kKindSpecificOffset] &= static_cast<std::uint8_t>(~0x02);
      element_.Count();
      if (element_.Active()) model::SetMultipleGroup(element_.Index(), 1);
      element_.End();
    }
    record_.Blank();
    record_.PutRaw(0, FieldText(code, kItacaCodeWidth));
    record_.PutRaw(10, FieldText(Value(1), 50));
    record_.PutRaw(60, FieldText(Value(2), 50));
    Write(record_.Bytes(), templateLines_);
  }
  return CloseTable(templateLines_, kStrNoCourses + 8);
}

// Left out silently when the table cannot be created.
void ItacaImport::ReadGroupCourses() {
  if (!OpenTable(files::kGroupCourseTable, itaca_layout::kGroupCourseRecord)) return;
  for (std::size_t at = 0; table_.IsOpen() && Next(at, kGroupCourseTag, 3);) {
    Clean(3, 0b110);
    if (Value(0).empty()) continue;
    record_.Blank();
    record_.PutRaw(0, FieldText(Value(0), kItacaCodeWidth));
    record_.PutRaw(10, FieldText(Value(1), 2));
    record_.PutRaw(12, FieldText(Value(2), kItacaCodeWidth));
    Write(record_.Bytes(), groupCourseLines_);
  }
  CloseTable(groupCourseLines_, kStrNoCourses + 9);
}

// A file without a centre is no ITACA export; a table that could not be
// made or written stops the import.
int ItacaImport::Run() {
  services::WaitCursor wait;
  ImportEnd end = WriteCentre();
  if (end == ImportEnd::Whole) {
    ReadCourses();
    ReadEnsenanzas();
    if (ReadContents() && ReadGroups() && ReadRooms() && ReadTeachers() && ReadSessions() && ReadTemplates()) {
      ReadGroupCourses();
    } else {
      end = ImportEnd::Stopped;
    }
  }
  return End(end) ? 1 : 0;
}

// Each cell's session is found again in the new table by its plantilla,
// weekday and times; 0 when it is gone.
void ItacaImport::FollowSessionMap() {
  const bool fresh = ModeAddsKind(run_.mode, model::kGroups) || !oldSessionsRead_;
  if (fresh ? !files::RecreateSessionMap() : !files::GrowSessionMap()) return;
  if (fresh) return;
  const std::optional<std::vector<std::uint8_t>> table = ReadCodeTable(files::kPeriodTable, itaca_layout::kSessionRecord, true);
  if (!table) return;
  const auto line = [](const std::vector<std::uint8_t>& t, std::size_t i) {
    const char* at = reinterpret_cast<const char*>(t.data()) + i * itaca_layout::kSessionRecord;
    return std::string(at, 11) + std::string(at + 13, 10);
  };
  const std::size_t oldCount = oldSessions_.size() / itaca_layout::kSessionRecord;
  const std::size_t newCount = table->size() / itaca_layout::kSessionRecord;
  std::vector<std::uint16_t> renumbered(oldCount + 1, 0);
  for (std::size_t v = 1; v <= oldCount; ++v) {
    const std::string key = line(oldSessions_, v - 1);
    for (std::size_t i = 0; i < newCount; ++i) {
      if (line(*table, i) != key) continue;
      renumbered[v] = static_cast<std::uint16_t>(std::min<std::size_t>(i + 1, 0xFFFF));
      break;
    }
  }
  std::vector<std::uint8_t>& map = files::TimetableFile().sessionMap;
  const std::size_t words = static_cast<std::size_t>(files::SessionMapWords());
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint16_t v = services::ReadU16(map.data() + 2 * w);
    services::WriteU16(map.data() + 2 * w, v <= oldCount ? renumbered[v] : 0);
  }
}

void ItacaImport::ShowSummary() const {
  std::string text = services::LoadResString(kStrSummary);
  const int kindLines[] = {contentLines_, groupLines_, roomLines_, teacherLines_};
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    text += services::LoadResString(kStrKindNames + kind) + ": " + std::to_string(kindLines[kind]) + "\n";
  }
  const int more[] = {occupationLines_, sessionLines_, templateLines_, ensenanzaElements_, groupCourseLines_};
  for (int i = 0; i < 5; ++i) {
    text += services::LoadResString(kStrSummaryLines + i) + std::to_string(more[i]);
    if (i < 4) text += "\n";
  }
  if (run_.mode == kImportReplacing) text += "\n" + services::LoadResString(kStrReplacedAdvice);
  services::ShowNoticeText(text);
}

bool ItacaImport::End(ImportEnd end) {
  table_.Close();
  element_.End();
  if (!KeepImportedSchool(run_, end, kStrNotItacaFile)) return false;
  if (run_.mode == kImportReplacing) RebuildDaysAfterReplacing();
  FollowSessionMap();
  EndAdministrationImport(run_);
  ShowSummary();
  return true;
}

}  // namespace

void RegisterItacaImport() { RegisterAdministrationImport<ItacaImport>(kItacaKind); }

}  // namespace interchange

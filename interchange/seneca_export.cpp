// The writer of the Séneca timetable import file. Every placed class of the
// exported units becomes one entry of its teacher's regular timetable (day,
// period, room, group, course, subject, validity, minutes, activity); the
// classes of activities that Séneca does not tie to a slot add their minutes
// to the teacher's non-regular timetable instead. Teachers without a code
// and classes lacking a code they need are left out and reported at the end.
#include "interchange/seneca_export.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "files/files.h"
#include "files/xml_text.h"
#include "interchange/seneca_export_tables.h"
#include "interchange/timetable_exports.h"
#include "interchange/xml_exports/general_xml_options.h"
#include "model/lists/unit_class_records.h"
#include "model/model.h"
#include "model/records/parameter_block.h"
#include "platform/text1252.h"
#include "services/date_dialogs.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

// Builds the import document in memory from the placed classes and hands it to the save dialog.
// WriteSenecaFile calls BuildSenecaDocument, where a SenecaWriter collects the classes into
// timetables by teacher and then turns them into XML; Collect has to run before the document, the
// counts or the names are asked for. AddRecord decides for a class whether it is exported, added
// to a sum of minutes or left out. The finished text reaches the file through SenecaPending, which
// the writer set up by RegisterSenecaExport reads while the dialog runs.
constexpr int kStrSenecaDone = 621;  // "Terminado correctamente"
constexpr int kStrTeachersWithoutCode = 17750;
constexpr int kStrClassesLeftOut = 17751;
constexpr int kStrSenecaNothingExported = 17752;
constexpr const char* kProposedSenecaName = "Importacion_horarios_Seneca.xml";
constexpr const char* kSenecaExportAuthor = "VAKO";
constexpr int kSenecaExportSenecaDays = 5;
constexpr int kSenecaExportElementCodeWidth = 16;
constexpr int kSenecaExportActivityCodeWidth = 12;
constexpr int kSenecaExportNeedsGroupAt = 13;     // activity flags kept in a subject's code after the regular flag and the code
constexpr int kSenecaExportNeedsSubjectAt = 14;
constexpr int kSenecaExportPeriodCodeWidth = 12;
// Class records hold the subject, group, room and teacher in slots 0 to 3, so a kind below this
// limit can index a record directly.
constexpr int kSenecaExportElementKinds = 4;

// The eleven fields of a class, in the order Séneca reads them.
constexpr const char* kSenecaExportClassFields[] = {"N_DIASEMANA", "X_TRAMO",    "X_DEPENDENCIA", "X_UNIDAD",  "X_OFERTAMATRIG", "X_MATERIAOMG",
                                        "F_INICIO",    "F_FIN",      "N_HORINI",      "N_HORFIN",  "X_ACTIVIDAD"};
// The count sizes SenecaClassFields, whose positions match these names. AddRecord and
// CourseAndSubject fill the fields by number (4 the course, 5 the subject), so reordering the
// names means renumbering those assignments.
constexpr std::size_t kSenecaExportClassFieldCount = std::size(kSenecaExportClassFields);
using SenecaClassFields = std::array<std::string, kSenecaExportClassFieldCount>;

// One activity of a teacher with the minutes of its classes added up, so it carries no day or
// period.
struct SenecaNonRegular {
  std::string activity;
  int minutes = 0;
};

// The key is the cell slot of the class record, with day and period both counted from 1: day 2,
// period 3 gives 2 x 256 + 3 = 515. Sorting by it orders the classes by day and then by period.
struct SenecaTeacherTimetable {
  std::vector<std::pair<int, SenecaClassFields>> regular;  // (day x 256 + period, fields)
  std::vector<SenecaNonRegular> nonRegular;
};

// What a subject element's code says: a subject of a course, or an activity
// with its flags.
struct SenecaSubjectCode {
  // The defaults describe a plain subject; SenecaReadSubjectCode overwrites them for activities.
  bool activity = false;
  bool regular = true;
  bool needsGroup = true;
  bool needsSubject = true;
  std::string code;
};

std::string SenecaExportCode(int kind, int element) {
  return files::TrimmedField(model::Code(model::ElementRecordAt(kind, element)), kSenecaExportElementCodeWidth);
}

std::string SenecaExportName(int kind, int element) {
  return files::TrimmedField(model::ElementRecordAt(kind, element) + model::kNameOffset, model::kNameLength);
}

// Also used for groups, whose records keep a course in the same way. An element without a valid
// course gives an empty text, which callers take as no course.
std::string SenecaCourseCodeOf(int kind, int element) {
  const int course = model::SubjectCourse(model::ElementRecordAt(kind, element));
  if (course < 0 || course >= files::CourseRecordCount()) return {};
  const std::string code = files::CourseCode(course);
  return files::TrimmedField(reinterpret_cast<const std::uint8_t*>(code.data()), static_cast<int>(code.size()));
}

SenecaSubjectCode SenecaReadSubjectCode(int subject) {
  const std::uint8_t* raw = model::Code(model::ElementRecordAt(model::kSubjects, subject));
  SenecaSubjectCode code;
  // The first character tells the two forms apart: a digit starts a subject's code, anything else
  // is read as an activity. A blank code therefore takes the activity path, and AddRecord drops
  // the class if the trimmed code is empty.
  if (raw[0] >= '0' && raw[0] <= '9') {
    code.code = files::TrimmedField(raw, kSenecaExportElementCodeWidth);
    return code;
  }
  code.activity = true;
  // The flags lean opposite ways: regular holds unless the byte is 'N', while the needs hold just
  // for 'S'. An activity stored as 'N', twelve code characters and "SN" is non-regular and needs a
  // group.
  code.regular = raw[0] != 'N';
  code.code = files::TrimmedField(raw + 1, kSenecaExportActivityCodeWidth);
  code.needsGroup = raw[kSenecaExportNeedsGroupAt] == 'S';
  code.needsSubject = raw[kSenecaExportNeedsSubjectAt] == 'S';
  return code;
}

std::string SenecaPeriodCode(int period) {
  // The codes are packed without separators, 12 bytes a period, so period 2 (counted from 0)
  // starts at byte 24. A negative period would read before the table; AddRecord rejects it first.
  return files::TrimmedField(model::Parameters() + model::kPeriodCodesOffset + kSenecaExportPeriodCodeWidth * period, kSenecaExportPeriodCodeWidth);
}

// The element of the units window's first criterion, for the option of
// the related elements: (kind, element), or (-1, -1).
std::pair<int, int> SenecaRelatedElement(int options) {
  if ((options & kExportRelatedOnly) == 0) return {-1, -1};
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int kind = model::CriterionCode(state, 0);
  // The kind later indexes a class record in Related, so other criteria are turned into "no
  // filter" here.
  if (kind < 0 || kind >= kSenecaExportElementKinds) return {-1, -1};
  return {kind, model::CriterionValue(state, 0)};
}

class SenecaWriter {
 public:
  // The request is kept by reference and has to outlive the writer; the tables are moved in and
  // belong to it.
  SenecaWriter(const RegionalExportRequest& request, SenecaTables tables)
      : request_(request), tables_(std::move(tables)), related_(SenecaRelatedElement(request.options)) {
    SetValidity();
  }

  // Reads the classes of the units; false when the user cancelled.
  bool Collect();
  std::string Document(const std::string& stamp) const;
  std::vector<std::string> TeachersWithoutCode() const;
  int ClassesLeftOut() const { return leftOut_; }
  // The classes and non-regular activities the document holds.
  int EntriesExported() const;

 private:
  void SetValidity();
  // wrongCodes holds a bit mask for an element number, with one bit per kind: a mask of 10 (2 + 8)
  // marks that number as wrong for kinds 1 and 3. Numbers past the end of the list count as not
  // wrong.
  bool Wrong(int kind, int element) const {
    const auto e = static_cast<std::size_t>(element);
    return e < request_.wrongCodes.size() && (request_.wrongCodes[e] & (1 << kind)) != 0;
  }
  // A code marked as wrong reads as empty, so the checks for a missing code cover both cases.
  std::string CodeOf(int kind, int element) const { return Wrong(kind, element) ? std::string() : SenecaExportCode(kind, element); }
  // A first value of -1 means no filter and lets any record through; otherwise the slot of that
  // kind must hold the chosen element.
  bool Related(const model::ClassRecord& r) const {
    return related_.first < 0 || r[static_cast<std::size_t>(related_.first)] == related_.second;
  }
  bool AddRecord(const model::ClassRecord& r);
  bool CourseAndSubject(int subject, const std::string& group, SenecaClassFields& fields);
  std::pair<int, int> Minutes(int day, int period) const;
  void AddNonRegular(int teacher, const std::string& activity, int minutes);
  void WriteTeacherHead(std::string& out, int teacher) const;

  const RegionalExportRequest& request_;
  SenecaTables tables_;
  std::pair<int, int> related_;
  std::string year_;
  std::string from_;
  std::string to_;
  // A teacher gets an entry here just when a class or an activity is stored, so being present
  // means having something to write.
  std::map<int, SenecaTeacherTimetable> teachers_;
  // Element numbers of teachers met without a usable code, once each, in the order found.
  std::vector<int> uncoded_;
  int leftOut_ = 0;
  // -2 is not asked yet, 1 takes the first course of the group, -1 cancels the whole export, and
  // another answer leaves the class out.
  int mixedCourseAnswer_ = -2;  // the answer to "Exportación de datos", once asked
};

void SenecaWriter::SetValidity() {
  const std::string year = files::AcademicYear();
  // A year with any other character, such as "2024/2025", is not taken as a number, and the
  // current year is used.
  const bool numeric = !year.empty() && std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int first = numeric ? std::stoi(year) : services::CurrentYear();
  year_ = std::to_string(first);
  from_ = SenecaDate(files::RegularTimetableStart());
  to_ = SenecaDate(files::RegularTimetableEnd());
  // Dates that are not set fall back to the school year: for 2024 the validity runs from
  // 01/09/2024 to 31/08/2025.
  if (from_.empty()) from_ = "01/09/" + std::to_string(first);
  if (to_.empty()) to_ = "31/08/" + std::to_string(first + 1);
}

bool SenecaWriter::Collect() {
  const bool carryRoom = (request_.options & kExportCarryRoom) != 0;
  for (const int unit : request_.units) {
    // The carried teacher and the previous record start afresh in each unit, so nothing passes
    // from one unit to the next.
    int lastTeacher = 0;
    const model::ClassRecord* previous = nullptr;
    std::vector<model::ClassRecord> records = model::UnitClassRecords(unit, false, carryRoom);
    for (model::ClassRecord& r : records) {
      // Equal subject, room, teacher and cell in neighbouring records mean one class given to
      // several groups; the group in slot 1 is left out of the comparison on purpose.
      const bool sameClass = previous != nullptr && (*previous)[0] == r[0] && (*previous)[2] == r[2] &&
                             (*previous)[3] == r[3] && (*previous)[model::kRecordCellSlot] == r[model::kRecordCellSlot];
      previous = &r;
      // Fills a missing teacher from the last one in the unit: 7, 0, 9 becomes 7, 7, 9. A 0 before
      // any teacher stays 0 and AddRecord counts it as left out. This comes before the two skips
      // below, so skipped records still pass their teacher on.
      if (r[3] == 0 && (request_.options & kExportCarryTeacher) != 0) r[3] = lastTeacher;
      if (r[3] != 0) lastTeacher = r[3];
      if (sameClass && (request_.options & kExportOneGroup) != 0) continue;
      if (!Related(r)) continue;
      // False comes just from a cancelled question, never from a class left out, and it stops the
      // collection for the remaining units too.
      if (!AddRecord(r)) return false;
    }
  }
  return true;
}

std::pair<int, int> SenecaWriter::Minutes(int day, int period) const {
  // Times from the tables, found by the period's code, go before those of the program's own
  // timetable.
  const auto found = tables_.periodMinutes.find(SenecaPeriodCode(period));
  if (found != tables_.periodMinutes.end()) return found->second;
  return {XmlSlotMinutes(day, period, false), XmlSlotMinutes(day, period, true)};
}

// The course and subject of a subject's class: the subject's own course
// when the group is listed under it; for a group of other courses the
// subject of the same name in the group's course, else the answer to
// "Exportación de datos". False when the class is not to be exported.
bool SenecaWriter::CourseAndSubject(int subject, const std::string& group, SenecaClassFields& fields) {
  const std::string code = CodeOf(model::kSubjects, subject);
  const std::string course = SenecaCourseCodeOf(model::kSubjects, subject);
  if (code.empty() || course.empty()) return false;
  fields[4] = course;
  fields[5] = code;
  const auto listed = tables_.groupCourses.find(group);
  // The subject's own course stands when there is no group, when the tables do not list the group,
  // or when the group is listed under that course.
  if (group.empty() || listed == tables_.groupCourses.end() ||
      std::find(listed->second.begin(), listed->second.end(), course) != listed->second.end()) {
    return true;
  }
  // The group's courses are tried in their listed order and the first with a subject of the same
  // name wins. For a subject of course A and a group listed under B and C, a match in B is used
  // without looking at C.
  for (const std::string& other : listed->second) {
    if (const auto alike = SubjectNamedAlikeIn(tables_, course, code, other)) {
      fields[4] = other;
      fields[5] = *alike;
      return true;
    }
  }
  // Asked once for the whole export; the answer then holds for later classes in the same position.
  if (mixedCourseAnswer_ == -2) mixedCourseAnswer_ = RunEligeCursoExporta(services::ShellState().mainWindow);
  if (mixedCourseAnswer_ != 1) return false;
  // Just the course changes here; field 5 keeps the subject's own code. The list is taken to hold
  // at least one course.
  fields[4] = listed->second.front();
  return true;
}

// Sorts one class into the regular timetable, the non-regular minutes or the classes left out.
// Everything returns true except a cancelled question, so a true result does not mean the class
// was stored.
bool SenecaWriter::AddRecord(const model::ClassRecord& r) {
  const int subject = r[0];
  const int teacher = r[3];
  const int cell = r[model::kRecordCellSlot];
  // Undoes the one-based cell: 515 gives day 1 and period 2, counted from 0. An unplaced cell of 0
  // gives -1 for both and is rejected below.
  const int day = cell / 256 - 1;
  const int period = cell % 256 - 1;
  if (teacher <= 0) {
    ++leftOut_;
    return true;
  }
  const std::string teacherCode = CodeOf(model::kTeachers, teacher);
  if (teacherCode.empty()) {
    // These classes are not added to leftOut_; the report names the teacher instead, once however
    // many classes are affected.
    if (std::find(uncoded_.begin(), uncoded_.end(), teacher) == uncoded_.end()) uncoded_.push_back(teacher);
    return true;
  }
  const SenecaSubjectCode what = SenecaReadSubjectCode(subject);
  if (Wrong(model::kSubjects, subject) || what.code.empty() || day < 0 || period < 0) {
    ++leftOut_;
    return true;
  }
  const auto [start, end] = Minutes(day, period);
  // Settled before the checks of day, period code, group and room, because minutes are all that is
  // kept: a class from 510 to 565 adds 55. None of those missing codes can leave such a class out.
  if (what.activity && !what.regular) {
    AddNonRegular(teacher, what.code, end - start);
    return true;
  }
  SenecaClassFields fields;
  // An empty text stands both for no group and for a group without a usable code; the room below
  // works the same way, with 0 as "none".
  const std::string group = r[1] == model::kNoRecordGroup ? std::string() : CodeOf(model::kGroups, r[1]);
  const std::string room = r[2] == 0 ? std::string() : CodeOf(model::kRooms, r[2]);
  const bool needsGroup = !what.activity || what.needsGroup;
  // A subject needs a group without exception, an activity when its flag says so. An empty room is
  // accepted just with kExportUncodedRoomAsNone, and field 2 is then written empty.
  if (day >= kSenecaExportSenecaDays || SenecaPeriodCode(period).empty() || (needsGroup && group.empty()) ||
      (room.empty() && (request_.options & kExportUncodedRoomAsNone) == 0)) {
    ++leftOut_;
    return true;
  }
  fields[0] = std::to_string(day + 1);
  fields[1] = SenecaPeriodCode(period);
  fields[2] = room;
  if (needsGroup) {
    fields[3] = group;
    const auto listed = tables_.groupCourses.find(group);
    // Takes the first course listed for the group, or the one in the group's own record. For a
    // subject CourseAndSubject replaces it, so it remains in the activities.
    const std::string groupCourse = listed != tables_.groupCourses.end() ? listed->second.front() : SenecaCourseCodeOf(model::kGroups, r[1]);
    fields[4] = groupCourse;
  }
  if (!what.activity) {
    if (!CourseAndSubject(subject, group, fields)) {
      // CourseAndSubject returns false both for a class to leave out and for a cancelled question;
      // the stored answer tells them apart.
      if (mixedCourseAnswer_ == -1) return false;
      ++leftOut_;
      return true;
    }
  }
  fields[6] = from_;
  fields[7] = to_;
  fields[8] = std::to_string(start);
  fields[9] = std::to_string(end);
  // Subjects carry the general teaching activity from the tables, activities their own code.
  fields[10] = what.activity ? what.code : tables_.teachingActivity;
  teachers_[teacher].regular.emplace_back(cell, fields);
  return true;
}

void SenecaWriter::AddNonRegular(int teacher, const std::string& activity, int minutes) {
  std::vector<SenecaNonRegular>& list = teachers_[teacher].nonRegular;
  // A teacher has few activities, so a linear search does, and the list keeps the order in which
  // they were first met.
  const auto found = std::find_if(list.begin(), list.end(), [&](const SenecaNonRegular& n) { return n.activity == activity; });
  if (found != list.end()) {
    found->minutes += minutes;
  } else {
    list.push_back({activity, minutes});
  }
}

int SenecaWriter::EntriesExported() const {
  int entries = 0;
  // An activity counts once however many classes its minutes came from: three regular classes and
  // one summed activity give 4. A total of 0 keeps WriteSenecaFile from writing a file.
  for (const auto& [teacher, timetable] : teachers_) entries += static_cast<int>(timetable.regular.size() + timetable.nonRegular.size());
  return entries;
}

std::vector<std::string> SenecaWriter::TeachersWithoutCode() const {
  std::vector<std::pair<int, int>> shown;  // (display position, teacher)
  const int count = model::ElementCountOfKind(model::kTeachers);
  // Walks the display order instead of uncoded_, so the names come out as the user sees them
  // listed and not in the order the classes were read.
  for (int position = 0; position < count; ++position) {
    const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
    if (std::find(uncoded_.begin(), uncoded_.end(), teacher) != uncoded_.end()) shown.emplace_back(position, teacher);
  }
  std::vector<std::string> names;
  for (const auto& [position, teacher] : shown) names.push_back(SenecaExportName(model::kTeachers, teacher));
  return names;
}

// ---- The document.

void SenecaIndent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

// The value is escaped, the name is not: names have to be literals that are valid inside an
// attribute.
void SenecaDato(std::string& out, int depth, const char* name, const std::string& value) {
  SenecaIndent(out, depth);
  out += "<dato nombre_dato=\"";
  out += name;
  out += "\">";
  files::WriteXmlEscapedLatin1(out, value);
  out += "</dato>\n";
}

// The default count of -1 leaves the registros attribute out, while 0 is written, so an empty
// group can still state its size.
void SenecaOpenGroup(std::string& out, int depth, const std::string& seq, int count = -1) {
  SenecaIndent(out, depth);
  out += "<grupo_datos seq=\"" + seq + "\"";
  if (count >= 0) out += " registros=\"" + std::to_string(count) + "\"";
  out += ">\n";
}

void SenecaCloseGroup(std::string& out, int depth) {
  SenecaIndent(out, depth);
  out += "</grupo_datos>\n";
}

void SenecaWriter::WriteTeacherHead(std::string& out, int teacher) const {
  const std::string code = CodeOf(model::kTeachers, teacher);
  const auto start = tables_.teacherStart.find(code);
  SenecaDato(out, 4, "X_EMPLEADO", code);
  // A teacher missing from the table still gets the field, with an empty value.
  SenecaDato(out, 4, "F_TOMAPOS", start != tables_.teacherStart.end() ? start->second : std::string());
}

std::string SenecaWriter::Document(const std::string& stamp) const {
  // Teachers in display order, each with its classes by day and period.
  std::vector<int> order;
  for (int position = 0; position < model::ElementCountOfKind(model::kTeachers); ++position) {
    const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
    // Leaves out teachers with nothing stored, which also makes the at() lookups below certain to
    // find their entry.
    if (teachers_.count(teacher) != 0) order.push_back(teacher);
  }
  // A teacher with both kinds of timetable appears in both lists, and each block numbers its
  // teachers from 1 on its own.
  std::vector<int> regular;
  std::vector<int> nonRegular;
  for (const int teacher : order) {
    if (!teachers_.at(teacher).regular.empty()) regular.push_back(teacher);
    if (!teachers_.at(teacher).nonRegular.empty()) nonRegular.push_back(teacher);
  }
  // The declared encoding has to agree with what WriteXmlEscapedLatin1 produces in SenecaDato.
  std::string out = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<SERVICIO modulo=\"HORARIOS\" tipo=\"I\" autor=\"";
  out += std::string(kSenecaExportAuthor) + "\" fecha=\"" + stamp + "\">\n  <BLOQUE_DATOS>\n";
  SenecaOpenGroup(out, 2, "ANNO_ACADEMICO");
  SenecaDato(out, 3, "C_ANNO", year_);
  SenecaCloseGroup(out, 2);
  // The non-regular block is dropped when empty; the regular one below is written regardless, with
  // registros="0" if it has no teachers.
  if (!nonRegular.empty()) {
    SenecaOpenGroup(out, 2, "HORARIOS_NO_REGULARES", static_cast<int>(nonRegular.size()));
    for (std::size_t k = 0; k < nonRegular.size(); ++k) {
      const std::vector<SenecaNonRegular>& list = teachers_.at(nonRegular[k]).nonRegular;
      // The count covers the activities and not the two fields of the teacher's head, which stand
      // beside them at the same depth.
      SenecaOpenGroup(out, 3, "HORARIO_NO_REGULAR_PROFESOR_" + std::to_string(k + 1), static_cast<int>(list.size()));
      WriteTeacherHead(out, nonRegular[k]);
      for (std::size_t i = 0; i < list.size(); ++i) {
        SenecaOpenGroup(out, 4, "ACTIVIDAD_" + std::to_string(i + 1));
        SenecaDato(out, 5, "X_ACTIVIDAD", list[i].activity);
        SenecaDato(out, 5, "N_MINSEN", std::to_string(list[i].minutes));
        SenecaCloseGroup(out, 4);
      }
      SenecaCloseGroup(out, 3);
    }
    SenecaCloseGroup(out, 2);
  }
  SenecaOpenGroup(out, 2, "HORARIOS_REGULARES", static_cast<int>(regular.size()));
  for (std::size_t k = 0; k < regular.size(); ++k) {
    // Works on a copy, since Document is const and must leave the collected timetables as they
    // are.
    auto classes = teachers_.at(regular[k]).regular;
    // A stable sort keeps classes of the same cell in the order they were collected, such as the
    // several groups of one class.
    std::stable_sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    SenecaOpenGroup(out, 3, "HORARIO_REGULAR_PROFESOR_" + std::to_string(k + 1), static_cast<int>(classes.size()));
    WriteTeacherHead(out, regular[k]);
    for (std::size_t i = 0; i < classes.size(); ++i) {
      SenecaOpenGroup(out, 4, "ACTIVIDAD_" + std::to_string(i + 1));
      for (std::size_t f = 0; f < kSenecaExportClassFieldCount; ++f) SenecaDato(out, 5, kSenecaExportClassFields[f], classes[i].second[f]);
      SenecaCloseGroup(out, 4);
    }
    SenecaCloseGroup(out, 3);
  }
  SenecaCloseGroup(out, 2);
  out += "  </BLOQUE_DATOS>\n</SERVICIO>\n";
  return out;
}

std::string SenecaCurrentStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[80];
  // tm_mon counts from 0 and tm_year from 1900, hence the two additions: month 8 and year 124
  // print as 09 and 2024.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

// The document being written while the save dialog runs.
const SenecaDocument*& SenecaPending() {
  // Points to the caller's document without owning it, and is null except while WriteSenecaFile
  // has the save dialog open.
  static const SenecaDocument* pending = nullptr;
  return pending;
}

// What the document left out: the teachers without a code, by name, and
// the number of classes that lack a code they need.
std::string SenecaLeftOutText(const SenecaDocument& document) {
  // Stays empty when nothing was left out, so callers can append it to their message without a
  // test.
  std::string text;
  if (!document.teachersWithoutCode.empty()) {
    text += "\n\n" + services::LoadResString(kStrTeachersWithoutCode) + "\n";
    for (std::size_t i = 0; i < document.teachersWithoutCode.size(); ++i) {
      // The names come from the model in code page 1252, while the message is built as UTF-8.
      text += (i == 0 ? "" : ", ") + platform::Utf8From1252(document.teachersWithoutCode[i]);
    }
  }
  if (document.classesLeftOut > 0) text += "\n\n" + services::LoadResString(kStrClassesLeftOut) + std::to_string(document.classesLeftOut);
  return text;
}

// The document is built before the file is chosen: a document that holds
// nothing is said so, and no file is written.
bool WriteSenecaFile(platform::WindowHandle owner, const RegionalExportRequest& request) {
  const SenecaDocument document = BuildSenecaDocument(request, SenecaCurrentStamp());
  // Not complete means the tables could not be read or the user cancelled; this function adds no
  // message of its own.
  if (!document.complete) return false;
  if (document.entriesExported == 0) {
    services::ShowErrorText(services::LoadResString(kStrSenecaNothingExported) + SenecaLeftOutText(document));
    return false;
  }
  // The document is a local of this function, so the pointer is cleared right after the dialog and
  // before any return.
  SenecaPending() = &document;
  const int written = files::ChooseInterchangeFile(owner, kSenecaTimetableKind - files::kKindInterchangeBase, true, kProposedSenecaName);
  SenecaPending() = nullptr;
  if (written != 1) return false;
  services::ShowNoticeText(services::LoadResString(kStrSenecaDone) + SenecaLeftOutText(document));
  return true;
}

}  // namespace

SenecaDocument BuildSenecaDocument(const RegionalExportRequest& request, const std::string& stamp) {
  SenecaDocument document;
  std::optional<SenecaTables> tables = ReadSenecaTables();
  if (!tables) return document;
  SenecaWriter writer(request, std::move(*tables));
  // A cancelled collection returns the document without its text and without the complete mark;
  // the classes already gathered are dropped with the writer.
  if (!writer.Collect()) return document;
  document.text = writer.Document(stamp);
  document.teachersWithoutCode = writer.TeachersWithoutCode();
  document.classesLeftOut = writer.ClassesLeftOut();
  document.entriesExported = writer.EntriesExported();
  // Set last, so that a document marked complete has its text, names and counts filled in.
  document.complete = true;
  return document;
}

void RegisterSenecaExport() {
  files::RegisterDataKindWriter(kSenecaTimetableKind, [](std::vector<std::uint8_t>& out, int) {
    // The data-kind writer is given no request, so it copies the text prepared by WriteSenecaFile.
    // Called at any other time it finds null and refuses.
    const SenecaDocument* pending = SenecaPending();
    if (pending == nullptr) return false;
    out.insert(out.end(), pending->text.begin(), pending->text.end());
    return true;
  });
  RegisterRegionalWriter(files::kSeneca, WriteSenecaFile);
}

}  // namespace interchange

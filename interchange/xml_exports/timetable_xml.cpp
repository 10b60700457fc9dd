// "Exportar xml para Gestin...": the placed timetable as one UTF-8 document
// for school-management products: the class periods of the week, the rooms,
// subjects, teachers and groups under generated identifiers, and the
// lessons, each one teacher teaching one subject to one set of groups with
// all its placed sessions.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/xml_text.h"
#include "interchange/interchange.h"
#include "interchange/xml_exports/xml_document.h"
#include "model/model.h"
#include "model/lists/related_unit_counts.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "model/relations/multiple_groups.h"
#include "model/working/working_timetable.h"
#include "platform/msgbox.h"
#include "interchange/export_dialogs.h"
#include "print/title_step.h"
#include "services/message_boxes.h"

namespace interchange {
namespace {

constexpr int kTutorPrintLabel = 8;        // "Tutor"
constexpr int kPostLabelGroup = 4;
constexpr const char* kLineEnd = "\r\n";

// The choice of the running export.
bool& LessonsWithMultipleGroups() {
  static bool multiple = false;
  return multiple;
}

std::string LessonDocIdentifier(int kind, int element) {
  return files::MakeXmlIdentifier(
      files::TrimmedField(model::Abbreviation(model::ElementRecordAt(kind, element)), model::kAbbreviationLength));
}

std::string LessonDocName(int kind, int element) {
  return files::TrimmedField(model::Name(model::ElementRecordAt(kind, element)), model::kNameLength);
}

std::string SubjectIdentifier(int subject) { return LessonDocIdentifier(model::kSubjects, subject) + "_" + std::to_string(subject + 1); }

// "HHMM".
std::string CompactMinutesText(int minutes) {
  char text[8];
  model::FormatMinutesZero(minutes, text);
  return std::string(text, 2) + std::string(text + 3, 2);
}

void LessonDocLine(std::string& out, const std::string& text) {
  out += text;
  out += kLineEnd;
}

// A line `indent<tag>value</tag>` with the value escaped.
void LessonDocValueLine(std::string& out, const std::string& indent, const std::string& tag, const std::string& value) {
  out += indent + "<" + tag + ">";
  files::WriteXmlEscapedUtf8(out, value);
  LessonDocLine(out, "</" + tag + ">");
}

void WriteTimePeriods(std::string& out) {
  LessonDocLine(out, "  <timeperiods>");
  int number = 0;
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (model::IsNoClassCell(day, period)) continue;
      LessonDocLine(out, "    <timeperiod id=\"TP_" + std::to_string(++number) + "\">");
      LessonDocLine(out, "      <day>" + std::to_string(day + 1) + "</day>");
      LessonDocLine(out, "      <period>" + std::to_string(period + 1) + "</period>");
      if (const files::CellTimes times = files::CellTimesOf(day, period); times.valid) {
        LessonDocLine(out, "      <starttime>" + CompactMinutesText(times.start) + "</starttime>");
        LessonDocLine(out, "      <endtime>" + CompactMinutesText(times.end) + "</endtime>");
      }
      LessonDocLine(out, "    </timeperiod>");
    }
  }
  LessonDocLine(out, "  </timeperiods>");
}

void WriteRooms(std::string& out) {
  LessonDocLine(out, "  <rooms>");
  for (int room = 1; room < model::ElementCountOfKind(model::kRooms); ++room) {
    LessonDocLine(out, "    <room id=\"RM_" + LessonDocIdentifier(model::kRooms, room) + "\">");
    LessonDocValueLine(out, "      ", "longname", LessonDocName(model::kRooms, room));
    LessonDocLine(out, "    </room>");
  }
  LessonDocLine(out, "  </rooms>");
}

void WriteSubjects(std::string& out) {
  LessonDocLine(out, "  <subjects>");
  for (int subject = 0; subject < model::ElementCountOfKind(model::kSubjects); ++subject) {
    LessonDocLine(out, "    <subject id=\"SU_" + SubjectIdentifier(subject) + "\">");
    LessonDocValueLine(out, "      ", "longname", LessonDocName(model::kSubjects, subject) + "_" + std::to_string(subject + 1));
    LessonDocLine(out, "    </subject>");
  }
  LessonDocLine(out, "  </subjects>");
}

// The tutor label and the tutored group, else the name part of the label of
// the teacher's first post; empty when there is none.
std::string TeacherStatus(int teacher) {
  const model::ConstRecord record = model::TeacherRecord(teacher);
  std::string status;
  const int group = model::TeacherTutorGroup(record);
  if (group < model::ElementCountOfKind(model::kGroups)) {
    const auto& labels = files::PrintLabels();
    status = files::TrimmedField(labels.data() + kTutorPrintLabel * files::kPrintLabelSize, files::kPrintLabelSize) + " " +
             files::TrimmedField(model::Abbreviation(model::GroupRecord(group)), model::kAbbreviationLength);
  } else {
    const std::uint8_t* label = model::LabelAt(kPostLabelGroup, model::kPostLabelSlot + model::TeacherPost(record));
    if (label != nullptr) status.assign(reinterpret_cast<const char*>(label) + 1, label[0]);
    if (status.size() > model::kAbbreviationLength) status.erase(0, model::kAbbreviationLength);
  }
  return files::TrimmedField(reinterpret_cast<const std::uint8_t*>(status.data()), static_cast<int>(status.size()));
}

void WriteTeachers(std::string& out) {
  LessonDocLine(out, "  <teachers>");
  for (int teacher = 1; teacher < model::ElementCountOfKind(model::kTeachers); ++teacher) {
    LessonDocLine(out, "    <teacher id=\"TR_" + LessonDocIdentifier(model::kTeachers, teacher) + "\">");
    LessonDocValueLine(out, "      ", "surname", LessonDocName(model::kTeachers, teacher));
    if (const std::string status = TeacherStatus(teacher); !status.empty()) LessonDocValueLine(out, "      ", "status", status);
    LessonDocLine(out, "    </teacher>");
  }
  LessonDocLine(out, "  </teachers>");
}

void WriteClasses(std::string& out) {
  LessonDocLine(out, "  <classes>");
  for (int group = 0; group < model::ElementCountOfKind(model::kGroups); ++group) {
    LessonDocLine(out, "    <class id=\"CL_" + LessonDocIdentifier(model::kGroups, group) + "\">");
    LessonDocValueLine(out, "      ", "longname", LessonDocName(model::kGroups, group));
    const int room = model::GroupRoom(model::GroupRecord(group));
    if (room >= 1 && room < model::ElementCountOfKind(model::kRooms)) {
      LessonDocLine(out, "      <class_room id=\"RM_" + LessonDocIdentifier(model::kRooms, room) + "\"/>");
    }
    LessonDocLine(out, "    </class>");
  }
  LessonDocLine(out, "  </classes>");
}

// ---- Lessons ----

bool IsLessonGroup(int group) {
  return model::IsElementPrintable(model::kGroups, group) && (LessonsWithMultipleGroups() || model::IsMultipleGroup(group) == 0);
}

// The eligible groups of the entry's group set, sorted by index.
std::vector<int> CollectEntryGroups(model::ConstWords entry) {
  std::vector<int> groups;
  for (const int group : FirstEligibleEntryGroups(entry, IsLessonGroup)) {
    if (IsLessonGroup(group)) groups.push_back(group);
  }
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  return groups;
}

// What makes a lesson: the teacher, the subject (by category and
// abbreviation) and the group set.
struct Lesson {
  int teacher = 0;
  int subject = 0;
  std::vector<int> groups;
};

// The unit's entry that belongs to the lesson, or null.
model::ConstWords LessonEntryOfUnit(int unit, const Lesson& lesson) {
  model::ConstWords found = nullptr;
  ForEachUnitEntry(unit, [&](model::ConstWords e) {
    if (found == nullptr && model::EntryTeacher(e) == lesson.teacher && model::SubjectsDiffer(model::EntrySubject(e), lesson.subject) == 0 &&
        CollectEntryGroups(e) == lesson.groups) {
      found = e;
    }
  });
  return found;
}

// One placed unit of a lesson: the unit, its cell and its entry.
struct LessonTime {
  int unit = 0;
  int cell = 0;
  model::ConstWords entry = nullptr;
};

// The units of the lesson in the order of the cells of the teacher's row.
std::vector<LessonTime> LessonTimes(const Lesson& lesson) {
  std::vector<LessonTime> times;
  const int cells = model::Working().cellsPerWeek;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, lesson.teacher);
  for (int cell = 0; cell < cells; ++cell) {
    const int unit = row[cell];
    if (unit <= 0) continue;
    if (const model::ConstWords entry = LessonEntryOfUnit(unit, lesson)) times.push_back({unit, cell, entry});
  }
  return times;
}

// Whether the unit is the lowest-numbered of the lesson's units.
bool IsFirstLessonUnit(int unit, const std::vector<LessonTime>& times) {
  return !times.empty() && std::none_of(times.begin(), times.end(), [unit](const LessonTime& t) { return t.unit < unit; });
}

void WriteLessonTime(std::string& out, const LessonTime& time) {
  const int periods = model::PeriodsPerDay();
  const int day = time.cell / periods;
  const int period = time.cell % periods;
  LessonDocLine(out, "        <time>");
  LessonDocLine(out, "          <assigned_day>" + std::to_string(day + 1) + "</assigned_day>");
  LessonDocLine(out, "          <assigned_period>" + std::to_string(period + 1) + "</assigned_period>");
  if (const files::CellTimes times = files::CellTimesOf(day, period); times.valid) {
    LessonDocLine(out, "          <assigned_starttime>" + CompactMinutesText(times.start) + "</assigned_starttime>");
    LessonDocLine(out, "          <assigned_endtime>" + CompactMinutesText(times.end) + "</assigned_endtime>");
  }
  const int room = model::EntryRoom(time.entry);
  if (room != 0 && room < model::ElementCountOfKind(model::kRooms) && model::IsElementPrintable(model::kRooms, room)) {
    LessonDocLine(out, "          <assigned_room id=\"RM_" + LessonDocIdentifier(model::kRooms, room) + "\"/>");
  }
  LessonDocLine(out, "        </time>");
}

void WriteLesson(std::string& out, int number, const Lesson& lesson, const std::vector<LessonTime>& times) {
  LessonDocLine(out, "    <lesson id=\"LS_" + std::to_string(number) + "\">");
  LessonDocLine(out, "      <periods>" + std::to_string(times.size()) + "</periods>");
  LessonDocLine(out, "      <lesson_subject id=\"SU_" + SubjectIdentifier(lesson.subject) + "\"/>");
  LessonDocLine(out, "      <lesson_teacher id=\"TR_" + LessonDocIdentifier(model::kTeachers, lesson.teacher) + "\"/>");
  if (!lesson.groups.empty()) {
    std::string classes;
    for (const int group : InDisplayOrder(lesson.groups)) classes += (classes.empty() ? "CL_" : " CL_") + LessonDocIdentifier(model::kGroups, group);
    LessonDocLine(out, "      <lesson_classes id=\"" + classes + "\"/>");
  }
  LessonDocLine(out, "      <times>");
  for (const LessonTime& time : times) WriteLessonTime(out, time);
  LessonDocLine(out, "      </times>");
  LessonDocLine(out, "    </lesson>");
}

// Each lesson once, at the entry of its first unit in unit-number order.
void WriteLessons(std::string& out) {
  LessonDocLine(out, "  <lessons>");
  int number = 0;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int unit = 1; unit <= model::Working().units; ++unit) {
    if (!IsPlacedExportUnit(unit)) continue;
    ForEachUnitEntry(unit, [&](model::ConstWords e) {
      const int teacher = model::EntryTeacher(e);
      if (teacher == 0 || teacher >= teachers || model::EntryIsPrintable(e) == 0) return;
      const Lesson lesson{teacher, model::EntrySubject(e), CollectEntryGroups(e)};
      const std::vector<LessonTime> times = LessonTimes(lesson);
      if (IsFirstLessonUnit(unit, times)) WriteLesson(out, ++number, lesson, times);
    });
  }
  LessonDocLine(out, "  </lessons>");
}

bool WriteTimetableDocument(std::string& out) {
  LessonDocLine(out, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
  WriteDocumentOpening(out, false);
  out += kLineEnd;
  WriteTimePeriods(out);
  WriteRooms(out);
  WriteSubjects(out);
  WriteTeachers(out);
  WriteClasses(out);
  WriteLessons(out);
  LessonDocLine(out, "</document>");
  return true;
}

}  // namespace

void ExportTimetableXml() {
  if (files::HasIncompletePeriodTimes() != 0 && services::AskContinueById(kStrIncompleteTimes, ' ') != platform::kAnswerYes) return;
  if (files::CheckDuplicateElementTexts(true) != 0) return;
  if (model::BuildBaseTables(true, 0) != 0) return;
  const int choice = RunPideTipoHorExp(0);
  if (choice >= 0) {
    LessonsWithMultipleGroups() = (choice & kMultipleGroupsExported) != 0;
    model::Output().level63Kinds = print::CurrentLevel63Kinds();
    model::Output().termFilter = choice & 0xFF;
    ChooseAndWriteXml(kTimetableXmlKind);
  }
  model::FreeBaseTables(true);
}

void RegisterTimetableXml() { RegisterXmlWriter(kTimetableXmlKind, WriteTimetableDocument); }

}  // namespace interchange

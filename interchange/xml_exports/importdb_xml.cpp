// "Exportar xml para Totedu...": the timetable of the chosen groups as the
// UTF-8 "importdb" database document, rows of seven tables (subjects, rooms,
// time bands, groups, timetable rows, the school period and teachers) with
// only the elements that take part in the chosen groups' placed classes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/print_settings.h"
#include "files/xml_text.h"
#include "interchange/interchange.h"
#include "interchange/xml_exports/importdb_dialog.h"
#include "interchange/xml_exports/xml_document.h"
#include "model/model.h"
#include "model/fields/element_sorting.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/parameter_block.h"
#include "model/relations/multiple_groups.h"
#include "model/working/working_timetable.h"
#include "platform/msgbox.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace interchange {
namespace {

constexpr int kStrNoPlacedClasses = 5393;  // "No hay clases puestas"
constexpr int kStrChooseGroups = 4227;     // "Elija grupos"
constexpr const char* kDayLetters = "LMXJVSD";
constexpr const char* kRowEnd = "\r\n";
constexpr int kFirstRowNumber = 1001;

// The groups chosen for the running export, by index.
std::vector<bool>& ChosenGroups() {
  static std::vector<bool> chosen;
  return chosen;
}

bool IsChosenGroup(int group) {
  return group >= 0 && static_cast<std::size_t>(group) < ChosenGroups().size() && ChosenGroups()[static_cast<std::size_t>(group)];
}

// The chosen groups of the first entry, from this one on, that holds a
// group that is output or chosen.
std::vector<int> CollectSelectedEntryGroups(model::ConstWords entry) {
  std::vector<int> chosen;
  for (const int group : FirstEligibleEntryGroups(entry, [](int g) { return model::IsElementPrintable(model::kGroups, g) != 0 || IsChosenGroup(g); })) {
    if (IsChosenGroup(group)) chosen.push_back(group);
  }
  return chosen;
}

// An entry that gives rows: a teacher other than the placeholder, its
// subject and teacher output, and chosen groups.
bool IsExportedEntry(model::ConstWords entry) {
  const int teacher = model::EntryTeacher(entry);
  return teacher != 0 && teacher < model::ElementCountOfKind(model::kTeachers) && model::EntryIsPrintable(entry) != 0;
}

// The elements the chosen groups' placed classes use.
struct UsedElements {
  std::vector<bool> subjects, rooms, teachers, periods;
  std::vector<int> bands;           // per period: 1, 2, ... for the used ones, 0 the others
  std::vector<int> subjectOrder;    // the used subjects by abbreviation and level
  std::vector<int> subjectNumbers;  // per subject: its number among those of its abbreviation
};

bool IsImportdbRoom(int room) {
  return room != 0 && room < model::ElementCountOfKind(model::kRooms) && model::IsElementPrintable(model::kRooms, room) != 0;
}

// Marks what the classes use; false when no class qualifies.
bool MarkUsedElements(UsedElements& used) {
  used.subjects.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), false);
  used.rooms.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms)), false);
  used.teachers.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), false);
  used.periods.assign(static_cast<std::size_t>(model::PeriodsPerDay()), false);
  bool any = false;
  for (int unit = 1; unit <= model::Working().units; ++unit) {
    if (!IsPlacedExportUnit(unit)) continue;
    const int cell = model::UnitCellInWorkingTimetable(unit);
    ForEachUnitEntry(unit, [&](model::ConstWords e) {
      if (!IsExportedEntry(e) || CollectSelectedEntryGroups(e).empty()) return;
      any = true;
      used.subjects[static_cast<std::size_t>(model::EntrySubject(e))] = true;
      used.teachers[static_cast<std::size_t>(model::EntryTeacher(e))] = true;
      if (IsImportdbRoom(model::EntryRoom(e))) used.rooms[static_cast<std::size_t>(model::EntryRoom(e))] = true;
      used.periods[static_cast<std::size_t>(cell % model::PeriodsPerDay())] = true;
    });
  }
  return any;
}

// The abbreviation with its leading blanks moved to the end.
std::string LeftAlignedAbbreviation(int subject) {
  const model::ConstRecord record = model::SubjectRecord(subject);
  std::string text(reinterpret_cast<const char*>(model::Abbreviation(record)), model::kAbbreviationLength);
  const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
  return text.substr(first) + std::string(first, ' ');
}

// The subjects' order by abbreviation then level (equal ones by index) and
// their numbers within each run of equal abbreviations, worked out apart
// from the data, whose order stays as it is.
void NumberUsedSubjects(UsedElements& used) {
  for (std::size_t subject = 0; subject < used.subjects.size(); ++subject) {
    if (used.subjects[subject]) used.subjectOrder.push_back(static_cast<int>(subject));
  }
  std::vector<std::string> abbreviations(used.subjects.size());
  for (const int subject : used.subjectOrder) abbreviations[static_cast<std::size_t>(subject)] = LeftAlignedAbbreviation(subject);
  std::stable_sort(used.subjectOrder.begin(), used.subjectOrder.end(), [&abbreviations](int a, int b) {
    const int byText = model::CompareTextNoCase(abbreviations[static_cast<std::size_t>(a)].c_str(),
                                                abbreviations[static_cast<std::size_t>(b)].c_str(), model::kAbbreviationLength);
    return byText != 0 ? byText < 0 : model::GetSubjectLevel(a) < model::GetSubjectLevel(b);
  });
  used.subjectNumbers.assign(used.subjects.size(), 0);
  for (std::size_t i = 0; i < used.subjectOrder.size(); ++i) {
    const std::size_t subject = static_cast<std::size_t>(used.subjectOrder[i]);
    const bool continues = i > 0 && abbreviations[static_cast<std::size_t>(used.subjectOrder[i - 1])] == abbreviations[subject];
    used.subjectNumbers[subject] = continues ? used.subjectNumbers[static_cast<std::size_t>(used.subjectOrder[i - 1])] + 1 : 1;
  }
}

void NumberBands(UsedElements& used) {
  int band = 0;
  used.bands.assign(used.periods.size(), 0);
  for (std::size_t p = 0; p < used.periods.size(); ++p) {
    if (used.periods[p]) used.bands[p] = ++band;
  }
}

std::string ImportdbAbbreviation(int kind, int element) {
  return files::TrimmedField(model::Abbreviation(model::ElementRecordAt(kind, element)), model::kAbbreviationLength);
}

std::string ImportdbName(int kind, int element) {
  return files::TrimmedField(model::Name(model::ElementRecordAt(kind, element)), model::kNameLength);
}

std::string SubjectCode(const UsedElements& used, int subject) {
  return ImportdbAbbreviation(model::kSubjects, subject) + std::to_string(used.subjectNumbers[static_cast<std::size_t>(subject)]);
}

std::string BandTimeText(int minutes) {
  char text[8];
  model::FormatMinutesZero(minutes, text);
  return text;
}

using ImportdbColumns = std::vector<std::pair<const char*, std::string>>;

// One row of a table: the columns with their values (code page 1252).
void WriteImportdbRow(std::string& out, const char* table, const ImportdbColumns& columns) {
  out += std::string("    <table name=\"") + table + "\">" + kRowEnd;
  for (const auto& [name, value] : columns) {
    out += std::string("      <column name=\"") + name + "\">";
    files::WriteXmlEscapedUtf8(out, value);
    out += std::string("</column>") + kRowEnd;
  }
  out += std::string("    </table>") + kRowEnd;
}

// The elements of the kind in display order (rooms and teachers without
// their placeholder) that pass the test.
template <typename F>
void ForEachImportdbElement(int kind, F f) {
  const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
  for (int position = first; position < model::ElementCountOfKind(kind); ++position) f(model::ElementAtOrderPosition(kind, position));
}

void WriteTimetableRows(std::string& out, const UsedElements& used) {
  int number = kFirstRowNumber;
  const int periods = model::PeriodsPerDay();
  ForEachImportdbElement(model::kGroups, [&](int group) {
    if (!IsChosenGroup(group)) return;
    const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
    for (int cell = 0; cell < model::Working().cellsPerWeek; ++cell) {
      const int unit = row[cell];
      const int band = used.bands[static_cast<std::size_t>(cell % periods)];
      if (unit <= 0 || band == 0) continue;
      ForEachUnitEntry(unit, [&](model::ConstWords e) {
        if (!IsExportedEntry(e)) return;
        const std::vector<int> groups = CollectSelectedEntryGroups(e);
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) return;
        const int room = model::EntryRoom(e);
        WriteImportdbRow(out, "horarios",
                 {{"horario_cod", std::to_string(number++)},
                  {"professor_cod", ImportdbAbbreviation(model::kTeachers, model::EntryTeacher(e))},
                  {"dia", std::string(1, kDayLetters[cell / periods])},
                  {"franja_cod", std::to_string(band)},
                  {"asignatura_cod", SubjectCode(used, model::EntrySubject(e))},
                  {"aula_cod", IsImportdbRoom(room) ? ImportdbAbbreviation(model::kRooms, room) : std::string()},
                  {"grupo_cod", ImportdbAbbreviation(model::kGroups, group)},
                  {"periodo_cod", "1"}});
      });
    }
  });
}

void WriteTables(std::string& out, const UsedElements& used) {
  for (const int subject : used.subjectOrder) {
    WriteImportdbRow(out, "asignaturas", {{"asignatura_cod", SubjectCode(used, subject)}, {"descripcion", ImportdbName(model::kSubjects, subject)}});
  }
  ForEachImportdbElement(model::kRooms, [&](int room) {
    if (used.rooms[static_cast<std::size_t>(room)]) {
      WriteImportdbRow(out, "aulas", {{"aula_cod", ImportdbAbbreviation(model::kRooms, room)}, {"descripcion", ImportdbName(model::kRooms, room)}});
    }
  });
  for (std::size_t p = 0; p < used.bands.size(); ++p) {
    if (used.bands[p] == 0) continue;
    const std::string start = BandTimeText(model::ParameterWord(model::kPeriodStartOffset + 2 * static_cast<int>(p)));
    const std::string end = BandTimeText(model::ParameterWord(model::kPeriodEndOffset + 2 * static_cast<int>(p)));
    WriteImportdbRow(out, "franjas",
             {{"franja_cod", std::to_string(used.bands[p])}, {"descripcion", start + " a " + end}, {"horadesde", start + ":00"}, {"horahasta", end + ":00"}});
  }
  ForEachImportdbElement(model::kGroups, [&](int group) {
    if (IsChosenGroup(group)) WriteImportdbRow(out, "grupos", {{"grupo_cod", ImportdbAbbreviation(model::kGroups, group)}, {"descripcion", ImportdbName(model::kGroups, group)}});
  });
  WriteTimetableRows(out, used);
  const ExportPeriodTexts& period = ExportPeriod();
  WriteImportdbRow(out, "periodos",
           {{"periodo_cod", "1"},
            {"descripcion", files::TrimmedField(reinterpret_cast<const std::uint8_t*>(period.description.data()), static_cast<int>(period.description.size()))},
            {"desdefecha", period.fromDate},
            {"hastafecha", period.toDate}});
  ForEachImportdbElement(model::kTeachers, [&](int teacher) {
    if (used.teachers[static_cast<std::size_t>(teacher)]) {
      WriteImportdbRow(out, "profesores", {{"professor_cod", ImportdbAbbreviation(model::kTeachers, teacher)}, {"nombre", ImportdbName(model::kTeachers, teacher)}});
    }
  });
}

bool WriteImportdbDocument(std::string& out) {
  UsedElements used;
  if (!MarkUsedElements(used)) {
    services::ShowErrorById(kStrNoPlacedClasses);
    return false;
  }
  NumberUsedSubjects(used);
  NumberBands(used);
  out += "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n";
  WriteDocumentOpening(out, true);
  out += kRowEnd;
  out += std::string("  <database name=\"importdb\">") + kRowEnd;
  WriteTables(out, used);
  out += std::string("  </database>") + kRowEnd;
  out += std::string("</document>") + kRowEnd;
  return true;
}

// Some period of the day ends at or before its start.
bool SomePeriodLacksGeneralTimes() {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (model::ParameterWord(model::kPeriodEndOffset + 2 * p) <= model::ParameterWord(model::kPeriodStartOffset + 2 * p)) return true;
  }
  return false;
}

// The group choice, every group but the multiple ones offered as chosen;
// false when cancelled.
bool ChooseExportedGroups() {
  std::uint8_t* marks = model::ElementMarkArray();
  const int groups = model::ElementCountOfKind(model::kGroups);
  for (int g = 0; g < groups; ++g) {
    marks[g] = static_cast<std::uint8_t>(model::IsMultipleGroup(g) != 0 ? ui::kMarkOffered : ui::kMarkOffered | ui::kMarkChosen);
  }
  if (ui::RunHazSelImpresion(services::ShellState().mainWindow, services::LoadResString(kStrChooseGroups), ui::kKeepMarks, model::kGroups) < 0) {
    return false;
  }
  ChosenGroups().assign(static_cast<std::size_t>(groups), false);
  for (int g = 0; g < groups; ++g) ChosenGroups()[static_cast<std::size_t>(g)] = (marks[g] & ui::kMarkChosen) != 0;
  return true;
}

}  // namespace

void ExportImportdbXml() {
  if (SomePeriodLacksGeneralTimes() && services::AskContinueById(kStrIncompleteTimes, ' ') != platform::kAnswerYes) return;
  if (files::CheckDuplicateElementTexts(false) != 0) return;
  if (model::BuildBaseTables(true, 0) != 0) return;
  if (RunPideTipoHorTotedu() >= 0 && ChooseExportedGroups()) {
    model::Output().level63Kinds = print::CurrentLevel63Kinds();
    model::Output().termFilter = files::PrintTerm();
    ChooseAndWriteXml(kImportdbXmlKind);
  }
  ChosenGroups().clear();
  model::FreeBaseTables(true);
}

void RegisterImportdbXml() { RegisterXmlWriter(kImportdbXmlKind, WriteImportdbDocument); }

}  // namespace interchange

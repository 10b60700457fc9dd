// "Comparar horarios...": the classes of the other timetable looked up in the
// open one teacher by teacher and cell by cell, and the other way round; the
// subjects, groups, rooms and teachers of every class found in one timetable
// only are marked, keep selection mark 0 and have their timetables printed.
#include <array>
#include <optional>
#include <vector>

#include "files/files.h"
#include "files/other_timetable.h"
#include "model/model.h"
#include "print/command_tables.h"
#include "print/print.h"
#include "print/print_state.h"
#include "reports/listed_records.h"
#include "reports/timetable_comparison.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace reports {
namespace {

constexpr int kStrMoreData = 7341;   // "El horario a comparar tiene más datos que el actual"
constexpr int kStrMoreUnits = 7342;  // "El horario a comparar tiene más unidades que el actual"
constexpr int kStrOtherWeek = 7343;  // "El horario a comparar tiene distinto número de días u horas"

// One byte per element index: bit k set when the element of kind k differs.
using DifferenceMarks = std::array<std::uint8_t, model::kElementMarkArraySize>;

struct ComparedWeek {
  int days = 0;
  int periods = 0;
  int cells = 0;
  int teachers = 0;
  std::vector<std::uint8_t> matched;  // teachers x cells: the class is in both timetables
  DifferenceMarks differs{};
};

void MarkElement(DifferenceMarks& marks, int kind, int element) {
  if (element >= 0 && element < static_cast<int>(marks.size())) marks[static_cast<std::size_t>(element)] |= 1 << kind;
}

void MarkEntryElements(const ListedEntry& entry, DifferenceMarks& marks) {
  MarkElement(marks, model::kSubjects, ListedSubject(entry));
  MarkElement(marks, model::kTeachers, ListedTeacher(entry));
  MarkElement(marks, model::kRooms, ListedRoom(entry));
  for (int group : entry.groups) MarkElement(marks, model::kGroups, group);
}

bool SameClass(const ListedEntry& a, const ListedEntry& b) {
  return ListedSubject(a) == ListedSubject(b) && ListedRoom(a) == ListedRoom(b) &&
         ListedTeacher(a) == ListedTeacher(b) && a.groups == b.groups;
}

// The cell of a placement word, or -1 when the unit is not placed or the
// placement lies outside the week.
int CellOfComparedPlacement(const ComparedWeek& week, int header) {
  if (!model::IsPlacedHeader(header)) return -1;
  const int placement = model::PlacementOfHeader(header);
  const int day = model::DayOfPlacement(placement);
  const int period = model::PeriodOfPlacement(placement);
  if (day >= week.days || period >= week.periods) return -1;
  return day * week.periods + period;
}

// The open timetable's unit records, 1-based through index n - 1.
std::vector<ListedRecord> OwnUnitRecords() {
  const std::vector<std::uint8_t>& table = model::Model().registry.tables[model::kUnitTable];
  return ListRecords(ListBytes(table));
}

const ListedRecord* OwnUnitAt(const std::vector<ListedRecord>& own, int unit) {
  return unit >= 1 && unit <= static_cast<int>(own.size()) ? &own[static_cast<std::size_t>(unit - 1)] : nullptr;
}

int OwnUnitOfTeacherAt(const ComparedWeek& week, int teacher, int cell) {
  if (teacher <= 0 || teacher >= week.teachers || cell < 0 || cell >= week.cells) return 0;
  return model::GetElementTimetableRow(model::kTeachers, teacher)[cell];
}

// Each class of the other timetable either matches one of the open
// timetable's unit at its teacher's cell or marks its elements.
void CompareOtherClasses(ComparedWeek& week, const std::vector<ListedRecord>& other,
                         const std::vector<ListedRecord>& own) {
  for (const ListedRecord& unit : other) {
    if ((unit.head & model::kUnitInvalidBit) != 0) continue;
    const int cell = CellOfComparedPlacement(week, unit.head);
    if (cell < 0) continue;
    for (const ListedEntry& entry : unit.entries) {
      const int teacher = ListedTeacher(entry);
      if (teacher == 0) continue;
      const ListedRecord* mine = OwnUnitAt(own, OwnUnitOfTeacherAt(week, teacher, cell));
      bool found = false;
      if (mine != nullptr) {
        for (const ListedEntry& candidate : mine->entries) found = found || SameClass(candidate, entry);
      }
      if (found) {
        week.matched[static_cast<std::size_t>(teacher * week.cells + cell)] = 1;
      } else {
        MarkEntryElements(entry, week.differs);
      }
    }
  }
}

// Each class of the open timetable that no class of the other matched.
void MarkUnmatchedOwnClasses(ComparedWeek& week, const std::vector<ListedRecord>& own) {
  for (int teacher = 1; teacher < week.teachers; ++teacher) {
    for (int cell = 0; cell < week.cells; ++cell) {
      if (week.matched[static_cast<std::size_t>(teacher * week.cells + cell)] != 0) continue;
      const ListedRecord* unit = OwnUnitAt(own, OwnUnitOfTeacherAt(week, teacher, cell));
      if (unit == nullptr) continue;
      for (const ListedEntry& entry : unit->entries) {
        if (ListedTeacher(entry) != teacher) continue;
        MarkEntryElements(entry, week.differs);
        break;
      }
    }
  }
}

// The refusals before anything is marked: another week, elements the open
// timetable lacks, more units.
bool OtherTimetableFits(const files::OtherTimetable& other) {
  if (other.ParameterWord(0) != model::DayCount() || other.ParameterWord(1) != model::PeriodsPerDay()) {
    services::ShowErrorById(kStrOtherWeek);
    return false;
  }
  const files::ElementNumberMaxima& used = other.measure.maxima;
  const std::array<int, 4> highest = {used.subject, used.group, used.room, used.teacher};
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    if (highest[static_cast<std::size_t>(kind)] >= model::ElementCountOfKind(kind)) {
      services::ShowErrorById(kStrMoreData);
      return false;
    }
  }
  if (other.Count(model::kCountUnits) > model::UnitCount()) {
    services::ShowErrorById(kStrMoreUnits);
    return false;
  }
  return true;
}

// Selection mark 0 of every element: set where it differs, cleared elsewhere.
void SetSelectionMarks(const DifferenceMarks& differs) {
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    for (int element = 0; element < model::ElementCountOfKind(kind); ++element) {
      model::SetElementMarkBit(0, element, kind, differs[static_cast<std::size_t>(element)] & (1 << kind));
    }
  }
}

// The timetables of each kind with its differing elements chosen.
void PrintDifferingTimetables(const DifferenceMarks& differs) {
  services::PrintEngine().preview = 0;
  services::PrintEngine().copies = 1;
  const platform::WindowHandle owner = services::ShellState().mainWindow;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    std::uint8_t* marks = model::ElementMarkArray();
    for (std::size_t e = 0; e < differs.size(); ++e) {
      marks[e] = (differs[e] & (1 << kind)) != 0 ? print::kMarkChoosable | print::kMarkOutput : print::kMarkChoosable;
    }
    if (kind == model::kRooms || kind == model::kTeachers) marks[0] = 0;
    print::RunTimetablePrint(owner, kind, print::kChosenTimetables);
  }
  services::PrintEngine().preview = 0;
}

void CompareWithBuiltTables(const files::OtherTimetable& other) {
  ComparedWeek week;
  week.days = model::DayCount();
  week.periods = model::PeriodsPerDay();
  week.cells = model::CellsPerWeek();
  week.teachers = model::ElementCountOfKind(model::kTeachers);
  week.matched.assign(static_cast<std::size_t>(week.teachers * week.cells), 0);
  const std::vector<ListedRecord> own = OwnUnitRecords();
  const auto otherUnits = std::span<const std::uint8_t>(other.image).subspan(other.measure.starts[model::kUnitTable],
                                                                             other.measure.lengths[model::kUnitTable]);
  CompareOtherClasses(week, ListRecords(otherUnits), own);
  MarkUnmatchedOwnClasses(week, own);
  // The first room and the first teacher stand for none.
  week.differs[0] &= static_cast<std::uint8_t>(~((1 << model::kRooms) | (1 << model::kTeachers)));
  SetSelectionMarks(week.differs);
  PrintDifferingTimetables(week.differs);
}

}  // namespace

void CompareTimetablesCommand() {
  const std::optional<files::OtherTimetable> other = files::ReadOtherTimetable(services::ShellState().mainWindow);
  if (!other || !OtherTimetableFits(*other)) return;
  print::LastCommandKind() = print::kComparisonCommand;
  if (model::BuildPlacementTables(2, 0) == 0) CompareWithBuiltTables(*other);
  print::ReleaseCommandTables();
}

}  // namespace reports

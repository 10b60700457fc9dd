// "Buscar elemento...", "Buscar fecha...", "Buscar tipo..." and the searches
// of records with a fault, from the cursor's row of the substitutions list.
#include "substitutions/substitution_searches.h"

#include <algorithm>

#include "model/model.h"
#include "services/message_boxes.h"
#include "substitutions/record_faults.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_types.h"
#include "substitutions/substitutions_window.h"
#include "ui/date_dialog.h"
#include "ui/element_chooser.h"

namespace substitutions {
namespace {

constexpr int kStrSearchedNotFound = 181;            // "No se ha encontrado el dato"
constexpr int kStrSearchShowSubjects = 4722;       // "Pulse May+F2 para ver asignaturas..."
constexpr int kStrSearchShowRooms = 182;           // "Pulse Ctr+F2 para ver aulas..."
constexpr int kStrSearchShowFreePeriods = 4723;    // "Pulse May+Ctr+F2 para ver horas sin clase..."
constexpr int kCmdSearchDuplicateAbsence = 3392;
constexpr int kCmdSearchWithoutClass = 3393;
constexpr int kCmdSearchAbsentSubstitute = 3394;
constexpr int kCmdSearchEmptyNeed = 3395;
constexpr int kCmdSearchNonSubstitute = 3396;
constexpr int kCmdSearchDuplicateSubstitute = 3397;
constexpr int kCmdSearchType = 3398;
constexpr int kSearchFirstPeriodColumn = 3;
constexpr int kSearchAbsentColumn = 1;
constexpr int kSearchTypeColumn = 2;

struct SearchAnswer {
  int position = -1;
  int column = 0;
};

int SearchCursorColumn() {
  const ui::ListViewState& v = SubstitutionsWindow().view;
  return v.firstColumn + std::max(v.cursorColumn, 0);
}

bool SearchCellShows(const SubstitutionCell& cell, int kind, int element) {
  switch (cell.kind) {
    case kCellSubject: return kind == model::kSubjects && cell.subject == element;
    case kCellGroup:
    case kCellExcursionGroup: return kind == model::kGroups && cell.group == element;
    case kCellRoom: return kind == model::kRooms && cell.room == element;
    case kCellSubstitute: return kind == model::kTeachers && cell.teacher == element;
    case kCellAbsent: return kind == model::kTeachers && cell.absent == element;
    default: return false;
  }
}

void ShowSearchAnswer(const SearchAnswer& found) {
  if (found.position < 0) {
    services::ShowNoticeById(kStrSearchedNotFound);
    return;
  }
  PutSubstitutionCursor(found.position, found.column);
}

// The rows from the cursor's date forward, or back (from the row before it
// when the cursor is in the first cell), up to the first of the date asked.
bool SearchRowsForDate(int row, SearchAnswer& found) {
  SubstitutionsSession& run = SubstitutionsRun();
  const std::uint32_t date = ui::AskDate(SubstitutionsWindow().window, run.searchDate, true);
  if (date == 0) return false;
  run.searchDate = date;
  const bool backward = ui::DateSearchBackwards();
  const int step = backward ? -1 : 1;
  for (int r = backward ? (SearchCursorColumn() == 0 ? row - 1 : row) : row + 1; r >= 0 && r < SubstitutionListLength(); r += step) {
    if (model::RecordDate(model::GetSubstitutionRecord(SubstitutionAt(r))) == date) {
      found = {r, 0};
      break;
    }
  }
  return true;
}

// The element chosen in the search dialog, from the cursor's cell in its
// row and from the ends of the other rows.
bool SearchRowsForElement(int row, SearchAnswer& found) {
  if (ui::ChooseSearchItem(SubstitutionsWindow().window, ui::kSearchShowsBackwards) < 0) return false;
  const ui::SearchChoice choice = ui::ElementSearch();
  if (choice.item > model::kTeachers || choice.element < 0) return false;
  if (choice.item == model::kSubjects && (SubstitutionViewFlags() & kViewSubjects) == 0) {
    services::ShowErrorById(kStrSearchShowSubjects);
    return false;
  }
  if (choice.item == model::kRooms && (SubstitutionViewFlags() & kViewRooms) == 0) {
    services::ShowNoticeById(kStrSearchShowRooms);
    return false;
  }
  const int step = choice.backwards ? -1 : 1;
  for (int r = row; r >= 0 && r < SubstitutionListLength(); r += step) {
    const int record = SubstitutionAt(r);
    const int start = r == row ? SearchCursorColumn() + 1 : (choice.backwards ? SubstitutionRowLength(record) + 1 : 0);
    const int column = FindElementInRecordColumns(record, choice.item, choice.element, start, choice.backwards);
    if (column > 0) {
      found = {r, column - 1};
      break;
    }
  }
  return true;
}

// The first period from `first` on where the record shows the command's
// fault; -1 when none.
int SearchedFaultPeriod(int command, int record, int first) {
  switch (command) {
    case kCmdSearchWithoutClass: return FindSubstituteWithoutClass(record, first);
    case kCmdSearchAbsentSubstitute: return FindAbsentSubstitute(record, first);
    case kCmdSearchEmptyNeed: return FindEmptyNeed(record, first);
    case kCmdSearchNonSubstitute: return FindNonSubstituteSubstitute(record, first);
    case kCmdSearchDuplicateSubstitute: return FindDuplicateSubstitute(record, first);
    default: return -1;
  }
}

// The period's cell after its subject (its substitute): a search goes on
// from there to the next period.
int SubstituteColumnOfPeriod(int record, int period) {
  const int first = CountColumnsToPeriod(record, period);
  return SubstitutionCellAt(record, first).kind == kCellSubject ? first + 1 : first;
}

// The column of the record's row that shows what the command looks for;
// -1 when the record does not have it.
int SearchedColumnOfRecord(int command, int record, int firstPeriod, int type) {
  if (command == kCmdSearchDuplicateAbsence) return FindDuplicateAbsence(record) >= 0 ? kSearchAbsentColumn : -1;
  if (command == kCmdSearchType) return model::RecordType(model::GetSubstitutionRecord(record)) == type ? kSearchTypeColumn : -1;
  const int period = SearchedFaultPeriod(command, record, firstPeriod);
  return period >= 0 ? SubstituteColumnOfPeriod(record, period) : -1;
}

}  // namespace

int FindElementInRecordColumns(int record, int kind, int element, int start, bool backward) {
  int found = 0;
  for (int column = 1;; ++column) {
    const SubstitutionCell cell = SubstitutionCellAt(record, column - 1);
    if (cell.kind == kCellNone || (!backward && found > 0) || (backward && column >= start)) break;
    if (SearchCellShows(cell, kind, element) && (backward || column > start)) found = column;
  }
  return found;
}

int CountColumnsToPeriod(int record, int period) {
  int column = kSearchFirstPeriodColumn;
  for (;; ++column) {
    const SubstitutionCell cell = SubstitutionCellAt(record, column);
    if (cell.kind == kCellNone || cell.period == period) return column;
  }
}

void SearchElementOrDate(int row, bool dateSearch) {
  SearchAnswer found;
  if (dateSearch ? SearchRowsForDate(row, found) : SearchRowsForElement(row, found)) ShowSearchAnswer(found);
}

void SearchSubstitutions(int row, int command) {
  if ((SubstitutionViewFlags() & kViewPeriodsWithoutClass) == 0) {
    services::ShowErrorById(kStrSearchShowFreePeriods);
    return;
  }
  const SubstitutionCell cell = CursorCell();
  const int firstPeriod = std::max(cell.kind == kCellSubject ? cell.period : cell.period + 1, 0);
  const int column = SearchCursorColumn();
  int start = row;
  int type = 0;
  if (command == kCmdSearchDuplicateAbsence && column > 0) start = row + 1;
  if (command == kCmdSearchType) {
    const int chosen = ChooseSubstitutionType(SubstitutionsWindow().window, std::min(cell.type, kExcursionTypeLine), true);
    if (chosen < 0) return;
    type = chosen >= kExcursionTypeLine ? model::kExcursionType : chosen;
    if (column > 1) start = row + 1;
  }
  SearchAnswer found;
  for (int r = std::max(start, 0); r < SubstitutionListLength(); ++r) {
    const int at = SearchedColumnOfRecord(command, SubstitutionAt(r), r == row ? firstPeriod : 0, type);
    if (at >= 0) {
      found = {r, at};
      break;
    }
  }
  ShowSearchAnswer(found);
}

}  // namespace substitutions

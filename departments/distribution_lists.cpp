// The rows of the five lists of the distribution window: the department
// pick list, the department and teacher grids, the no-department grid and
// the foreign subjects list. Each row is a leading character (so typing a
// letter finds it) and its row key; the key also rides as the item data
// (key, and the department of a level row above bit 16).
#include <algorithm>
#include <string>
#include <vector>

#include "departments/distribution_parts.h"
#include "departments/distribution_searches.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "ui/element_list.h"

namespace departments {
namespace {

constexpr int kDepartmentDataShift = 16;
// A row key must fit in 16 bits, because RowKeyAt takes these bits back as the key and reads what
// lies above them as the department.
constexpr int kKeyMask = 0xFFFF;
// Caps the count kept for a teacher in SetDistributionScrollRanges, so teacher rows never push a
// scroll range past 255.
constexpr int kMaxCountedPairs = 255;

// An empty label or abbreviation gives a zero byte; it becomes a blank, so the row text does not
// begin with a string end. Other characters are converted because the list takes UTF-8.
std::string Leading(char c) { return platform::Utf8From1252(std::string(1, c == 0 ? ' ' : c)); }

char FirstOfDepartmentText(int department) {
  char text[96] = {};
  model::DepartmentText(department, text);
  return text[0];
}

char FirstOfAbbreviation(int kind, int element) {
  return static_cast<char>(model::ElementRecordAt(kind, element)[model::kAbbreviationOffset]);
}

// A department of 0 or more goes into both the text and the item data. Department 3 adds 3 << 16 =
// 196608 to the key; without a department the upper bits stay zero.
void AddRow(platform::WindowHandle list, char leading, int key, int department = -1) {
  std::string text = Leading(leading) + std::to_string(key);
  std::intptr_t data = key;
  if (department >= 0) {
    text += " " + std::to_string(department);
    data |= static_cast<std::intptr_t>(department) << kDepartmentDataShift;
  }
  platform::ListAddItem(list, text, data);
}

// One of four things is enough to give a department its pick row: hours, a label, a teacher or a
// subject. The label does not count for the fictitious level, which needs one of the other three.
bool DepartmentHasUse(int department) {
  if (model::DepartmentHours(department) != 0) return true;
  if (department != model::kFictitiousLevel && model::LabelAt(model::kTeachers, department)[0] != 0) return true;
  // The teacher scan starts at 1, the subject scan below at 0.
  for (int t = 1; t < model::ElementCount(model::kCountTeachers); ++t) {
    if (model::GetTeacherLevel(t) == department) return true;
  }
  for (int s = 0; s < model::ElementCount(model::kCountSubjects); ++s) {
    if (model::GetSubjectDepartment(s) == department) return true;
  }
  return false;
}

// The levels of the subjects of the department's pairs, ascending.
std::vector<int> LevelsOfDepartment(int department) {
  // One flag per level removes duplicates and gives the ascending order without a sort.
  std::vector<bool> present(model::kDepartmentSlots, false);
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const int subject = model::PairSubject(i);
    // A pair whose subject number lies past the subject count is left out, since there is no such
    // subject to ask for a level.
    if (model::OwnerDepartment(model::PairOwner(i)) != department || subject >= model::ElementCount(model::kCountSubjects)) continue;
    present[model::GetSubjectLevel(subject)] = true;
  }
  std::vector<int> levels;
  for (int k = 0; k < model::kDepartmentSlots; ++k) {
    if (present[k]) levels.push_back(k);
  }
  return levels;
}

// A level can occur under several departments, so its row carries the department apart from the
// key. The total row needs no such extra, as its key already contains the department.
void AddDepartmentBody(platform::WindowHandle list, int department) {
  for (int level : LevelsOfDepartment(department)) AddRow(list, 'N', kLevelRowBase + level, department);
  AddRow(list, 'T', kTotalRowBase + department);
}

// Empties a list and refills it, keeping its top row and its selected row.
template <typename Fill>
void Refill(platform::WindowHandle list, Fill fill) {
  if (list == platform::kNoWindow) return;
  // Both positions must be read before the reset, which empties the list they refer to.
  const int top = platform::ListTopIndex(list);
  const int selected = platform::ListCurrent(list);
  platform::ListReset(list);
  fill(list);
  const int count = platform::ListCount(list);
  if (count > 0) {
    // The selection is kept by row number, not by key, and is cut to the new length: row 9 of a
    // list refilled with 6 rows becomes row 5. With nothing selected before, nothing is selected
    // after.
    if (selected >= 0) platform::SetListCurrent(list, std::min(selected, count - 1));
    platform::SetListTopIndex(list, std::min(std::max(top, 0), count - 1));
  }
  platform::RedrawList(list);
}

std::vector<int> SelectedPickDepartments() {
  const platform::WindowHandle pick = DistributionWindow().pickList;
  std::vector<int> departments;
  for (int item : platform::ListSelectedItems(pick)) {
    // The key test drops the total row, whose key is kPickTotalRow, and the -1 that RowKeyAt gives
    // for an item out of range.
    const int key = RowKeyAt(pick, item).key;
    if (key >= 0 && key < kPickTotalRow) departments.push_back(key);
  }
  return departments;
}

void RepairAllOwnerWords() {
  for (int i = 0; i < model::DistributionPairCount(); ++i) model::RepairPairOwner(i);
}

// Subjects of the foreign list: 1 marked, 2 marked and involved.
std::vector<std::uint8_t> ForeignMarks() {
  const int subjects = model::ElementCount(model::kCountSubjects);
  std::vector<std::uint8_t> marks(subjects, 0);
  const int highlighted = HighlightedDepartment();
  // The value packs a department in its low seven bits and a flag in bit 7: 0x85 means department
  // 5 with its subjects first, 0x05 the same department without that. A negative value means none,
  // and the department cut from it below is then not used.
  const bool involvedFirst = highlighted >= 0 && (highlighted & 0x80) != 0;
  const int department = highlighted & 0x7F;
  for (int s = 0; s < subjects; ++s) {
    // Subjects with a department number above 62 are listed even when no pair uses them.
    if (model::GetSubjectDepartment(s) > 62) marks[s] = 1;
  }
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const int s = model::PairSubject(i);
    if (s >= subjects) continue;
    const int pairDepartment = model::OwnerDepartment(model::RepairPairOwner(i));
    const int own = model::OwnDepartmentOf(s);
    // The maximum keeps a 2 that an earlier pair of the same subject has already earned.
    if (pairDepartment != own) marks[s] = std::max<std::uint8_t>(marks[s], 1);
    // Either side counts as involved: with department 7 highlighted, a subject of department 4
    // that has a pair in 7 gets 2, and so does a subject of 7 with a pair in 4.
    if (marks[s] != 0 && involvedFirst && (own == department || pairDepartment == department)) marks[s] = 2;
  }
  // The pair loop raises only subjects that have a pair. This pass raises those marked by their
  // department number alone.
  if (involvedFirst) {
    for (int s = 0; s < subjects; ++s) {
      if (marks[s] == 1 && model::OwnDepartmentOf(s) == department) marks[s] = 2;
    }
  }
  return marks;
}

}  // namespace

// An item out of range gives key -1 and department -1, which callers test instead of checking the
// index themselves. Only level rows get a department here; for heading and total rows it is still
// inside the key.
RowKey RowKeyAt(platform::WindowHandle list, int item) {
  if (item < 0 || item >= platform::ListCount(list)) return {};
  const std::intptr_t data = platform::ListItemData(list, item);
  const int key = static_cast<int>(data & kKeyMask);
  const int department = key >= kLevelRowBase && key < kHeadingRowBase ? static_cast<int>(data >> kDepartmentDataShift) : -1;
  return {key, department};
}

std::uint64_t ChosenDepartments() {
  std::uint64_t set = 0;
  // Department d is bit d, so departments 0 and 3 give 1 + 8 = 9. The one is widened before the
  // shift because departments past 31 do not fit in an int.
  for (int d : SelectedPickDepartments()) set |= std::uint64_t{1} << d;
  return set;
}

// Rebuilds the rows from the model and selects again the departments of the stored set. The count
// and last item kept in the window state are set along with the selection, since
// OnPickListSelectionChange compares against that count.
void FillPickList() {
  DistributionWindowState& w = DistributionWindow();
  const std::uint64_t chosen = model::DepartmentSet(model::kChosenDepartmentsOffset);
  platform::ListReset(w.pickList);
  w.selectedDepartments = 0;
  w.lastSelectedItem = -1;
  for (int d = 0; d < model::kNoDepartment; ++d) {
    if (!DepartmentHasUse(d)) continue;
    AddRow(w.pickList, FirstOfDepartmentText(d), d);
    if (!model::DepartmentInSet(chosen, d)) continue;
    // The row just added is taken to be the last one, so the list must append and not sort.
    const int item = platform::ListCount(w.pickList) - 1;
    platform::SetListSelected(w.pickList, item, true);
    ++w.selectedDepartments;
    w.lastSelectedItem = item;
  }
  // Writes the set back from the rows actually selected, so a chosen department that no longer has
  // a row drops out of it.
  StoreDepartmentSelection();
  // The total must stay the last row: OnPickListSelectionChange finds it at count - 1 and
  // BuildNoDepartmentList stops one row short of the end.
  AddRow(w.pickList, 'T', kPickTotalRow);
  ui::ElementLists().shift = {};
}

void StoreDepartmentSelection() {
  model::SetDepartmentSet(model::kChosenDepartmentsOffset, ChosenDepartments());
}

// Collects the teacher rows of the selected departments once, then places them by view: under each
// department's total in grid 26 when combined, otherwise in grid 32 under headings of their own.
void BuildDepartmentLists() {
  DistributionWindowState& w = DistributionWindow();
  const bool combined = CombinedView();
  const platform::WindowHandle teacherList = combined ? w.grids[kGrid26] : w.grids[kGrid32];
  const std::vector<int> departments = SelectedPickDepartments();
  std::vector<std::pair<int, int>> teacherRows;  // (key, department) in order
  for (int d : departments) {
    for (int position = 1; position < model::ElementCount(model::kCountTeachers); ++position) {
      const int t = model::ElementAtOrderPosition(model::kTeachers, position);
      if (model::GetTeacherLevel(t) == d) teacherRows.push_back({t, d});
    }
    // Added even when no teacher was found, so each selected department has a teachers' total.
    // WalkDepartmentNotePlaces relies on that row to end the department.
    teacherRows.push_back({kTeachersTotalRowBase + d, d});
  }
  const auto addTeachers = [&](platform::WindowHandle list, int department) {
    for (const auto& [key, d] : teacherRows) {
      if (d != department) continue;
      // Teacher numbers and total keys share one column of pairs; the base tells them apart.
      if (key >= kTeachersTotalRowBase) AddRow(list, 'T', key);
      else AddRow(list, FirstOfAbbreviation(model::kTeachers, key), key);
    }
  };
  Refill(w.grids[kGrid26], [&](platform::WindowHandle list) {
    for (int d : departments) {
      AddRow(list, FirstOfDepartmentText(d), kHeadingRowBase + d);
      AddDepartmentBody(list, d);
      if (combined) addTeachers(list, d);
    }
  });
  if (combined) {
    // The teacher grid is emptied, as its rows now stand in grid 26.
    Refill(w.grids[kGrid32], [](platform::WindowHandle) {});
    return;
  }
  Refill(teacherList, [&](platform::WindowHandle list) {
    for (int d : departments) {
      AddRow(list, FirstOfDepartmentText(d), kHeadingRowBase + d);
      addTeachers(list, d);
    }
  });
}

void BuildNoDepartmentList() {
  DistributionWindowState& w = DistributionWindow();
  // The repair comes first because LevelsOfDepartment reads the owner words as they are stored.
  RepairAllOwnerWords();
  const std::uint64_t teacherless = model::DepartmentSet(model::kTeacherlessDepartmentsOffset);
  std::vector<int> departments = {model::kNoDepartment};
  // Reads the rows of the pick list, so that list must be filled before. The bound leaves out the
  // total row and is also right for an empty list.
  for (int item = 0; item + 1 < platform::ListCount(w.pickList); ++item) {
    const int d = RowKeyAt(w.pickList, item).key;
    // A department joins the no-department row only when it has no teachers and is also in the
    // stored teacherless set.
    if (d >= 0 && d < kPickTotalRow && model::CountTeachersOfDepartment(d) == 0 && model::DepartmentInSet(teacherless, d)) {
      departments.push_back(d);
    }
  }
  Refill(w.grids[kGrid28], [&](platform::WindowHandle list) {
    for (int d : departments) {
      AddRow(list, d == model::kNoDepartment ? 'S' : FirstOfDepartmentText(d), kHeadingRowBase + d);
      AddDepartmentBody(list, d);
    }
  });
}

void BuildForeignSubjectList() {
  DistributionWindowState& w = DistributionWindow();
  const std::vector<std::uint8_t> marks = ForeignMarks();
  const bool dataOrder = services::pref::AnyBit(kPrefOrderBits, kDataOrderBit);
  std::vector<int> rows;
  // Mark 2 goes first, so the subjects involved with the highlighted department head the list.
  // passStart keeps the sorting of the second pass from mixing into them.
  for (int pass = 2; pass >= 1; --pass) {
    const std::size_t passStart = rows.size();
    for (int position = 0; position < static_cast<int>(marks.size()); ++position) {
      const int s = model::ElementAtOrderPosition(model::kSubjects, position);
      if (s < 0 || s >= static_cast<int>(marks.size()) || marks[s] != pass) continue;
      auto at = rows.end();
      if (!dataOrder) {
        // Inserts before the first subject of a higher department: after departments 3 and 5,
        // another 3 goes between them. Equal departments thus keep their order positions.
        at = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(passStart), rows.end(),
                          [s](int other) { return model::GetSubjectDepartment(other) > model::GetSubjectDepartment(s); });
      }
      rows.insert(at, s);
    }
  }
  Refill(w.grids[kGrid30], [&](platform::WindowHandle list) {
    AddRow(list, 'A', kForeignHeadingRow);
    for (int s : rows) AddRow(list, FirstOfAbbreviation(model::kSubjects, s), s);
    AddRow(list, 'T', kForeignTotalRow);
  });
}

// The pick list is not refilled here; its present rows and selection decide which departments the
// grids show.
void RebuildAllLists() {
  BuildDepartmentLists();
  BuildNoDepartmentList();
  BuildForeignSubjectList();
  SetDistributionScrollRanges();
}

void SetDistributionScrollRanges() {
  DistributionWindowState& w = DistributionWindow();
  if (w.window == platform::kNoWindow) return;
  // Indexed by teacher number; entry 0 stays unused, as owners without a teacher are skipped.
  std::vector<int> teacherPairs(model::ElementCount(model::kCountTeachers) + 1, 0);
  int mostOfTeacher = 0;
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const int t = model::OwnerTeacher(model::PairOwner(i));
    if (t == 0 || t >= static_cast<int>(teacherPairs.size())) continue;
    teacherPairs[t] = std::min(teacherPairs[t] + 1, kMaxCountedPairs);
    mostOfTeacher = std::max(mostOfTeacher, teacherPairs[t]);
  }
  int mostOfLevel = 0;
  // Goes over all departments, not just the selected ones, so the ranges do not depend on the
  // selection.
  for (int d = 0; d <= model::kNoDepartment; ++d) {
    for (int level : LevelsOfDepartment(d)) mostOfLevel = std::max(mostOfLevel, model::LevelRowCounts(d, level, w.scratch, nullptr));
  }
  const int pickRows = platform::ListCount(w.pickList);
  // In the combined view the first grid also holds teacher rows, so it needs the longer of the
  // two: with 7 cells in a level and 12 for a teacher it ends at 12, otherwise at 7.
  const std::array<int, kGridCount> ends = {CombinedView() ? std::max(mostOfLevel, mostOfTeacher) : mostOfLevel, mostOfLevel,
                                            mostOfTeacher, pickRows};
  for (int grid = 0; grid < kGridCount; ++grid) {
    GridView& v = w.views[grid];
    v.rangeEnd = ends[grid];
    // A column left beyond a shortened range is pulled back before the bar is set: column 9 with
    // an end of 6 becomes 6.
    v.firstColumn = std::clamp(v.firstColumn, 0, v.rangeEnd);
    platform::SetScrollControl(w.scrollBars[grid], 0, v.rangeEnd, 1, v.firstColumn);
  }
}

// For changes that leave the rows as they are: nothing is rebuilt.
void RepaintDistributionLists() {
  DistributionWindowState& w = DistributionWindow();
  platform::InvalidateWindow(w.pickList);
  for (platform::WindowHandle grid : w.grids) platform::InvalidateWindow(grid);
  ShowCursorNotes();
}

void OnPickListSelectionChange() {
  DistributionWindowState& w = DistributionWindow();
  const int caret = platform::ListCaret(w.pickList);
  const int total = platform::ListCount(w.pickList) - 1;
  // The total row may not stay selected. It is cleared before the shift range is applied and again
  // after, because the range can take it in.
  if (total >= 0 && platform::ListSelected(w.pickList, total)) platform::SetListSelected(w.pickList, total, false);
  ui::ShiftSelectRange(w.window, caret, kPickList);
  if (total >= 0 && platform::ListSelected(w.pickList, total)) platform::SetListSelected(w.pickList, total, false);
  const int count = platform::ListSelectedCount(w.pickList);
  if (count != w.selectedDepartments) {
    w.selectedDepartments = count;
    BuildDepartmentLists();
    SetDistributionScrollRanges();
    ShowCursorNotes();
  }
  StoreDepartmentSelection();
  // Only a department that has just been selected moves the grids; deselecting one leaves them
  // where they are.
  if (caret >= 0 && caret < total && platform::ListSelected(w.pickList, caret)) {
    w.lastSelectedItem = caret;
    ScrollGridsToDepartment(RowKeyAt(w.pickList, caret).key);
  }
  platform::InvalidateWindow(w.pickList);
}

}  // namespace departments

// The commands of the common teachers window: the orders, the first and
// last column, the views, the choices made again, uniting and separating
// groups with the history of the last unions and separations, fixing a
// union, dissolving every union, "Poner en Datos", the listings and the
// timetable files of evaluations and unions.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tutorships/common_teacher_listings.h"
#include "tutorships/common_teachers_table.h"
#include "tutorships/common_teachers_window.h"
#include "tutorships/evaluation_timetables.h"
#include "tutorships/grid_window.h"
#include "tutorships/third_groups.h"
#include "ui/element_list.h"

namespace tutorships {
namespace {

constexpr int kStrDissolveUnions = 17331;    // "¿Borrar las uniones actuales?"
constexpr int kStrRemoveFixedUnion = 17330;  // "La unión está fijada. ¿Quitarla?"
constexpr int kNoLinkedGroup = 255;
constexpr std::uint8_t kUnionFixedBit = 0x01;

// The union of the group: the group and every listed group lettered with it.
std::vector<int> UnionOf(int group) {
  const CommonTeacherTable& t = CommonTeachers();
  std::vector<int> members{group};
  for (const int g : t.order) {
    if (g != group && IsUnitedCell(t.CellAt(group, g))) members.push_back(g);
  }
  return members;
}

void LetterPair(int a, int b, bool united) {
  CommonTeacherTable& t = CommonTeachers();
  for (std::uint8_t* cell : {&t.Cell(a, b), &t.Cell(b, a)}) {
    if (IsUnitedCell(*cell) != united) *cell = static_cast<std::uint8_t>(*cell + (united ? kUnitedCell : -kUnitedCell));
  }
}

// The table recounted (sorted when the view flags ask), the report grid and
// the union sizes following, the selected cell kept on its groups.
void RecountCommonAndShow() {
  const int row = reports::GridCursorRowKey();
  const int column = reports::GridCursorColumnKey();
  RecountCommonTeachers();
  SyncGridOrders();
  reports::SetGridScrollRanges();
  if (row >= 0 && column >= 0) GoToGridCell(row, column);
  ShowUnionSizes();
  RepaintGridWindow();
}

void UniteGroups(int a, int b) {
  const std::vector<int> first = UnionOf(a);
  const std::vector<int> second = UnionOf(b);
  for (const int x : first) {
    for (const int y : second) {
      if (x != y) LetterPair(x, y, true);
    }
  }
}

// The group leaves its union; a fixed union asks first. False when kept.
bool SeparateGroup(int group) {
  CommonTeacherTable& t = CommonTeachers();
  if (t.unionFixed[static_cast<std::size_t>(group)] != 0 &&
      services::AskYesNoById(kStrRemoveFixedUnion, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
    return false;
  }
  for (const int other : UnionOf(group)) {
    if (other != group) LetterPair(group, other, false);
  }
  t.unionFixed[static_cast<std::size_t>(group)] = 0;
  return true;
}

// The history keeps a pair of groups per step: the steps before the marker
// are the unions made, the one at the marker the last separation.
void RecordHistory(int a, int b, bool united) {
  CommonTeacherTable& t = CommonTeachers();
  const auto at = static_cast<std::size_t>(2 * t.marker);
  if (at + 1 >= t.history.size()) return;
  t.history[at] = static_cast<std::uint8_t>(a);
  t.history[at + 1] = static_cast<std::uint8_t>(b);
  if (united) ++t.marker;
  std::fill(t.history.begin() + static_cast<std::ptrdiff_t>(2 * t.marker + (united ? 0 : 2)), t.history.end(), kNoUnionStep);
}

// Return: the row group and the column group united, or the column group
// taken out of the union they share.
void UniteOrSeparate() {
  const int a = reports::GridCursorRowKey();
  const int b = reports::GridCursorColumnKey();
  if (a < 0 || b < 0 || a == b) return;
  if (IsUnitedCell(CommonTeachers().CellAt(a, b))) {
    if (!SeparateGroup(b)) return;
    RecordHistory(a, b, false);
  } else {
    UniteGroups(a, b);
    RecordHistory(a, b, true);
  }
  RecountCommonAndShow();
}

// Delete: the last union made is undone (and can be made again).
void UndoLastUnion() {
  CommonTeacherTable& t = CommonTeachers();
  if (t.marker == 0) return;
  --t.marker;
  const int b = t.history[static_cast<std::size_t>(2 * t.marker + 1)];
  if (b < t.groups && SeparateGroup(b)) RecountCommonAndShow();
}

// Ctrl+Delete: the last separation is undone.
void RedoLastSeparation() {
  CommonTeacherTable& t = CommonTeachers();
  const auto at = static_cast<std::size_t>(2 * t.marker);
  if (at + 1 >= t.history.size() || t.history[at] == kNoUnionStep) return;
  const int a = t.history[at];
  const int b = t.history[at + 1];
  if (a >= t.groups || b >= t.groups) return;
  UniteGroups(a, b);
  ++t.marker;
  RecountCommonAndShow();
}

// F5: the union of the selected row group fixed, or no longer fixed.
void ToggleFixedUnion() {
  CommonTeacherTable& t = CommonTeachers();
  const int a = reports::GridCursorRowKey();
  if (a < 0) return;
  const std::vector<int> members = UnionOf(a);
  if (members.size() < 2) return;
  const std::uint8_t fixed = t.unionFixed[static_cast<std::size_t>(a)] != 0 ? 0 : 1;
  for (const int g : members) t.unionFixed[static_cast<std::size_t>(g)] = fixed;
  RepaintGridWindow();
}

void DissolveUnions() {
  if (services::AskYesNoById(kStrDissolveUnions, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) return;
  CommonTeachers().unions = kDissolveUnions;
  std::fill(CommonTeachers().unionFixed.begin(), CommonTeachers().unionFixed.end(), 0);
  RecountCommonAndShow();
}

// F9: each union of listed groups becomes a ring of linked groups in the
// column order, with its fixed flags; a listed group without union links
// to none.
void PutUnionsIntoData() {
  const CommonTeacherTable& t = CommonTeachers();
  model::TakeUndoSnapshot(kTutorshipsUndoAction, 0);
  for (const int g : t.order) {
    const std::vector<int> members = UnionOf(g);
    std::uint8_t* record = model::GroupRecord(g);
    int next = kNoLinkedGroup;
    if (members.size() > 1) {
      std::vector<int> ring;
      for (const int x : t.order) {
        if (std::find(members.begin(), members.end(), x) != members.end()) ring.push_back(x);
      }
      const auto at = std::find(ring.begin(), ring.end(), g);
      next = at + 1 == ring.end() ? ring.front() : *(at + 1);
    } else if (IsUnitedCell(t.CellAt(g, g))) {
      next = g;
    }
    model::SetGroupLinked(record, next);
    const std::uint8_t fixed = next != kNoLinkedGroup && t.unionFixed[static_cast<std::size_t>(g)] != 0 ? kUnionFixedBit : 0;
    record[model::kKindSpecificOffset] = static_cast<std::uint8_t>((record[model::kKindSpecificOffset] & ~kUnionFixedBit) | fixed);
  }
  model::Model().modifiedFlags |= model::kDataEditFlags;
}

void SetCommonOrder(int command) {
  std::uint8_t& flags = CommonTeachers().viewFlags;
  switch (command) {
    case 1556: flags &= static_cast<std::uint8_t>(~kCommonSortByMinimum); break;
    case 1557: flags |= kCommonSortByMinimum; break;
    default: flags ^= kCommonAutomaticSort; break;
  }
  flags |= kCommonSortPending;
  services::pref::SetByte(kPrefCommonView, static_cast<std::uint8_t>(flags & ~kCommonSortPending));
  ui::MarkEnvironmentModified();
  CheckGridWindowMenu();
  RecountCommonAndShow();
}

void ToggleCommonView(std::uint8_t bit) {
  std::uint8_t& flags = CommonTeachers().viewFlags;
  flags ^= bit;
  services::pref::SetByte(kPrefCommonView, static_cast<std::uint8_t>(flags & ~kCommonSortPending));
  ui::MarkEnvironmentModified();
  CheckGridWindowMenu();
  LayoutGridPane();
  RepaintGridWindow();
}

void GoToCommonRowEnd(bool last) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  if (g.ColumnCount() == 0 || reports::GridCursorRowKey() < 0) return;
  GoToGridCell(reports::GridCursorRowKey(), last ? g.columnKeys.back() : g.columnKeys.front());
}

// 1566, 1573, 1574, 1575: a choice of the opening made again, then the
// matrix anew.
void ChooseAgain(platform::WindowHandle window, int command) {
  int result = 0;
  switch (command) {
    case 1566: result = ChooseCommonTeacherGroups(window) == 1 ? 1 : -1; break;
    case 1573: result = AskCommonHoursMinimum(window); break;
    case 1574: result = ChooseIgnoredElements(window, model::kSubjects); break;
    default: result = ChooseIgnoredElements(window, model::kTeachers); break;
  }
  if (result < 0) return;
  CommonTeacherTable& t = CommonTeachers();
  std::fill(t.cells.begin(), t.cells.end(), '0');
  t.viewFlags |= kCommonSortPending;
  BuildCommonTeacherMatrix();
  SyncGridOrders();
  reports::ResetGridScroll();
  LayoutGridPane();
  ShowUnionSizes();
  RepaintGridWindow();
}

using CommonHandler = void (*)(platform::WindowHandle window, int command);
constexpr services::CommandHandler<CommonHandler> kCommonTeachersCommands[] = {
    {1556, [](platform::WindowHandle, int command) { SetCommonOrder(command); }, 1557},
    {1515, [](platform::WindowHandle, int command) { SetCommonOrder(command); }},
    {1561, [](platform::WindowHandle, int) { GoToCommonRowEnd(false); }},
    {1562, [](platform::WindowHandle, int) { GoToCommonRowEnd(true); }},
    {1569, [](platform::WindowHandle, int) { ToggleCommonView(kShowSubjectCounts); }},
    {1541, [](platform::WindowHandle, int) { ToggleCommonView(kThreeGroups); }},
    {1543, [](platform::WindowHandle, int) { ToggleCommonView(kSortThirdByMinimum); }},
    {1566, ChooseAgain},
    {1573, ChooseAgain, 1575},
    {1568, [](platform::WindowHandle, int) { PutUnionsIntoData(); }},
    {1571, [](platform::WindowHandle, int) { UniteOrSeparate(); }},
    {1572, [](platform::WindowHandle, int) { UndoLastUnion(); }},
    {1576, [](platform::WindowHandle, int) { RedoLastSeparation(); }},
    {1567, [](platform::WindowHandle, int) { DissolveUnions(); }},
    {1577, [](platform::WindowHandle, int) { ToggleFixedUnion(); }},
    {1551, [](platform::WindowHandle window, int) { PrintCommonTeacherListing(window, kTwoGroupsListing); }},
    {1542, [](platform::WindowHandle window, int) { PrintCommonTeacherListing(window, kThreeGroupsListing); }},
    {1552, [](platform::WindowHandle window, int) { PrintCommonTeacherListing(window, kUnionsListing); }},
    {1578, [](platform::WindowHandle window, int) { WriteEvaluationTimetable(window, false); }},
    {1579, [](platform::WindowHandle window, int) { WriteEvaluationTimetable(window, true); }},
};

}  // namespace

bool OnCommonTeachersCommand(platform::WindowHandle window, int command) {
  return OnThirdGroupsCommand(window, command) || services::RunCommandHandler(kCommonTeachersCommands, command, window, command);
}

bool CommonTeachersCommandBuilt(int command) {
  return ThirdGroupsCommandBuilt(command) || services::FindCommandHandler(kCommonTeachersCommands, command) != nullptr;
}

}  // namespace tutorships

// What the horizontal form shows, brought up to date before its grids are
// repainted: the cursor unit, the rows of the other kinds following the unit
// under the cursor (pinned kinds stay), each grid scrolled to its kind's
// position, the "Quedan" counts; and the column scrolling.
#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_unit_pane.h"
#include "views/horizontal_editor.h"
#include "views/string_ids.h"
#include "views/unit_list.h"

namespace views {
namespace {

// The elements of one class of a unit.
struct ClassElements {
  int subject = 0;
  int room = 0;
  int teacher = 0;
  std::vector<int> groups;
};

std::vector<ClassElements> ClassesOf(int unit) {
  std::vector<ClassElements> classes;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    ClassElements c{u.subject, u.room, u.teacher, {}};
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) { c.groups.push_back(group); });
    classes.push_back(std::move(c));
    return true;
  });
  return classes;
}

// Whether a class holds the count row's element: its subject, no room, no
// teacher, or a multiple group among its groups (a multiple room holds none).
bool ClassHolds(const ClassElements& c, int kind, int element) {
  switch (kind) {
    case model::kSubjects: return c.subject == element;
    case model::kGroups: return std::find(c.groups.begin(), c.groups.end(), element) != c.groups.end();
    case model::kRooms: return element == 0 && c.room == 0;
    default: return element == 0 && c.teacher == 0;
  }
}

void FollowKind(int kind, int element) {
  const EditorState& e = Editor();
  if (kind == e.currentKind || KindPinned(kind) || element < 0 || element >= model::ElementCountOfKind(kind)) return;
  SetListPosition(kind, model::OrderPositionOf(kind, element));
}

// A count row's cursor cell: the first unit there that involves the row's
// element shows its class's elements in the other grids.
void FollowCountRowCell() {
  const EditorState& e = Editor();
  if (e.currentCell < 0 || (e.currentKind == model::kRooms && IsMultipleElement(model::kRooms, e.currentElement))) return;
  const int units = model::UnitCount();
  for (int unit = 1; unit <= units; ++unit) {
    if (!model::IsValidUnit(unit) || model::UnitCellInWorkingTimetable(unit) != e.currentCell) continue;
    if (e.currentKind == model::kRooms && model::FirstSimpleGroupOfUnit(unit, 0) == model::kNoSimpleGroup) continue;
    for (const ClassElements& c : ClassesOf(unit)) {
      if (!ClassHolds(c, e.currentKind, e.currentElement)) continue;
      FollowKind(model::kSubjects, c.subject);
      FollowKind(model::kTeachers, c.teacher);
      FollowKind(model::kRooms, c.room);
      if (!c.groups.empty()) FollowKind(model::kGroups, c.groups.front());
      return;
    }
  }
}

void FindCursorUnit() {
  EditorState& e = Editor();
  if (e.moveMode >= kRoomModeFirst) return;
  if (MoveUnderWay(e.moveMode) && e.floatingCell != platform::kNoWindow) {
    e.cursorUnit = e.movedUnit;
    return;
  }
  e.cursorUnit = 0;
  if (e.currentKind == model::kSubjects) {
    e.searchResultElement[model::kSubjects] = e.currentElement;
  } else if (!HasNoOwnTimetable(e.currentKind, e.currentElement) && e.currentCell >= 0) {
    const int value = model::GetElementTimetableRow(e.currentKind, e.currentElement)[e.currentCell];
    if (value > 0) e.cursorUnit = value;
  }
  if (e.unitList != 0) {
    const int listed = SelectedUnitListUnit();
    if (listed > 0) e.cursorUnit = listed;
  }
  if (e.cursorUnit > 0) e.lastCursorUnit = e.cursorUnit;
}

// A grid that is not pinned shows its kind's position.
void KeepPositionShown(int kind) {
  EditorState& e = Editor();
  const std::size_t k = static_cast<std::size_t>(kind);
  if (KindPinned(kind)) return;
  const int count = model::ElementCountOfKind(kind);
  const int rows = std::max(1, e.gridRows[k]);
  const int position = ListPosition(kind);
  int first = std::clamp(e.firstGridRow[k], 0, std::max(0, count - rows));
  if (position < first) first = position;
  if (position >= first + rows) first = position - rows + 1;
  e.firstGridRow[k] = std::clamp(first, 0, std::max(0, count - rows));
  if (const platform::WindowHandle grid = EditorChild(kFirstKindGrid + kind); grid != platform::kNoWindow) {
    platform::SetScrollBarPosition(grid, platform::ScrollBarKind::Vertical, e.firstGridRow[k]);
  }
}

void ShowRemainingCounts() {
  const EditorState& e = Editor();
  const model::WordTable& counts = model::Working().base.elementUnplacedCounts[static_cast<std::size_t>(e.currentKind & 3)];
  const std::size_t at = 2 * static_cast<std::size_t>(e.currentElement);
  const int in = at + 1 < counts.size() ? counts[at] : 0;
  const int out = at + 1 < counts.size() ? counts[at + 1] : 0;
  if (const platform::WindowHandle button = EditorChild(kRemainingButton); button != platform::kNoWindow) {
    platform::SetWindowTitle(button, platform::LoadResString(kStrRemaining) + "\n" + std::to_string(in) + "-" + std::to_string(out));
  }
}

}  // namespace

bool KindPinned(int kind) { return (Editor().pinnedKinds & (1u << (kind & 3))) != 0; }

platform::WindowHandle HorizontalGrid(int index) { return EditorChild(kFirstKindGrid + index); }

void UpdateHorizontalView() {
  EditorState& e = Editor();
  if (!HorizontalFormOpen() || !model::IsWorkingTimetableBuilt() || e.frame == platform::kNoWindow) return;
  // Before the kind and element are chosen at opening there is nothing to follow.
  if (e.currentElement < 0 || e.currentElement >= model::ElementCountOfKind(e.currentKind & 3)) return;
  if (e.searchResultKind == -2) e.searchResultKind = -1;
  FindCursorUnit();
  if (HasNoOwnTimetable(e.currentKind, e.currentElement)) FollowCountRowCell();
  // While a room is being assigned the rooms grid's position is the room
  // chosen: the grids do not follow the cursor unit's class then.
  if (e.moveMode < kRoomModeFirst) FollowUnitPaneClass();
  for (int kind = 0; kind < 4; ++kind) KeepPositionShown(kind);
  ShowRemainingCounts();
  UpdateEditorMenuStates();
}

void ScrollHorizontalColumns(int first) {
  ColumnView& c = Columns();
  first = std::clamp(first, 0, std::max(0, c.totalColumns - c.visibleColumns));
  if (first == c.firstColumn) return;
  c.firstColumn = first;
  CurrentCellFromView();
  RepaintUnitsPane();
  if (const platform::WindowHandle bar = EditorChild(kColumnScrollBar); bar != platform::kNoWindow) platform::SetScrollControlPosition(bar, first);
  ClearSearchAndRepaint();
}

}  // namespace views

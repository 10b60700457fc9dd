// The editor's shared routines: repaints, the current element, the second
// timetable that follows the cursor unit, the geometry after the
// single-element data window and "fijar todas...".
#include "views/editor_shared.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "ui/colour_schemes.h"
#include "views/cell_colours.h"
#include "views/editor_grid_paint.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/element_stepping.h"
#include "views/horizontal_editor.h"
#include "views/question_styles.h"

namespace views {
namespace {

constexpr int kStrFixAllMarked = 55;
constexpr int kActionFixMarked = 226;
constexpr int kFixWithLowerF = 0x40;

// A child that does not exist is passed over, so callers can name panes without checking which of
// them are present.
void Invalidate(int id, bool erase = true) {
  const platform::WindowHandle w = EditorChild(id);
  if (w != platform::kNoWindow) platform::InvalidateWindow(w, erase);
}

void InvalidatePeriodTimes() {
  const platform::WindowHandle pane = EditorChild(kPeriodTimesPane);
  if (pane != platform::kNoWindow && platform::WindowVisible(pane)) platform::InvalidateWindow(pane);
}

// An element item of the unit pane's cursor, other than the element shown.
bool PaneElementItem(int kind, int element, int& outKind, int& outElement) {
  const EditorState& e = Editor();
  // Kinds 0 to 3 are elements; anything else under the pane cursor is no candidate. On false both
  // outputs stay untouched, and ChooseSecondForSharedCell relies on that to keep its default
  // answer.
  if (e.paneItemKind < 0 || e.paneItemKind > 3) return false;
  if (e.paneItemKind == kind && e.paneItemValue == element) return false;
  outKind = e.paneItemKind;
  outElement = e.paneItemValue;
  return true;
}

// The lists of the kinds other than the shown one follow the unit's first
// class taught by the teacher: its subject, room and teacher, and its first
// group. In the horizontal form a pinned kind keeps its position.
void FollowClassOfTeacher(int unit, int teacher, int shownKind) {
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    // In these walks true goes on to the next entry and false ends the walk. Here the first entry
    // of the teacher is the only one followed.
    if (u.teacher != teacher) return true;
    int group = -1;
    // The group stays -1 when the entry has none, and the range check below then leaves the group
    // list where it is.
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { group = group < 0 ? g : group; });
    const std::pair<int, int> follow[] = {{model::kSubjects, u.subject}, {model::kGroups, group}, {model::kRooms, u.room}, {model::kTeachers, teacher}};
    for (const auto& [kind, value] : follow) {
      if (kind == shownKind || value < 0 || value >= model::ElementCountOfKind(kind)) continue;
      if (HorizontalFormOpen() && KindPinned(kind)) continue;
      ShowElementInList(kind, value);
    }
    return false;
  });
}

}  // namespace

// In the horizontal form the grid id is the kind plus 1, so kind 2 gives grid 3. In the editor
// columns 0 and 1 belong to the left grid and 2 and 3 to the right one.
int ActiveGrid() {
  return HorizontalFormOpen() ? kFirstKindGrid + (Editor().currentKind & 3) : GridOfColumn(Editor().activeColumn);
}

void RepaintCursorGrid() {
  Editor().searchResultKind = -1;
  if (HorizontalFormOpen()) return RepaintEditorGrids();
  Invalidate(ActiveGrid());
  InvalidatePeriodTimes();
}

// The pane goes back to its first item because its old cursor position belongs to the cell or
// element just left.
void ClearSearchAndRepaint() {
  EditorState& e = Editor();
  e.searchResultKind = -1;
  e.paneFirstItem = 0;
  e.paneCursorItem = 0;
  RepaintEditorGrids();
}

// The horizontal form brings what its grids show up to date first: painting
// them changes nothing.
void RepaintEditorGrids() {
  if (HorizontalFormOpen()) {
    UpdateHorizontalView();
    for (int id = kFirstKindGrid; id <= kFoundRowGrid; ++id) Invalidate(id);
    // While a floating cell exists the unit pane is left out of the repaint.
    if (Editor().floatingCell == platform::kNoWindow) Invalidate(kUnitPane);
    return;
  }
  Invalidate(kLeftGrid);
  Invalidate(kRightGrid);
  InvalidatePeriodTimes();
}

// OtherGrid only tells the left grid from the right one, so the horizontal form has to leave
// before it is asked.
void RepaintOtherGrid() {
  if (HorizontalFormOpen()) return RepaintEditorGrids();
  Invalidate(OtherGrid());
}

// Unlike RepaintCursorGrid this keeps the background of the grid and period times are still
// invalidated; the search mark is cleared first so that the new painting no longer shows it.
void RefreshCursorGrid() {
  ClearHorizontalSearchMark();
  if (HorizontalFormOpen()) return RepaintEditorGrids();
  Invalidate(ActiveGrid(), false);
  InvalidatePeriodTimes();
}

void RepaintHorizontalGrid() {
  if (HorizontalFormOpen()) Invalidate(kFoundRowGrid);
}

void ClearHorizontalSearchMark() {
  EditorState& e = Editor();
  if (e.searchResultKind >= 0) RepaintHorizontalGrid();
  e.searchResultKind = -1;
}

void RepaintFloatingCell() {
  const platform::WindowHandle cell = Editor().floatingCell;
  if (cell != platform::kNoWindow) platform::RepaintNow(cell);
}

void SelectEditorElement() {
  EditorState& e = Editor();
  // The mask keeps the index within the four columns; kind 3, for example, goes to column 1.
  e.activeColumn = kColumnOfKind[static_cast<std::size_t>(e.currentKind & 3)];
  const int position = model::OrderPositionOf(e.currentKind, e.currentElement);
  SetListPosition(e.currentKind, position);
  // The horizontal form must return here: its kind grids use the same control ids, 1 to 4, as the
  // element lists, so the list calls below would reach a grid.
  if (HorizontalFormOpen()) return ClearSearchAndRepaint();
  const platform::WindowHandle list = EditorChild(kFirstListControl + e.currentKind);
  if (list != platform::kNoWindow) {
    platform::SetListCurrent(list, position);
    platform::GiveFocus(list);
  }
  const platform::WindowHandle label = EditorChild(kFirstCaptionLabel + e.currentKind);
  // The caption counts from 1, the list position from 0.
  if (label != platform::kNoWindow) platform::SetWindowTitle(label, std::to_string(position + 1));
  if (e.frame != platform::kNoWindow) {
    for (const platform::Rect& box : e.kindCaptions) platform::InvalidateArea(e.frame, box);
  }
  ClearSearchAndRepaint();
}

// Picks an answer in order of preference: the element under the pane cursor, then one found in the
// unit's entries, then the element itself. The last is coded as kind + 4, so teacher kind 3
// becomes 7, which keeps it apart from a real timetable of kinds 0 to 3. An invalid unit goes
// straight to that last answer.
bool ChooseSecondTimetable(int unit, int kind, int element, int& outKind, int& outElement) {
  int answerKind = -1;
  int answer = 0;
  if (model::IsValidUnit(unit) && PaneElementItem(kind, element, answerKind, answer)) {
    // the unit pane's element
  } else if (model::IsValidUnit(unit)) {
    int matches = 0;
    int candidateKind = -1;
    int candidate = 0;
    int subject = -1;
    int runSubject = -1;
    int runTeacher = 0;
    bool runStarted = false;
    bool matched = false;
    // A group gets the teacher of its class, a subject gets the teacher, and a room gets a group
    // or the teacher, depending on RoomsShowGroups. A teacher gets the first group found from the
    // matching entry on, otherwise the room. The count of matches reaches 2 once a group has been
    // chosen for a teacher or room, which ends the walk.
    model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
      // Entries without groups share the groups of a later entry. The subject and teacher of the
      // first entry in such a run are kept, because the group is only met at its last entry.
      if (!runStarted) {
        runSubject = u.subject;
        runTeacher = u.teacher;
        runStarted = true;
      }
      const int own = kind == model::kSubjects ? u.subject : kind == model::kRooms ? u.room : kind == model::kTeachers ? u.teacher : -1;
      if (!matched && kind != model::kGroups && own == element) {
        matched = true;
        ++matches;
        subject = u.subject;
        // A room is a provisional answer that a group may still replace below; room 0 is not
        // offered. For subjects and rooms the teacher waits as a candidate until the walk has
        // ended.
        if (kind == model::kTeachers && u.room != 0) {
          answerKind = model::kRooms;
          answer = u.room;
        } else if (kind != model::kTeachers) {
          candidateKind = model::kTeachers;
          candidate = u.teacher;
        }
      }
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) {
        if (matches >= 2) return;
        if (kind == model::kGroups && group == element && answerKind < 0) {
          answerKind = model::kTeachers;
          answer = runTeacher;
          candidateKind = model::kSubjects;
          candidate = runSubject;
          ++matches;
        } else if (matched && answerKind != model::kGroups &&
                   (kind == model::kTeachers || (kind == model::kRooms && RoomsShowGroups()))) {
          answerKind = model::kGroups;
          answer = group;
          ++matches;
        }
      });
      // An entry with groups closes the run, so the next entry starts a new one.
      if (!model::EntryHasNoGroups(entry)) runStarted = false;
      return matches < 2;
    });
    if (answerKind < 0 && candidateKind >= 0) {
      answerKind = candidateKind;
      answer = candidate;
    }
    // Only a teacher gets this far: a matching class with room 0 and no groups leaves its subject
    // as the answer.
    if (answerKind < 0 && matched) {
      answerKind = model::kSubjects;
      answer = subject;
    }
  }
  if (answerKind < 0) {
    answerKind = kind + 4;
    answer = element;
  }
  const EditorState& e = Editor();
  // The outputs hold what was shown before, so they are compared before being overwritten. With a
  // unit list and no floating cell the result is true even for an unchanged answer.
  const bool changed = answerKind != outKind || answer != outElement || (e.unitList != 0 && e.floatingCell == platform::kNoWindow);
  outKind = answerKind;
  outElement = answer;
  return changed;
}

bool ChooseSecondForSharedCell(int kind, int element, int& outKind, int& outElement) {
  // The element's own availability is the default; it stands when the pane names no other element
  // and no teacher is found.
  int answerKind = kind + 4;
  int answer = element;
  if (!PaneElementItem(kind, element, answerKind, answer) && kind != model::kTeachers) {
    int unit = 0;
    const int teacher = FindTeacherAtCursorCell(kind, element, &unit);
    if (teacher >= 0) {
      answerKind = model::kTeachers;
      answer = teacher;
      FollowClassOfTeacher(unit, teacher, kind);
    }
  }
  const bool changed = answerKind != outKind || answer != outElement;
  outKind = answerKind;
  outElement = answer;
  return changed;
}

// The order sets the precedence: a room assignment gives 1 even if a search result is shown or the
// timetable is pinned.
int SecondGridBusy() {
  const EditorState& e = Editor();
  if (e.moveMode >= kRoomModeFirst) return 1;
  if (e.searchResultKind >= 0) return 2;
  return e.pinned ? 3 : 0;
}

bool EntryRoomServes(int entryRoom, int room) {
  const model::BaseTables& b = model::Working().base;
  const int associated = model::TableValue(b.associatedMultipleRoomOf, entryRoom);
  // An associated room of 0 means none, so it must not match when room 0 is asked for.
  if (entryRoom == room || (associated != 0 && associated == room)) return true;
  for (int r : {entryRoom, associated}) {
    if (r > 0 && model::TableValue(b.roomRowStart, r) != 0 && model::IsLargerRoomOf(r, room) != 0) return true;
  }
  return false;
}

int FindTeacherAtCursorCell(int kind, int element, int* unit) {
  const EditorState& e = Editor();
  // Cells run day by day: with 8 periods a day, day 2 and period 3 give cell 19.
  const int cell = e.cursorDay * model::PeriodsPerDay() + e.cursorPeriod;
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  for (int position = 0; position < teachers; ++position) {
    const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
    if (!IsSearchableElement(model::kTeachers, teacher)) continue;
    const int v = model::GetElementTimetableRow(model::kTeachers, teacher)[cell];
    if (v <= 0) continue;
    bool holds = false;
    model::ForEachEntry(model::EntriesOfUnitOrBlock(v, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
      if (u.teacher != teacher) return true;
      // There is no branch for teachers, so asking with that kind gives -1.
      if (kind == model::kSubjects) holds = u.subject == element;
      else if (kind == model::kRooms) holds = EntryRoomServes(u.room, element);
      else if (kind == model::kGroups) {
        // The group walk has no early end, so the earlier result is carried along; a later group
        // must not undo a match.
        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { holds = holds || g == element; });
      }
      return !holds;
    });
    if (holds) {
      if (unit != nullptr) *unit = v;
      return teacher;
    }
  }
  return -1;
}

void SetEditorBaseGeometry() {
  EditorGeometry& g = Editor().geometry;
  if (HorizontalFormOpen()) {
    g.labelWidth = 5 * FontCharWidth() + 1;
    g.headerHeight = std::max(CaptionHeight(), FontLineHeight()) + 4;
    g.cellWidth = 2 * FontCharWidth() + 2;
    g.cellHeight = FontLineHeight() + 1;
    return;
  }
  g.labelWidth = FixedCharWidth() + 1;
  g.headerHeight = 3 * FontLineHeight();
  // The width of 28 characters is shared among the days: with characters 8 pixels wide and 5 days,
  // 224 / 5 gives 44. The lower bound of 1 avoids a division by zero when there are no days.
  g.cellWidth = 28 * FixedCharWidth() / std::max(1, model::DayCount());
  g.cellHeight = FontLineHeight() + 2;
}

void RestoreEditorGeometry() {
  EditorState& e = Editor();
  // The cursor cell is copied before the geometry changes, so the closing scroll returns to the
  // cell that was current on entry.
  const int day = e.cursorDay;
  const int period = e.cursorPeriod;
  const int rows = e.visibleRows;
  SetEditorBaseGeometry();
  ui::SelectColourTable(CellColourMode() & kColourModeTable);
  e.visibleRows = rows;
  ScrollViewToCell(day, period);
}

bool IsMultipleElement(int kind, int element) {
  return (kind == model::kGroups && model::IsMultipleGroup(element) != 0) ||
         (kind == model::kRooms && model::GetRoomMaxClasses(element) > 0);
}

bool CountOutOfLimits(int kind, int element, int count, int day, int period) {
  if (!IsMultipleElement(kind, element)) return false;
  // For a room the capacity decides and the count passed in is not used.
  if (kind == model::kRooms) return model::GetRoomExcessAtDayPeriod(element, day, period) > 0;
  if (model::MultipleGroupFirstFreeCount(element) >= 0) return false;
  const int cell = day * model::PeriodsPerDay() + period;
  const model::BaseTables& b = model::Working().base;
  const std::size_t g = static_cast<std::size_t>(element);
  if (count < model::GetGroupExtraCell(element, cell)) return true;
  // The index is checked against each table, so a group beyond its end has no limit or partner
  // there.
  if (g < b.multipleGroupDeclaredParts.size() && count > b.multipleGroupDeclaredParts[g]) return true;
  const int first = g < b.groupPartnerLess.size() ? b.groupPartnerLess[g] : model::kNoPartner;
  // The partner with more units is consulted only when this one is missing. If this partner holds
  // 3 units, a count of 2 is out of limits; a count of 3 is not.
  if (first != model::kNoPartner) return model::GetGroupCellOccupant(first, cell) > count;
  const int second = g < b.groupPartnerMore.size() ? b.groupPartnerMore[g] : model::kNoPartner;
  return second != model::kNoPartner && model::GetGroupCellOccupant(second, cell) < count;
}

bool ClassRoomBelongsTo(int room, int element) {
  constexpr int kOutOfLinkedRooms = 0x08;  // room byte 152
  if (room == element) return true;
  if (room > 0 && element > 0 && model::TableValue(model::Working().base.associatedMultipleRoomOf, room) == element) return true;
  // The shown element is the first argument here, while EntryRoomServes passes the room of the
  // class first; swapping them would turn the relation round.
  return model::GetRoomMaxClasses(element) > 0 && model::IsLargerRoomOf(element, room) != 0 &&
         (model::RoomSharing(model::RoomRecord(room)) & kOutOfLinkedRooms) == 0;
}

bool HasNoOwnTimetable(int kind, int element) {
  return kind == model::kSubjects || IsMultipleElement(kind, element) ||
         (element == 0 && (kind == model::kRooms || kind == model::kTeachers));
}

void FixUnitsInMarkedCells() {
  if (services::AskYesNoById(kStrFixAllMarked, kQuestionNoDefault) != platform::kAnswerYes) return;
  // The snapshot must come after the question, so that a refusal leaves no undo step, and before
  // the first flag changes.
  model::TakeUndoSnapshot(kActionFixMarked, 0);
  const int units = model::UnitCount();
  for (int unit = 1; unit <= units; ++unit) {
    if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit)) continue;
    const int cell = model::UnitCellInWorkingTimetable(unit);
    if (cell == model::kNoCell) continue;
    const int day = model::DayOfCell(cell);
    const int period = model::PeriodOfCell(cell);
    bool marked = false;
    const auto check = [&](int kind, int element) {
      // The range check comes before the mark is read, because an entry may carry a value outside
      // the element list.
      if (element >= 0 && element < model::ElementCountOfKind(kind) && ElementMarkAt(kind, element, day, period) != 0) marked = true;
    };
    model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
      check(model::kSubjects, u.subject);
      check(model::kRooms, u.room);
      check(model::kTeachers, u.teacher);
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { check(model::kGroups, g); });
      // One mark on any subject, room, teacher or group of the unit is enough, so the walk stops
      // there.
      return !marked;
    });
    if (marked) model::UpdateChainFlagBits(unit, 1, kFixWithLowerF);
  }
  // Reloading once after the loop lets all the flag changes show in a single repaint.
  model::LoadWorkingTimetable();
  RepaintEditorGrids();
}

int HasClassNextToPeriod(int day, int period, int kind, int element) {
  const int periods = model::PeriodsPerDay();
  const auto hasClass = [&](int p) { return model::GetCellOccupant(kind, element, day * periods + p, 0) > 0; };
  // Each direction is tried on its own, and a negative period means there is none that way. If the
  // step back from period 4 gives 3, a class there returns 1. An empty 3 is passed over only if it
  // is a break, and then one more step is tried; otherwise the search turns to the later periods.
  for (const bool before : {true, false}) {
    const auto step = [&](int p) { return before ? model::FindPreviousFreePeriod(p, day, 0) : model::FindNextFreePeriod(p, day, 1, 0); };
    int q = step(period);
    if (q < 0) continue;
    if (hasClass(q)) return 1;
    if (!IsBreakPeriod(q)) continue;
    q = step(q);
    if (q >= 0 && hasClass(q)) return 1;
  }
  return 0;
}

}  // namespace views

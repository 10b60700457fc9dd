// Starting a unit move, the start period of a moved chain, the end every
// move shares, and going to a unit.
#include "views/unit_move.h"

#include <algorithm>
#include <array>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/move_format_change.h"
#include "views/move_internal.h"
#include "views/move_preview_pane.h"
#include "views/move_target_checks.h"
#include "views/send_editor_command.h"
#include "views/string_ids.h"
#include "views/unit_list.h"

namespace views {
namespace {

// Runs a unit move through the shared editor state. StartUnitMove records the cursor unit, may
// split it from its chain for a format change, then finds its leader and sets the move mode;
// EndUnitMove clears that state and brings the lists back. The chain helpers follow links to the
// marked leader and walk back over free periods, turning a member's period into the chain's start.
// GoToUnit is separate: it switches the element and scrolls, or opens the unit list.
constexpr int kFormatChangeBit = 0x04;  // of the move-view byte
constexpr int kLeadingMark = 0x8000;
constexpr int kCommandCursorUnits = 1697;
constexpr int kCommandUnitsToPlace = 1696;
constexpr int kActionFormatMove = 250;

// Day digit and period character of the floating cell ('0' when not placed).
void SetFloatingCellPlace(int unit) {
  EditorState& e = Editor();
  const int cell = model::UnitCellInWorkingTimetable(unit);
  const int periods = model::PeriodsPerDay();
  const bool placed = cell != model::kNoCell;
  // Cells are numbered day by day: with 6 periods, cell 14 is day index 2, written as '3', and
  // period index 2, whose label comes from the parameters.
  e.floatingCellText[6] = placed ? static_cast<char>('1' + cell / periods) : '0';
  e.floatingCellText[7] = '-';
  e.floatingCellText[8] = placed ? static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + cell % periods]) : '0';
}

// The walk back from `from` to the leading unit, a period back per member.
int WalkBackToLeader(int leader, int from, int period, int day) {
  int member = from;
  // The period is stepped back for the current member before moving to the one ahead of it. With
  // the chain 4, 5, 6 and unit 6 at period 5, two steps reach unit 4, at period 3 if 4 and 3 are
  // free. The bound ends the walk on a chain that never meets the leader.
  for (int i = 0; i <= model::kMaxChainUnits && member != leader; ++i) {
    period = model::FindPreviousFreePeriod(period, day, member);
    if (period < 0) return -1;
    member = model::PreviousUnitInChain(member);
  }
  return period;
}

// The target of the unit's chain link that carries the leading mark; 0 when none.
int MarkedLeader(int unit) {
  int u = unit;
  // The marked link closes the ring, so its target is the first unit. In 4 to 5 to 6 to 4 with the
  // mark on 6's link, starting at 5 reads 5, then 6, and returns 4. Coming back to the start
  // unmarked gives 0.
  for (int i = 0; i <= model::kMaxChainUnits; ++i) {
    const int link = model::GetUnitChainLink(u);
    if ((link & kLeadingMark) != 0) return link & kLinkMask;
    u = link & kLinkMask;
    if (u == unit || u <= 0) return 0;
  }
  return 0;
}

// The element of the kind that shows the unit: the first simple group (the
// last group seen when none), or the subject, room or teacher of its first
// entry; -1 when the unit has no group for the groups kind.
int ElementShowingUnit(int unit, int kind) {
  if (kind == model::kGroups) {
    const int group = model::FirstSimpleGroupOfUnit(unit, 1);
    return group == model::kNoSimpleGroup ? -1 : group;
  }
  // A unit without entries yields 0 here, not -1.
  int element = 0;
  bool first = true;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
    if (!first) return;
    first = false;
    element = kind == model::kSubjects ? u.subject : kind == model::kRooms ? u.room : u.teacher;
  });
  return element;
}

}  // namespace

bool FormatChangeFlag() { return EditorOption(kPrefMoveView, kFormatChangeBit); }

void SetFormatChangeFlag(bool on) {
  const std::uint8_t b = services::pref::Byte(kPrefMoveView);
  // The other bits of the byte must survive, since StartUnitMove reads its two low bits to decide
  // on the units pane.
  services::pref::SetByte(kPrefMoveView, static_cast<std::uint8_t>(on ? b | kFormatChangeBit : b & ~kFormatChangeBit));
}

// The unit is replaced by its leader even when the result is -1 for no room before the period;
// callers needing the grabbed member must keep a copy. An unmarked unit keeps its period.
int MovedChainStartPeriod(int& unit, int period, int day) {
  const int leader = MarkedLeader(unit);
  if (leader == 0) return period;
  const int from = unit;
  unit = leader;
  return WalkBackToLeader(leader, from, period, day);
}

// Without a mark the unit itself is taken as leader and the walk starts at the reference. A caller
// can thus try each member in turn as the leader, with the reference fixed at the given period.
int ChainStartPeriod(int& unit, int period, int day, int reference) {
  const int leader = MarkedLeader(unit);
  if (leader == 0) return WalkBackToLeader(unit, reference, period, day);
  const int from = unit;
  unit = leader;
  return WalkBackToLeader(leader, from, period, day);
}

namespace {

// A move changing the format: the undo snapshot that lets a refused move put
// the chain back, the marks of the chain and its related units, the last
// mark's question, then the unit leaves its chain in the model and the
// working timetable is rebuilt. Any other move clears the flag. 0 stops.
int PrepareFormatChangeMove() {
  EditorState& e = Editor();
  if (!FormatChangeFlag() || e.roomOfRoomMode != 0) {
    SetFormatChangeFlag(false);
    return 1;
  }
  // Taken before the marks and the split, so the snapshot holds the chain still whole.
  if (model::TakeUndoSnapshot(kActionFormatMove, -1) == 0) {
    e.optionWord &= ~kFormatUndoTaken;
    return 0;
  }
  e.optionWord |= kFormatUndoTaken;
  MarkFormatMoveUnits(e.movedUnit);
  if (ConfirmLastConsecutiveRemoval(e.movedUnit) == 0) return 0;
  e.chainLengthShown = 1;
  SplitUnitFromChain(e.movedUnit);
  // A nonzero result means the working timetable could not be rebuilt; the editor is asked to
  // close and the move stops.
  if (model::LoadWorkingTimetable() != 0) {
    platform::Message close;
    close.id = platform::Msg::Close;
    platform::SendMsg(e.frame, close);
    return 0;
  }
  model::RecountTeacherGroupOccupancy();
  if (e.unitList != 0) {
    // Copied before hiding, so reopening the list does not depend on what HideUnitList leaves in
    // the state.
    const int origin = e.unitListOrigin;
    const int cell = e.unitListCell;
    HideUnitList();
    e.unitToShow = e.movedUnit;
    ShowUnitList(origin, cell);
  }
  RepaintEditorGrids();
  return 1;
}

}  // namespace

int StartUnitMove(int check) {
  EditorState& e = Editor();
  const int units = model::UnitCount();
  // One slot more than the unit count, because unit numbers start at 1.
  e.acceptedFixedMarks.assign(static_cast<std::size_t>(units + 1), 0);
  int result = check == 1 ? ConfirmUnitMovable(e.cursorUnit) : 1;
  if (result != 0) {
    e.movedUnit = e.cursorUnit;
    e.movedLeader = e.movedUnit;
    e.membersBefore = 0;
    e.chainLengthShown = model::CountChainUnits(e.movedUnit);
    if (!model::IsValidUnit(e.movedUnit)) result = 0;
  }
  // Must come before the leader is looked up below, since a format change takes the unit out of
  // its chain and alters both the leader and the members ahead of it.
  if (result != 0) result = PrepareFormatChangeMove();
  if (result != 0) {
    generator::SaveTimetableSnapshot(kStepSnapshot);
    const int leader = MarkedLeader(e.movedUnit);
    if (leader != 0) e.movedLeader = leader;
    // Counts the members ahead of the grabbed one: for the chain 4, 5, 6, moving 6 gives 2.
    for (int u = e.movedLeader; u != e.movedUnit && e.membersBefore <= model::kMaxChainUnits; u = model::NextUnitInChain(u)) {
      ++e.membersBefore;
    }
    if (HorizontalFormOpen()) {
      // Shifts the grab point so that it is measured from the leader's cell: two members ahead at
      // 40 pixels each add 80. Periods run across in this form and down in the other, hence the y
      // offset there.
      e.grabOffset.x += e.membersBefore * e.geometry.zoomedCellWidth;
      e.moveMode = kFirstKindGrid + e.currentKind;
      // The moved unit may not belong to the element on show, so the grid switches to one that has
      // it; a unit with no group falls back to element 0.
      if (model::GetUnitFieldByKind(e.movedUnit, e.currentKind, static_cast<std::uint32_t>(e.currentElement)) == 0) {
        e.currentElement = std::max(0, ElementShowingUnit(e.movedUnit, e.currentKind));
        SelectEditorElement();
      }
    } else {
      e.grabOffset.y += e.membersBefore * e.geometry.zoomedCellHeight;
      e.moveMode = e.activeColumn < 2 ? kLeftGrid : kRightGrid;
    }
    EnableElementLists(false);
    SetFloatingCellPlace(e.movedUnit);
    RepaintMoveStatusBox();
    e.unitsThatWillJump = 0;
    if (EditorOption(kPrefMoveView, 0x03)) ShowUnitsPaneForMove();
  }
  UpdateEditorMenuStates();
  // A refused move must not leave the flag set, or the next move would start as a format change.
  if (result == 0) SetFormatChangeFlag(false);
  return result;
}

void EndUnitMove(bool confirmed) {
  EditorState& e = Editor();
  SetFormatChangeFlag(false);
  e.movedUnit = 0;
  HideUnitsPaneAfterMove();
  EnableElementLists(true);
  ShowElementLists(true);
  e.moveMode = 0;
  RepaintMoveStatusBox();
  if (e.floatingCell != platform::kNoWindow) {
    platform::ShowWindowAs(e.floatingCell, platform::ShowMode::Hide);
    e.floatingCell = platform::kNoWindow;
    // Capture is released only when the frame holds it, so another window's capture is left alone.
    if (platform::MouseCaptor() == e.frame) platform::ReleaseMouse();
  }
  // With the list open, a confirmed move sends the cancel command, while an abandoned one leaves
  // the list as it is.
  if (e.unitList == 0) {
    SelectEditorElement();
  } else if (confirmed) {
    SendEditorCommand(kCommandCancel);
  }
  RepaintIndicatorBoxes();
  UpdateEditorMenuStates();
}

// In the horizontal form the kinds' grids stand in for the lists, and the
// current kind's grid stays enabled.
void EnableElementLists(bool enabled) {
  for (int kind = 0; kind < 4; ++kind) {
    if (HorizontalFormOpen() && kind == Editor().currentKind) continue;
    const platform::WindowHandle list = EditorChild(kFirstListControl + kind);
    if (list != platform::kNoWindow) platform::SetWindowEnabled(list, enabled);
  }
}

// Reads the kind from the move mode, so the answer is meaningful only while a horizontal move is
// under way.
std::array<int, 3> CoveredHorizontalChildren() {
  const int movedKind = Editor().moveMode - kFirstKindGrid;
  if (movedKind < model::kRooms) return {kFirstKindGrid + model::kRooms, kFirstKindGrid + model::kTeachers, kFirstGridBar + 2};
  return {kFirstKindGrid + model::kSubjects, kFirstKindGrid + model::kGroups, kFirstGridBar};
}

platform::Rect CoveredHorizontalArea() {
  const EditorState& e = Editor();
  platform::Rect area;
  bool first = true;
  for (int id : CoveredHorizontalChildren()) {
    const platform::WindowHandle child = EditorChild(id);
    if (child == platform::kNoWindow) continue;
    const platform::Rect r = platform::WindowRect(child);
    const platform::Point a = platform::ToClient(e.frame, {r.left, r.top});
    const platform::Point b = platform::ToClient(e.frame, {r.right, r.bottom});
    // The first child found sets the area outright, as a union with the default rectangle could
    // stretch it. Then (100, 50, 200, 150) and (200, 50, 300, 150) give (100, 50, 300, 150).
    area = first ? platform::Rect{a.x, a.y, b.x, b.y}
                 : platform::Rect{std::min(area.left, a.x), std::min(area.top, a.y), std::max(area.right, b.x), std::max(area.bottom, b.y)};
    first = false;
  }
  return area;
}

// The horizontal form hides the grids a units pane covers, and shows every
// grid and bar again after the move.
void ShowHorizontalGrids(bool shown) {
  const platform::ShowMode mode = shown ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide;
  if (!shown) {
    for (int id : CoveredHorizontalChildren()) platform::ShowWindowAs(EditorChild(id), mode);
    return;
  }
  // Showing covers all the grids and bars without consulting the move mode, so it does not matter
  // which ones were hidden.
  for (int kind = 0; kind < 4; ++kind) platform::ShowWindowAs(EditorChild(kFirstKindGrid + kind), mode);
  for (int bar = 0; bar < 3; ++bar) platform::ShowWindowAs(EditorChild(kFirstGridBar + bar), mode);
}

void ShowElementLists(bool shown) {
  if (HorizontalFormOpen()) return ShowHorizontalGrids(shown);
  for (int kind = 0; kind < 4; ++kind) {
    const platform::WindowHandle list = EditorChild(kFirstListControl + kind);
    if (list != platform::kNoWindow) platform::ShowWindowAs(list, shown ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
  }
}

void RepaintMoveStatusBox() {
  const EditorState& e = Editor();
  if (e.frame != platform::kNoWindow) platform::InvalidateArea(e.frame, e.moveStatusBox);
}

void RepaintIndicatorBoxes() {
  const EditorState& e = Editor();
  if (e.frame == platform::kNoWindow) return;
  for (int box : {0, 1, 2, 3, 32}) platform::InvalidateArea(e.frame, e.boxes[static_cast<std::size_t>(box)]);
}

void GoToUnit(int unit) {
  EditorState& e = Editor();
  // The inner maximum keeps the upper bound at 1 or more with no units, as std::clamp needs
  // ordered bounds.
  unit = std::clamp(unit, 1, std::max(1, model::UnitCount()));
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit)) {
    RefreshCursorGrid();
    return;
  }
  // Cleared first, because a nonzero value at the end is what opens the unit list.
  e.unitToShow = 0;
  const int element = ElementShowingUnit(unit, e.currentKind);
  if (element < 0) {
    services::ShowErrorById(kStrNoGroup);
    return;
  }
  const int cell = model::UnitCellInWorkingTimetable(unit);
  if (cell != model::kNoCell) {
    const int periods = model::PeriodsPerDay();
    ScrollViewToCell(cell / periods, cell % periods);
    // Element 0 of rooms or teachers, or a multiple group, also asks for the cursor cell's list,
    // with this unit as the one to show.
    if ((element == 0 && (e.currentKind == model::kRooms || e.currentKind == model::kTeachers)) ||
        (e.currentKind == model::kGroups && IsMultipleElement(model::kGroups, element))) {
      e.unitToShow = unit;
    }
  } else {
    e.unitToShow = unit;
  }
  e.currentElement = element;
  SelectEditorElement();
  // Sent after the element is selected, so the list opens for the new one: 1697 for a placed unit,
  // 1696 for one still to place.
  if (e.unitToShow != 0) SendEditorCommand(cell != model::kNoCell ? kCommandCursorUnits : kCommandUnitsToPlace);
}

}  // namespace views

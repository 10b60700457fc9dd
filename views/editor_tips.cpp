/*
 * Draws the small count and flag boxes around the timetable grids and decides when a tip explains
 * the one under the pointer. Drawing and hit testing read the same rectangles from Editor().boxes,
 * so they stay in step with the layout. GridAreaCode tells what a grid shows, ShowAreaTip turns a
 * point into a string id, and EditorHover keeps that id with its time and point between calls. A
 * call in hover mode records the area; the timer that SetEditorTooltips starts later finds the
 * pointer still there and shows the tip, or takes an old one down.
 */
#include "views/editor_tips.h"

#include <algorithm>
#include <array>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/os.h"
#include "platform/resources.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/unit_list.h"
#include "views/unit_move.h"

namespace views {
namespace {

using platform::Canvas;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;

constexpr int kTipWidth = 30;
// The test is strictly greater and runs once per kTimerMs, so a tip normally comes up between 700
// and 900 ms after the last recorded movement.
constexpr std::uint32_t kRestMs = 700;
// Compared with less-than: a tip stays through 30000 ms and goes at the first tick after that.
constexpr std::uint32_t kShownMs = 30001;
constexpr int kTimerMs = 200;
constexpr int kTooltipsCommand = 2604;
constexpr int kStrStillReachable = 367;
constexpr int kStrDestination = 551;
constexpr int kStrDestinationFormat = 473;
constexpr int kPrefHoverPointer = 93;  // non-zero: mouse moves act as hovering
// Strips kAreaShown (bit 16) from a recorded area, leaving the string id.
constexpr int kAreaMask = 0xFFFF;

// Tip string ids.
constexpr int kStrFirstCount = 3920;   // boxes 0-3, and 3920 + index for boxes 4-13
constexpr int kStrCursorGaps = 3919;   // box 6 outside a teacher's grid
constexpr int kStrDifficultDays = 3952;
constexpr int kStrJumped = 3953;
constexpr int kStrChains = 3954;
constexpr int kStrInvalid = 3960;
constexpr int kStrMultipleMinimum = 3956;
constexpr int kStrMultiplePending = 3957;
constexpr int kStrMultipleExcess = 3958;
constexpr int kStrMultipleMaximum = 3961;

// The shown text doubles as the visibility state; no separate flag has to be kept in step with it.
bool TipVisible() { return !ui::HoverTipShown().empty(); }

// An empty rectangle matches no point, so a box without an area on screen cannot give a tip.
bool InBox(const Rect& r, Point p) { return r.Width() > 0 && r.Height() > 0 && r.Contains(p); }

// The index is not checked: callers pass the fixed box numbers used in this file, the highest
// being 40.
const Rect& TipBox(int index) { return Editor().boxes[static_cast<std::size_t>(index)]; }

// The first box that holds the point wins. The ids of boxes 0-3 are consecutive, so box 2 gives
// 3920 + 2 = 3922.
int FrameArea(Point p) {
  if (InBox(TipBox(32), p)) return kStrJumped;
  if (InBox(TipBox(37), p)) return kStrChains;
  if (InBox(TipBox(39), p)) return kStrInvalid;
  for (int i = 0; i < 4; ++i) {
    if (InBox(TipBox(i), p)) return kStrFirstCount + i;
  }
  return 0;
}

// The boxes peculiar to one area code are tried first; a miss falls through to boxes 4-13, which
// the grid headers have in common.
int GridArea(int areaCode, Point p, bool flag) {
  if (areaCode == kAreaGroup && InBox(TipBox(14), p)) return kStrDifficultDays;
  if (areaCode == kAreaMultipleGroup) {
    if (InBox(TipBox(34), p)) return kStrMultipleMinimum;
    if (InBox(TipBox(35), p)) return kStrMultiplePending;
    if (InBox(TipBox(36), p)) return kStrMultipleExcess;
    if (InBox(TipBox(40), p)) return kStrMultipleMaximum;
  }
  if (areaCode == kAreaMultipleRoom && InBox(TipBox(35), p)) return kStrMultiplePending;
  const bool columns = HorizontalFormOpen();
  for (int i = 4; i <= 13; ++i) {
    // Even codes, such as plain and multiple group, have no box 8, and in the horizontal form no
    // box 6 either. Skipping them here keeps a leftover rectangle from answering.
    if ((i == 8 || (i == 6 && columns)) && (areaCode & 1) == 0) continue;
    // Boxes 9-13 answer only when the flag is set. The loop goes upwards, so nothing after this
    // point could match and it can stop.
    if (i >= 9 && !flag) break;
    if (!InBox(TipBox(i), p)) continue;
    // Box 6 shows a different figure for a teacher: the tip is 3926 there and 3919 for the other
    // area codes.
    if (i == 6) return areaCode == kAreaTeacher ? kStrFirstCount + 6 : kStrCursorGaps;
    return kStrFirstCount + i;
  }
  return 0;
}

// The tick and the point keep their old values; area 0 is what stops the timer from starting a tip
// on them.
void Forget() {
  EditorHoverState& h = EditorHover();
  h.area = 0;
  h.shownByTimer = false;
}

// Starts a new rest period. The id is stored without kAreaShown, which marks the area as waiting
// for its tip.
void Record(int id, Point point) {
  EditorHoverState& h = EditorHover();
  h.area = static_cast<std::uint32_t>(id);
  h.tick = platform::TickCount();
  h.point = point;
}

// The hand pointer can be wanted by the preference alone, even while the hover tips are off.
bool HoverPointer() { return EditorHover().on || services::pref::Byte(kPrefHoverPointer) != 0; }

// The fill stays one pixel inside the box so that the frame lines survive. Colour pair 0 remains
// set on the canvas for the text that follows.
void ClearBox(Canvas& dc, const Rect& box) {
  services::SetSystemColours(dc, 0);
  dc.FillRect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, platform::SolidBrush(dc.BackColour()));
}

// Uses whatever text colour the caller has set. The text arrives in code page 1252 and is
// converted here, so callers must not convert it first.
void WriteInBox(Canvas& dc, Rect box, const std::string& text, unsigned align) {
  dc.SetBackMode(platform::BackMode::Transparent);
  Rect inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  dc.DrawText(inside, platform::Utf8From1252(text), align | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// Leaves colour pair 0 set, so a normal box can be written straight after a highlighted one.
void HighlightBox(Canvas& dc, const Rect& box, const std::string& text) {
  services::SetSystemColours(dc, 1);
  dc.FillRect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, platform::SolidBrush(dc.BackColour()));
  WriteInBox(dc, box, text, platform::kTextCentre);
  services::SetSystemColours(dc, 0);
}

// A count of a chain as one character: 0-9, then A, B, ...
char CountCharacter(int n) { return static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10); }

// Counts from 1 at the leader, so the third unit of a chain gives 3. The limit of 64 ends the walk
// should the links not lead to the unit; the result is then 64.
int ChainPosition(int unit) {
  const int leader = model::FindChainLeader(unit);
  int position = 1;
  for (int u = leader; u != unit && position < 64; u = model::NextUnitInChain(u)) ++position;
  return position;
}

// Covers both uses of moveMode: a move under way, which names the floating cell, and a mode that
// only has a message to show.
void DrawMoveStatus(Canvas& dc) {
  const EditorState& e = Editor();
  const Rect box = e.moveStatusBox;
  std::string text;
  const bool format = MoveUnderWay(e.moveMode) && FormatChangeFlag();
  if (MoveUnderWay(e.moveMode)) {
    text = services::LoadResString(format ? kStrDestinationFormat : kStrDestination) + platform::Utf8From1252(e.floatingCellText);
  } else {
    // Outside a move the mode value is itself the id of the string to show, so a new mode of this
    // kind needs a string under its number.
    text = services::LoadResString(e.moveMode);
  }
  if (format) {
    // The cursor cell's colours: its background and the text drawn on it.
    const platform::ColourRef back = ui::ColourTableEntry(ui::SelectedColourTable(), 0);
    dc.SetBackColour(back);
    dc.SetTextColour(ui::ColourTableTextColour(ui::SelectedColourTable()));
    dc.FillRect(box, platform::SolidBrush(back));
  } else {
    services::SetSystemColours(dc, 1);
    dc.FillRect(box, platform::SolidBrush(dc.BackColour()));
  }
  // Room for two lines is centred in the box: with a height of 50 and lines of 16, the text starts
  // (50 - 32) / 2 = 9 pixels down. In a box lower than two lines it starts at the top edge instead
  // of above it.
  const int lines = 2 * FontLineHeight();
  const int down = std::max(0, (box.Height() - lines) / 2);
  Rect inside{box.left, box.top + down, box.right, box.bottom};
  dc.SetBackMode(platform::BackMode::Transparent);
  dc.DrawText(inside, text, platform::kTextCentre | platform::kTextNoPrefix);
  services::SetSystemColours(dc, 0);
}

// Box 14 of a group: "nL", n the days above its maximum of difficult
// classes; highlighted when a class of the group stands closer to another
// than its subject's separation allows.
void DrawDifficultDaysBox(Canvas& dc, int group) {
  const model::ByteTable& counts = model::Working().base.groupDayCounts;
  // Each group has eight bytes: a count for each day from byte 0 on, and its maximum in byte 7.
  // Day counts 3, 1, 4, 0, 2 against a maximum of 2 give "2L".
  const std::size_t at = 8 * static_cast<std::size_t>(group);
  int over = 0;
  // The size test keeps a group beyond the end of the table at zero days instead of reading past
  // it.
  for (int d = 0; d < model::DayCount() && at + 7 < counts.size(); ++d) {
    if (counts[at + static_cast<std::size_t>(d)] > counts[at + 7]) ++over;
  }
  bool runBroken = false;
  // One cell with a broken separation is enough, so the scan of the week ends at the first.
  for (int cell = 0; cell < model::CellsPerWeek() && !runBroken; ++cell) {
    runBroken = generator::CheckGroupSeparationAtSlot(group, cell, false) > 0;
  }
  const std::string text = std::to_string(over) + "L";
  // A broken separation is shown even with no day over the maximum, as a highlighted "0L"; without
  // either the box stays blank.
  if (runBroken) {
    HighlightBox(dc, TipBox(14), text);
  } else if (over != 0) {
    WriteInBox(dc, TipBox(14), text, platform::kTextCentre);
  }
}

// A count box of a multiple group's grid header.
struct MultipleGroupBox {
  int box = 0;
  int count = 0;
  bool highlighted = false;
};

// Boxes 34, 35, 36 and 40, from the working timetable: the classes missing
// to reach the group's minimums (highlighted when more than its classes
// still to place), its classes still to place, the cells it uses beyond its
// maximum of cells (highlighted when any), and its maximum of simultaneous
// classes (highlighted when the timetable needs more rows than that).
std::array<MultipleGroupBox, 4> MultipleGroupBoxes(int group) {
  const model::BaseTables& b = model::Working().base;
  const int missing = model::TableValue(b.multipleGroupExcess, group);
  const int pending = model::TableValue(b.groupUnitCounts, group);
  // The table value goes below zero once the maximum is passed: -3 becomes 3 cells over, while
  // zero or a positive value becomes 0.
  const int overCells = std::max(0, -model::TableValue(b.multipleGroupPartCounts, group));
  const int maximum = model::TableValue(b.multipleGroupDeclaredParts, group);
  const int rows = model::TableValue(b.multipleGroupRowCount, group);
  // With 5 classes missing and 3 left to place, even placing all of them cannot reach the
  // minimums, so box 34 is highlighted.
  return {{{34, missing, missing > pending}, {35, pending, false}, {36, overCells, overCells > 0}, {40, maximum, rows > maximum}}};
}

// Zero counts are written too, unlike in box 14.
void DrawMultipleGroupBoxes(Canvas& dc, int group) {
  for (const MultipleGroupBox& box : MultipleGroupBoxes(group)) {
    if (box.highlighted) {
      HighlightBox(dc, TipBox(box.box), std::to_string(box.count));
    } else {
      WriteInBox(dc, TipBox(box.box), std::to_string(box.count), platform::kTextCentre);
    }
  }
}

}  // namespace

// One record serves the whole program, created at the first call, so the right click, the hover
// calls and the timer all see the same area.
EditorHoverState& EditorHover() {
  static EditorHoverState state;
  return state;
}

// The horizontal form: a kind grid by the element at its kind's position;
// the found-element row by the kind of the result it shows.
int HorizontalGridAreaCode(WindowHandle grid, int& element, bool& flag) {
  const EditorState& e = Editor();
  // The grids of this form have consecutive window ids in the order of the kinds, so the offset
  // from the first is the kind. An offset outside 0-3 is the found-element row.
  const int kind = platform::WindowId(grid) - kFirstKindGrid;
  element = model::ElementAtOrderPosition(model::kTeachers, ListPosition(model::kTeachers));
  flag = false;
  if (kind < 0 || kind > 3) return e.searchResultKind;
  const int position = ListPosition(kind);
  // A kind without elements has no order to look up; 0 stands for its element then.
  const int shown = model::ElementCountOfKind(kind) > 0 ? model::ElementAtOrderPosition(kind, position) : 0;
  // Only the grid of the current kind gets the flag, and for rooms and teachers list position 0
  // does not count as a real element.
  flag = kind == e.currentKind && ((kind != model::kRooms && kind != model::kTeachers) || position != 0);
  if (kind == model::kGroups && IsMultipleElement(model::kGroups, shown)) return kAreaMultipleGroup;
  if (kind == model::kRooms && IsMultipleElement(model::kRooms, shown)) return kAreaMultipleRoom;
  if (kind == model::kTeachers && position != 0) return kAreaTeacher;
  return kind & 1;
}

// In the two-grid form the active grid shows the current kind and element, the other one the
// second pair. Both results are also written to element and flag, which the caller hands on to
// ShowAreaTip.
int GridAreaCode(WindowHandle grid, int& element, bool& flag) {
  if (HorizontalFormOpen()) return HorizontalGridAreaCode(grid, element, flag);
  const EditorState& e = Editor();
  const bool active = platform::WindowId(grid) == ActiveGrid();
  const int kind = active ? e.currentKind : e.secondKind & 3;
  element = active ? e.currentElement : e.secondElement;
  // Element 0 is a real element only for groups; for the other kinds it leaves boxes 9-13 without
  // tips.
  flag = active && kind != model::kSubjects && (element != 0 || kind == model::kGroups);
  // This must come before the tests on kind: a secondKind of -1 masked with 3 gives 3 and would
  // pass for a real kind.
  if (!active && e.secondKind < 0) return kAreaPlain;
  if (kind == model::kTeachers && element != 0) return kAreaTeacher;
  if (IsMultipleElement(model::kGroups, element) && kind == model::kGroups) return kAreaMultipleGroup;
  if (IsMultipleElement(model::kRooms, element) && kind == model::kRooms) return kAreaMultipleRoom;
  return kind & 1;
}

// Returns the id under the point in every mode, shown or not. kTipNow shows at once, kTipHover
// records or hides, kTipTimerCheck shows what was recorded if the pointer has not moved, and
// kTipPointerOnly changes nothing but the cursor.
int ShowAreaTip(WindowHandle window, int areaCode, int /*element*/, Point point, bool flag, int mode) {
  EditorHoverState& h = EditorHover();
  const int id = window == Editor().frame ? FrameArea(point) : GridArea(areaCode, point, flag);
  bool show = mode == kTipNow;
  if (h.on && mode <= kTipTimerCheck) {
    // The pointer has left the box whose tip is up. With kTipNow the new tip still follows below,
    // since show is already set.
    if (TipVisible() && static_cast<int>(h.area & kAreaMask) != id) {
      ui::HideHoverTip();
      Forget();
    } else if (!TipVisible()) {
      if (id == 0) {
        Forget();
      } else if (mode == kTipTimerCheck) {
        // The whole area value is compared, without the mask, so an area already marked as shown
        // fails too. A different point means the pointer moved without being recorded, and the
        // rest period has to begin again.
        if (static_cast<int>(h.area) == id && point == h.point) {
          h.shownByTimer = true;
          show = true;
        } else {
          Forget();
        }
      } else if (h.area != (static_cast<std::uint32_t>(id) | kAreaShown)) {
        Record(id, point);
      }
    }
  }
  if (mode != kTipNow && mode != kTipTimerCheck && HoverPointer()) {
    platform::SetCursorShape(id != 0 ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
  }
  if (!show || id == 0) return id;
  // The tick restarts here, so the display time runs from the moment the tip appears and not from
  // the start of the rest. With hover tips off the record stays untouched.
  if (h.on) {
    h.area = static_cast<std::uint32_t>(id) | kAreaShown;
    h.tick = platform::TickCount();
  }
  ui::ShowTextTip(window, point, kTipWidth, services::LoadResString(id));
  return id;
}

// Asks for the pointer position instead of waiting for mouse messages, so a tip also goes when the
// pointer has left the window and no more moves arrive.
void EditorHoverTimerTick() {
  const EditorState& e = Editor();
  EditorHoverState& h = EditorHover();
  if (!h.on || e.frame == platform::kNoWindow) return;
  const Point screen = platform::MouseScreenPosition();
  WindowHandle window = e.frame;
  const bool columns = HorizontalFormOpen();
  const int firstGrid = columns ? static_cast<int>(kFirstKindGrid) : static_cast<int>(kLeftGrid);
  const int lastGrid = columns ? static_cast<int>(kFoundRowGrid) : static_cast<int>(kRightGrid);
  // The frame is the fallback when no visible grid holds the pointer.
  for (int id = firstGrid; id <= lastGrid; ++id) {
    const WindowHandle grid = EditorChild(id);
    if (grid != platform::kNoWindow && platform::WindowVisible(grid) && platform::WindowRect(grid).Contains(screen)) window = grid;
  }
  int element = 0;
  bool flag = false;
  const int areaCode = window == e.frame ? kAreaPlain : GridAreaCode(window, element, flag);
  // The point must be in the client coordinates of the same window as when it was recorded,
  // because ShowAreaTip compares the two for equality.
  const Point point = platform::ToClient(window, screen);
  // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFF00 to 0x00000100
  // gives 512 ms.
  const std::uint32_t elapsed = platform::TickCount() - h.tick;
  // While a tip is up, the hover mode does the watching: it hides the tip as soon as the area
  // under the pointer differs from the recorded one.
  if (TipVisible()) {
    if (elapsed < kShownMs) {
      ShowAreaTip(window, areaCode, element, point, flag, kTipHover);
    } else {
      ui::HideHoverTip();
      Forget();
    }
    return;
  }
  const bool kindShown = columns || window == e.frame || platform::WindowId(window) == ActiveGrid() || e.secondKind < 4;
  // Needs an area that is recorded but not yet shown, and no modal dialog open, so that a tip does
  // not come up over one.
  if (h.area != 0 && (h.area & kAreaShown) == 0 && kindShown && elapsed > kRestMs && services::ModalDepth() == 0) {
    ShowAreaTip(window, areaCode, element, point, flag, kTipTimerCheck);
  }
}

// Without toggle it only applies the stored preference: timer, record and menu mark are brought
// into line with it.
void SetEditorTooltips(int mask, bool toggle) {
  EditorHoverState& h = EditorHover();
  const WindowHandle frame = Editor().frame;
  const auto bit = static_cast<std::uint8_t>(mask);
  if (toggle) {
    if (services::pref::AnyBit(kPrefTooltips, bit)) {
      // Hover is switched off before the notice appears, because the timer is still running at
      // this point and its ticks return at once when on is false.
      h.on = false;
      Forget();
      ui::HideHoverTip();
      services::pref::ToggleBits(kPrefTooltips, bit);
      services::ShowNoticeById(kStrStillReachable);
    } else {
      services::pref::ToggleBits(kPrefTooltips, bit);
    }
  }
  h.on = services::pref::AnyBit(kPrefTooltips, bit);
  if (h.on) {
    // The id is kept only if the timer really started; the branch below relies on it to know
    // whether there is one to stop.
    if (frame != platform::kNoWindow && platform::StartTimer(frame, kHoverTimer, kTimerMs)) h.timerId = kHoverTimer;
    h.shownByTimer = false;
  } else if (h.timerId != 0) {
    if (frame != platform::kNoWindow) platform::StopTimer(frame, h.timerId);
    h.timerId = 0;
  }
  if (frame != platform::kNoWindow) {
    platform::CheckMenuItem(platform::WindowMenu(frame), platform::MenuItemRef::Id(kTooltipsCommand), h.on);
  }
}

void DrawBoxSides(Canvas& dc, const Rect& rect, int sides) {
  const bool contrast = ui::SelectContrastPen(dc);
  // Right and bottom are exclusive edges, so the last pixel inside is one less. The lines end one
  // pixel further on because a GDI-style LineTo leaves out its end point and the corner would stay
  // open.
  const int right = rect.right - 1;
  const int bottom = rect.bottom - 1;
  auto line = [&](Point a, Point b) {
    dc.MoveTo(a);
    dc.LineTo(b);
  };
  // The bits add up: 7 draws left, bottom and right, 6 bottom and right, 255 all four sides.
  if (sides & 1) line({rect.left, rect.top}, {rect.left, bottom + 1});
  if (sides & 2) line({rect.left, bottom}, {right + 1, bottom});
  if (sides & 4) line({right, rect.top}, {right, bottom + 1});
  if (sides & 8) line({rect.left, rect.top}, {right + 1, rect.top});
  if (contrast) ui::RestoreContrastPen(dc);
}

// Writes, for example, "4-2-7": a chain of 4 units, the selected one second, in row 7. A chain of
// 12 shows as C.
void DrawUnitListChainInfo(Canvas& dc) {
  EditorState& e = Editor();
  const Rect area = e.unitListCaption;
  if (area.Width() <= 0) return;
  const int unit = SelectedUnitListUnit();
  const WindowHandle list = EditorChild(kUnitList);
  const int row = list != platform::kNoWindow ? platform::ListCurrent(list) : -1;
  // Four blanks take the place of the four-character chain prefix when no valid unit is selected.
  // Without a list the row is -1 and the number shown is 0.
  std::string text = "    ";
  if (model::IsValidUnit(unit)) {
    text = {CountCharacter(model::CountChainUnits(unit)), '-', CountCharacter(ChainPosition(unit)), '-'};
  }
  text += std::to_string(row + 1);
  // ClearBox leaves a one-pixel border, so the rectangle is widened by one to clear the caption
  // completely.
  ClearBox(dc, {area.left - 1, area.top - 1, area.right + 1, area.bottom + 1});
  WriteInBox(dc, area, text, platform::kTextLeft);
}

// Each box is cleared, framed and then written, in that order, since old figures would otherwise
// show through the transparent text.
void DrawEditorStatusBoxes(Canvas& dc) {
  EditorState& e = Editor();
  const platform::Font previous = dc.SelectFont(services::ShellState().fonts.listFont);
  // The horizontal form's unit list covers boxes 39 and 0-3.
  const bool listCovers = HorizontalFormOpen() && e.unitList != 0;
  // The move status takes the place of box 39 for as long as a mode is set.
  if (e.moveMode > 0) {
    DrawMoveStatus(dc);
  } else if (!listCovers) {
    ClearBox(dc, TipBox(39));
    DrawBoxSides(dc, TipBox(39), 255);
    WriteInBox(dc, TipBox(39), std::to_string(model::Working().load.counters[5]), platform::kTextCentre);
  }
  ClearBox(dc, TipBox(37));
  DrawBoxSides(dc, TipBox(37), 255);
  if (e.unitList != 0) {
    if (e.chainStatsA >= 0) {
      WriteInBox(dc, TipBox(37), std::to_string(e.chainStatsA) + "-" + std::to_string(e.chainStatsB), platform::kTextLeft);
    }
    DrawUnitListChainInfo(dc);
  } else {
    // A negative value means no figures, so a list opened later does not show those of the
    // previous one.
    e.chainStatsA = -1;
  }
  for (int i = 0; i < 4 && !listCovers; ++i) {
    ClearBox(dc, TipBox(i));
    DrawBoxSides(dc, TipBox(i), 255);
    WriteInBox(dc, TipBox(i), std::to_string(model::Working().load.counters[static_cast<std::size_t>(i)]), platform::kTextLeft);
  }
  ClearBox(dc, TipBox(32));
  DrawBoxSides(dc, TipBox(32), 255);
  // During a move the box forecasts the units that will jump; afterwards it gives those that did,
  // and stays blank while that count is negative.
  if (MoveUnderWay(e.moveMode)) {
    HighlightBox(dc, TipBox(32), std::to_string(e.unitsThatWillJump));
  } else if (e.unitsThatJumped >= 0) {
    WriteInBox(dc, TipBox(32), std::to_string(e.unitsThatJumped), platform::kTextCentre);
  }
  dc.SelectFont(previous);
}

// One non-zero count anywhere in the week settles it. Other kinds, an element out of range or a
// timetable not yet built give a blank.
char GapModeConflictMark(int kind, int element) {
  if (kind != model::kGroups && kind != model::kTeachers) return ' ';
  if (!model::IsWorkingTimetableBuilt() || element < 0 || element >= model::ElementCountOfKind(kind)) return ' ';
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (generator::CountOptionBitsPerDay(kind, element, day, period) != 0) return 'I';
    }
  }
  return ' ';
}

void DrawGridHeaderBoxes(Canvas& dc, int kind, int element, int number, bool flag) {
  if (EditorOption(kPrefEditorView, kHideBoxFrames) || element < 0 || element >= model::ElementCountOfKind(kind)) return;
  const bool multipleGroup = kind == model::kGroups && IsMultipleElement(model::kGroups, element);
  if ((kind == model::kGroups || kind == model::kTeachers) && !multipleGroup && GapModeConflictMark(kind, element) == 'I') {
    HighlightBox(dc, TipBox(8), "I");
  }
  // Needed even after a highlight was possible above: when none was drawn, nothing has set the
  // colours yet.
  services::SetSystemColours(dc, 0);
  if (kind == model::kGroups && !multipleGroup) DrawDifficultDaysBox(dc, element);
  const model::WordTable& pending = model::Working().base.elementUnplacedCounts[static_cast<std::size_t>(kind & 3)];
  // Two words for each element: element 5 has its counts at words 10 and 11, shown in boxes 4 and
  // 5.
  const std::size_t at = 2 * static_cast<std::size_t>(element);
  if (at + 1 < pending.size()) {
    WriteInBox(dc, TipBox(4), std::to_string(pending[at]), platform::kTextCentre);
    WriteInBox(dc, TipBox(5), std::to_string(pending[at + 1]), platform::kTextCentre);
  }
  if (multipleGroup) DrawMultipleGroupBoxes(dc, element);
  const bool horizontal = HorizontalLayoutMode() != 0;
  // Subjects and rooms have no box 6 in the horizontal layout; DrawHorizontalHeaderFrames gives
  // them no frame for it either.
  if (horizontal && (kind == model::kSubjects || kind == model::kRooms)) return;
  if (kind == model::kTeachers && element != 0 && flag) {
    HighlightBox(dc, TipBox(6), std::to_string(number));
  } else {
    WriteInBox(dc, TipBox(6), std::to_string(number), platform::kTextCentre);
  }
}

void DrawHorizontalHeaderFrames(Canvas& dc, int kind) {
  const EditorState& e = Editor();
  if (EditorOption(kPrefEditorView, kHideBoxFrames) || model::ElementCountOfKind(kind) == 0) return;
  const int position = ListPosition(kind);
  const int element = model::ElementAtOrderPosition(kind, position);
  const bool multipleGroup = kind == model::kGroups && IsMultipleElement(model::kGroups, element);
  const bool multiple = multipleGroup || (kind == model::kRooms && IsMultipleElement(model::kRooms, element));
  const bool groupOrTeacher = kind == model::kGroups || kind == model::kTeachers;
  constexpr int kLeftBottomRight = 7;
  constexpr int kBottomRight = 6;
  // Neighbouring boxes share an edge: the first of a run draws its left side and the next ones
  // only bottom and right, which avoids double lines.
  DrawBoxSides(dc, TipBox(4), kLeftBottomRight);
  DrawBoxSides(dc, TipBox(5), kLeftBottomRight);
  if (groupOrTeacher) DrawBoxSides(dc, TipBox(6), kBottomRight);
  DrawBoxSides(dc, TipBox(7), kBottomRight);
  if (groupOrTeacher && !multipleGroup) DrawBoxSides(dc, TipBox(8), kBottomRight);
  const bool realElement = (kind != model::kRooms && kind != model::kTeachers) || element != 0;
  // Must agree with the flag in HorizontalGridAreaCode, which decides whether boxes 9-13 give
  // tips.
  if (kind == e.currentKind && !multiple && realElement) {
    DrawBoxSides(dc, TipBox(9), kLeftBottomRight);
    for (int box = 10; box <= 13; ++box) DrawBoxSides(dc, TipBox(box), kBottomRight);
  }
  if (kind == model::kGroups) DrawBoxSides(dc, TipBox(14), kBottomRight);
  if (multipleGroup) {
    DrawBoxSides(dc, TipBox(34), kLeftBottomRight);
    for (int box : {35, 36, 40}) DrawBoxSides(dc, TipBox(box), kBottomRight);
  }
}

void DrawPinnedMark(Canvas& dc) {
  const Rect box = TipBox(7);
  // Outside the horizontal layout the mark sits one pixel lower.
  const int down = HorizontalLayoutMode() == 0 ? 1 : 0;
  HighlightBox(dc, {box.left, box.top + down, box.right, box.bottom + down}, "B");
}

// Takes its own canvas of the frame, so the count can be refreshed during a move without a full
// repaint.
void DrawJumpCountBox() {
  const EditorState& e = Editor();
  if (e.frame == platform::kNoWindow) return;
  Canvas dc = platform::WindowCanvas(e.frame);
  const platform::Font previous = dc.SelectFont(services::ShellState().fonts.listFont);
  DrawBoxSides(dc, TipBox(32), 255);
  HighlightBox(dc, TipBox(32), std::to_string(e.unitsThatWillJump));
  dc.SelectFont(previous);
}

}  // namespace views

// The layout of the distribution window: the sizes of its lists, the four
// splitter bars and where every child goes, the dragging of the bars and the
// column scrolling of the grids.
#include <algorithm>

#include "departments/distribution_parts.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"

namespace departments {
namespace {

// In pixels. ResetBars and the release of the horizontal bar subtract half of it, written as 2, to
// centre a bar.
constexpr int kBarThickness = 4;
constexpr int kPageColumns = 5;

// The preference offsets of a list's row height and column width (-1 none).
int HeightOffset(int listId) {
  // Heights and widths alternate as 16-bit values: a list's width lies two bytes before its
  // height, for instance at 2 and 4 for the department grid. The pick list has a height but no
  // width.
  switch (listId) {
    case kPickList: return kPrefListSizes;
    case kDepartmentGrid: return kPrefListSizes + 4;
    case kNoDepartmentGrid: return kPrefListSizes + 8;
    case kTeacherGrid: return kPrefListSizes + 12;
    case kForeignList: return kPrefListSizes + 16;
    default: return -1;
  }
}

int WidthOffset(int listId) {
  switch (listId) {
    case kDepartmentGrid: return kPrefListSizes + 2;
    case kNoDepartmentGrid: return kPrefListSizes + 6;
    case kTeacherGrid: return kPrefListSizes + 10;
    case kForeignList: return kPrefListSizes + 14;
    default: return -1;
  }
}

// The header width in average characters and the cell width in columns of a grid.
int HeaderChars(int grid) { return grid == kGrid28 ? 15 : grid == kGrid30 ? 19 : 20; }
// SetVisibleColumns multiplies this by the list's column width to get the width of one scrolled
// cell.
int CellColumns(int grid) { return grid == kGrid28 ? 2 : 3; }

// Takes edges, not a size, and keeps at least one pixel each way: left 100 with right 90 becomes
// 100 to 101. A child that does not exist is skipped.
void Place(int id, int left, int top, int right, int bottom) {
  const platform::WindowHandle child = DistributionChild(id);
  if (child == platform::kNoWindow) return;
  platform::MoveWindowTo(child, {left, top, std::max(right, left + 1), std::max(bottom, top + 1)});
}

// Showing does not activate the child, so a new layout leaves the active window as it was.
void Show(int id, bool shown) {
  const platform::WindowHandle child = DistributionChild(id);
  if (child != platform::kNoWindow) platform::ShowWindowAs(child, shown ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
}

// Repairs bar positions that no longer fit and keeps the good ones. With width 800, height 600 and
// characters of 8 by 16, the horizontal bar may stand from 96 to 568 and otherwise goes to 400; a
// bad upper left bar goes to 128.
void ResetBars(int width, int height) {
  std::array<int, 4>& b = DistributionWindow().bars;
  const int cw = CharWidth();
  const int ch = CharHeight();
  if (b[kBarHorizontal] < 6 * ch || b[kBarHorizontal] + 2 * ch > height) b[kBarHorizontal] = 2 * height / 3;
  // In the combined view the upper right bar is hidden, so the upper left one may reach as far as
  // the window's edge.
  const int limit = CombinedView() ? width : b[kBarUpperRight];
  if (b[kBarUpperLeft] < 4 * cw || b[kBarUpperLeft] + kBarThickness > limit) b[kBarUpperLeft] = 16 * cw;
  const int left = b[kBarUpperLeft] + kBarThickness;
  if (b[kBarLower] < 4 * cw || b[kBarLower] + 4 * cw > width) b[kBarLower] = width / 2 - 2;
  // Comes after the upper left bar is settled, since it measures from it. With the left pane
  // ending at 132 in a width of 800, the bar lands at 132 + 668 / 2 = 466.
  if (b[kBarUpperRight] - b[kBarUpperLeft] < 4 * cw || width - b[kBarUpperRight] < 4 * cw) {
    b[kBarUpperRight] = left + (width - left) / 2;
  }
  // Saved at every layout, so a drag or nudge needs no saving of its own, and a position repaired
  // for a small window replaces the stored one.
  for (int i = 0; i < 4; ++i) services::pref::SetInt16(kPrefBars + 2 * i, b[i]);
}

// A grid, its scroll bar, and (for 26 and 32) its note caption and box.
void PlaceUpperPane(int grid, int left, int right, int top, int bottom, int notes) {
  // The pane is stacked from the bottom up: notes, scroll bar, then the grid in what is left. With
  // top 20, bottom 400, a bar of 17 and notes of 40, the grid spans 20 to 343, the scroll bar 343
  // to 360 and the notes 360 to 400. The scroll bar's id is the grid's plus one.
  const int id = kGridIds[grid];
  const int bar = platform::ScrollBarThickness();
  Place(id, left, top, right, bottom - bar - notes);
  Place(id + 1, left, bottom - bar - notes, right, bottom - notes);
  const int captionId = grid == kGrid26 ? kDepartmentNotesCaption : kTeacherNotesCaption;
  const int boxId = grid == kGrid26 ? kDepartmentNotes : kTeacherNotes;
  Show(captionId, notes > 0);
  Show(boxId, notes > 0);
  if (notes > 0) {
    Place(captionId, left, bottom - notes, left + 6 * CharWidth(), bottom);
    Place(boxId, left + 6 * CharWidth(), bottom - notes, right, bottom);
  }
}

// Reads the real client widths, so the grids must be placed first. A grid 700 wide with a header
// of 160 and cells of 120 shows 540 / 120 = 4 columns. The two minimums of 1 prevent a division by
// zero and a view without columns.
void SetVisibleColumns() {
  DistributionWindowState& w = DistributionWindow();
  for (int grid = 0; grid < kGridCount; ++grid) {
    const int width = platform::ClientRect(w.grids[grid]).Width();
    const int cell = std::max(CellColumns(grid) * ListColumnWidth(kGridIds[grid]), 1);
    w.views[grid].visibleColumns = std::max((width - HeaderChars(grid) * CharWidth()) / cell, 1);
  }
}

// Puts the nearest allowed position in out and returns whether value was already allowed. With
// width 800 and characters 8 wide the lower bar ranges from 32 to 768, so 10 gives 32 and false.
// Limits are worked out before out is written, so out may be the bar itself.
bool ClampBar(int bar, int value, int width, int height, int& out) {
  const std::array<int, 4>& b = DistributionWindow().bars;
  const int cw = CharWidth();
  const int ch = CharHeight();
  int low = 4 * cw;
  int high = width - 4 * cw;
  if (bar == kBarHorizontal) {
    low = 6 * ch;
    high = height - 2 * ch;
  } else if (bar == kBarUpperRight) {
    low = b[kBarUpperLeft] + 4 * cw;
  } else if (bar == kBarUpperLeft) {
    high = (CombinedView() ? width : b[kBarUpperRight]) - 4 * cw;
  }
  // In a very small window high can fall below low, which std::clamp does not permit; low then
  // wins.
  out = std::clamp(value, low, std::max(low, high));
  return value >= low && value <= high;
}

// Returns -1 for an id that is not a bar, which the mouse handlers use to ignore other drags.
int BarOfId(int id) {
  switch (id) {
    case kHorizontalBar: return kBarHorizontal;
    case kUpperRightBar: return kBarUpperRight;
    case kLowerBar: return kBarLower;
    case kUpperLeftBar: return kBarUpperLeft;
    default: return -1;
  }
}

// The status line is taken off the height, so the layout and the bar limits end above it.
platform::Size ClientSize() {
  const DistributionWindowState& w = DistributionWindow();
  const platform::Rect r = platform::ClientRect(w.window);
  return {r.Width(), r.Height() - w.statusHeight};
}

}  // namespace

// A list without a stored height gets one character height plus a pixel.
int ListRowHeight(int listId) {
  const int offset = HeightOffset(listId);
  return offset < 0 ? CharHeight() + 1 : services::pref::Int16(offset);
}

int ListColumnWidth(int listId) {
  const int offset = WidthOffset(listId);
  return offset < 0 ? 16 * CharWidth() : services::pref::Int16(offset);
}

// Stores the value as given and ignores a list without a slot; the limits are applied by
// ClampDistributionListSizes.
void SetListRowHeight(int listId, int height) {
  if (HeightOffset(listId) >= 0) services::pref::SetInt16(HeightOffset(listId), height);
}

void SetListColumnWidth(int listId, int width) {
  if (WidthOffset(listId) >= 0) services::pref::SetInt16(WidthOffset(listId), width);
}

// A size outside its limits goes to a default, not to the nearest limit. With characters of 8 by
// 16, row heights of 17 to 34 are kept and 40 becomes 85 / 4 = 21; widths of 24 to 56 are kept and
// others become 40.
void ClampDistributionListSizes() {
  const int cw = CharWidth();
  const int ch = CharHeight();
  for (int id : {kPickList, kDepartmentGrid, kNoDepartmentGrid, kTeacherGrid, kForeignList}) {
    const int height = ListRowHeight(id);
    if (height < ch + 1 || height > 2 * (ch + 1)) SetListRowHeight(id, 5 * (ch + 1) / 4);
    // The pick list has no stored width, so just its height is checked.
    if (WidthOffset(id) < 0) continue;
    const int width = ListColumnWidth(id);
    if (width < 3 * cw || width > 7 * cw) SetListColumnWidth(id, 5 * cw);
  }
}

// Bars are repaired first because the panes take their edges from them; column counts and scroll
// ranges come after the placing, as they depend on the new sizes.
void LayoutDistributionWindow() {
  DistributionWindowState& w = DistributionWindow();
  if (w.window == platform::kNoWindow) return;
  const platform::Size client = ClientSize();
  const int cw = CharWidth();
  // Below 40 characters the window is laid out as if it were 60 wide, so the panes run past its
  // edge instead of collapsing.
  const int width = client.width < 40 * cw ? 60 * cw : client.width;
  const int height = client.height;
  ResetBars(width, height);
  const std::array<int, 4>& b = w.bars;
  const int y = b[kBarHorizontal];
  const int left = b[kBarUpperLeft] + kBarThickness;
  const int strip = 5 * CharHeight() / 4;
  Place(kUpperLeftBar, b[kBarUpperLeft], strip, left, y);
  Place(kPickList, 0, strip, b[kBarUpperLeft], y);
  // The move text keeps 25 characters in the middle and the two other texts share the rest. With
  // width 800, left 132 and characters 8 wide, each gets (800 - 132 - 200) / 2 = 234.
  const int staticWidth = std::max((width - left - 25 * cw) / 2, 1);
  Place(kSubjectStatic, left, 0, left + staticWidth, strip);
  Place(kMoveStatic, left + staticWidth, 0, left + staticWidth + 25 * cw, strip);
  Place(kTeacherStatic, left + staticWidth + 25 * cw, 0, left + 2 * staticWidth + 25 * cw, strip);
  Place(kHorizontalBar, 0, y, width, y + kBarThickness);
  const int notes = NoteBoxesHidden() ? 0 : 2 * strip;
  const bool combined = CombinedView();
  PlaceUpperPane(kGrid26, left, combined ? width : b[kBarUpperRight], strip, y, notes);
  for (int id : {kTeacherGrid, kTeacherGrid + 1, kUpperRightBar}) Show(id, !combined);
  if (combined) {
    // PlaceUpperPane is not called for the teacher grid here, so its note controls have to be
    // hidden explicitly.
    Show(kTeacherNotesCaption, false);
    Show(kTeacherNotes, false);
  } else {
    Place(kUpperRightBar, b[kBarUpperRight], strip, b[kBarUpperRight] + kBarThickness, y);
    PlaceUpperPane(kGrid32, b[kBarUpperRight] + kBarThickness, width, strip, y, notes);
  }
  const int bar = platform::ScrollBarThickness();
  Place(kLowerBar, b[kBarLower], y + kBarThickness, b[kBarLower] + kBarThickness, height);
  Place(kForeignList, 0, y + kBarThickness, b[kBarLower], height - bar);
  Place(kForeignList + 1, 0, height - bar, b[kBarLower], height);
  Place(kNoDepartmentGrid, b[kBarLower] + kBarThickness, y + kBarThickness, width, height - bar);
  Place(kNoDepartmentGrid + 1, b[kBarLower] + kBarThickness, height - bar, width, height);
  SetVisibleColumns();
  SetDistributionScrollRanges();
  RepaintDistributionLists();
  platform::InvalidateWindow(w.window);
}

// Tries the step without moving anything; the clamped position is thrown away.
bool BarCanMove(int bar, int step) {
  const platform::Size client = ClientSize();
  int clamped = 0;
  return ClampBar(bar, DistributionWindow().bars[bar] + step, client.width, client.height, clamped);
}

// A step that would pass a limit is refused whole, not shortened to reach it.
void NudgeDistributionBar(int bar, int step) {
  if (!BarCanMove(bar, step)) return;
  DistributionWindow().bars[bar] += step;
  LayoutDistributionWindow();
}

void OnDistributionMouseMove(const platform::Message& m) {
  const int dragged = services::ShellState().draggedBar;
  const int bar = BarOfId(dragged);
  if (bar == kBarHorizontal) services::FollowDraggedSplitBar(m, kHorizontalBar);
  // A vertical bar follows the pointer only while this window holds the mouse capture. Just the
  // bar's child window moves; the stored position and the panes wait for the button's release.
  if (bar < 0 || bar == kBarHorizontal || platform::MouseCaptor() != m.window) return;
  const platform::WindowHandle child = DistributionChild(dragged);
  const platform::Rect r = platform::WindowRect(child);
  // The bar's screen position is converted to client coordinates to keep its top while x follows
  // the pointer.
  const platform::Point origin = platform::ToClient(m.window, {r.left, r.top});
  platform::MoveWindowTo(child, {m.point.x, origin.y, m.point.x + kBarThickness, origin.y + r.Height()});
}

void OnDistributionLeftButtonUp(const platform::Message& m) {
  const int dragged = services::ShellState().draggedBar;
  const int bar = BarOfId(dragged);
  if (bar < 0 || !services::EndSplitBarDrag(dragged)) return;
  const platform::Size client = ClientSize();
  // The horizontal bar is centred on the pointer, while a vertical one puts its left edge there,
  // as during the drag. A release beyond the limits lands on the nearest one.
  ClampBar(bar, bar == kBarHorizontal ? m.point.y - 2 : m.point.x, client.width, client.height, DistributionWindow().bars[bar]);
  LayoutDistributionWindow();
}

void ScrollGridToColumn(int grid, int column) {
  DistributionWindowState& w = DistributionWindow();
  GridView& v = w.views[grid];
  const int clamped = std::clamp(column, 0, v.rangeEnd);
  // An unchanged column returns early, so pushing against either end neither takes the focus nor
  // repaints.
  if (clamped == v.firstColumn) return;
  v.firstColumn = clamped;
  platform::SetScrollControlPosition(w.scrollBars[grid], clamped);
  platform::GiveFocus(w.grids[grid]);
  platform::InvalidateWindow(w.grids[grid]);
}

void OnDistributionHScroll(const platform::Message& m) {
  const DistributionWindowState& w = DistributionWindow();
  const auto at = std::find(w.scrollBars.begin(), w.scrollBars.end(), m.control);
  // Scroll bars and views share the grid index. The handle test stops a message without a control
  // from matching a slot that holds no window.
  if (at == w.scrollBars.end() || m.control == platform::kNoWindow) return;
  const int grid = static_cast<int>(at - w.scrollBars.begin());
  const GridView& v = w.views[grid];
  // A zero range means there is nowhere to scroll.
  if (v.rangeEnd == 0) return;
  int target = v.firstColumn;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: target -= 1; break;
    case platform::ScrollCode::LineDown: target += 1; break;
    case platform::ScrollCode::PageUp: target -= kPageColumns; break;
    case platform::ScrollCode::PageDown: target += kPageColumns; break;
    // Top and Bottom move by a page of five columns, like the page codes, and do not jump to the
    // ends.
    case platform::ScrollCode::Top: target -= kPageColumns; break;
    case platform::ScrollCode::Bottom: target += kPageColumns; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: target = m.scrollPosition; break;
    default: return;
  }
  // The target may lie outside the range, as ScrollGridToColumn clamps it: a page up from column 2
  // asks for -3 and gets 0.
  ScrollGridToColumn(grid, target);
}

}  // namespace departments

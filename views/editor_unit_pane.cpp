// The unit pane of the editor (ProgUniVerEdi): the items of the cursor
// unit, two rows of equal cells (the unit number, the chain link, the
// relations, then per class its subject, teacher, room and groups), the
// cursor item picked with the mouse; the lists of the other kinds follow the
// class of the cursor item.
#include "views/editor_unit_pane.h"

#include <algorithm>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "runs/gap_statistics.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/hover_tips.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/horizontal_editor.h"
#include "views/pane_element_display.h"
#include "views/send_editor_command.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;

// Window class name, used both to test for an earlier registration and to register in
// RegisterUnitPaneClass.
constexpr const char* kUnitPaneClass = "ProgUniVerEdi";
// Bit 15 of the word that GetUnitChainLink returns. ItemText tests it to add "u" to the unit
// number and "U" to the chain link.
constexpr int kLeadingUnitBit = 0x8000;
constexpr int kCommandUnitsWindow = 1109;
constexpr int kCommandEditUnit = 1724;
constexpr int kCommandInsertElement = 1725;
constexpr int kCommandInsertInRelations = 1438;
// Counted in characters, not pixels: PaintUnitPane multiplies it by the character width before
// drawing.
constexpr int kDescriptionColumn = 50;

using PaneItem = UnitPaneItem;

// The units the pane shows: the cursor unit, or for an element without a
// timetable of its own every unit at the cursor cell that holds it.
std::vector<int> PaneUnits() {
  const EditorState& e = Editor();
  // A valid cursor unit wins over the cell search. When it is not valid and the current element
  // has its own timetable, the list stays empty and the pane falls back to DrawEmptyPane.
  if (model::IsValidUnit(e.cursorUnit)) return {e.cursorUnit};
  std::vector<int> units;
  if (!HasNoOwnTimetable(e.currentKind, e.currentElement)) return units;
  // Cells are numbered through the week, day by day: with 8 periods a day, day 2 and period 3 give
  // cell 19, the form that UnitCellInWorkingTimetable is compared with.
  const int cell = e.cursorDay * model::PeriodsPerDay() + e.cursorPeriod;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    // Units are numbered from 1 up to and including UnitCount. The cell is compared first, so
    // entries are walked only for units at the cursor cell.
    if (!model::IsValidUnit(unit) || model::UnitCellInWorkingTimetable(unit) != cell) continue;
    bool holds = false;
    // The callback returns false as soon as an entry holds the element. The first three cases
    // assign the flag instead of accumulating it, so going on past a match would let the next
    // entry overwrite it.
    model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
      switch (e.currentKind) {
        case model::kSubjects: holds = u.subject == e.currentElement; break;
        case model::kRooms: holds = ClassRoomBelongsTo(u.room, e.currentElement); break;
        case model::kTeachers: holds = u.teacher == e.currentElement; break;
        // An entry can have several groups, so here the flag is accumulated: a later group that
        // differs must not undo an earlier match.
        default: model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { holds = holds || g == e.currentElement; });
      }
      return !holds;
    });
    if (holds) units.push_back(unit);
  }
  return units;
}

// Builds the flat item list that drawing, hit testing and the commands all index into. It is
// rebuilt on each call, so an index is only good for the state of the editor at that moment. The
// list options it sets belong to the model and stay set afterwards.
std::vector<PaneItem> CollectItems() {
  model::UnitListViewOptions& options = model::UnitListOptions();
  options.hideRelations = EditorOption(kPrefHideRelations);
  options.hideRooms = EditorOption(kPrefHideRooms);
  options.groupsAfterEntries = false;
  std::vector<PaneItem> items;
  for (int unit : PaneUnits()) {
    const int length = model::ComputeUnitListLength(unit);
    // Restarts for each unit and goes up at each subject item, which opens a class. Items ahead of
    // the first subject keep -1: header, link, subject, teacher, room, subject get -1, -1, 0, 0,
    // 0, 1.
    int entryIndex = -1;
    for (int column = 0; column < length; ++column) {
      int value = 0;
      const int kind = model::GetUnitListItem(unit, column, nullptr, &value);
      if (kind == model::kItemSubject) ++entryIndex;
      items.push_back({unit, kind, value, entryIndex, column});
    }
  }
  return items;
}

std::string SplitSuffix(int unit) {
  // Bits 12 and 13 of the first relation word hold a number from 0 to 3, shown from 1: a word of
  // 0x2000 gives 2 and so "D3".
  const int word0 = model::WordAt(model::UnitRelationRecordAt(unit), 0);
  return "D" + std::to_string(1 + ((word0 >> 12) & 3));
}

// The result is UTF-8, as the canvas calls here expect it. Only the unit, kind and value of the
// item are read, which lets UnitPaneItemText pass an item without a class or column.
std::string ItemText(const PaneItem& item) {
  switch (item.kind) {
    case model::kItemHeader: {
      std::string text = std::to_string(item.unit);
      // A unit with a first relation shows its split suffix and never the "u", even when its
      // leading bit is set as well.
      if (model::GetUnitRelationKind(item.unit, 0) != 0) text += SplitSuffix(item.unit);
      else if ((model::GetUnitChainLink(item.unit) & kLeadingUnitBit) != 0) text += "u";
      return text;
    }
    case model::kItemChainLink:
      return std::to_string(item.value) + ((model::GetUnitChainLink(item.unit) & kLeadingUnitBit) != 0 ? "U" : "");
    case model::kItemIncompatible: return std::to_string(item.value);
    case model::kItemSplit: return std::to_string(item.value) + SplitSuffix(item.unit);
    case model::kItemTeacher:
      // Teacher 0 stands for no teacher and has a fixed text. Other teachers fall through to the
      // abbreviation lookup.
      if (item.value == 0) return "S.PR.";
      [[fallthrough]];
    default: {
      const int kind = item.kind;
      // Both the kind and the value are checked before the record is addressed. An item past the
      // end, or a value outside its kind, gives an empty text.
      if (kind < 0 || kind > 3 || item.value < 0 || item.value >= model::ElementCountOfKind(kind)) return {};
      const std::uint8_t* abbreviation = model::Abbreviation(model::ElementRecordAt(kind, item.value));
      // Exactly five bytes are taken, so the abbreviation needs no terminator. They are in code
      // page 1252 and must be converted before drawing.
      return platform::Utf8From1252(std::string(reinterpret_cast<const char*>(abbreviation), 5));
    }
  }
}

platform::Rect ItemCell(int visibleIndex) {
  const EditorState& e = Editor();
  // Half of the visible items go on each row. The lower limit of 1 keeps the division and
  // remainder below valid while fewer than two items fit.
  const int perRow = std::max(1, e.paneVisibleItems / 2);
  const int cw = FontCharWidth();
  const int width = 6 * cw;
  const int height = FontLineHeight() + 1;
  const int row = visibleIndex / perRow;
  // The free character at the left leaves room for the mark of hidden earlier items. With 20
  // visible items and a character width of 8, cells are 48 wide and item 13 falls on the second
  // row, fourth cell, at x = 8 + 3 * 48 = 152.
  const int x = cw + (visibleIndex % perRow) * width;
  return {x, row * height, x + width, (row + 1) * height};
}

// The lists of the other kinds show the class of the cursor item; the
// horizontal form's pinned kinds keep their rows.
void FollowClass(const std::vector<PaneItem>& items, int cursor) {
  EditorState& e = Editor();
  if (items.empty()) return;
  // A cursor past the last item holds no class: the first class is followed.
  const PaneItem& at = cursor >= 0 && cursor < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(cursor)] : items.front();
  // The header, chain link and relations have no class (-1); with the cursor on one of them the
  // unit's first class is followed.
  const int entry = std::max(0, at.entryIndex);
  for (const PaneItem& item : items) {
    // The unit has to match too, because class numbers start again at 0 in each unit and the pane
    // can list several.
    if (item.unit != at.unit || item.entryIndex != entry) continue;
    if (item.kind != model::kItemSubject && item.kind != model::kItemRoom && item.kind != model::kItemTeacher) continue;
    // The list of the current kind is left alone, so following a class does not move the user off
    // the current element. Values outside their kind are skipped before they reach the list.
    if (item.kind == e.currentKind || item.value < 0 || item.value >= model::ElementCountOfKind(item.kind)) continue;
    if (HorizontalFormOpen() && KindPinned(item.kind)) continue;
    ShowElementInList(item.kind, item.value);
  }
}

// With no unit at all: the teachers' gaps of the timetable as it stands (the
// current record, and minimum III, the worst excess over the teachers'
// allowances) on the first row, the timetable file on the second.
void DrawEmptyPane(platform::Canvas& dc, platform::WindowHandle window) {
  // Runs before either panel is drawn, and again on each repaint of an empty pane.
  generator::RefreshGapTotals();
  const int lineHeight = FontLineHeight() + 1;
  runs::CanvasPanelSurface surface(dc, FontCharWidth(), lineHeight, platform::ClientRect(window).Width());
  runs::DrawGapStatistics(surface, 0, 0, runs::kGapSlotCurrent);
  runs::DrawGapStatistics(surface, kDescriptionColumn, 0, runs::kGapSlotMinimumThree);
  services::SetSystemColours(dc, 0);
  dc.TextOut(0, lineHeight, services::ShellState().currentFilePath);
}

}  // namespace

// Painting also updates shared state: the scroll limits, the kind and value under the cursor and
// the last cursor unit. OnScrollUnitPane and the scroll bar use the limits as the latest paint
// left them.
void PaintUnitPane(platform::Canvas& dc, platform::WindowHandle window) {
  EditorState& e = Editor();
  dc.SelectFont(services::ShellState().fonts.listFont);
  const int cw = FontCharWidth();
  const int lineHeight = FontLineHeight() + 1;
  // In the room modes only the room's description is drawn. The return comes before the items are
  // collected, so the scroll limits and cursor item keep their earlier values.
  if (e.moveMode >= kRoomModeFirst) {
    char text[256] = {};
    model::DescribeElement(e.roomOfRoomMode, model::kRooms, text);
    services::SetSystemColours(dc, 0);
    dc.TextOut(0, 0, platform::Utf8From1252(text));
    return;
  }
  const std::vector<PaneItem> items = CollectItems();
  const int count = static_cast<int>(items.size());
  // With 30 items and 20 visible, 10 are hidden and the first shown item may be 0 to 10. Clamping
  // pulls the view back when the new unit has fewer items than the one before.
  e.paneHiddenItems = std::max(0, count - e.paneVisibleItems);
  e.paneFirstItem = std::clamp(e.paneFirstItem, 0, e.paneHiddenItems);
  const int cursor = e.paneFirstItem + e.paneCursorItem;
  // Stays -1 unless the loop below meets the cursor item among the items it draws.
  e.paneItemKind = -1;
  for (int i = 0; i < e.paneVisibleItems && e.paneFirstItem + i < count; ++i) {
    const PaneItem& item = items[static_cast<std::size_t>(e.paneFirstItem + i)];
    const platform::Rect cell = ItemCell(i);
    if (e.paneFirstItem + i == cursor) {
      services::SetSystemColours(dc, 1);
      e.paneItemKind = item.kind;
      e.paneItemValue = item.value;
      // Stored as a positive number again, which undoes the negation that OnLeftButton makes for
      // the units window.
      e.lastCursorUnit = item.unit;
    } else if (item.kind >= 0 && item.kind <= 3 && item.value >= 0 && item.value < model::ElementCountOfKind(item.kind)) {
      services::SetSystemColours(dc, 0);
      // The colours are looked up by display position, not by element number, so the number is
      // converted first.
      ui::SetElementColours(dc, item.kind, model::OrderPositionOf(item.kind, item.value), kElementColourUse);
    } else {
      services::SetSystemColours(dc, 0);
    }
    dc.FillRect(cell, platform::SolidBrush(dc.BackColour()));
    // The cell was just filled in its own background, so the text is drawn over it without a
    // background of its own.
    dc.SetBackMode(platform::BackMode::Transparent);
    dc.TextOut(cell.left + 1, cell.top, ItemText(item));
  }
  services::SetSystemColours(dc, 0);
  if (cursor >= count && e.paneCursorItem < e.paneVisibleItems) dc.FillRect(ItemCell(e.paneCursorItem), platform::SolidBrush(dc.BackColour()));
  // The two marks are UTF-8 guillemets: the opening one sits in the left margin of the first row,
  // the closing one after the last cell of the second row.
  if (e.paneFirstItem > 0) dc.TextOut(0, 0, "\xC2\xAB");
  if (e.paneFirstItem + e.paneVisibleItems < count) dc.TextOut(ItemCell(e.paneVisibleItems - 1).right, lineHeight, "\xC2\xBB");
  // The horizontal form calls FollowUnitPaneClass itself before it repaints its grids, so painting
  // must not do that work for it.
  if (!HorizontalFormOpen()) FollowClass(items, cursor);
  if (count == 0) DrawEmptyPane(dc, window);
  // The items fit on the first row, which leaves the second free. An empty pane passes this test
  // too, so the description then shares its row with the file path.
  if (count <= e.paneVisibleItems / 2) {
    char text[256] = {};
    model::DescribeElement(e.currentElement, e.currentKind, text);
    dc.TextOut(kDescriptionColumn * cw, lineHeight, platform::Utf8From1252(text));
  }
}

namespace {

// The scroll bar is set after the drawing because PaintUnitPane works out both numbers it needs.
void PaintUnitPaneWindow(platform::WindowHandle window) {
  const EditorState& e = Editor();
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  PaintUnitPane(dc, window);
  platform::EndPaint(window, info);
  platform::ScrollBarState bar;
  // The range is the number of hidden items, not of all items, so a bar position is directly the
  // index of the first shown item.
  bar.maximum = e.paneHiddenItems;
  bar.position = e.paneFirstItem;
  platform::SetScrollBar(window, platform::ScrollBarKind::Vertical, bar);
  RepaintFloatingCell();
}

PaneItem ItemOf(int visibleIndex);

// In the horizontal form, an element item of the current kind, while that
// kind is not pinned, makes the element current; false otherwise.
bool MakeItemCurrentInHorizontalForm(const PaneItem& item) {
  EditorState& e = Editor();
  if (!HorizontalFormOpen() || item.kind != e.currentKind || KindPinned(item.kind)) return false;
  if (item.value < 0 || item.value >= model::ElementCountOfKind(item.kind)) return false;
  // The element must be stored before SelectEditorElement, which takes no argument and so works
  // from the editor state.
  e.currentElement = item.value;
  SelectEditorElement();
  return true;
}

void OnScrollUnitPane(const Message& m) {
  EditorState& e = Editor();
  // With nothing hidden there is nowhere to scroll to.
  if (e.moveMode >= kRoomModeFirst || e.paneHiddenItems == 0) return;
  int value = e.paneFirstItem;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --value; break;
    case platform::ScrollCode::LineDown: ++value; break;
    case platform::ScrollCode::PageUp: value -= e.paneVisibleItems; break;
    case platform::ScrollCode::PageDown: value += e.paneVisibleItems; break;
    case platform::ScrollCode::Top: value = 0; break;
    case platform::ScrollCode::Bottom: value = e.paneHiddenItems; break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: value = m.scrollPosition; break;
    default: return;
  }
  // The steps above may overshoot: with 10 items hidden and 20 visible, a page down from 8 asks
  // for 28 and ends at 10.
  e.paneFirstItem = std::clamp(value, 0, e.paneHiddenItems);
  platform::InvalidateWindow(m.window);
  // The cursor is kept as an offset from the first shown item, so scrolling puts another item
  // under it. That item is made current, or at least the grid of the cursor is repainted.
  if (!MakeItemCurrentInHorizontalForm(ItemOf(e.paneCursorItem))) RepaintCursorGrid();
}

// The item under the point (relative to the first visible), -1 none.
int ItemAt(platform::Point point) {
  const EditorState& e = Editor();
  for (int i = 0; i < e.paneVisibleItems; ++i) {
    const platform::Rect cell = ItemCell(i);
    // Right and bottom edges are exclusive, so a point on a shared border belongs to one cell
    // only. Cells beyond the last item still count, which lets the user point at the empty place
    // after it.
    if (point.x >= cell.left && point.x < cell.right && point.y >= cell.top && point.y < cell.bottom) return i;
  }
  return -1;
}

PaneItem ItemOf(int visibleIndex) {
  const std::vector<PaneItem> items = CollectItems();
  const int index = Editor().paneFirstItem + visibleIndex;
  // A place past the last item gives a default item: unit 0 and the kind kItemPastEnd, which
  // OnLeftButton accepts for inserting.
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)] : PaneItem{};
}

void OnLeftButton(const Message& m) {
  EditorState& e = Editor();
  const int index = ItemAt(m.point);
  if (index < 0) return;
  e.paneCursorItem = index;
  e.searchResultKind = -1;
  platform::InvalidateWindow(m.window);
  // While a move is under way the current element must not change, so the click then only repaints
  // the grid.
  if (e.moveMode != 0 || !MakeItemCurrentInHorizontalForm(ItemOf(index))) RepaintCursorGrid();
  if (!model::IsValidUnit(e.cursorUnit) || e.moveMode != 0) return;
  const PaneItem item = ItemOf(index);
  // Ctrl works on an element or on the empty place after the items; adding Shift picks the command
  // for the relations.
  if ((m.modifiers & platform::mod::kControl) != 0 && ((item.kind >= 0 && item.kind <= 3) || item.kind == model::kItemPastEnd)) {
    SendEditorCommand((m.modifiers & platform::mod::kShift) != 0 ? kCommandInsertInRelations : kCommandInsertElement);
  } else if ((m.modifiers & platform::mod::kAlt) != 0) {
    // The message carries only the command number, so the unit travels in the shared state and
    // must be negated before the message is sent.
    e.lastCursorUnit = -e.lastCursorUnit;
    platform::Message c;
    c.id = Msg::Command;
    c.commandId = kCommandUnitsWindow;
    platform::SendMsg(services::ShellState().mainWindow, c);
  }
}

void OnDoubleClickUnitPane(const Message& m) {
  const EditorState& e = Editor();
  const PaneItem item = ItemOf(ItemAt(m.point));
  if (item.kind >= 0 && item.kind <= 3 && model::IsValidUnit(e.cursorUnit) && e.moveMode == 0) SendEditorCommand(kCommandEditUnit);
}

// The kind of info tip an item shows: its element, the related unit of a
// chain or relation item, else the tip of no element.
int ItemTipKind(const PaneItem& item) {
  if (item.kind >= 0 && item.kind <= 3) return item.kind;
  const bool relation = item.kind == model::kItemChainLink || item.kind == model::kItemIncompatible || item.kind == model::kItemSplit;
  // A value of 0 names no other unit, and a link of a unit to itself has nothing new to show. For
  // unit 12, a link to 15 gives the tip of unit 15, a link to 12 gives none.
  return relation && item.value != 0 && item.value != item.unit ? model::kItemHeader : kNoElementTip;
}

void OnRightButtonUnitPane(const Message& m) {
  EditorState& e = Editor();
  e.suppressContextMenu = true;
  const PaneItem item = ItemOf(ItemAt(m.point));
  // The click is relative to the pane but the tip is placed in the frame, so the point goes
  // through screen coordinates.
  const platform::Point at = platform::ToClient(e.frame, platform::ToScreen(m.window, m.point));
  ui::ShowInfoTip(e.frame, ItemTipKind(item), item.value, at.x, at.y, kInfoTipMode);
}

std::intptr_t ProgUniVerEdiWndProc(const Message& m) {
  switch (m.id) {
    case Msg::VScroll: OnScrollUnitPane(m); return 0;
    case Msg::Paint: PaintUnitPaneWindow(m.window); return 0;
    case Msg::LeftButtonDown: OnLeftButton(m); return 0;
    case Msg::LeftButtonDoubleClick: OnDoubleClickUnitPane(m); return 0;
    case Msg::RightButtonDown: OnRightButtonUnitPane(m); return 0;
    case Msg::MouseMove: {
      // The hand appears only over items for which a right click would show the tip of an element
      // or a related unit.
      if (EditorHover().on && ItemTipKind(ItemOf(ItemAt(m.point))) != kNoElementTip) {
        platform::SetCursorShape(platform::CursorShape::Hand);
      }
      return 0;
    }
    case Msg::SetFocus:
      services::ShellState().helpContextId = kEditorCommand;
      // The pane does not keep the focus: it hands it to the list of the current kind, so the
      // keyboard goes on working there. Without a frame there is no list to give it to.
      if (Editor().frame != platform::kNoWindow) platform::GiveFocus(EditorChild(kFirstListControl + Editor().currentKind));
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

int UnitPaneItemCount() { return static_cast<int>(CollectItems().size()); }

std::string UnitPaneItemText(int unit, int kind, int value) { return ItemText(PaneItem{unit, kind, value, -1, 0}); }

std::vector<UnitPaneItem> UnitPaneItems() { return CollectItems(); }

UnitPaneItem UnitPaneCommandItem() {
  const EditorState& e = Editor();
  const std::vector<UnitPaneItem> items = CollectItems();
  UnitPaneItem item;
  if (items.empty()) return item;
  const int cursor = e.paneFirstItem + e.paneCursorItem;
  if (cursor < static_cast<int>(items.size())) return items[static_cast<std::size_t>(cursor)];
  // Only the unit is filled in; the kind stays kItemPastEnd and the class -1, so a command can
  // tell this place from a real item.
  item.unit = items.back().unit;
  return item;
}

void FollowUnitPaneClass() {
  const EditorState& e = Editor();
  FollowClass(CollectItems(), e.paneFirstItem + e.paneCursorItem);
}

bool RegisterUnitPaneClass() {
  // A repeated call succeeds without registering again.
  if (platform::WindowClassRegistered(kUnitPaneClass)) return true;
  platform::WindowClass c;
  c.name = kUnitPaneClass;
  c.procedure = ProgUniVerEdiWndProc;
  // Without this the system sends a second plain press instead of a double click, and
  // OnDoubleClickUnitPane would never run.
  c.doubleClicks = true;
  return platform::RegisterWindowClass(c);
}

}  // namespace views

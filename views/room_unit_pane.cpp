// The unit pane of the room assignment window (ProgUniAsignaAula): two lines
// of items of the current class's unit, the prompt of a room move while one
// is under way, or the totals of rows and room rows; and the tip of a class.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/hover_tips.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/editor_unit_pane.h"
#include "views/pane_element_display.h"
#include "views/room_assignment.h"
#include "views/room_assignment_state.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;

// Painting picks one of four contents: the move prompt, the totals, the items of the current unit,
// or the file path if the unit isn't valid. The item view lives in the shared window state:
// paneFirstItem is the first item shown, paneCursorItem the marked one counted from there, and
// paneItemsFit the number that fit on both lines. Mouse and scroll handlers change these values
// and ask for a repaint. PaintRoomUnitLine works out paneItemsBeyond, from which the scroll bar is
// then set.
constexpr const char* kRoomUnitsClass = "ProgUniAsignaAula";
constexpr int kStrMovePrompt = 656;    // + move mode: 657 .. 659
constexpr int kStrSlotLabel = 660;     // "Fila: "
constexpr int kStrTotalRows = 636;     // "Total asig-prof-aula: "
constexpr int kStrTotalRooms = 638;    // "Total aulas: "
constexpr int kTipLength = 400;

// Kinds 0 to 3 are element kinds with value as the element number. Other kinds, such as the header
// or a chain link, give value their own meaning.
struct Item {
  int kind = 0;
  int value = 0;
};

// The list options are shared, and both the length and the items depend on them, so they are set
// here before each reading. They are not put back afterwards.
std::vector<Item> UnitItems(int unit) {
  model::UnitListViewOptions& options = model::UnitListOptions();
  options.hideRelations = EditorOption(kPrefHideRelations);
  options.hideRooms = false;
  options.groupsAfterEntries = false;
  std::vector<Item> items;
  const int length = model::ComputeUnitListLength(unit);
  for (int column = 0; column < length; ++column) {
    int value = 0;
    const int kind = model::GetUnitListItem(unit, column, nullptr, &value);
    items.push_back({kind, value});
  }
  return items;
}

int CurrentUnit() {
  const RoomAssignmentState& s = RoomAssignment();
  return s.currentClass >= 1 && s.currentClass <= s.rowCount ? s.rows[static_cast<std::size_t>(s.currentClass)].unit : 0;
}

// The subject item of the current class's entry.
int SubjectItemOfClass(const std::vector<Item>& items) {
  const RoomAssignmentState& s = RoomAssignment();
  const model::ConstWords entry = EntryOfRow(s.currentClass);
  const int unit = CurrentUnit();
  if (entry == nullptr) return 0;
  // Entries and subject items come in the same order, so the entry's position in the unit's list
  // is counted first and the subject item with that number is looked up. For the second entry that
  // is the second subject item. The first entry lies one word after the start of the list.
  int entryIndex = 0;
  for (model::ConstWords e = model::UnitEntryListAt(unit) + model::kWordBytes; e != entry && model::WordAt(e, 0) != model::kEndWord;
       e = model::NextEntry(e)) {
    ++entryIndex;
  }
  int seen = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].kind == model::kItemSubject && ++seen == entryIndex) return static_cast<int>(i);
  }
  return 0;
}

int Margin() { return 2 * FontCharWidth(); }
int ItemWidth() { return 6 * FontCharWidth(); }
int LineHeight() { return FontLineHeight() + 1; }

// Half of paneItemsFit goes on each line, and the lower limit of 1 avoids a division by zero. With
// 20 items fitting, visible index 13 is column 3 of the second line, and its left edge is 2 + 3 *
// 6 = 20 character widths in.
platform::Rect RoomItemCell(int visibleIndex) {
  const int perLine = std::max(1, RoomAssignment().paneItemsFit / 2);
  const int x = Margin() + (visibleIndex % perLine) * ItemWidth();
  const int y = (visibleIndex / perLine) * LineHeight();
  return {x, y, x + ItemWidth(), y + LineHeight()};
}

// Returns Windows-1252 bytes, which the caller converts, so that texts built in fixed columns can
// count one byte per character. Teacher 0 has a fixed text, and other elements outside the table
// give an empty one.
std::string PaneAbbreviation(int kind, int element) {
  if (kind == model::kTeachers && element == 0) return "S.PR.";
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text;
  for (int i = 0; i < 5 && a[i] != 0; ++i) text += static_cast<char>(a[i]);
  return text;
}

void DrawElement(platform::Canvas& dc, int x, int y, int kind, int element) {
  services::SetSystemColours(dc, 0);
  if (element >= 0 && element < model::ElementCountOfKind(kind)) {
    // Colours go by the element's place in the order, not by its number. The system colours set
    // before remain for elements outside the table.
    ui::SetElementColours(dc, kind, model::OrderPositionOf(kind, element), kElementColourUse);
  }
  dc.TextOut(x, y, platform::Utf8From1252(PaneAbbreviation(kind, element)));
}

// The unit's number, and the "D" and digit of its split relation four
// characters in, as a related unit shows them in the editor's unit pane.
void DrawUnitNumberItem(platform::Canvas& dc, platform::Rect cell, int unit) {
  dc.TextOut(cell.left + 1, cell.top, std::to_string(unit));
  if (model::GetUnitRelationKind(unit, 0) == 0) return;
  const std::string related = UnitPaneItemText(unit, model::kItemSplit, 0);
  dc.TextOut(cell.left + 4 * FontCharWidth(), cell.top, related.substr(1));
}

void PaintMovePrompt(platform::Canvas& dc) {
  const RoomAssignmentState& s = RoomAssignment();
  const EditorState& e = Editor();
  // The mode is held to 1 to 3 so that the string number stays within 657 to 659. The cell text
  // has no closing zero, hence the explicit length of 9.
  std::string text = services::LoadResString(kStrMovePrompt + std::clamp(e.moveMode, 1, 3)) +
                     platform::Utf8From1252(std::string(e.floatingCellText, 9));
  const int r = s.movingRow;
  if (r >= 1 && r <= s.rowCount) {
    const int roomRow = RoomRowOf(s.rows[static_cast<std::size_t>(r)].room);
    if (roomRow == kNoRoomRow) {
      const int slot = SlotOfClassRow(r);
      text += " " + services::LoadResString(kStrSlotLabel) +
              std::to_string(RoomViewOption(kAscendingStacks) ? slot + 1 : s.unassignedSlots - slot);
    } else {
      text += " " + platform::Utf8From1252(PaneAbbreviation(model::kRooms, s.rows[static_cast<std::size_t>(r)].room));
    }
  }
  services::SetSystemColours(dc, 1);
  const int y = LineHeight() / 2;
  dc.TextOut(Margin(), y, text);
  if (r < 1 || r > s.rowCount) return;
  services::SetSystemColours(dc, 0);
  int x = Margin() + dc.TextExtent(text).width + ItemWidth() / 2;
  const int right = platform::ClientRect(s.frame).Width();
  if (RowRoomFixed(r)) dc.TextOut(x, y, "L");
  x += FontCharWidth() * 2;
  const model::ConstWords entry = EntryOfRow(r);
  if (entry == nullptr) return;
  // An item that would cross the right edge is left out and x stays where it is, so all later
  // items, being equally wide, are left out too.
  const auto item = [&](int kind, int element) {
    if (x + ItemWidth() > right) return;
    DrawElement(dc, x, y, kind, element);
    x += ItemWidth();
  };
  item(model::kSubjects, model::EntrySubject(entry));
  item(model::kTeachers, model::EntryTeacher(entry));
  item(model::kRooms, model::EntryRoom(entry));
  // Groups are collected from this entry up to the end of the unit's list, so those of later
  // entries are shown as well.
  for (model::ConstWords en = entry; model::WordAt(en, 0) != model::kEndWord; en = model::NextEntry(en)) {
    for (int i = 0; model::WordAt(model::EntryGroups(en), i) != model::kEndWord && i < 256; ++i) {
      item(model::kGroups, model::WordAt(model::EntryGroups(en), i));
    }
  }
}

void PaintTotals(platform::Canvas& dc) {
  const RoomAssignmentState& s = RoomAssignment();
  services::SetSystemColours(dc, 0);
  const std::string rows = services::LoadResString(kStrTotalRows) + std::to_string(s.rowCount);
  dc.TextOut(Margin(), 0, rows);
  dc.TextOut(Margin() + dc.TextExtent(rows).width + ItemWidth(), 0,
             services::LoadResString(kStrTotalRooms) + std::to_string(s.roomRowCount));
}

void PaintRoomUnits(platform::WindowHandle window) {
  RoomAssignmentState& s = RoomAssignment();
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  dc.SelectFont(services::ShellState().fonts.listFont);
  // The move prompt comes first because a move can be under way whatever the current class is.
  if (Editor().moveMode != 0) {
    PaintMovePrompt(dc);
  } else if (s.currentClass < 1) {
    PaintTotals(dc);
  } else if (model::IsValidUnit(CurrentUnit()) != 0) {
    PaintRoomUnitLine(&dc);
  } else {
    services::SetSystemColours(dc, 0);
    dc.TextOut(0, 0, services::ShellState().currentFilePath);
    // No items are shown, so the scroll range must drop to 0.
    s.paneItemsBeyond = 0;
  }
  platform::EndPaint(window, info);
  // The scroll bar is set after the painting, because PaintRoomUnitLine has only then worked out
  // how many items lie beyond the view.
  platform::ScrollBarState bar;
  bar.maximum = s.paneItemsBeyond;
  bar.position = s.paneFirstItem;
  platform::SetScrollBar(window, platform::ScrollBarKind::Vertical, bar);
}

// The item under a point (index into the unit's items), -1 none.
int RoomItemAt(platform::Point p) {
  const RoomAssignmentState& s = RoomAssignment();
  const int perLine = std::max(1, s.paneItemsFit / 2);
  const int column = (p.x - Margin()) / ItemWidth();
  const int line = p.y / LineHeight();
  // The left margin needs its own test: integer division rounds towards zero, so a point just left
  // of the items would also give column 0. The index returned may lie past the last item, which
  // OnMouse checks.
  if (p.x < Margin() || column >= perLine || line > 1) return -1;
  return s.paneFirstItem + column + line * perLine;
}

void OnMouse(const Message& m) {
  RoomAssignmentState& s = RoomAssignment();
  const int unit = CurrentUnit();
  if (Editor().moveMode != 0 || model::IsValidUnit(unit) == 0) return;
  const std::vector<Item> items = UnitItems(unit);
  const int index = RoomItemAt(m.point);
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  if (m.id == Msg::LeftButtonDown) {
    // Stored relative to the first visible item, so scrolling later moves the mark along with the
    // view.
    s.paneCursorItem = index - s.paneFirstItem;
    platform::InvalidateWindow(m.window);
    return;
  }
  if (m.id == Msg::MouseMove) {
    if (services::pref::Byte(kPrefHoverOption) != 0) platform::SetCursorShape(platform::CursorShape::Hand);
    return;
  }
  const Item& item = items[static_cast<std::size_t>(index)];
  int kind = item.kind;
  // Items that don't stand for an element, and chain links with value 0, get the tip of the whole
  // unit instead.
  if (kind < 0 || kind == model::kItemHeader || kind > model::kItemSplit || (kind == model::kItemChainLink && item.value == 0)) {
    kind = kNoElementTip;
  }
  ui::ShowInfoTip(m.window, kind, kind == kNoElementTip ? unit : item.value, m.point.x, m.point.y, 0);
}

void OnScrollRoomUnits(const Message& m) {
  RoomAssignmentState& s = RoomAssignment();
  // Scrolling is off while the move prompt takes the place of the items.
  if (s.paneItemsBeyond <= 0 || Editor().moveMode != 0) return;
  int first = s.paneFirstItem;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= s.paneItemsFit; break;
    case platform::ScrollCode::PageDown: first += s.paneItemsFit; break;
    case platform::ScrollCode::Top: first = 0; break;
    case platform::ScrollCode::Bottom: first = s.paneItemsBeyond; break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    default: return;
  }
  // Page steps and the thumb can overshoot, so the position is brought back to between 0 and the
  // number of items that don't fit.
  s.paneFirstItem = std::clamp(first, 0, s.paneItemsBeyond);
  platform::InvalidateWindow(m.window);
}

std::intptr_t ProgUniAsignaAulaWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: PaintRoomUnits(m.window); return 0;
    case Msg::LeftButtonDown: case Msg::RightButtonDown: OnMouse(m); return 0;
    case Msg::MouseMove:
      // Moves with the left button held are ignored, so dragging doesn't change the cursor shape.
      if ((m.modifiers & platform::mod::kLeftButton) == 0) OnMouse(m);
      return 0;
    case Msg::VScroll: OnScrollRoomUnits(m); return 0;
    case Msg::SetFocus: services::ShellState().viewFlags &= ~1; return platform::DefaultProcedure(m);
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

// Called without a canvas, it draws nothing and only places the view on the subject of the current
// class. With a canvas, it draws from the stored position and updates the scroll range.
void PaintRoomUnitLine(platform::Canvas* dc) {
  RoomAssignmentState& s = RoomAssignment();
  const int unit = CurrentUnit();
  const std::vector<Item> items = model::IsValidUnit(unit) != 0 ? UnitItems(unit) : std::vector<Item>{};
  const int count = static_cast<int>(items.size());
  if (dc == nullptr) {
    const int f = SubjectItemOfClass(items);
    // Leaves room for one item after the subject. With 10 items fitting and the subject at 12, the
    // view starts at 4 and shows 4 to 13, with the cursor at 8.
    s.paneFirstItem = std::max(0, f + 2 - s.paneItemsFit);
    s.paneCursorItem = f - s.paneFirstItem;
    return;
  }
  services::SetSystemColours(*dc, 0);
  if (RowRoomFixed(s.currentClass)) dc->TextOut(0, 0, "L");
  const int cursor = s.paneFirstItem + s.paneCursorItem;
  int shown = 0;
  for (; shown < s.paneItemsFit && s.paneFirstItem + shown < count; ++shown) {
    const int index = s.paneFirstItem + shown;
    const Item& item = items[static_cast<std::size_t>(index)];
    const platform::Rect cell = RoomItemCell(shown);
    if (index == cursor) {
      services::SetSystemColours(*dc, 1);
    } else {
      services::SetSystemColours(*dc, 0);
      if (item.kind >= 0 && item.kind <= 3 && item.value >= 0 && item.value < model::ElementCountOfKind(item.kind)) {
        ui::SetElementColours(*dc, item.kind, model::OrderPositionOf(item.kind, item.value), kElementColourUse);
      }
    }
    // The whole cell is filled first and the text drawn transparently, so the colour covers the
    // full width and not only the letters.
    dc->FillRect(cell, platform::SolidBrush(dc->BackColour()));
    dc->SetBackMode(platform::BackMode::Transparent);
    if (item.kind == model::kItemHeader) {
      DrawUnitNumberItem(*dc, cell, unit);
    } else {
      dc->TextOut(cell.left + 1, cell.top, UnitPaneItemText(unit, item.kind, item.value));
    }
  }
  services::SetSystemColours(*dc, 0);
  // The escapes are the UTF-8 forms of « and », which show that items lie before or after the
  // visible ones.
  if (s.paneFirstItem > 0) dc->TextOut(0, 0, "\xC2\xAB");
  if (s.paneFirstItem + shown < count) dc->TextOut(RoomItemCell(std::max(0, shown - 1)).right, RoomItemCell(std::max(0, shown - 1)).top, "\xC2\xBB");
  // A cursor past the last item has no text to mark, so an empty cell is filled in the cursor
  // colour.
  if (cursor >= count && s.paneCursorItem < s.paneItemsFit) {
    services::SetSystemColours(*dc, 1);
    dc->FillRect(RoomItemCell(s.paneCursorItem), platform::SolidBrush(dc->BackColour()));
  }
  // With 17 items and 12 fitting, the view can scroll 5 items on.
  s.paneItemsBeyond = std::max(0, count - s.paneItemsFit);
}

void ShowClassRowTip(platform::WindowHandle pane, int row, int x, int y) {
  const RoomAssignmentState& s = RoomAssignment();
  const model::ConstWords entry = EntryOfRow(row);
  if (entry == nullptr) return;
  // The tip is one line of fixed columns, each five characters and a space wide from column 8 on.
  // It stays in Windows-1252 until the end, because UTF-8 would shift the columns after an
  // accented letter.
  std::string text(kTipLength, ' ');
  const auto put = [&](int at, const std::string& value) {
    for (std::size_t i = 0; i < value.size() && at + static_cast<int>(i) < kTipLength; ++i) text[static_cast<std::size_t>(at) + i] = value[i];
  };
  if (RowRoomFixed(row)) text[0] = 'L';
  put(2, std::to_string(s.rows[static_cast<std::size_t>(row)].unit));
  put(8, PaneAbbreviation(model::kSubjects, model::EntrySubject(entry)));
  put(14, PaneAbbreviation(model::kTeachers, model::EntryTeacher(entry)));
  put(20, PaneAbbreviation(model::kRooms, model::EntryRoom(entry)));
  // The groups may belong to another entry than the one shown, so the entry that holds them is
  // looked up. The cast only suits the parameter type; nothing is written through the result.
  model::ConstWords groups = model::FirstEntryWithGroups(const_cast<model::Words>(entry));
  int at = 26;
  // Columns run from 26 in steps of 6, so the limit of 390 allows 61 groups, the last at 386,
  // which still fits in the 400 characters.
  for (int i = 0; i < 256 && model::WordAt(groups, i) != model::kEndWord && at <= 390; ++i, at += 6) {
    put(at, PaneAbbreviation(model::kGroups, model::WordAt(groups, i)));
  }
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  ui::ShowTextTip(pane, {x, y}, ui::kTipWidthLimit, platform::Utf8From1252(text));
}

// An already registered class counts as success, so the function can be called again each time the
// window opens.
bool RegisterRoomUnitPaneClass() {
  if (platform::WindowClassRegistered(kRoomUnitsClass)) return true;
  platform::WindowClass c;
  c.name = kRoomUnitsClass;
  c.procedure = ProgUniAsignaAulaWndProc;
  return platform::RegisterWindowClass(c);
}

void KeepUnitPaneCursorInView() {
  RoomAssignmentState& s = RoomAssignment();
  const int unit = CurrentUnit();
  const int count = model::IsValidUnit(unit) != 0 ? static_cast<int>(UnitItems(unit).size()) : 0;
  // The cursor is turned into an absolute item index, so that the same item stays marked while the
  // view moves under it.
  const int cursor = std::max(0, s.paneFirstItem + s.paneCursorItem);
  const int first = std::min(s.paneFirstItem, std::max(0, count - s.paneItemsFit));
  // With 20 items, 8 fitting, first item 15 and cursor item 17, the view goes back to 12 so that
  // no space is left empty at the end, and the stored cursor becomes 5. paneItemsFit must be at
  // least 1, or the lower bound would pass the upper one, which std::clamp doesn't allow.
  s.paneFirstItem = std::clamp(first, std::max(0, cursor - s.paneItemsFit + 1), cursor);
  s.paneCursorItem = cursor - s.paneFirstItem;
}

}  // namespace views

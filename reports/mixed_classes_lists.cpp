// The lists of the mixed-classes window: the chosen groups with their group
// values (a change of the choice computes the figures again), and the units
// of the current cell under their category headings, their entries' codes
// scrolled sideways by the window's horizontal bar; and the texts of the
// lines under the grid.
#include <algorithm>
#include <cstdio>
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/mixed_classes_internal.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/horz_arrow_keys.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::WindowHandle;

constexpr int kStrGreenCells = 4519;   // "Casillas verdes: "
constexpr int kStrBlueCells = 4520;    // "Casillas azules: "
constexpr int kStrGreenTotal = 4534;   // "Total verdes: "
constexpr int kStrBlueTotal = 4535;    // "Total azules: "
// A code is a fixed field of five bytes, so strings are built with this length instead of stopping
// at a terminator.
constexpr int kCodeChars = 5;
constexpr const char* kMoreFields = "»";
// Heading items carry the category less this.
constexpr int kHeadingBase = 3;
constexpr unsigned kUnitRowText = platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

// The count also serves as the index of the classes without group: real groups are 0 to count - 1,
// and with 20 groups index 20 means no group.
int GroupCount() { return model::ElementCountOfKind(model::kGroups); }

// The group of a row of the group list: the last row stands for the classes without group.
int GroupOfRow(int row) { return row < GroupCount() ? model::ElementAtOrderPosition(model::kGroups, row) : GroupCount(); }

// An element outside its kind, as in an entry that has no such element, gives five blanks, so the
// field keeps its place in the row and the record is not read. Zero bytes in a short code become
// blanks before the text is converted to UTF-8.
std::string CodeOf(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string(kCodeChars, ' ');
  const std::uint8_t* code = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text(reinterpret_cast<const char*>(code), kCodeChars);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return platform::Utf8From1252(text);
}

// One field of a unit row: an element of a kind.
struct UnitField {
  int kind;
  int element;
};

// Flattens a unit's entries into one run: subject, teacher and room of an entry, then its groups.
// Two entries with one and two groups give 4 + 5 = 9 fields. DrawUnitRow scrolls over this run by
// index and SetMixedUnitBarRange takes its length, so both must keep using this function.
std::vector<UnitField> FieldsOfUnit(int unit) {
  std::vector<UnitField> fields;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    fields.push_back({model::kSubjects, e.subject});
    fields.push_back({model::kTeachers, e.teacher});
    fields.push_back({model::kRooms, e.room});
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) { fields.push_back({model::kGroups, group}); });
  });
  return fields;
}

// The scroll position is the index of the first field drawn, the same for each unit row. Without
// the bar the rows start at field 0.
int FirstShownField() {
  const WindowHandle bar = MixedChild(kMixedUnitBar);
  return bar == platform::kNoWindow ? 0 : std::max(platform::ScrollControlPosition(bar), 0);
}

void DrawUnitField(platform::Canvas& canvas, platform::Rect box, const UnitField& f) {
  // The order position is looked up just for an element within its kind; others are coloured as
  // position 0.
  const int position = f.element >= 0 && f.element < model::ElementCountOfKind(f.kind) ? model::OrderPositionOf(f.kind, f.element) : 0;
  ui::SetElementColours(canvas, f.kind, position, ui::kViewDialogs);
  // The fill stops short of the box at the top, bottom and right, which leaves a thin gap between
  // neighbouring fields and rows.
  canvas.FillRect({box.left, box.top + 1, box.right - 2, box.bottom - 1}, platform::SolidBrush(canvas.BackColour()));
  const std::string code = CodeOf(f.kind, f.element);
  const bool share = f.kind == model::kGroups && model::GroupValue(f.element) < 1.0f;
  if (!share) {
    canvas.DrawText(box, code, kUnitRowText);
    return;
  }
  // A group of value below 1.0: its last code character underlined.
  const std::string head = code.substr(0, code.size() - 1);
  canvas.DrawText(box, head, kUnitRowText);
  platform::Rect last = box;
  // The first part is measured while its own font is still selected, so the underlined character
  // starts where that part ends.
  last.left += canvas.TextExtent(head).width;
  const platform::Font previous = canvas.SelectFont(services::ShellState().fonts.underlinedFont);
  canvas.DrawText(last, code.substr(code.size() - 1), kUnitRowText);
  // The canvas goes on to the next fields of the row, which would be underlined too if the font
  // were not put back.
  canvas.SelectFont(previous);
}

// The item data alone decides what is drawn: a positive value is a unit number, the rest are
// category headings. The strings stored with the items are not used here.
void DrawUnitRow(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const MixedClassesWindow& w = MixedClasses();
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  const int data = static_cast<int>(item.itemData);
  // Units count from 1, which leaves zero and below for the headings. FillMixedUnitList stores
  // category c as c - 3, so category 0 arrives as -3 and its text is 4454 - 3 + 3 = 4454.
  if (data <= 0) {
    platform::Rect heading{item.rect.left + w.charWidth / 2, item.rect.top, item.rect.right, item.rect.bottom};
    canvas.DrawText(heading, MixedText(kStrFirstCategory + data + kHeadingBase), kUnitRowText);
    return;
  }
  // Five and a half characters: a five-character code and a small gap. With a character width of 8
  // this is 44 pixels. The unit number gets a column of the same width.
  const int column = 11 * w.charWidth / 2;
  platform::Rect number{item.rect.left, item.rect.top, item.rect.left + column, item.rect.bottom};
  canvas.DrawText(number, std::to_string(data), kUnitRowText | platform::kTextRight);
  const std::vector<UnitField> fields = FieldsOfUnit(data);
  int left = item.rect.left + column + w.charWidth;
  // One place is held back for the mark of further fields, and at least one field is drawn however
  // narrow the list is. OnMixedUnitBarScroll works out its page the same way; change both
  // together.
  const int columns = std::max(w.fieldsPerRow - 1, 1);
  // A unit with fewer fields than the scroll position shows just its number, as the loop then
  // starts at its end.
  const int first = std::min(FirstShownField(), static_cast<int>(fields.size()));
  for (int i = first; i < static_cast<int>(fields.size()); ++i) {
    // Reached only while a field is still left to draw. With 9 fields, first 1 and 7 columns,
    // fields 1 to 7 are drawn and the mark appears at i = 8; with 8 fields the loop ends without
    // it.
    if (i - first >= columns) {
      // The fields drawn before have set their own element colours, so the mark needs the window's
      // text colour again.
      canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
      platform::Rect more{left, item.rect.top, left + column, item.rect.bottom};
      canvas.DrawText(more, kMoreFields, kUnitRowText);
      break;
    }
    DrawUnitField(canvas, {left, item.rect.top, left + column, item.rect.bottom}, fields[static_cast<std::size_t>(i)]);
    left += column;
  }
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

// The shared element drawing paints the row and is told the width of the value column; the value
// is then drawn over that strip at the right.
void DrawGroupRow(const platform::DrawItemInfo& item) {
  const MixedClassesWindow& w = MixedClasses();
  const int valueWidth = kMixedGroupValueChars * w.charWidth;
  ui::DrawElementItem(item, model::kGroups, ui::kColourBySelection, ui::kViewDialogs, ui::ListRowWord(kMixedGroupListLayout), valueWidth);
  // The last row, the classes without group, has no group record and so no value.
  if (item.item < 0 || item.item >= GroupCount()) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  // With a character width of 8 the value takes the strip from 48 to 4 pixels before the right
  // edge, right-aligned.
  platform::Rect box{item.rect.right - valueWidth, item.rect.top, item.rect.right - w.charWidth / 2, item.rect.bottom};
  canvas.DrawText(box, MixedTwoDecimals(model::GroupValue(GroupOfRow(item.item))), kUnitRowText | platform::kTextRight);
}

WindowHandle MakeMixedList(WindowHandle frame, int id, std::uint32_t style) {
  platform::ControlTemplate list;
  list.kind = platform::ControlKind::ListBox;
  list.className = "LISTBOX";
  list.id = id;
  list.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll |
               platform::kListOwnerDrawFixed | platform::kListHasStrings | platform::kListNoIntegralHeight | style;
  // The list is created at a token size of one by one; its real place comes from the window's
  // layout.
  const WindowHandle made = platform::CreateControl(frame, list, {0, 0, 1, 1});
  platform::SetControlFont(made, services::ShellState().fonts.listFont);
  return made;
}

// Tab and Shift+Tab leave the lists for the next of the window's parts.
bool MixedListTab(platform::Message& m) {
  if (m.id != platform::Msg::KeyDown || m.key != platform::key::kTab) return false;
  // The frame receives a copy of the key message and decides where the focus goes; returning true
  // marks the key as handled.
  platform::SendMsg(MixedClasses().frame, platform::Message{m});
  return true;
}

// Rows must follow the groups' order positions with the extra row last, because GroupOfRow turns a
// row back into a group by that rule alone. The selection is taken from the stored choice, so a
// refill keeps it.
void FillGroupList(WindowHandle list) {
  platform::ListReset(list);
  const int count = ui::FillElementList(list, model::kGroups, kMixedGroupListLayout);
  platform::ListAddItem(list, std::string(1, ui::ExtraRowLetter(model::kGroups, kMixedGroupListLayout)));
  platform::SetListItemHeight(list, ui::ListRowHeight(kMixedGroupListLayout));
  // The bound includes count itself, which is the extra row.
  for (int row = 0; row <= count; ++row) platform::SetListSelected(list, row, IsMixedGroupChosen(GroupOfRow(row)));
}

// The classes without group count as one more: three chosen groups and that row give 4.
int CountChosenGroups() {
  int chosen = 0;
  for (int g = 0; g <= GroupCount(); ++g) chosen += IsMixedGroupChosen(g) ? 1 : 0;
  return chosen;
}

// Fractions are cut off, not rounded: 12.7 is shown as 12. The share text is computed from the
// uncut value and its counterpart.
std::string Pair(int labelId, double value, double other) {
  return MixedText(labelId) + std::to_string(static_cast<long long>(value)) + MixedShareText(value, other);
}

}  // namespace

// The group list is filled at once from the stored choice, while the unit list stays empty until
// FillMixedUnitList runs. Only the group list asks for notifications, as only its selection
// changes the figures.
void MakeMixedLists(WindowHandle frame) {
  const WindowHandle groups = MakeMixedList(frame, kMixedGroupList, platform::kListMultipleSel | platform::kListNotify);
  FillGroupList(groups);
  platform::SetControlKeyFilter(groups, MixedListTab);
  const WindowHandle units = MakeMixedList(frame, kMixedUnitList, 0);
  // MeasureMixedListItem uses the same height formula for this list; the two must agree.
  platform::SetListItemHeight(units, std::max(ui::ElementLists().textHeight, 1) + 2);
  const platform::ControlKeyFilter arrows = ui::HorzArrowKeysSubclassProc(units);
  // The arrow key filter is captured by value, so it lives as long as the control's filter. Tab is
  // tried first, and the arrows see only what it did not take.
  platform::SetControlKeyFilter(units, [arrows](platform::Message& m) { return MixedListTab(m) || arrows(m); });
  platform::ControlTemplate bar;
  bar.kind = platform::ControlKind::ScrollBar;
  bar.className = "SCROLLBAR";
  bar.id = kMixedUnitBar;
  bar.style = platform::kStyleChild | platform::kStyleVisible;
  platform::CreateControl(frame, bar, {0, 0, 1, 1});
}

void DrawMixedListItem(const platform::DrawItemInfo& item) {
  // A list can ask for drawing with item -1 when it is empty, which has no row data to draw.
  if (item.canvas == nullptr || item.item < 0) return;
  if (item.controlId == kMixedGroupList) DrawGroupRow(item);
  if (item.controlId == kMixedUnitList) DrawUnitRow(item);
}

void MeasureMixedListItem(platform::MeasureItemInfo& measure) {
  if (measure.controlId == kMixedGroupList) measure.height = ui::ListRowHeight(kMixedGroupListLayout);
  if (measure.controlId == kMixedUnitList) measure.height = std::max(ui::ElementLists().textHeight, 1) + 2;
}

// Compares each row's selection with the stored choice and writes just the differences. The
// figures are computed once after the loop, and not at all when nothing changed.
void OnMixedGroupSelection() {
  const WindowHandle list = MixedChild(kMixedGroupList);
  // Has to come before the loop, which reads the selection that a Shift range may have extended.
  ui::ShiftSelectRange(MixedClasses().frame, platform::ListCaret(list), kMixedGroupList);
  bool changed = false;
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const int group = GroupOfRow(row);
    const bool chosen = platform::ListSelected(list, row);
    if (chosen == IsMixedGroupChosen(group)) continue;
    SetMixedGroupChosen(group, chosen);
    changed = true;
  }
  if (changed) RecomputeMixedFigures();
}

void FillMixedUnitList(const MixedCellUnits& units) {
  const WindowHandle list = MixedChild(kMixedUnitList);
  if (list == platform::kNoWindow) return;
  platform::ListReset(list);
  for (int c = 0; c < kMixedCategoryCount; ++c) {
    // The heading is added even for a category without units, and its item data is shifted down by
    // three so that it cannot be taken for a unit number.
    platform::ListAddItem(list, MixedText(kStrFirstCategory + c), c - kHeadingBase);
    for (int unit : units[static_cast<std::size_t>(c)]) platform::ListAddItem(list, std::to_string(unit), unit);
  }
}

// The range follows the longest valid unit of the whole model, not just those listed, so it stays
// the same when the current cell changes. It has to be set again when units or their entries
// change.
void SetMixedUnitBarRange() {
  const WindowHandle bar = MixedChild(kMixedUnitBar);
  if (bar == platform::kNoWindow) return;
  int largest = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) == 0) largest = std::max(largest, static_cast<int>(FieldsOfUnit(unit).size()));
  }
  // A position beyond the new range is pulled back to its end; otherwise the scroll position is
  // kept.
  platform::SetScrollControl(bar, 0, largest, 0, std::min(platform::ScrollControlPosition(bar), largest));
}

void OnMixedUnitBarScroll(const platform::Message& m) {
  const WindowHandle bar = MixedChild(kMixedUnitBar);
  // Other scroll bars' messages are left alone.
  if (bar == platform::kNoWindow || m.control != bar) return;
  int position = platform::ScrollControlPosition(bar);
  const int page = std::max(MixedClasses().fieldsPerRow - 1, 1);
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: position -= 1; break;
    case platform::ScrollCode::LineDown: position += 1; break;
    case platform::ScrollCode::PageUp: position -= page; break;
    case platform::ScrollCode::PageDown: position += page; break;
    case platform::ScrollCode::ThumbPosition:
    // The list follows the thumb while it is still being dragged.
    case platform::ScrollCode::ThumbTrack: position = m.scrollPosition; break;
    case platform::ScrollCode::Top: position = 0; break;
    // Other codes, such as the end of a scroll, move nothing and need no repaint.
    default: return;
  }
  // Stored before the redraw, because the rows read the position back from the bar through
  // FirstShownField.
  platform::SetScrollControlPosition(bar, std::max(position, 0));
  platform::RedrawList(MixedChild(kMixedUnitList));
}

void PaintMixedGroupHeading(platform::Canvas& canvas) {
  const MixedClassesWindow& w = MixedClasses();
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  platform::Rect box{w.charWidth / 2, 0, 20 * w.charWidth, 3 * w.fontHeight / 2};
  canvas.DrawText(box, MixedText(kStrGroups) + ": " + std::to_string(CountChosenGroups()), kUnitRowText);
}

// Joins the counts as "name: 3 - name: 0", in category order. A current cell with a negative table
// entry gives an empty line. The cell table takes the column first, then the row.
std::string MixedCategoryLine() {
  const MixedClassesWindow& w = MixedClasses();
  if (model::CellTableEntry(w.currentColumn, w.currentRow) < 0) return "";
  std::string line;
  for (int c = 0; c < kMixedCategoryCount; ++c) {
    if (c > 0) line += " - ";
    line += MixedText(kStrFirstCategory + c) + ": " + std::to_string(w.categoryCounts[c]);
  }
  return line;
}

// Each colour is given with the other as its counterpart, and a tab parts the two halves.
std::string MixedMarkedCellsLine() {
  const MixedClassState& f = MixedClasses().figures;
  return Pair(kStrGreenCells, f.greenTeachers, f.blueTeachers) + "\t" + Pair(kStrBlueCells, f.blueTeachers, f.greenTeachers);
}

std::string MixedRunningTotalsLine() {
  const MixedClassState& f = MixedClasses().figures;
  return Pair(kStrGreenTotal, f.greenTotal, f.blueTotal) + "\t" + Pair(kStrBlueTotal, f.blueTotal, f.greenTotal);
}

}  // namespace reports

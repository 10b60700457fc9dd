/*
 * Turns one unit into a flat list of items and shows a scrolled stretch of it in a row of cells.
 * LineItems builds that list from the model whenever it is needed, and selecting, clicking,
 * painting and searching all use indexes into it. The one CurrentUnitLine object returned by
 * UnitLine() carries the unit, the highlighted item and the scroll position between calls. After
 * the unit changes, RefreshUnitLine must run before clicks or scrolling are handled, since these
 * rely on the item and cell counts it stores.
 */
#include "ui/current_unit_line.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/choice_rows.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/hover_tip_texts.h"

namespace ui {
namespace {

using platform::Rect;

constexpr int kHideRelationsPreference = 81;
constexpr int kColourSchemesPreference = 163;
constexpr int kViewUnitsList = 7;
constexpr std::size_t kCellCharacters = 5;
constexpr unsigned kCellText = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre;

struct LineItem {
  int kind = 0;
  // The placement header, the link or relation word, or the element number, depending on the kind.
  int value = 0;
  int streamOffset = -1;  // subjects: where their entry starts in the unit stream
};

bool RelationsHidden() { return services::pref::AnyBit(kHideRelationsPreference, 1); }

// Bits 12 and 13 of the record's first word hold 0 to 3, shown as 1 to 4: 0x2000 gives 3.
int RelationDigit(int unit) { return 1 + ((model::WordAt(model::UnitRelationRecordAt(unit), 0) >> 12) & 3); }

// An invalid unit gives an empty list. For a valid one the placement goes in first, so index 0 is
// the placement; hiding the relations shifts the indexes of all the elements after them.
std::vector<LineItem> LineItems(int unit) {
  std::vector<LineItem> items;
  if (model::IsValidUnit(unit) == 0) return items;
  const model::ConstWords list = model::UnitEntryListAt(unit);
  items.push_back({kLinePlacement, model::WordAt(list, 0)});
  if (!RelationsHidden()) {
    items.push_back({kLineChainLink, model::GetUnitChainLink(unit)});
    const model::ConstWords words = model::GetUnitRelationWords(unit);
    // The relation words start at index 1, so the loop includes the count itself.
    for (int i = 1; i <= model::CountUnitRelations(unit); ++i) items.push_back({kLineRelation, model::WordAt(words, i)});
  }
  const int base = model::OffsetTables().unitEntries[static_cast<std::size_t>(unit)];
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    // The offset is counted from the start of the whole stream, not of the unit, so that
    // SelectUnitAtStreamOffset can compare it directly.
    items.push_back({model::kSubjects, model::EntrySubject(entry), base + static_cast<int>(entry - list)});
    items.push_back({model::kTeachers, model::EntryTeacher(entry)});
    items.push_back({model::kRooms, model::EntryRoom(entry)});
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) { items.push_back({model::kGroups, group}); });
  });
  return items;
}

void Text(platform::Canvas& canvas, Rect rect, const std::string& text) { canvas.DrawText(rect, text, kCellText); }

std::string ElementText(int kind, int element) {
  std::array<char, 16> text{};
  model::FormatCodeLevel(kind, element, text.data());
  std::string shown(text.data());
  // The text is cut before the conversion to UTF-8, while one byte is still one character. The
  // minimum keeps resize from padding a shorter text with zero characters.
  shown.resize(std::min(shown.size(), kCellCharacters));
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return platform::Utf8From1252(shown);
}

void PaintPlacement(platform::Canvas& canvas, const Rect& rect, int unit, int header, int cw) {
  const bool placed = model::IsPlacedHeader(header);
  const int placement = model::PlacementOfHeader(header);
  Text(canvas, rect, placed ? std::to_string(model::DayOfPlacement(placement) + 1) : "0");
  std::string period = placed ? std::to_string(model::PeriodOfPlacement(placement) + 1) : "0";
  // Day 0 and period 2 show as 1 and 3, and with relation digit 2 the period reads "3D2"; an
  // unplaced unit shows two zeros. The digit appears even when RelationsHidden leaves the relation
  // items out.
  if (model::CountUnitRelations(unit) > 0) period += "D" + std::to_string(RelationDigit(unit));
  Text(canvas, {rect.left + 2 * cw, rect.top, rect.right, rect.bottom}, period);
}

void PaintRelation(platform::Canvas& canvas, const Rect& rect, int unit, const LineItem& item, int cw) {
  // The low 15 bits are the other unit and bit 15 is a flag. The word 0x8005 shows 5, followed by
  // "U" for a chain link or by "D" and the digit for a relation.
  const int other = item.value & 0x7FFF;
  // A chain link that leads back to the unit itself leaves the cell blank.
  if (item.kind == kLineChainLink && other == unit) return;
  Text(canvas, rect, std::to_string(other));
  std::string tail;
  if ((item.value & 0x8000) != 0) tail = item.kind == kLineChainLink ? "U" : "D" + std::to_string(RelationDigit(unit));
  if (!tail.empty()) Text(canvas, {rect.left + 4 * cw, rect.top, rect.right, rect.bottom}, tail);
}

}  // namespace

CurrentUnitLine& UnitLine() {
  static CurrentUnitLine line;
  return line;
}

void SelectUnitAtStreamOffset(platform::WindowHandle dialog, int offset) {
  CurrentUnitLine& line = UnitLine();
  const auto& starts = model::OffsetTables().unitEntries;
  line.currentUnit = 0;
  for (int unit = 1; unit <= model::UnitCount() && static_cast<std::size_t>(unit) < starts.size(); ++unit) {
    // The last unit that starts at or before the offset wins, which relies on starts in ascending
    // order: with units 1, 2 and 3 at 10, 40 and 70, offset 50 gives unit 2. Before the first
    // start the line has no unit.
    if (starts[static_cast<std::size_t>(unit)] <= offset) line.currentUnit = unit;
  }
  const std::vector<LineItem> items = LineItems(line.currentUnit);
  line.foundItem = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // When no subject qualifies, foundItem keeps the 0 set above, the placement.
    if (items[i].kind == model::kSubjects && items[i].streamOffset >= offset) {
      line.foundItem = static_cast<int>(i);
      break;
    }
  }
  RefreshUnitLine(dialog);
}

void RefreshUnitLine(platform::WindowHandle dialog) {
  CurrentUnitLine& line = UnitLine();
  line.visibleCells = CountChoiceRows(dialog);
  if (model::IsValidUnit(line.currentUnit) != 0) {
    line.itemCount = static_cast<int>(LineItems(line.currentUnit).size());
    // The scroll position follows foundItem, so a caller sets that first; the lower bound keeps
    // the first item from becoming negative.
    line.firstItem = std::max(services::ScrollToShow(line.firstItem, line.visibleCells - 1, line.foundItem), 0);
    const bool scrolls = line.itemCount > line.visibleCells;
    if (!scrolls) line.firstItem = 0;
    const platform::WindowHandle bar = platform::DialogItem(dialog, kUnitLineScrollBar);
    if (scrolls && bar != platform::kNoWindow) {
      // The last position still fills all the cells: 14 items in 10 cells give the range 0 to 4,
      // and position 4 shows items 4 to 13.
      platform::SetScrollControl(bar, 0, line.itemCount - line.visibleCells, 0, line.firstItem);
    }
    platform::EnableItem(dialog, kUnitLineScrollBar, scrolls);
    platform::SetItemText(dialog, kUnitLineNumber, std::to_string(line.currentUnit));
  } else {
    platform::SetItemText(dialog, kUnitLineNumber, "");
  }
  RepaintChoiceRows(dialog);
}

bool ClickUnitLineCell(platform::WindowHandle dialog, int cell) {
  CurrentUnitLine& line = UnitLine();
  const int item = line.firstItem + cell;
  // Cells past the end of a short line exist but hold no item, so a click there changes nothing.
  if (model::IsValidUnit(line.currentUnit) == 0 || cell < 0 || cell >= line.visibleCells || item >= line.itemCount) return false;
  line.foundItem = item;
  RepaintChoiceRows(dialog);
  return true;
}

void ScrollUnitLine(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition) {
  CurrentUnitLine& line = UnitLine();
  ScrollChoiceRows(dialog, code, thumbPosition, line.firstItem, line.itemCount, line.visibleCells);
}

bool PaintCurrentUnitLine(platform::WindowHandle, platform::Canvas& canvas, Rect rect, int cell) {
  CurrentUnitLine& line = UnitLine();
  canvas.FillRect(rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  // The background is already painted here, so cells without a unit or an item are left blank.
  if (model::IsValidUnit(line.currentUnit) == 0) return false;
  const int cw = std::max(ElementLists().charWidth, 1);
  rect.right -= cw / 4;
  rect.bottom -= 1;
  const std::vector<LineItem> items = LineItems(line.currentUnit);
  const int index = line.firstItem + cell;
  if (index < 0 || index >= static_cast<int>(items.size())) return false;
  const LineItem& item = items[static_cast<std::size_t>(index)];
  const bool found = index == line.foundItem;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  services::SetSystemColours(canvas, found ? 1 : 0);
  if (found) {
    canvas.FillRect(rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
  } else if (item.kind <= model::kTeachers) {
    const std::uint8_t* schemes = services::ShellState().preferences.data() + kColourSchemesPreference;
    const int back = SetElementColours(canvas, item.kind, model::OrderPositionOf(item.kind, item.value), kViewUnitsList, schemes);
    if (back >= 0) canvas.FillRect(rect, CurrentColourBrush());
  }
  switch (item.kind) {
    case kLinePlacement: PaintPlacement(canvas, rect, line.currentUnit, item.value, cw); break;
    case kLineChainLink:
    case kLineRelation: PaintRelation(canvas, rect, line.currentUnit, item, cw); break;
    default:
      Text(canvas, rect, ElementText(item.kind, item.value));
      // The description is set while the highlighted element is being painted, so it is current
      // once this has returned true for an element. Placement, link and relation items leave the
      // former text in place.
      if (found) line.description = ElementDescription(item.kind, item.value);
      break;
  }
  return found;
}

int FindUnitLineItem(int kind, int element, int occurrence) {
  const CurrentUnitLine& line = UnitLine();
  if (model::IsValidUnit(line.currentUnit) == 0) return -1;
  const std::vector<LineItem> items = LineItems(line.currentUnit);
  int skipped = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LineItem& item = items[i];
    if (item.kind != kind) continue;
    if (kind == kLinePlacement || kind == kLineChainLink) return static_cast<int>(i);
    if (kind == kLineRelation || kind == model::kSubjects) {
      // The counter moves on matching items alone, because the comparison comes last: occurrence 0
      // returns the first match and 2 the third. For relation words any word matches, whatever the
      // element passed.
      if ((kind == kLineRelation || item.value == element) && skipped++ == occurrence) return static_cast<int>(i);
      continue;
    }
    if (kind <= model::kTeachers && item.value == element) return static_cast<int>(i);
  }
  // One past the last index means not found, so a caller must check for this as well as for -1.
  return static_cast<int>(items.size());
}

}  // namespace ui

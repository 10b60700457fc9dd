/*
 * Groups linked units into clusters with a format text, makes short labels and content letters for
 * units, and runs a list whose rows show a unit as a line of small cells. The list's state lives
 * in UnitCellList; SetUpUnitCellList comes first, since it measures the visible cells and the
 * scroll range and installs the input filters. Clicks, arrow keys and the scroll bar change the
 * cursor or the first item there, and DrawUnitDetailRow reads both when it paints and writes the
 * description of the cell under the cursor. Dragging works on a UnitDrag that the label window
 * paints from: the label is created once, then started, followed and ended.
 */
#include "units/dialogs/unit_cell_list.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "model/lists/unit_chain_members.h"
#include "model/lists/related_unit_counts.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"
#include "units/links/class_formats.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kLabelChars = 7;
constexpr int kSubjectChars = 5;
constexpr int kOtherSubjectChars = 3;
constexpr int kCellPitchChars = 6;
constexpr int kPageStep = 5;
constexpr std::uint8_t kNoBreakSpace = 0xA0;
constexpr unsigned kCellListCellText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

int CellListCw() { return ui::ListCharWidth(); }
int Ch() { return std::max(ui::ElementLists().textHeight, 1); }

bool Collected(const std::vector<int>& units, int unit) { return std::find(units.begin(), units.end(), unit) != units.end(); }

// Appends the chain from the unit on; false when the array is full.
bool AppendChain(std::vector<int>& units, int unit, int& length) {
  // Units appended before the array filled stay in it, and length counts just those. Members are
  // not checked for duplicates here; the caller tests the chain's first unit with Collected.
  length = 0;
  for (int m : model::ChainMembers(unit)) {
    if (static_cast<int>(units.size()) >= kMostClusterUnits) return false;
    units.push_back(m);
    ++length;
  }
  return true;
}

std::string CellListAbbreviation(int kind, int element, std::size_t chars) {
  const auto* record = reinterpret_cast<const char*>(model::ElementRecordAt(kind, element));
  if (record == nullptr) return {};
  // The search stops at a zero byte or at the field's full length, so an abbreviation that fills
  // its field needs no terminator.
  const std::string_view text(record, std::find(record, record + model::kAbbreviationLength, '\0') - record);
  return std::string(text.substr(0, chars));
}

// The description of the cell under the cursor, written when that cell
// changed since the list last described one: a repaint of the same cell
// (a focus change, a repainted row) keeps what the dialog itself wrote
// there meanwhile, such as the description of a room of another list.
void CellListShowDescription(UnitCellList& l, int row, int kind, int element) {
  // The cursor is part of the comparison, so moving between two cells with the same element still
  // writes the description again.
  const DescribedCell cell{row, l.cursor, kind, element};
  if (cell == l.described) return;
  l.described = cell;
  char text[256] = {};
  // A negative kind leaves the buffer empty, which clears the description field.
  if (kind >= 0) model::DescribeElement(element, kind, text);
  platform::SetItemText(l.dialog, l.descriptionId, platform::Utf8From1252(text));
}

// The colours set here stay on the canvas, so text drawn after the fill comes out in the same
// style.
void Fill(platform::Canvas& canvas, const platform::Rect& rect, int style) {
  services::SetSystemColours(canvas, style);
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
}

// An element cell in the mark colours of its kind: the first colour of the
// colour table its kind's association byte chooses (bits 2-3), in that
// table's text colour.
void PaintMarkedElementCell(platform::Canvas& canvas, const platform::Rect& rect, int kind, int element) {
  const std::uint8_t association = services::ShellState().preferences[static_cast<std::size_t>(services::pref::kColourAssociation + kind)];
  // An association byte of 0x0B, for instance, shifts to 2 and picks table 2; the two lowest bits
  // play no part.
  const int table = (association >> 2) & 3;
  canvas.SetBackColour(ui::ColourTableEntry(table, 0));
  canvas.SetTextColour(ui::ColourTableTextColour(table));
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
  platform::Rect text = rect;
  canvas.DrawText(text, platform::Utf8From1252(ui::ElementAbbreviation(kind, element)), kCellListCellText);
}

// A placement cell's day at its left and its period further in; the rest
// of the cell for its own text.
platform::Rect DrawDayAndPeriod(platform::Canvas& canvas, const platform::Rect& rect, const DetailCell& cell) {
  const int cw = CellListCw();
  platform::Rect day = rect;
  canvas.DrawText(day, cell.day, kCellListCellText);
  // Offsets count half characters, and multiplying before halving keeps the odd ones: with 8-pixel
  // characters a periodAt of 3 puts the period 12 pixels in.
  platform::Rect period{rect.left + (cell.periodAt * cw) / 2, rect.top, rect.right, rect.bottom};
  canvas.DrawText(period, cell.period, kCellListCellText);
  return {rect.left + (cell.textAt * cw) / 2, rect.top, rect.right, rect.bottom};
}

void PaintTextCell(platform::Canvas& canvas, const platform::Rect& rect, const DetailCell& cell, bool underCursor) {
  Fill(canvas, rect, underCursor ? ui::kStyleHighlight : ui::kStyleWindow);
  platform::Rect text = cell.day.empty() ? rect : DrawDayAndPeriod(canvas, rect, cell);
  // The switch comes after the fill and after the day and period are drawn, so these keep the
  // window colours and just the cell's own text changes. Under the cursor the highlight colours
  // are already set.
  if (cell.highlightText && !underCursor) services::SetSystemColours(canvas, ui::kStyleHighlight);
  canvas.DrawText(text, cell.text, kCellListCellText);
  if (!cell.rightText.empty()) {
    canvas.DrawText(text, cell.rightText, platform::kTextRight | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  }
}

std::intptr_t DragLabelProc(const platform::Message& m) {
  switch (m.id) {
    // The label hands focus back to its parent, so the keyboard stays with the list or grid during
    // a drag.
    case platform::Msg::SetFocus: platform::GiveFocus(platform::ParentOf(m.window)); return 0;
    case platform::Msg::Paint: {
      platform::PaintInfo info;
      {
        platform::Canvas canvas = platform::BeginPaint(m.window, info);
        const auto* drag = reinterpret_cast<const UnitDrag*>(platform::WindowData(m.window));
        // The window data is null until CreateUnitDragLabel has stored the drag there, and a paint
        // can arrive before that.
        if (drag != nullptr && info.area.right > info.area.left && info.area.bottom > info.area.top) {
          canvas.SelectFont(services::ShellState().fonts.listFont);
          const platform::Rect rect{0, 0, drag->size.width, drag->size.height};
          Fill(canvas, rect, ui::kStyleHighlight);
          platform::Rect text = rect;
          canvas.DrawText(text, platform::Utf8From1252(drag->text), kCellListCellText);
        }
      }
      platform::EndPaint(m.window, info);
      return 0;
    }
    default: return platform::DefaultProcedure(m);
  }
}

// The cell keys and clicks of a detail list; true when consumed.
bool CellListInput(UnitCellList& l, const platform::Message& m) {
  const WindowHandle list = CellListWindow(l);
  if (m.id == platform::Msg::LeftButtonDown) {
    l.described = {};  // a click on the list describes its cell again
    const int pitch = kCellPitchChars * CellListCw();
    // Counts the rows from the topmost one shown to the last, so a click in the blank area under
    // the last row leaves the cursor where it is.
    const int rows = platform::ListCount(list) - platform::ListTopIndex(list);
    if (m.point.x >= 0 && m.point.x < pitch * l.visible && m.point.y < CellListRowHeight() * rows) {
      const int cell = m.point.x / pitch;
      // The number cell does not scroll, the others do. With a pitch of 48 pixels and firstItem 3,
      // a click at x = 100 hits cell 2 and sets the cursor to 5, the item with index 4.
      l.cursor = cell == 0 ? 0 : l.firstItem + cell;
    }
    // Not consumed, so the list still handles the click itself and can select the row.
    return false;
  }
  if (m.id != platform::Msg::KeyDown) return false;
  if (m.key == platform::key::kLeft) {
    if (l.cursor > 0) --l.cursor;
    // Visible position 0 belongs to the number cell, so an item must stay at position 1 or later.
    // With firstItem 2, moving from cursor 3 to 2 would give position 0, so the list scrolls to 1.
    if (l.firstItem > 0 && l.cursor <= l.firstItem) ScrollUnitCellList(l, platform::ScrollCode::LineUp, 0);
  } else if (m.key == platform::key::kRight) {
    // When the widest row has 12 cells and 8 are visible, maximum is 4 and the cursor stops at 11.
    // If all cells fit, maximum is 0 and the cursor can go on to the last visible position, past
    // the end of short rows.
    if (l.cursor + 1 < l.maximum + l.visible) ++l.cursor;
    if (l.cursor - l.firstItem >= l.visible) ScrollUnitCellList(l, platform::ScrollCode::LineDown, 0);
  } else {
    return false;
  }
  // Needed even after a scroll call, because the cursor often moves without the first item
  // changing.
  platform::InvalidateWindow(list);
  return true;
}

}  // namespace

DetailCell ZeroPlacementCell(std::string mark) {
  DetailCell cell;
  cell.text = std::move(mark);
  cell.day = cell.period = "0";
  cell.periodAt = 3;
  cell.textAt = 6;
  return cell;
}

DetailCell DayPeriodCell(int day, int period) {
  DetailCell cell;
  cell.day = std::to_string(day);
  cell.period = std::to_string(period);
  cell.periodAt = 4;
  cell.textAt = 4;
  return cell;
}

char ChainCharacter(int unit, int length) {
  const int split = model::GetUnitRelationKind(unit, 0);
  // A single unit with split value 2 gives 'e'. In a longer chain the split value is ignored and
  // the length decides.
  if (length == 1 && split > 0) return static_cast<char>('c' + split);
  return FormatCharacter(length);
}

int ListChainUnits(int unit, std::string& text, std::vector<int>& units) {
  units.clear();
  text.clear();
  if (!model::IsValidUnit(unit)) return 0;
  int length = 0;
  // A chain cut off by the full array leaves its first units in the result but adds no character:
  // with 254 units collected, a chain of 4 contributes 2 and the function returns 256.
  if (!AppendChain(units, unit, length)) return static_cast<int>(units.size());
  text += ChainCharacter(unit, length);
  // The vector is both result and work queue: units appended below are visited later in the same
  // loop, which is how indirect links are found. An index is used because appending may move the
  // vector's storage. The text has one character per chain, so its size is the chain count.
  for (std::size_t i = 0; i < units.size() && static_cast<int>(text.size()) < kMostClusterChains; ++i) {
    for (int word : model::RelationWords(units[i])) {
      // The top bit of a relation word is not part of the unit number.
      const int related = word & 0x7FFF;
      // Skipping units already collected is what ends the walk when links run in a circle or point
      // back.
      if (Collected(units, related)) continue;
      if (!AppendChain(units, related, length)) return static_cast<int>(units.size());
      text += ChainCharacter(related, length);
      if (static_cast<int>(text.size()) >= kMostClusterChains) break;
    }
  }
  return static_cast<int>(units.size());
}

ShortLabel ShortUnitLabel(int unit, bool numbers) {
  ShortLabel label;
  label.text.assign(kLabelChars, ' ');
  if (numbers) {
    const std::string number = std::to_string(unit);
    // The text stays exactly 7 characters: 123 becomes "123" and four blanks, and a longer number
    // is cut. The position stays -1, so the label is drawn in window colours.
    label.text.replace(0, std::min(number.size(), label.text.size()), number.substr(0, kLabelChars));
    return label;
  }
  int first = -1;
  bool done = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    // The visit cannot be stopped from here, so entries after the second subject are passed over.
    if (done) return;
    const int subject = model::EntrySubject(entry);
    if (first < 0) {
      first = subject;
      const std::string abbreviation = CellListAbbreviation(model::kSubjects, subject, kSubjectChars);
      label.text.replace(0, abbreviation.size(), abbreviation);
      label.position = model::OrderPositionOf(model::kSubjects, subject);
    } else if (model::SubjectsDiffer(first, subject) != 0) {
      const std::string other = CellListAbbreviation(model::kSubjects, subject, kOtherSubjectChars);
      label.text.replace(3, 1, "/");
      // The first subject may have written 5 characters; blanking the last three places removes
      // its fifth. "MATHE" followed by "PHY" becomes "MAT/PHY", and followed by "D" it becomes
      // "MAT/D" with two blanks.
      label.text.replace(4, 3, std::string(3, ' '));
      label.text.replace(4, other.size(), other);
      done = true;
    }
  });
  return label;
}

void DrawShortLabelCell(platform::Canvas& canvas, platform::Rect rect, int unit, bool numbers, bool underCursor) {
  const ShortLabel label = ShortUnitLabel(unit, numbers);
  if (underCursor) {
    services::SetSystemColours(canvas, ui::kStyleHighlight);
  } else if (label.position < 0 || ui::SetElementColours(canvas, model::kSubjects, label.position, ui::kViewDialogs) < 0) {
    services::SetSystemColours(canvas, ui::kStyleWindow);
  }
  canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
  canvas.DrawText(rect, platform::Utf8From1252(label.text), kCellListCellText);
}

int CountUnitCells(int unit) {
  if (!model::IsValidUnit(unit)) return 1;
  // RecordCells counts the header (the placement) and the elements.
  return 1 + static_cast<int>(ui::RecordCells(model::UnitEntryListAt(unit)).size());
}

std::vector<std::uint8_t> ContentLetters(const std::vector<int>& units) {
  // Indexed by unit number, so place 0 stays unused and a unit that was not given keeps the value
  // 0.
  std::vector<std::uint8_t> letters(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  std::vector<int> seen;
  int next = 0;
  for (int v : units) {
    if (v <= 0 || v > model::UnitCount()) continue;
    const auto same = std::find_if(seen.begin(), seen.end(), [v](int w) { return model::UnitEntriesDiffer(v, w) == 0; });
    std::uint8_t& letter = letters[static_cast<std::size_t>(v)];
    if (same != seen.end()) {
      letter = letters[static_cast<std::size_t>(*same)];
    } else {
      // Contents 0 to 25 get capitals and 26 to 51 small letters. From the 53rd on, different
      // contents share the no-break space, so that mark does not show equality.
      letter = next < 26 ? static_cast<std::uint8_t>('A' + next) : next < 52 ? static_cast<std::uint8_t>('a' + next - 26) : kNoBreakSpace;
      ++next;
    }
    seen.push_back(v);
  }
  return letters;
}

// ---- The detail list.

platform::WindowHandle CellListWindow(const UnitCellList& l) { return platform::DialogItem(l.dialog, l.listId); }

int CellListRowHeight() { return ui::ListRowHeight(kCellListLayout); }

int UnitOfListRow(platform::WindowHandle list, int row) { return std::atoi(platform::ListItemText(list, row).c_str()); }

int ListRowOfUnit(platform::WindowHandle list, int unit) {
  const int count = platform::ListCount(list);
  for (int row = 0; row < count; ++row) {
    if (UnitOfListRow(list, row) == unit) return row;
  }
  // A unit that is not in the list gives the row count, one past the last row, and not -1.
  return count;
}

void SetUpUnitCellList(UnitCellList& l, platform::WindowHandle dialog, int listId, int marginChars, int widest) {
  l.dialog = dialog;
  l.listId = listId;
  l.firstItem = 0;
  l.cursor = 0;
  l.described = {};
  const platform::WindowHandle list = CellListWindow(l);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(list, CellListRowHeight());
  const int width = platform::ClientRect(list).right;
  // A client width of 400 pixels, a margin of 3 and 8-pixel characters give (400 - 24) / 48 = 7
  // visible cells; with a widest row of 12 the maximum is 5. The number cell is one of the visible
  // ones.
  l.visible = std::max((width - marginChars * CellListCw()) / (kCellPitchChars * CellListCw()), 1);
  l.maximum = std::max(widest - l.visible, 0);
  const platform::WindowHandle bar = platform::DialogItem(dialog, l.scrollBarId);
  platform::SetScrollControl(bar, 0, l.maximum, 0, 0);
  platform::SetWindowEnabled(bar, l.visible < widest);
  // Both filters hold a reference to the list state, so it must stay at the same address for as
  // long as the control can send input.
  platform::SetControlKeyFilter(list, [&l](platform::Message& m) { return CellListInput(l, m); });
  platform::SetControlMouseFilter(list, [&l](const platform::Message& m) { return CellListInput(l, m); });
}

int ScrolledIndex(int index, int maximum, platform::ScrollCode code, int thumb) {
  switch (code) {
    case platform::ScrollCode::LineUp: --index; break;
    case platform::ScrollCode::LineDown: ++index; break;
    // The end codes step like a page and do not jump to the first or last position.
    case platform::ScrollCode::PageUp: case platform::ScrollCode::Top: index -= kPageStep; break;
    case platform::ScrollCode::PageDown: case platform::ScrollCode::Bottom: index += kPageStep; break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: index = thumb; break;
    default: break;
  }
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  return std::clamp(index, 0, std::max(maximum, 0));
}

void ScrollUnitCellList(UnitCellList& l, platform::ScrollCode code, int thumb) {
  const int index = ScrolledIndex(l.firstItem, l.maximum, code, thumb);
  const platform::WindowHandle list = CellListWindow(l);
  if (index != l.firstItem) {
    l.firstItem = index;
    platform::SetScrollControlPosition(platform::DialogItem(l.dialog, l.scrollBarId), index);
    platform::InvalidateWindow(list, true);
  }
  // Done even when the index did not change, so that using the scroll bar returns the keyboard to
  // the list. The cell cursor is not moved and may end up out of view.
  platform::GiveFocus(list);
}

void DrawUnitDetailRow(UnitCellList& l, const platform::DrawItemInfo& item, int unit) {
  if (item.item < 0 || item.canvas == nullptr) return;
  if (item.action == platform::itemaction::kFocus) return;  // a focus change alone
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const int cw = CellListCw();
  platform::Rect row = item.rect;
  row.bottom -= 1;
  Fill(canvas, row, ui::kStyleWindow);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  bool cursorDrawn = false;
  const auto cellRect = [&](int visiblePosition) {
    const int left = row.left + kCellPitchChars * cw * visiblePosition;
    // A cell is 5.5 characters wide in a pitch of 6, leaving half a character between neighbours:
    // with 8-pixel characters the cells start at 0, 48 and 96 and are 44 wide.
    return platform::Rect{left, row.top, left + (11 * cw) / 2, row.bottom};
  };
  {
    const platform::Rect number = cellRect(0);
    const bool under = selected && l.cursor == 0;
    Fill(canvas, number, under ? ui::kStyleHighlight : ui::kStyleWindow);
    ui::DrawNumberLeft(canvas, number, static_cast<std::uint32_t>(l.numberShown ? l.numberShown(unit) : unit));
    if (under) {
      CellListShowDescription(l, item.item, -1, 0);
      cursorDrawn = true;
    }
  }
  // Without a callback one empty text cell stands in for the placement, so the elements keep their
  // place in the cursor's numbering.
  std::vector<DetailCell> cells = l.leadingCells ? l.leadingCells(unit, item.item) : std::vector<DetailCell>{{}};
  const std::vector<ui::RecordCell> elements = ui::RecordCells(l.record ? l.record(unit) : model::UnitEntryListAt(unit));
  // Starts at 1 because the first record cell is the header, whose place the leading cells take.
  for (std::size_t e = 1; e < elements.size(); ++e) cells.push_back({.kind = elements[e].kind, .element = elements[e].element});
  int drawn = 0;
  for (int k = l.firstItem; k < static_cast<int>(cells.size()); ++k) {
    // Beside the number cell there is room for visible - 1 items. If more remain, the mark goes
    // one position further, into the space after the last whole cell: with 7 visible, items fill
    // positions 1 to 6 and the mark stands at 7.
    if (drawn >= l.visible - 1) {
      Fill(canvas, cellRect(drawn + 1), ui::kStyleWindow);
      platform::Rect mark = cellRect(drawn + 1);
      canvas.DrawText(mark, "\xC2\xBB", kCellListCellText);
      break;
    }
    const DetailCell& cell = cells[static_cast<std::size_t>(k)];
    const platform::Rect rect = cellRect(++drawn);
    const bool under = selected && l.cursor == k + 1;
    if (cell.kind >= 0) {
      ui::PaintRecordElementCell(canvas, {rect.left, rect.top, rect.right + cw / 2, rect.bottom}, {cell.kind, cell.element}, under);
      // Painted over the element cell just drawn. The cursor's highlight takes precedence, so a
      // marked cell under the cursor does not show its mark.
      if (!under && l.marked && l.marked(cell.kind, cell.element, unit)) PaintMarkedElementCell(canvas, rect, cell.kind, cell.element);
      if (under) CellListShowDescription(l, item.item, cell.kind, cell.element);
    } else {
      PaintTextCell(canvas, rect, cell, under);
      if (under) CellListShowDescription(l, item.item, -1, 0);
    }
    if (under) {
      cursorDrawn = true;
      // Called while painting, so it runs at each repaint of the selected row and not just when
      // the cursor moves. The number cell and the empty places past the row's end do not call it.
      if (l.onRelationCell) l.onRelationCell(cell.relatedUnit);
    }
  }
  const int beyond = l.cursor - l.firstItem;
  // The cursor may stand past the end of a short row. With 7 visible, firstItem 0 and 3 cells,
  // cursor 5 gets a grey cell at position 5 and an empty description. A cursor scrolled out of
  // view fails the range test and nothing is drawn.
  if (selected && !cursorDrawn && beyond >= 1 && beyond <= l.visible - 1) {
    canvas.FillRect(cellRect(beyond), platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace)));
    CellListShowDescription(l, item.item, -1, 0);
  }
  services::SetSystemColours(canvas, ui::kStyleWindow);
}

void ChangeCellListRowHeight(platform::WindowHandle dialog, int command, const std::vector<int>& listIds) {
  // The layout command must run first, because the loop reads the new height from the shared
  // layout slot.
  ui::HandleListLayoutCommand(dialog, command, kCellListLayout, false);
  for (int id : listIds) {
    const platform::WindowHandle list = platform::DialogItem(dialog, id);
    platform::SetListItemHeight(list, CellListRowHeight());
    platform::InvalidateWindow(list);
  }
}

// ---- Dragging.

bool RegisterUnitDragLabelClass() {
  // Makes repeated calls harmless, since each label creation goes through here.
  if (platform::WindowClassRegistered(kUnitDragLabelClass)) return true;
  platform::WindowClass c;
  c.name = kUnitDragLabelClass;
  c.procedure = DragLabelProc;
  return platform::RegisterWindowClass(c);
}

void CreateUnitDragLabel(UnitDrag& drag, platform::WindowHandle host) {
  RegisterUnitDragLabelClass();
  // Resets the whole drag, so text, size and offset must be filled in after this call.
  drag = UnitDrag{};
  platform::WindowSpec spec;
  spec.className = kUnitDragLabelClass;
  spec.style = platform::kStyleChild;
  spec.parent = host;
  spec.id = kUnitDragLabelId;
  spec.rect = {0, 0, 1, 1};
  drag.label = platform::CreateAppWindow(spec);
  // The window keeps the address of the drag for painting, so the struct must not move or go away
  // while the label exists.
  platform::SetWindowData(drag.label, reinterpret_cast<std::intptr_t>(&drag));
}

bool DragLeftPressPoint(const UnitDrag& drag, platform::Point at) {
  // Either direction is enough. With characters 8 wide and 16 high, the pointer must move at least
  // 3 pixels sideways or 5 up or down.
  return std::abs(at.x - drag.press.x) > CellListCw() / 4 || std::abs(at.y - drag.press.y) > Ch() / 4;
}

void StartUnitDrag(UnitDrag& drag, platform::WindowHandle host, platform::Point at, platform::Size window) {
  drag.shown = true;
  // Placed before it is shown, so the label does not appear at its old position. A pointer at
  // (100, 50) with offset (10, 5) puts the corner at (90, 45).
  platform::MoveWindowTo(drag.label, {at.x - drag.offset.x, at.y - drag.offset.y, at.x - drag.offset.x + window.width,
                                      at.y - drag.offset.y + window.height});
  platform::ShowWindowAs(drag.label, platform::ShowMode::ShowNoActivate);
  // With the capture, the host keeps getting the mouse messages when the pointer leaves it,
  // including the release that ends the drag.
  platform::CaptureMouse(host);
}

void FollowUnitDrag(const UnitDrag& drag, platform::Point at) {
  if (!drag.shown) return;
  platform::PlaceWindow(drag.label, {at.x - drag.offset.x, at.y - drag.offset.y});
  platform::InvalidateWindow(drag.label);
}

bool EndUnitDrag(UnitDrag& drag) {
  // Cleared before the test, so a press that did not become a drag is disarmed too; the mouse was
  // captured only if the label was shown.
  drag.armed = 0;
  if (!drag.shown) return false;
  platform::ReleaseMouse();
  platform::ShowWindowAs(drag.label, platform::ShowMode::Hide);
  drag.shown = false;
  return true;
}

}  // namespace units

// The row of one unit in the units list: its placement, chain link and
// relation words, then the subject, teacher, room and groups of each entry,
// one item per cell; the relation letters beside the placements; and, for
// the cursor row, the info fields of the cursor unit.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "model/lists/unit_entry.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/cell_highlight.h"
#include "ui/colour_schemes.h"
#include "ui/element_row_texts.h"
#include "ui/list_drawing.h"
#include "ui/hover_tip_texts.h"
#include "ui/sort_order_text.h"
#include "units/links/class_formats.h"
#include "units/window/units_geometry.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::Canvas;
using platform::ColourRef;
using platform::Rect;

// Paints one row in a single walk over the unit's items, from left to right. PaintUnitRow checks
// the unit, makes it current when it holds the cursor and hands it to a RowPainter that lives for
// that row. An ordinary row stops at the right edge; the cursor row walks on without drawing, so
// that its counts of teachers and groups cover the whole unit, and then writes the status fields.
// The cursor row also draws the relation letters of all shown rows, since these depend on the
// cursor's unit.
constexpr unsigned kCellText = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre;
constexpr int kStrGeneratingBlock = 4807;
constexpr int kViewInvalidUnits = 8;
constexpr int kViewUnitsList = 7;
constexpr int kPairDaysPeriods = 4;
constexpr int kFixedHighlightSlot = 9;
constexpr int kFixedValidBit = 0x08;
constexpr int kRelationKindShift = 12;
constexpr char kMoreItems[] = "\xC2\xBB";  // "»"
constexpr int kFlagsLength = 12;
constexpr ColourRef kBlackText = 0x000000;

void Text(Canvas& canvas, Rect rect, const std::string& utf8, unsigned align = platform::kTextLeft) {
  canvas.DrawText(rect, utf8, kCellText | align);
}

bool PreferenceBit(int offset, int bit) { return (services::pref::Byte(offset) & bit) != 0; }

// "1" + the split-days value of the unit (bits 12-13 of its word 0).
std::string SplitDaysDigit(int unit) {
  const int word0 = model::WordAt(model::UnitRelationRecordAt(unit), 0);
  // The mask keeps two bits, so the digit runs from 1 to 4: word 0x2005 shifted by 12 gives 2,
  // shown as "3".
  return std::string(1, static_cast<char>('1' + ((word0 >> kRelationKindShift) & 3)));
}

// The first case that applies wins: an invalid unit, then a fixed one if the preference asks for
// it, then the window's colours. An invalid unit whose kind yields no colour (a negative result)
// goes on to the later cases.
ui::CellColours PlacementColours(Canvas& canvas, int unit) {
  if (model::IsUnitInvalid(unit) != 0) {
    const int back = ui::SetKindColours(canvas, kPairDaysPeriods, kViewInvalidUnits);
    if (back >= 0) return {ui::ColourValue(2 * kPairDaysPeriods), static_cast<ColourRef>(back)};
  }
  if (PreferenceBit(pref::kUnitHighlights, kFixedValidBit) && model::GetUnitFixCode(unit) != 0) {
    return {kBlackText, ui::ColourValue(kFixedHighlightSlot)};
  }
  return ui::WindowCellColours();
}

// The walk of the cursor row: the teachers and groups seen so far.
struct RowCounter {
  // Sets, so that a teacher or group found in several entries of the unit counts once.
  std::set<int> teachers;
  std::set<int> groups;
  int multipleGroups = 0;
  int entryTeacher = 0;  // the teacher of the entry being walked
  void See(const RowItem& item) {
    if (item.kind == model::kItemTeacher && item.value > 0) teachers.insert(item.value);
    if (item.kind == model::kItemGroup) {
      // Multiple groups are counted at every occurrence, while fictitious groups are left out. A
      // plain group listed twice and a multiple group listed twice make 1 + 2 = 3.
      if (model::IsMultipleGroup(item.value) != 0) {
        ++multipleGroups;
      } else if (model::IsFictitiousElement(model::kGroups, item.value) == 0) {
        groups.insert(item.value);
      }
    }
  }
  int Groups() const { return static_cast<int>(groups.size()) + multipleGroups; }
};

// The 12 flag characters of the cursor unit: marks 0-3, the fix code, the
// teacher and room letters of the cursor cell, the day-spread letters of
// the three relation kinds and the R mark.
std::string FlagsText(int unit, const std::string& cellLetters) {
  // Filled with blanks first, so that a mark keeps its place whether or not the others are set.
  std::string text(kFlagsLength, ' ');
  const int header = model::WordAt(model::UnitEntryListAt(unit), 0);
  if ((header & model::kUnitInvalidBit) != 0) text[0] = '0';
  for (int mark = 1; mark <= 3; ++mark) {
    // Marks 1 to 3 are bits 13 to 15 of the header: 0xA000 sets marks 1 and 3 and leaves the place
    // of mark 2 blank.
    if ((header >> (12 + mark) & 1) != 0) text[static_cast<std::size_t>(mark)] = static_cast<char>('0' + mark);
  }
  text[4] = model::GetUnitCodeLetter(unit);
  // The cell letters take places 5 to 7; the three spread letters below take 8 to 10.
  for (std::size_t i = 0; i < 3 && i < cellLetters.size(); ++i) text[5 + i] = cellLetters[i];
  for (int mode = 0; mode < 3; ++mode) {
    text[static_cast<std::size_t>(8 + mode)] = static_cast<char>(model::EvaluateUnitDaySpread(unit, mode, 0, -1));
  }
  if ((model::WordAt(model::UnitRelationRecordAt(unit), 0) & model::kUnitMarkR) != 0) text[11] = 'R';
  // Converted last: until here one byte is one character, which the fixed places rely on. The
  // result may be longer than 12 bytes.
  return platform::Utf8From1252(text);
}

// The P, T and L letters of the cursor's cell: a teacher's fixed and tutor
// bits, a room's fixed bit (word 1 of the entry).
std::string CellLetters(const RowItem& item) {
  std::string letters = "   ";
  if (item.address == nullptr) return letters;
  if (item.kind == model::kItemTeacher) {
    // The teacher's word is word 2 of its entry, so word 1 lies one word back; the room's is word
    // 0, so word 1 lies one word ahead.
    const int word1 = model::WordAt(item.address - model::kWordBytes, 0);
    if ((word1 & model::kEntryTeacherFixed) != 0) letters[0] = 'P';
    if ((word1 & model::kEntryTutorClass) != 0) letters[1] = 'T';
  } else if (item.kind == model::kItemRoom) {
    if ((model::WordAt(item.address + model::kWordBytes, 0) & model::kEntryRoomFixed) != 0) letters[2] = 'L';
  }
  return letters;
}

// Holds references to the canvas, the pane and its view, so it must not outlive the call that made
// it. Counter, letters and description gather during the walk and are read only when it is over; a
// painter therefore serves a single row.
class RowPainter {
 public:
  RowPainter(Canvas& canvas, const UnitRowPane& pane, int unit, int row, bool cursor)
      : canvas_(canvas), pane_(pane), unit_(unit), row_(row), cursor_(cursor), v_(pane.view) {}

  void Paint() {
    const std::vector<RowItem> items = UnitRowItems(unit_);
    // The first column that no longer fits: first column 4 with 10 visible gives 14, so columns 4
    // to 13 are drawn.
    const int last = v_.firstColumn + v_.visibleColumns;
    const int cursorColumn = v_.firstColumn + v_.cursorColumn;
    bool drawing = true;
    for (int column = 0; column < static_cast<int>(items.size()); ++column) {
      const RowItem& item = items[static_cast<std::size_t>(column)];
      // Taken before the item is counted, so the counts at the cursor cover only the cells to its
      // left.
      if (column == cursorColumn && cursor_) AtCursorCell(item);
      // At the right edge the mark of further items is drawn unless the unit ends exactly here.
      // Only the cursor row goes on, for its counts.
      if (drawing && column == last) {
        if (item.kind != model::kItemPastEnd) DrawMore();
        drawing = false;
        if (!cursor_) break;
      }
      if (cursor_) counter_.See(item);
      if (!drawing || column < v_.firstColumn) continue;
      PaintCell(item, column - v_.firstColumn, cursor_ && column == cursorColumn);
    }
    // Happens with, say, 6 items and the cursor on column 9. The walk is over by now, so the
    // counts at the cursor equal those of the whole unit.
    if (cursor_ && cursorColumn >= static_cast<int>(items.size())) {
      // A cursor left past the end of a shorter unit: an empty cell.
      AtCursorCell(items.back());
      PaintCell(RowItem{model::kItemPastEnd}, cursorColumn - v_.firstColumn, true);
    }
    if (cursor_) WriteCursorFields();
  }

 private:
  Rect CellRect(int shown) const {
    const int left = v_.leftMargin + shown * v_.columnWidth;
    // Half a character and one pixel row are left free between cells. With margin 10, column width
    // 60, character width 8 and row height 16, shown column 2 of row 3 spans 130 to 186 across and
    // 48 to 63 down.
    return {left, row_ * v_.rowHeight, left + v_.columnWidth - v_.charWidth / 2, row_ * v_.rowHeight + v_.rowHeight - 1};
  }

  void DrawMore() {
    // The rectangle is empty, so no area is filled; the call is there for the colours the mark is
    // drawn in.
    ui::FillListCell(canvas_, {0, 0, 0, 0}, ui::WindowCellColours());
    const Rect client = platform::ClientRect(pane_.pane);
    // Placed against the right edge of the client area, not in a cell, as the columns need not
    // fill the pane exactly.
    Text(canvas_, {client.right - 2 * v_.charWidth, row_ * v_.rowHeight, client.right, (row_ + 1) * v_.rowHeight - 1},
         kMoreItems, platform::kTextRight);
  }

  void PaintCell(const RowItem& item, int shown, bool isCursor) {
    Rect rect = CellRect(shown);
    switch (item.kind) {
      case model::kItemHeader: PaintPlacement(item, rect, isCursor); return;
      case model::kItemChainLink:
      case model::kItemIncompatible:
      case model::kItemSplit: PaintRelation(item, rect, isCursor); return;
      case model::kItemPastEnd:
        // Past the end only the cursor is drawn; other cells there keep the pane's background.
        if (isCursor) canvas_.FillRect(rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace)));
        return;
      default: PaintElement(item, rect, isCursor); return;
    }
  }

  void PaintPlacement(const RowItem& item, Rect rect, bool isCursor) {
    // The last two characters belong to the relation column. Keeping the fill out of them stops
    // rows painted later from wiping letters already drawn by the cursor row.
    rect.right -= 2 * v_.charWidth;
    ui::FillListCell(canvas_, rect, isCursor ? ui::HighlightCellColours() : PlacementColours(canvas_, unit_));
    const int placement = model::PlacementOfHeader(item.value);
    const bool placed = model::IsPlacedHeader(item.value);
    const std::string day = placed ? std::to_string(model::DayOfPlacement(placement) + 1) : "0";
    // Days and periods count from 0 in the model and from 1 on screen, which leaves 0 for a unit
    // not placed.
    const std::string period = placed ? std::to_string(model::PeriodOfPlacement(placement) + 1) : "0";
    Text(canvas_, {rect.left, rect.top, rect.left + 2 * v_.charWidth, rect.bottom}, day);
    // The period starts one and a half characters in, at 12 pixels for a character width of 8.
    Text(canvas_, {rect.left + 3 * v_.charWidth / 2, rect.top, rect.right, rect.bottom}, period);
    // Done from the placement cell of the cursor row, so the letters are redrawn only while that
    // cell is in view.
    if (cursor_) PaintRelationColumn(rect.right);
  }

  // The relation letters of every shown row, right of the placement cells.
  void PaintRelationColumn(int left) {
    // With the cursor on a link, the unit it names gets its letter highlighted if its row is
    // shown. On other items, or with value 0, no row is picked out.
    const int pointed = ItemAtCursor().kind >= model::kItemChainLink && ItemAtCursor().kind <= model::kItemSplit
                            ? ItemAtCursor().value
                            : 0;
    const int count = std::min<int>(pane_.list.count, static_cast<int>(pane_.list.items.size()));
    for (int r = 0; r < v_.visibleRows && v_.firstRow + r < count; ++r) {
      const int unit = pane_.list.items[static_cast<std::size_t>(v_.firstRow + r)];
      const Rect strip{left, r * v_.rowHeight, left + 2 * v_.charWidth, r * v_.rowHeight + v_.rowHeight - 1};
      ui::FillListCell(canvas_, strip, pointed != 0 && unit == pointed ? ui::HighlightCellColours() : ui::WindowCellColours());
      Text(canvas_, strip, UnitRelationLetter(unit));
    }
  }

  void PaintRelation(const RowItem& item, Rect rect, bool isCursor) {
    ui::FillListCell(canvas_, rect, isCursor ? ui::HighlightCellColours() : ui::WindowCellColours());
    // The linked unit's number stands at the left and the tail at the right of the same cell: a
    // chain link to unit 12 that carries the last mark reads "12" and "U".
    Text(canvas_, rect, std::to_string(item.value));
    std::string tail;
    if (item.kind == model::kItemChainLink && (model::GetUnitChainLink(unit_) & model::kLastMark) != 0) tail = "U";
    if (item.kind == model::kItemSplit) tail = "D" + SplitDaysDigit(unit_);
    if (!tail.empty()) Text(canvas_, rect, tail, platform::kTextRight);
  }

  // The colours of an element cell that is not the cursor's: a highlight of
  // the criteria or of an element shared with the cursor's unit (not in the
  // second list), else the element's own colours of the units list, else the
  // window's.
  ui::CellColours ElementColours(const RowItem& item, const Rect& rect) {
    const int setting = services::pref::Byte(pref::kColourSchemes + item.kind);
    // Unit 0 switches off the comparison with the cursor's unit for the second list.
    const int cursorUnit = pane_.second ? 0 : CursorUnit();
    const int highlight = ui::HighlightCellByCriteria(setting, item.kind, item.value, EntryOfItem(item), canvas_, rect,
                                                      kListKindUnits, unit_, pane_.state, cursorUnit);
    // A negative result means no highlight and passes the choice on to the element's own colours.
    // Otherwise it is the background, paired with the text colour then set on the canvas.
    if (highlight >= 0) return {canvas_.TextColour(), static_cast<ColourRef>(highlight)};
    const std::uint8_t* schemes = services::ShellState().preferences.data() + pref::kColourSchemes;
    const int back = ui::SetElementColours(canvas_, item.kind, model::OrderPositionOf(item.kind, item.value),
                                           kViewUnitsList, schemes);
    if (back >= 0) return {kBlackText, static_cast<ColourRef>(back)};
    return ui::WindowCellColours();
  }

  // The entry that holds a subject, room or teacher item (its room word);
  // null for a group.
  static const std::uint8_t* EntryOfItem(const RowItem& item) {
    // An entry starts with its room word, followed by subject and teacher, so the step back is
    // none, one or two words.
    if (item.address == nullptr) return nullptr;
    switch (item.kind) {
      case model::kItemRoom: return item.address;
      case model::kItemSubject: return item.address - model::kWordBytes;
      case model::kItemTeacher: return item.address - 2 * model::kWordBytes;
      default: return nullptr;
    }
  }

  void PaintElement(const RowItem& item, Rect rect, bool isCursor) {
    ui::FillListCell(canvas_, rect, isCursor ? ui::HighlightCellColours() : ElementColours(item, rect));
    const bool levels = PreferenceBit(pref::kUnitHighlights, kLevelsBit);
    const std::string text = ui::ElementCellText(item.kind, item.value, levels);
    const std::size_t tab = text.find('\t');
    // Without a tab the search gives npos and the whole text is drawn here. With one, the rest
    // starts five and a half characters in, at 44 pixels for a character width of 8.
    Text(canvas_, rect, text.substr(0, tab));
    if (tab != std::string::npos) {
      Text(canvas_, {rect.left + 11 * v_.charWidth / 2, rect.top, rect.right, rect.bottom}, text.substr(tab + 1));
    }
  }

  void AtCursorCell(const RowItem& item) {
    counts_.teachersAtCursor = static_cast<int>(counter_.teachers.size());
    counts_.groupsAtCursor = counter_.Groups();
    letters_ = CellLetters(item);
    if (item.kind >= model::kItemSubject && item.kind <= model::kItemTeacher) {
      description_ = ui::ElementDescription(item.kind, item.value);
      // Painting has an effect here: the element under the cursor becomes the remembered one of
      // its kind.
      model::RememberedElements()[static_cast<std::size_t>(item.kind)] = item.value;
      onElement_ = true;
    }
  }

  void WriteCursorFields() {
    // The totals are complete only after the walk, which is why Paint calls this last.
    counts_.teachers = static_cast<int>(counter_.teachers.size());
    counts_.groups = counter_.Groups();
    pane_.fields.counts = counts_;
    DrawStatusField(pane_.fields, 17, FlagsText(unit_, letters_));
    // On an element its description goes to field 13; elsewhere the sort order goes to field 12.
    // The one not chosen is not touched here.
    if (onElement_) {
      DrawStatusField(pane_.fields, 13, description_);
    } else {
      DrawStatusField(pane_.fields, 12, ui::SortOrderText(pane_.state, kListKindUnits, 0));
    }
    DrawStatusField(pane_.fields, 3, UnitFormatString(unit_).text);
    // Teachers and groups left of the cursor, then those of the unit: "1-2/3-5" is 1 teacher and 2
    // groups of 3 and 5.
    DrawStatusField(pane_.fields, 16, std::to_string(counts_.teachersAtCursor) + "-" + std::to_string(counts_.groupsAtCursor) + "/" +
                            std::to_string(counts_.teachers) + "-" + std::to_string(counts_.groups));
    std::string block = services::LoadResString(kStrGeneratingBlock) + std::to_string(model::GeneratingBlockOf(unit_));
    if (!pane_.second && (model::WordAt(model::UnitRelationRecordAt(unit_), 0) & model::kUnitMarkM) != 0) block += " M";
    DrawStatusField(pane_.fields, 22, block);
  }

  Canvas& canvas_;
  const UnitRowPane& pane_;
  int unit_;
  int row_;
  bool cursor_;
  const ui::ListViewState& v_;
  RowCounter counter_;
  CursorRowCounts counts_;
  std::string letters_ = "   ";
  std::string description_;
  bool onElement_ = false;
};

}  // namespace

void PaintUnitRow(Canvas& canvas, const UnitRowPane& pane, int unit, int row, bool cursor) {
  // An invalid unit number leaves the row blank and the current unit unchanged.
  if (model::IsValidUnit(unit) == 0) return;
  if (cursor) {
    // Set before painting, because the relation letters are worked out against the model's list
    // cursor. This holds for both lists, so painting the cursor row of either one changes the
    // current unit, stored counting from 0.
    model::SetListCursorOf(model::kCountUnits, unit - 1);
    UnitsWindow().lastPointedUnit = unit;
  }
  canvas.SelectFont(services::ShellState().fonts.listFont);
  RowPainter(canvas, pane, unit, row, cursor).Paint();
}

void PaintUnitRow(Canvas& canvas, int unit, int row, bool cursor) {
  UnitsWindowState& w = UnitsWindow();
  // The descriptor lives on the stack and is passed by reference, which suffices as the row is
  // painted before the call returns.
  const UnitRowPane pane{w.view, w.pane, model::UnitSelectionList(), w, model::ActiveSelectionState().data(), false};
  PaintUnitRow(canvas, pane, unit, row, cursor);
}

std::string UnitRelationLetter(int unit) {
  const int current = model::ListCursorOf(model::kCountUnits) + 1;
  // Without a valid current unit there is nothing to compare with, so a blank is drawn. The tests
  // below run in order of precedence: "I" hides "D", and both hide the chain letter.
  if (model::IsValidUnit(current) == 0) return " ";
  if (model::AreUnitsLinked(current, unit) == 1) return "I";
  if (model::GetUnitRelationKind(current, unit) != 0) return "D";
  // A unit alone in its chain gets no letter. The current unit skips the same-chain test and gets
  // its own letter.
  if (model::CountChainUnits(unit) < 2 || (unit != current && model::AreUnitsInSameChain(current, unit) == 0)) return " ";
  int member = model::FindChainLeader(current);
  // The bound ends the walk even if the unit never turns up; the blank after the loop covers that
  // case.
  for (int position = 0; position < model::kMaxChainUnits; ++position) {
    if (member == unit) {
      // The letter is the place in the chain counted from the leader: 0 gives "a", 2 gives "c",
      // and after "z" at 25 it starts again at "a". A third unit with the last mark reads "cu".
      std::string letter(1, static_cast<char>('a' + position % 26));
      if ((model::GetUnitChainLink(unit) & model::kLastMark) != 0) letter += 'u';
      return letter;
    }
    member = model::NextUnitInChain(member);
  }
  return " ";
}

}  // namespace units

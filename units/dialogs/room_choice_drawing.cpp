// The painting of the room dialog: the rows of the rooms with their counts
// and marks, the rows of the listed units and of the classes without room,
// and the week of the room at the cursor.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_week_grid.h"
#include "ui/owner_draw.h"
#include "units/dialogs/entry_room.h"
#include "units/dialogs/room_choice_area.h"
#include "units/dialogs/room_choice_dialog_state.h"

namespace units {
namespace {

constexpr int kRoomCountColumn = 3;   // characters
constexpr int kRoomLetterColumn = 2;
constexpr unsigned kRoomCellText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr int kMixedClassBit = 0x0400;  // relation record word 0 bit 10

// At least 1, so that the column widths and the minimum cell width taken from it never shrink to
// nothing.
int Cw() { return std::max(ui::ElementLists().charWidth, 1); }

void Cell(platform::Canvas& canvas, platform::Rect rect, const std::string& text) { canvas.DrawText(rect, text, kRoomCellText); }

// Whether a group of the classes walked has the room as its own.
bool GroupOwnsRoom(int room, model::ConstWords groups) {
  // Two things end the walk: the end word of the list itself and the end of the list table, passed
  // to each bounded read so that a list without its end word cannot run past the table.
  bool owns = false;
  const std::uint8_t* end = model::ListTableEnd(groups);
  for (model::ConstWords at = groups; model::BoundedWord(at, end) != model::kEndWord; at += model::kWordBytes) {
    const int g = model::WordAt(at, 0);
    // The number is tested against the group count before its record is read. Once a group
    // matches, the remaining words are only stepped over.
    owns = owns || (g < model::ElementCountOfKind(model::kGroups) && model::GroupRoom(model::GroupRecord(g)) == room);
  }
  return owns;
}

// Looks only at the group list in force for the class being given a room. Without a class the
// answer is false before any list is read.
bool OwnRoomOfEntryGroup(int room) {
  const model::Words entry = RoomChoice().entry;
  return entry != nullptr && GroupOwnsRoom(room, model::FirstEntryWithGroups(entry));
}

// Asks the same of every class of the unit. DrawRoomRow uses this wider test only after the test
// of the class itself has failed.
bool OwnRoomOfUnitGroup(int room) {
  bool owns = false;
  model::ForEachUnitEntry(RoomChoice().unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    owns = owns || GroupOwnsRoom(room, model::EntryGroups(entry));
  });
  return owns;
}

// Two ordinary rooms, each free for some listed units but not all, that
// together cover every listed unit.
bool CoverTogether(int room, int other) {
  const RoomChoiceArea& a = RoomChoice();
  const int listed = static_cast<int>(a.listed.size());
  // These tests come before the counts are indexed, because both rooms must lie below kRoomSlots.
  if (room == other || !IsOrdinaryRoom(room) || !IsOrdinaryRoom(other) || other >= kRoomSlots || room >= kRoomSlots) return false;
  const int f1 = a.freeCounts[static_cast<std::size_t>(room)];
  const int f2 = a.freeCounts[static_cast<std::size_t>(other)];
  // The counts are a cheap filter before the costly question. With 5 listed units, rooms free for
  // 2 and 3 go on, while 2 and 2 leave a unit over and 3 and 3 overlap, so neither is marked. A
  // room free for all 5 needs no partner and is refused too.
  if (f1 == 0 || f2 == 0 || f1 >= listed || f2 >= listed || f1 + f2 != listed) return false;
  std::vector<std::pair<int, int>> classes;
  // Matching sums do not prove that the free units are different ones, so each unit goes with its
  // present room to the query that decides.
  for (const ListedUnit& l : a.listed) classes.emplace_back(l.unit, model::EntryRoom(l.entry));
  return model::AreRoomsFreeForListedClasses(room, other, classes) != 0;
}

// "R": the occupant holds the room in a class whose highlighted element or
// mixed mark the highlight asks for.
bool OccupantHighlighted(int room) {
  // The room indexes the occupants directly, so the caller must have checked it against
  // kRoomSlots, as DrawRoomRow does.
  const RoomChoiceArea& a = RoomChoice();
  const int occupant = a.occupants[static_cast<std::size_t>(room)];
  const int mode = RoomDialog().highlight;
  if (occupant <= 0 || !model::IsValidUnit(occupant)) return false;
  // The mixed mark belongs to the whole unit, so it answers at once, whichever class holds the
  // room. The other bits are tested class by class below.
  if ((mode & 0x04) != 0 && (model::WordAt(model::UnitRelationRecordAt(occupant), 0) & kMixedClassBit) != 0) return true;
  bool flagged = false;
  // Elements outside the flag table count as not highlighted.
  auto has = [&](int element, std::uint8_t bit) {
    return element >= 0 && element < kElementFlagSlots && (a.elementFlags[static_cast<std::size_t>(element)] & bit) != 0;
  };
  model::ForEachUnitEntry(occupant, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    // A unit can have classes in several rooms. Only those in this room count, so a highlighted
    // teacher next door gives no letter here.
    if (e.room != room) return;
    flagged = flagged || ((mode & 0x01) != 0 && has(e.subject, kHighlightSubject)) ||
              ((mode & 0x08) != 0 && has(e.teacher, kHighlightTeacher)) ||
              ((mode & 0x02) != 0 && e.firstGroup != model::kEndWord && has(e.firstGroup, kHighlightGroup));
  });
  return flagged;
}

// Without a highlight: the rooms associated with the class's multiple room
// ("A") or with its larger rooms ("M"), and the multiple room its room
// belongs to ("a").
std::string AssociationLetter(int room) {
  // The letters turn on the room the class has now, and a class without one gets none. If that
  // room is multiple, each row is asked whether it belongs to it (A) or to a larger room of it
  // (M). If it is ordinary, only the row of its own multiple room gets a letter.
  const int present = RoomChoice().entry != nullptr ? model::EntryRoom(RoomChoice().entry) : 0;
  if (present <= 0) return {};
  if (model::GetRoomMaxClasses(present) > 0) {
    const int associated = model::GetAssociatedMultipleRoom(room);
    if (associated == present) return "A";
    if (associated > 0 && model::IsLargerRoomOf(associated, present) != 0) return "M";
    return {};
  }
  return model::GetAssociatedMultipleRoom(present) == room ? "a" : std::string();
}

// Draws one count, on the selection colours when highlighted and otherwise in a text colour chosen
// by the number. The normal colours are put back at the end, since the next column is drawn on the
// same canvas.
void HighlightedNumber(platform::Canvas& canvas, const platform::Rect& rect, int number, bool highlighted) {
  if (highlighted) {
    services::SetSystemColours(canvas, 1);
    canvas.FillRect(rect, platform::SolidBrush(canvas.BackColour()));
  } else {
    ui::SetRoomChoiceTextColour(canvas, number);
  }
  ui::DrawNumberCentred(canvas, rect, static_cast<std::uint32_t>(number));
  services::SetSystemColours(canvas, 0);
}

}  // namespace

// Nine characters: 3 for the count, 1 for the asterisk, 3 for the chain count and 2 for the
// letters, which is 72 pixels at 8 a character. DrawRoomRow lays out its columns from the same
// constants, so a new column has to be added in both places.
int RoomRowExtraWidth() { return (2 * kRoomCountColumn + 1 + kRoomLetterColumn) * Cw(); }

int RoomAtCursor(platform::WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, roomdlg::kRooms));
  // The list shows the rooms in their display order, so the row is a position and has to be turned
  // into a room number.
  return row >= 0 && row < model::ElementCountOfKind(model::kRooms) ? model::ElementAtOrderPosition(model::kRooms, row) : -1;
}

void DrawRoomRow(const platform::DrawItemInfo& item) {
  const RoomChoiceArea& a = RoomChoice();
  const int rooms = model::ElementCountOfKind(model::kRooms);
  const int room = item.item >= 0 && item.item < rooms ? model::ElementAtOrderPosition(model::kRooms, item.item) : -1;
  // The flags have their own bound, kElementFlagSlots, apart from the kRoomSlots of the counts. A
  // room beyond it is drawn as unavailable.
  const bool free = room >= 0 && room < kElementFlagSlots && (a.elementFlags[static_cast<std::size_t>(room)] & kRoomFreeForUnit) != 0;
  // The name is painted first, with the extra width kept free at the right, and the counts then go
  // on top of that strip.
  ui::DrawElementItem(item, model::kRooms, free ? ui::kColourBySelection : services::kStyleUnavailable, ui::kViewDialogs,
                      ui::ListRowWord(kRoomListLayout), RoomRowExtraWidth());
  // Room 0 and rooms beyond the count arrays keep their name but get no counts, and everything
  // below relies on this to index the arrays.
  if (item.canvas == nullptr || room <= 0 || room >= kRoomSlots) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int cw = Cw();
  const int left = item.rect.right - RoomRowExtraWidth();
  const platform::Rect count{left, item.rect.top, left + kRoomCountColumn * cw, item.rect.bottom};
  const platform::Rect star{count.right, item.rect.top, count.right + cw, item.rect.bottom};
  const platform::Rect chain{star.right, item.rect.top, star.right + kRoomCountColumn * cw, item.rect.bottom};
  const platform::Rect letters{chain.right, item.rect.top, item.rect.right, item.rect.bottom};
  // The first count is highlighted for a room owned by a group of this class, the second for one
  // owned only by groups of the unit's other classes. The two are never highlighted together.
  const bool ownOfEntry = OwnRoomOfEntryGroup(room);
  HighlightedNumber(canvas, count, a.freeCounts[static_cast<std::size_t>(room)], ownOfEntry);
  // The asterisk depends on the room at the cursor as well as on this one, so when cursorRoom
  // changes the other rows are out of date until they are painted again.
  if (CoverTogether(room, RoomDialog().cursorRoom)) {
    services::SetSystemColours(canvas, 1);
    canvas.FillRect(star, platform::SolidBrush(canvas.BackColour()));
    Cell(canvas, star, "*");
    services::SetSystemColours(canvas, 0);
  }
  HighlightedNumber(canvas, chain, a.chainFreeCounts[static_cast<std::size_t>(room)], !ownOfEntry && OwnRoomOfUnitGroup(room));
  // While a highlight is on, its mark takes the place of the association letters, so the column
  // never shows both.
  const std::string letter = RoomDialog().highlight != 0 ? (OccupantHighlighted(room) ? "R" : "") : AssociationLetter(room);
  if (!letter.empty()) Cell(canvas, letters, letter);
}

void DrawListedUnitRow(platform::WindowHandle, const platform::DrawItemInfo& item) {
  const RoomChoiceArea& a = RoomChoice();
  // The row number indexes the listed units directly, so the list box must hold its rows in the
  // same order as the vector.
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(a.listed.size())) return;
  const ListedUnit& l = a.listed[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int cw = Cw();
  // A unit without a cell, or with one beyond the week, shows 0 for day and period. Otherwise the
  // day is counted from 1 and the period is its one-byte label from the parameters, converted from
  // code page 1252 when drawn.
  const bool placed = l.cell != model::kNotPlaced && l.cell < model::CellsPerWeek();
  const std::string day = placed ? std::to_string(model::DayOfCell(l.cell) + 1) : "0";
  const std::string period =
      placed ? std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + model::PeriodOfCell(l.cell)])) : "0";
  int x = item.rect.left + cw / 2;
  Cell(canvas, {x, item.rect.top, x + 2 * cw, item.rect.bottom}, day);
  x += 2 * cw;
  Cell(canvas, {x, item.rect.top, x + 2 * cw, item.rect.bottom}, platform::Utf8From1252(period));
  x += 2 * cw;
  const int room = model::EntryRoom(l.entry);
  const ui::ElementRowParts parts = ui::ElementRowTexts(model::kRooms, room, false);
  Cell(canvas, {x, item.rect.top, x + 6 * cw, item.rect.bottom}, platform::Utf8From1252(parts.first));
  x += 6 * cw;
  Cell(canvas, {x, item.rect.top, x + 6 * cw, item.rect.bottom}, platform::Utf8From1252(parts.level));
  x += 6 * cw;
  const int cursor = RoomDialog().cursorRoom;
  // A bar one character wide marks the units that could use the room at the cursor. The room the
  // class already has counts without asking whether it is free.
  if (IsOrdinaryRoom(cursor) && (room == cursor || model::IsRoomFreeForUnit(cursor, l.unit) != 0)) {
    canvas.FillRect({x, item.rect.top + 2, x + cw, item.rect.bottom - 2}, platform::SolidBrush(ui::RoomChoiceColour(2)));
  }
  services::SetSystemColours(canvas, 0);
}

void DrawWaitingClassRow(const platform::DrawItemInfo& item) {
  const auto& waiting = RoomDialog().waiting;
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(waiting.size())) return;
  const WaitingClass& w = waiting[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int cw = Cw();
  const platform::Rect subject{item.rect.left + cw / 2, item.rect.top, item.rect.left + 6 * cw, item.rect.bottom};
  Cell(canvas, subject, platform::Utf8From1252(ui::ElementAbbreviation(model::kSubjects, model::EntrySubject(w.entry))));
  // The unit and the position of the class in it, so the second class of unit 37 reads 37-2.
  Cell(canvas, {subject.right, item.rect.top, item.rect.right, item.rect.bottom},
       std::to_string(w.unit) + "-" + std::to_string(w.position));
  services::SetSystemColours(canvas, 0);
}

// Works out the geometry of the week for both the painter and the hit test, so that a click falls
// on the cell seen there. It takes client.right as the width, which needs a rectangle starting at
// x 0. A client 500 wide with characters of 8 and 5 days has margins of 24 and cells of (500 - 48)
// / 5 = 90.
ui::WeekGridView RoomWeekView(const platform::Rect& client, int room) {
  const int cw = Cw();
  ui::WeekGridView v;
  v.kind = model::kRooms;
  v.element = room;
  v.days = model::DayCount();
  v.left = 3 * cw;
  v.cellHeight = std::max(ui::ElementLists().textHeight + 2, 8);
  v.top = v.cellHeight;
  // As wide a margin on the right, where the periods are labelled again.
  v.cellWidth = std::max((client.right - 2 * v.left) / std::max(v.days, 1), cw);
  // Two cell heights are kept out of the rows, one of them for the heading. A height of 200 with
  // cells of 16 gives 12 - 2 = 10 rows, and with 12 periods a day the first period shown can then
  // be 0 to 2.
  v.rows = std::clamp((client.bottom - client.top) / v.cellHeight - 2, 1, std::max(model::PeriodsPerDay(), 1));
  v.firstPeriod = std::clamp(RoomDialog().firstPeriod, 0, std::max(model::PeriodsPerDay() - v.rows, 0));
  return v;
}

void PaintRoomWeek(platform::WindowHandle dialog, const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  const int room = RoomAtCursor(dialog);
  if (room < 0) return;
  const RoomChoiceArea& a = RoomChoice();
  // The grid painter reads its view from this shared object, so the view is swapped in for the
  // painting and the former one put back. A return added between the two would leave the room's
  // view in force for other grids.
  ui::WeekGridView& v = ui::WeekGrid();
  const ui::WeekGridView kept = v;
  v = RoomWeekView(item.rect, room);
  std::vector<ui::UnitChainCell> cells;
  for (const ListedUnit& l : a.listed) cells.push_back({l.cell, l.unit, nullptr});
  // Only points into the cells, which therefore must not change until the grid is painted.
  const ui::UnitChainCells chain{static_cast<int>(cells.size()), cells.data(), std::max(a.day, 0), a.period};
  canvas.SelectFont(services::ShellState().fonts.listFont);
  ui::PaintElementWeekGrid(canvas, ui::kGridUnitChain, &chain);
  v = kept;
}

int ListedUnitAtWeekPoint(platform::WindowHandle dialog, platform::Point client) {
  const platform::WindowHandle grid = platform::DialogItem(dialog, roomdlg::kWeekGrid);
  const ui::WeekGridView v = RoomWeekView(platform::ClientRect(grid), RoomAtCursor(dialog));
  // Points in the margin or the heading are refused before dividing, because integer division
  // rounds towards zero and a point 3 pixels left of the grid would otherwise fall in day 0.
  if (client.x < v.left || client.y < v.top || v.cellWidth <= 0 || v.cellHeight <= 0) return -1;
  const int day = (client.x - v.left) / v.cellWidth;
  const int row = (client.y - v.top) / v.cellHeight;
  if (day >= v.days || row >= v.rows) return -1;
  // The row is counted from the first period shown. With 12 periods a day, day 2, first period 1
  // and row 3 give cell 28.
  const int cell = day * model::PeriodsPerDay() + v.firstPeriod + row;
  const auto& listed = RoomChoice().listed;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    // When several listed units share the cell, the first in the list is returned.
    if (listed[i].cell == cell) return static_cast<int>(i);
  }
  return -1;
}

void ShowRoomWeekTitle(platform::WindowHandle dialog) {
  const int room = RoomAtCursor(dialog);
  if (room < 0) return;
  std::string title = ui::ElementAbbreviation(model::kRooms, room) + " (T:";
  const int maximum = model::GetRoomMaxClasses(room);
  // A multiple room shows its own maximum and the sum over its chain. An ordinary room shows how
  // many listed classes have it and then its total, so 2 listed classes and a total of 14 read
  // (T:2-14).
  if (maximum > 0) {
    title += std::to_string(maximum) + "-" + std::to_string(model::SumRoomMaxClassesOverChain(room));
  } else {
    model::ElementTotals totals;
    model::CountElementTotals(model::kRooms, room, &totals, 0, nullptr);
    int placed = 0;
    for (const ListedUnit& l : RoomChoice().listed) placed += model::EntryRoom(l.entry) == room ? 1 : 0;
    title += std::to_string(placed) + "-" + std::to_string(totals.values[0]);
  }
  // The title is put together in code page 1252 and converted once here, so the pieces must not be
  // converted before.
  platform::SetItemText(dialog, roomdlg::kWeekTitle, platform::Utf8From1252(title + ")"));
}

}  // namespace units

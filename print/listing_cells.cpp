// The classes of a listing cell.
#include "print/listing_cells.h"

#include <algorithm>

#include "model/model.h"
#include "print/entry_carry.h"
#include "print/listing_settings.h"
#include "print/output_texts.h"
#include "print/print_state.h"

namespace print {
namespace {

constexpr int kListingNoSubject = -1;
constexpr int kListingLevelItem = 1;

// The matrix of a kind is stored row after row, cellsPerWeek entries to a row: with 60 cells a
// week, row 3 and cell 5 give entry 185. The mask keeps the kind within 0 to 3.
int ListingUnitAtRow(int kind, int row, int cell) {
  const model::WorkingTimetable& w = model::Working();
  return model::TableValue(w.base.matrix[static_cast<std::size_t>(kind & 3)], row * w.cellsPerWeek + cell);
}

// Writes the units of one cell for one listed element. The listing's kind is read once, at
// construction, and decides which element a class is matched against and which items are written.
class ListingCellWriter {
 public:
  ListingCellWriter(CellTextLayout& layout, int column, int element)
      : layout_(layout), column_(column), element_(element), kind_(Listing().kind) {}

  void WriteUnit(int unit);

 private:
  // Answers the position for the next item; callers pass it on so that the items of a class follow
  // one another.
  int PutListingItem(int itemKind, int element, int position, int level = 0) {
    return DrawCellElementText(layout_, column_, itemKind, element, position, level);
  }
  void WriteGroupClass(const PrintedEntry& e, int room, int teacher, model::ConstWords partStart, model::ConstWords at);
  void WriteRoomTeacherClass(const PrintedEntry& e, int room, int teacher, model::ConstWords partStart,
                             model::ConstWords at);
  int PutGroups(const PrintedEntry& e, int position);

  CellTextLayout& layout_;
  int column_;
  int element_;
  int kind_;
  int previousSubject_ = kListingNoSubject;
};

// Walks the unit's entries with two markers besides the cursor: `at` is the start of the entry
// being read, because NextUnitEntry moves the cursor past it, and partStart is the start of the
// run of entries it belongs to. The hour type test needs both.
void ListingCellWriter::WriteUnit(int unit) {
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  if (cursor == nullptr) return;
  const ListingValues& v = Listing();
  ListedEntryRules rules(v.Option(kListingPreviousTeacher), v.Option(kListingRoomPerEntry));
  // Forgotten at each unit, so a subject is compared with the entries of its own unit and not with
  // the unit written before.
  previousSubject_ = kListingNoSubject;
  model::ConstWords partStart = cursor;
  PrintedEntry e;
  for (model::ConstWords at = cursor;; at = cursor) {
    int room = NextUnitEntry(cursor, e);
    if (room == kNoMoreEntries) break;
    // Applied before the printable test, so an entry that is not printed still passes through the
    // rules, which live for the whole unit.
    rules.Apply(room, e);
    if (model::EntryIsPrintable(at) != 0) {
      if (kind_ == model::kGroups) {
        WriteGroupClass(e, room, e.teacher, partStart, at);
      } else {
        WriteRoomTeacherClass(e, room, e.teacher, partStart, at);
      }
    }
    // An entry with a real group closes the run, printed or not. If the second of three entries
    // has the flag, the first two are tested from the first entry and the third from itself.
    if ((e.groupFlags & kEntryHasRealGroup) != 0) partStart = cursor;
  }
}

void ListingCellWriter::WriteGroupClass(const PrintedEntry& e, int room, int teacher, model::ConstWords partStart,
                                        model::ConstWords at) {
  bool listed = false;
  // The walk over the groups has no early exit, so the answer is accumulated and a later group
  // cannot undo a match.
  ForEachPrintedGroup(e, [&](int group) { listed = listed || group == element_; });
  if (!listed || model::IsElementPrintable(model::kGroups, element_) == 0) return;
  if (model::ListingRunMatchesHourTypes(partStart, at, model::kGroups, element_) == 0) return;
  int position = Listing().cell;
  // A contents-only layout gets the subject every time. Otherwise the comparison with the previous
  // subject may leave it out, and the teacher or room then starts from the same position the
  // subject would have had.
  if (WritesContentsOnly(layout_) || SubjectDiffersFromPrevious(previousSubject_, e.subject, (Listing().spacing & kListingSameSubjectHidden) != 0)) {
    position = PutListingItem(model::kSubjects, e.subject, position);
    previousSubject_ = e.subject;
  }
  if (teacher != 0) position = PutListingItem(model::kTeachers, teacher, position);
  if (room != 0) PutListingItem(model::kRooms, room, position);
}

void ListingCellWriter::WriteRoomTeacherClass(const PrintedEntry& e, int room, int teacher, model::ConstWords partStart,
                                              model::ConstWords at) {
  if (model::ListingRunMatchesHourTypes(partStart, at, kind_, element_) == 0) return;
  // A room is matched through its multiple and larger rooms too, a teacher by plain equality. The
  // listed element itself is not repeated in the cell: a room's listing gives subject, teacher and
  // groups, a teacher's gives subject, room and groups.
  const bool counts = kind_ == model::kRooms ? ClassNamesListedRoom(room, element_) : teacher == element_;
  if (!counts) return;
  int position = PutListingItem(model::kSubjects, e.subject, Listing().cell);
  if (kind_ == model::kRooms && teacher != 0) position = PutListingItem(model::kTeachers, teacher, position);
  if (kind_ == model::kTeachers && room != 0) position = PutListingItem(model::kRooms, room, position);
  PutGroups(e, position);
}

// The class's groups, at most the group limit of items.
int ListingCellWriter::PutGroups(const PrintedEntry& e, int position) {
  const ListingValues& v = Listing();
  std::vector<std::pair<int, bool>> levels;  // each level met, and whether its label stands for it
  int items = 0;
  ForEachPrintedGroup(e, [&](int group) {
    // The walk cannot be stopped, so groups past the limit are passed over one by one. The count
    // test comes before the calls that take the group as an element number.
    if (items >= v.groupLimit || group >= model::ElementCountOfKind(model::kGroups)) return;
    if (model::IsElementPrintable(model::kGroups, group) == 0) return;
    if (model::IsMultipleGroup(group) != 0 && !v.Option(kListingMultipleGroups)) return;
    if (v.Option(kListingWholeLevels)) {
      const int level = model::ElementLevel(model::kGroups, group);
      const auto met = std::find_if(levels.begin(), levels.end(), [level](const auto& l) { return l.first == level; });
      // The level's label already stands for this group, so it is dropped without using up the
      // limit.
      if (met != levels.end() && met->second) return;
      if (met == levels.end()) {
        // Decided once, at the first group of the level that gets this far, and remembered. With a
        // limit of 2, a level of three groups all in the class takes one label and leaves one item
        // free; with two of the three in the class, both are written and the limit is reached.
        const bool whole = model::AllGroupsOfLevelInList(e.groups, level) != 0;
        levels.emplace_back(level, whole);
        if (whole) {
          position = PutListingItem(model::kGroups, group, position, kListingLevelItem);
          ++items;
          return;
        }
      }
    }
    position = PutListingItem(model::kGroups, group, position);
    ++items;
  });
  return position;
}

}  // namespace

// Accepts the room itself, then its associated multiple room, then a larger room of either. The
// last case needs the listed room to have rows of its own. If room 5 has multiple 20, a class in 5
// counts for 5 and 20, and for 30 when 30 has rows and is larger than 20 or 5.
bool ClassNamesListedRoom(int room, int listed) {
  if (room <= 0) return false;
  if (room == listed) return true;
  const int multiple = model::GetAssociatedMultipleRoom(room);
  if (multiple == listed) return true;
  if (model::TableValue(model::Working().base.roomRowStart, listed) == 0) return false;
  return (multiple > 0 && model::IsLargerRoomOf(listed, multiple) != 0) || model::IsLargerRoomOf(listed, room) != 0;
}

// A row start of 0 means the element has no member rows, and its own single row is used. A
// multiple group with start 140 and count 3 gives rows 140 to 142, flagged as members.
ListingRows ListingRowsOf(int kind, int element) {
  const model::BaseTables& b = model::Working().base;
  if (kind == model::kGroups && model::TableValue(b.multipleGroupRowStart, element) != 0) {
    return {model::TableValue(b.multipleGroupRowStart, element), model::TableValue(b.multipleGroupRowCount, element), true};
  }
  if (kind == model::kRooms && model::TableValue(b.roomRowStart, element) != 0) {
    return {model::TableValue(b.roomRowStart, element), model::SumRoomChainCount(element), true};
  }
  return {element, 1, false};
}

// `written` is the caller's scratch buffer, indexed by unit number; its length sets the highest
// unit that can be written.
void WriteListingCell(CellTextLayout& layout, int column, int element, const ListingRows& rows, int cell,
                      std::vector<std::uint8_t>& written) {
  const int kind = Listing().kind;
  layout.line = 0;
  int unit = ListingUnitAtRow(kind, rows.first, cell);
  // With a single row the element test can empty the cell at once; with member rows it is left to
  // the loop, which tests unit by unit.
  if (!rows.members && unit > 0 && model::UnitHasElementForOutput(kind, element, unit) == 0) unit = 0;
  if (unit < 1) return;
  // Cleared for the cell, so that a unit found in several member rows is written once: with unit
  // 12 in rows 140 and 141, the second is skipped.
  std::fill(written.begin(), written.end(), 0);
  ListingCellWriter writer(layout, column, element);
  for (int n = 0; n < rows.count; ++n) {
    unit = ListingUnitAtRow(kind, rows.first + n, cell);
    // The range tests come first because the unit then indexes `written`; empty cells and units
    // beyond the buffer are passed over.
    if (unit < 1 || unit >= static_cast<int>(written.size()) || written[static_cast<std::size_t>(unit)] != 0) continue;
    if (model::UnitHasElementForOutput(kind, element, unit) == 0) continue;
    written[static_cast<std::size_t>(unit)] = 1;
    writer.WriteUnit(unit);
  }
}

}  // namespace print

// The order of the classes inside the units: "Ordenar elementos
// unidades...", "As-Pr-Au-Gr al final..." and "Ir a unidad imposible".
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "ui/element_selection.h"
#include "ui/list_view.h"
#include "units/dialogs/entry_order_dialog.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kUndoSortEntries = 191;
constexpr int kUndoEntriesToEnd = 153;
constexpr int kStrChooseSubjects = 764;        // "Elija asignaturas"
constexpr int kStrShowRoomsToSearch = 182;
constexpr int kStrNoImpossibleUnitFound = 181;              // "No se ha encontrado el dato"
constexpr int kPurposeEntriesToEnd = 109;
constexpr int kHelpContextEntriesToEnd = 151;
constexpr int kSortTimetableKind = 6;
constexpr int kSortSaveAsMode = 3;
constexpr int kMaskBytes = 254;

int OrderPositionForSort(int kind, int element) { return model::OrderPositionOf(kind, element); }

// Gives the element number an entry holds for the kind. The masks drop the bits above the number,
// so they take no part in ordering; for groups only the first counts, and an entry without groups
// gives 0.
int ElementOf(const EntryWords& e, int kind) {
  switch (kind) {
    case model::kSubjects: return e.subject & 0xFFF;
    case model::kRooms: return e.room & 0xFF;
    case model::kTeachers: return e.teacher & 0x1FF;
    default: return e.groups.empty() ? 0 : e.groups.front();
  }
}

// The runs of a unit: [first, last] entries up to and including each entry
// with groups; the entries after the last one with groups form none.
std::vector<std::pair<std::size_t, std::size_t>> RunsOf(const UnitWords& words) {
  // Both ends of a pair are inclusive. With groups on entries 1 and 4 of a six-entry unit the runs
  // are (0,1) and (2,4), and entry 5 belongs to none.
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::size_t first = 0;
  for (std::size_t e = 0; e < words.entries.size(); ++e) {
    if (words.entries[e].groups.empty()) continue;
    runs.emplace_back(first, e);
    first = e + 1;
  }
  return runs;
}

// Within each run the classes' three words take the order of their
// element of the kind; the run's groups stay at its end.
void SortWithinRuns(UnitWords& words, int kind) {
  for (const auto& [first, last] : RunsOf(words)) {
    // The sort works on a copy, so the unit's own entries still show which positions hold groups
    // when the result is written back.
    std::vector<EntryWords> run(words.entries.begin() + static_cast<std::ptrdiff_t>(first),
                                words.entries.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    std::stable_sort(run.begin(), run.end(), [kind](const EntryWords& a, const EntryWords& b) {
      return OrderPositionForSort(kind, ElementOf(a, kind)) < OrderPositionForSort(kind, ElementOf(b, kind));
    });
    for (std::size_t i = 0; i < run.size(); ++i) {
      EntryWords& e = words.entries[first + i];
      // The groups are taken out before the entry is overwritten and put back after, so they stay
      // with the position and not with the class. A, B, C[g1] sorted as C, A, B becomes C, A,
      // B[g1], which leaves the run boundaries unchanged.
      std::vector<int> groups = std::move(e.groups);
      e = std::move(run[i]);
      e.groups = std::move(groups);
    }
  }
}

// Whole runs in the order of their key: the first class's element of the
// kind, or the run's first group.
void SortRuns(UnitWords& words, int kind) {
  const auto runs = RunsOf(words);
  // Without a run there is nothing to reorder, and runs.back() below needs at least one.
  if (runs.empty()) return;
  std::vector<std::vector<EntryWords>> blocks;
  for (const auto& [first, last] : runs) {
    blocks.emplace_back(words.entries.begin() + static_cast<std::ptrdiff_t>(first), words.entries.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  }
  const auto key = [kind](const std::vector<EntryWords>& run) {
    // Only the last entry of a run has groups, hence back() for groups, while front() is the class
    // that leads the run. Ties keep their present order through the stable sort.
    return kind == model::kGroups ? OrderPositionForSort(kind, run.back().groups.front()) : OrderPositionForSort(kind, ElementOf(run.front(), kind));
  };
  std::stable_sort(blocks.begin(), blocks.end(), [&key](const auto& a, const auto& b) { return key(a) < key(b); });
  std::vector<EntryWords> entries;
  for (auto& run : blocks) entries.insert(entries.end(), run.begin(), run.end());
  // Entries after the last run are appended unsorted, so they remain at the end of the unit. They
  // must be copied before words.entries is replaced.
  entries.insert(entries.end(), words.entries.begin() + static_cast<std::ptrdiff_t>(runs.back().second) + 1, words.entries.end());
  words.entries = std::move(entries);
}

// Orders the groups inside each entry; no group passes from one entry to another.
void SortGroupsOfEntries(UnitWords& words) {
  for (EntryWords& e : words.entries) {
    std::stable_sort(e.groups.begin(), e.groups.end(),
                     [](int a, int b) { return OrderPositionForSort(model::kGroups, a) < OrderPositionForSort(model::kGroups, b); });
  }
}

// Applies the change to a copy of each selected unit and writes back only those whose list words
// differ, so units already in order are not rewritten.
void RewriteListedUnits(const std::function<void(UnitWords&)>& change) {
  for (int unit : SelectedUnits()) {
    const UnitWords before = ReadUnitWords(unit);
    UnitWords words = before;
    change(words);
    if (ListWordsOf(words) != ListWordsOf(before)) WriteUnitWords(unit, words);
  }
}

// The entries of the chosen subjects moved to the end, in their order.
void MoveChosenSubjectsLast(UnitWords& words, const std::vector<std::uint8_t>& chosen) {
  // The predicate is true for entries that stay in front. A subject number beyond the table counts
  // as not chosen, and entries move whole, with their groups.
  std::stable_partition(words.entries.begin(), words.entries.end(), [&chosen](const EntryWords& e) {
    const std::size_t s = static_cast<std::size_t>(e.subject & 0xFFF);
    return s >= chosen.size() || chosen[s] == 0;
  });
}

// A zero byte is a free cell. Only the cells of the week are examined, since the mask may be
// longer and its unused zero tail would otherwise pass for free cells.
bool HasFreeCellIn(const std::vector<std::uint8_t>& mask) {
  const int cells = model::CellsPerWeek();
  return std::any_of(mask.begin(), mask.begin() + std::min<int>(cells, static_cast<int>(mask.size())), [](std::uint8_t c) { return c == 0; });
}

// The column of the unit's row after which no cell is left free for the
// elements met so far; -1 for none.
int CulpritColumn(int unit) {
  // The mask accumulates over the row, so the element returned may only complete the blockage: if
  // one element rules out cells 0 to 19 of a 30-cell week and a later one cells 20 to 29, the
  // later one's column is the result.
  std::vector<std::uint8_t> mask(kMaskBytes, 0);
  const std::vector<RowItem> items = UnitRowItems(unit);
  for (std::size_t c = 0; c < items.size(); ++c) {
    const int kind = items[c].kind;
    // Items of other kinds are skipped but still advance c, so the result remains an index into
    // the row's items, as MoveCursorToCell receives it.
    if (kind < model::kItemSubject || kind > model::kItemTeacher) continue;
    model::AddElementToCellMask(mask.data(), items[c].value, kind);
    if (!HasFreeCellIn(mask)) return static_cast<int>(c);
  }
  return -1;
}

}  // namespace

// Returns -1 when the dialog gives no choice, before anything is touched, and otherwise the kind,
// which cannot be negative.
int SortUnitEntries() {
  const int choice = AskEntryOrder(UnitsWindowHandle());
  if (choice < 0) return -1;
  files::ChooseDataFile(UnitsWindowHandle(), kSortTimetableKind, kSortSaveAsMode);
  services::WaitCursor wait;
  ParkUnitsSelection();
  // Taken before the first unit is rewritten, so that the snapshot holds the old order.
  model::TakeUndoSnapshot(kUndoSortEntries, 0);
  model::Model().modifiedFlags |= kUnitsChanged;
  // The choice combines a kind with a separate bit asking for the groups to be sorted too.
  const int kind = choice & ~kEntryOrderGroupsBit;
  RewriteListedUnits([choice, kind](UnitWords& words) {
    // The order of the steps matters: SortRuns reads the first group or the first class of each
    // run, so both must already be in their final place.
    if ((choice & kEntryOrderGroupsBit) != 0) SortGroupsOfEntries(words);
    if (kind == kEntryOrderNone) return;
    if (kind != model::kGroups) SortWithinRuns(words, kind);
    SortRuns(words, kind);
  });
  return kind;
}

// Moves the entries of the subjects chosen in the dialog or, with none chosen, the single entry
// cursorField of the unit. Returns the dialog's negative result, 0 when no entry qualifies, the
// number of chosen subjects (not of moved entries), or 1 for the single entry.
int MoveEntriesToEnd(int unit, int cursorKind, int cursorField) {
  services::ShellState().dialogPurposeCode = kPurposeEntriesToEnd;
  services::ShellState().helpContextId = kHelpContextEntriesToEnd;
  const int result = ui::RunHazSelImpresion(UnitsWindowHandle(), services::LoadResString(kStrChooseSubjects), ui::kOfferAll, model::kSubjects);
  if (result < 0) return result;
  // One byte per subject, indexed by subject number and holding 0 or 1, so that adding them up
  // gives the count.
  std::vector<std::uint8_t> chosen(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), 0);
  int count = 0;
  for (std::size_t s = 0; s < chosen.size(); ++s) {
    chosen[s] = (model::ElementMarkArray()[s] & ui::kMarkChosen) != 0 ? 1 : 0;
    count += chosen[s];
  }
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoEntriesToEnd, 0);
  model::Model().modifiedFlags |= kUnitsChanged;
  if (count > 0) {
    RewriteListedUnits([&chosen](UnitWords& words) { MoveChosenSubjectsLast(words, chosen); });
    return count;
  }
  if (cursorKind != model::kItemSubject || unit < 1) return 0;
  UnitWords words = ReadUnitWords(unit);
  // cursorField is an index into the entries, not a screen column; the caller passes -1 when it
  // found none.
  if (cursorField < 0 || cursorField >= static_cast<int>(words.entries.size())) return 0;
  // Copied before the erase, which would destroy it. With four entries and cursorField 1 the order
  // becomes 0, 2, 3, 1.
  EntryWords moved = words.entries[static_cast<std::size_t>(cursorField)];
  words.entries.erase(words.entries.begin() + cursorField);
  words.entries.push_back(std::move(moved));
  WriteUnitWords(unit, words);
  return 1;
}

// Searches from the given row down to the end of the list, without wrapping round to the rows
// above.
void GoToImpossibleUnit(int row) {
  if (services::pref::AnyBit(pref::kHideRooms, 1)) {
    services::ShowNoticeById(kStrShowRoomsToSearch);
    return;
  }
  const ui::ListViewState& view = UnitsWindow().view;
  // The view keeps the cursor relative to its first visible column, while CulpritColumn counts
  // from the start of the row.
  const int cursorColumn = view.firstColumn + view.cursorColumn;
  const model::SelectionList& list = model::UnitSelectionList();
  for (int r = std::max(row, 0); r < list.count; ++r) {
    const int unit = model::SelectedItemAt(r);
    if (model::IsUnitImpossible(unit) == 0) continue;
    const int column = CulpritColumn(unit);
    // In the starting row only a column to the right of the cursor counts, so repeating the
    // command moves on to the next unit instead of stopping at the same cell.
    if (column < 0 || (r == row && column <= cursorColumn)) continue;
    MoveCursorToCell(r, column);
    RepaintUnitsPane();
    return;
  }
  services::ShowNoticeById(kStrNoImpossibleUnitFound);
}

void SortUnitEntriesCommand(int) {
  if (SortUnitEntries() >= 0) RepaintUnitsPane();
}

// Turns the item under the cursor into an entry index by counting the subject items before it: the
// third subject of the unit gives 2.
void MoveEntriesToEndCommand(int) {
  const CursorItem item = ItemAtCursor();
  int entryIndex = -1;
  if (item.kind == model::kItemSubject) {
    int index = 0;
    for (const RowItem& r : UnitRowItems(item.unit)) {
      // Compared before index is advanced, so the item found does not count itself.
      if (r.address == item.address) entryIndex = index;
      if (r.kind == model::kItemSubject) ++index;
    }
  }
  if (MoveEntriesToEnd(item.unit, item.kind, entryIndex) > 0) RepaintUnitsPane();
}

void GoToImpossibleUnitCommand(int) { GoToImpossibleUnit(ui::AbsoluteCursorRow(UnitsWindow().view)); }

}  // namespace units

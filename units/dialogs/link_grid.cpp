/*
 * Edits the chains, incompatibilities and splits of whole clusters on a copy, so the links in the
 * model stay as they are until the result is accepted. CloseMarkedClusters spreads the marks set
 * by a caller over chains and links, and BuildLinkGrid then turns the marked units into rows and
 * uses up their marks. Rows, lists and split days run in parallel, and a relation stands in the
 * lists of both its units. CheckLinkGrid has to find no fault before ApplyLinkGrid dissolves the
 * listed units' links in the model and builds them again in row order.
 */
#include "units/dialogs/link_grid.h"

#include <algorithm>
#include <cassert>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "services/message_boxes.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/dialogs/unit_marks.h"
#include "units/links/class_formats.h"
#include "units/links/unit_chains.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

// Serves both as the request to list a unit and as the visited flag of CloseMarkedClusters.
// AppendMarkedChainRows clears it.
constexpr int kMarkListed = UnitMarkBit(3);
constexpr int kMostRecordWords = 255;
constexpr int kGridStrTooManyChained = 185;
constexpr int kStrAreIncompatible = 190;
constexpr int kStrAreChained = 188;
constexpr int kStrAreSplit = 205;
constexpr int kGridStrTooManyIncompatibilities = 4444;
constexpr int kStrRelationInChain = 4443;
constexpr int kStrRelationOneSided = 4441;
constexpr int kStrSplitDaysDiffer = 4442;
constexpr int kGridStrFormat = 603;
constexpr int kGridUndoChangeFormat = 189;

// The follower flag and the split flag are the same bit, 0x8000, so this serves row words and
// relation words alike: 0x8005 gives unit 5.
int UnitOf(int word) { return word & kUnitBits; }
bool GridIsSplit(int word) { return (word & kSplitWord) != 0; }
std::size_t GridAt(int row) { return static_cast<std::size_t>(row); }
int GridRows(const LinkGrid& g) { return static_cast<int>(g.rows.size()); }

// The word at the first place whose unit is higher; the last word of a
// full list drops off.
void InsertInOrder(LinkGrid& g, int row, int word) {
  std::vector<int>& list = g.lists[GridAt(row)];
  // Bare unit numbers are compared, so a split flag does not push a word to the end: with 3, a
  // split 7 and 9 in the list, 8 goes in before 9.
  const auto place = std::find_if(list.begin(), list.end(), [&](int w) { return UnitOf(w) > UnitOf(word); });
  list.insert(place, word);
  if (list.size() > g.capacity) list.pop_back();
}

// The word of the row's list that names the unit, -1 when none.
int IndexOfUnit(const LinkGrid& g, int row, int unit) {
  const std::vector<int>& list = g.lists[GridAt(row)];
  const auto found = std::find_if(list.begin(), list.end(), [&](int w) { return UnitOf(w) == unit; });
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

bool HoldsUnit(const LinkGrid& g, int row, int unit) { return IndexOfUnit(g, row, unit) >= 0; }

// The days belong to the row and not to one relation, so they stay while another split of the row
// still needs them and return to 0 with the last one.
void ClearRowSplitDaysIfUnused(LinkGrid& g, int row) {
  const std::vector<int>& list = g.lists[GridAt(row)];
  if (g.splitDays[GridAt(row)] != 0 && std::none_of(list.begin(), list.end(), GridIsSplit)) g.splitDays[GridAt(row)] = 0;
}

// The row of the unit the word at that column names; -1 when none.
int RowOfWordAt(const LinkGrid& g, int row, int column) {
  const std::vector<int>& list = g.lists[GridAt(row)];
  if (column < 0 || column >= static_cast<int>(list.size())) return -1;
  return RowOfUnit(g, UnitOf(list[GridAt(column)]));
}

// Finds the partner through the row's own word, so it must run before that word is erased. Nothing
// happens when the partner has no row or does not list this unit.
void RemoveReverseRelation(LinkGrid& g, int row, int column) {
  const int p = RowOfWordAt(g, row, column);
  if (p < 0) return;
  const int index = IndexOfUnit(g, p, GridUnit(g, row));
  if (index < 0) return;
  g.lists[GridAt(p)].erase(g.lists[GridAt(p)].begin() + index);
  ClearRowSplitDaysIfUnused(g, p);
}

// Carries the split flag over to the partner's word for this row. The partner has a single days
// value, so the days of this split replace those of its other splits too.
void MirrorSplitChange(LinkGrid& g, int row, int column) {
  const int p = RowOfWordAt(g, row, column);
  if (p < 0) return;
  const int index = IndexOfUnit(g, p, GridUnit(g, row));
  if (index < 0) return;
  const bool split = GridIsSplit(g.lists[GridAt(row)][GridAt(column)]);
  int& word = g.lists[GridAt(p)][GridAt(index)];
  word = split ? (word | kSplitWord) : (word & kUnitBits);
  if (split) {
    g.splitDays[GridAt(p)] = g.splitDays[GridAt(row)];
  } else {
    ClearRowSplitDaysIfUnused(g, p);
  }
}

// Both rows list each other as incompatible.
void RelateRows(LinkGrid& g, int a, int b) {
  // An existing relation is not looked for, and a second call would list the pair twice; callers
  // first ask RelationBetweenRows or HoldsUnit.
  InsertInOrder(g, a, GridUnit(g, b));
  InsertInOrder(g, b, GridUnit(g, a));
}

int GroupLength(const LinkGrid& g, int row) {
  int first = row;
  const int last = ConsecutiveGroupBounds(g, first);
  return last - first + 1;
}

// Writes the group that holds the row; false when the limit of units is met.
bool WriteGroup(const LinkGrid& g, int row, std::vector<bool>& written, int& count, std::string& text) {
  int first = row;
  const int last = ConsecutiveGroupBounds(g, first);
  const int days = g.splitDays[GridAt(first)];
  // A split group shows its days in place of its size: days 1 to 4 give 'd' to 'g', so 2 gives
  // 'e'.
  text += days != 0 ? static_cast<char>('c' + days) : FormatCharacter(last - first + 1);
  for (int r = first; r <= last; ++r) {
    written[GridAt(r)] = true;
    // The count runs on across groups and clusters. The group's character is already in the text
    // at this point, so the caller can return the text as it stands.
    if (++count >= kMostClusterUnits) return false;
  }
  return true;
}

void AppendMarkedChainRows(LinkGrid& g, int unit) {
  const model::Words header = model::UnitEntryListAt(unit);
  // BuildLinkGrid passes over all units after the ordered ones; chains already listed have lost
  // the mark and stop here, so none is listed twice.
  if ((model::WordAt(header, 0) & kMarkListed) == 0) return;
  // The model counts split days from 0 and the grid from 1, because 0 means "no split" here.
  // ApplyLinkGrid takes the 1 off again.
  const int splitValue = UnitSplitDays(unit) + 1;
  for (int member : model::ChainMembers(unit)) {
    const model::Words h = model::UnitEntryListAt(member);
    model::SetWordAt(h, 0, model::WordAt(h, 0) & ~kMarkListed);
    const std::vector<int> words = model::RelationWords(member);
    // Members other than the unit asked for get the follower bit, which ties them to the row
    // above. The three pushes keep the vectors at one length.
    g.rows.push_back(member | (member != unit ? kFollowerBit : 0));
    g.lists.push_back(words);
    g.splitDays.push_back(std::any_of(words.begin(), words.end(), GridIsSplit) ? splitValue : 0);
    if ((model::GetUnitChainLink(member) & model::kLastMark) != 0) g.lastMarkSeen = true;
  }
}

bool GridMarked(int unit) { return (model::WordAt(model::UnitEntryListAt(unit), 0) & kMarkListed) != 0; }

void Mark(int unit) {
  const model::Words h = model::UnitEntryListAt(unit);
  model::SetWordAt(h, 0, model::WordAt(h, 0) | kMarkListed);
}

// Removes the unit's links of one kind, one by one.
void RemoveUnitRelationsOfKind(int unit, bool splits) {
  for (;;) {
    // The words are read again on each round because the unlinking has just changed the record
    // they come from.
    const std::vector<int> words = model::RelationWords(unit);
    const auto found = std::find_if(words.begin(), words.end(), [&](int w) { return GridIsSplit(w) == splits; });
    if (found == words.end()) return;
    UnlinkUnitPair(unit, UnitOf(*found));
  }
}

}  // namespace

int GridUnit(const LinkGrid& g, int row) { return UnitOf(g.rows[GridAt(row)]); }
// Row 0 has no row above to follow, so its bit is ignored even if it is set, as it may be after
// MoveGridRow takes the old first row away.
bool IsFollower(const LinkGrid& g, int row) { return row > 0 && (g.rows[GridAt(row)] & kFollowerBit) != 0; }

int RowOfUnit(const LinkGrid& g, int unit) {
  for (int row = 0; row < GridRows(g); ++row) {
    if (GridUnit(g, row) == unit) return row;
  }
  return -1;
}

// The row is changed in place: with units 4, 5, 6 and 9, where 5 and 6 follow, row 2 becomes 0 and
// the result is 2. A row that stands alone is both first and last.
int ConsecutiveGroupBounds(const LinkGrid& g, int& row) {
  while (row > 0 && IsFollower(g, row)) --row;
  int last = row;
  while (last + 1 < GridRows(g) && IsFollower(g, last + 1)) ++last;
  return last;
}

int RelationBetweenRows(const LinkGrid& g, int a, int b, std::string* text) {
  if (a < 0 || b < 0 || a >= GridRows(g) || b >= GridRows(g)) return 0;
  int a1 = a;
  const int a2 = ConsecutiveGroupBounds(g, a1);
  // Within one group the letter tells b's place from the first row: the third row gives "c", and
  // after 26 rows the letters start again.
  if (a2 > a1 && b >= a1 && b <= a2) {
    if (text != nullptr) *text = std::string(1, static_cast<char>('a' + (b - a1) % 26));
    return 1;
  }
  // Only a row standing alone and compared with itself gets here with b equal to a1.
  if (b == a1) return 0;
  int b1 = b;
  const int b2 = ConsecutiveGroupBounds(g, b1);
  // One link between any two of their rows relates the whole groups. Searching a's lists is enough
  // because relations are mirrored, and the first match decides between "D" and "I".
  for (int y = b1; y <= b2; ++y) {
    for (int x = a1; x <= a2; ++x) {
      for (int word : g.lists[GridAt(x)]) {
        if (UnitOf(word) != GridUnit(g, y)) continue;
        if (GridIsSplit(word)) {
          if (text != nullptr) *text = "D" + std::to_string(g.splitDays[GridAt(y)]);
          return 2;
        }
        if (text != nullptr) *text = "I";
        return 1;
      }
    }
  }
  return 0;
}

int LinkCellWord(const LinkGrid& g, int row, int cursor) {
  if (row < 0 || row >= GridRows(g)) return 0;
  if (cursor == 0) return g.rows[GridAt(row)];
  const std::vector<int>& list = g.lists[GridAt(row)];
  return cursor - 1 < static_cast<int>(list.size()) ? list[GridAt(cursor - 1)] : 0;
}

int CloseMarkedClusters() {
  // The marked units are the start of a flood over chains and links: if 3 is marked, 4 is in its
  // chain and 9 is incompatible with 4, all three end up marked and the result is 3.
  std::vector<int> pending;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (GridMarked(u)) pending.push_back(u);
  }
  int count = static_cast<int>(pending.size());
  while (!pending.empty()) {
    const int unit = pending.back();
    pending.pop_back();
    std::vector<int> tied = model::ChainMembers(unit);
    for (int word : model::RelationWords(unit)) tied.push_back(UnitOf(word));
    for (int t : tied) {
      if (t < 1 || t > model::UnitCount() || GridMarked(t)) continue;
      // Marking before queueing keeps a unit from entering the queue twice, which also keeps the
      // count exact.
      Mark(t);
      pending.push_back(t);
      ++count;
    }
  }
  return count;
}

LinkGrid BuildLinkGrid(const std::vector<int>& order) {
  LinkGrid g;
  for (int unit : order) AppendMarkedChainRows(g, unit);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) AppendMarkedChainRows(g, unit);
  // A list has room for at least as many words as there are rows, so a unit can be related to all
  // the others; a longer list from the model raises the limit.
  g.capacity = g.rows.size();
  for (const std::vector<int>& list : g.lists) g.capacity = std::max(g.capacity, list.size());
  return g;
}

void MoveGridRow(LinkGrid& g, int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= GridRows(g) || to >= GridRows(g)) return;
  int word = g.rows[GridAt(from)];
  std::vector<int> list = std::move(g.lists[GridAt(from)]);
  const int days = g.splitDays[GridAt(from)];
  // The target counts after the removal: moving row 0 of A, B, C, D to 2 gives B, C, A, D.
  // Relations name units and not rows, so no list needs correcting.
  g.rows.erase(g.rows.begin() + from);
  g.lists.erase(g.lists.begin() + from);
  g.splitDays.erase(g.splitDays.begin() + from);
  if (to == 0) word &= kUnitBits;
  g.rows.insert(g.rows.begin() + to, word);
  g.lists.insert(g.lists.begin() + to, std::move(list));
  g.splitDays.insert(g.splitDays.begin() + to, days);
}

int DropOnRelationCell(LinkGrid& g, int dragged, int target) {
  std::string mark;
  // Kind 1 stands both for rows of one group and for an incompatible pair. The text tells them
  // apart, as group letters are lower case.
  switch (RelationBetweenRows(g, dragged, target, &mark)) {
    case 2: return kStrAreSplit;
    case 1: return mark == "I" ? kStrAreIncompatible : kStrAreChained;
    default: RelateRows(g, target, dragged); return 0;
  }
}

int ToggleFollower(LinkGrid& g, int row) {
  if (row <= 0 || row >= GridRows(g)) return 0;
  if (IsFollower(g, row)) {
    // The followers below keep their bits and now follow this row, so the group is cut in two
    // here.
    g.rows[GridAt(row)] &= kUnitBits;
    return 0;
  }
  // This row is no follower, so the row above belongs to another group and kind 1 can only mean
  // incompatible.
  switch (RelationBetweenRows(g, row, row - 1, nullptr)) {
    case 1: return kStrAreIncompatible;
    case 2: return kStrAreSplit;
    default: break;
  }
  // A chain holds at most 48 units: the joined group may not grow past it.
  if (GroupLength(g, row - 1) + GroupLength(g, row) > model::kMaxChainUnits) return kGridStrTooManyChained;
  g.rows[GridAt(row)] |= kFollowerBit;
  return 0;
}

void SetRelationKind(LinkGrid& g, int row, int column, int splitDays) {
  std::vector<int>& list = g.lists[GridAt(row)];
  if (column < 0 || column >= static_cast<int>(list.size())) return;
  if (splitDays == 0) {
    list[GridAt(column)] &= kUnitBits;
    ClearRowSplitDaysIfUnused(g, row);
  } else {
    // The days are set before MirrorSplitChange, which copies them to the partner's row.
    g.splitDays[GridAt(row)] = splitDays;
    list[GridAt(column)] |= kSplitWord;
  }
  MirrorSplitChange(g, row, column);
}

void RemoveRelationAt(LinkGrid& g, int row, int column) {
  std::vector<int>& list = g.lists[GridAt(row)];
  if (column < 0 || column >= static_cast<int>(list.size())) return;
  RemoveReverseRelation(g, row, column);
  list.erase(list.begin() + column);
  ClearRowSplitDaysIfUnused(g, row);
}

void ClearFollowers(LinkGrid& g) {
  for (int& word : g.rows) word &= kUnitBits;
}

void RemoveRelationsOfKind(LinkGrid& g, bool splits) {
  // Both words of a relation have the same kind, so sweeping all the lists removes the pairs
  // whole, with no search for mirrors.
  for (std::vector<int>& list : g.lists) std::erase_if(list, [&](int w) { return GridIsSplit(w) == splits; });
  if (splits) std::fill(g.splitDays.begin(), g.splitDays.end(), 0);
}

bool LinkIncompatiblesOfCursor(LinkGrid& g, int row, bool apply) {
  if (row < 0 || row >= GridRows(g)) return false;
  const std::vector<int> list = g.lists[GridAt(row)];
  bool found = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int p = GridIsSplit(list[i]) ? -1 : RowOfUnit(g, UnitOf(list[i]));
    if (p < 0) continue;
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const int q = GridIsSplit(list[j]) ? -1 : RowOfUnit(g, UnitOf(list[j]));
      // Pairs already in one group or related through their groups are passed over. With 7, 8 and
      // 9 in the list and only 7-8 related, 7-9 and 8-9 are added.
      if (q < 0 || RelationBetweenRows(g, p, q, nullptr) != 0) continue;
      if (!apply) return true;
      RelateRows(g, p, q);
      found = true;
    }
  }
  return found;
}

bool MoveFollowerIncompatiblesToFirst(LinkGrid& g, bool apply) {
  bool found = false;
  int first = 0;
  for (int i = 0; i < GridRows(g); ++i) {
    if (!IsFollower(g, i)) {
      first = i;
      continue;
    }
    const std::vector<int> list = g.lists[GridAt(i)];
    for (int word : list) {
      if (GridIsSplit(word)) continue;
      if (!apply) return true;
      found = true;
      // The column is looked up again because earlier removals have shifted the words; the walk
      // itself runs over a copy of the list.
      RemoveRelationAt(g, i, IndexOfUnit(g, i, UnitOf(word)));
      const int p = RowOfUnit(g, UnitOf(word));
      // A link between followers moves one end at a time. With groups in rows 0-1 and 2-3, a link
      // 1-3 becomes 0-3 at row 1 and 0-2 at row 3.
      if (p < 0 || p == first || HoldsUnit(g, first, UnitOf(word))) continue;
      RelateRows(g, first, p);
    }
  }
  return found;
}

int CountGridGroups(const LinkGrid& g) {
  int groups = 0;
  for (int row = 0; row < GridRows(g); ++row) groups += IsFollower(g, row) ? 0 : 1;
  return groups;
}

bool MakeAllGroupsIncompatible(LinkGrid& g) {
  bool linked = false;
  for (int i = 0; i < GridRows(g); ++i) {
    if (IsFollower(g, i)) continue;
    // Comparing first rows is enough, since RelationBetweenRows looks at the whole groups. Three
    // unrelated groups get three links.
    for (int j = i + 1; j < GridRows(g); ++j) {
      if (IsFollower(g, j) || RelationBetweenRows(g, i, j, nullptr) != 0) continue;
      RelateRows(g, i, j);
      linked = true;
    }
  }
  return linked;
}

std::string BuildGridFormatText(const LinkGrid& g) {
  std::string text = services::LoadResString(kGridStrFormat);
  std::vector<bool> written(g.rows.size(), false);
  int count = 0;
  for (int start = 0; start < GridRows(g); ++start) {
    if (written[GridAt(start)]) continue;
    if (start != 0) text += '-';
    if (!WriteGroup(g, start, written, count, text)) return text;
    // A group just written may lie above the row being read, so the rows are gone over until a
    // pass adds nothing. Rows before start belong to finished clusters.
    for (bool added = true; added;) {
      added = false;
      for (int x = start; x < GridRows(g); ++x) {
        if (!written[GridAt(x)]) continue;
        for (int word : g.lists[GridAt(x)]) {
          const int p = RowOfUnit(g, UnitOf(word));
          if (p < 0 || written[GridAt(p)]) continue;
          if (!WriteGroup(g, p, written, count, text)) return text;
          added = true;
        }
      }
    }
  }
  return text;
}

GridFault CheckLinkGrid(const LinkGrid& g) {
  for (int i = 0; i < GridRows(g); ++i) {
    int first = i;
    const int last = ConsecutiveGroupBounds(g, first);
    // Tested at the group's first row alone, so that a long chain is measured once; the fault
    // points at its last row.
    if (first == i && last - first + 1 > model::kMaxChainUnits) return {kGridStrTooManyChained, last, 0};
    const std::vector<int>& list = g.lists[GridAt(i)];
    // Cursor 0 is the row's own cell, so cursor 256 is the first relation past the limit of 255.
    if (list.size() > kMostRecordWords) return {kGridStrTooManyIncompatibilities, i, kMostRecordWords + 1};
    for (std::size_t k = 0; k < list.size(); ++k) {
      const int cursor = static_cast<int>(k) + 1;
      const int p = RowOfUnit(g, UnitOf(list[k]));
      if (p < 0) continue;
      if (p >= first && p <= last) return {kStrRelationInChain, i, cursor};
      const int back = IndexOfUnit(g, p, GridUnit(g, i));
      // The partner must list this unit with the same kind, or what ApplyLinkGrid builds would
      // depend on which row came first.
      if (back < 0 || GridIsSplit(g.lists[GridAt(p)][GridAt(back)]) != GridIsSplit(list[k])) return {kStrRelationOneSided, i, cursor};
      if (GridIsSplit(list[k]) && g.splitDays[GridAt(i)] != g.splitDays[GridAt(p)]) return {kStrSplitDaysDiffer, i, cursor};
    }
  }
  return {};
}

void ApplyLinkGrid(const LinkGrid& g, int cursorUnit) {
  // Callers must have run the check themselves: a build with NDEBUG drops this line.
  assert(CheckLinkGrid(g).error == 0);
  model::TakeUndoSnapshot(kGridUndoChangeFormat, model::IsValidUnit(cursorUnit) ? cursorUnit : 0);
  // All rows are dissolved before the first one is rebuilt; otherwise dissolving a later row would
  // take away links just made.
  for (int row = 0; row < GridRows(g); ++row) {
    const int unit = GridUnit(g, row);
    SetUnitRMark(unit, 0);
    UnplaceUnitChain(unit);
    if (model::CountChainUnits(unit) > 1) DetachUnitFromChain(unit);
    RemoveUnitRelationsOfKind(unit, false);
    RemoveUnitRelationsOfKind(unit, true);
  }
  for (int row = 0; row < GridRows(g); ++row) {
    const int unit = GridUnit(g, row);
    if (row + 1 < GridRows(g) && IsFollower(g, row + 1)) JoinUnitChains(unit, GridUnit(g, row + 1));
    // A pair of listed units comes up twice, once from each row. A negative result ends the links
    // of this row, and the next row goes on.
    for (int word : g.lists[GridAt(row)]) {
      const int linked = LinkUnitPair(unit, UnitOf(word), GridIsSplit(word) ? kSplitLink : kIncompatibleLink);
      if (linked < 0) break;
      if (GridIsSplit(word)) SetChainSplitDays(unit, g.splitDays[GridAt(row)] - 1);
    }
  }
  model::MarkDataModified();
}

}  // namespace units

/*
 * Looks for one candidate per row of the chosen groups so that the candidates taken do not compete
 * for a busy teacher, single room or group. The lists are copied from savedLists and thinned,
 * candidates that cannot be held at the cell are hidden, and a backtracking search then walks the
 * rows, those with few candidates first. The steps communicate through the one state of
 * MeetingFinder(), where rowOrder, rowWork and rowChoice run in parallel by row place during the
 * search. SearchCoverAtCell shows the order they need: lists and row counts, rows to cover, marks,
 * sorting, search. Other functions work out which groups can be offered for a meeting.
 */
#include "tutorships/meeting_search.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/lists/unit_cell_mask.h"
#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "platform/os.h"
#include "services/busy_loop.h"
#include "services/message_boxes.h"
#include "services/progress_box.h"
#include "services/shell_state.h"

namespace tutorships {
namespace {

constexpr int kStrCancelledByUser = 4235;
constexpr int kStrSearchTooLong = 4541;
constexpr int kQuestionNoDefault = services::kStyleQuestion | services::kStyleSecondDefault;
constexpr std::uint32_t kSearchQuestionMs = 15000;
constexpr int kStepsPerRefresh = 1000;
// Row counts are stored in a byte, so counters stop here instead of wrapping to 0.
constexpr int kCountLimit = 255;
constexpr int kSelectedPick = 2;

using List = std::vector<std::uint16_t>;

int GroupCount() { return model::ElementCountOfKind(model::kGroups); }
int CellDay(int cell) { return model::DayOfPlacement(cell); }
int CellPeriod(int cell) { return model::PeriodOfPlacement(cell); }
const std::uint8_t* GroupGrid(int group) { return model::AvailabilityGrid(model::GroupRecord(group)); }

// ---- Group offer.

int WeeklyClasses(int group, int listKind) {
  // Units and blocks are totalled by different model calls; the first total is the number used for
  // either kind.
  model::ElementTotals totals;
  if (listKind == kMeetingUnits) {
    model::CountElementTotals(model::kGroups, group, &totals, 0, nullptr);
  } else {
    model::CountElementTotalsInBlocks(model::kGroups, group, &totals, 0, nullptr);
  }
  return totals.values[0];
}

bool FillsItsCells(int group, int capacity, int listKind) {
  const int classes = WeeklyClasses(group, listKind);
  // An ordinary group is measured against its own free cells in the whole grid; one with a
  // multiple value against the capacity the caller worked out.
  if (MultipleValue(group) == 0) return classes >= model::CountFreeCells(GroupGrid(group), nullptr);
  return classes >= capacity;
}

// ---- Candidate lists.

bool TakesPartInComparison(int number) {
  const MeetingFinderState& s = MeetingFinder();
  // In a unit list with no cell set, a candidate with a fix code stays out of the comparison: it
  // is neither dropped nor able to drop another.
  return s.listKind == kMeetingBlocks || MeetingCellSet() || CandidateFixCode(number) == 0;
}

// Candidates placed at the cell move to the front of the list, each in turn.
void BringPlacedAtCellForward(List& list) {
  const int cell = MeetingFinder().cell;
  // Each rotation moves one candidate to place 0 and shifts those before it by one, so several end
  // up in reverse order: with B and C at the cell, A B C becomes B A C, then C B A.
  for (std::size_t j = 1; j < list.size(); ++j) {
    if (CandidatePlacement(list[j]) == cell) std::rotate(list.begin(), list.begin() + j, list.begin() + j + 1);
  }
}

// Compares each candidate with those kept before it. A positive result drops the later one, a
// negative one puts the later in the earlier one's place, and 0 keeps both. With 5 8 9, if 9 beats
// 5 and does not compare with 8, the list ends as 9 8.
void DropDominatedCandidates(List& list) {
  const int cell = MeetingFinder().cell;
  bool unitAtCell = false;
  std::size_t j = 0;
  while (j < list.size()) {
    const int u = list[j];
    // Place 0 is protected when its candidate is placed at the cell: a later one that would beat
    // it leaves it there, and both stay. This relies on BringPlacedAtCellForward having run first.
    if (j == 0 && MeetingCellSet() && CandidatePlacement(u) == cell) unitAtCell = true;
    bool dropped = false;
    if (TakesPartInComparison(u)) {
      for (std::size_t k = 0; k < j && !dropped; ++k) {
        const int v = list[k];
        if (!TakesPartInComparison(v)) continue;
        int r = CompareMeetingCandidates(u, v);
        if (r < 0 && !(k == 0 && unitAtCell)) {
          list[k] = static_cast<std::uint16_t>(u);
          // The later candidate now stands at k, so its old entry at j has to go too or it would
          // be listed twice.
          r = 1;
        }
        if (r > 0) {
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
          dropped = true;
        }
      }
    }
    // After an erase the next candidate has moved into place j, so j must not advance.
    if (!dropped) ++j;
  }
}

void DropCandidatesOfTheMeeting() {
  MeetingFinderState& s = MeetingFinder();
  // The map is cleared and then holds the elements of the meeting itself. These marks outlast this
  // function; ReserveFixedUnitsAtCell replaces them when it runs.
  std::fill(s.reserved.begin(), s.reserved.end(), 0);
  MarkCandidateElements(s.reserved, PartsOf(s.item), 1);
  for (int g = 0; g < GroupCount(); ++g) {
    if (!GroupSelected(g)) continue;
    List& list = s.lists[g];
    list.erase(std::remove_if(list.begin(), list.end(), [](int u) { return CandidateUsesReserved(PartsOf(u)); }), list.end());
  }
}

// Every chosen group holds in its list each candidate of another list that
// holds the group.
void ShareCandidatesAcrossGroups() {
  MeetingFinderState& s = MeetingFinder();
  // Thinning works group by group, so a candidate can be lost in one list and kept in another. One
  // pass is enough, because a missing candidate is added at once to the lists of all its chosen
  // groups. The list being walked never grows, since h differs from i.
  for (int i = 0; i < GroupCount(); ++i) {
    if (!GroupSelected(i)) continue;
    for (std::size_t j = 0; j < s.lists[i].size(); ++j) {
      const int u = s.lists[i][j];
      for (int h : PartsOf(u).groups) {
        if (h == i || !GroupSelected(h)) continue;
        List& other = s.lists[h];
        if (std::find(other.begin(), other.end(), u) == other.end()) other.push_back(static_cast<std::uint16_t>(u));
      }
    }
  }
}

// ---- Compatibility at the cell.

void ReserveFixedUnitsAtCell(int cell) {
  MeetingFinderState& s = MeetingFinder();
  std::fill(s.reserved.begin(), s.reserved.end(), 0);
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) || model::GetUnitPlacementWord(u) != cell || model::GetUnitFixCode(u) == 0) continue;
    const CandidateParts& parts = PartsOf(u);
    // Fixed units that hold a chosen group are left out here: they are in question as candidates,
    // and reserving their elements would make them fail against themselves.
    if (std::any_of(parts.groups.begin(), parts.groups.end(), [](int g) { return GroupSelected(g); })) continue;
    MarkCandidateElements(s.reserved, parts, 1);
  }
}

// An entry of the candidate cannot be taught at the cell.
bool EntryFailsAtCell(int number, int cell, int options) {
  const MeetingFinderState& s = MeetingFinder();
  // Rooms, teachers and groups share this map by number, each kind with its own bit, so room 5 and
  // teacher 5 use the same byte without mixing.
  const std::vector<std::uint8_t>& reserved = s.reserved;
  bool fails = false;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, kMeetingUnits),
                      [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
                        if (e.room != 0) {
                          // A reserved room only counts against the entry when it is a single
                          // room; a number past the end of the table is taken as not single.
                          const bool single = e.room < static_cast<int>(s.singleRoom.size()) && s.singleRoom[e.room];
                          if ((!(options & kIgnoreRoomMarks) && MarkedAtCell(model::kRooms, e.room, cell)) ||
                              (single && (reserved[e.room] & kMapRoom))) {
                            fails = true;
                          }
                        }
                        if (!(options & kIgnoreSubjectMarks) && MarkedAtCell(model::kSubjects, e.subject, cell)) fails = true;
                        if (e.teacher != 0) {
                          const int mark = MarkAtCell(model::kTeachers, e.teacher, cell);
                          // The option bit that lifts a teacher's mark is found from the mark's
                          // value: mark 1 tests bit 0, mark 2 tests bit 1, mark 3 tests bit 2. A
                          // reserved teacher fails whatever the options say.
                          if ((mark != 0 && !(options & (1 << (mark - 1)))) || (reserved[e.teacher] & kMapTeacher)) fails = true;
                        }
                        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
                          // No option lifts a group's own mark or reservation.
                          if (g < GroupCount() && (MarkedAtCell(model::kGroups, g, cell) || (reserved[g] & kMapGroup))) {
                            fails = true;
                          }
                        });
                        return !fails;
                      });
  return fails;
}

// Marks are kept by candidate number, not by list place, so a candidate refused for one group is
// refused in the lists of its other groups too.
void MarkIncompatibleInGroup(int group, int cell, int options) {
  MeetingFinderState& s = MeetingFinder();
  const bool honourFixed = !(options & kIgnoreFixedAndIncompatible);
  bool attendedByFixedUnit = false;
  const List& list = s.lists[group];
  for (std::size_t k = 0; k < list.size(); ++k) {
    const int c = list[k] & kCandidateNumber;
    if (s.candidateMarks[c] != 0) continue;
    const bool fixed = CandidateFixCode(c) != 0;
    const bool atCell = CandidatePlacement(c) == cell;
    // A fixed candidate at the cell is expected at place 0 and passes without further tests. For
    // an ordinary group it already takes up the cell, so the rest of the list is marked; a group
    // with a multiple value can still take others.
    if (k == 0 && fixed && atCell) {
      if (honourFixed && MultipleValue(group) == 0) attendedByFixedUnit = true;
      continue;
    }
    // The ignore option lifts the tests that concern fixed candidates and incompatible days, but
    // the marks and reservations checked by EntryFailsAtCell still apply.
    if ((fixed && !atCell && honourFixed) || attendedByFixedUnit ||
        (honourFixed && IncompatibleFixedOnDay(c, CellDay(cell)) != 0) || EntryFailsAtCell(c, cell, options)) {
      s.candidateMarks[c] = kCandidateChosen;
    }
  }
}

void HideMarkedCandidates(int group) {
  MeetingFinderState& s = MeetingFinder();
  int visible = 0;
  for (std::uint16_t& w : s.lists[group]) {
    if (s.candidateMarks[w & kCandidateNumber] != 0) {
      // The candidate stays in the list with the hidden bit set, so the indexes held in rowChoice
      // and rowWork keep their meaning.
      w |= kHiddenCandidate;
    } else {
      w &= kCandidateNumber;
      ++visible;
    }
  }
  s.groupCandidateCount[group] = static_cast<std::int16_t>(visible);
}

// ---- The search.

int FreeCellsOf(int group) { return model::CountFreeCells(GroupGrid(group), nullptr); }

// The chosen ordinary group of one row with the most free cells, -1 none.
int WidestSingleRowGroup() {
  const MeetingFinderState& s = MeetingFinder();
  int widest = -1;
  int most = 0;
  for (int g = 0; g < GroupCount(); ++g) {
    if (s.groupRowsToCover[g] != 1 || MultipleValue(g) != 0) continue;
    const int free = FreeCellsOf(g);
    // The strict comparison keeps the first group on a tie, and a group without free cells is not
    // picked.
    if (free >= 1 && free > most) {
      widest = g;
      most = free;
    }
  }
  return widest;
}

// A group left out of the search whose classes with reserved teachers fill
// its free cells: it cannot give up a class to cover a row.
bool GroupSaturated(int group, int widest) {
  const MeetingFinderState& s = MeetingFinder();
  int free = FreeCellsOf(group);
  if (MultipleValue(group) != 0) free = std::min(free, model::GroupMaxMultipleCells(model::GroupRecord(group)));
  if (model::CountCommonFreeCells(group, widest) == 0) return false;
  // Classes are counted for each reserved teacher separately, from savedLists and not the thinned
  // lists. With 3 free cells, two teachers with 2 classes each do not saturate the group; one
  // teacher with 3 does.
  std::vector<int> perTeacher(s.mapLength, 0);
  for (int n : s.savedLists[group]) {
    for (int t : PartsOf(n).teachers) {
      if (t == 0 || !(s.reserved[t] & kMapTeacher)) continue;
      perTeacher[t] = std::min(perTeacher[t] + 1, kCountLimit);
      if (perTeacher[t] >= free) return true;
    }
  }
  return false;
}

void MarkSaturatedGroups() {
  MeetingFinderState& s = MeetingFinder();
  const int widest = WidestSingleRowGroup();
  // The search starts from this cleared map, so clearing must happen even when no widest group is
  // found. The saturated bits set below last the whole search, because GiveBackCandidate clears
  // only the room, teacher and group bits.
  std::fill(s.busy.begin(), s.busy.end(), 0);
  if (widest < 0) return;
  for (int g = 0; g < GroupCount(); ++g) {
    if (s.groupRowsToCover[g] == 0 && GroupSaturated(g, widest)) s.busy[g] |= kMapSaturated;
  }
}

// True when the search can step over row d. A row that holds a candidate is not stepped over,
// because the search has come back to it for the next one. With a multiple value under 2, a group
// with one row to cover needs its busy bit set; from 2 up, the count of covered rows must reach
// the rows to cover, as 3 of 3.
bool RowNeedsNothing(int d, int g) {
  const MeetingFinderState& s = MeetingFinder();
  const int work = s.rowWork[d];
  if (work == kRowNotToCover) return true;
  if (work >= 0) return false;
  const int multiple = MultipleValue(g);
  const int toCover = s.groupRowsToCover[g];
  const bool coveredAlready = toCover != 1 || multiple >= 2 || (s.busy[g] & kMapGroup);
  const bool noMoreRows = multiple < 2 || toCover == 0 || toCover <= s.groupRowsCovered[g];
  return coveredAlready && noMoreRows;
}

bool LinkedGroupCovered(int group) {
  const MeetingFinderState& s = MeetingFinder();
  const model::ConstRecord record = model::GroupRecord(group);
  for (int slot = 0; slot < model::kGroupJoinedSlots; ++slot) {
    // The slots hold the group number plus one, so an empty slot of 0 becomes -1 and is skipped.
    const int linked = model::GroupJoinedPlusOne(record, slot) - 1;
    if (linked >= 0 && linked < GroupCount() && s.groupFirstRow[linked] >= 0) return true;
  }
  return false;
}

// Besides busy and saturated elements, a candidate is refused when a group joined to one of its
// groups is already covered by a taken candidate.
bool CandidateRejected(const CandidateParts& parts) {
  if (CandidateUsesBusy(parts, kMapGroup | kMapSaturated)) return true;
  return std::any_of(parts.groups.begin(), parts.groups.end(), LinkedGroupCovered);
}

void TakeCandidate(const CandidateParts& parts, int d) {
  MeetingFinderState& s = MeetingFinder();
  MarkCandidateElements(s.busy, parts, 2);
  for (int g : parts.groups) {
    if (s.groupRowsToCover[g] > 0 && MultipleValue(g) >= 2 && s.groupRowsCovered[g] < kCountLimit) ++s.groupRowsCovered[g];
    // Only the first row to cover the group is recorded, so that giving back a later row does not
    // make the group look uncovered.
    if (s.groupFirstRow[g] < 0) s.groupFirstRow[g] = d;
  }
}

// Undoes TakeCandidate for the same candidate and row d. The teacher and single room bits can be
// cleared outright, since no other taken candidate may share them. Rows must be given back latest
// first, as the search does, for groupFirstRow to stay right.
void GiveBackCandidate(const CandidateParts& parts, int d) {
  MeetingFinderState& s = MeetingFinder();
  for (int r : parts.singleRooms) s.busy[r] &= static_cast<std::uint8_t>(~kMapRoom);
  for (int t : parts.teachers) s.busy[t] &= static_cast<std::uint8_t>(~kMapTeacher);
  for (int g : parts.groups) {
    if (MultipleValue(g) < 2) s.busy[g] &= static_cast<std::uint8_t>(~kMapGroup);
    if (s.groupRowsToCover[g] > 0 && MultipleValue(g) >= 2 && s.groupRowsCovered[g] > 0) --s.groupRowsCovered[g];
    if (s.groupFirstRow[g] == d) s.groupFirstRow[g] = -1;
  }
}

// The visible candidates of the group that fit the elements in use.
int CountFittingCandidates(int group) {
  int count = 0;
  for (int w : MeetingFinder().lists[group]) {
    // Hidden entries are tested first, so PartsOf receives a plain candidate number.
    if (!(w & kHiddenCandidate) && !CandidateUsesBusy(PartsOf(w), kMapGroup | kMapSaturated)) ++count;
  }
  return count;
}

// Among the rows from d on still without a candidate, the ordinary group of
// one row with the fewest fitting candidates comes to place d; its group.
int BringMostConstrainedRow(int d) {
  MeetingFinderState& s = MeetingFinder();
  int chosen = -1;
  int fewest = 0;
  for (int r = d; r < s.rowCount; ++r) {
    const int g = s.rowOrder[r];
    if (s.rowWork[r] != kRowNoCandidate || s.groupRowsToCover[g] != 1 || MultipleValue(g) >= 2 ||
        (s.busy[g] & kMapGroup)) {
      continue;
    }
    const int count = CountFittingCandidates(g);
    // On a tie the earlier row stays: with counts 4, 2, 2 from row d on, row d + 1 is chosen. A
    // row with no fitting candidate comes first, so a dead end shows before more rows are filled.
    if (chosen < 0 || count < fewest) {
      chosen = r;
      fewest = count;
    }
  }
  // Only the groups change places. The rowWork values need no swap, because both rows are without
  // a candidate and have the same value.
  if (chosen >= 0) std::swap(s.rowOrder[d], s.rowOrder[chosen]);
  return s.rowOrder[d];
}

void KeepCoverAsChoice(int depth) {
  MeetingFinderState& s = MeetingFinder();
  // The negative work codes all become -1, no choice. The choices follow the places of rowOrder at
  // this moment, not those of rowGroup.
  for (int r = 0; r < depth; ++r) s.rowChoice[r] = static_cast<std::int16_t>(std::max<int>(s.rowWork[r], -1));
}

// Refreshes the progress box every thousand steps; false when the user
// chose to leave a search that takes too long.
bool RefreshSearchProgress(std::uint32_t start, int& steps) {
  MeetingFinderState& s = MeetingFinder();
  // Without a progress box the search runs on without asking about its length. The step count is
  // reset only when a refresh is due.
  if (s.progress == nullptr || steps < kStepsPerRefresh) return true;
  steps = 0;
  if (services::ShellState().editingContext < 0 && !s.skipMode && platform::TickCount() - start > kSearchQuestionMs) {
    if (services::AskYesNoById(kStrSearchTooLong, kQuestionNoDefault) != platform::kAnswerYes) return false;
    // The question is asked once per search. From here on a stop request means settling for the
    // best cover so far, not cancelling.
    s.skipMode = true;
  }
  s.progress->ShowNumber(++s.attempts);
  return true;
}

// Tries the candidates of the row's group after index k; true when one was
// taken (d then moves on).
bool TryNextCandidate(int g, int k, int& d, int& steps) {
  MeetingFinderState& s = MeetingFinder();
  const List& list = s.lists[g];
  // The search goes on from the index after k, so -1 starts at the head of the list. The index
  // taken is stored in rowWork, which lets a later return to this row continue from there.
  for (int i = k + 1; i < static_cast<int>(list.size()); ++i) {
    ++steps;
    const int w = list[i];
    if (w & kHiddenCandidate) continue;
    const CandidateParts& parts = PartsOf(w);
    if (CandidateRejected(parts)) continue;
    TakeCandidate(parts, d);
    s.rowWork[d] = static_cast<std::int16_t>(i);
    ++d;
    return true;
  }
  return false;
}

// The chosen groups in their display order, each repeated by its rows.
std::vector<std::int16_t> SelectedGroupRows() {
  const MeetingFinderState& s = MeetingFinder();
  std::vector<std::int16_t> rows;
  for (int position = 0; position < GroupCount(); ++position) {
    const int g = model::ElementAtOrderPosition(model::kGroups, position);
    if (g < 0 || g >= GroupCount() || !GroupSelected(g)) continue;
    // Needs groupRowCount from BuildMeetingCandidateLists. A group with 3 rows appears three times
    // in succession, and one with 0 rows not at all.
    rows.insert(rows.end(), s.groupRowCount[g], static_cast<std::int16_t>(g));
  }
  return rows;
}

}  // namespace

// Fills the model's mark array: 0 for a group without capacity, 1 for one on offer, and 3 when its
// classes also fill its cells and, if no cell is set, it shares a free cell with the meeting.
void OfferMeetingGroups() {
  const MeetingFinderState& s = MeetingFinder();
  std::uint8_t* pick = model::ElementMarkArray();
  for (int g = 0; g < GroupCount(); ++g) {
    pick[g] = 0;
    const int capacity = GroupMeetingCapacity(g, s.cell);
    if (capacity == 0) continue;
    pick[g] = 1;
    if ((MeetingCellSet() || GroupSharesFreeCellWithItem(s.item, s.listKind, g) == 1) &&
        FillsItsCells(g, capacity, s.listKind)) {
      pick[g] = 3;
    }
  }
  if (s.item == 0) return;
  // Done last, so that the meeting's own groups are not offered whatever the loop gave them.
  for (int g : PartsOf(s.item).groups) pick[g] = 0;
}

// Tells how many rows the group can have. At a set cell, a mark other than blank gives 0. Without
// a cell, an ordinary group gets 1 without a look at its grid, and another gets the largest count
// among its blank cells: counts 2 and 5 in blank cells and 7 in a marked one give 5.
int GroupMeetingCapacity(int group, int cell) {
  const std::uint8_t* grid = GroupGrid(group);
  const bool ordinary = MultipleValue(group) == 0;
  if (cell != kNoMeetingCell) {
    if (model::GetGridMark(grid, CellDay(cell), CellPeriod(cell)) != model::kMarkBlank) return 0;
    return ordinary ? 1 : model::GetGroupCellCount(group, CellDay(cell), CellPeriod(cell));
  }
  if (ordinary) return 1;
  int largest = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      if (model::GetGridMark(grid, d, p) == model::kMarkBlank) largest = std::max(largest, model::GetGroupCellCount(group, d, p));
    }
  }
  return largest;
}

int GroupSharesFreeCellWithItem(int item, int listKind, int group) {
  std::vector<std::uint8_t> cells;
  if (listKind == kMeetingUnits) {
    if (!model::IsValidUnit(item) || model::IsUnitInvalid(item)) return 0;
    cells = model::CombineUnitElementCells(item);
  } else {
    if (!model::IsValidBlock(item)) return 0;
    cells = model::CombineBlockElementCells(item);
  }
  const std::uint8_t* grid = GroupGrid(group);
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      // Cells are numbered day by day: with 6 periods, day 2 and period 3 give cell 15. A value of
      // 0 means that the item's elements leave the cell free.
      const int cell = d * periods + p;
      if (cell < static_cast<int>(cells.size()) && cells[cell] == 0 && model::GetGridMark(grid, d, p) == model::kMarkBlank) {
        return 1;
      }
    }
  }
  return 0;
}

// Starts again from savedLists on each call, so earlier thinning and sharing do not pile up.
// Candidates at the cell must come forward before the thinning, which protects place 0 and prefers
// earlier ones. Sharing comes after it, to restore what one group lost and another kept. Returns
// the total of rows, 0 when there is nothing to cover.
int BuildMeetingCandidateLists() {
  MeetingFinderState& s = MeetingFinder();
  for (int g = 0; g < GroupCount(); ++g) {
    if (!GroupSelected(g)) continue;
    List& list = s.lists[g];
    list = s.savedLists[g];
    if (MeetingCellSet()) BringPlacedAtCellForward(list);
    DropDominatedCandidates(list);
  }
  if (s.item != 0) DropCandidatesOfTheMeeting();
  ShareCandidatesAcrossGroups();
  s.rowCount = 0;
  for (int g = 0; g < GroupCount(); ++g) {
    s.groupRowCount[g] = 0;
    if (!GroupSelected(g)) continue;
    const int rows = GroupMeetingCapacity(g, s.cell);
    s.groupRowCount[g] = static_cast<std::uint8_t>(std::min(rows, kCountLimit));
    s.rowCount += s.groupRowCount[g];
    if (rows >= 1) s.groupCandidateCount[g] = static_cast<std::int16_t>(s.lists[g].size());
  }
  return s.rowCount;
}

// Tells whether u, the later candidate, can stand in for v. Differing groups, group occurrences or
// single rooms give 0, not comparable. When both sides have a real teacher, the one whose teachers
// are a subset of the other's wins: u with 7 against v with 7 and 9 leaves only v with an extra
// teacher, so oneSide is 2 and the result is -1.
int CompareMeetingCandidates(int u, int v) {
  const MeetingFinderState& s = MeetingFinder();
  const CandidateParts& a = PartsOf(u);
  const CandidateParts& b = PartsOf(v);
  // Groups and single rooms must be the same on both sides.
  auto sameSet = [](const std::vector<std::uint16_t>& x, const std::vector<std::uint16_t>& y) {
    return std::all_of(x.begin(), x.end(), [&](int e) { return std::find(y.begin(), y.end(), e) != y.end(); }) &&
           std::all_of(y.begin(), y.end(), [&](int e) { return std::find(x.begin(), x.end(), e) != x.end(); });
  };
  if (!sameSet(a.groups, b.groups) || !sameSet(a.singleRooms, b.singleRooms)) return 0;
  for (int g : a.groups) {
    if (GroupOccurrences(a, g) != GroupOccurrences(b, g)) return 0;
  }
  auto has = [](const std::vector<std::uint16_t>& list, int t) { return std::find(list.begin(), list.end(), t) != list.end(); };
  int both = 0;     // S: the sides that have a real teacher
  int oneSide = 0;  // R: the sides of the teachers of one side only
  for (const auto* side : {&a.teachers, &b.teachers}) {
    for (int t : *side) {
      const int bits = (has(a.teachers, t) ? 1 : 0) | (has(b.teachers, t) ? 2 : 0);
      if (t != 0) both |= bits;
      if (bits != 3) oneSide |= bits;
    }
  }
  if (both != 3) return oneSide;
  switch (oneSide) {
    case 2: return -1;
    case 1: return 1;
    case 3: return 0;
    default: break;
  }
  // With the same teachers the earlier candidate stays, unless a cell is set, the earlier is fixed
  // somewhere else and the later is not fixed.
  const bool laterFreeBeatsFixed = MeetingCellSet() && CandidateFixCode(u) == 0 && CandidateFixCode(v) != 0 &&
                                   CandidatePlacement(v) != s.cell;
  return laterFreeBeatsFixed ? -1 : 1;
}

void MarkCompatibleCandidates(int cell, int ignoreOptions) {
  MeetingFinderState& s = MeetingFinder();
  if (s.listKind != kMeetingUnits || cell == kNoMeetingCell) return;
  // Only this bit is cleared; a candidate with another mark stays hidden.
  for (std::uint8_t& mark : s.candidateMarks) mark &= static_cast<std::uint8_t>(~kCandidateChosen);
  if (!(ignoreOptions & kIgnoreFixedAndIncompatible)) ReserveFixedUnitsAtCell(cell);
  for (int g = 0; g < GroupCount(); ++g) {
    if (GroupSelected(g)) MarkIncompatibleInGroup(g, cell, ignoreOptions);
  }
  // Hiding waits until the lists of all chosen groups have been marked, since a later group may
  // mark a candidate that an earlier one shares.
  for (int g = 0; g < GroupCount(); ++g) {
    if (GroupSelected(g)) HideMarkedCandidates(g);
  }
  for (std::size_t r = 0; r < s.rowChoice.size() && r < s.rowGroup.size(); ++r) {
    const int choice = s.rowChoice[r];
    const List& list = s.lists[s.rowGroup[r]];
    // A choice is an index into the group's list, so one that now lies past its end or points to a
    // hidden candidate is dropped.
    if (choice >= 0 && (choice >= static_cast<int>(list.size()) || (list[choice] & kHiddenCandidate))) s.rowChoice[r] = -1;
  }
}

int IncompatibleFixedOnDay(int unit, int day) {
  if (MeetingFinder().listKind != kMeetingUnits || !model::IsValidUnit(unit)) return 0;
  // The relations of the whole chain count, not only those of the unit given. Split relations are
  // skipped, and the low 15 bits of the word give the other unit.
  for (int member : model::ChainMembers(unit)) {
    for (int word : model::RelationWords(member)) {
      if (word & model::kSplitRelation) continue;
      const int other = word & 0x7FFF;
      if (!model::IsValidUnit(other) || model::GetUnitFixCode(other) == 0) continue;
      const int placement = model::GetUnitPlacementWord(other);
      if (placement != model::kNotPlaced && model::DayOfPlacement(placement) == day) return 4;
    }
  }
  return 0;
}

void LayRowsInGroupOrder() { MeetingFinder().rowOrder = SelectedGroupRows(); }

void BuildSelectedGroupList() { MeetingFinder().rowGroup = SelectedGroupRows(); }

void SortMeetingRowsByCandidates() {
  MeetingFinderState& s = MeetingFinder();
  s.rowOrder = s.rowGroup;
  // The stable sort keeps the rows of one group next to each other even when another group has the
  // same count. The search relies on this when it compares a row with the one before.
  std::stable_sort(s.rowOrder.begin(), s.rowOrder.end(),
                   [&](int a, int b) { return s.groupCandidateCount[a] < s.groupCandidateCount[b]; });
}

// Depth-first search over the rows: d is the current row, and rowWork[d] the index of its
// candidate. Expects rowOrder, rowWork and rowChoice to have rowCount entries. Returns the rows
// reached, joined with the skipped or cancelled flag, so callers must separate the two. A partial
// result leaves the deepest cover in rowChoice and its row order in rowOrder.
int SearchMeetingCover() {
  MeetingFinderState& s = MeetingFinder();
  const std::uint32_t start = platform::TickCount();
  s.skipMode = false;
  MarkSaturatedGroups();
  std::fill(s.groupRowsCovered.begin(), s.groupRowsCovered.end(), 0);
  std::fill(s.rowChoice.begin(), s.rowChoice.end(), -1);
  s.rowOrderBest = s.rowOrder;
  std::fill(s.groupFirstRow.begin(), s.groupFirstRow.end(), -1);
  int d = 0;
  int best = 0;
  // Starting at the limit makes the first round refresh the progress box at once.
  int steps = kStepsPerRefresh;
  int flags = 0;
  bool complete = false;
  while (true) {
    if (d >= s.rowCount) {
      KeepCoverAsChoice(d);
      complete = true;
      break;
    }
    if (services::PumpMessagesWhileBusy() != 0) {
      if (s.skipMode) {
        // The stop request only ends this search, so it is cleared before the best cover is handed
        // back.
        services::ShellState().stopFlag = 0;
        flags |= kSearchSkipped;
      } else {
        services::ShowNoticeById(kStrCancelledByUser);
        flags |= kSearchCancelled;
      }
      break;
    }
    if (!RefreshSearchProgress(start, steps)) {
      flags |= kSearchSkipped;
      break;
    }
    int g = s.rowOrder[d];
    if (RowNeedsNothing(d, g)) {
      ++d;
      continue;
    }
    if (d > best) {
      best = d;
      KeepCoverAsChoice(d);
      // The order is saved with the choices, because later swaps of rows would otherwise pair them
      // with the wrong groups.
      s.rowOrderBest = s.rowOrder;
    }
    const bool hadCandidate = s.rowWork[d] >= 0;
    int k = s.rowWork[d];
    if (s.groupRowsToCover[g] >= 2 && !hadCandidate && d >= 1 && s.rowOrder[d - 1] == g) {
      // A further row of the same group continues after the previous row's index, so the same set
      // is not tried in another order: if that row took index 4, this one starts at 5.
      k = std::max<int>(s.rowWork[d - 1], -1);
    } else if (!hadCandidate) {
      k = -1;
      if (MultipleValue(g) < 2) g = BringMostConstrainedRow(d);
    }
    // The old candidate must be given back before the next is tried, or its own elements would
    // cause others to be refused.
    if (hadCandidate) GiveBackCandidate(PartsOf(s.lists[g][k] & kCandidateNumber), d);
    s.rowWork[d] = kRowNoCandidate;
    if (TryNextCandidate(g, k, d, steps)) continue;
    if (d == 0) break;
    // Goes back to the nearest row that holds a candidate. Rows that were stepped over have
    // nothing to change; if row 0 is reached without a candidate, all combinations are used up.
    do {
      --d;
    } while (d > 0 && s.rowWork[d] < 0);
    if (d == 0 && s.rowWork[0] < 0) break;
  }
  const int rows = complete ? s.rowCount : best;
  if (rows < s.rowCount) s.rowOrder = s.rowOrderBest;
  s.skipMode = false;
  return rows | flags;
}

int SearchCoverAtCell(int cell, int ignoreOptions, const std::vector<bool>& wholeGroups) {
  MeetingFinderState& s = MeetingFinder();
  // The cell stays set in the shared state after the search; the capacities and marks that follow
  // depend on it.
  s.cell = cell;
  if (BuildMeetingCandidateLists() == 0) return 0;
  if (!wholeGroups.empty()) {
    // A group must cover all its rows or none, which needs the row counts just built. With an
    // empty wholeGroups the rows to cover stay as they were; otherwise it needs an entry for each
    // group.
    for (int g = 0; g < GroupCount(); ++g) s.groupRowsToCover[g] = wholeGroups[g] ? s.groupRowCount[g] : 0;
  }
  BuildSelectedGroupList();
  s.rowChoice.assign(s.rowCount, -1);
  // Marking has to come before the rows are prepared, because they are sorted by the visible
  // candidates it counts.
  MarkCompatibleCandidates(cell, ignoreOptions);
  PrepareRowsForSearch();
  return SearchMeetingCover();
}

void PrepareRowsForSearch() {
  MeetingFinderState& s = MeetingFinder();
  SortMeetingRowsByCandidates();
  s.rowWork.assign(s.rowCount, kRowNoCandidate);
  // The work codes belong to places in rowOrder, so they are set after the sorting.
  for (int r = 0; r < s.rowCount; ++r) {
    if (s.groupRowsToCover[s.rowOrder[r]] == 0) s.rowWork[r] = kRowNotToCover;
  }
}

int CandidateIndex(int group, int candidate) {
  const List& list = MeetingFinder().lists[group];
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The hidden bit is masked off, so a hidden candidate is found as well.
    if ((list[i] & kCandidateNumber) == candidate) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tutorships

/*
 * Keeps the choices of the finder's rows in step with the elements they occupy. A row stands for a
 * group, and its rowChoice is an index into that group's candidate list or -1; the list word is a
 * candidate number that may also carry the hidden flag. ChooseCandidate drops the choices that
 * clash with the new one, then RebuildMeetingBusyMap derives the busy map and the chosen marks
 * afresh from the rows. HideCandidate and ReorderRows change lists and rows without rebuilding the
 * map themselves.
 */
#include "tutorships/meeting_rows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/model.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"

namespace tutorships {
namespace {

constexpr int kEnvironmentChanged = 0x06;
constexpr std::uint8_t kHandOrderBit = 0x80;

int RowCount() { return static_cast<int>(MeetingFinder().rowGroup.size()); }

// The elements are released before the index is set to -1, because ChosenCandidate finds the
// candidate through that index.
void DropChoice(int row) {
  const int candidate = ChosenCandidate(row);
  if (candidate != 0) ReleaseCandidateElements(candidate);
  MeetingFinder().rowChoice[row] = -1;
}

// The rows whose choice is the candidate lose it.
void DropChoicesOf(int candidate) {
  for (int r = 0; r < RowCount(); ++r) {
    if (ChosenCandidate(r) == candidate) MeetingFinder().rowChoice[r] = -1;
  }
}

// The rows of the group just before the row that chose the candidate.
int EarlierRowsChoosing(int row, int candidate) {
  const MeetingFinderState& s = MeetingFinder();
  int count = 0;
  for (int r = row - 1; r >= 0 && s.rowGroup[r] == s.rowGroup[row]; --r) count += ChosenCandidate(r) == candidate ? 1 : 0;
  return count;
}

// Gives a row without a choice the chosen candidate that already covers its group. For a group
// with a multiple value the candidate must contain the group more often than earlier rows show it:
// with two occurrences the first and second rows get it, and a third stays empty.
void ShowChoiceOfAnotherRow(int row) {
  MeetingFinderState& s = MeetingFinder();
  const int g = s.rowGroup[row];
  const auto& list = s.lists[g];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int w = list[i];
    // The hidden flag is tested first, so that w is a plain candidate number when it indexes
    // candidateMarks.
    if ((w & kHiddenCandidate) || !(s.candidateMarks[w] & kCandidateChosen)) continue;
    if (MultipleValue(g) == 0 || GroupOccurrences(PartsOf(w), g) > EarlierRowsChoosing(row, w)) {
      s.rowChoice[row] = static_cast<std::int16_t>(i);
    }
    return;
  }
}

// The first row of the group in the rows given, -1 none.
int FirstRowOf(const std::vector<std::int16_t>& rows, int group) {
  const auto at = std::find(rows.begin(), rows.end(), group);
  return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

}  // namespace

// 0 means no choice, also for a row or index out of range. The word may still carry the hidden
// flag, so callers that need the number mask it with kCandidateNumber.
int ChosenCandidate(int row) {
  const MeetingFinderState& s = MeetingFinder();
  if (row < 0 || row >= RowCount() || row >= static_cast<int>(s.rowChoice.size())) return 0;
  const int choice = s.rowChoice[row];
  const auto& list = s.lists[s.rowGroup[row]];
  return choice >= 0 && choice < static_cast<int>(list.size()) ? list[choice] : 0;
}

// Counts back only while the group stays the same, so the rows of a group must be adjacent.
int RowIndexWithinGroup(int row) {
  const MeetingFinderState& s = MeetingFinder();
  int within = 0;
  for (int r = row - 1; r >= 0 && s.rowGroup[r] == s.rowGroup[row]; --r) ++within;
  return within;
}

// n counts from 1: in a list of visible, hidden, visible, n = 2 gives index 2. The result is -1
// when fewer than n are visible.
int VisibleCandidateIndex(int group, int n) {
  const auto& list = MeetingFinder().lists[group];
  int visible = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!(list[i] & kHiddenCandidate) && ++visible == n) return static_cast<int>(i);
  }
  return -1;
}

// Rooms, teachers and groups have separate bits in the busy map, so clearing one leaves the others
// of the same byte.
void ReleaseCandidateElements(int candidate) {
  MeetingFinderState& s = MeetingFinder();
  const CandidateParts& parts = PartsOf(candidate & kCandidateNumber);
  for (int r : parts.singleRooms) s.busy[r] &= static_cast<std::uint8_t>(~kMapRoom);
  for (int t : parts.teachers) s.busy[t] &= static_cast<std::uint8_t>(~kMapTeacher);
  for (int g : parts.groups) s.busy[g] &= static_cast<std::uint8_t>(~kMapGroup);
}

// The first pass must finish before the second, since a row may show a candidate chosen by a later
// row.
void RebuildMeetingBusyMap() {
  MeetingFinderState& s = MeetingFinder();
  for (std::uint8_t& mark : s.candidateMarks) mark &= static_cast<std::uint8_t>(~kCandidateChosen);
  std::fill(s.busy.begin(), s.busy.end(), 0);
  for (int r = 0; r < RowCount(); ++r) {
    const int w = ChosenCandidate(r);
    if (w == 0 || (w & kHiddenCandidate)) {
      // A candidate held by several rows has its elements marked only once, as its mark is no
      // longer 0 at the second row.
      s.rowChoice[r] = -1;
    } else if (s.candidateMarks[w] == 0) {
      s.candidateMarks[w] = kCandidateChosen;
      MarkCandidateElements(s.busy, PartsOf(w), 1);
    }
  }
  for (int r = 0; r < RowCount(); ++r) {
    if (s.rowChoice[r] < 0) ShowChoiceOfAnotherRow(r);
  }
}

// Choosing the row's present candidate again just takes the choice away. The row must exist; an
// index outside the list changes nothing.
void ChooseCandidate(int row, int index) {
  MeetingFinderState& s = MeetingFinder();
  const auto& list = s.lists[s.rowGroup[row]];
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  int released = 0;
  if (s.rowChoice[row] >= 0) {
    released = ChosenCandidate(row) & kCandidateNumber;
    DropChoice(row);
    DropChoicesOf(released);
  }
  const int chosen = list[index] & kCandidateNumber;
  if (chosen != released) {
    // The reserved map holds just the new candidate's elements, so each row whose choice uses one
    // of them loses it.
    std::fill(s.reserved.begin(), s.reserved.end(), 0);
    MarkCandidateElements(s.reserved, PartsOf(chosen), 1);
    for (int r = 0; r < RowCount(); ++r) {
      const int other = ChosenCandidate(r);
      if (other != 0 && CandidateUsesReserved(PartsOf(other & kCandidateNumber))) DropChoice(r);
    }
    s.rowChoice[row] = static_cast<std::int16_t>(index);
  }
  RebuildMeetingBusyMap();
}

void HideCandidate(int candidate) {
  MeetingFinderState& s = MeetingFinder();
  s.candidateMarks[candidate] |= kCandidateHiddenByUser;
  // Rows of the same group share one list, so each group is handled once and its count drops by
  // one at most.
  std::vector<bool> done(s.lists.size(), false);
  for (int r = 0; r < RowCount(); ++r) {
    const int g = s.rowGroup[r];
    if (done[g]) continue;
    done[g] = true;
    const int index = CandidateIndex(g, candidate);
    if (index < 0 || (s.lists[g][index] & kHiddenCandidate)) continue;
    s.lists[g][index] |= kHiddenCandidate;
    if (s.groupCandidateCount[g] > 0) --s.groupCandidateCount[g];
  }
  for (int r = 0; r < RowCount(); ++r) {
    if ((ChosenCandidate(r) & kCandidateNumber) == candidate) s.rowChoice[r] = -1;
  }
}

// Choices follow their group and their place within it. If rows 7, 7, 3 become 3, 7, 7, the last
// row takes the choice of old row 1, and a selection on old row 1 is returned as 2.
int ReorderRows(bool sorted, int selectedRow) {
  MeetingFinderState& s = MeetingFinder();
  const std::vector<std::int16_t> oldGroups = s.rowGroup;
  const std::vector<std::int16_t> oldChoices = s.rowChoice;
  const int selectedWithin = selectedRow >= 0 && selectedRow < RowCount() ? RowIndexWithinGroup(selectedRow) : 0;
  if (sorted) {
    SortMeetingRowsByCandidates();
  } else {
    LayRowsInGroupOrder();
  }
  // The new order has to be in place before the loop, because RowIndexWithinGroup reads rowGroup.
  s.rowGroup = s.rowOrder;
  for (int r = 0; r < RowCount(); ++r) {
    const int first = FirstRowOf(oldGroups, s.rowGroup[r]);
    const int old = first + RowIndexWithinGroup(r);
    s.rowChoice[r] = first >= 0 && old < static_cast<int>(oldChoices.size()) ? oldChoices[old] : -1;
  }
  if (selectedRow < 0 || selectedRow >= static_cast<int>(oldGroups.size())) return selectedRow;
  return FirstRowOf(s.rowGroup, oldGroups[selectedRow]) + selectedWithin;
}

void CopyRowOrderToGroupOrder() {
  const MeetingFinderState& s = MeetingFinder();
  const int groups = model::ElementCountOfKind(model::kGroups);
  // The whole order is collected before a slot is written, because the unselected groups are read
  // from the order being replaced. Rows 5, 5, 2 followed by unselected 1, 3, 4 give 5, 2, 1, 3, 4.
  std::vector<int> order;
  for (int g : s.rowGroup) {
    if (std::find(order.begin(), order.end(), g) == order.end()) order.push_back(g);
  }
  for (int position = 0; position < groups; ++position) {
    const int g = model::ElementAtOrderPosition(model::kGroups, position);
    if (!GroupSelected(g)) order.push_back(g);
  }
  for (int position = 0; position < groups && position < static_cast<int>(order.size()); ++position) {
    if (model::SetOrderSlotAt(model::kGroups, position, order[position]) != 0) model::Model().modifiedFlags |= kEnvironmentChanged;
  }
  model::Model().header[model::kHandOrderOffset + model::kGroups] |= kHandOrderBit;
}

}  // namespace tutorships

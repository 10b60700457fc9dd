#pragma once
// The meeting finder without its windows: which groups to offer, how many
// rows each chosen group needs, each group's candidate classes, which of
// them can be taught at the meeting cell, and the search of one candidate
// per row so that no two chosen candidates share a teacher, a single room or
// a group.
#include "tutorships/meeting_state.h"

namespace tutorships {

// Fills the pick bytes of the groups: 1 offered, 3 offered and preselected
// (its weekly classes fill its free cells), 0 not offered (no room for a
// row at the cell, or a group of the meeting itself).
void OfferMeetingGroups();
// How many rows the group needs at the cell (254: at its best blank cell).
int GroupMeetingCapacity(int group, int cell);
// 1 when some cell of the week is free for every element of the block or
// unit and blank in the group's grid.
int GroupSharesFreeCellWithItem(int item, int listKind, int group);
// Rebuilds the candidate lists of the chosen groups from the saved copies:
// units at the cell first, dominated candidates dropped, candidates that
// need an element of the meeting dropped, every candidate in the list of
// each chosen group it holds. Fills the row counts; returns the row count.
int BuildMeetingCandidateLists();
// Whether one candidate makes another unneeded: below 0 u replaces v, above
// 0 u is dropped, 0 both stay.
int CompareMeetingCandidates(int u, int v);
// Hides the candidates that cannot be taught at the cell (units with a cell
// only) and drops the row choices that pointed at them.
void MarkCompatibleCandidates(int cell, int ignoreOptions);
// 4 when a fixed unit placed on the day is incompatible with a member of the
// unit's chain, else 0.
int IncompatibleFixedOnDay(int unit, int day);
// RowOrder := the chosen groups in their display order, each repeated by
// its number of rows.
void LayRowsInGroupOrder();
// The same into RowGroup.
void BuildSelectedGroupList();
// RowOrder := RowGroup by ascending number of candidates, stable.
void SortMeetingRowsByCandidates();
// RowOrder sorted, and RowWork: the rows of the groups with rows to cover
// to search, the others needing nothing.
void PrepareRowsForSearch();
// The search over RowOrder; the caller set RowOrder, GroupRowsToCover and
// RowWork. Returns the rows of the best cover (RowCount when complete) with
// kSearchCancelled or kSearchSkipped.
int SearchMeetingCover();
// One search at the cell over the candidate lists rebuilt from the saved
// copies: the rows in the groups' order, the candidates that cannot be
// taught there hidden under the ignore options, the rows sorted, then the
// search. wholeGroups, when not empty, says per group whether all its rows
// at the cell are to be covered (else none); when empty the rows to cover
// stay as chosen. A cell where no group needs a row gives 0 rows of 0.
int SearchCoverAtCell(int cell, int ignoreOptions, const std::vector<bool>& wholeGroups);

// The first live index of the candidate in the group's list, -1 when absent.
int CandidateIndex(int group, int candidate);

}  // namespace tutorships

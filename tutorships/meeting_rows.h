#pragma once
// The rows of the meeting finder as the user edits them: a candidate chosen
// or dropped by hand, a candidate hidden, the elements the choices hold, the
// rows reordered with their choices, and the row order given to the groups'
// display order. RowChoice counts per row of RowGroup (the dialog's order).
namespace tutorships {

// The candidate word at a row's choice, 0 when the row has none.
int ChosenCandidate(int row);
// How many rows just before the row have the same group.
int RowIndexWithinGroup(int row);
// The index of the n-th visible candidate (1-based) of the group, -1 none.
int VisibleCandidateIndex(int group, int n);

// Clears the single rooms, teachers and groups of the candidate in the busy
// map.
void ReleaseCandidateElements(int candidate);
// The busy map and the chosen marks from the rows' choices; a row without a
// choice shows the candidate chosen for another row when that one also
// holds its group.
void RebuildMeetingBusyMap();
// The user's double click on the candidate at the index of the row's group
// list: a chosen candidate is dropped, another one is chosen in its place,
// and every other choice that shares an element with it is dropped.
void ChooseCandidate(int row, int index);
// Hides the candidate in every list that holds it; the choices of it go.
void HideCandidate(int candidate);
// "Ordenar": the rows by ascending number of candidates, or back in the
// groups' display order; each row keeps its choice. Returns the new place
// of the selected row.
int ReorderRows(bool sorted, int selectedRow);
// "Orden a Datos": the groups of the rows first, in row order, then the
// other groups in their display order.
void CopyRowOrderToGroupOrder();

}  // namespace tutorships

#pragma once
// Deleting an element of the open timetable: the model's deletion, and the
// row a deleted group had in the session map of the administration codes;
// merging an element into another, with the group's row.
namespace files {

// Deletes element n of the kind when it is used nowhere (model::DeleteElement)
// and, for a group, removes its row of the session map (the rows after it,
// the common row too, move up). 1 when deleted, 0 when refused.
int DeleteElementAndSessionRow(int kind, int n);

// Every reference to element a of the kind comes to name element b
// (model::ReplaceElementReferences); for groups b's row of the session map
// becomes a copy of a's.
void ReplaceElementAndSessionRow(int kind, int a, int b);

}  // namespace files

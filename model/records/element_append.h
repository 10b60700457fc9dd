#pragma once
// A new element at the end of its kind.
namespace model {

// Appends a zeroed record to the kind (groups before their extra records)
// whose abbreviation, name and code are blanks, its order slot at the end.
// Returns its number, or -1 after "No hay memoria" (nothing changed).
int AppendElementRecord(int kind);
// Takes the last element of the kind away again (groups: the extra records
// move back down).
void RemoveLastElementRecord(int kind);

}  // namespace model

#pragma once
// A new element at the end of its kind.
namespace model {

// Appends a zeroed record to the kind (groups before their extra records)
// whose abbreviation, name and code are blanks, its order slot at the end.
// Returns its number, or -1 after "No hay memoria" (nothing changed).
int AppendElementRecord(int kind);

}  // namespace model

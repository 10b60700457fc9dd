#pragma once
// The warning that an edited abbreviation repeats another element's, and
// the look for two elements of a kind with one abbreviation.
namespace editors {

// Warns (with "Cancelar" to stop) for every other element of the kind
// whose abbreviation equals the element's, or equals it but for the
// letter case; nothing for subjects.
void WarnDuplicateAbbreviation(int kind, int element);
// Whether two elements of the kind from the second on have one abbreviation
// (letter case aside).
bool HasRepeatedAbbreviations(int kind);

}  // namespace editors

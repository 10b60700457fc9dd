#pragma once
// "ElijaReuPref": before the trial places anything, the subjects likely to
// make it fail are reviewed with their preference marks, which the user can
// change on the spot: the meetings of units not fixed, or the subjects whose
// marks cover only part of a half-day.
namespace setup {

// captionId below 1: the meetings check, which marks the subjects of the
// meetings of valid units without fix code itself; else the caption's
// string, the subjects being those the caller marked in the element marks.
// 1 for "Aceptar" (the trial goes on), 0 for "Cancelar" (the listed
// subjects become selection 0 of the subjects; the marks changed stay).
int RunMeetingPreferences(int captionId);

// "ElijaProfRec": the teachers marked in the element marks reviewed with
// their marks. 1 for "Aceptar", -1 for "Cancelar" (the listed teachers
// become selection 0 of the teachers; the marks changed stay).
int RunTeacherRecessPreferences();

// Sets selection mark 0 of every element of the kind whose element mark has
// bit 1, and clears it on the others.
void SaveChoiceAsSelectionZero(int kind);

}  // namespace setup

#pragma once
// Subjects whose marks leave some class periods of a half-day free and
// others not: reviewed with the meeting preferences before a trial.
namespace setup {

// Marks with 2 (element marks of the subjects, the others cleared) each
// subject that a unit uses outside its meetings and whose marks, over the
// class cells of the morning or of the afternoon that are not recesses,
// are blank at some and set at others. True when a subject was marked.
bool FindSubjectsWithPartialPreferences();

}  // namespace setup

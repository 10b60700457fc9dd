#pragma once
// The option dialogs that the runs open before they start: Poner/Cambiar,
// the gap removal with refill and the preference reduction; and the report
// of the preferences that the reduction left unmet before and after.
#include <array>

namespace setup {

// The options of "Poner/Cambiar": the simple dialog with the stored
// parameter sets unless day-hour cells are marked, no unit is ever declared
// difficult or the user always wants the advanced one; the advanced dialog
// when the simple one was skipped or asked for it. -1 cancelled, 0 values
// kept without a run, 1 or more run. Clears the non-fixed placements when
// "Borrar horas NO fijas" was ticked and applies the teacher gap limits.
int RunPonerCambiarOptions();
// PideIndefPon alone, with the same results; "Cancelar" after changes asks
// whether to abandon them.
int RunPideIndefPon();

// Save choices of the two dialogs (the run stores its result minus 1).
constexpr int kSaveCancelled = 0;
constexpr int kSaveNone = 1;
constexpr int kSaveMinima = 2;   // "hor_min?.tod" ("hor_minf.tod" for the reduction)
constexpr int kSaveAll = 3;      // "Todos"

// PideArchivoIndef, the options of "Quitar huecos/Indefinido": the save mode
// 1 none, 2 the minima, 3 all, or 0 cancelled. Choosing a mode applies the
// teacher gap limits and takes the undo snapshot of the options.
int RunPideArchivoIndef();
// PideIndefQui, the options of "Quitar huecos con reponer": the save choice,
// or kSaveCancelled. "&Aceptar" applies the teacher gap limits and takes the
// undo snapshot of the options.
int RunPideIndefQui();
// PideIndefPre, the options of "Intentar reducir preferencias no
// respetadas": kSaveNone or kSaveMinima, or kSaveCancelled.
int RunPideIndefPre();

// PidePrefGrabarPC: the number of timetables Poner/Cambiar makes one after
// another and the order of the score codes in their result names; the
// number kept, or -1 cancelled.
int RunPidePrefGrabarPC();

// The preferences of each kind that the timetable leaves unmet, in the order
// of the report's rows.
constexpr int kUnmetPreferenceKinds = 21;
using UnmetPreferenceCounts = std::array<int, kUnmetPreferenceKinds>;
UnmetPreferenceCounts CountUnmetPreferenceKinds();
// PrefReduc: the counts before the run beside those of the timetable now.
void RunPrefReduc(const UnmetPreferenceCounts& before);

}  // namespace setup

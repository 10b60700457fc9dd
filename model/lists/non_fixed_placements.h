#pragma once
// Taking every placed unit without a fix code out of the week, before a run
// that places units afresh or an editor that starts from the fixed ones.
namespace model {

// How ClearNonFixedPlacements works: count only, ask first, or clear at once.
constexpr int kCountNonFixed = -1;
constexpr int kAskBeforeClearing = 0;
constexpr int kClearWithoutAsking = 1;

// kCountNonFixed: the number of valid placed units with a blank fix code.
// kAskBeforeClearing: 0 when there is none; else asks "¿Borrar las horas NO
// fijas de todas las unidades?" and "¿Está seguro?" and returns the last
// answer (Yes after clearing, No or Cancel with nothing changed).
// kClearWithoutAsking: clears them; returns their number.
int ClearNonFixedPlacements(int mode);

}  // namespace model

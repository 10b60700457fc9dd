#pragma once
// PideQuitPrefUnidad ("Preferencias de profesores a quitar"): which marks of
// the teachers' preferences go at the cells of which units; and the
// removal itself.
#include <cstdint>
#include <span>

#include "platform/types.h"

namespace units {

// The bits of the dialog's answer, one per box (600 + bit).
constexpr int kRemoveMarkQuestion = 1 << 0;  // " ? "
constexpr int kRemoveMarkBang = 1 << 1;      // " ! "
constexpr int kRemoveMarkN = 1 << 2;         // " N "
constexpr int kUnitsFixedJ = 1 << 3;
constexpr int kUnitsFixedF = 1 << 4;
constexpr int kUnitsFixedLowerF = 1 << 5;
constexpr int kUnitsNotFixed = 1 << 6;
constexpr int kScopeCursorUnit = 1 << 7;
constexpr int kScopeSelection = 1 << 8;

// The dialog: the mask of its nine boxes, -1 when cancelled. "Aceptar"
// stays greyed until a mark and a fix kind are both chosen.
int AskTeacherPreferencesToRemove(platform::WindowHandle owner);
// The marks the mask names in the preferences of the teachers of each
// placed valid unit whose fix kind it names, at the unit's cell: their
// number, and with apply they are cleared.
int RemoveTeacherPreferencesAtUnits(int mask, std::span<const int> units, bool apply);

}  // namespace units

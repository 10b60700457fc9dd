#pragma once
// "Cambiar formato...": the chains of a class regrouped into a typed format.
namespace units {

constexpr int kFormatNotChanged = -1;        // refused for the unit itself, or not a plain class
constexpr int kFormatRefusedForLinked = -2;  // a linked unit differs or is marked last

// Checks the unit's class (well formed, not split, no last marks, every
// linked unit with the unit's own entries, at most 252 units) with its error
// messages; then, when the class's units are as many as its format's
// sessions, asks the new format and regroups the units into it. 1 when the
// format was applied, 0 when the dialog was cancelled or the class's units
// are not as many as its sessions.
int ChangeUnitFormat(int unit);

}  // namespace units

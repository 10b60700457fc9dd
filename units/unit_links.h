#pragma once
// Links between units in the model: two units made incompatible or split
// (a relation word in each unit's relation record, kept in ascending order),
// the link removed again, the split days of a chain and the R mark
// ("Alt-Esc-Dis por asignaturas(R)") of a unit with its related units.

namespace units {

constexpr int kIncompatibleLink = 0;
constexpr int kSplitLink = 0x8000;

// Links the two units with the kind bit (incompatible or split). 1 linked;
// 0 nothing done (the same unit, already linked or split, or "Demasiadas
// incompatibilidades" when a record holds 255 relation words); -1 no memory.
// Two incompatible units placed on one day cannot stay: the chain of the one
// without fix code leaves its cells (the first unit's when both are fixed).
int LinkUnitPair(int a, int b, int kind);
// Removes the link between the two units (the first relation word of each
// record that names the other); nothing when they are not linked.
void UnlinkUnitPair(int a, int b);
// Writes the split-days value (0-3) into every unit of the unit's chain.
void SetChainSplitDays(int unit, int value);
// The R mark without questions: mode 1 sets it, 0 clears it, 2 inverts it,
// on the unit's chain and on the units linked to it that are not split.
// Invalid units and split units are left as they are.
void SetUnitRMark(int unit, int mode);

}  // namespace units

#pragma once
// Changes of unit chains and links that keep the chain rules: a chain is
// placed or unplaced as a whole, a chain change clears the chain's last
// marks, a link change clears the R marks of the units it touches.
namespace model {

// Takes every member of the unit's chain out of place (placement 0xFE, the
// header's marks kept) and clears their fix codes; the members are not
// marked changed.
void UnplaceUnitChain(int unit);
// Clears the last mark of every member of the unit's chain, marking each
// changed; the unit, or 49 when the walk was cut.
int ClearChainLastMarks(int unit);
// The R mark without questions: mode 1 sets it, 0 clears it, 2 inverts it,
// on the unit's chain and on the units linked to it that are not split.
// Invalid units and split units are left as they are.
void SetUnitRMark(int unit, int mode);
// The unit leaves its chain, which is taken out of place first; the chain
// loses its last marks and the unit its R mark.
void DetachUnitFromChain(int unit);
// Removes the incompatible or split link between the two units: the first
// relation word of each record that names the other; nothing when they
// are not linked.
void UnlinkUnitPair(int a, int b);

}  // namespace model

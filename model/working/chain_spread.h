#pragma once
// Whether the days on which a set of incompatible units stands meet the
// spread its subjects ask for, kept in UnitChainFlags bit 0x04, with the
// pause bit 0x08 of chains and the teacher gap-mode conflict trait 0x10.
namespace model {

void UpdateChainRunFlags(int unit, bool force);
// Spread test on a set of marked days: 1 met, 0 not met.
int IsSpreadMet(int mode, int dayMask);
// IsDaySpreadBroken: 1 when the placed unit and its related units break the
// spread of days of its subject (alternate or consecutive days) and the
// rule's word asks for it at level 2 ("essential").
int IsDaySpreadBroken(int unit);
// ClearResolvedUnitFlags: after a placement that broke nothing, clears the
// broken-rule flags that the unit's new cell has mended: the spread of days
// (UnitChainFlags 0x04; on the set when the rule is the unit's, on the unit
// when it is each subject's), the cut by a recess (0x08) and the teacher
// gap-mode conflict (UnitTraitFlags 0x10). It never sets them.
void ClearResolvedUnitFlags(int unit);

}  // namespace model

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

}  // namespace model

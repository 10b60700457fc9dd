#pragma once
// Changes of unit chains in the model: the "last" mark of a chain and two
// chains joined into one.
#include "model/lists/unit_chain_edits.h"

namespace units {

using model::ClearChainLastMarks;
using model::DetachUnitFromChain;
using model::UnplaceUnitChain;

// "Poner última": the unit becomes the last of its chain (its successor the
// first), or, when it was, the chain loses its last mark. 1 when the chain
// was taken out of place because the unit stood before its new first unit.
int ToggleChainLastMark(int unit);
// Makes b's chain follow a inside a's chain: one circle a, b, ..., a's old
// successor, ..., a. Both chains lose their fix codes, last marks and R
// marks. 0, with nothing changed, for an invalid unit, units already in one
// chain or incompatible, or a damaged chain of b; else 1. The caller
// confirms the join and takes the joined chain out of place.
int JoinUnitChains(int a, int b);
// Joins b's chain after a (JoinUnitChains), takes the joined chain out of
// place and drops the links its later members repeat; a split side keeps its
// split days over the whole chain (a's value first, else b's).
void JoinChainsAsConsecutive(int a, int b);
// "Horas en incompatibles": takes an undo snapshot, then takes the unit's
// chain and the chains of the units related to it (incompatible or split)
// out of place, asking "¿Poner a 0-0 unidad fija?" for each fixed one. 1
// when some unit was taken out of place; 0 for an invalid unit.
int UnplaceUnitWithRelated(int unit);

}  // namespace units

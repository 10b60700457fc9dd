#pragma once
// Taking every placed unit without a fix code out of the week, before a run
// that places units afresh or an editor that starts from the fixed ones. The
// questions before clearing belong to the window that offers it.
namespace model {

// The number of valid placed units with a blank fix code.
int CountNonFixedPlacements();
// Takes those units out of the week (placement bits to "not placed", the
// other bits of the header word kept) and marks the data modified when any
// was taken out. Returns their number.
int TakeOutNonFixedPlacements();

}  // namespace model

#pragma once
// "Ver seguidas, incompatibles y desdobles": the links overview of the
// cluster of a unit, where two units double-clicked one after the other are
// linked (PonerSegIncDesd asks how) or unlinked.
#include "platform/types.h"

namespace units {

constexpr int kJoinAsConsecutive = 100;
constexpr int kJoinAsIncompatible = 101;
constexpr int kJoinAsSplit = 102;

// The overview of the units tied to the unit. 1 when some link changed
// (the caller rebuilds its list), 0 when none did, -1 when the overview
// could not be built.
int OpenLinksOverview(platform::WindowHandle owner, int unit);
// PonerSegIncDesd: 100 consecutive, 101 incompatible, 102 split, -1 cancel.
int AskHowToJoinUnits(platform::WindowHandle owner, int first, int second);

}  // namespace units

#pragma once
// SelDesdSeguUnidades: the units incompatible with a base unit chosen as a
// set, or one unit chosen to follow it, to be split with it, or to stop
// being split with it.
#include <vector>

#include "platform/types.h"

namespace units {

constexpr int kPartnersIncompatible = 0;
constexpr int kPartnerConsecutive = 1;
constexpr int kPartnerSplit = 2;
constexpr int kPartnerUnsplit = 4;

// The dialog over the listed units (in list order) for the base unit: 1
// after an accepted change, 0 when cancelled. The caller repaints.
int OpenSelDesdSeguUnidades(platform::WindowHandle owner, int mode, int base, const std::vector<int>& units);

}  // namespace units

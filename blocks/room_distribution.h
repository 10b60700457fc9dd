#pragma once
// The distribution of rooms among the classes of the listed blocks (list
// kind 4) or units (list kind 6).
#include "platform/types.h"

namespace blocks {

// Asks the subjects, rooms and teachers whose classes are concerned and the
// rooms to give out (preset: the rooms marked in the ElementMarkArray, the
// ordinary ones also given out), then runs "RepartoAulas". 1 after the
// dialog ran; 0 when a choice was cancelled or no class is concerned. The
// marks stay in the ElementMarkArray.
int DistributeRooms(platform::WindowHandle owner, int listKind, bool preset);

}  // namespace blocks

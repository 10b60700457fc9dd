#pragma once
// The value dialogs that serve only the unit criteria: a number of
// consecutive hours or of elements with its comparison, and the position of
// a subject.
#include "platform/types.h"

namespace units {

// The comparison bits added to the number: "<=" and ">=" ("=" none).
constexpr int kAtMostComparison = 0x10000;
constexpr int kAtLeastComparison = 0x20000;

// PideHorasSeguidas: 1 to the periods per day (starting at 2) with its
// comparison bit, -1 when cancelled.
int AskConsecutiveHours(platform::WindowHandle owner);
// PideNumElementos: 1 to 20 (starting at 1) with its comparison bit, -1.
int AskElementCount(platform::WindowHandle owner);
// ElijaPosAsi: the position 0 to 13 (strings 12700 to 12713), -1.
int AskSubjectPosition(platform::WindowHandle owner);

}  // namespace units

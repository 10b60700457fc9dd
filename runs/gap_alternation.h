#pragma once
// The alternation of the two gap removers: Quitar huecos/Indefinido and
// Quitar huecos con reponer hand the timetable over to each other for as
// long as each ends by its time without a new minimum.
#include <map>
#include <string>

namespace runs {

// The gap removers' argument continuing an alternation.
constexpr int kContinuation = 1;

enum class GapRemover { kIndefinite, kRefill };

// Runs the first remover with the argument, then the other and the first in
// turn, each as a continuation (argument 1), until one returns 0.
void AlternateGapRemovers(GapRemover first, int argument);
// The tick count at which the alternation in progress began (0 none).
unsigned AlternationStart();
// The free names under which the runs of the alternation in progress write
// their result files, by the name asked for: shared by its runs, so that one
// command writes one file for a name. Null outside an alternation.
std::map<std::string, std::string>* AlternationResultNames();

}  // namespace runs

#pragma once
// "Horario en dos edificios...": the periods of the day reshaped so that the
// chosen groups (and rooms) of another building have a period of their own
// after every period in which they can have class.
#include <functional>

namespace setup {

// The work window is closed by the callback once the groups are chosen
// (false: it stayed open, and nothing is done).
void SplitIntoTwoBuildings(const std::function<bool()>& closeWorkWindow);

}  // namespace setup

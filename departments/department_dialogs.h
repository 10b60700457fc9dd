#pragma once
// The dialog that lists the notes the clean-up is about to remove.
#include <vector>

#include "platform/types.h"

namespace departments {

// "Notas borradas": duplicates 1 lists the earlier copies of notes with one
// key, 0 the notes no pair supports; one line per ordinal.
void ShowRemovedNotes(platform::WindowHandle owner, int duplicates, const std::vector<int>& ordinals);

}  // namespace departments

#pragma once
// The blocks or units chosen by a command written as comma-separated text,
// one line per block (kind 110) or unit (kind 126), as "Exportar..." writes
// the listed ones.
#include <vector>

#include "platform/types.h"

namespace files {

// The lines of the given blocks or units, in the given order, written after
// the save dialog of the kind: 1 when written.
int SaveRecordsText(platform::WindowHandle owner, int kind, std::vector<int> numbers);

}  // namespace files

#pragma once
// Whether the units of one group, room or teacher can be arranged into the
// days of the week at all, whatever the cells: their day formats (chains on
// one day, incompatible chains on different days) against the class cells
// each day offers. What cannot fit is put to the user as a question.
#include <cstdint>
#include <functional>
#include <vector>

namespace runs {

// The check's callers: "Comprobar formatos" outside a run, or "Probar
// horario" inside its run.
constexpr int kFormatCheckAlone = 0;
constexpr int kFormatCheckInRun = 1;

// kind 1 group, 2 room, 3 teacher; groupClasses as ClassifyGroupsByHalfDay
// fills it. Returns 1 when the user chose not to go on (then, for a week
// that cannot hold the formats, the element is the one selection to
// place), else 0. Multiple groups, multiple rooms, room 0 and teacher 0 are
// not checked.
int CheckElementFormats(int kind, int element, const std::vector<std::uint8_t>& groupClasses, int inRun);

// The poll asked before every step of the search: true to stop. Outside a
// run Escape stops with "Cancelado por el usuario"; inside a run the run's
// own poll decides. The check with a poll of the caller's choice:
using FormatPoll = std::function<bool()>;
FormatPoll FormatCheckPoll(int inRun);
int CheckElementFormatsPolled(int kind, int element, const std::vector<std::uint8_t>& groupClasses, FormatPoll poll);

}  // namespace runs

#pragma once
// The day boxes of the substitutions: the classes of one date to cover, as
// a ruled table to pin up, by periods (a row of blocks a period) or by
// columns (a column of blocks an absent teacher).
#include <cstdint>

#include "platform/types.h"

namespace substitutions {

// "Impresión recuadro sustituciones por columna" (RecuadroImpreSusHo), or
// without " por columna" with the short caption: the date (today for 0),
// the seven numbers and the four notes. The date chosen with its weekday,
// or 0.
std::uint32_t AskDayBoxSettings(platform::WindowHandle owner, std::uint32_t start, bool shortCaption);
// "Imprimir recuadro día..." (3309, by periods) and "Imprimir recuadro día
// columnas..." (3308): the dialog from the date given, the title and the
// printer, then the table.
void PrintDayBoxes(platform::WindowHandle owner, std::uint32_t start, bool byColumns);

}  // namespace substitutions

#pragma once
// "Fuentes de impresión...": the eight fonts a print with "Varias fuentes"
// draws its kinds of text in (general text, subjects, groups, rooms,
// teachers, footnotes, title, date), chosen one by one and kept with the
// timetable, or saved to and read from a ".fue" file.
#include "platform/types.h"

namespace print {

// The dialog FuentesImpresion: 1 when accepted, 0 when cancelled. A change
// kept marks the timetable changed; "Cancelar" after a change asks whether
// to abandon it.
int RunPrintFontsDialog(platform::WindowHandle owner);

}  // namespace print

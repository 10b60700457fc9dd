#pragma once
// "Salida DBF" of the timetable and listing option sheets: the question
// "¿Escribir caracteres OEM?", the file dialog, then the table written by
// the file layer.
#include "platform/types.h"
#include "print/timetable_page_run.h"

namespace print {

// "¿Escribir caracteres OEM?", then the file dialog that writes the table of
// the data kind; nothing is created when the question is cancelled. True
// when the file was written.
bool ChooseDbfOutputFile(platform::WindowHandle owner, int kind);
// The timetables the run chose, as a table (data kind 72), then the notice
// naming the chosen elements left out.
void WriteTimetablesAsDbf(platform::WindowHandle owner, TimetablePageRun& run);
// The listing of the working values (data kind 88).
void WriteListingsAsDbf(platform::WindowHandle owner);

}  // namespace print

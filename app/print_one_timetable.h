#pragma once
// "Impresion de un horario...": twenty kinds of printed timetable in one
// list, each with how many times it was printed while the list was open.

namespace app {

constexpr int kPrintKindRows = 20;

// Command 1008.
void PrintOneTimetableCommand();

// The number a row shows: its prints that ended well while the list was open.
int PrintedCount(int row);

}  // namespace app

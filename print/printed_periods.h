#pragma once
// Which chosen periods an element's timetable prints, and which chosen
// elements print anything at all: an element prints a period where it has
// a class for output on a chosen day (of the chosen hour types, when the
// print asks for them), and a period without a class when the print shows
// blank periods of its kind (compatible or incompatible with the printed
// ones).
namespace print {

// Sets the printed, compatible and incompatible bits of the chosen periods
// for the element's timetable (PrintState().dayPeriods) and returns the
// number of period rows it prints, which becomes the periods count.
int MarkPrintedPeriods(int kind, int element);
// With "Imprimir sólo los que tengan clase" or an hour-type choice, takes
// the output mark off each chosen element without a class in the chosen
// days and periods; shows "No hay elementos que imprimir" when none is
// left. Returns the number left.
int CountElementsWithClasses(int kind);
// In a room timetable print (not of free cells) with "Aulas equivalentes
// como una", takes the output mark off the other rooms of the room's ring of
// equivalent rooms, so that the ring prints once.
void UnmarkEquivalentRooms(int room);

}  // namespace print

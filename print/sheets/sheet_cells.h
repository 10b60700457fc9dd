#pragma once
// The classes of an element in one period of an attendance sheet, each as
// the items it shows in order (the subject, the teacher, the room, the
// groups, less the sheet's own kind), chosen as the printed timetables
// choose them: the output filters, the carried teachers and rooms, the
// member rows of a multiple group or room.
#include <vector>

namespace print {

struct SheetItem {
  int kind = 0;
  int element = 0;
};
using SheetClass = std::vector<SheetItem>;

struct SheetClassOptions {
  bool roomPerEntry = false;    // "Varios profesores aula"
  bool previousTeacher = false; // "Sin Profesor, tomar anterior"
  bool multipleGroups = false;  // "Imprimir grupos múltiples"
  bool oneTimetable = false;    // subjects: every chosen subject on one sheet
};

// Over a built working timetable.
std::vector<SheetClass> SheetCellClasses(int kind, int element, int day, int period, const SheetClassOptions& options);
// Whether the element has a class for output in a chosen period of the day.
bool ElementHasClassOnDay(int kind, int element, int day);

}  // namespace print

#pragma once
// Printed timetables and data lists.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/types.h"
#include "print/forms.h"
#include "print/print_fonts.h"

namespace print {

// A report of plain lines: the title dialog with the title string, the
// printer set-up, then the lines the body prints (it returns false to stop).
void PrintLineReport(platform::WindowHandle owner, int titleId, const std::function<bool()>& body);

// "Listado de profesores" of the rooms of the teachers: one line per
// teacher with its number of rooms, its extra rooms (-1: none printed) and
// each room it uses with the count.
struct TeacherRoomsLine {
  int teacher = 0;
  int rooms = 0;
  int extra = -1;
  std::vector<std::pair<int, int>> uses;  // room, count
};
void PrintTeacherRooms(platform::WindowHandle owner, const std::vector<TeacherRoomsLine>& lines);

// An element's abbreviation and name as printed (trailing blanks removed).
std::string PrintedAbbreviation(int kind, int element);
std::string PrintedName(int kind, int element);

// Print kinds of the timetables: subjects (0), groups (1), rooms (2),
// teachers (3); free groups (9), rooms (10) and teachers (11).
constexpr int kFreeGroupsPrint = 9;
constexpr int kFreeTeachersPrint = 11;
// The command of the menus and of "Imprimir horario": builds the working
// timetable, runs the print with the element selection and releases what it
// built.
void PrintTimetablesCommand(platform::WindowHandle owner, int printKind);
// The print itself over a built working timetable. Mode -2 opens the
// element selection first; -1 prints the elements already chosen in the
// mark array; n >= 0 prints only element n (the views' current element).
constexpr int kChooseTimetables = -2;
constexpr int kChosenTimetables = -1;
void RunTimetablePrint(platform::WindowHandle owner, int printKind, int mode);

// The small timetables of groups (1), rooms (2) or teachers (3), many to a
// page: the command of the menus builds the working timetable, runs the
// print with the element selection and releases what it built; the runner
// works over a built working timetable (mode below 0: the elements already
// chosen in the mark array, without the selection dialog).
void PrintSmallTimetablesCommand(platform::WindowHandle owner, int kind);
void RunSmallTimetablePrint(platform::WindowHandle owner, int kind, int mode);

// The listings of groups (1), rooms (2) or teachers (3) by day (mode 0), by
// period (1) or by day and period (2): the command of the menus and of
// "Imprimir horario" builds the working timetable, runs the listing and
// releases what it built; the run itself (element selection, "ListadoImpreHor",
// title and printer, pages) goes over a built working timetable in the mode
// used last, and returns the option sheet's last answer.
void PrintListingsCommand(platform::WindowHandle owner, int kind, int mode);
int RunListingPrint(platform::WindowHandle owner, int kind);

// "Por asignaturas de": the timetables by subject of groups (1), rooms (2)
// or teachers (3), each element's classes grouped by subject, printed or
// written as an HTML page or a dBASE table; the command builds the working
// timetable and releases it. The writers of the two files are registered
// at start-up.
void PrintTimetablesBySubject(platform::WindowHandle owner, int kind);
void RegisterBySubjectWriters();

// The print options of the block and unit lists ("PideImpBloUni").
constexpr std::uint8_t kListOnlyRelated = 0x01;          // "Imprimir sólo los elementos relacionados con el seleccionado"
constexpr std::uint8_t kListRoomForSeveral = 0x02;       // "Varios profesores a un aula"
constexpr std::uint8_t kListTakePreviousTeacher = 0x04;  // "Sin Profesor, tomar el anterior"
constexpr std::uint8_t kListNoNumber = 0x08;             // "No imprimir número de unidad" (de bloque)
constexpr std::uint8_t kListNoCell = 0x10;               // "No imprimir día-hora" (días comunes)
constexpr std::uint8_t kListPageByCondition = 0x20;      // "Cambiar página al cambiar condición"
// What the list prints: the options, the window's display choices, and the
// element of the selection's first criterion for kListOnlyRelated.
struct BlockUnitListOptions {
  std::uint8_t bits = 0;
  bool roomsHidden = false;
  bool relationsHidden = false;
  int relatedKind = -1;  // 0-3, -1 none
  int relatedElement = -1;
};
// "Listado de bloques" of the blocks in the order given ("No hay bloques"
// when there are none) and "Listado de unidades" of the units ("No hay
// unidades" when there are none): the title, the printer, then the pages.
void PrintBlockListCommand(platform::WindowHandle owner, const std::vector<int>& blocks, const BlockUnitListOptions& options);
void PrintUnitListCommand(platform::WindowHandle owner, const std::vector<int>& units, const BlockUnitListOptions& options);
// "Imprimir selección..." of the blocks and of the units: the blocks or units
// of the active selection under its description and totals, repeated for
// each value of its last criteria stepped as an odometer while no more than
// `conditions` of them change and the values are new (a new page for each
// with kListPageByCondition); the units' print also ends when the first
// criterion wraps. The criterion values are put back at the end.
void PrintBlockSelection(platform::WindowHandle owner, int conditions, const BlockUnitListOptions& options);
void PrintUnitSelection(platform::WindowHandle owner, int conditions, const BlockUnitListOptions& options);
// The class-teacher list from the teachers' class lists: for mode 0 every
// subject with its teachers ("Listado de Profesores de las asignaturas"),
// for mode 3 every teacher with its subjects and weekly hours ("Listado de
// Clases de los profesores").
constexpr int kClassTeacherSubjects = 0;
constexpr int kClassTeacherTeachers = 3;
void PrintClassTeacherListCommand(platform::WindowHandle owner, int mode);

// "Listados datos horarios...": the data listing of the blocks (source 4)
// or units (source 6) given, in their order; and the writer of its text
// file, registered at start-up.
constexpr int kDataListingBlocks = 4;
constexpr int kDataListingUnits = 6;
void RunDataListingPrint(platform::WindowHandle owner, int source, std::span<const int> numbers);
// The same over the first `count` records of a window's list, under the
// command kind whose tables are released afterwards.
void RunListedDataListing(platform::WindowHandle owner, int source, int commandKind, std::span<const std::uint16_t> list, int count);
void RegisterDataListingText();

// "Partes": the attendance sheets of a kind (0-3), printed or as one HTML
// document; the command builds the working timetable and releases it. The
// writer of the document is registered at start-up.
void AttendanceSheetsCommand(platform::WindowHandle owner, int kind);
void RegisterAttendanceSheetsHtml();
// "Evaluaciones...": the evaluation sheets of the chosen groups from the
// units of the parked units selection, printed or as one HTML document
// whose writer is registered at start-up.
void EvaluationSheetsCommand(platform::WindowHandle owner);
void RegisterEvaluationSheetsHtml();

// The data list of a kind (the main menu's print of the data): the columns
// chosen in "EligeImpresionDatos", the elements, the title and the printer,
// then one line per element and one per further tutor or tutored group.
void PrintDataListCommand(platform::WindowHandle owner, int kind);

// A column of the data window's field table: the field code (0 the
// element's number, 10 the running number of the printed element), its
// 5-character heading (code page 1252) and the name the legend gives it.
struct FieldTableColumn {
  int code = 0;
  std::string heading;
  std::string legend;  // UTF-8
};
// Prints the table of the columns for the elements (in the order given) on
// the printer that is set up, with the headings on every page and the
// legend "Siglas:" after the last element.
void PrintElementFieldTable(platform::WindowHandle owner, int kind, const std::vector<FieldTableColumn>& columns,
                            const std::vector<int>& elements);

}  // namespace print

#pragma once
// The interchange with the school-administration systems: the code tables of
// the active code set (opened, found again when their folder moved, checked
// and read), the codes caption of the status lines and tips, the code lists
// with their search, the wrong-code search of the data windows, the code
// pool dialog and the typed code of a period.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/types.h"

namespace interchange {

// Registers the codes caption with the window kit and the editing of a
// period's code with the hours page (at start-up).
void RegisterInterchangeNotifications();
// Registers the readers of the Séneca and Rayuela exports (data kinds 74
// and 122) with the common reader.
void RegisterSenecaImports();
// Registers the reader of the ITACA export (data kind 154).
void RegisterItacaImport();
// Register the readers of the Delphos export (data kind 90), of the SAGA
// export (106) and of the SICE set of text files (76).
void RegisterDelphosImport();
void RegisterSagaImport();
void RegisterSiceImport();
// Registers the readers of the timetables exported by Séneca and ITACA
// (data kinds 202 and 218).
void RegisterTimetableReaders();

// The readers of a timetable exported by Séneca or ITACA: the n bytes of
// the file, followed by at least 256 zero bytes. Every session becomes a
// unit appended after the last one, placed when its day and period are
// found; the Séneca reader asks first whether to make the elements, courses
// and periods it does not find. They tell the user what went wrong.
struct TimetableReading {
  bool cancelled = false;  // the user ended the reading
  int skipped = 0;         // sessions read that name no subject: no unit
};
TimetableReading ImportSenecaTimetable(const std::uint8_t* text, std::size_t n);
TimetableReading ImportItacaTimetable(const std::uint8_t* text, std::size_t n);
// "Importar horario de Séneca..." (system 0) and "Importar horario de
// ITACA..." (system 5): the file chosen and read into units, the undo step
// taken before the reading and the data marked changed after it. A reading
// that the user ended, or that found no session ("No parece un archivo de
// exportación de ..."), puts the school and its modified flags back. 1 when
// a file was read.
int ImportTimetableFile(platform::WindowHandle owner, int system);
// Registers the writers of the XML documents of the data and the timetable.
void RegisterXmlExports();

// "Exportación general xml...": the data and, on request, the timetables
// of the element kinds as one ISO-8859-1 document.
void ExportGeneralXml();
// "Exportar xml para Gestin...": the placed timetable as periods, rooms,
// subjects, teachers, classes and lessons for school-management products.
void ExportTimetableXml();
// "Exportar xml para Totedu...": the chosen groups' timetable as the
// "importdb" database document.
void ExportImportdbXml();

// When the codes are active, appends to the text the separator (a line feed
// only after a non-empty text; any other separator between blanks), then
// "Códigos ", the system's name and the base name in small letters. Returns
// the text's length.
int AppendCodesCaption(std::string& text, char separator);

// Opens a table of the active code set for reading. A missing table (other
// than the groups' courses) is reported and the user may pick its new folder
// (the base name follows it) or drop the reference to the code set. The
// owner of the file dialog defaults to the work window or the main window.
platform::FileHandle OpenCodeTableFile(int index, platform::WindowHandle owner = platform::kNoWindow);
// "Longitud no requerida de archivo" with the table's file name.
void ReportCodeTableLength(int index);
// The largest code table read; a larger one is refused before it is read.
constexpr std::int64_t kLargestCodeTable = std::int64_t{64} << 20;
// The records of a table whose size must be a whole number of records;
// with mustHaveRecords an empty table is refused too. Nothing, after the
// message, when the table cannot be opened or read or its length is wrong.
std::optional<std::vector<std::uint8_t>> ReadCodeTable(int index, int recordLength, bool mustHaveRecords,
                                                       platform::WindowHandle owner = platform::kNoWindow);
// The Séneca periods table, whose records are 101 bytes long when the first
// one ends with a line feed at byte 100, else 143; never empty.
std::optional<std::vector<std::uint8_t>> ReadSenecaPeriodTable(int& recordLength,
                                                               platform::WindowHandle owner = platform::kNoWindow);
int SenecaPeriodRecordLength(const std::vector<std::uint8_t>& table);

// The display position of the next element of the kind, after start and
// wrapping, whose code is not in the active system's code tables: -1 when
// none is wrong, -2 when no system's codes are active or a table failed
// (already reported).
int FindWrongCode(int kind, int start);

// The code pool dialog for an element of the kind: the chosen pool index,
// or -1.
int RunCodePoolDialog(platform::WindowHandle owner, int kind, int element);
// Whether the current element may take a code from the pool: not the fixed
// first room or teacher.
bool CodePoolElementEditable(int kind, int element);

// "Cursos": the course table edited in its dialog over the current work
// window. 1 when the courses changed (the modified flags then carry it).
int EditCourses();
// With delta non-zero adds delta to every course link of subjects and groups
// at or above the course; with delta 0 tells who uses the course: 0 a
// subject (looked at first), 1 a group, -1 none.
int ShiftCourseLinks(int course, int delta);

// The code dialogs ("Elija código de ") of the active system for an element
// of a kind (element after element by the data window's code button), for
// a course (Séneca and Rayuela) and for a period of the day (0-based; not
// SAGA, whose period codes are typed). 1 when a code was stored or the
// element skipped, -1 cancelled, 0 when no system's tables serve or a table
// could not be read (reported); the period's dialog also gives
// kCodeDialogEdit ("Editar": the typed code is wanted) and
// kCodeDialogAssignedAll.
constexpr int kCodeDialogEdit = 10;
constexpr int kCodeDialogAssignedAll = 2;
int RunElementCodeDialog(platform::WindowHandle owner, int kind, int element);
int RunCourseCodeDialog(platform::WindowHandle owner, int course);
int RunPeriodCodeDialog(platform::WindowHandle owner, int period);
// By system: Séneca and Rayuela share their dialog, which Delphos shows
// with its own codes.
int RunSenecaCodeDialog(platform::WindowHandle owner, int kind, int element);
int RunDelphosCodeDialog(platform::WindowHandle owner, int kind, int element);
int RunSagaCodeDialog(platform::WindowHandle owner, int kind, int element);
int RunSiceCodeDialog(platform::WindowHandle owner, int kind, int element);
int RunSicePeriodCodeDialog(platform::WindowHandle owner, int period);

// "Elija curso de ": the course of an element of the kind (-1: no element
// named in the caption), the initial course selected ("Sin curso" when
// negative). The course chosen, -1 for "Sin curso", -2 when cancelled.
int RunElijaCurso(platform::WindowHandle owner, int kind, int element, int course);

// The ITACA code of an element ("Elija código de ", CodigoDatItaca) from
// its kind's table of the code set: 1 stored or skipped, -1 cancelled, 0
// when the ITACA codes are not active or the table could not be read
// (reported).
int ChooseItacaElementCode(platform::WindowHandle owner, int kind, int element);

// The display position of the next element of the kind after `after`
// (wrapping) whose code is not in the ITACA code table of its kind (a
// subject with its course; a group whose course the groups' courses do not
// list). With `notice` set, such a group is passed over after "Hay grupos
// con curso distinto..." the first time (the flag then cleared). -1 when
// none, -2 when the ITACA codes are not active or a table failed.
int FindElementWithWrongCode(int kind, int after, bool* notice);

// The ITACA sessions of the cells: from the hours dialog (its code column
// shown) period by period from the period `start`, or from the groups' data
// window group by group from the group `start` (-1 none). 1 when it ran, 0
// when the ITACA codes are not active.
int LoadItacaSessionTable(platform::WindowHandle owner, bool fromGroupsWindow, int start);

// The typed code of a period (0-based): 1 when stored, 0 when cancelled.
int RunPeriodCodeEdit(platform::WindowHandle owner, int period);
// A period's code cell of the hours page: with ITACA codes the sessions of
// the period's cells; with SAGA codes the typed code; with the other systems
// the code chosen from the periods table ("Editar" types it, and the codes
// given to every period of the same interval show in every row). What the
// page redraws (setup::kRedrawPeriodCode, setup::kRedrawCodeColumn).
int EditPeriodCodeFromHoursPage(platform::WindowHandle page, int period);

}  // namespace interchange

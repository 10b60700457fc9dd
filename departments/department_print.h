#pragma once
// The department print and its hours variant: the rows it walks, the texts
// the user edits for it, the dialog that asks for them and the layout.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/types.h"

namespace departments {

constexpr int kStrDepartmentPrintTitle = 4927;  // "Impresión reparto departamentos"
constexpr int kStrTeacherPrintTitle = 4928;     // "Impresión reparto profesores"
constexpr int kStrHoursPrintTitle = 4952;       // "Impresión horas departamentos"
constexpr int kDepartmentPrintCommand = 2561;
constexpr int kHoursPrintCommand = 2579;
constexpr int kPrintStringCount = 6;
constexpr std::size_t kPrintStringLimit = 79;
// Byte 74 of the program preferences: the options of the distribution's prints.
constexpr int kPrefPrintBits = 74;
constexpr std::uint8_t kTitleNotesBit = 0x08;        // "Imprimir notas" of the title dialog
constexpr std::uint8_t kDepartmentNotesBit = 0x20;   // "Imprimir notas" of the department print
constexpr std::uint8_t kPagePerDepartmentBit = 0x40;  // "Cambiar página al cambiar departamento"

using PrintStrings = std::array<std::string, kPrintStringCount>;

struct DepartmentPrintTables {
  std::vector<std::int16_t> rows;  // the row keys the print walks
  // The counters of a print run from the main menu (the window's otherwise).
  model::DistributionScratch ownScratch;
  model::DistributionScratch* scratch = nullptr;
  int titleId = kStrDepartmentPrintTitle;
  // The texts of each title as last accepted in the dialog: offered again
  // for the rest of the run.
  std::map<int, PrintStrings> kept;
};
DepartmentPrintTables& DepartmentPrint();

// Whether the hours variant is asked for (bit 26 of the program flags).
bool HoursPrint();
// The texts of the title, the defaults until the dialog accepted some.
PrintStrings& PrintStringsOf(int titleId);

// PideImpReparto or PideImpHorReparto: 1 "Salida HTML", 0 print, -1 cancel.
int AskDepartmentPrintStrings(platform::WindowHandle owner, int titleId);
// Prints the rows of DepartmentPrint() under the title dialog's choices.
void LayoutDepartmentPrint(platform::WindowHandle owner);
// The dialog, the title, the printer set up until the page holds the print,
// then the layout.
void RunDepartmentPrint(platform::WindowHandle owner, int titleId);
// The general print of a grid of the window: its rows as the department
// print walks them.
void PrintGridAsDepartmentPrint(platform::WindowHandle list, int titleId);

}  // namespace departments

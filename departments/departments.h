#pragma once
// The department distribution: the window "Reparto de asignaturas por
// departamentos" (main-menu command 2503) and the counting services that the
// distribution's pages and prints share.
#include "model/lists/distribution_notes.h"
#include "model/lists/distribution_table.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace departments {

// Opens the window; 1 when it is open afterwards, 0 when it could not be made.
int OpenDistributionWindow();
// Closes it when it is open.
void CloseDistributionWindow();
platform::WindowHandle DistributionWindowHandle();
// The distribution table holds pairs.
bool DistributionTableUsed();

// The counters of the distribution, by the names its department page uses.
using model::DepartmentAssignedHours;
using model::DepartmentTeacherHours;
using model::DepartmentUnassignedHours;
using model::FindFirstPair;
using model::FindNote;
using model::LevelRowCounts;
using model::TeacherAssignedHours;
inline int DepartmentTotalHours(int department) { return model::DepartmentHours(department); }
inline int FindFirstDistributionPair(int owner, int subjectPosition) {
  return model::FindFirstPair(static_cast<std::uint16_t>(owner), subjectPosition);
}
inline int FindDistributionNote(int owner, int item) { return model::FindNote(owner, item); }
// The note's text as its print line shows it, without the code columns.
inline std::string BuildDistributionNoteText(int offset) {
  const std::string line = model::FormatNoteLine(offset);
  return line.size() > 12 ? line.substr(12) : std::string();
}
inline int DepartmentLevelTotals(int department, int level, model::DistributionScratch& scratch, int* totals) {
  return model::LevelRowCounts(department, level, scratch, totals);
}

// ---- The department print (main-menu commands 2561 and 2579): every
// department with its levels, teachers and totals, under the dialog
// "Cadenas a imprimir". This bit of the program flags asks for its hours
// variant.
constexpr std::uint32_t kHoursPrintFlag = 1u << 26;
void PrintDistributionCommand();
// The rows the last department print walked (heading 600 + d, level
// 512 + l, teacher index, total 700 + d, teachers' total 800 + d), and
// whether they hold the heading of a department.
const std::vector<std::int16_t>& DepartmentPrintList();
bool IsDepartmentInPrintList(int department);
// Its texts: title, "Total: ", the two legends or the four hours headings.
const std::array<std::string, 6>& DistributionPrintStrings();
// Frees the rows and counters of a print run from the main menu.
void ReleaseDistributionPrintTables();

// "Elija departamento" / "Elija departamentos": arg -2 the set of departments
// without teachers, -3 one department with "Poner el departamento elegido
// como el que imparte las asignaturas", -4 the highlighted department, any
// other value one department with arg preselected. Returns the department
// (+128 when the mode's box is ticked) or -1; the set mode returns 1 after
// "Aceptar".
int ChooseDistributionDepartment(int arg);
// "Elija tabla color": the chosen table 0..3, or -1.
int ChooseDistributionColourTable(int current);

}  // namespace departments

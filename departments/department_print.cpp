// The department print: from the main menu over every department (its own
// counters and row list, released with the command's tables), from the
// distribution window over the rows of a grid, and the run they share
// (dialog, title, printer, layout).
#include "departments/department_print.h"
#include "departments/distribution_html.h"

#include <algorithm>

#include "departments/departments.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_print_lines.h"
#include "departments/distribution_window_state.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "print/command_tables.h"
#include "print/html_output.h"
#include "print/title_step.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace departments {
namespace {

// Builds a list of row keys, then takes it through one shared run that asks for texts, handles the
// title, sets up the printer and lays out the pages. The main menu command computes rows and
// counters of its own, while the grid print borrows the window's counters and copies the keys of a
// list. Both leave rows and scratch pointer in the shared print tables before the run starts,
// because the run receives only the owner and the title.
constexpr int kDepartmentPrintChars = 60;
constexpr int kHoursPrintChars = 72;
constexpr int kDepartmentPrintFonts = 19;
constexpr int kDepartmentPrintReportBit = 1;
constexpr int kPrintAsHtml = 1;

// Keys are narrowed to 16 bits, so each row base plus its number must fit in that range.
void AddPrintRow(std::vector<std::int16_t>& rows, int key) { rows.push_back(static_cast<std::int16_t>(key)); }

// Every department from 0 to 62 with its heading, the levels of its pairs
// and its total when it has pairs, its teachers in display order, and its
// teachers' total when anything was added. The levels run to 63, the level
// of a subject whose level was never set, as in the window's grid.
std::vector<std::int16_t> AllDepartmentRows() {
  std::vector<std::uint64_t> levels(model::kDepartmentSlots, 0);
  std::vector<bool> hasPairs(model::kDepartmentSlots, false);
  const int subjects = model::ElementCount(model::kCountSubjects);
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const int d = model::OwnerDepartment(model::PairOwner(i));
    const int s = model::PairSubject(i);
    if (d >= model::kNoDepartment || s >= subjects) continue;
    hasPairs[static_cast<std::size_t>(d)] = true;
    // A department's levels are gathered as bits, which removes duplicates and sorts them: levels
    // 1, 3 and 3 give 2 + 8 = 10, hence two level rows. The mask keeps the shift below 64.
    levels[static_cast<std::size_t>(d)] |= std::uint64_t{1} << (model::GetSubjectLevel(s) & 63);
  }
  std::vector<std::int16_t> rows;
  for (int d = 0; d < model::kNoDepartment; ++d) {
    // Comparing with this size later tells whether the department has added rows: it gives a
    // heading to one with teachers but no pairs, and no rows to one with neither.
    const std::size_t before = rows.size();
    if (hasPairs[static_cast<std::size_t>(d)]) {
      AddPrintRow(rows, kHeadingRowBase + d);
      for (int level = 0; level < model::kDepartmentSlots; ++level) {
        if ((levels[static_cast<std::size_t>(d)] >> level) & 1) AddPrintRow(rows, kLevelRowBase + level);
      }
      AddPrintRow(rows, kTotalRowBase + d);
    }
    // Position 0 is skipped; the teachers of the order start at 1.
    for (int position = 1; position < model::ElementCount(model::kCountTeachers); ++position) {
      const int t = model::ElementAtOrderPosition(model::kTeachers, position);
      if (model::GetTeacherLevel(t) != d) continue;
      if (rows.size() == before) AddPrintRow(rows, kHeadingRowBase + d);
      AddPrintRow(rows, t);
    }
    if (rows.size() != before) AddPrintRow(rows, kTeachersTotalRowBase + d);
  }
  return rows;
}

}  // namespace

DepartmentPrintTables& DepartmentPrint() {
  static DepartmentPrintTables tables;
  return tables;
}

bool HoursPrint() { return (services::ShellState().programFlags & kHoursPrintFlag) != 0; }

// A department counts as listed when its heading row is there; its teacher rows alone do not
// count.
bool IsDepartmentInPrintList(int department) {
  const auto& rows = DepartmentPrint().rows;
  return std::find(rows.begin(), rows.end(), kHeadingRowBase + department) != rows.end();
}

const std::vector<std::int16_t>& DepartmentPrintList() { return DepartmentPrint().rows; }

const std::array<std::string, 6>& DistributionPrintStrings() { return PrintStringsOf(DepartmentPrint().titleId); }

// Assigning empty values frees the memory. The title and the accepted texts stay for the next
// print.
void ReleaseDistributionPrintTables() {
  DepartmentPrintTables& tables = DepartmentPrint();
  tables.rows = {};
  tables.ownScratch = {};
  tables.scratch = nullptr;
}

void RunDepartmentPrint(platform::WindowHandle owner, int titleId) {
  services::ShellStateData& shell = services::ShellState();
  shell.currentCommandId = HoursPrint() ? kHoursPrintCommand : kDepartmentPrintCommand;
  // Must come before the dialog, whose defaults button sets a flag here that the print still
  // needs.
  services::PrintEngine().requestFlags = 0;
  DepartmentPrint().titleId = titleId;
  const int answer = AskDepartmentPrintStrings(owner, titleId);
  if (answer == kPrintAsHtml) ExportDistributionHtml(owner, titleId);
  // Only 0 goes on to the printer: 1 has just been exported as HTML, and -1 was cancelled.
  if (answer != 0) return;
  if (print::RunTitleStep(owner, titleId, kDepartmentPrintReportBit, platform::Utf8From1252(PrintStringsOf(titleId)[0])) == 0) return;
  // Read after the dialog, which may have changed this option.
  const bool pagePerDepartment = (services::pref::Byte(kPrefPrintBits) & kPagePerDepartmentBit) != 0;
  if (!SetUpDistributionPrinter(owner, HoursPrint() ? kHoursPrintChars : kDepartmentPrintChars, kDepartmentPrintFonts,
                                !pagePerDepartment)) {
    return;
  }
  LayoutDepartmentPrint(owner);
  // Reached only when the set-up succeeded, so each successful set-up is paired with one release.
  services::ReleasePrinter();
}

// Clears what an earlier command left and registers its own release before filling the tables. The
// rows use the counters prepared here, so the scratch pointer must be set before the run.
void PrintDistributionCommand() {
  DepartmentPrintTables& tables = DepartmentPrint();
  print::ReleaseCommandTables();
  print::RecordCommandWithTables(print::kDistributionCommand, ReleaseDistributionPrintTables);
  PrepareDistributionData(tables.ownScratch);
  tables.scratch = &tables.ownScratch;
  tables.rows = AllDepartmentRows();
  RunDepartmentPrint(services::ShellState().mainWindow, HoursPrint() ? kStrHoursPrintTitle : kStrDepartmentPrintTitle);
  print::ReleaseCommandTables();
}

void PrintGridAsDepartmentPrint(platform::WindowHandle list, int titleId) {
  DepartmentPrintTables& tables = DepartmentPrint();
  tables.rows.clear();
  for (int row = 0; row < platform::ListCount(list); ++row) AddPrintRow(tables.rows, RowKeyAt(list, row).key);
  // The window owns these counters; they must stay alive until the run returns.
  tables.scratch = &DistributionWindow().scratch;
  RunDepartmentPrint(DistributionWindow().window, titleId);
}

}  // namespace departments

// The prints of the distribution window's "Archivo" menu and of the notes
// dialog: each runs the title dialog and the printer set-up (with the font
// check) and then its layout; the department totals and the notes are laid
// out here, the grids in distribution_grid_prints.cpp.
#include "departments/distribution_prints.h"

#include <functional>
#include <string>

#include "departments/department_print.h"
#include "departments/distribution_grid_prints.h"
#include "departments/distribution_note_places.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_print_lines.h"
#include "departments/distribution_texts.h"
#include "departments/notes_dialogs.h"
#include "model/model.h"
#include "platform/controls.h"
#include "print/title_step.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/print_document_name.h"

namespace departments {
namespace {

constexpr int kGridPrintChars = 60;
constexpr int kGridPrintReportBit = 1;
constexpr int kNotesHelpCommand = 31160;
constexpr int kStrTotalsTitle = 4893;        // "Depto:Horas-Sobran"
constexpr int kStrForeignDocument = 4917;    // "Asig. varios departamentos"
constexpr int kStrNoDepartmentTitle = 4923;  // "Departamentos sin profesor"
constexpr int kStrNotesTitle = 4252;         // "Notas:"
constexpr int kFontsGeneral = 1;
constexpr int kFontsSubjects = 3;
constexpr int kFontsGrid = 19;

// The commands below fill this by position, so a field added or moved here changes the meaning of
// their braces. A helpCommand left out falls back to kOpenDistributionCommand.
struct PanePrint {
  int titleId = 0;
  int fonts = kFontsGeneral;
  bool lowerBottom = true;
  int documentId = 0;
  bool pageNumbers = true;
  int helpCommand = kOpenDistributionCommand;
};

// Runs one print from dialogs to release. The command id stands only while the print runs and is
// cleared on every path, cancelled or not. The && keeps the printer set-up from starting when the
// title step returns 0, and ReleasePrinter is reached only after a set-up that succeeded. The
// layout returns true to stop the job.
void RunPanePrint(platform::WindowHandle owner, const PanePrint& p, const std::function<bool()>& layout) {
  services::ShellStateData& shell = services::ShellState();
  shell.currentCommandId = p.helpCommand;
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(owner, p.titleId, kGridPrintReportBit) != 0 &&
      SetUpDistributionPrinter(owner, kGridPrintChars, p.fonts, p.lowerBottom)) {
    ui::SetDocNameFromString(p.documentId);
    RunDistributionJob(owner, ui::PrintDocumentName(), p.pageNumbers ? services::kFooterNumbered : 0, false, layout);
    services::ReleasePrinter();
  }
  shell.currentCommandId = 0;
}

// The heading of a department in the notes prints: two lines down, then its label.
bool PrintNotesHeading(int department) {
  // True means the print has to stop, and the same convention runs through all the layouts here,
  // so callers must pass it up at once.
  if (SkipPrintLines(2)) return true;
  PrintColumnText(0, kToRightEdge, PrintedDepartmentLabel(department));
  return false;
}

bool PrintNoteLine(int offset) { return PrintWrappedText(model::FormatNoteLine(offset), kNoteLineCodeWidth); }

// The note under the department still pending (-1 none), which it prints first.
bool PrintNoteUnderDepartment(int offset, int& pending) {
  // Holding the heading back until a note turns up means that a department without notes prints
  // nothing. Setting pending to -1 afterwards keeps the second and later notes from repeating the
  // heading.
  if (pending >= 0) {
    if (PrintNotesHeading(pending)) return true;
    pending = -1;
  }
  return PrintNoteLine(offset);
}

// Prints the selected rows of the pick list, and its total row whether selected or not. The sums
// grow as rows are printed, so the total covers only selected departments listed above it.
bool LayoutDepartmentTotals() {
  model::DistributionScratch& scratch = DistributionWindow().scratch;
  const platform::WindowHandle pick = DistributionWindow().pickList;
  int hours = 0;
  int capacity = 0;
  for (int item = 0; item < platform::ListCount(pick); ++item) {
    const int d = RowKeyAt(pick, item).key;
    const bool total = d == kPickTotalRow;
    if (!total && !platform::ListSelected(pick, item)) continue;
    if (PrintNewLine()) return true;
    if (total) {
      PrintColumnText(0, 40, DistributionString(kStrTotal));
      PrintColumnNumber(40, 48, hours);
      // Equals the sum of the differences printed above: departments with 120 and 80 hours and
      // capacities of 100 and 90 print 20 and -10, and here 200 - 190 = 10.
      PrintColumnNumber(48, 56, hours - capacity);
      continue;
    }
    char label[160] = {};
    model::FormatNumberedLevelLabel(model::kTeachers, d, label);
    const int h = model::DepartmentHours(d);
    const int c = model::DepartmentTeacherHours(d, scratch);
    PrintColumnText(0, 40, label);
    PrintColumnNumber(40, 48, h);
    PrintColumnNumber(48, 56, h - c);
    hours += h;
    capacity += c;
  }
  return false;
}

bool LayoutGridNotes() {
  int pending = -1;
  bool stopped = false;
  // The walk calls back with a null place when it comes to a department and with a place for each
  // spot that may hold a note. Returning false ends the walk, which is how a stopped print gets
  // out.
  WalkDepartmentNotePlaces([&](int department, const NotePlace* place) {
    if (place == nullptr) {
      pending = department;
      return true;
    }
    const int note = model::FindNote(place->owner, place->item);
    // A place without a note gives a negative offset, so nothing is printed, stopped stays false
    // and the walk goes on.
    stopped = note >= 0 && PrintNoteUnderDepartment(note, pending);
    return !stopped;
  });
  return stopped;
}

bool LayoutNotesList(platform::WindowHandle list) {
  for (int line = 0; line < platform::ListCount(list); ++line) {
    // The item data holds two kinds of row: zero or more is the ordinal of a note, a negative
    // number is a heading. Department d is stored as -(d + 1), so that department 0 can be told
    // from note 0: -1 gives department 0 and -5 gives 4.
    const int number = static_cast<int>(platform::ListItemData(list, line));
    const bool stop = number < 0 ? PrintNotesHeading(-number - 1) : PrintNoteLine(model::NoteOffsetOfOrdinal(number));
    if (stop) return true;
  }
  return false;
}

}  // namespace

void PrintDepartmentTotalsCommand() {
  RunPanePrint(DistributionWindow().window, {kStrTotalsTitle, kFontsGeneral, false, kStrTotalsTitle, false}, LayoutDepartmentTotals);
}

void PrintGridCommand(int titleId) {
  const bool teachers = titleId == kStrTeacherGridTitle;
  // In the combined view the teacher grid is not used on its own, so its print ends before any
  // dialog opens.
  if (teachers && CombinedView()) return;
  RunPanePrint(DistributionWindow().window, {titleId, kFontsGrid, true, titleId, true},
               [teachers] { return LayoutGridPrint(teachers ? kGrid32 : kGrid26); });
}

void PrintForeignSubjectsCommand() {
  RunPanePrint(DistributionWindow().window, {kStrForeignHeading, kFontsSubjects, false, kStrForeignDocument, false}, LayoutForeignSubjects);
}

void PrintNoDepartmentGridCommand() {
  RunPanePrint(DistributionWindow().window, {kStrNoDepartmentTitle, kFontsSubjects, true, kStrNoDepartmentTitle, true},
               LayoutNoDepartmentGrid);
}

void PrintGridNotesCommand() {
  RunPanePrint(DistributionWindow().window, {kStrNotesTitle, kFontsGeneral, true, kStrNotesTitle, true, kNotesHelpCommand},
               LayoutGridNotes);
}

void PrintNotesListCommand(platform::WindowHandle dialog) {
  // Taken before the title and printer dialogs run and captured by value, so the layout reads the
  // same list whatever those dialogs do.
  const platform::WindowHandle list = NotesDialogList();
  RunPanePrint(dialog, {kStrNotesTitle, kFontsGeneral, true, kStrNotesTitle, true, kNotesHelpCommand},
               [list] { return LayoutNotesList(list); });
}

}  // namespace departments

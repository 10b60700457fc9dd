// The layout of the department print: department by department its heading,
// its level rows with their subjects, its total, its teachers with the
// subjects each one teaches and its teachers' total, each with its note when
// notes are printed; the hours variant lists the subjects with their groups,
// hours per group and total hours, and leaves the teachers out.
#include <string>

#include "departments/department_print.h"
#include "departments/distribution_cells.h"
#include "departments/distribution_print_lines.h"
#include "departments/distribution_texts.h"
#include "departments/distribution_window_state.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/print_documents.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "ui/print_document_name.h"

namespace departments {
namespace {

// The names go into fields 36 columns wide (0 to 36, 3 to 39, 10 to 46), so a cut at 35 characters
// leaves one column free before the next field.
constexpr int kNameChars = 35;
constexpr int kNoteIndent = 6;

// The state of one print job, filled by LayoutDepartmentPrint and handed to the row functions by
// reference. The flags stay fixed while the rows are printed; pending changes with each heading.
// The row functions return true to stop the job and false to go on.
struct DepartmentPrintRun {
  bool hours = false;
  bool notes = false;
  bool pagePerDepartment = false;
  bool documentPerDepartment = false;  // the print engine's one document per element, not in a preview
  // A level row's key holds the level but not its department, so PrintDepartmentLevelRow takes the
  // department from here. Level rows therefore have to follow their heading; while this is -1,
  // department 0 is used.
  int pending = -1;  // the department of the last heading
  // Index 1 is the label of both totals. From index 2 on the meaning depends on the variant: four
  // column headings for hours, otherwise the legends of the two totals.
  const PrintStrings* strings = nullptr;
};

// The key of a department's own notes: the low bits, where a teacher's index would stand, are
// zero.
int DepartmentOwnerWord(int department) { return department << model::kOwnerDepartmentShift; }

// The note of the key without its code columns, its text six characters in.
bool PrintPlainNote(const DepartmentPrintRun& run, int owner, int item) {
  // False means that printing goes on, so switched-off notes and a missing note do not stop the
  // job.
  if (!run.notes) return false;
  const int note = model::FindNote(owner, item);
  if (note < 0) return false;
  std::string line = model::FormatNoteLine(note);
  if (line.size() < kNoteLineCodeWidth) return false;
  // The codes are overwritten with blanks instead of erased, which keeps the text at its column
  // when the first kNoteIndent characters are dropped.
  line.replace(0, kNoteLineCodeWidth, kNoteLineCodeWidth, ' ');
  return PrintWrappedText(std::string_view(line).substr(kNoteIndent), kNoteIndent);
}

void PrintDash(int at) { PrintColumnText(at, at + 1, "-"); }

// A department's document is named after it (the name cleaned for a file).
std::string DepartmentDocumentName(int department) {
  // The name is set first and then read back. The setting outlasts the call, which
  // LayoutDepartmentPrint relies on when it ignores the returned text.
  ui::SetDocNameDepartment(department);
  return ui::PrintDocumentName();
}

bool PrintHeading(DepartmentPrintRun& run, int department, bool first) {
  // The entry at the top of the list needs no separation. Later headings start a new document or a
  // new page or, with neither option, follow two skipped lines; the document option wins over the
  // page option.
  if (!first) {
    if (run.documentPerDepartment) {
      if (services::BeginElementDocument(platform::Utf8From1252(DepartmentDocumentName(department)), DistributionPageFooter()) != 0) {
        return true;
      }
    } else if (!run.pagePerDepartment) {
      if (SkipPrintLines(2)) return true;
    } else if (services::NewPrintPage(DistributionPageFooter()) != 0) {
      return true;
    }
  }
  run.pending = department;
  services::SelectPrintBoldFont();
  PrintColumnText(0, run.hours ? 40 : kToRightEdge, PrintedDepartmentLabel(department));
  if (run.hours) {
    // Columns 40-48, 48-56, 56-64 and 64-72 take strings 2 to 5. The level rows and the department
    // total put their numbers in the same columns, so a change here has to be made there too.
    for (int i = 0; i < 4; ++i) PrintColumnText(40 + 8 * i, 48 + 8 * i, (*run.strings)[static_cast<std::size_t>(2 + i)], PrintAlign::kCentre);
  }
  services::SelectPrintBodyFont();
  if (SkipPrintLines(1)) return true;
  return PrintPlainNote(run, DepartmentOwnerWord(department), model::kHeadingNote);
}

bool PrintDepartmentLevelRow(const DepartmentPrintRun& run, int level) {
  const int department = run.pending < 0 ? 0 : run.pending;
  if (PrintNewLine()) return true;
  char label[96] = {};
  model::LevelLabelText(model::kSubjects, level, label);
  PrintColumnText(0, 36, label);
  // LevelRowCells fills these with the row's hours and its hours without teacher, so it has to run
  // before the row's own numbers are printed.
  int totals[2] = {0, 0};
  const std::vector<RowCell> cells = LevelRowCells(department, level, *DepartmentPrint().scratch, totals);
  if (run.hours) {
    PrintColumnNumber(64, 72, totals[0]);
  } else {
    PrintColumnNumber(50, 55, totals[0]);
    PrintDash(55);
    PrintColumnNumber(56, 61, totals[1]);
  }
  if (PrintPlainNote(run, DepartmentOwnerWord(department), model::kLevelNoteBase + level)) return true;
  for (const RowCell& cell : cells) {
    if (PrintNewLine()) return true;
    PrintColumnText(3, 39, print::GetElementNameCut(model::kSubjects, cell.subject, kNameChars), PrintAlign::kLeft, model::kSubjects);
    if (run.hours) {
      const int hours = model::SumSubjectFormat(cell.subject);
      PrintColumnNumber(40, 48, cell.copies);
      PrintColumnNumber(48, 56, hours);
      // Three groups of four hours print as 3, 4 and 12.
      PrintColumnNumber(56, 64, cell.copies * hours);
    } else {
      PrintColumnNumber(40, 45, cell.copies);
      PrintColumnNumber(46, 51, cell.unassigned);
    }
    if (PrintPlainNote(run, DepartmentOwnerWord(department), cell.subject)) return true;
  }
  return false;
}

bool PrintDepartmentTotal(const DepartmentPrintRun& run, int department) {
  if (PrintNewLine()) return true;
  PrintColumnText(0, 8, (*run.strings)[1]);
  if (run.hours) {
    PrintColumnNumber(64, 72, model::DepartmentHours(department));
  } else {
    PrintColumnText(8, 49, (*run.strings)[2]);
    PrintColumnNumber(50, 55, model::DepartmentHours(department));
    PrintDash(55);
    PrintColumnNumber(56, 61, model::DepartmentUnassignedHours(department));
  }
  if (PrintPlainNote(run, DepartmentOwnerWord(department), model::kDepartmentTotalNote)) return true;
  return SkipPrintLines(1);
}

bool PrintDepartmentTeacherRow(const DepartmentPrintRun& run, int teacher) {
  if (PrintNewLine()) return true;
  PrintColumnText(0, 36, print::GetElementNameCut(model::kTeachers, teacher, kNameChars), PrintAlign::kLeft, model::kTeachers);
  PrintColumnNumber(37, 42, model::TeacherStatedHours(teacher));
  PrintDash(42);
  PrintColumnNumber(43, 48, model::TeacherAssignedHours(teacher));
  // A teacher's notes are looked up under the bare teacher index, not under the owner word with
  // the department that the pairs carry.
  if (PrintPlainNote(run, teacher, model::kTeacherRowNote)) return true;
  for (const RowCell& cell : TeacherRowCells(teacher)) {
    if (PrintNewLine()) return true;
    char label[96] = {};
    model::LevelLabelText(model::kSubjects, model::GetSubjectLevel(cell.subject), label);
    PrintColumnText(3, 9, std::string(label).substr(0, 6), PrintAlign::kLeft, model::kSubjects);
    PrintColumnText(10, 46, print::GetElementNameCut(model::kSubjects, cell.subject, kNameChars), PrintAlign::kLeft, model::kSubjects);
    PrintColumnNumber(47, 52, cell.copies);
    if (PrintPlainNote(run, teacher, cell.subject)) return true;
  }
  return false;
}

bool PrintTeachersTotal(const DepartmentPrintRun& run, int department) {
  if (PrintNewLine()) return true;
  PrintColumnText(0, 8, (*run.strings)[1]);
  PrintColumnText(8, 36, (*run.strings)[3]);
  PrintColumnNumber(37, 42, model::DepartmentStatedHours(department));
  PrintDash(42);
  PrintColumnNumber(43, 48, model::DepartmentAssignedHours(department));
  if (PrintPlainNote(run, DepartmentOwnerWord(department), model::kTeachersTotalNote)) return true;
  return SkipPrintLines(1);
}

bool PrintDepartmentRows(DepartmentPrintRun& run) {
  const std::vector<std::int16_t>& rows = DepartmentPrint().rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int key = rows[i];
    bool stop = false;
    // The bases rise from level (512) over heading (600) and department total (700) to teachers'
    // total (800), so the tests run from the highest down: 703 also passes the two lower ones but
    // is the total of department 3. In the hours variant teacher rows and teachers' totals leave
    // stop false and are passed over; negative keys print nothing.
    if (key >= kTeachersTotalRowBase) stop = !run.hours && PrintTeachersTotal(run, key - kTeachersTotalRowBase);
    else if (key >= kTotalRowBase) stop = PrintDepartmentTotal(run, key - kTotalRowBase);
    else if (key >= kHeadingRowBase) stop = PrintHeading(run, key - kHeadingRowBase, i == 0);
    else if (key >= kLevelRowBase) stop = PrintDepartmentLevelRow(run, key - kLevelRowBase);
    else if (key >= 0) stop = !run.hours && PrintDepartmentTeacherRow(run, key);
    if (stop) return true;
  }
  return false;
}

}  // namespace

void LayoutDepartmentPrint(platform::WindowHandle owner) {
  DepartmentPrintRun run;
  run.hours = HoursPrint();
  run.notes = services::pref::AnyBit(kPrefPrintBits, kDepartmentNotesBit);
  run.pagePerDepartment = services::pref::AnyBit(kPrefPrintBits, kPagePerDepartmentBit);
  run.strings = &PrintStringsOf(DepartmentPrint().titleId);
  const std::vector<std::int16_t>& rows = DepartmentPrint().rows;
  // An empty list switches the option off, which also keeps rows[0] below from being read when
  // there is none.
  run.documentPerDepartment = services::DocumentPerElement() && services::PrintEngine().preview == 0 && !rows.empty();
  if (run.documentPerDepartment) {
    // The first document takes the department of the first entry; an entry
    // that is no heading stands for no department.
    const bool heading = rows[0] >= kHeadingRowBase && rows[0] < kTotalRowBase;
    DepartmentDocumentName(heading ? rows[0] - kHeadingRowBase : model::kNoDepartment);
  } else {
    ui::SetDocNameFromString(DepartmentPrint().titleId);
  }
  // The name set in either branch above is read here. With a page per department the job does not
  // get kFooterNumbered.
  RunDistributionJob(owner, ui::PrintDocumentName(), run.pagePerDepartment ? 0 : services::kFooterNumbered, run.pagePerDepartment,
                     [&run] { return PrintDepartmentRows(run); });
}

}  // namespace departments

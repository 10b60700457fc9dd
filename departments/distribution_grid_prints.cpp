// The prints of the distribution grids as the panes show them: headings,
// level rows and teacher rows with their hours and their subject cells
// (wrapped onto further lines when the page is narrower than the row),
// totals with their legends, a "*" beside what has a note, and the notes
// themselves under their rows when the title dialog asks for them.
#include "departments/distribution_grid_prints.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "departments/department_print.h"
#include "departments/distribution_cells.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_print_lines.h"
#include "departments/distribution_texts.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/print_service.h"
#include "services/program_preferences.h"

namespace departments {
namespace {

constexpr int kHeaderColumns = 11;
constexpr int kWideRule = 43;   // at 21.5 columns
constexpr int kNarrowRule = 33;  // at 16.5 columns

services::PrintJob& PrintJobOfGrids() { return services::PrintEngine(); }
int DepartmentOwnerOf(int department) { return department << model::kOwnerDepartmentShift; }
bool NoteAtKey(int owner, int item) { return model::FindNote(owner, item) >= 0; }
bool NotesPrinted() { return services::pref::AnyBit(kPrefPrintBits, kTitleNotesBit); }

void PrintNoteMark(int column, int owner, int item) {
  if (NoteAtKey(owner, item)) PrintColumnText(column, column + 1, "*");
}

bool PrintNoteOf(int owner, int item) {
  if (!NotesPrinted()) return false;
  const int note = model::FindNote(owner, item);
  if (note < 0) return false;
  const std::string text = model::FormatNoteWithCode(note);
  return PrintWrappedText(text, static_cast<int>(text.size() - model::DecodeNote(note, false).size()));
}

std::string AbbreviationLevel(int kind, int element) { return print::GetElementAbbrevLevelCut(kind, element, print::kMaxAbbreviationLevel); }

// The subject cells of a row, from a start column, wrapped onto further
// lines that begin with the rule; a cell that even a fresh line cannot hold
// ends the row.
struct CellRun {
  int start = 22;             // columns
  int rule = kWideRule;       // half columns
  int cellWidth = 0;          // cw_g, device units
  int widths = 3;             // cell widths a cell needs to fit
  int x = 0;
  int onLine = 0;
  void Begin() {
    x = PrintJobOfGrids().leftMargin + start * PrintJobOfGrids().charWidth;
    onLine = 0;
  }
  // False when the cells end; true (at x) to print the cell. stop is set
  // when the job was stopped.
  bool Next(bool& stop) {
    if (PrintJobOfGrids().pageWidth >= x + widths * cellWidth + 2 * PrintJobOfGrids().charWidth) return true;
    if (onLine == 0) return false;
    if (PrintNewLine()) {
      stop = true;
      return false;
    }
    PrintColumnRule(rule);
    Begin();
    return PrintJobOfGrids().pageWidth >= x + widths * cellWidth + 2 * PrintJobOfGrids().charWidth;
  }
  void Advance(int cells) {
    x += cells * cellWidth;
    ++onLine;
  }
};

void PrintAt(int x, int width, const std::string& text, PrintAlign align, int kind = services::kPlainColourKind) {
  services::PrintJob& job = PrintJobOfGrids();
  const int top = job.headerHeight + job.linePosition;
  job.colourKind = kind;
  job.fontCategory = kind == services::kPlainColourKind ? services::kCategoryGeneral : kind + 1;
  const unsigned format = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix |
                          (align == PrintAlign::kCentre ? platform::kTextCentre : platform::kTextLeft);
  services::DrawPrintText(platform::Utf8From1252(text), {x, top, x + width, top + job.lineHeight}, format);
}

// A subject's abbreviation in a field of `cells` cell widths, "*" in its
// last character width when the key has a note.
void PrintSubjectField(int x, int width, int subject, int owner) {
  const bool noted = NoteAtKey(owner, subject);
  const int cw = PrintJobOfGrids().charWidth;
  PrintAt(x, width - (noted ? cw : 0), AbbreviationLevel(model::kSubjects, subject), PrintAlign::kLeft, model::kSubjects);
  if (noted) PrintAt(x + width - cw, cw, "*", PrintAlign::kLeft);
}

void PrintHoursPair(int first, int second) {
  PrintColumnNumber(12, 16, first);
  PrintColumnText(16, 17, "-");
  PrintColumnNumber(17, 21, second);
}

bool PrintHeadingRow(int department) {
  if (PrintNewLine()) return true;
  // The number and code take the label's first ten characters (a blank
  // before a one-digit number is dropped); the name starts at the eleventh.
  char text[160] = {};
  model::GetDepartmentLabel(department, text);
  const std::string label = text;
  std::string head = label.substr(0, std::min<std::size_t>(label.size(), 10));
  if (!head.empty() && head[0] == ' ') head.erase(0, 1);
  PrintColumnText(0, kHeaderColumns, head);
  PrintNoteMark(11, DepartmentOwnerOf(department), model::kHeadingNote);
  if (label.size() > 10) PrintColumnText(12, kToRightEdge, label.substr(10));
  return PrintNoteOf(DepartmentOwnerOf(department), model::kHeadingNote);
}

bool PrintTotalRow(int department, int item, int first, int second, int legend) {
  if (PrintNewLine()) return true;
  PrintColumnText(0, kHeaderColumns, DistributionString(kStrTotal), PrintAlign::kRight);
  PrintNoteMark(11, DepartmentOwnerOf(department), item);
  PrintHoursPair(first, second);
  PrintColumnText(21, kToRightEdge, DistributionString(legend));
  if (PrintNoteOf(DepartmentOwnerOf(department), item)) return true;
  return SkipPrintLines(1);
}

bool PrintCellNotes(int owner, const std::vector<RowCell>& cells) {
  for (const RowCell& cell : cells) {
    if (PrintNoteOf(owner, cell.subject)) return true;
  }
  return false;
}

// The cells of a row after its header, wrapped as the run says, then the
// row's note and the notes of its cells.
bool PrintRowCells(const std::vector<RowCell>& cells, CellRun run, int owner, int rowItem,
                   const std::function<void(int x, const RowCell& cell)>& drawCell) {
  run.Begin();
  bool stop = false;
  for (const RowCell& cell : cells) {
    if (!run.Next(stop)) break;
    drawCell(run.x, cell);
    run.Advance(run.widths);
  }
  if (stop || PrintNoteOf(owner, rowItem)) return true;
  return PrintCellNotes(owner, cells);
}

// A level row's label and note mark; its cells, the row's hours in totals.
std::vector<RowCell> PrintLevelRowHeader(const RowKey& key, int* totals) {
  const int level = key.key - kLevelRowBase;
  char label[96] = {};
  model::LevelLabelText(model::kSubjects, level, label);
  PrintColumnText(0, kHeaderColumns, label);
  PrintNoteMark(11, DepartmentOwnerOf(key.department), model::kLevelNoteBase + level);
  return LevelRowCells(key.department, level, DistributionWindow().scratch, totals);
}

// A level row of the department grid, or of the no-department grid (narrow:
// its hours alone, and cells without their free copies).
bool PrintGridLevelRow(const RowKey& key, int cellWidth, bool narrow) {
  if (PrintNewLine()) return true;
  int totals[2] = {0, 0};
  const std::vector<RowCell> cells = PrintLevelRowHeader(key, totals);
  if (narrow) PrintColumnNumber(12, 16, totals[0]);
  else PrintHoursPair(totals[0], totals[1]);
  const int rule = narrow ? kNarrowRule : kWideRule;
  PrintColumnRule(rule);
  const int owner = DepartmentOwnerOf(key.department);
  const CellRun run{narrow ? 17 : 22, rule, cellWidth, narrow ? 2 : 3};
  return PrintRowCells(cells, run, owner, model::kLevelNoteBase + key.key - kLevelRowBase,
                       [owner, cellWidth, narrow](int x, const RowCell& cell) {
                         PrintSubjectField(x, cellWidth, cell.subject, owner);
                         PrintAt(x + cellWidth, cellWidth, std::to_string(cell.copies), PrintAlign::kCentre);
                         if (!narrow) PrintAt(x + 2 * cellWidth, cellWidth, std::to_string(cell.unassigned), PrintAlign::kCentre);
                       });
}

bool PrintGridTeacherRow(int teacher, int cellWidth) {
  if (PrintNewLine()) return true;
  PrintColumnText(0, kHeaderColumns, AbbreviationLevel(model::kTeachers, teacher), PrintAlign::kLeft, model::kTeachers);
  PrintNoteMark(11, teacher, model::kTeacherRowNote);
  PrintHoursPair(model::TeacherStatedHours(teacher), model::TeacherAssignedHours(teacher));
  PrintColumnRule(kWideRule);
  return PrintRowCells(TeacherRowCells(teacher), {22, kWideRule, cellWidth, 3}, teacher, model::kTeacherRowNote,
                       [teacher, cellWidth](int x, const RowCell& cell) {
                         PrintSubjectField(x, 2 * cellWidth, cell.subject, teacher);
                         PrintAt(x + 2 * cellWidth, cellWidth, std::to_string(cell.copies), PrintAlign::kCentre);
                       });
}

// cw_g: the grid's column width on the screen in printer units.
int PrintedCellWidth(int listId) { return ListColumnWidth(listId) * PrintJobOfGrids().charWidth / std::max(CharWidth(), 1); }

bool PrintNoDepartmentTotal(int department) {
  if (PrintNewLine()) return true;
  PrintColumnText(0, kHeaderColumns, DistributionString(kStrTotal), PrintAlign::kRight);
  PrintNoteMark(11, DepartmentOwnerOf(department), model::kDepartmentTotalNote);
  PrintColumnNumber(12, 16, model::DepartmentHours(department));
  const std::string legend = DistributionString(kStrHoursWithoutTeacher);
  PrintColumnText(17, kToRightEdge, legend.substr(0, std::min<std::size_t>(legend.size(), 6)) + ")");
  if (PrintNoteOf(DepartmentOwnerOf(department), model::kDepartmentTotalNote)) return true;
  return SkipPrintLines(1);
}

bool PrintForeignSubjectRow(int subject, int cellWidth) {
  model::DistributionScratch& scratch = DistributionWindow().scratch;
  model::SubjectSpread(subject, scratch, -1, nullptr);
  int copies = 0;
  for (int d = 0; d < model::kDepartmentSlots; ++d) copies += scratch.copies[static_cast<std::size_t>(d)];
  const int hours = model::SumSubjectFormat(subject);
  PrintColumnText(0, kHeaderColumns, AbbreviationLevel(model::kSubjects, subject), PrintAlign::kLeft, model::kSubjects);
  PrintHoursPair(copies * hours, scratch.spreadUnassigned * hours);
  PrintColumnRule(kWideRule);
  CellRun run{22, kWideRule, cellWidth, 3};
  run.Begin();
  bool stop = false;
  for (int d = 0; d < model::kDepartmentSlots; ++d) {
    const auto at = static_cast<std::size_t>(d);
    if (scratch.copies[at] == 0) continue;
    if (!run.Next(stop)) break;
    char text[96] = {};
    model::DepartmentText(d, text);
    PrintAt(run.x, cellWidth, std::string(text).substr(0, 6), PrintAlign::kLeft);
    PrintAt(run.x + cellWidth, cellWidth, std::to_string(scratch.copies[at]), PrintAlign::kCentre);
    PrintAt(run.x + 2 * cellWidth, cellWidth, std::to_string(scratch.unassigned[at]), PrintAlign::kCentre);
    run.Advance(3);
  }
  return stop;
}

}  // namespace

bool LayoutGridPrint(int grid) {
  const platform::WindowHandle list = DistributionWindow().grids[grid];
  const int cellWidth = PrintedCellWidth(kGridIds[grid]);
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const RowKey key = RowKeyAt(list, row);
    bool stop = false;
    if (key.key >= kTeachersTotalRowBase) {
      const int d = key.key - kTeachersTotalRowBase;
      stop = PrintTotalRow(d, model::kTeachersTotalNote, model::DepartmentStatedHours(d), model::DepartmentAssignedHours(d), kStrHoursAssigned);
    } else if (key.key >= kTotalRowBase) {
      const int d = key.key - kTotalRowBase;
      stop = PrintTotalRow(d, model::kDepartmentTotalNote, model::DepartmentHours(d), model::DepartmentUnassignedHours(d),
                           kStrHoursWithoutTeacher);
    } else if (key.key >= kHeadingRowBase) {
      stop = PrintHeadingRow(key.key - kHeadingRowBase);
    } else if (key.key >= kLevelRowBase) {
      stop = PrintGridLevelRow(key, cellWidth, false);
    } else if (key.key >= 0) {
      stop = PrintGridTeacherRow(key.key, cellWidth);
    }
    if (stop) return true;
  }
  return false;
}

bool LayoutForeignSubjects() {
  const platform::WindowHandle list = DistributionWindow().grids[kGrid30];
  const int cellWidth = PrintedCellWidth(kForeignList);
  for (int row = 1; row < platform::ListCount(list); ++row) {
    const int key = RowKeyAt(list, row).key;
    if (PrintNewLine()) return true;
    if (key == kForeignTotalRow) {
      int unassigned = 0;
      const int total = model::ForeignSubjectTotals(&unassigned);
      PrintColumnText(0, kHeaderColumns, DistributionString(kStrTotal));
      PrintHoursPair(total, unassigned);
      PrintColumnRule(kWideRule);
      PrintColumnText(23, kToRightEdge, DistributionString(kStrHoursWithoutTeacher));
    } else if (key >= 0 && key < kForeignHeadingRow && PrintForeignSubjectRow(key, cellWidth)) {
      return true;
    }
  }
  return false;
}

bool LayoutNoDepartmentGrid() {
  const platform::WindowHandle list = DistributionWindow().grids[kGrid28];
  const int cellWidth = PrintedCellWidth(kNoDepartmentGrid);
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const RowKey key = RowKeyAt(list, row);
    bool stop = false;
    if (key.key >= kTotalRowBase && key.key < kTeachersTotalRowBase) stop = PrintNoDepartmentTotal(key.key - kTotalRowBase);
    else if (key.key >= kHeadingRowBase && key.key < kTotalRowBase) stop = PrintHeadingRow(key.key - kHeadingRowBase);
    else if (key.key >= kLevelRowBase && key.key < kHeadingRowBase) stop = PrintGridLevelRow(key, cellWidth, true);
    if (stop) return true;
  }
  return false;
}

}  // namespace departments

#pragma once
// The working state of one run of timetable pages, shared by the pieces of
// the layout: what the options decided for the run, the work tables, the
// timetable being printed (which rows it combines) and the page position.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "print/cell_text.h"
#include "print/timetable_fills.h"
#include "print/timetable_footnotes.h"
#include "print/timetable_option_choices.h"

namespace print {

// How a timetable combines the rows of several elements.
enum class TimetableCombine {
  kSingle,
  kMembers,             // a multiple group or room: its member rows
  kAllSelectedGroups,   // "Imprimir en un solo horario"
  kEquivalentRooms,     // the ring of equivalent rooms
  kLinkedGroups,        // "Juntos grupos disjuntos no seleccionados"
};

// A row of the element timetable and the element it stands for.
struct TimetableRowSource {
  int row = 0;
  int element = 0;
};

// Footnote table bits.
constexpr std::uint8_t kFootnoteSubject = 0x01;
constexpr std::uint8_t kFootnoteTeacher = 0x04;
constexpr int kLegendLineCount = 5;

struct TimetablePageRun {
  // Fixed for the run.
  int kind = 0;
  bool free = false;
  TimetableOptionChoices choices;
  int cellWidth = 0;
  bool periodsAcross = false;
  bool relativeHours = false;
  bool halfDayLine = false;
  bool optionalSubjects = false;
  int teacherItemKind = 3;  // 7: teachers as "(n)"
  bool legendCodes = false;
  std::array<std::string, kLegendLineCount> legend;  // UTF-8
  int columnsPerPage = 1;
  int background = 0;

  // Work tables.
  std::vector<std::uint8_t> footnotes;     // per element
  std::vector<int> subjectClasses;         // per subject, in a teacher's timetable
  std::vector<int> noteCounts;             // per cell, then the notes without a cell
  std::vector<int> optionalCodes;          // per cell
  std::vector<std::uint8_t> teacherMarks;  // per cell
  std::vector<std::uint8_t> cellCodes;     // per cell: the fill code of the band
  std::vector<std::uint8_t> unitPrinted;   // per unit, within one cell
  TimetableFillCodes fills{0};

  // The timetable being printed.
  int element = 0;
  TimetableCombine combine = TimetableCombine::kSingle;
  std::vector<TimetableRowSource> rows;
  std::vector<int> columns;     // the printed days, or the printed periods across
  std::vector<int> rowValues;   // the printed periods, the days across, or the class numbers
  bool collecting = false;      // a measuring pass that takes fills and subject totals
  bool firstBand = true;        // the next band is the first after a heading
  int pages = 0;                // pages the timetable took
  int longTimetables = 0;       // timetables of groups, rooms and teachers of this copy that took more than a page
  std::vector<int> leftOut;     // chosen elements of the walk with no period to show: no timetable
};

// The widths and modes the run's choices give it.
void SetUpTimetableRun(TimetablePageRun& run);
// The work tables of a run, sized for the school.
void PrepareTimetableWorkTables(TimetablePageRun& run);
// Each chosen timetable in display order (the free timetable, or every
// chosen printable element with periods to show or rows to combine), with
// its rows, columns and per-timetable tables prepared; write returns false
// to stop, and so does the walk. The chosen elements without a period to
// show are kept in the run's leftOut.
bool ForEachChosenTimetable(TimetablePageRun& run, const std::function<bool()>& write);

// Prints every chosen timetable with the run's choices on the printer that
// is set up, as one job named by the job's document name.
void PrintTimetablePages(platform::WindowHandle owner, TimetablePageRun& run);
// Lays one copy of the chosen timetables out on the printer set up without
// printing it: how many timetables of groups, rooms or teachers take more
// than one page. The job's choices of elements are left as they were.
int CountLongTimetables(TimetablePageRun& run);

int Option(const TimetablePageRun& run, int byte);
// The cell of the week of a row and column of the current timetable.
struct TimetableCell {
  int day = 0;
  int period = 0;
};
TimetableCell CellAt(const TimetablePageRun& run, int rowValue, int column);

// The lines a cell needs (measuring, and taking fills and totals while
// collecting), or its lines drawn inside the layout's window.
void WriteTimetableCell(TimetablePageRun& run, CellTextLayout& layout, int column, TimetableCell cell);

// The heading of a page of the element's timetable: false when the job must
// stop. columns 0 continues the timetable on a new page.
bool PrintTimetableHeading(TimetablePageRun& run, int firstColumn, int columns, bool fullHeader);
// The heading's text of an element: its name as stored (blank-padded to
// its field), after its abbreviation and " - " with "Imprimir abreviatura
// junto al nombre" (code page 1252).
std::string TimetableElementHeading(const TimetablePageRun& run, int element);
// The printable elements the heading names: the element, then those its
// timetable combines.
std::vector<int> TimetableHeadingElements(const TimetablePageRun& run);
// The tutorship partners a group's or teacher's heading lists: tutors, then
// those through classes, then co-tutors, each in display order.
std::vector<int> TimetablePartnersInOrder(const TimetablePageRun& run);
// Starts a page (unless keepPage) and draws its header with (1) or without
// (0) the title; false on failure.
bool BeginTimetablePage(bool keepPage, int headerMode);

// "Totales asignaturas" of a teacher's timetable: the subjects it counted,
// in display order; none for other timetables.
std::vector<CountedSubject> CountedTimetableSubjects(const TimetablePageRun& run);
// The kinds whose footnotes follow the grid, in order.
std::vector<int> TimetableFootnoteKinds(const TimetablePageRun& run, bool totalsShown);
// The widths of a kind's footnotes (one entry a line); a text width of 0
// when the kind gets none.
FootnoteLayout TimetableFootnoteLayout(const TimetablePageRun& run, int kind);
// The elements of the kind the timetable showed, in display order.
std::vector<int> FootnotedElements(const TimetablePageRun& run, int kind);
// "Profesores: " or "Asignaturas: " (UTF-8).
std::string TimetableFootnoteHeading(int kind);

// The notes, subject totals and footnotes under an element's grid, or the
// legend lines of a free timetable; false when the job must stop.
bool PrintUnderTimetableGrid(TimetablePageRun& run);

}  // namespace print

#include "print/dbase/dbf_timetables.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/cell_text.h"
#include "print/dbase/dbf_cell_lines.h"
#include "print/dbase/dbf_table_writer.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/timetable_labels.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kStrDbfFreeKind = 830;  // + kind: "Grupos libres" ...
constexpr int kDaySlot = 0;
constexpr int kHourSlot = 1;

// The columns the header fixes for every timetable: the chosen days, or with
// the periods across the chosen periods. A timetable that narrows its
// periods leaves the fields of the others empty, so that every record keeps
// the header's fields.
std::vector<int> DbfHeaderColumns(const TimetablePageRun& run) {
  const PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  const int base = run.periodsAcross ? kDayPeriodSlots : 0;
  const int count = std::min(run.periodsAcross ? model::PeriodsPerDay() : model::DayCount(), kDayPeriodSlots);
  std::vector<int> columns;
  for (int i = 0; i < count; ++i) {
    if ((flags.flags[static_cast<std::size_t>(base + i)] & kSlotChosen) != 0) columns.push_back(i);
  }
  return columns;
}

std::string ElementHeadingText(const TimetablePageRun& run, int element) {
  const int own = run.choices.widths[static_cast<std::size_t>(run.kind)];
  return ElementTextForWidth(run.kind, element, std::min(own != 0 ? own : run.cellWidth, kMaxNameLength));
}

// The further elements whose rows the timetable shows, each named by a
// heading record: the other chosen subjects or groups of a one-timetable
// print, the linked groups, the equivalent rooms.
std::vector<int> FurtherHeadingElements(const TimetablePageRun& run) {
  std::vector<int> elements;
  if (run.free || run.kind == model::kTeachers) return elements;
  if (run.kind == model::kSubjects) {
    if (Option(run, kOptCombined) == 0) return elements;
    for (int s = NextSelectedSubject(run.element); s >= 0; s = NextSelectedSubject(s)) {
      if (model::IsElementPrintable(model::kSubjects, s) != 0) elements.push_back(s);
    }
    return elements;
  }
  if (run.combine == TimetableCombine::kSingle || run.combine == TimetableCombine::kMembers) return elements;
  for (const TimetableRowSource& source : run.rows) {
    if (source.element != run.element && model::IsElementPrintable(run.kind, source.element) != 0) {
      elements.push_back(source.element);
    }
  }
  return elements;
}

// A row's label: its number with relative hours, the day's name with the
// periods across, else the period's times whatever the field's width.
std::string RowLabelText(const TimetablePageRun& run, int rowValue) {
  if (run.relativeHours) return std::to_string(rowValue + 1);
  if (run.periodsAcross) return platform::Cp1252FromUtf8(TimetableLabel(kLabelFirstDay + rowValue));
  return platform::Cp1252FromUtf8(PeriodTimesLabel(rowValue, run.cellWidth));
}

// The lines of every header column's cell in a row.
DbfRowCells RowCells(TimetablePageRun& run, int rowValue, const std::vector<int>& headerColumns) {
  DbfRowCells cells;
  for (int column : headerColumns) {
    std::vector<std::string>& lines = cells.emplace_back();
    const auto at = std::find(run.columns.begin(), run.columns.end(), column);
    if (at == run.columns.end()) continue;
    CellTextLayout layout;
    layout.cellWidth = run.cellWidth;
    for (int k = 0; k < 4; ++k) layout.itemWidths[static_cast<std::size_t>(k)] = run.choices.widths[static_cast<std::size_t>(k)];
    DbfCellLines sink(lines, layout.itemWidths);
    layout.sink = &sink;
    const int index = static_cast<int>(at - run.columns.begin());
    WriteTimetableCell(run, layout, index, CellAt(run, rowValue, index));
  }
  return cells;
}

void WriteDbfTimetableRecords(DbfTableWriter& table, TimetablePageRun& run, const std::vector<int>& headerColumns) {
  std::vector<std::string> heading{run.free ? platform::Cp1252FromUtf8(services::LoadResString(kStrDbfFreeKind + run.kind))
                                            : ElementHeadingText(run, run.element)};
  for (int column : headerColumns) heading.push_back(platform::Cp1252FromUtf8(ColumnHeading(column, run.periodsAcross, run.cellWidth)));
  table.WriteRecord(heading);
  for (int element : FurtherHeadingElements(run)) table.WriteRecord({ElementHeadingText(run, element)});
  for (int rowValue : run.rowValues) table.WriteRow(RowLabelText(run, rowValue), RowCells(run, rowValue, headerColumns));
}

}  // namespace

void WriteDbfTimetables(std::vector<std::uint8_t>& out, TimetablePageRun& run) {
  PrepareTimetableWorkTables(run);
  const std::vector<int> columns = DbfHeaderColumns(run);
  const int count = static_cast<int>(columns.size());
  const std::vector<std::string> names = run.periodsAcross ? NumberedDbfNames(DbfNameSlot(kDaySlot), DbfNameSlot(kHourSlot), count)
                                                           : NumberedDbfNames(DbfNameSlot(kHourSlot), DbfNameSlot(kDaySlot), count);
  DbfTableWriter table(out, names, run.cellWidth);
  bool first = true;
  ForEachChosenTimetable(run, [&] {
    if (!first) table.WriteBlankRecord();
    first = false;
    WriteDbfTimetableRecords(table, run, columns);
    return true;
  });
  table.Finish();
}

}  // namespace print

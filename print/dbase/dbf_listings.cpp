/*
 * Turns the current listing settings into one dBASE table appended to a byte buffer. The table
 * writer puts out its header on construction, each chosen table then adds a heading record and a
 * row per marked, printable element, and Finish comes after the last record. Cell texts reach a
 * row through a DbfCellLines object made for each cell.
 */
#include "print/dbase/dbf_listings.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/cell_text.h"
#include "print/dbase/dbf_cell_lines.h"
#include "print/dbase/dbf_table_writer.h"
#include "print/listing_cells.h"
#include "print/listing_pages.h"
#include "print/listing_settings.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/timetable_labels.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kStrDbfListedKind = 928;  // + kind: "GRUPO", "AULA", "PROFESOR"
constexpr int kDbfDaySlot = 0;
constexpr int kDbfHourSlot = 1;
constexpr int kDbfLabelTimesWidth = 4;  // wider cells show the period's times

// The stem names what the columns run over, so it is the counterpart of the mode: a listing by day
// has hour columns. The week joins both names, and with "DIA" and "HORA" its first column is
// "DIAHORA1".
std::string ListingNumberStem() {
  switch (Listing().mode) {
    case kListingByDay: return DbfNameSlot(kDbfHourSlot);
    case kListingByPeriod: return DbfNameSlot(kDbfDaySlot);
    default: return DbfNameSlot(kDbfDaySlot) + DbfNameSlot(kDbfHourSlot);
  }
}

// The first field of a table's heading record: the day, the period, or
// nothing for the one table of the week.
std::string ListingTableLabel(int index) {
  const ListingValues& v = Listing();
  if (v.mode == kListingByDay) return platform::Cp1252FromUtf8(TimetableLabel(kLabelFirstDay + index));
  if (v.mode != kListingByPeriod) return {};
  // Start times are two-byte words, so period 3 is read 6 bytes past the offset. A start of 0 or a
  // cell of 4 characters or fewer falls back to the hour label and the period's own character.
  const bool times = model::ParameterWord(model::kPeriodStartOffset + 2 * index) > 0 && v.cell > kDbfLabelTimesWidth;
  if (times) return platform::Cp1252FromUtf8(PeriodTimesLabel(index, v.cell));
  std::string label = platform::Cp1252FromUtf8(TimetableLabel(kLabelHour));
  if (v.cell > kDbfLabelTimesWidth) label += ' ';
  return label + static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + index]);
}

DbfRowCells ListingRowCells(int element, const std::vector<int>& cells, std::vector<std::uint8_t>& written) {
  const ListingValues& v = Listing();
  const ListingRows rows = ListingRowsOf(v.kind, element);
  DbfRowCells lines;
  for (int cell : cells) {
    CellTextLayout layout;
    layout.cellWidth = v.cell;
    layout.itemWidths = v.widths;
    // The reference to the new element is used up within this pass; the next emplace_back may move
    // the elements and would leave it dangling.
    DbfCellLines sink(lines.emplace_back(), layout.itemWidths);
    layout.sink = &sink;
    WriteListingCell(layout, 0, element, rows, cell, written);
  }
  return lines;
}

void WriteDbfListingRecords(DbfTableWriter& table, int index, std::vector<std::uint8_t>& written) {
  const ListingValues& v = Listing();
  // One column list serves the heading and the rows, which keeps every cell under its own label.
  const std::vector<int> cells = ListingColumns(index);
  std::vector<std::string> heading{ListingTableLabel(index)};
  for (int cell : cells) heading.push_back(platform::Cp1252FromUtf8(ListingColumnLabel(cell)));
  table.WriteRecord(heading);
  const int width = std::min(v.widths[static_cast<std::size_t>(v.kind)], kMaxNameLength);
  for (int position = 0; position < model::ElementCountOfKind(v.kind); ++position) {
    const int element = model::ElementAtOrderPosition(v.kind, position);
    // The range test stands before PrintMark so that only numbers within the mark array are looked
    // up.
    if (element < 0 || element >= model::kElementMarkArraySize || (PrintMark(element) & kMarkOutput) == 0) continue;
    if (model::IsElementPrintable(v.kind, element) == 0) continue;
    table.WriteRow(ElementTextForWidth(v.kind, element, width), ListingRowCells(element, cells, written));
  }
}

}  // namespace

void WriteDbfListings(std::vector<std::uint8_t>& out) {
  const ListingValues& v = Listing();
  const std::string first = platform::Cp1252FromUtf8(services::LoadResString(kStrDbfListedKind + v.kind));
  // The fields are fixed once for all tables: 5 shown columns give 6 fields, and a table with 3
  // columns leaves the last two empty.
  DbfTableWriter table(out, NumberedDbfNames(first, ListingNumberStem(), v.shown), v.cell);
  // One byte more than the unit count, so the index equal to the count is valid too.
  std::vector<std::uint8_t> written(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  bool firstTable = true;
  for (int index = 0; index < v.tables; ++index) {
    if (!IsListingChosen(index)) continue;
    // Written before a table and not after it, so tables that are not chosen cause no doubled or
    // trailing blank record.
    if (!firstTable) table.WriteBlankRecord();
    firstTable = false;
    WriteDbfListingRecords(table, index, written);
  }
  table.Finish();
}

}  // namespace print

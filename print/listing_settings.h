#pragma once
// The settings and working values of the printed listings: a compact
// timetable with one table per day, per period or for the whole week, whose
// rows are the chosen groups, rooms or teachers. The settings live in records
// 5 to 10 of the timetable's print options (one per kind, by day or period,
// and one per kind by day and period); while a listing prints, the working
// values below are what its dialog, its pages and its rows read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace print {

// How a listing spreads the week over its tables.
constexpr int kListingByDay = 0;          // a table per day, a column per period
constexpr int kListingByPeriod = 1;       // a table per period, a column per day
constexpr int kListingByDayAndPeriod = 2; // one table, a column per chosen cell

// Bytes of a listing record (besides the widths 0-6 of the timetables).
constexpr int kListingGroupLimitByte = 7;
constexpr int kListingSpacingByte = 10;
constexpr int kListingLayoutByte = 20;
constexpr int kListingOptionsByte = 21;
constexpr int kListingOnlyWithClassesByte = 22;
constexpr int kListingWidthBytes = 8;  // bytes 0-7: widths, cell, extras, group limit

// Bits of the spacing byte.
constexpr std::uint8_t kListingBlankLinesMask = 0x1F;    // "Líneas blancas entre elementos"
constexpr std::uint8_t kListingEqualHeights = 0x20;      // "Igual altura casillas"
constexpr std::uint8_t kListingSameSubjectHidden = 0x40; // "No imprimir asignatura igual anterior"
// Bits of the layout byte.
constexpr std::uint8_t kListingLegendOwnKind = 0x01;
constexpr std::uint8_t kListingLineWidthMask = 0x0E;     // "Grosor líneas" - 1
constexpr int kListingShadingShift = 4;                  // bits 4-5: "Alternar fondo"
constexpr std::uint8_t kListingShadingMask = 0x30;
constexpr int kShadeNone = 0;
constexpr int kShadeRows = 1;
constexpr int kShadeColumns = 2;
constexpr int kShadeDays = 3;
// Bits of the options byte.
constexpr std::uint8_t kListingRoomPerEntry = 0x01;      // "Varios profesores aula"
constexpr std::uint8_t kListingPreviousTeacher = 0x02;   // "Sin Profesor, tomar anterior"
constexpr std::uint8_t kListingMultipleGroups = 0x04;    // "Imprimir grupos múltiples"
constexpr std::uint8_t kListingShiftSeparator = 0x08;    // "Marcar separación mañana y tarde"
constexpr std::uint8_t kListingDaySeparator = 0x10;      // "Resaltar separación días"
constexpr std::uint8_t kListingSkipNoClassCells = 0x20;  // "No imprimir horas no válidas"
constexpr std::uint8_t kListingNameAndAbbreviation = 0x40; // "Imprimir nombre y abreviatura"
constexpr std::uint8_t kListingWholeLevels = 0x80;       // "Imprimir nivel de grupos si están todos"

// The ranges of the record's values.
constexpr int kListingMaxWidth = 99;
constexpr int kListingMaxExtra = 10;
constexpr int kListingMaxGroupLimit = 255;
constexpr int kListingMaxBlankLines = 31;
constexpr int kListingMaxLineWidth = 8;

// The record of a listed kind (1 groups, 2 rooms, 3 teachers) in a mode.
int ListingRecordIndex(int kind, int mode);
// The range of record byte 0-7 (the widths, the cell, the extras and the
// group limit) as the dialog clamps it.
int ClampListingByte(int byte, int value);

// The working values of the listing being printed.
struct ListingValues {
  int mode = kListingByDay;
  int kind = 1;
  std::array<int, 4> widths{};  // W: subject, group, room and teacher texts
  int cell = 0;                 // C
  int extraWidth = 0;
  int extraHeight = 0;
  int groupLimit = 0;
  std::uint8_t spacing = 0;
  std::uint8_t layout = 0;
  std::uint8_t options = 0;
  std::uint8_t onlyWithClasses = 0;
  int tables = 0;          // G
  int candidates = 0;      // N: the columns a table could have
  int shown = 0;           // V: the columns shown
  int perPage = 0;         // P: the columns across a page

  int BlankLines() const { return spacing & kListingBlankLinesMask; }
  int Shading() const { return (layout & kListingShadingMask) >> kListingShadingShift; }
  int LineWidth() const { return ((layout & kListingLineWidthMask) >> 1) + 1; }
  bool Option(std::uint8_t bit) const { return (options & bit) != 0; }
};
ListingValues& Listing();
// The working value of record byte 0-7 (the four widths, the cell, the
// extras, the group limit), and its change clamped to its range.
int ListingValueByte(int byte);
void SetListingValueByte(int byte, int value);

// The last mode used: the editors print their listings in it.
int& LastListingMode();

// Loads the record of the kind and mode into the working values; a record
// whose widths no timetable has set yet (bytes 0-7 all zero) takes the
// listings' defaults first:
// texts of 5, a cell of 11, extra width and height of 10 and every group,
// or for the listings by day and period a cell of 5 and no extra width.
void LoadListingValues(int kind, int mode);
// Stores the working values' bytes 0-7, 10, 20, 21 and 22 into the record.
void StoreListingValues();

// The cell of the week (day x periods per day + period) shown in a column
// of table `index` (the day, or the period by period).
int ListingCellIndex(int mode, int index, int column);
// The day and the period of a cell of the week.
int ListingCellDay(int cell);
int ListingCellPeriod(int cell);
// Whether the cell is a column of the listing: its day and period chosen,
// and, by day and period, marked for the listing and holding classes unless
// "No imprimir horas no válidas" is off.
bool ListingColumnShown(int cell);
// The cells of table `index` that are columns, in order.
std::vector<int> ListingColumns(int index);
// Whether table `index` prints (its day, or its period, chosen).
bool IsListingChosen(int index);
// G, N and V for the mode, from the chosen days, periods and cells.
void CountListingTables();

// A period's label into a text of blanks: its start and end times
// "hh:mm-hh:mm" (returns 11) when it has a start time, else its label
// character at position 1 (returns 2). Code page 1252.
int FormatPeriodLabel(std::string& text, int period);
// The first `length` characters of a print label (fewer when it is
// shorter), UTF-8.
std::string CopyLabelCut(int label, int length);

}  // namespace print

// The listings' settings in the timetable's print options, their working
// values and the columns of their tables.
#include "print/listing_settings.h"

#include <algorithm>
#include <cassert>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/print_state.h"
#include "print/timetable_labels.h"

namespace print {
namespace {

constexpr int kFirstByDayRecordOffset = 4;       // record kind + 4, modes 0 and 1
constexpr int kFirstByDayAndPeriodOffset = 7;    // record kind + 7, mode 2
constexpr std::uint8_t kListingCellMark = 0x80;  // PeriodFillTable: the cell is listed by day and period
constexpr int kPeriodLabelTextLength = 11;

struct ListingDefaults {
  std::uint8_t text;
  std::uint8_t cell;
  std::uint8_t extraWidth;
  std::uint8_t extraHeight;
  std::uint8_t groupLimit;
};
constexpr ListingDefaults kByDayDefaults{5, 11, 10, 10, 255};
constexpr ListingDefaults kByDayAndPeriodDefaults{5, 5, 0, 10, 255};

// The span gives direct access to the record of the current kind and mode, so Listing() must hold
// both before this is called.
std::span<std::uint8_t, files::kPrintOptionsRecordSize> ListingRecord() {
  return files::PrintOptionsRecord(ListingRecordIndex(Listing().kind, Listing().mode));
}

void SeedUnsetListingRecord(std::span<std::uint8_t, files::kPrintOptionsRecordSize> record, int mode) {
  // One nonzero byte among the first eight marks the record as set and leaves it untouched.
  // Seeding writes just the widths, cell, extras and group limit; spacing, layout and options stay
  // as they are.
  if (std::any_of(record.begin(), record.begin() + kListingWidthBytes, [](std::uint8_t b) { return b != 0; })) return;
  const ListingDefaults& d = mode == kListingByDayAndPeriod ? kByDayAndPeriodDefaults : kByDayDefaults;
  for (int k = 0; k < 4; ++k) record[static_cast<std::size_t>(files::kItemWidthByte + k)] = d.text;
  record[files::kCellWidthByte] = d.cell;
  record[files::kExtraWidthByte] = d.extraWidth;
  record[files::kExtraHeightByte] = d.extraHeight;
  record[kListingGroupLimitByte] = d.groupLimit;
}

int ListingPeriodStart(int period) { return model::ParameterWord(model::kPeriodStartOffset + 2 * period); }

// One mapping serves both reading and writing. Bytes without a case of their own index `widths`
// directly, so it holds just while the four text widths are bytes 0 to 3.
int& ListingValueSlot(int byte) {
  ListingValues& v = Listing();
  assert(byte >= 0 && byte < kListingWidthBytes);
  switch (byte) {
    case files::kCellWidthByte: return v.cell;
    case files::kExtraWidthByte: return v.extraWidth;
    case files::kExtraHeightByte: return v.extraHeight;
    case kListingGroupLimitByte: return v.groupLimit;
    default: return v.widths[static_cast<std::size_t>(byte)];
  }
}

}  // namespace

int ListingRecordIndex(int kind, int mode) {
  assert(kind >= model::kGroups && kind <= model::kTeachers);
  // The modes by day and by period share a record, so a change made in one shows in the other.
  // Teachers, kind 3, use record 7 for both and record 10 by day and period.
  const int record = kind + (mode == kListingByDayAndPeriod ? kFirstByDayAndPeriodOffset : kFirstByDayRecordOffset);
  assert(record >= files::kFirstListingRecord && record <= files::kLastListingRecord);
  return record;
}

// Each upper limit fits in a byte, so StoreListingValues can narrow the clamped values without
// loss: a cell of 120 becomes 99, an extra of 15 becomes 10.
int ClampListingByte(int byte, int value) {
  if (byte == files::kExtraWidthByte || byte == files::kExtraHeightByte) return std::clamp(value, 0, kListingMaxExtra);
  if (byte == kListingGroupLimitByte) return std::clamp(value, 0, kListingMaxGroupLimit);
  return std::clamp(value, 0, kListingMaxWidth);
}

ListingValues& Listing() {
  static ListingValues values;
  return values;
}

int& LastListingMode() {
  static int mode = kListingByDay;
  return mode;
}

int ListingValueByte(int byte) { return ListingValueSlot(byte); }

void SetListingValueByte(int byte, int value) { ListingValueSlot(byte) = ClampListingByte(byte, value); }

void LoadListingValues(int kind, int mode) {
  ListingValues& v = Listing();
  // The reset also clears the table and column counts, so CountListingTables has to run again
  // before ListingColumns returns anything. Kind and mode are set next because ListingRecord picks
  // the record from them.
  v = ListingValues{};
  v.kind = kind;
  v.mode = mode;
  const auto record = ListingRecord();
  SeedUnsetListingRecord(record, mode);
  for (int b = 0; b < kListingWidthBytes; ++b) SetListingValueByte(b, record[static_cast<std::size_t>(b)]);
  v.spacing = record[kListingSpacingByte];
  v.layout = record[kListingLayoutByte];
  v.options = record[kListingOptionsByte];
  v.onlyWithClasses = record[kListingOnlyWithClassesByte];
}

// The target is the record of the kind and mode now in Listing(). Changing either before storing
// would write these values over another listing's record.
void StoreListingValues() {
  const ListingValues& v = Listing();
  const auto record = ListingRecord();
  for (int b = 0; b < kListingWidthBytes; ++b) record[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(ListingValueByte(b));
  record[kListingSpacingByte] = v.spacing;
  record[kListingLayoutByte] = v.layout;
  record[kListingOptionsByte] = v.options;
  record[kListingOnlyWithClassesByte] = v.onlyWithClasses;
}

// With 6 periods a day, table 2, column 3 by day is 3 + 2 * 6 = 15, and table 3, column 2 by
// period is 3 + 2 * 6 = 15, the same cell. In the whole-week mode the column is already the cell.
int ListingCellIndex(int mode, int index, int column) {
  const int periods = model::PeriodsPerDay();
  if (mode == kListingByDay) return column + index * periods;
  if (mode == kListingByPeriod) return index + column * periods;
  return column;
}

// The divisor is at least 1, so a timetable without periods does not divide by zero.
int ListingCellDay(int cell) { return cell / std::max(model::PeriodsPerDay(), 1); }
int ListingCellPeriod(int cell) { return cell % std::max(model::PeriodsPerDay(), 1); }

bool ListingColumnShown(int cell) {
  const int periods = model::PeriodsPerDay();
  if (periods <= 0 || cell < 0 || cell >= model::DayCount() * periods) return false;
  const int day = ListingCellDay(cell);
  const int period = ListingCellPeriod(cell);
  // The choice flags have kDayPeriodSlots entries for days and for periods; later ones count as
  // not shown.
  if (day >= kDayPeriodSlots || period >= kDayPeriodSlots) return false;
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  if ((flags.Day(day) & kSlotChosen) == 0 || (flags.Period(period) & kSlotChosen) == 0) return false;
  // By day or by period the chosen day and period are enough; the cell's own mark and the option
  // to skip cells without classes apply just to the whole-week table.
  if (Listing().mode != kListingByDayAndPeriod) return true;
  if ((files::PeriodFill(day, period) & kListingCellMark) == 0) return false;
  return !Listing().Option(kListingSkipNoClassCells) || !model::IsNoClassCell(day, period);
}

// Works from the current mode and `candidates`, and is empty while that count is 0. The list is
// built anew on each call, so it follows changes in the choices at once.
std::vector<int> ListingColumns(int index) {
  std::vector<int> cells;
  for (int column = 0; column < Listing().candidates; ++column) {
    const int cell = ListingCellIndex(Listing().mode, index, column);
    if (ListingColumnShown(cell)) cells.push_back(cell);
  }
  return cells;
}

bool IsListingChosen(int index) {
  if (index < 0 || index >= kDayPeriodSlots) return false;
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  switch (Listing().mode) {
    case kListingByDay: return (flags.Day(index) & kSlotChosen) != 0;
    case kListingByPeriod: return (flags.Period(index) & kSlotChosen) != 0;
    // The whole week has a single table, number 0.
    default: return index == 0;
  }
}

// By day and by period the shown columns come from the chosen counts in the print state, so
// BuildDayPeriodOutputFlags must have run before.
void CountListingTables() {
  ListingValues& v = Listing();
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  switch (v.mode) {
    case kListingByDay:
      v.tables = days;
      v.candidates = periods;
      v.shown = flags.chosenPeriods;
      break;
    case kListingByPeriod:
      v.tables = periods;
      v.candidates = days;
      v.shown = flags.chosenDays;
      break;
    default:
      v.tables = 1;
      // Has to be set before the next line, as ListingColumns loops up to it.
      v.candidates = days * periods;
      v.shown = static_cast<int>(ListingColumns(0).size());
      break;
  }
}

int FormatPeriodLabel(std::string& text, int period) {
  if (ListingPeriodStart(period) > 0) {
    char start[8] = {};
    char end[8] = {};
    model::FormatMinutesBlank(ListingPeriodStart(period), start);
    model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), end);
    const std::string label = std::string(start, 5) + "-" + std::string(end, 5);
    // The text grows if needed but is not cut, so whatever follows the first 11 characters stays.
    // Five characters, a hyphen and five more, as in "08:30-09:25", make up the 11.
    text.resize(std::max<std::size_t>(text.size(), kPeriodLabelTextLength), ' ');
    text.replace(0, kPeriodLabelTextLength, label);
    return kPeriodLabelTextLength;
  }
  text.resize(std::max<std::size_t>(text.size(), 2), ' ');
  // Position 0 keeps what the caller had there.
  text[1] = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  return 2;
}

std::string CopyLabelCut(int label, int length) {
  // The cut is made in the one-byte code page so that `length` counts characters and no accented
  // letter is split: "Miércoles" cut to 3 gives "Mié", which takes four bytes in UTF-8. A negative
  // length gives an empty text.
  const std::string text = platform::Cp1252FromUtf8(TimetableLabel(label));
  return platform::Utf8From1252(text.substr(0, static_cast<std::size_t>(std::max(length, 0))));
}

}  // namespace print

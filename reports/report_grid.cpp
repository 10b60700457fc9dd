/*
 * Keeps the shared report grid: fills and formats its cells, sorts and searches its rows, and
 * writes their order back to the data. Values are stored by element number while rowKeys holds the
 * display order, so sorting moves keys and leaves the values in place. Code that adds to cells
 * relies on the grid's kind, column count and values having been set up beforehand.
 */
#include "reports/report_grid.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "model/model.h"
#include "reports/report_columns.h"
#include "reports/report_grid_scroll.h"
#include "services/message_boxes.h"
#include "ui/text_search_dialog.h"

namespace reports {
namespace {

constexpr int kPutOrderInDataQuestion = 42;
constexpr int kOrderChangedFlags = 6;
constexpr int kHandOrderBit = 0x80;

// Negative when row a comes before row b, 0 when equal, positive after. The
// teachers' values compare without their marks.
int CompareRows(const ReportGrid& g, int a, int b) {
  // The order byte 0x83 means column 2, descending. With the low bits at 0 the column becomes -1
  // and the elements' order positions are compared instead.
  const int column = (g.orderByte & 0x7F) - 1;
  // For the teachers' values 0x8005 sorts as 5, below 6; other kinds compare the full 16 bits.
  const int valueMask = g.kind == kTeacherValuesKind ? kValueCount : 0xFFFF;
  int result;
  if (column >= 0) {
    auto value = [&](int e) {
      return g.values[static_cast<std::size_t>(e) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(column)] & valueMask;
    };
    result = static_cast<int>(value(a)) - static_cast<int>(value(b));
  } else {
    result = model::OrderPositionOf(ReportRecordKind(g.kind), a) - model::OrderPositionOf(ReportRecordKind(g.kind), b);
  }
  return (g.orderByte & kDescendingOrder) != 0 ? -result : result;
}

// The abbreviation, name and code of the element as one run of bytes.
std::string_view SearchedBytesOf(int kind, int element) {
  const model::ConstRecord r = model::ElementRecordAt(kind, element);
  // The view has a fixed length, needs no terminator, and points into the record itself, so it
  // holds only while the record stays in place.
  return std::string_view(reinterpret_cast<const char*>(r), ui::kSearchedRecordBytes);
}

}  // namespace

int ReportRecordKind(int kind) { return kind == kTeacherValuesKind ? model::kTeachers : kind; }

// A packed value of 0x32 gives 3 + 2 = 5.
int ReportValueAmount(int code, std::uint16_t value) {
  const int count = value & kValueCount;
  return code == kGroupDistanceCode ? (count >> 4) + (count & 15) : count;
}

void AddToReportCell(int kind, int element, int code, int amount) {
  ReportGrid& g = CurrentReportGrid();
  // An amount of 0x8002 is a count of 2 with the mark. A mark with a zero count is dropped by the
  // test below, which also keeps the totals row from being written.
  const int count = amount > 0 ? amount & kValueCount : 0;
  if (g.kind != kind || count < 1 || element < 0 || element >= g.TotalsRow()) return;
  std::uint16_t& cell = g.At(element, IndexInKindByteList(kind, code));
  // The sum stops at 32767, so 32760 + 10 cannot spill into the mark bit. Once set, the mark
  // survives later additions.
  cell = static_cast<std::uint16_t>(std::min<int>((cell & kValueCount) + count, kValueCount) | (cell & kValueMark) |
                                    (amount & kValueMark));
}

// Replaces the cell, mark included, where AddToReportCell accumulates.
void SetTeacherValueCell(int teacher, int code, int value) {
  ReportGrid& g = CurrentReportGrid();
  if (g.kind != kTeacherValuesKind || teacher < 0 || teacher >= g.TotalsRow()) return;
  g.At(teacher, IndexInValueColumnList(code)) = static_cast<std::uint16_t>(value);
}

std::string ReportValueText(int kind, int column, std::uint16_t value) {
  const std::span<const std::uint8_t> codes = GridColumnCodeList(kind);
  // A column outside the list gets code 0 and so prints as a plain count.
  const int code = column >= 0 && column < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(column)] : 0;
  const int count = value & kValueCount;
  const bool teachers = kind >= model::kTeachers;
  // The low half comes first: 0x32 reads "2 -3".
  if (teachers && code == kGroupDistanceCode) return std::to_string(count & 0x0F) + " -" + std::to_string((count >> 4) & 0x0F);
  if (teachers && code == kOccupiedSessionsCode && (value & kValueMark) != 0) return std::to_string(count) + "C";
  return std::to_string(count);
}

ReportGrid& CurrentReportGrid() {
  static ReportGrid grid;
  return grid;
}

void SortGridRowKeys() {
  ReportGrid& g = CurrentReportGrid();
  auto& keys = g.rowKeys;
  const int count = std::min(static_cast<int>(keys.size()), model::ElementCountOfKind(ReportRecordKind(g.kind)));
  // The first row counts as before any key, so no insertion point falls below 1.
  const bool pinnedFirst = g.kind >= model::kRooms;
  for (int i = 1; i < count; ++i) {
    const std::int16_t key = keys[static_cast<std::size_t>(i)];
    auto before = [&](int position) {
      // Accepting equality places a key after its equals, which keeps ties in their earlier order,
      // also when descending.
      return (pinnedFirst && position == 0) || CompareRows(g, keys[static_cast<std::size_t>(position)], key) <= 0;
    };
    int lo = 0;
    int hi = i;  // the first position whose row comes after the key
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (before(mid)) lo = mid + 1;
      else hi = mid;
    }
    // The ranges overlap, so the move runs from the back. With lo 1 and i 3, the keys at 1 and 2
    // go to 2 and 3, and the key lands at 1.
    std::move_backward(keys.begin() + lo, keys.begin() + i, keys.begin() + i + 1);
    keys[static_cast<std::size_t>(lo)] = key;
  }
}

void SaveReportOrderToData() {
  if (services::AskYesNoById(kPutOrderInDataQuestion, services::kStyleYesNo | services::kStyleQuestion |
                                                          services::kStyleSecondDefault) != platform::kAnswerYes) {
    return;
  }
  const ReportGrid& g = CurrentReportGrid();
  // Kind 4 is turned into the teachers before masking; masked directly it would become 0.
  const int kind = ReportRecordKind(g.kind) & 3;
  const int count = std::min(static_cast<int>(g.rowKeys.size()), model::ElementCountOfKind(kind));
  int changed = 0;
  // The call runs for each slot even after a change has been found; a short-circuiting test would
  // leave later slots unwritten.
  for (int i = 0; i < count; ++i) changed |= model::SetOrderSlotAt(kind, i, g.rowKeys[static_cast<std::size_t>(i)]);
  if (changed != 0) model::Model().modifiedFlags |= kOrderChangedFlags;
  // Set even when no slot changed, since the user has confirmed this order.
  model::Model().header[model::kHandOrderOffset + kind] |= kHandOrderBit;
}

// The keys are used unchecked, so each row searched must name an element of the kind.
int SearchReportListByName(int kind, int start, int count, const std::int16_t* keys, platform::WindowHandle owner) {
  return ui::FindInRows(owner, kind, start, count, [kind, keys](int row) { return SearchedBytesOf(kind, keys[row]); });
}

int SearchDistinctListByName(platform::WindowHandle owner, int kind, int start, int count, const std::int16_t* keys) {
  return ui::FindInRows(owner, kind, start, count, [kind, keys](int row) {
    const int key = keys[row];
    // An empty text makes the search pass over the row. For keys 4, 4, 7 that is row 1. Testing
    // row > 0 first avoids reading before the list.
    if ((row > 0 && keys[row - 1] == key) || key < 0 || key >= model::ElementCountOfKind(kind)) return std::string_view();
    return SearchedBytesOf(kind, key);
  });
}

// Kind, column count, order byte and scroll state stay. With the values empty and columns nonzero,
// TotalsRow() is -1, so the cell writers reject any element.
void FreeReportGridTables() {
  ReportGrid& g = CurrentReportGrid();
  g.rowKeys = {};
  g.columnKeys = {};
  g.values = {};
  g.rowTotals = {};
  g.columnTotals = {};
}

void PreparePeriodDayGrid(int charWidth, int lineHeight, int cellChars, int cellLines) {
  ReportGrid& g = CurrentReportGrid();
  FreeReportGridTables();
  g.kind = model::kTeachers;
  // Zero columns make TotalsRow() 0, so the cell writers leave this grid alone.
  g.columns = 0;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) g.rowKeys.push_back(static_cast<std::int16_t>(p));
  for (int d = 0; d < model::DayCount(); ++d) g.columnKeys.push_back(static_cast<std::int16_t>(d));
  ResetGridScroll();
  // Six and a half characters; multiplying first keeps the half: a width of 7 gives 91 / 2 + 1 =
  // 46.
  g.leftMargin = 13 * charWidth / 2 + 1;
  g.topMargin = lineHeight + 3;
  g.cellWidth = cellChars * charWidth + 1;
  g.cellHeight = cellLines * lineHeight + 2;
}

}  // namespace reports

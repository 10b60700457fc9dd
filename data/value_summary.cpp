// "Resumen de valores...": how the values of each field of the data
// window's kind are spread over its elements, the most frequent value
// marked, in the dialog ResumenValores and on paper.
#include "data/value_summary.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "data/data_state.h"
#include "data/data_window.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/system_colours.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kSummaryList = 200;
constexpr int kSummaryPrint = 999;
constexpr int kStrTitle = 4230;  // "Resumen de valores "
constexpr int kSummaryReport = 1;
constexpr int kSummaryLineChars = 40;
constexpr int kColumnCharacters = 14;
constexpr std::size_t kRowWidth = 30;
// A value row holds its label in characters 0 to 2, the marker at 3, the count from 4 and the
// percentage from 8. The drawing and printing code cuts rows at these places.
constexpr std::size_t kMarkerAt = 3;
constexpr char kMostFrequent = '@';
constexpr char kOtherValue = '#';

// Lowest value L and value slots S: the values L..S-1 are counted one by
// one, every other value in slot S.
struct ValueRange {
  int lowest = 0;
  int slots = 0;  // 0: the field is not summarised
};

// Every code listed here needs its case in YesNoValue. Without one the value would be 0 and all
// elements would be counted as "Var".
bool IsYesNoField(int code) {
  switch (code) {
    case 21: case 24: case 25: case 32: case 33: case 34: case 35: case 43: case 44: case 45: case 46: case 48:
    case 59: case 60: case 61: case 66: case 68: case 69: case 70: case 71: case 73: case 74: case 75: case 78:
    case 112: case 115:
      return true;
    default: return false;
  }
}

// The second number is the slot for other values, not the highest value counted: {1, 8} counts 1
// to 7 separately and puts 0, 8 and above in slot 8. A code without a case gets no slots and is
// left out of the summary.
ValueRange RangeOf(int code) {
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const int cells = model::CellsPerWeek();
  // Slot 0 takes the elements that differ from the default and slot 1, the one for other values,
  // those that hold it.
  if (IsYesNoField(code)) return {0, 1};
  if (code >= 130 && code <= 135) return {1, 8};
  switch (code) {
    // The value is free cells plus one, so a week of 30 cells needs the separate values 0 to 31
    // and slot 32 for the rest.
    case 1: return {0, cells + 2};
    // Eight bits of one byte become the values 1 to 8; slot 9 counts the elements with no bit set.
    case 22: return {1, 9};
    case 23: return {1, days};
    case 26: case 31: case 41: case 77: return {1, 8};
    case 30: case 79: return {1, periods};
    case 42: case 114: return {0, periods};
    case 47: return {1, 48};
    case 80: return {0, std::min(periods, 31)};
    case 81: case 102: case 105: case 106: case 113: case 116: case 117: return {0, cells};
    case 82: case 85: case 87: case 94: case 98: case 136: case 137: case 138: return {0, days};
    case 83: return {1, 3};
    case 84: return {1, 31};
    case 86: case 88: case 90: case 103: case 104: case 110: case 111: return {0, 2 * periods};
    case 89: case 91: case 93: case 95: case 97: case 99: return {1, days + 1};
    case 92: case 96: return {0, 31};
    case 100: case 101: return {1, 16};
    case 107: case 108: case 118: case 119: case 140: return {1, cells};
    case 109: {
      const auto& tables = model::DayTables();
      return {1, std::max(tables.morningPeriodCount, tables.afternoonPeriodCount)};
    }
    default: return {};
  }
}

int Yes(bool condition) { return condition ? 1 : 0; }

// Free cells + 1, less the classes of a group, room or teacher that is not
// multiple, at least 0.
int FreeCellValue(int kind, int element, model::ConstRecord r) {
  // The added 1 leaves 0 for elements with more classes than free cells, and AddValueRows takes it
  // off again in the label. With 20 free cells, 18 classes give 3, shown as 2, while 23 classes
  // give -2, raised to 0 and shown as -1.
  int value = model::ElementFreeCells(kind, element, nullptr) + 1;
  const bool multiple = (kind == model::kGroups && model::GroupMultiple(r) != 0) ||
                        (kind == model::kRooms && model::RoomMultiple(r) != 0);
  // Subjects and multiple groups or rooms return here, their classes not being deducted.
  if (kind == model::kSubjects || multiple) return value;
  const auto& totals = model::ElementTotalsOf(kind, element).values;
  value -= kind == model::kTeachers ? totals[0] + totals[1] : totals[0];
  return std::max(value, 0);
}

// The value of a yes/no field: 1 when it holds its default.
int YesNoValue(int code, model::ConstRecord r) {
  // The offsets belong to the record layout of the kind that owns the field, so a code must come
  // with a record of its own kind.
  switch (code) {
    case 21: return Yes((r[145] & 0x04) == 0);
    case 24: return Yes((r[145] & 0x08) == 0);
    case 25: return Yes((r[145] & 0x10) == 0);
    case 78: return Yes((r[145] & 0x02) == 0);
    case 32: return Yes((r[145] & 0x80) == 0);
    case 33: return Yes(services::ReadU16(r + 158) == 0);
    case 34: return Yes(services::ReadU16(r + 170) == 0);
    case 61: return Yes(services::ReadU16(r + 148) == 0);
    case 68: return Yes(services::ReadU16(r + 178) == 0);
    case 70: return Yes(services::ReadU16(r + 192) == 0);
    case 71: return Yes(services::ReadU16(r + 186) == 0);
    case 74: return Yes(services::ReadU16(r + 162) == 0);
    case 35: return Yes((r[157] & 15) == 7);
    case 43: return Yes(r[148] == 0);
    case 45: case 66: return Yes(r[150] == 0);
    case 69: return Yes(r[208] == 0);
    case 112: return Yes(r[196] == 0);
    case 115: return Yes(r[167] == 0);
    // The default here is a limit that does not restrict: any value from the cells of the week
    // upwards.
    case 44: return Yes(r[151] >= model::CellsPerWeek());
    case 46: return Yes(r[152] == 0 && r[153] == 0 && r[154] == 0 && r[155] == 0);
    case 48: return Yes((r[164] & 0x80) == 0);
    case 59: return Yes(r[157] < 16);
    // Both 0 and 255 stand for the default.
    case 60: return Yes(r[146] == 0 || r[146] == 255);
    case 73: return Yes((services::ReadU32(r + 176) & 0xFFFFFF) == 0);
    case 75: return Yes(services::ReadI32(r + 212) == INT_MAX && (r[211] & 7) == 7);
    default: return 0;
  }
}

// Code 22 does not pass through here, because one element can hold several of its values;
// SummariseFieldValues reads its bits directly.
int FieldValue(int kind, int element, int code) {
  const model::Record r = model::ElementRecordAt(kind, element);
  if (code == 1) return FreeCellValue(kind, element, r);
  if (IsYesNoField(code)) return YesNoValue(code, r);
  // Codes 130 to 135 read the low three bits of bytes 179 to 184. Codes 136 to 138 take bits 4 to
  // 6 of bytes 179, 181 and 183, so the two groups share bytes.
  if (code >= 130 && code <= 135) return r[code + 49] & 7;
  switch (code) {
    // The 0 given when both low bits are clear lies below the field's lowest value and is counted
    // in the last slot.
    case 23: return (r[145] & 3) != 0 ? model::CountFormatSessions(element) : 0;
    case 26: return (r[156] >> 4) & 7;
    case 30: case 42: return r[147] & 0x3F;
    case 31: return r[156] & 7;
    case 41: case 77: return (r[145] >> 2) & 7;
    case 47: return r[164] & 0x3F;
    case 83: return (r[148] >> 3) & 3;
    case 113: return r[205];
    case 136: return (r[179] >> 4) & 7;
    case 137: return (r[181] >> 4) & 7;
    case 138: return (r[183] >> 4) & 7;
    // The top bit is not part of the value and would push it out of the field's range.
    case 84: case 90: return model::ConditionValueByLetter(r, code, -1) & 0x7F;
    default: return model::ConditionValueByLetter(r, code, -1);
  }
}

// Element 0 of rooms and teachers is left out of the counts and of the total behind the
// percentages.
int FirstCountedElement(int kind) { return kind == model::kRooms || kind == model::kTeachers ? 1 : 0; }

std::string LeftIn(std::string text, std::size_t width) {
  // Text already longer than the width is kept whole; this pads but does not cut.
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// The value rows of one field from its counts.
void AddValueRows(int code, const ValueRange& range, const std::vector<int>& counts, int largest, int elements,
                  std::vector<std::string>& rows) {
  bool marked = false;
  for (int slot = range.lowest; slot <= range.slots; ++slot) {
    const int count = counts[static_cast<std::size_t>(slot)];
    // Separate values nobody has are skipped, but the last slot gets its row even with a count of
    // 0.
    if (count == 0 && slot < range.slots) continue;
    std::string label;
    if (slot == range.slots) {
      // A single slot means a yes/no layout, with "Def" for slot 1 and "Var" for slot 0. Other
      // fields call the last slot "No".
      label = range.slots == 1 ? "Def" : "No";
    } else if (range.slots == 1) {
      label = "Var";
    } else {
      label = std::to_string(code == 1 ? slot - 1 : slot);
    }
    // The first separate value that reaches the largest count takes the mark, so ties go to the
    // lower value. The last slot is not marked however large its count is.
    const bool mostFrequent = !marked && slot < range.slots && count == largest;
    marked = marked || mostFrequent;
    // Cutting and padding the label to three characters is what puts the marker at kMarkerAt.
    std::string row = LeftIn(label.substr(0, kMarkerAt), kMarkerAt) + (mostFrequent ? kMostFrequent : kOtherValue);
    row = LeftIn(row + std::to_string(count), 8);
    // Half the divisor is added to round to the nearest percent: 2 of 7 gives 203 / 7 = 29. With
    // no elements the percentage is omitted, which also avoids dividing by zero.
    if (elements > 0) row += std::to_string((count * 100 + elements / 2) / elements) + "%";
    rows.push_back(LeftIn(row, kRowWidth));
  }
}

}  // namespace

// Returns the largest count among the separate values, or -1 for a field that is not summarised.
// With null rows it just computes that count.
int SummariseFieldValues(int kind, int code, std::vector<std::string>* rows) {
  const ValueRange range = RangeOf(code);
  if (range.slots <= 0) return -1;
  std::vector<int> counts(static_cast<std::size_t>(range.slots) + 1, 0);
  const int first = FirstCountedElement(kind);
  const int last = model::ElementCountOfKind(kind);
  const auto count = [&](int value) {
    // Anything outside the separate values, negative ones included, goes to the last slot, so the
    // index stays within the vector.
    const bool own = value >= range.lowest && value < range.slots;
    ++counts[static_cast<std::size_t>(own ? value : range.slots)];
  };
  for (int e = first; e < last; ++e) {
    if (code != 22) {
      count(FieldValue(kind, e, code));
      continue;
    }
    const int bits = model::ElementRecordAt(kind, e)[146];
    if (bits == 0) count(range.slots);
    // An element is counted once for each bit set: 0x05 adds to values 1 and 3. The percentages of
    // this field can therefore sum to more than 100.
    for (int n = 0; n < 8; ++n) {
      if ((bits & (1 << n)) != 0) count(n + 1);
    }
  }
  int largest = -1;
  for (int slot = range.lowest; slot < range.slots; ++slot) largest = std::max(largest, counts[static_cast<std::size_t>(slot)]);
  if (rows != nullptr) AddValueRows(code, range, counts, largest, std::max(last - first, 0), *rows);
  return largest;
}

// Builds the list shown and printed: for each summarised field a title row and its value rows,
// with an empty row between fields. The text is in code page 1252, one byte per character, so
// positions in a row match its columns.
std::vector<std::string> ValueSummaryRows(int kind) {
  std::vector<std::string> rows;
  for (int position = 0; position < DataFieldCount(kind); ++position) {
    const int code = DataFieldCode(kind, position);
    if (RangeOf(code).slots <= 0) continue;
    if (!rows.empty()) rows.emplace_back();
    std::string label = platform::Cp1252FromUtf8(editors::FieldLabelWithoutColon(kind, position));
    std::erase(label, '&');  // the mnemonic of the field's button
    rows.push_back(LeftIn(label, kMarkerAt));
    SummariseFieldValues(kind, code, &rows);
  }
  return rows;
}

namespace {

bool IsValueRow(const std::string& row) {
  // Titles and value rows share one list and are told apart by this character alone, so a title
  // must not have either marker there. The length test covers the empty rows.
  return row.size() > kMarkerAt && (row[kMarkerAt] == kMostFrequent || row[kMarkerAt] == kOtherValue);
}

// A value row in its three columns: the label from the second character,
// the count from the sixth and the percentage from the tenth.
std::string Columns(const std::string& row) {
  // The marker is replaced by a space and the row shifted one to the right, giving the columns 1,
  // 5 and 9 that DrawSummaryRow uses as well. substr(8) needs at least eight characters, which the
  // padding to kRowWidth provides.
  return " " + row.substr(0, kMarkerAt) + " " + row.substr(kMarkerAt + 1, 4) + row.substr(8);
}

struct SummaryDialog {
  int kind = 0;
  std::vector<std::string> rows;
};
// The dialog procedure and its helpers share this one instance, so one summary can be open at a
// time. The kind must be set before the dialog runs; the rows are filled when it is created.
SummaryDialog& OpenSummary() {
  static SummaryDialog dialog;
  return dialog;
}

void FillValueSummary(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kSummaryList);
  platform::ListReset(list);
  platform::SetListColumnWidth(list, kColumnCharacters * services::ShellState().fonts.boldCharWidth);
  OpenSummary().rows = ValueSummaryRows(OpenSummary().kind);
  // Items are added in the order of the rows, because DrawSummaryRow uses the item number as an
  // index into them.
  for (const std::string& row : OpenSummary().rows) platform::ListAddItem(list, platform::Utf8From1252(row));
}

void DrawSummaryRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.item >= static_cast<int>(OpenSummary().rows.size())) return;
  const std::string& row = OpenSummary().rows[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const bool highlighted = IsValueRow(row) && row[kMarkerAt] == kMostFrequent;
  services::SetSystemColours(canvas, highlighted ? 1 : 0);
  // The brush takes the background colour just set, so the colours must be chosen first. Empty
  // rows are filled too before the function leaves.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  if (row.empty()) return;
  canvas.SetBackMode(platform::BackMode::Transparent);
  platform::Rect text = item.rect;
  const unsigned flags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  if (IsValueRow(row)) {
    const int width = services::ShellState().fonts.boldCharWidth;
    const std::string columns[] = {row.substr(0, kMarkerAt), row.substr(kMarkerAt + 1, 4), row.substr(8)};
    const int starts[] = {1, 5, 9};
    for (int c = 0; c < 3; ++c) {
      text.left = item.rect.left + starts[c] * width;
      canvas.DrawText(text, platform::Utf8From1252(columns[c]), flags);
    }
    return;
  }
  // Field titles are drawn in bold, and the previous font is put back since the canvas belongs to
  // the caller.
  const platform::Font before = canvas.SelectFont(services::ShellState().fonts.boldFont);
  canvas.DrawText(text, platform::Utf8From1252(row), flags);
  canvas.SelectFont(before);
}

void PrintValueSummary(WindowHandle owner) {
  std::vector<std::string> lines;
  // Printing reuses the rows the dialog already shows instead of counting again.
  for (const std::string& row : OpenSummary().rows) lines.push_back(IsValueRow(row) ? Columns(row) : row);
  services::PrintTitledListing(owner, kStrTitle, kSummaryReport, kSummaryLineChars, lines);
}

std::intptr_t ResumenValoresDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      // The kind names are consecutive strings, so the kind serves as the offset to the name
      // appended to the caption.
      platform::SetDialogCaption(m.window, platform::DialogCaption(m.window) + services::LoadResString(kStrKindNames + OpenSummary().kind));
      FillValueSummary(m.window);
      return 1;
    case platform::Msg::MeasureItem:
      // A quarter is added to the bold line height: 16 becomes 20.
      m.measureItem->height = services::ShellState().fonts.boldLineHeight * 5 / 4;
      return 1;
    case platform::Msg::DrawItem: DrawSummaryRow(*m.drawItem); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kSummaryPrint: PrintValueSummary(m.window); return 1;
        case 1:
        case 2: platform::EndDialog(m.window, 1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

void ShowValueSummary() {
  // Must come before the dialog runs, as its creation reads the kind for the caption and the rows.
  OpenSummary().kind = DataWindow().kind;
  services::RunDialogInModalLevel("ResumenValores", DataWindow().window, ResumenValoresDlgProc);
}

}  // namespace data

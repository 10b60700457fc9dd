// The records of the general export: each field of the layout filled from
// its datum, cut to its slice and framed by its texts, or computed as a
// number, and the records of the selected elements.
#include "data/general_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "data/element_exports.h"
#include "data/field_codes.h"
#include "files/dbase_table.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"

namespace data {
namespace {

// Builds the bytes of export records from a layout and a record's context. WriteElementExport
// passes a context to WriteExportRecord, which has LayoutFieldText make the fields one by one and
// joins them as the output type asks. For a field, DatumText lays out the datum at its natural
// width and a slice is cut from it, which is then framed with texts or read as a number,
// calculated and formatted again. The record number comes from the context, so it must be set
// before the final write.
constexpr int kNumberCode = 0;
constexpr int kStartMinutesOffset = 896;
constexpr int kEndMinutesOffset = 992;
constexpr int kMaxDays = 7;

std::string RightAligned(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

bool IsElement(int kind, int element) { return element >= 0 && element < model::ElementCountOfKind(kind); }

int DatumLength(const ExportFieldSpec& f) {
  const int code = SpecCode(f);
  const int kind = SpecDatumKind(f);
  if (code == kNoDatum) return 0;
  if (kind == kHoursDatum) {
    return code >= kFirstHourCode && code <= kHoursRecordNumberCode ? kHourLengths[static_cast<std::size_t>(code - kFirstHourCode)] : 0;
  }
  if (code == kNumberCode) return 4;
  if (code == kRecordNumberCode) return 5;
  return model::FieldTextWidth(code);
}

// Hours and minutes with their leading zeros ("08:30").
std::string HoursMinutesText(int minutes) {
  // Clamping keeps both parts at two digits, which the digit arithmetic below needs: 510 gives
  // "08:30", anything above 5999 gives "99:59" and a negative value "00:00".
  const int m = std::clamp(minutes, 0, 99 * 60 + 59);
  const auto two = [](int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); };
  return two(m / 60) + ":" + two(m % 60);
}

std::string HourDatum(const ExportLayout& layout, const RecordContext& r, int code) {
  // The cell holds day + 1 in its high byte and period + 1 in its low byte, so 0 can mean not
  // placed: 0x0203 is day 1, period 2, both counted from 0.
  const int cell = r.tuple[kCellSlot];
  const bool placed = cell != 0;
  const int day = placed ? (cell >> 8) - 1 : 0;
  const int period = placed ? (cell & 0xFF) - 1 : 0;
  const int group = r.tuple[model::kGroups];
  // The group indexes the occupancy table below, so it must be a real group and lie within a table
  // that was given; otherwise codes 54 and 55 fall back to the plain period number.
  const bool validGroup = IsElement(model::kGroups, group) && r.occupancy != nullptr &&
                          static_cast<std::size_t>(group) < r.occupancy->size();
  switch (code) {
    case 50: return placed ? std::string(1, layout.days[static_cast<std::size_t>(std::clamp(day, 0, kMaxDays - 1))]) : "0";
    case 51:
      // Labels are two characters a period without separators, so period 2 takes the characters at
      // 4 and 5; a period past the last label gets the last one.
      return placed ? std::string(layout.periods.begin() + 2 * std::clamp(period, 0, kPeriodLabels - 1),
                                  layout.periods.begin() + 2 * std::clamp(period, 0, kPeriodLabels - 1) + 2)
                    : " 0";
    case 52: return HoursMinutesText(placed ? model::ParameterWord(kStartMinutesOffset + 2 * period) : 0);
    case 53: return HoursMinutesText(placed ? model::ParameterWord(kEndMinutesOffset + 2 * period) : 0);
    case 54:
    case 55: {
      if (!placed) return RightAligned(0, 2);
      if (!validGroup) return RightAligned(period + 1, 2);
      const auto& rows = (*r.occupancy)[static_cast<std::size_t>(group)];
      return RightAligned(model::RankInRow(rows[code == 54 ? 7 : static_cast<std::size_t>(day)], period), 2);
    }
    case 56: return RightAligned(CountChainUnitsWithClass(r.unit, r.tuple, layout.severalTeachersRoom), 2);
    case 57: return RightAligned(r.unit, 5);
    case 58: return RightAligned(r.recordIndex + 1, 5);
    default: return "";
  }
}

// The element fields whose number the export writes right-aligned in the
// datum: the unit totals, the subject's format counts and limits, the
// groups' limits and the teachers' condition values.
bool RightAlignedNumberCode(int code) {
  constexpr int kCodes[] = {11, 12, 13, 16, 17, 18, 26, 27, 28, 29, 30, 38, 42, 43, 44, 47, 140};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes) ||
         (code >= 79 && code <= 111) || code == 114 || (code >= 116 && code <= 119);
}

// The teacher conditions whose number is followed by its flag, "s" or a blank.
bool FlaggedConditionCode(int code) {
  return code == 84 || code == 88 || code == 90 || (code >= 104 && code <= 108) || code == 110 || code == 111 ||
         (code >= 116 && code <= 119);
}

// A field text that is a number from its first character (then the flag of
// a flagged condition) and blanks, right-aligned within the datum; any other
// text as it stands.
std::string RightAlignedNumber(const std::string& text, int code) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::size_t flag = FlaggedConditionCode(code) ? 1 : 0;
  if (digits == 0 || digits + flag > text.size() || text.find_first_not_of(' ', digits + flag) != std::string::npos) {
    return text;
  }
  // The flag column stays last and the digits end just before it: "12s  " of a flagged code
  // becomes "  12s", and "12   " of another code becomes "   12".
  const std::size_t width = text.size() - flag;
  return std::string(width - digits, ' ') + text.substr(0, digits) + text.substr(digits, flag);
}

// The datum text of the field: L blanks with the datum's text written in.
std::string DatumText(const ExportLayout& layout, const ExportFieldSpec& f, const RecordContext& r, int length) {
  std::string text(static_cast<std::size_t>(length), ' ');
  const int code = SpecCode(f);
  const int kind = SpecDatumKind(f);
  std::string datum;
  if (kind == kHoursDatum) {
    datum = HourDatum(layout, r, code);
  } else if (kind < kHoursDatum && code == kRecordNumberCode) {
    datum = RightAligned(r.recordIndex + 1, 5);
  } else if (kind < kHoursDatum && IsElement(kind, r.tuple[static_cast<std::size_t>(kind)])) {
    const int element = r.tuple[static_cast<std::size_t>(kind)];
    if (code == kNumberCode) {
      datum = RightAligned(model::OrderPositionOf(kind, element) + 1, 4);
    } else {
      std::string buffer(static_cast<std::size_t>(length) + 1, ' ');
      model::FormatFieldValueText(kind, element, code, buffer.data(), length, 0);
      buffer.resize(static_cast<std::size_t>(length));
      std::replace(buffer.begin(), buffer.end(), '\0', ' ');
      datum = RightAlignedNumberCode(code) ? RightAlignedNumber(buffer, code) : buffer;
    }
  }
  std::replace(datum.begin(), datum.end(), '\0', ' ');
  std::copy_n(datum.begin(), std::min(datum.size(), text.size()), text.begin());
  return text;
}

// Dividing by 0 and an unknown or blank operator leave the value as it is, so a layout may leave
// either calculation unused.
long double Apply(long double value, char op, std::int32_t operand) {
  switch (op) {
    case '+': return value + operand;
    case '-': return value - operand;
    case '*': return value * operand;
    case '/': return operand != 0 ? value / operand : value;
    default: return value;
  }
}

// The field's text at its length.
std::string LayoutFieldText(const ExportLayout& layout, const ExportFieldSpec& f, const RecordContext& r) {
  const int length = SpecLength(f);
  const int datumLength = DatumLength(f);
  const int start = std::max(SpecStart(f), 1);
  int count = SpecCount(f);
  // The count is cut to what remains after the start: a datum of 5 with start 4 and count 9 gives
  // 2 characters. A start past the end gives 0, which also keeps substr from being called with a
  // position out of range.
  count = datumLength < start ? 0 : std::min(count, datumLength - start + 1);
  if (SpecCode(f) == kNoDatum) count = 0;
  const std::string datum = DatumText(layout, f, r, datumLength);
  const std::string slice = count > 0 ? datum.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)) : "";
  if (SpecType(f) == 'N') {
    // The operations run in their order on the running value, without precedence: "12" with + 3
    // and * 2 gives 30. The left and right texts play no part in a numeric field.
    long double value = ReadExportNumber(slice);
    value = Apply(value, SpecOperator(f, 0), SpecOperand(f, 0));
    value = Apply(value, SpecOperator(f, 1), SpecOperand(f, 1));
    return FormatExportNumber(value, length, SpecDecimals(f));
  }
  std::string text = SpecLeftText(f) + slice + SpecRightText(f);
  // Text too long is cut at the right and text too short is filled with blanks, which keeps the
  // columns of fixed-width records and tables aligned.
  text.resize(static_cast<std::size_t>(length), ' ');
  return text;
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Trim(std::string text) {
  text = TrimRight(std::move(text));
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  return text;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace

// Reading stops at the first character that does not fit, and what came before counts: "12s" gives
// 12 and "-12,5" gives -12.5, as a comma serves like a point. Blanks or a text without digits give
// 0.
long double ReadExportNumber(const std::string& text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return 0;
  bool negative = false;
  if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
  constexpr long long kTop = std::numeric_limits<long long>::max();
  long long whole = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    const int digit = text[at] - '0';
    // The test comes before the multiplication, so the sum cannot overflow; once at the top value
    // the number stays there for the remaining digits.
    whole = whole > (kTop - digit) / 10 ? kTop : whole * 10 + digit;
  }
  long double value = static_cast<long double>(whole);
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    long double scale = 0.1L;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) value += (text[at] - '0') * scale;
  }
  return negative ? -value : value;
}

std::string FormatExportNumber(long double value, int length, int decimals) {
  decimals = std::clamp(decimals, 0, 18);
  long double scaled = std::round(value * std::pow(10.0L, decimals));
  constexpr auto kLimit = static_cast<long double>(std::numeric_limits<long long>::max());
  scaled = std::clamp(scaled, -kLimit, kLimit);
  const long long whole = static_cast<long long>(scaled);
  // The sign is taken after rounding, so -0.4 without decimals is written as 0 with no minus.
  const bool negative = whole < 0;
  std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole));
  if (decimals > 0) {
    // Zeros are put in front until one digit stands before the point: 0.05 with 2 decimals is "5",
    // then "005", then "0.05".
    if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  }
  // The sign takes its place first and the digits share the rest: -1234 at length 4 keeps "234"
  // and becomes "-234".
  const int room = std::max(length - (negative ? 1 : 0), 0);
  if (static_cast<int>(digits.size()) > room) digits.erase(0, digits.size() - static_cast<std::size_t>(room));
  std::string text = (negative && length > 0 ? "-" : "") + digits;
  if (static_cast<int>(text.size()) < length) text.insert(0, static_cast<std::size_t>(length) - text.size(), ' ');
  return text.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

std::string WriteExportRecord(const ExportLayout& layout, const RecordContext& record, int type) {
  std::string out = type == kExportDbf ? " " : "";
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const ExportFieldSpec& f = layout.fields[i];
    std::string text = LayoutFieldText(layout, f, record);
    if (ExportSettings().oem) text = platform::Cp850From1252(text);
    switch (type) {
      case kExportDel:
        if (i > 0) out += ',';
        out += SpecType(f) == 'N' ? Trim(text) : Quoted(TrimRight(text));
        break;
      case kExportText:
        if (i > 0) out += '\t';
        out += TrimRight(text);
        break;
      default: out += text; break;
    }
  }
  if (type != kExportDbf) out += "\r\n";
  return out;
}

void WriteExportDbfHeader(std::vector<std::uint8_t>& out, const ExportLayout& layout) {
  std::vector<files::DbfField> fields;
  for (const ExportFieldSpec& f : layout.fields) fields.push_back({SpecName(f), SpecType(f), SpecLength(f), SpecDecimals(f)});
  files::AppendDbfHeader(out, fields);
}

void WriteElementExport(std::vector<std::uint8_t>& out, const ExportLayout& layout, const std::vector<int>& elements) {
  // The buffer may already hold bytes, so the place where the table begins is kept for finishing
  // the table at the end.
  const std::size_t start = out.size();
  if (layout.type == kExportDbf) WriteExportDbfHeader(out, layout);
  std::set<std::string> written;
  int index = 0;
  for (int element : elements) {
    RecordContext record;
    record.tuple[static_cast<std::size_t>(layout.dialogKind & 3)] = element;
    // Records are compared as fixed-width text while recordIndex is still 0, so a record-number
    // field does not make equal ones differ. The first of them is written and later ones are
    // skipped.
    if (layout.equalRecords == kEqualNever && !written.insert(WriteExportRecord(layout, record, kExportSdf)).second) {
      continue;
    }
    // The number rises for written records alone, so skipped ones leave no gaps and the final
    // index is the table's record count.
    record.recordIndex = index++;
    Append(out, WriteExportRecord(layout, record, layout.type));
  }
  if (layout.type == kExportDbf) files::FinishDbfTable(out, start, static_cast<std::uint32_t>(index));
}

}  // namespace data

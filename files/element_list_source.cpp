/*
 * Turns the bytes of a dBASE table or of a text into blank-padded import records and reports a bad
 * source by message id. ReadImportSource resets the result, declares the fields of the mode and
 * hands the bytes to ReadTable or ReadText; a fault from either empties the records, so the caller
 * gets the whole list or none of it. Both readers cut a row into strings in the mode's order, and
 * RecordOfFields pads them. The first line alone decides whether a text is delimited or fixed, and
 * that choice holds for the whole source.
 */
#include "files/element_list_source.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "files/dbase_table.h"
#include "platform/text1252.h"

namespace files {
namespace {

constexpr int kDataError = 164;
constexpr int kNotText = 267;
// Serves twice: as the leading bytes examined to recognise a source, and as the longest line
// SplitLines accepts.
constexpr std::size_t kWindow = 2048;
constexpr std::uint32_t kMaxTableRecords = 32700;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kEnd = 0x1A;
// 5 + 35 + 16 characters; the next length adds the 7 of the format.
constexpr std::size_t kFixedWithCodes = 56;    // abbreviation, name, code
constexpr std::size_t kFixedWithFormats = 63;  // abbreviation, name, format, code
// 5 + 35, just after the name. Lines without a format have their code here instead.
constexpr int kFormatOffset = 40;

// The result has exactly width bytes: a longer text is cut and an empty one becomes all blanks.
std::string Padded(std::string_view text, int width) {
  std::string padded(text.substr(0, static_cast<std::size_t>(width)));
  padded.resize(static_cast<std::size_t>(width), ' ');
  return padded;
}

int FieldsOfMode(int mode) { return mode == kImportWithFormats ? 4 : mode == kImportWithCodes ? 3 : 1; }

// Rests on the order of the mode numbers: the two modes with a code are the highest, so one
// comparison covers both.
void DeclareFields(int mode, ImportSource& out) {
  out.mode = mode;
  out.hasAbbreviation = mode != kImportNames;
  out.hasName = mode != kImportAbbreviations;
  out.hasFormat = mode == kImportWithFormats;
  out.hasCode = mode >= kImportWithCodes;
}

// The fields of a line in the mode's order, as they stand in the source.
ImportRecord RecordOfFields(int mode, const std::vector<std::string>& fields) {
  // The caller must pass at least FieldsOfMode(mode) strings, because the indexes below are used
  // as they are.
  ImportRecord r;
  if (mode == kImportNames) {
    r.name = Padded(fields[0], kImportNameWidth);
  } else if (mode == kImportAbbreviations) {
    r.abbreviation = Padded(fields[0], kImportAbbreviationWidth);
  } else {
    r.abbreviation = Padded(fields[0], kImportAbbreviationWidth);
    r.name = Padded(fields[1], kImportNameWidth);
    if (mode == kImportWithFormats) r.format = Padded(fields[2], kImportFormatWidth);
    // The code comes last, so its index moves from 2 to 3 when a format stands before it.
    r.code = Padded(fields[mode == kImportWithFormats ? 3 : 2], kImportCodeWidth);
  }
  return r;
}

// A fixed line of modes 3 and 4: the fields at their offsets.
ImportRecord RecordOfFixedLine(int mode, std::string_view line) {
  // 40 + 7 = 47 with a format, else 40; 16 more reach the line lengths 63 and 56. ReadText
  // compares the length first, which keeps each substr inside the line.
  const std::size_t codeAt = mode == kImportWithFormats ? kFormatOffset + kImportFormatWidth : kFormatOffset;
  std::vector<std::string> fields = {std::string(line.substr(0, kImportAbbreviationWidth)),
                                     std::string(line.substr(kImportAbbreviationWidth, kImportNameWidth))};
  if (mode == kImportWithFormats) fields.emplace_back(line.substr(kFormatOffset, kImportFormatWidth));
  fields.emplace_back(line.substr(codeAt, kImportCodeWidth));
  return RecordOfFields(mode, fields);
}

// The hours written at the start of a format field (blanks before them).
int HoursOf(std::string_view text) {
  int hours = 0;
  std::size_t at = text.find_first_not_of(' ');
  // Text without a number gives 0: find_first_not_of returns npos for all blanks and the loop does
  // not start. Stopping once hours reaches 1000 prevents overflow, so "12345" gives 1234.
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && hours < 1000; ++at) hours = hours * 10 + (text[at] - '0');
  return hours;
}

int ReadTable(std::span<const std::uint8_t> source, int mode, ImportSource& out) {
  const std::span<const std::uint8_t> head = source.first(std::min(source.size(), kWindow));
  if (source.size() < static_cast<std::size_t>(mode + 1) * kDbfHeaderBase) return kDataError;
  const std::optional<DbfLayout> layout = ReadDbfLayout(head, source.size(), kMaxTableRecords);
  if (!layout || layout->fields.size() < static_cast<std::size_t>(FieldsOfMode(mode))) return kDataError;
  std::vector<std::size_t> offsets;
  // A dBASE record begins with its one-byte deletion mark, so the first field is at 1 and each
  // later one follows the lengths before it.
  std::size_t at = 1;
  for (const DbfField& f : layout->fields) {
    offsets.push_back(at);
    at += static_cast<std::size_t>(f.length);
  }
  static constexpr std::array<int, 4> kWidthsWithFormats = {kImportAbbreviationWidth, kImportNameWidth,
                                                            kImportFormatWidth, kImportCodeWidth};
  static constexpr std::array<int, 3> kWidthsWithCodes = {kImportAbbreviationWidth, kImportNameWidth, kImportCodeWidth};
  const int fieldCount = FieldsOfMode(mode);
  // A third column of type N holds a count of hours; with another type its characters are taken as
  // the format itself.
  const bool numericFormat = mode == kImportWithFormats && layout->fields[2].type == 'N';
  for (std::uint32_t n = 0; n < layout->records; ++n) {
    // The cast makes the product a std::size_t, so a large table cannot wrap the offset.
    const std::size_t record = layout->headerLength + static_cast<std::size_t>(n) * layout->recordLength;
    std::vector<std::string> fields;
    for (int f = 0; f < fieldCount; ++f) {
      int width = mode == kImportNames ? kImportNameWidth : mode == kImportAbbreviations ? kImportAbbreviationWidth
                  : mode == kImportWithFormats ? kWidthsWithFormats[static_cast<std::size_t>(f)]
                                                : kWidthsWithCodes[static_cast<std::size_t>(f)];
      // A column narrower than the record's field is read only to its own length, or the text
      // would run into the next column; Padded fills the rest.
      width = std::min(width, layout->fields[static_cast<std::size_t>(f)].length);
      const auto* bytes = reinterpret_cast<const char*>(source.data() + record + offsets[static_cast<std::size_t>(f)]);
      std::string text(bytes, static_cast<std::size_t>(width));
      if (numericFormat && f == 2) text = FormatFromHoursCount(HoursOf(text));
      fields.push_back(std::move(text));
    }
    out.records.push_back(RecordOfFields(mode, fields));
  }
  return 0;
}

// The fields of a delimited line; 0 or the message id.
int DelimitedFields(std::string_view line, int mode, std::vector<std::string>& fields, bool& unquotedFormat) {
  // A value of line.size() still stands for an empty field after a final comma, while line.size()
  // + 1 means that no field is left.
  std::size_t at = 0;
  while (at <= line.size()) {
    std::string field;
    if (at < line.size() && line[at] == '"') {
      ++at;
      for (;;) {
        if (at >= line.size()) return kDataError;  // no closing quote
        if (line[at] == '"') {
          // A doubled quote inside a field stands for one quote: "a""b" is read as a"b.
          if (at + 1 < line.size() && line[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += line[at++];
      }
      // Anything between the closing quote and the next comma is passed over.
      const std::size_t comma = line.find(',', at);
      at = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
    } else {
      // Only the mode with formats admits a field without quotes, such as a bare number of hours;
      // it runs to the next comma.
      if (mode != kImportWithFormats) return kDataError;
      unquotedFormat = true;
      const std::size_t comma = line.find(',', at);
      field = std::string(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
      at = comma == std::string_view::npos ? line.size() + 1 : comma + 1;
    }
    fields.push_back(std::move(field));
    // Stops at the fields the mode needs; what follows them on the line is not examined.
    if (static_cast<int>(fields.size()) == FieldsOfMode(mode)) return 0;
  }
  // A line with too few fields also ends with 0, so the caller has to count them.
  return 0;
}

// Splits the text into lines: each ends with CR LF (the last may end the
// source), a 0x1A ends the source; 0 or the message id.
int SplitLines(std::span<const std::uint8_t> source, std::vector<std::string_view>& lines) {
  // The lines are views into source, not copies, so source must outlive them.
  const auto* text = reinterpret_cast<const char*>(source.data());
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < source.size()) {
    const std::uint8_t c = source[at];
    if (c >= 32 || c == kTab) {
      if (at - start >= kWindow) return kNotText;
      ++at;
      continue;
    }
    if (c == kEnd) break;
    // A CR or LF on its own, or another control character, refuses the whole text.
    if (c != kCr || at + 1 >= source.size() || source[at + 1] != kLf) return kNotText;
    lines.emplace_back(text + start, at - start);
    at += 2;
    start = at;
  }
  // Keeps a last line without CR LF; after a final CR LF there is nothing to add, so no empty line
  // appears.
  if (at > start) lines.emplace_back(text + start, at - start);
  return 0;
}

int ReadText(std::span<const std::uint8_t> source, int mode, ImportSource& out) {
  const std::span<const std::uint8_t> head = source.first(std::min(source.size(), kWindow));
  for (std::uint8_t c : head) {
    if (c < 32 && c != kCr && c != kLf && c != kTab && c != kEnd) return kNotText;
  }
  std::size_t firstEnd = 0;
  while (firstEnd + 1 < head.size() && !(head[firstEnd] == kCr && head[firstEnd + 1] == kLf)) ++firstEnd;
  // The first line has to end with CR LF inside the window, since its form decides how the rest is
  // read.
  if (firstEnd + 1 >= head.size()) return kNotText;
  const std::string_view first(reinterpret_cast<const char*>(head.data()), firstEnd);
  // Two characters at least, so that a single quote does not count as both opening and closing.
  // The modes with codes also need "," between two quoted fields somewhere in the line.
  const bool delimited = first.size() >= 2 && first.front() == '"' && first.back() == '"' &&
                         (mode < kImportWithCodes || first.find("\",\"") != std::string_view::npos);
  if (!delimited && mode >= kImportWithCodes && first.size() != (mode == kImportWithCodes ? kFixedWithCodes : kFixedWithFormats)) {
    return kDataError;
  }
  std::vector<std::string_view> lines;
  if (const int fault = SplitLines(source, lines); fault != 0) return fault;
  for (std::string_view line : lines) {
    if (!delimited) {
      if (mode < kImportWithCodes) {
        // The whole line is the one field, so an empty line gives a record of blanks.
        out.records.push_back(RecordOfFields(mode, {std::string(line)}));
        continue;
      }
      // Each line must have the length the first one had; an empty line among them is a data
      // error.
      if (line.size() != (mode == kImportWithCodes ? kFixedWithCodes : kFixedWithFormats)) return kDataError;
      out.records.push_back(RecordOfFixedLine(mode, line));
      continue;
    }
    std::vector<std::string> fields;
    bool unquoted = false;
    if (const int fault = DelimitedFields(line, mode, fields, unquoted); fault != 0) return fault;
    if (static_cast<int>(fields.size()) < FieldsOfMode(mode)) return kNotText;
    if (mode == kImportWithFormats && unquoted) fields[2] = FormatFromHoursCount(HoursOf(fields[2]));
    out.records.push_back(RecordOfFields(mode, fields));
  }
  return 0;
}

}  // namespace

// Spreads the hours over four or five digits that add up to them, then fills with zeros: 4 gives
// 1111000, 7 gives 2221000 (3 times 7 / 3, then the remainder 1), 13 gives 3333100 and 17 gives
// 3333500 (17 - 4 * 3 = 5). From 45 hours on each of the five digits is 9, so the sum stops at 45.
std::string FormatFromHoursCount(int hours) {
  const int n = std::max(hours, 1);
  std::string format;
  const auto digits = [&](int count, int value) { format.append(static_cast<std::size_t>(count), static_cast<char>('0' + value)); };
  if (n <= 5) {
    digits(n, 1);
  } else if (n <= 9) {
    digits(3, n / 3);
    digits(1, n % 3);
  } else if (n <= 14) {
    digits(4, n / 4);
    digits(1, n % 4);
  } else {
    digits(4, std::min(n / 5, 9));
    digits(1, std::min(n - 4 * (n / 5), 9));
  }
  format.resize(kImportFormatWidth, '0');
  return format;
}

// A binary search over 16-byte texts stored back to back without separators. The list must already
// be in the order of CompareNoCase1252, or an equal text can be missed.
int InsertUniqueText16(std::vector<std::uint8_t>& sorted, std::span<const std::uint8_t, 16> text) {
  constexpr std::size_t kSize = 16;
  const std::string_view key(reinterpret_cast<const char*>(text.data()), kSize);
  std::size_t low = 0;
  std::size_t high = sorted.size() / kSize;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const std::string_view other(reinterpret_cast<const char*>(sorted.data() + middle * kSize), kSize);
    const int order = platform::CompareNoCase1252(other, key);
    if (order == 0) return 0;
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // Here low is the first text greater than the key, so inserting before it keeps the order. The
  // text must not be a view into sorted itself, because the insertion moves its bytes.
  sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(low * kSize), text.begin(), text.end());
  return 1;
}

int ReadImportSource(std::span<const std::uint8_t> source, bool dbase, int mode, ImportSource& out) {
  out = ImportSource();
  if (mode < kImportNames || mode > kImportWithFormats) return kDataError;
  DeclareFields(mode, out);
  const int fault = dbase ? ReadTable(source, mode, out) : ReadText(source, mode, out);
  // Drops the rows read before the fault; the mode and the field flags stay declared.
  if (fault != 0) out.records.clear();
  return fault;
}

}  // namespace files

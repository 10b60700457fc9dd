/*
 * Turns the text of a comma-separated import into an ImportTable, without touching the timetable.
 * ReadCommaSeparatedText picks one of two readers by kind: class lines are split leniently into
 * pairs, while block and unit lines pass a strict field scanner and become records closed by end
 * words. Both send their numbers to one RangeReporter, whose messages neither stop the import nor
 * change a number. A syntax fault, an overlong record or an empty result shows an error and gives
 * no table.
 */
#include "files/comma_separated_import.h"

#include <cstdlib>

#include "files/data_kinds.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrImportDataError = 164;       // "Error de datos"
constexpr int kStrImportLinePart = 778;        // ". Línea: "
constexpr int kStrImportOutOfRange = 617;      // " fuera de rango en línea "
constexpr int kStrImportKindNames = 512;       // + kind: "Asignatura", "Grupo", "Aula", "Profesor"
constexpr int kStrImportRecordTooLong = 178;   // "Bloque demasiado largo"
constexpr int kImportEndWord = 0xFFFF;

// CR is not a blank here because it ends a block or unit line. LF is one, so the LF of a CR LF
// pair is skipped ahead of the next line.
bool IsImportBlank(std::uint8_t c) { return c == ' ' || c == '\n' || c == '\t'; }

void ReportDataErrorAtLine(int line) {
  services::ShowErrorText(services::LoadResString(kStrImportDataError) + " " + services::LoadResString(kStrImportLinePart) +
                          std::to_string(line));
}

// ---- Classes: one teacher and its subjects per line.

// The number at the start of a field: leading blanks and a sign allowed,
// reading stops at the first other character; no digits read as 0.
int LeadingImportNumber(std::span<const std::uint8_t> field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  // Reading stops once the value reaches 1000000, so it stays below 10000000 and fits an int:
  // 12345678 gives 1234567.
  long value = 0;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9' && value < 1000000) value = value * 10 + (field[i++] - '0');
  return static_cast<int>(negative ? -value : value);
}

std::optional<ImportTable> ReadClasses(std::span<const std::uint8_t> text, RangeReporter& range) {
  ImportTable table{kKindTeacherClassesText, {}, {}};
  std::size_t start = 0;
  for (int line = 1; start < text.size(); ++line) {
    // Lines end at LF here, and a CR just before it is dropped. A last line without LF still
    // counts.
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n') ++end;
    std::size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    const std::span<const std::uint8_t> whole = text.subspan(start, stop - start);
    std::vector<int> fields;
    std::size_t from = 0;
    // Runs one step past the end so that the last field is closed as well. An empty field gives 0,
    // so "3," yields the pair (3, 0).
    for (std::size_t i = 0; i <= whole.size(); ++i) {
      if (i < whole.size() && whole[i] != ',') continue;
      fields.push_back(LeadingImportNumber(whole.subspan(from, i - from)));
      from = i + 1;
    }
    // A blank line still gives one field, so a pair needs at least two. "3,5,9" becomes (3, 5) and
    // (3, 9).
    if (fields.size() > 1) {
      range.ReportOutOfRange(model::kTeachers, fields[0], line);
      for (std::size_t f = 1; f < fields.size(); ++f) {
        range.ReportOutOfRange(model::kSubjects, fields[f], line);
        table.pairs.push_back({fields[0], fields[f]});
      }
    }
    start = end + 1;
  }
  if (table.pairs.empty()) {
    services::ShowErrorById(kStrImportDataError);
    return std::nullopt;
  }
  return table;
}

// ---- Blocks and units: entries of subject, teacher, room and groups.

constexpr int kImportFieldKinds[] = {model::kSubjects, model::kTeachers, model::kRooms};

// One line's record; nothing after a message.
std::optional<std::vector<int>> ReadRecordLine(std::span<const std::uint8_t> text, std::size_t& position, int line,
                                               RangeReporter& range) {
  std::vector<int> record;
  std::vector<int> fields;
  // Closes the entry gathered so far, on an empty field and at the line's end. With no fields it
  // does nothing, so doubled or trailing commas are harmless; one or two fields are an error,
  // since subject, teacher and room are required.
  const auto closeEntry = [&]() -> bool {
    if (fields.empty()) return true;
    if (fields.size() < 3) {
      ReportDataErrorAtLine(line);
      return false;
    }
    // The text has subject, teacher, room, but the record starts with the room: 5,7,2,10,11 is
    // stored as 2, 5, 7, 10, 11, 0xFFFF.
    record.insert(record.end(), {fields[2], fields[0], fields[1]});
    record.insert(record.end(), fields.begin() + 3, fields.end());
    record.push_back(kImportEndWord);
    fields.clear();
    return true;
  };
  for (;;) {
    const std::optional<NumberField> field = ScanNumberField(text, position, line);
    if (!field) return std::nullopt;
    position = field->next;
    if (field->hasDigits) {
      const int kind = fields.size() < 3 ? kImportFieldKinds[fields.size()] : model::kGroups;
      range.ReportOutOfRange(kind, field->value, line);
      fields.push_back(field->value);
    } else if (!closeEntry()) {
      return std::nullopt;
    }
    if (field->endsLine) break;
  }
  // A last field with digits leaves its entry open, so it is closed here.
  if (!closeEntry()) return std::nullopt;
  record.push_back(kImportEndWord);
  return record;
}

std::optional<ImportTable> ReadRecords(std::span<const std::uint8_t> text, int kind, RangeReporter& range) {
  ImportTable table{kind, {}, {}};
  std::size_t position = 0;
  for (int line = 1;; ++line) {
    while (position < text.size() && IsImportBlank(text[position])) ++position;
    if (position >= text.size()) break;
    // An empty line has only its CR; going through the loop's increment keeps the line numbers in
    // messages right.
    if (text[position] == '\r') {
      ++position;
      continue;
    }
    std::optional<std::vector<int>> record = ReadRecordLine(text, position, line, range);
    if (!record) return std::nullopt;
    if (static_cast<int>(record->size()) > kMostImportRecordWords) {
      services::ShowErrorById(kStrImportRecordTooLong);
      return std::nullopt;
    }
    // A line of commas alone leaves just the final end word and is dropped.
    if (record->size() > 1) table.records.push_back(std::move(*record));
  }
  if (table.records.empty()) {
    services::ShowErrorById(kStrImportDataError);
    return std::nullopt;
  }
  return table;
}

}  // namespace

std::uint64_t LargestCommaSeparatedText(int kind) {
  const std::uint64_t lines = kind == kKindTeacherClassesText ? model::kElementMaxima[model::kTeachers] : 32000;
  return lines * kMostImportRecordWords * 8;
}

// Once silenced, a bad value gives 1 without a message, while a good one still gives 0.
int RangeReporter::ReportOutOfRange(int kind, int value, int line) {
  if (value >= 0 && value < model::ElementCountOfKind(kind)) return 0;
  if (silenced_) return 1;
  silenced_ = show_(services::LoadResString(kStrImportKindNames + kind) + services::LoadResString(kStrImportOutOfRange) +
                    std::to_string(line)) == 1;
  return silenced_ ? 1 : 0;
}

int CheckFieldEnd(std::size_t position, std::size_t length, int line) {
  if (position < length) return 0;
  ReportDataErrorAtLine(line);
  return 1;
}

// Blanks are skipped even between digits, so "1 2" reads as 12. The end test precedes each read,
// so a line must end in CR, the last one too.
std::optional<NumberField> ScanNumberField(std::span<const std::uint8_t> text, std::size_t position, int line) {
  NumberField field;
  long value = 0;
  for (;; ++position) {
    if (CheckFieldEnd(position, text.size(), line) == 1) return std::nullopt;
    const std::uint8_t c = text[position];
    if (c == ',' || c == '\r') {
      field.endsLine = c == '\r';
      field.next = position + 1;
      field.value = static_cast<int>(value);
      return field;
    }
    if (c >= '0' && c <= '9') {
      field.hasDigits = true;
      if (value < 1000000) value = value * 10 + (c - '0');
    } else if (!IsImportBlank(c)) {
      ReportDataErrorAtLine(line);
      return std::nullopt;
    }
  }
}

std::optional<ImportTable> ReadCommaSeparatedText(std::span<const std::uint8_t> text, int kind, const RangeMessage& show) {
  RangeReporter range(show);
  if (kind == kKindTeacherClassesText) return ReadClasses(text, range);
  return ReadRecords(text, kind, range);
}

}  // namespace files

// "Imprimir" of the field editor by selection: every element of the kind on
// one line with its number, its abbreviation (and name when the list shows
// names) and the value of the field.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/distribution_counts.h"
#include "editors/field_cells.h"
#include "editors/field_helpers.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"

namespace editors {
namespace {

// Builds and prints two listings: one field for every element of a kind, and a table of several
// fields for given elements. Lines are put together in Windows-1252, where a character is one
// byte, so that padding and cutting by length keep the columns in place; each line turns into
// UTF-8 only on its way to the printer. Both print functions keep one order: title step, printer
// setup, job, lines, end of page, end of job, release. A refusal in the first two steps ends the
// printing there.
constexpr int kValuesReportKind = 19;
constexpr int kFieldValuesReportBit = 1;
constexpr int kPrintLinesPerPage = 20;
constexpr int kNamesWidth = 50;
constexpr int kCodesWidth = 20;
constexpr int kUnitTotalsField = 11;
constexpr int kTeacherDayConditions = 16;
constexpr std::size_t kSummaryTextLength = 56;
constexpr int kTitleFieldOfDayConditions = 82;
constexpr std::size_t kTitleLength = 31;
constexpr int kTableLineWidth = 60;
constexpr int kMinColumnWidth = 4;
constexpr int kAbbreviationWidth = 4;
constexpr int kStrFirstListingTitle = 807;     // + kind: "Listado de asignaturas" ...
constexpr int kStrFirstKindPlural = 529;
constexpr int kStrRecordNumber = 496;          // "Núm. registro"
constexpr int kStrFirstAbbreviations = 18000;  // + kind: 4 characters per field position
constexpr int kStrMoreTeacherAbbreviations = 18004;

// Cuts as well as pads, so a long text cannot push the next column aside.
std::string Fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string ValueText(int kind, int element, int code, int width) {
  if (code == kDistributionField) return DistributionCellText(element);
  // Holds at least 56 characters even for a narrower column, plus one.
  std::vector<char> buffer(static_cast<std::size_t>(std::max(width, 56)) + 1, ' ');
  if (model::FormatFieldValueText(kind, element, code, buffer.data(), width, 2) == model::kNoFieldText) return {};
  // The text ends at the first zero byte, or at width when there is none.
  std::string text(buffer.begin(), std::find(buffer.begin(), buffer.begin() + width, '\0'));
  // Clearing bit 7 leaves the plain character: 0xB1 prints as "1".
  for (char& c : text) c = static_cast<char>(c & 0x7F);  // the marks of the compact texts
  return text;
}

// The value of a field printed at the width; the unit totals and the
// teachers' day conditions cut into the pieces their cells show.
std::string PrintedValue(int kind, int element, int code, int width) {
  if (code != kUnitTotalsField && code != kTeacherDayConditions) return ValueText(kind, element, code, width);
  std::vector<char> buffer(kSummaryTextLength + 1, ' ');
  // Formatted at the field's own width, not the column's, because SummaryCells needs the whole
  // value to cut. The caller fits the joined pieces to its column.
  if (model::FormatFieldValueText(kind, element, code, buffer.data(), model::FieldTextWidth(code), 2) == model::kNoFieldText) {
    return {};
  }
  const std::string value(buffer.begin(), std::find(buffer.begin(), buffer.end() - 1, '\0'));
  std::string text;
  for (const SummaryCell& piece : SummaryCells(kind, element, code, value)) text += piece.text;
  return text;
}

// The element columns of a line: abbreviation and name, or the
// abbreviation alone.
std::string ElementText(int kind, int element, bool names) {
  const char* record = reinterpret_cast<const char*>(model::ElementRecordAt(kind, element));
  // 6 + 36 makes 42 characters, and 12 without names: the same widths FieldTableLines gives the
  // header over these columns.
  return names ? Fitted(std::string(record, model::kAbbreviationLength), 6) +
                     Fitted(std::string(record + model::kNameOffset, model::kNameLength), 36)
               : Fitted(std::string(record, model::kAbbreviationLength), 12);
}

// At least four, so that the field's abbreviation fits above a narrow value.
int TableColumnWidth(int kind, int code) { return std::max(FieldValueColumnWidth(kind, code), kMinColumnWidth); }

// The four characters that name the field at a position of the kind's list.
std::string PositionAbbreviation(int kind, int position) {
  std::string all = services::LoadResString(kStrFirstAbbreviations + kind);
  // The teachers' abbreviations run on into a second string, so both are joined before a position
  // is looked up.
  if (kind == model::kTeachers) all += services::LoadResString(kStrMoreTeacherAbbreviations);
  const std::string text = platform::Cp1252FromUtf8(all);
  // Position 3 starts at byte 12. A negative position, from a code not in the list, is taken as
  // position 0; one past the end gives four spaces.
  const std::size_t at = static_cast<std::size_t>(std::max(position, 0)) * kAbbreviationWidth;
  return Fitted(at < text.size() ? text.substr(at, kAbbreviationWidth) : std::string(), kAbbreviationWidth);
}

// Cuts a line into pieces of at most `width` characters.
void AddWrapped(std::vector<std::string>& lines, std::string line, int width) {
  // For a line of spaces npos + 1 is 0, so the whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  // A width of 0 would cut nothing off and the loop would never end.
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  // The body runs before the test, so an empty line still yields one line. At width 60, a line of
  // 130 characters gives pieces of 60, 60 and 10.
  do {
    lines.push_back(line.substr(0, w));
    line = line.size() > w ? line.substr(w) : std::string();
  } while (!line.empty());
}

}  // namespace

std::string FieldAbbreviation(int kind, int code) {
  return PositionAbbreviation(kind, model::FieldCodeIndex(code, kind));
}

std::vector<std::string> FieldTableLines(int kind, const std::vector<int>& codes, const std::vector<int>& elements,
                                         bool names, int width) {
  std::vector<std::string> lines;
  const std::string number = platform::Cp1252FromUtf8(services::LoadResString(kStrRecordNumber));
  std::string header = Fitted(number.substr(0, kAbbreviationWidth), 5);
  header += Fitted(PositionAbbreviation(kind, 0), names ? 42 : 12);
  // The added character is the gap to the next column.
  for (int code : codes) header += Fitted(FieldAbbreviation(kind, code), static_cast<std::size_t>(TableColumnWidth(kind, code)) + 1);
  AddWrapped(lines, header, width);
  for (int element : elements) {
    // The number is the element's place in the kind's order, counted from 1, not its index in the
    // records.
    std::string line = Fitted(std::to_string(model::OrderPositionOf(kind, element) + 1), 5) + ElementText(kind, element, names);
    for (int code : codes) {
      const int w = code == 1 ? model::CellsPerWeek() + 1 : TableColumnWidth(kind, code);
      line += Fitted(PrintedValue(kind, element, code, w), static_cast<std::size_t>(w) + 1);
    }
    AddWrapped(lines, line, width);
  }
  return lines;
}

void PrintFieldTable(platform::WindowHandle owner, int kind, const std::vector<int>& codes,
                     const std::vector<int>& elements, bool names) {
  if (print::RunTitleStep(owner, kStrFirstListingTitle + kind, kFieldValuesReportBit) == 0) return;
  if (!services::SetUpPrinterFor(owner, kValuesReportKind, kTableLineWidth, kPrintLinesPerPage)) return;
  services::PrintEngine().title = services::LoadResString(kStrFirstKindPlural + kind);
  // Read after the printer setup; below 60 characters the table's own line width is used, and
  // longer lines wrap.
  const int width = std::max(services::PrintEngine().charsPerLine, kTableLineWidth);
  if (services::StartPrintJob(owner, services::PrintEngine().title)) {
    for (const std::string& line : FieldTableLines(kind, codes, elements, names, width)) {
      // A result other than 0 stops the listing, but the page and the job are still ended below.
      if (services::PrintListingLine(platform::Utf8From1252(line), 0) != 0) break;
    }
    services::EndPrintPage(1);
    services::EndPrintJob(owner);
  }
  // Runs even when the job did not start, because the printer has been set up by then.
  services::ReleasePrinter();
}

std::vector<std::string> FieldValueLines(int kind, int code, bool names) {
  std::vector<std::string> lines;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    // Walks the kind's order, so the printed numbers rise one by one while the element indexes may
    // jump.
    const int element = model::ElementAtOrderPosition(kind, position);
    std::string line = Fitted(std::to_string(position + 1), 5);
    line += ElementText(kind, element, names);
    line += PrintedValue(kind, element, code, code == 1 ? model::CellsPerWeek() : model::FieldTextWidth(code));
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

void PrintFieldValues(platform::WindowHandle owner, int kind, int code, bool names) {
  // Field 16 borrows the caption of field 82 for its title.
  const int titleCode = code == kTeacherDayConditions ? kTitleFieldOfDayConditions : code;
  const int position = std::max(model::FieldCodeIndex(titleCode, kind), 0);
  if (print::RunTitleStep(owner, model::FieldCaptionId(kind, position), kFieldValuesReportBit) == 0) return;
  // The number and the element columns take 5 + 42 = 47 characters with names and 5 + 12 = 17
  // without, so 50 and 20 leave three spare.
  const int width = model::FieldTextWidth(code) + (names ? kNamesWidth : kCodesWidth);
  if (!services::SetUpPrinterFor(owner, kValuesReportKind, width, kPrintLinesPerPage)) return;
  // A reference, so the cut to 31 characters changes the title in the print engine itself.
  std::string& title = services::PrintEngine().title;
  if (title.size() > kTitleLength) title.resize(kTitleLength);
  if (services::StartPrintJob(owner, title)) {
    for (const std::string& line : FieldValueLines(kind, code, names)) {
      if (services::PrintListingLine(platform::Utf8From1252(line), 0) != 0) break;
    }
    services::EndPrintPage(1);
    services::EndPrintJob(owner);
  }
  services::ReleasePrinter();
}

}  // namespace editors

// The data window's printed table of chosen fields: the bold headings of the
// fields on every page, each chosen element's fields over as many lines as
// the page needs (an empty line between elements), then the legend "Siglas:"
// that spells out each heading.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/field_table_layout.h"
#include "print/print.h"
#include "services/message_boxes.h"
#include "services/print_service.h"

namespace print {

std::vector<FieldTablePiece> LayOutFieldTable(const std::vector<int>& widths, int charsPerLine) {
  std::vector<FieldTablePiece> pieces;
  int x = charsPerLine;
  int line = -1;
  for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
    const int box = std::max(widths[static_cast<std::size_t>(column)], kFieldTableNarrowestBox);
    const int rest = charsPerLine - x;
    // The rest can be negative, because x moves two blanks past a box that ended at the margin;
    // that also opens a new line.
    if (rest < kFieldTableNarrowestBox || (box > rest && box <= charsPerLine)) {
      ++line;
      x = 0;
    }
    for (int offset = 0; offset < box;) {
      if (offset > 0) {
        ++line;
        x = 0;
      }
      // A piece takes at least one character, so the loop ends even when the line has no width.
      const int length = std::min(box - offset, std::max(charsPerLine - x, 1));
      pieces.push_back({column, line, x, offset, length});
      offset += length;
      x += length;
    }
    x += 2;
  }
  return pieces;
}

namespace {

constexpr int kStrLegendHeading = 12945;  // "Siglas:"
constexpr int kRecordNumberFieldCode = 10;
constexpr int kFieldTextBuffer = 56;
// The level's field: its code and its name, a ":" between them.
constexpr int kLevelFieldCode = 4;
// The ":" goes in after this many characters of the level's text.
constexpr std::size_t kLevelCodeChars = 5;

// Columns is borrowed from the caller and must outlive the print; pieces index into it.
struct FieldTablePrint {
  int kind = 0;
  const std::vector<FieldTableColumn>* columns = nullptr;
  std::vector<FieldTablePiece> pieces;
  int headingsHeight = 0;
};

void DrawFieldPiece(const FieldTablePiece& piece, const std::string& text) {
  services::PrintJob& job = services::PrintEngine();
  const int x = job.leftMargin + piece.x * job.charWidth;
  const int y = job.headerHeight + job.linePosition;
  // Offsets count bytes of the 1252 text, one per character, so the cut comes before the
  // conversion to UTF-8. A text that ends before this piece draws as empty, which also keeps
  // substr within its range.
  const std::string shown = static_cast<std::size_t>(piece.offset) < text.size() ? text.substr(piece.offset, piece.length) : "";
  services::DrawPrintText(platform::Utf8From1252(shown), {x, y, x + piece.length * job.charWidth, y + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// The headings of the columns on the new page: each heading stands on every
// line its box takes. Their height, 0 when the page did not start.
int StartFieldTablePage(FieldTablePrint& table, bool endPrevious) {
  services::PrintJob& job = services::PrintEngine();
  if (endPrevious && services::EndPrintPage(services::kFooterNumbered) != 0) return 0;
  if (job.page == nullptr && !services::StartPrintPage(job.pageCounter == 0 ? 1 : 0)) return 0;
  services::SelectPrintBoldFont();
  int height = 0;
  int line = -1;
  for (FieldTablePiece piece : table.pieces) {
    for (; line < piece.line; ++line) {
      job.linePosition += job.lineHeight;
      height += job.lineHeight;
    }
    // The piece is a copy, so the heading restarts from its first character on each line of the
    // box while the stored offsets stay intact for the rows.
    piece.offset = 0;
    DrawFieldPiece(piece, (*table.columns)[static_cast<std::size_t>(piece.column)].heading);
  }
  services::SelectPrintBodyFont();
  // Leaves the position on the line right below the headings. A row cut by the page end goes on
  // there, while a new row first moves down once more and so leaves an empty line.
  job.linePosition += job.lineHeight;
  return height;
}

// The next line, on a new page when this one is full; false when the job
// must stop.
bool NextFieldTableLine(FieldTablePrint& table) {
  services::PrintJob& job = services::PrintEngine();
  job.linePosition += job.lineHeight;
  if (job.linePosition + job.lineHeight <= job.bodyHeight) return true;
  // Headings that take half the page or more are not repeated: with a body of 1000 units, a height
  // of 500 already gives the following pages to the rows alone.
  if (2 * table.headingsHeight >= job.bodyHeight) return services::NewPrintPage(services::kFooterNumbered) == 0;
  table.headingsHeight = StartFieldTablePage(table, true);
  return table.headingsHeight != 0;
}

// The subjects' fields of one digit per day (the days of two formats, the
// weekly format): the 0 digits of days past the week print blank.
bool IsPerDayDigitField(int kind, int code) {
  return kind == model::kSubjects && (code == 9 || code == 19 || code == 20);
}

// Code 0 gives the element's place in the model's order and the record number its place among the
// printed rows, both from 1; the other codes are formatted by the model.
std::string FieldTableText(int kind, int element, int code, int row) {
  if (code == 0) return std::to_string(model::OrderPositionOf(kind, element) + 1);
  if (code == kRecordNumberFieldCode) return std::to_string(row);
  const int width = model::FieldTextWidth(code);
  std::vector<char> buffer(static_cast<std::size_t>(std::max(width, kFieldTextBuffer)) + 1, ' ');
  if (model::FormatFieldValueText(kind, element, code, buffer.data(), width, 0) == model::kNoFieldText) return {};
  // The text ends at the first NUL or, without one, at the field's full width.
  std::string text(buffer.begin(), std::find(buffer.begin(), buffer.begin() + width, '\0'));
  if (code == kLevelFieldCode && text.size() >= kLevelCodeChars) text.insert(kLevelCodeChars, ":");
  if (IsPerDayDigitField(kind, code)) {
    // Character i belongs to day i, so with 5 days "1230400" becomes "12304" and two blanks;
    // digits other than 0 stay.
    for (int i = static_cast<int>(text.size()) - 1; i >= model::DayCount(); --i) {
      if (text[static_cast<std::size_t>(i)] == '0') text[static_cast<std::size_t>(i)] = ' ';
    }
  }
  return text;
}

// Must agree with what FieldTableText returns: the level field needs one more character for its
// ":", or its box would cut off the last one.
int FieldWidth(const FieldTableColumn& column) {
  const int width = model::FieldTextWidth(column.code == 0 ? kRecordNumberFieldCode : column.code);
  return column.code == kLevelFieldCode ? width + 1 : width;
}

bool PrintFieldTableRow(FieldTablePrint& table, int element, int row) {
  // Starting at -1 makes the first piece move down a line too, as in the headings.
  int line = -1;
  for (const FieldTablePiece& piece : table.pieces) {
    for (; line < piece.line; ++line) {
      if (!NextFieldTableLine(table)) return false;
    }
    const FieldTableColumn& column = (*table.columns)[static_cast<std::size_t>(piece.column)];
    DrawFieldPiece(piece, FieldTableText(table.kind, element, column.code, row));
  }
  // This extra step leaves the empty line between elements, since the next row moves down again
  // before it draws.
  return NextFieldTableLine(table);
}

// Moves down before drawing, so an empty text just leaves a blank line. A page begun here carries
// no column headings.
bool PrintFieldLegendLine(const std::string& utf8) {
  services::PrintJob& job = services::PrintEngine();
  job.linePosition += job.lineHeight;
  if (job.linePosition + job.lineHeight > job.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
  // Taken only now, because a new page changes the line position.
  const int y = job.headerHeight + job.linePosition;
  if (!utf8.empty()) {
    services::DrawPrintText(utf8, {job.leftMargin, y, job.pageWidth, y + job.lineHeight},
                            platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  return true;
}

bool PrintFieldLegend(const FieldTablePrint& table) {
  if (!PrintFieldLegendLine("") || !PrintFieldLegendLine("") ||
      !PrintFieldLegendLine(services::LoadResString(kStrLegendHeading))) {
    return false;
  }
  for (const FieldTableColumn& column : *table.columns) {
    // The heading is 1252 text and is converted; the legend is added as it stands, so it must
    // already be UTF-8.
    if (!PrintFieldLegendLine(platform::Utf8From1252(column.heading) + ": " + column.legend)) return false;
  }
  return true;
}

}  // namespace

void PrintElementFieldTable(platform::WindowHandle owner, int kind, const std::vector<FieldTableColumn>& columns,
                            const std::vector<int>& elements) {
  services::PrintJob& job = services::PrintEngine();
  FieldTablePrint table{kind, &columns, {}, 0};
  std::vector<int> widths;
  for (const FieldTableColumn& column : columns) widths.push_back(FieldWidth(column));
  // The layout depends on the characters per line, so the printer must be set up before this call.
  table.pieces = LayOutFieldTable(widths, job.charsPerLine);
  if (!services::StartPrintJob(owner, job.documentName)) return;
  table.headingsHeight = StartFieldTablePage(table, false);
  bool going = table.headingsHeight != 0;
  for (std::size_t row = 0; going && row < elements.size(); ++row) {
    going = PrintFieldTableRow(table, elements[row], static_cast<int>(row) + 1);
  }
  // The last page is ended only after a complete legend, but the job is ended on every path once
  // it has started.
  if (going && PrintFieldLegend(table)) services::EndPrintPage(services::kFooterNumbered);
  services::EndPrintJob(owner);
}

}  // namespace print

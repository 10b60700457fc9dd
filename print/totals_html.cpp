// The cross table of totals as an HTML page: a heading row, a row per row
// element with its counts and total, and the row of column totals.
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/html/html_writer.h"
#include "print/output_texts.h"
#include "print/totals_writers.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kStrTotalsHeading = 4013;  // "Totales"
constexpr int kStrAbbreviationHeading = 480;
constexpr int kStrNameHeading = 482;
constexpr int kLabelHeadingChars = 15;
constexpr int kNameHeadingChars = 40;
constexpr int kColumnHeadingChars = 5;
constexpr int kTotalHeadingChars = 8;

// Resource texts come as UTF-8 while the page is written in code page 1252, so headings loaded by
// id are converted here before they join the other bytes.
std::string Cp1252Text(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

// Writes the texts of a table row's cells, each centred; an empty text is a
// non-breaking space.
class TotalsHtmlRow {
 public:
  explicit TotalsHtmlRow(HtmlBytes& out) : out_(out) {}
  // The text goes out through the same call as the tags, so markup inside it reaches the page as
  // markup; the "<br>" before the grand total in WriteTotalsRow depends on this.
  void Cell(const std::string& text) {
    WriteHtmlAlignCell(out_, kHtmlAlignCentre);
    if (text.empty()) {
      WriteHtmlNbsp(out_, 1);
    } else {
      WriteExportText(out_, text);
    }
    WriteHtmlCellEndLine(out_);
  }

 private:
  HtmlBytes& out_;
};

// Turns 0 into an empty text, which TotalsHtmlRow::Cell then writes as a non-breaking space: 7
// gives "7", 0 a blank cell.
std::string NumberOrBlank(int value) { return value == 0 ? std::string() : std::to_string(value); }

// Keeps references to the output, the table and the options, so all three must outlive it;
// WriteTotalsHtml builds and uses it in a single statement.
class TotalsHtmlWriter {
 public:
  TotalsHtmlWriter(HtmlBytes& out, const TotalsCrossTable& t, const TotalsExportOptions& options)
      : out_(out), t_(t), options_(options), both_(ShownTotalsLevels(t) == kTotalsBothLevels),
        separate_(both_ && options.separateLevels) {}

  void Write();

 private:
  void HeadingCell(int chars, const std::string& text);
  void Heading(int chars, const std::string& text);
  void WriteTotalsHtmlHead();
  void LabelCell(int kind, const std::string& text);
  // A total (0 written): both levels as "a-b" or in two cells, else the value.
  void Total(TotalsHtmlRow& row, const TotalsPair& pair);
  // As Total, but an empty count is left blank, so that the filled cells stand out in the body of
  // the table. It must write as many cells as Total for a pair, or the row shifts against its
  // headings.
  void Count(TotalsHtmlRow& row, const TotalsPair& pair);
  void WriteRow(std::size_t r);
  void WriteTotalsRow();

  HtmlBytes& out_;
  const TotalsCrossTable& t_;
  const TotalsExportOptions& options_;
  // Must stay declared before separate_: members are initialised in declaration order, and
  // separate_ is computed from this one. The option of separate columns thus has no effect unless
  // both levels are shown.
  bool both_;
  bool separate_;
};

void TotalsHtmlWriter::HeadingCell(int chars, const std::string& text) {
  WriteHtmlWidthCell(out_, kHtmlAlignCentre, chars);
  WriteHtmlKindFontTag(out_, t_.columnKind);
  WriteExportText(out_, "<b>");
  if (text.empty()) {
    WriteHtmlNbsp(out_, 1);
  } else {
    WriteHtmlText(out_, text);
  }
  WriteExportText(out_, "</b></font>");
  WriteHtmlCellEndLine(out_);
}

// A column's heading, twice ("1" and "2") with the levels in separate columns.
void TotalsHtmlWriter::Heading(int chars, const std::string& text) {
  // With separate columns each heading takes two cells, matching the two that Count and Total
  // write for a pair: a level labelled "A" is headed "A1" and "A2".
  if (!separate_) {
    HeadingCell(chars, text);
    return;
  }
  HeadingCell(chars, text + "1");
  HeadingCell(chars, text + "2");
}

void TotalsHtmlWriter::WriteTotalsHtmlHead() {
  WriteHtmlPageHeader(out_);
  WriteExportText(out_, "<br>");
  WriteHtmlBrLine(out_);
  WriteHtmlTableStart(out_, 1);
  WriteExportText(out_, "<tr>");
  // Unlike HeadingCell, the label and name headings carry no kind colour and stay single when the
  // levels are separate.
  const auto fixedHeading = [&](int chars, int id) {
    WriteHtmlWidthCell(out_, kHtmlAlignCentre, chars);
    WriteExportText(out_, "<b>");
    WriteExportText(out_, Cp1252Text(id));
    WriteExportText(out_, "</b>");
    WriteHtmlCellEndLine(out_);
  };
  fixedHeading(kLabelHeadingChars, kStrAbbreviationHeading);
  // The name column appears in three places under the same option: here, in WriteRow and in
  // WriteTotalsRow. Changing one alone misaligns the table. With names, 5 columns and separate
  // levels, a row has 2 + 10 + 2 = 14 cells.
  if (options_.names) fixedHeading(kNameHeadingChars, kStrNameHeading);
  for (std::size_t c = 0; c < t_.columns.size(); ++c) Heading(kColumnHeadingChars, TotalsColumnText(t_, static_cast<int>(c)));
  Heading(kTotalHeadingChars, Cp1252Text(kStrTotalsHeading));
  WriteExportText(out_, "</tr>");
  WriteExportNewline(out_);
}

void TotalsHtmlWriter::LabelCell(int kind, const std::string& text) {
  WriteHtmlTopCell(out_);
  WriteExportText(out_, "<b>");
  WriteHtmlKindFontTag(out_, kind);
  if (text.empty()) {
    WriteHtmlNbsp(out_, 1);
  } else {
    WriteHtmlText(out_, text);
  }
  WriteExportText(out_, "</font></b>");
  WriteHtmlCellEndLine(out_);
}

void TotalsHtmlWriter::Total(TotalsHtmlRow& row, const TotalsPair& pair) {
  if (!both_) {
    row.Cell(std::to_string(TotalsPairValue(t_, pair)));
  } else if (separate_) {
    row.Cell(std::to_string(pair[0]));
    row.Cell(std::to_string(pair[1]));
  } else {
    row.Cell(std::to_string(pair[0]) + "-" + std::to_string(pair[1]));
  }
}

void TotalsHtmlWriter::Count(TotalsHtmlRow& row, const TotalsPair& pair) {
  if (!both_) {
    row.Cell(NumberOrBlank(TotalsPairValue(t_, pair)));
  } else if (separate_) {
    row.Cell(NumberOrBlank(pair[0]));
    row.Cell(NumberOrBlank(pair[1]));
  } else {
    // The sum decides whether the cell is blank, so one empty level still shows: (3, 0) gives
    // "3-0" and (0, 0) a blank.
    row.Cell(pair[0] + pair[1] == 0 ? std::string() : std::to_string(pair[0]) + "-" + std::to_string(pair[1]));
  }
}

void TotalsHtmlWriter::WriteRow(std::size_t r) {
  // The label and the name are looked up by element, whereas the cells and the row total are read
  // by the row's position r.
  const int element = t_.rows[r];
  WriteExportText(out_, "<tr>");
  LabelCell(t_.rowKind, TotalsRowLabel(t_, element));
  if (options_.names) {
    std::string name = GetElementNameCut(t_.rowKind, element, kMaxNameLength);
    // A name made only of blanks becomes empty here, and LabelCell then writes a non-breaking
    // space for it.
    TrimTrailingBlanks(name);
    LabelCell(t_.rowKind, name);
  }
  TotalsHtmlRow row(out_);
  for (std::size_t c = 0; c < t_.columns.size(); ++c) Count(row, t_.Cell(r, c));
  Total(row, t_.rowTotals[r]);
  WriteExportText(out_, "</tr>");
  WriteExportNewline(out_);
}

void TotalsHtmlWriter::WriteTotalsRow() {
  WriteExportText(out_, "<tr>");
  WriteHtmlAlignCell(out_, kHtmlAlignCentre);
  WriteExportText(out_, "<b>");
  WriteExportText(out_, Cp1252Text(kStrTotalsHeading));
  WriteExportText(out_, "</b>");
  WriteHtmlCellEndLine(out_);
  if (options_.names) {
    // An empty cell under the names keeps the column totals below their own columns.
    WriteHtmlTopCell(out_);
    WriteHtmlCellEndLine(out_);
  }
  TotalsHtmlRow row(out_);
  for (const TotalsPair& total : t_.columnTotals) Total(row, total);
  const int shown = ShownTotalsLevels(t_);
  if (!t_.byLevels) {
    row.Cell(NumberOrBlank(t_.grandTotal));
  } else if (shown != kTotalsBothLevels) {
    // With one level shown, its own total is taken; with neither bit set the columns show sums, so
    // the grand total of both levels goes here.
    row.Cell(std::to_string(shown == kTotalsFirstLevel ? t_.firstLevelTotal : shown == kTotalsSecondLevel ? t_.secondLevelTotal : t_.grandTotal));
  } else {
    // With both levels shown, the grand total goes on a second line of the last cell. Totals 12
    // and 8 give "12-8" over "20" in one cell, or, with separate columns, "12" in one cell and "8"
    // over "20" in the next.
    const std::string overall = "<br>\r\n" + std::to_string(t_.grandTotal);
    if (separate_) {
      row.Cell(std::to_string(t_.firstLevelTotal));
      row.Cell(std::to_string(t_.secondLevelTotal) + overall);
    } else {
      row.Cell(std::to_string(t_.firstLevelTotal) + "-" + std::to_string(t_.secondLevelTotal) + overall);
    }
  }
  WriteExportText(out_, "</tr>");
  WriteExportNewline(out_);
}

void TotalsHtmlWriter::Write() {
  WriteHtmlHead(out_);
  WriteTotalsHtmlHead();
  for (std::size_t r = 0; r < t_.rows.size(); ++r) WriteRow(r);
  WriteTotalsRow();
  WriteExportText(out_, "</table>");
  WriteExportNewline(out_);
  WriteHtmlFoot(out_);
}

}  // namespace

void WriteTotalsHtml(std::vector<std::uint8_t>& out, const TotalsCrossTable& t, const TotalsExportOptions& options) {
  // The widths belong to the shared HTML output state, so they are zeroed before the first cell;
  // values left by an earlier page would otherwise still be there.
  HtmlOutput().widths.fill(0);
  TotalsHtmlWriter(out, t, options).Write();
}

}  // namespace print

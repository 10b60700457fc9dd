#include "print/html/html_cell_sink.h"

namespace print {

HtmlCellSink::HtmlCellSink(HtmlBytes& out) : out_(out) { HtmlOutput().cellNotEmpty = false; }

// The times end with a break, the mark with a break and a line end, and each
// note reference starts on a line of its own; none of them makes the cell
// count as holding something.
bool HtmlCellSink::CellPartText(CellPart part, const std::string& text) {
  if (part == CellPart::kNoteReference) WriteHtmlBrLine(out_);
  WriteHtmlText(out_, text);
  if (part == CellPart::kTimes) WriteExportText(out_, "<br>");
  if (part == CellPart::kMark) WriteHtmlBrLine(out_);
  return true;
}

void HtmlCellSink::LineBreak() { breakAsked_ = written_; }

void HtmlCellSink::BreakIfAsked() {
  if (breakAsked_) WriteHtmlBrLine(out_);
  breakAsked_ = false;
}

void HtmlCellSink::PlainText(const std::string& text) {
  BreakIfAsked();
  WriteHtmlText(out_, text);
  written_ = true;
}

int HtmlCellSink::ElementText(int itemKind, int element, int offset, int number) {
  const HtmlOutputSettings& s = HtmlOutput();
  const int width = s.widths[static_cast<std::size_t>(itemKind & 3)];
  if (width <= 0) return offset;
  // A new line asked for, or an element past the cell's end, breaks the
  // line; at the cell's start there is nothing to break.
  if (breakAsked_ || (written_ && offset + width > s.widths[kHtmlCellWidth])) {
    breakAsked_ = written_;
    BreakIfAsked();
    offset = 0;
  }
  if (!written_) offset = 0;
  WriteHtmlElementInCell(out_, itemKind, element, width, number);
  written_ = true;
  return offset + width + 1;
}

}  // namespace print

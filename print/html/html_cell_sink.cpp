#include "print/html/html_cell_sink.h"

namespace print {

HtmlCellSink::HtmlCellSink(HtmlBytes& out) : out_(out) { HtmlOutput().cellNotEmpty = false; }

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

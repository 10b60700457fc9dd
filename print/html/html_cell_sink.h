#pragma once
// The texts of a timetable or listing cell written into an HTML table cell:
// each new line of the cell becomes a line break once something stands in
// the cell, element texts wrap at the cell width with "<br>" and the cell
// remembers whether an element was written (an empty cell gets a non-breaking space).
#include <string>

#include "print/cell_text.h"
#include "print/html/html_writer.h"

namespace print {

class HtmlCellSink final : public CellTextSink {
 public:
  explicit HtmlCellSink(HtmlBytes& out);
  bool CellPartText(CellPart part, const std::string& text) override;
  void LineBreak() override;
  void PlainText(const std::string& text) override;
  int ElementText(int itemKind, int element, int offset, int number) override;

 private:
  void BreakIfAsked();

  HtmlBytes& out_;
  bool written_ = false;
  bool breakAsked_ = false;
};

}  // namespace print

#pragma once
// The texts of a timetable or listing cell as the lines of a dBASE field:
// every item and every plain text is a line of its own (code page 1252).
#include <array>
#include <string>
#include <vector>

#include "print/cell_text.h"

namespace print {

class DbfCellLines final : public CellTextSink {
 public:
  // Items of a kind whose width is below 1 are left out; a display number
  // item gives the element's text.
  DbfCellLines(std::vector<std::string>& lines, const std::array<int, 4>& itemWidths);
  void LineBreak() override {}
  void PlainText(const std::string& text) override;
  int ElementText(int itemKind, int element, int offset, int number) override;
  bool TakesContentsOnly() const override { return true; }

 private:
  std::vector<std::string>& lines_;
  std::array<int, 4> itemWidths_;
};

}  // namespace print

/*
 * Turns the items of a timetable cell into text and places them, either on the printer page or in
 * a sink that writes a file. The caller's layout carries the state from item to item: the current
 * line, the largest line met and the window of lines this page shows. Without a sink, positions
 * are counted in characters and become pixels through the print job's character width and line
 * height. With a sink, text calls are handed over before any wrapping or drawing.
 */
#include "print/cell_text.h"

#include <algorithm>
#include <string>

#include "files/files.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/print_names.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kGroupsRecord = 1;
constexpr int kOptionalLabelLength = 3;

// The optional-subject label of the groups' print options ("OPT" by
// default), cut at its first character below '!'.
std::string OptionalSubjectLabel() {
  // The label ends at the first byte below '!', so a blank or zero byte stops it. Bytes above 127
  // are compared unsigned and stay in.
  const auto record = files::PrintOptionsRecord(kGroupsRecord);
  std::string label;
  for (int i = 0; i < kOptionalLabelLength; ++i) {
    const char c = static_cast<char>(record[static_cast<std::size_t>(files::kOptionalLabelByte + i)]);
    if (static_cast<unsigned char>(c) < '!') break;
    label += c;
  }
  // Only a zero first byte gives "OPT". A label that starts with a blank stays empty, and the item
  // then shows its number alone.
  return label.empty() && record[files::kOptionalLabelByte] == 0 ? "OPT" : label;
}

}  // namespace

std::string CellElementText(int itemKind, int element, int width, int number) {
  // The number only switches a group to its level label and is not printed. Display-number kinds
  // 4-7 match neither test and take the ordinary item text.
  if (number != 0 && itemKind == model::kGroups) return GetGroupLevelNameCut(element, width);
  if (number != 0 && itemKind == model::kSubjects) return OptionalSubjectLabel() + std::to_string(number);
  return CellItemText(itemKind, element, width);
}

bool WritesContentsOnly(const CellTextLayout& layout) { return layout.sink != nullptr && layout.sink->TakesContentsOnly(); }

void NextCellLine(CellTextLayout& layout) {
  ++layout.line;
  layout.lines = std::max(layout.lines, layout.line);
  if (layout.sink != nullptr) layout.sink->LineBreak();
}

void DrawCellPlainText(const CellTextLayout& layout, int column, int offset, const std::string& text) {
  if (layout.sink != nullptr) {
    layout.sink->PlainText(text);
    return;
  }
  if (layout.line <= layout.windowStart || layout.line >= layout.windowEnd) return;
  services::PrintJob& job = services::PrintEngine();
  const int x = layout.gridLeft + column * layout.columnWidth + offset * job.charWidth;
  const int y = layout.rowTop + (layout.line - layout.windowStart) * job.lineHeight;
  const int width = static_cast<int>(text.size()) * job.charWidth;
  services::DrawPrintText(platform::Utf8From1252(text), {x, y, x + width + job.charWidth, y + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextNoClip);
}

int DrawCellElementText(CellTextLayout& cell, int column, int itemKind, int element, int offset, int number) {
  if (cell.sink != nullptr) return cell.sink->ElementText(itemKind, element, offset, number);
  const int kind = itemKind & 3;
  const int width = cell.itemWidths[static_cast<std::size_t>(kind)];
  if (width < 1) return offset;
  // The gap after an item need not fit. In a cell of 12 with items of 5, the offsets are 0 and 6
  // (6 + 5 = 11 fits), the next offset is 12, and the third item wraps to offset 0.
  if (offset + width > cell.cellWidth) {
    ++cell.line;
    // The count grows outside the window too, so the layout learns the cell's full height even
    // when some lines are not drawn.
    cell.lines = std::max(cell.lines, cell.line);
    offset = 0;
  }
  if (cell.line > cell.windowStart && cell.line < cell.windowEnd) {
    services::PrintJob& job = services::PrintEngine();
    const int x = cell.gridLeft + column * cell.columnWidth + offset * job.charWidth;
    const int y = cell.rowTop + (cell.line - cell.windowStart) * job.lineHeight;
    job.colourKind = kind;
    job.fontCategory = kind + 1;
    services::DrawPrintTextWhole(platform::Utf8From1252(CellElementText(itemKind, element, width, number)),
                            {x, y, x + width * job.charWidth, y + job.lineHeight},
                            platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix |
                                (cell.centredInLine ? platform::kTextVCentre : 0u));
  }
  return offset + width + 1;
}

}  // namespace print

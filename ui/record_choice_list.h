#pragma once
// The list of the dialogs that pick blocks or units out of a list
// (SeleccionBloques, SeleccionUnidades): one owner-drawn row per record in
// the multiple-selection list 200, the caret's row number in field 201 and
// the number of rows chosen in 202, scrolled sideways by bar 224.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kRecordChoiceList = 200;
constexpr int kRecordChoiceCaretRow = 201;
constexpr int kRecordChoiceCount = 202;
constexpr int kRecordChoiceCellChars = 5;

// A row per number (its item data the number) at the list layout's row
// height; the widest record (recordOf) bounds the sideways scroll. The row
// of caretNumber, 0 when it is not listed.
int AddRecordChoiceRows(platform::WindowHandle dialog, int layout, const std::vector<int>& numbers, int caretNumber,
                        const std::function<const std::uint8_t*(int number)>& recordOf);

// The caret on its row, the shift selection starting afresh from the rows
// chosen so far, the sideways scroll at its start and the counts shown.
void StartRecordChoiceList(platform::WindowHandle dialog, int caretRow);

// The caret's row (from 1) and "TS:" with the rows chosen; "Aceptar" only
// with a row chosen; the list repainted.
void ShowRecordChoiceCounts(platform::WindowHandle dialog);

// Fills a cell with the background of a list drawing style.
void FillStyledCell(platform::Canvas& canvas, const platform::Rect& rect, int style);

// Paints the record's header cell from x and returns the right edge it
// reached; pitch is the width of an element cell.
using RecordHeaderPainter = std::function<int(platform::Canvas& canvas, int x, const platform::Rect& row, int pitch)>;

// A row: the number in `numberStyle` while the list is not scrolled
// sideways, then from the first visible column the header cell and the
// element cells of the record; "»" where the row does not fit.
void DrawRecordChoiceRow(const platform::DrawItemInfo& item, int number, const std::uint8_t* record, int numberStyle,
                         const RecordHeaderPainter& paintHeader);

}  // namespace ui
